// The printers of the statements inside PL/SQL bodies: each made by its node's CreatePP, each
// writing the statement clause by clause from its own tokens and its children's texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCase.h"
#include "dialects/oracle/plsql/PlsqlControl.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"
#include "printers/PlsqlStatementPrinters.h"

namespace {

// Every node of a tree, in visiting order.
class TNodeCollector : public TLzVisitorAbs {
public:
    void Execute(TLzVisitedAbs* pVisited) override
    {
        TLzVisitorAbs::Execute(pVisited);
        if (TLz_Node* n = pVisited->AsNode())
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

// Gives every statement-printer node under root its printer; answers those nodes.
std::vector<TLz_Node*> CreatePrinters(TLz_Node* root)
{
    TNodeCollector all;
    root->Iterate(&all);
    std::vector<TLz_Node*> printed;
    for (TLz_Node* n : all.Nodes)
        if (HasStatementPrinter(n)) {
            n->CreatePP();
            printed.push_back(n);
        }
    return printed;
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
        const std::size_t found = text.find(Lower(t->SourceCode), at);
        if (found == std::u16string::npos)
            return t;
        at = found + t->SourceCode.size();
    }
    return nullptr;
}

// The first statement of an anonymous block, printed by its printer.
struct PrintedBlock {
    explicit PrintedBlock(const std::u16string& text) : unit(text)
    {
        auto* b = unit.unit ? dynamic_cast<TLzPlsql_Block*>(unit.unit->Root()) : nullptr;
        if (b && b->_procSect && b->_procSect->Count() > 0)
            first = b->_procSect->NodeAt(0);
        if (first)
            CreatePrinters(first);
    }
    std::u16string Text() { return first ? first->AsPrettyText() : std::u16string(u"<no statement>"); }
    ParsedUnit unit;
    TLz_Node* first = nullptr;
};

}  // namespace

TEST(PlsqlStatementPrinter, Explore)
{
    const char16_t* cases[] = {
        u"BEGIN IF a = 1 AND b = 2 THEN x := 1; y := 2; ELSIF a = 2 THEN NULL; ELSIF a = 3 THEN x := 3; ELSE RAISE e; END IF; END;",
        u"BEGIN IF a THEN NULL; END IF; END;",
        u"BEGIN LOOP EXIT WHEN i > 10; i := i + 1; END LOOP; END;",
        u"BEGIN WHILE i < 10 LOOP i := i + 1; END LOOP; END;",
        u"BEGIN FOR i IN 1 .. 10 LOOP NULL; END LOOP; END;",
        u"BEGIN FOR i IN REVERSE 1 .. n LOOP NULL; END LOOP; END;",
        u"BEGIN FOR r IN (SELECT a, b FROM t WHERE c = 1) LOOP NULL; END LOOP; END;",
        u"BEGIN FOR r IN c(1, 'x') LOOP NULL; END LOOP; END;",
        u"BEGIN FOR r IN c LOOP NULL; END LOOP; END;",
        u"BEGIN <<outer>> LOOP EXIT outer; END LOOP outer; END;",
        u"BEGIN FORALL i IN 1 .. v.COUNT SAVE EXCEPTIONS INSERT INTO t VALUES (v(i)); END;",
        u"BEGIN FORALL i IN INDICES OF v BETWEEN 1 AND 5 DELETE FROM t WHERE id = v(i); END;",
        u"BEGIN CASE x WHEN 1 THEN a := 1; WHEN 2 THEN a := 2; b := 3; ELSE NULL; END CASE; END;",
        u"BEGIN CASE WHEN x > 1 THEN NULL; END CASE lbl; END;",
        u"BEGIN a := CASE x WHEN 1 THEN 'one' WHEN 2 THEN 'two' ELSE 'many' END; END;",
        u"BEGIN OPEN c; END;",
        u"BEGIN OPEN c(1, b); END;",
        u"BEGIN OPEN rc FOR SELECT a FROM t WHERE b = 1; END;",
        u"BEGIN OPEN rc FOR 'select a from t where b = :1' USING v1, v2; END;",
        u"BEGIN FETCH c BULK COLLECT INTO v1, v2 LIMIT 100; END;",
        u"BEGIN FETCH c INTO r; END;",
        u"BEGIN CLOSE c; END;",
        u"BEGIN EXECUTE IMMEDIATE 'select  count(*)   from dual where x = ''y''' INTO n USING IN a, OUT b, IN OUT c; END;",
        u"BEGIN EXECUTE IMMEDIATE 'delete from t where a = :1' USING v RETURNING INTO r; END;",
        u"BEGIN EXECUTE IMMEDIATE stmt BULK COLLECT INTO tab; END;",
        u"BEGIN RAISE no_data_found; END;",
        u"BEGIN RAISE; END;",
        u"BEGIN RETURN a + b; END;",
        u"BEGIN GOTO lbl; END;",
        u"BEGIN NULL; END;",
        u"BEGIN <<l1>> NULL; END;",
        u"BEGIN <<l2>> p(1, 2); END;",
        u"BEGIN UPDATE t SET a = 1 WHERE b = 2; END;",
        u"BEGIN SELECT a INTO v FROM t WHERE b = 2; END;",
        u"BEGIN EXIT lbl WHEN a > 1 AND b < 2; END;",
    };
    for (const char16_t* c : cases) {
        PrintedBlock p(c);
        std::printf("----- %s\n%s|\n", Utf8(c).c_str(), Utf8(p.Text()).c_str());
    }
}
