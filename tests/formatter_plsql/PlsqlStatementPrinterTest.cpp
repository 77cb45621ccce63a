// The printers of the statements inside PL/SQL bodies: each made by its node's CreatePP, each
// writing the statement clause by clause from its own tokens and its children's texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"
#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCase.h"
#include "dialects/oracle/plsql/PlsqlControl.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"
#include "model/StatementList.h"
#include "tree/DummyNode.h"
#include "tree/TreeVisitors.h"
#include "dialects/oracle/plsql/PlsqlPrintLayout.h"
#include "dialects/oracle/plsql/PlsqlStatementPrinters.h"

namespace {

// Every node of a tree, in visiting order.
class TNodeCollector : public TLzVisitorAbs {
public:
    void PreExecute(TLzVisitedAbs* pVisited) override
    {
        if (TLz_Node* n = pVisited ? pVisited->AsNode() : nullptr)
            Nodes.push_back(n);
    }
    std::vector<TLz_Node*> Nodes;
};

// The solid tokens a node visits, in visiting order.
class TTokenCollector : public TLzVisitorAbs {
public:
    void Execute(TLzVisitedAbs* pVisited) override
    {
        TLzVisitorAbs::Execute(pVisited);
        if (TSourceToken* t = pVisited->AsToken(); t && IsSolidTokenType(t->TokenType))
            Tokens.push_back(t);
    }
    std::vector<TSourceToken*> Tokens;
};

// The node classes whose printers are the statement printers.
bool HasStatementPrinter(TLz_Node* n)
{
    return dynamic_cast<TLzPlsql_AssignStmt*>(n) || dynamic_cast<TLzPlsql_ExprLeftSide*>(n) ||
           dynamic_cast<TLzPlsql_IfStmt*>(n) || dynamic_cast<TLzPlsql_ElsifStmt*>(n) ||
           dynamic_cast<TLzPlsql_LoopStmt*>(n) || dynamic_cast<TLzPlsql_ForallStmt*>(n) ||
           dynamic_cast<TLzPlsql_CaseStmt*>(n) || dynamic_cast<TLzPlsql_CaseExpr*>(n) ||
           dynamic_cast<TLzPlsql_CaseExprWhenClause*>(n) || dynamic_cast<TLzPlsql_ExitStmt*>(n) ||
           dynamic_cast<TLzPlsql_GotoStmt*>(n) || dynamic_cast<TLzPlsql_RaiseStmt*>(n) ||
           dynamic_cast<TLzPlsql_ReturnStmt*>(n) || dynamic_cast<TLzPlsql_NullStmt*>(n) ||
           dynamic_cast<TLzPlsql_OpenStmt*>(n) || dynamic_cast<TLzPlsql_OpenforStmt*>(n) ||
           dynamic_cast<TLzPlsql_FetchStmt*>(n) || dynamic_cast<TLzPlsql_CloseStmt*>(n) ||
           dynamic_cast<TLzPlsql_ExecImmeStmt*>(n) || dynamic_cast<TLzPlsql_SqlStmt*>(n) ||
           dynamic_cast<TLzPlsql_ProcBasicStmt*>(n) || dynamic_cast<TLzPlsql_DummyStmt*>(n);
}

std::vector<TLz_Node*> NodesOf(TLz_Node* root)
{
    TNodeCollector all;
    root->Iterate(&all);
    return all.Nodes;
}

// Makes the printers of the PL/SQL nodes only: expressions and embedded SQL statements keep
// their plain text, so that a text shows what the PL/SQL printers lay out themselves.
void CreatePlsqlPrinters(TLz_Node* root)
{
    for (TLz_Node* n : NodesOf(root))
        if (dynamic_cast<TLzPlsql_Stmt*>(n) || dynamic_cast<TLzPlsql_Node*>(n) || dynamic_cast<TLzPlsql_CaseExpr*>(n))
            n->CreatePP();
}

std::u16string Lower(std::u16string s)
{
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return s;
}

// The first token of the node's walk that its printed text leaves out (nil when none): the
// tokens must stand in the text in their order.
TSourceToken* FirstLostToken(TLz_Node* n, const std::u16string& printed)
{
    TTokenCollector tokens;
    n->Iterate(&tokens);
    const std::u16string text = Lower(printed);
    std::size_t at = 0;
    for (TSourceToken* t : tokens.Tokens) {
        std::size_t length = 0;
        const std::size_t found = FindPrintedToken(text, t, at, length);
        if (found == std::u16string::npos)
            return t;
        at = found + length;
    }
    return nullptr;
}

// The first statement of an anonymous block, printed by its printer.
struct PrintedBlock {
    PrintedBlock(const std::u16string& text, bool wholeTree) : unit(text)
    {
        auto* b = unit.unit ? dynamic_cast<TLzPlsql_Block*>(unit.unit->Root()) : nullptr;
        if (b && b->_procSect && b->_procSect->Count() > 0)
            first = b->_procSect->NodeAt(0);
        if (first && wholeTree)
            PlsqlCreatePrinters(first);
        else if (first)
            CreatePlsqlPrinters(first);
    }
    std::u16string Text() { return first ? first->AsPrettyText() : std::u16string(u"<no statement>"); }
    ParsedUnit unit;
    TLz_Node* first = nullptr;
};

}  // namespace

// The statement texts below are read with one statement per line and no empty line between two.
class PlsqlStatementPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        blankLines = GlobalFmtOpt->InsertBlankLineInBatchSqls();
        sameLine = GlobalFmtOpt->CaseWhenThenInSameLine();
        indent = GlobalFmtOpt->IndentLen();
        GlobalFmtOpt->SetInsertBlankLineInBatchSqls(false);
    }
    void TearDown() override
    {
        GlobalFmtOpt->SetInsertBlankLineInBatchSqls(blankLines);
        GlobalFmtOpt->SetCaseWhenThenInSameLine(sameLine);
        GlobalFmtOpt->SetIndentLen(indent);
    }
    bool blankLines = true;
    bool sameLine = true;
    int indent = 2;
};

struct StatementCase {
    const char16_t* block;
    const char16_t* expected;
};

// Each block parses and its first statement prints as expected.
template <std::size_t N>
void ExpectPrinted(const StatementCase (&cases)[N])
{
    for (const StatementCase& c : cases) {
        PrintedBlock p(c.block, false);
        ASSERT_NE(p.first, nullptr) << Utf8(c.block);
        EXPECT_EQ(p.unit.unit->ErrorCount(), 0) << Utf8(c.block);
        EXPECT_EQ(Utf8(p.Text()), Utf8(c.expected)) << Utf8(c.block);
    }
}

// Every statement printer on the forms of its statement: keywords as their pretty text, bodies
// indented by IndentLen, the label line, the semicolon.
TEST_F(PlsqlStatementPrinter, StatementsPrintClauseByClause)
{
    const StatementCase cases[] = {
        {u"BEGIN IF a = 1 AND b = 2 THEN x := 1; y := 2; ELSIF a = 2 THEN NULL; ELSIF a = 3 THEN x := 3; ELSE RAISE e; END IF; END;",
         u"IF a = 1 and b = 2 THEN\r\n"
         u"  x := 1;\r\n"
         u"  y := 2;\r\n"
         u"ELSIF a = 2 THEN\r\n"
         u"  NULL;\r\n"
         u"ELSIF a = 3 THEN\r\n"
         u"  x := 3;\r\n"
         u"ELSE\r\n"
         u"  RAISE e;\r\n"
         u"END IF;"},
        {u"BEGIN IF a THEN NULL; END IF; END;",
         u"IF a THEN\r\n"
         u"  NULL;\r\n"
         u"END IF;"},
        {u"BEGIN LOOP EXIT WHEN i > 10; i := i + 1; END LOOP; END;",
         u"LOOP\r\n"
         u"  EXIT WHEN i > 10;\r\n"
         u"  i := i + 1;\r\n"
         u"END LOOP;"},
        {u"BEGIN WHILE i < 10 LOOP i := i + 1; END LOOP; END;",
         u"WHILE i < 10 LOOP\r\n"
         u"  i := i + 1;\r\n"
         u"END LOOP;"},
        {u"BEGIN FOR i IN 1 .. 10 LOOP NULL; END LOOP; END;",
         u"FOR i IN 1.. 10 LOOP\r\n"
         u"  NULL;\r\n"
         u"END LOOP;"},
        {u"BEGIN FOR i IN REVERSE 1 .. n LOOP NULL; END LOOP; END;",
         u"FOR i IN REVERSE 1..n LOOP\r\n"
         u"  NULL;\r\n"
         u"END LOOP;"},
        {u"BEGIN FOR r IN (SELECT a, b FROM t WHERE c = 1) LOOP NULL; END LOOP; END;",
         u"FOR r IN (Select a,\r\n"
         u"         b\r\n"
         u"         From t\r\n"
         u"         Where c = 1)\r\n"
         u"LOOP\r\n"
         u"  NULL;\r\n"
         u"END LOOP;"},
        {u"BEGIN FOR r IN c(1, 'x') LOOP NULL; END LOOP; END;",
         u"FOR r IN c(1,'x') LOOP\r\n"
         u"  NULL;\r\n"
         u"END LOOP;"},
        {u"BEGIN FOR r IN c LOOP NULL; END LOOP; END;",
         u"FOR r IN c LOOP\r\n"
         u"  NULL;\r\n"
         u"END LOOP;"},
        {u"BEGIN <<outer>> LOOP EXIT outer; END LOOP outer; END;",
         u"<<outer>>\r\n"
         u"LOOP\r\n"
         u"  EXIT outer;\r\n"
         u"END LOOP outer;"},
        {u"BEGIN FORALL i IN 1 .. v.COUNT SAVE EXCEPTIONS INSERT INTO t VALUES (v(i)); END;",
         u"FORALL i IN 1 .. v.COUNT SAVE EXCEPTIONS\r\n"
         u"  insert into t values (v(i));"},
        {u"BEGIN FORALL i IN INDICES OF v BETWEEN 1 AND 5 DELETE FROM t WHERE id = v(i); END;",
         u"FORALL i IN INDICES OF v BETWEEN 1 AND 5\r\n"
         u"  Delete from t\r\n"
         u"  Where id = v(i);"},
        {u"BEGIN CASE x WHEN 1 THEN a := 1; WHEN 2 THEN a := 2; b := 3; ELSE NULL; END CASE; END;",
         u"CASE x\r\n"
         u"  WHEN 1 THEN  a := 1;\r\n"
         u"  WHEN 2 THEN  a := 2;\r\n"
         u"               b := 3;\r\n"
         u"  ELSE NULL;\r\n"
         u"END CASE;"},
        {u"BEGIN CASE WHEN x > 1 THEN NULL; END CASE lbl; END;",
         u"CASE\r\n"
         u"  WHEN x > 1 THEN  NULL;\r\n"
         u"END CASE lbl;"},
        {u"BEGIN a := CASE x WHEN 1 THEN 'one' WHEN 2 THEN 'two' ELSE 'many' END; END;",
         u"a := CASE x\r\n"
         u"       WHEN 1 THEN  'one'\r\n"
         u"       WHEN 2 THEN  'two'\r\n"
         u"       ELSE 'many'\r\n"
         u"     END;"},
        {u"BEGIN OPEN c; END;",
         u"OPEN c;"},
        {u"BEGIN OPEN c(1, b); END;",
         u"OPEN c(1,b);"},
        {u"BEGIN OPEN rc FOR SELECT a FROM t WHERE b = 1; END;",
         u"OPEN rc FOR\r\n"
         u"  Select a\r\n"
         u"  From t\r\n"
         u"  Where b = 1;"},
        {u"BEGIN OPEN rc FOR 'select a from t where b = :1' USING v1, v2; END;",
         u"OPEN rc FOR 'select a from t where b = :1' USING v1,v2;"},
        {u"BEGIN FETCH c BULK COLLECT INTO v1, v2 LIMIT 100; END;",
         u"FETCH c BULK COLLECT INTO v1,v2 LIMIT 100;"},
        {u"BEGIN FETCH c INTO r; END;",
         u"FETCH c INTO r;"},
        {u"BEGIN CLOSE c; END;",
         u"CLOSE c;"},
        {u"BEGIN EXECUTE IMMEDIATE 'select  count(*)   from dual where x = ''y''' INTO n USING IN a, OUT b, IN OUT c; END;",
         u"EXECUTE IMMEDIATE 'SELECT Count(*)\r\n"
         u"                   FROM   dual\r\n"
         u"                   WHERE  x = ''y''\r\n"
         u"                  ' INTO n\r\n"
         u" USING IN a,OUT b,IN OUT c;"},
        {u"BEGIN EXECUTE IMMEDIATE 'delete from t where a = :1' USING v RETURNING INTO r; END;",
         u"EXECUTE IMMEDIATE 'DELETE FROM t\r\n"
         u"                   WHERE  a = :1\r\n"
         u"                  '\r\n"
         u" USING v\r\n"
         u"RETURNING INTO r;"},
        {u"BEGIN EXECUTE IMMEDIATE stmt BULK COLLECT INTO tab; END;",
         u"EXECUTE IMMEDIATE stmt BULK COLLECT INTO tab;"},
        // An empty string and a string that is no SQL stay as typed.
        {u"BEGIN EXECUTE IMMEDIATE ''; END;",
         u"EXECUTE IMMEDIATE '';"},
        {u"BEGIN EXECUTE IMMEDIATE 'not a statement at all'; END;",
         u"EXECUTE IMMEDIATE 'not a statement at all';"},
        // A literal typed over several lines is laid out as a whole.
        {u"BEGIN EXECUTE IMMEDIATE 'select a\n     from t\n  where b = 1'; END;",
         u"EXECUTE IMMEDIATE 'SELECT a\r\n"
         u"                   FROM   t\r\n"
         u"                   WHERE  b = 1\r\n"
         u"                  ';"},
        {u"BEGIN RAISE no_data_found; END;",
         u"RAISE no_data_found;"},
        {u"BEGIN RAISE; END;",
         u"RAISE;"},
        {u"BEGIN RETURN a + b; END;",
         u"RETURN a + b;"},
        {u"BEGIN GOTO lbl; END;",
         u"GOTO lbl;"},
        {u"BEGIN NULL; END;",
         u"NULL;"},
        {u"BEGIN <<l1>> NULL; END;",
         u"<<l1>>\r\n"
         u"NULL;"},
        {u"BEGIN <<l2>> p(1, 2); END;",
         u"<<l2>>\r\n"
         u"p(1,2);"},
        {u"BEGIN UPDATE t SET a = 1 WHERE b = 2; END;",
         u"update t set a = 1\r\n"
         u"where b = 2;"},
        {u"BEGIN EXIT lbl WHEN a > 1 AND b < 2; END;",
         u"EXIT lbl WHEN a > 1 and b < 2;"},
    };
    ExpectPrinted(cases);
}

// THEN under WHEN when CaseWhenThenInSameLine is off; the arms stay two columns in and the
// bodies follow IndentLen.
TEST_F(PlsqlStatementPrinter, OptionsShapeCaseArmsAndBodies)
{
    GlobalFmtOpt->SetCaseWhenThenInSameLine(false);
    GlobalFmtOpt->SetIndentLen(4);
    const StatementCase cases[] = {
        {u"BEGIN CASE x WHEN 1 THEN a := 1; b := 2; ELSE NULL; END CASE; END;",
         u"CASE x\r\n"
         u"  WHEN 1\r\n"
         u"  THEN  a := 1;\r\n"
         u"        b := 2;\r\n"
         u"  ELSE NULL;\r\n"
         u"END CASE;"},
        {u"BEGIN IF a THEN NULL; ELSE x := 1; END IF; END;",
         u"IF a THEN\r\n"
         u"    NULL;\r\n"
         u"ELSE\r\n"
         u"    x := 1;\r\n"
         u"END IF;"},
        {u"BEGIN FOR i IN 1..3 LOOP NULL; END LOOP; END;",
         u"FOR i IN 1.. 3 LOOP\r\n"
         u"    NULL;\r\n"
         u"END LOOP;"},
    };
    ExpectPrinted(cases);
    // With InsertBlankLineInBatchSqls the statements of a body stand apart by one empty line,
    // and that line stays empty wherever the body is shifted to.
    GlobalFmtOpt->SetInsertBlankLineInBatchSqls(true);
    const StatementCase apart[] = {
        {u"BEGIN IF a THEN x := 1; y := 2; END IF; END;",
         u"IF a THEN\r\n"
         u"    x := 1;\r\n"
         u"\r\n"
         u"    y := 2;\r\n"
         u"END IF;"},
        {u"BEGIN CASE WHEN a THEN x := 1; y := 2; END CASE; END;",
         u"CASE\r\n"
         u"  WHEN a\r\n"
         u"  THEN  x := 1;\r\n"
         u"\r\n"
         u"        y := 2;\r\n"
         u"END CASE;"},
    };
    ExpectPrinted(apart);
}

// With every printer of the tree made, a condition laid out over lines keeps its continuation
// lines under its first character.
TEST_F(PlsqlStatementPrinter, ConditionLinesStandUnderTheirFirstCharacter)
{
    struct Case {
        const char16_t* block;
        const char* head;
        std::size_t column;
    };
    const Case cases[] = {
        {u"BEGIN IF a = 1 AND b = 2 THEN NULL; END IF; END;", "IF a = 1", 3},
        {u"BEGIN EXIT lbl WHEN a > 1 AND b < 2; END;", "EXIT lbl WHEN a > 1", 14},
        {u"BEGIN IF a THEN NULL; ELSIF b = 1 AND c = 2 THEN NULL; END IF; END;", "ELSIF b = 1", 6},
    };
    for (const Case& c : cases) {
        PrintedBlock p(c.block, true);
        const std::string text = Utf8(p.Text());
        const std::size_t head = text.find(c.head);
        ASSERT_NE(head, std::string::npos) << text;
        const std::size_t lineEnd = text.find("\r\n", head);
        ASSERT_NE(lineEnd, std::string::npos) << text;
        EXPECT_EQ(text.substr(lineEnd + 2).find_first_not_of(' '), c.column) << text;
    }
}

// A printer handed a node of another class answers which class it expected and raises nothing.
TEST_F(PlsqlStatementPrinter, WrongOwnerIsNamed)
{
    struct Case {
        TCustomPP* (*make)(TLzComponent*);
        const char* expected;
    };
// A printer takes only an owner of its class; one handed to another owner afterwards meets it.
#define PRINTER_CASE(Name)                                     \
    {[](TLzComponent* o) -> TCustomPP* {                       \
         auto* pp = new Name##PP(nullptr);                     \
         o->InsertComponent(pp);                               \
         return pp;                                            \
     },                                                        \
     #Name}
    const Case cases[] = {
        PRINTER_CASE(TLzPlsql_AssignStmt),   PRINTER_CASE(TLzPlsql_ExprLeftSide), PRINTER_CASE(TLzPlsql_IfStmt),
        PRINTER_CASE(TLzPlsql_ElsifStmt),    PRINTER_CASE(TLzPlsql_LoopStmt),     PRINTER_CASE(TLzPlsql_ForallStmt),
        PRINTER_CASE(TLzPlsql_CaseStmt),     PRINTER_CASE(TLzPlsql_CaseExpr),     PRINTER_CASE(TLzPlsql_CaseExprWhenClause),
        PRINTER_CASE(TLzPlsql_ExitStmt),     PRINTER_CASE(TLzPlsql_GotoStmt),     PRINTER_CASE(TLzPlsql_RaiseStmt),
        PRINTER_CASE(TLzPlsql_ReturnStmt),   PRINTER_CASE(TLzPlsql_NullStmt),     PRINTER_CASE(TLzPlsql_OpenStmt),
        PRINTER_CASE(TLzPlsql_OpenforStmt),  PRINTER_CASE(TLzPlsql_FetchStmt),    PRINTER_CASE(TLzPlsql_CloseStmt),
        PRINTER_CASE(TLzPlsql_ExecImmeStmt), PRINTER_CASE(TLzPlsql_SqlStmt),      PRINTER_CASE(TLzPlsql_ProcBasicStmt),
        PRINTER_CASE(TLzPlsql_DummyStmt),
    };
#undef PRINTER_CASE
    for (const Case& c : cases) {
        TLz_DummyNode owner;
        TCustomPP* pp = c.make(&owner);  // a child of owner, freed with it
        EXPECT_EQ(Utf8(pp->AsPrettyText()),
                  std::string("Owner class should be ") + c.expected + ", error classtype:TLz_DummyNode");
        EXPECT_EQ(pp->LastOutcome(), TPrintOutcome::WrongOwner);
    }
    // A printer of one statement class handed another statement names that statement's class.
    TLzPlsql_RaiseStmt raise(DbVOracle);
    TCustomPP* loop = new TLzPlsql_LoopStmtPP(nullptr);
    raise.InsertComponent(loop);
    EXPECT_EQ(Utf8(loop->AsPrettyText()), "Owner class should be TLzPlsql_LoopStmt, error classtype:TLzPlsql_RaiseStmt");
}

// CreatePP makes the printer once; the node owns it and answers its pretty text through it.
TEST_F(PlsqlStatementPrinter, CreatePPMakesThePrinterOnce)
{
    ParsedUnit u(u"BEGIN x := 1; END;");
    auto* b = u.unit ? dynamic_cast<TLzPlsql_Block*>(u.unit->Root()) : nullptr;
    ASSERT_TRUE(b && b->_procSect && b->_procSect->Count() == 1);
    TLz_Node* stmt = b->_procSect->NodeAt(0);
    EXPECT_EQ(stmt->PrettyPrinter(), nullptr);
    stmt->CreatePP();
    TCustomPP* made = stmt->PrettyPrinter();
    ASSERT_NE(dynamic_cast<TLzPlsql_AssignStmtPP*>(made), nullptr);
    stmt->CreatePP();
    EXPECT_EQ(stmt->PrettyPrinter(), made);
    EXPECT_EQ(Utf8(stmt->AsPrettyText()), "x := 1;");
}

// Over the blocks and stored units of the test data: every statement node gets its own printer
// class, and every printer keeps every token of its node, in order.
TEST_F(PlsqlStatementPrinter, EveryPrinterKeepsEveryTokenOfTheCorpus)
{
    std::size_t printed = 0;
    std::set<std::u16string> classes;
    for (const char* file : {"deploy_blocks.sql", "app_packages.sql", "app_packages_control.sql"})
        for (const std::u16string& script : ReadCases(TIDEWELL_PLSQL_DATA, file)) {
            TKorvel korvel(DbVOracle);
            korvel.SetSqlTextFromString(script);
            korvel.GetRawSqlStatements();
            for (int i = 0; i < korvel.SqlStatements()->Count(); ++i) {
                auto* unit = dynamic_cast<TPlsqlStatement*>(korvel.SqlStatements()->GetStatement(i));
                if (!unit || unit->CheckSyntax() != 0 || !unit->Root())
                    continue;
                unit->DoParseStatement(nullptr);
                PlsqlCreatePrinters(unit->Root());
                for (TLz_Node* n : NodesOf(unit->Root())) {
                    if (!HasStatementPrinter(n))
                        continue;
                    ++printed;
                    classes.insert(LzClassName(n));
                    EXPECT_EQ(Utf8(LzClassName(n->PrettyPrinter())), Utf8(LzClassName(n)) + "PP");
                    const std::u16string text = n->AsPrettyText();
                    TSourceToken* lost = FirstLostToken(n, text);
                    EXPECT_EQ(lost, nullptr) << Utf8(LzClassName(n)) << " loses '"
                                             << (lost ? Utf8(lost->SourceCode) : std::string()) << "' in:\n"
                                             << Utf8(text);
                }
            }
        }
    EXPECT_GT(printed, 300u);
    // The corpus reaches the printers of the everyday statements.
    for (const char16_t* c : {u"TLzPlsql_AssignStmt", u"TLzPlsql_IfStmt", u"TLzPlsql_LoopStmt", u"TLzPlsql_SqlStmt",
                              u"TLzPlsql_ExecImmeStmt", u"TLzPlsql_ReturnStmt", u"TLzPlsql_ProcBasicStmt",
                              u"TLzPlsql_RaiseStmt", u"TLzPlsql_FetchStmt", u"TLzPlsql_ForallStmt"})
        EXPECT_TRUE(classes.count(c)) << Utf8(c);
}

// An embedded statement not parsed yet is parsed on first use; one that does not parse is written
// as its raw text without its comments (none of them coming back along with a word next to it).
TEST_F(PlsqlStatementPrinter, EmbeddedStatementParsesOnDemand)
{
    struct Case {
        const char16_t* sql;
        bool parses;
        const char* absent;
    };
    const Case cases[] = {
        {u"update t set a = 1 where b = 2;", true, nullptr},
        {u"update t /* why */ set a = ((;", false, "why"},
    };
    for (const Case& c : cases) {
        TKorvel korvel(DbVOracle);
        korvel.SetSqlTextFromString(c.sql);
        korvel.GetRawSqlStatements();
        ASSERT_GT(korvel.SqlStatements()->Count(), 0);
        TCustomSqlStatement* dml = korvel.SqlStatements()->GetStatement(0);
        ASSERT_FALSE(dml->IsParsed);
        TLzPlsql_SqlStmt stmt(DbVOracle);
        stmt._sqlstmt = dml;
        stmt.CreatePP();
        const std::string text = Utf8(stmt.AsPrettyText());
        EXPECT_EQ(dml->IsParsed, c.parses) << text;
        EXPECT_NE(Utf8(Lower(FromUtf8(text))).find("set a ="), std::string::npos) << text;
        if (c.absent) {
            EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
        }
    }
}
