// The printers of PL/SQL units and declarations: made by CreatePP over a parsed unit, they
// write blocks, subprograms, packages, triggers, types and handlers by the parameter and
// declaration options; a printer handed the wrong node says so; and over the stored units of the
// test data every printer writes every token of its node.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>

#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "facade/Korvel.h"
#include "statements/SimpleStatements.h"
#include "model/StatementList.h"
#include "dialects/oracle/plsql/PlsqlPrintLayout.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"
#include "printers/SqlplusCmdPrinter.h"

namespace {

// The options the expected texts are written for; every option is given back afterwards.
class PlsqlUnitPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalFmtOpt->SetInsertBlankLineInBatchSqls(true);
        GlobalFmtOpt->SetParameters_Style(asStacked);
        GlobalFmtOpt->SetParameters_Comma(lfAfterComma);
        GlobalFmtOpt->SetParameters_align_option(aloLeft);
        GlobalFmtOpt->SetVarAlign_option(aloLeft);
    }
    TPlsqlOptionsGuard options;
};

using Script = PlsqlScript;

// The pretty text of the first statement of text with the printers of its whole tree made.
std::string Printed(const std::u16string& text)
{
    Script s(text);
    if (s.Count() == 0)
        return "<no statement>";
    TCustomSqlStatement* st = s.At(0);
    if (st->ParseStatement(nullptr, false) != 0)
        return "<not parsed>";
    PlsqlCreatePrinters(st);
    return Utf8(st->AsPrettyText());
}

struct PrinterCase {
    const char* name;
    const char16_t* text;
    std::function<void(TLzFmtOpt&)> options;
    // The lines; the last token brings its line end along, so the text ends with an empty line.
    std::initializer_list<const char16_t*> expected;
};

void Defaults(TLzFmtOpt&) {}

const PrinterCase kCases[] = {
    {"BlockWithDeclarationsAndHandlers",
     u"declare\n  v_count number := 0;\n  c_max constant number := 10;\n  v_name varchar2(30);\n"
     u"begin\n  v_count := 1;\n  v_name := 'x';\nexception\n  when no_data_found or too_many_rows then v_count := 2;\n"
     u"  when others then raise;\nend;",
     Defaults,
     // Only the variables line up; the constant keeps its name, two blanks and CONSTANT.
     {u"DECLARE", u"  v_count  NUMBER := 0;", u"  c_max  CONSTANT NUMBER := 10;", u"  v_name   VARCHAR2(30);", u"BEGIN",
      u"  v_count := 1;", u"", u"  v_name := 'x';", u"EXCEPTION", u"  WHEN no_data_found", u"   OR too_many_rows THEN",
      u"    v_count := 2;", u"  WHEN OTHERS THEN", u"    RAISE;", u"END;", u""}},
    {"CommentAboveADeclaration", u"declare\n  v_count number;\n  -- the x\n  v_x number;\nbegin\n  null;\nend;",
     [](TLzFmtOpt& o) { o.SetVarAlign_option(aloRight); },
     // The comment goes with the name and does not count for its column.
     {u"DECLARE", u"  v_count  NUMBER;", u"  -- the x", u"      v_x  NUMBER;", u"BEGIN", u"  NULL;", u"END;", u""}},
    {"BlockWithoutEmptyLinesAndWiderIndent", u"begin\n  a := 1;\n  b := 2;\nend;",
     [](TLzFmtOpt& o) {
         o.SetInsertBlankLineInBatchSqls(false);
         o.SetIndentLen(4);
     },
     {u"BEGIN", u"    a := 1;", u"    b := 2;", u"END;", u""}},
    {"BlockWithoutDeclareSection", u"begin\n  a := 1;\n  b := 2;\nend;", Defaults,
     {u"BEGIN", u"  a := 1;", u"", u"  b := 2;", u"END;", u""}},
    {"LabelledBlock", u"<<outer>>\nbegin\n  null;\nend outer;", Defaults,
     {u"<<outer>>", u"", u"BEGIN", u"  NULL;", u"END outer;", u""}},
    {"ProcedureParametersAfterComma",
     u"create or replace procedure p(a number, bbb in out nocopy varchar2, cc out date default sysdate) is\n"
     u"  x number;\n  yyyy constant number := 1;\nbegin\n  null;\nend p;",
     Defaults,
     // In a subprogram every declaration, the constant included, takes the longest variable name.
     {u"CREATE OR REPLACE PROCEDURE P", u"     (a    NUMBER,", u"      bbb  IN OUT NOCOPY VARCHAR2,",
      u"      cc   OUT DATE DEFAULT sysdate)", u"IS", u"  x     NUMBER;", u"  yyyy  CONSTANT NUMBER := 1;", u"BEGIN",
      u"  NULL;", u"END p;", u""}},
    {"ProcedureParametersBeforeComma", u"create procedure p(a number, bbb varchar2, cc date) is begin null; end;",
     [](TLzFmtOpt& o) { o.SetParameters_Comma(lfBeforeComma); },
     {u"CREATE PROCEDURE P", u"     (a     NUMBER", u"      ,bbb  VARCHAR2", u"      ,cc   DATE)", u"IS", u"BEGIN",
      u"  NULL;", u"END;", u""}},
    {"ProcedureParametersBeforeCommaWithSpace",
     u"create procedure p(a number, bbb varchar2, cc date) is begin null; end;",
     [](TLzFmtOpt& o) { o.SetParameters_Comma(lfbeforeCommaWithSpace); },
     {u"CREATE PROCEDURE P", u"     (a      NUMBER", u"      , bbb  VARCHAR2", u"      , cc   DATE)", u"IS", u"BEGIN",
      u"  NULL;", u"END;", u""}},
    {"ProcedureParametersWrapped", u"create procedure p(a number, bbb varchar2, cc date) is begin null; end;",
     [](TLzFmtOpt& o) { o.SetParameters_Style(asWrapped); },
     {u"CREATE PROCEDURE P", u"     (a  NUMBER,bbb  VARCHAR2,cc  DATE)", u"IS", u"BEGIN", u"  NULL;", u"END;", u""}},
    {"ParameterNamesRightAligned", u"create procedure p(a number, bbb varchar2) is begin null; end;",
     [](TLzFmtOpt& o) { o.SetParameters_align_option(aloRight); },
     {u"CREATE PROCEDURE P", u"     (  a  NUMBER,", u"      bbb  VARCHAR2)", u"IS", u"BEGIN", u"  NULL;", u"END;", u""}},
    {"FunctionWithHeadingWords",
     u"create function f(p_id in number) return number deterministic authid current_user is\nbegin\n  return 1;\nend;",
     Defaults,
     {u"CREATE FUNCTION F", u"     (p_id  IN NUMBER)", u"RETURN NUMBER DETERMINISTIC", u"AUTHID CURRENT_USER", u"IS",
      u"BEGIN", u"  RETURN 1;", u"END;", u""}},
    {"PackageHeading",
     u"create package pk authid definer as\n  procedure run(a number, b varchar2);\n"
     u"  function get return number deterministic pipelined;\n  g_x number;\n  pragma serially_reusable;\nend pk;",
     Defaults,
     // Headings keep their parameters on their line; one empty line between two items.
     {u"CREATE PACKAGE pk", u"AUTHID DEFINER", u"AS", u"  PROCEDURE run(a  NUMBER,b  VARCHAR2);", u"",
      u"  FUNCTION Get RETURN NUMBER DETERMINISTIC PIPELINED;", u"", u"  g_x  NUMBER;", u"",
      u"  PRAGMA SERIALLY_REUSABLE;", u"END pk;", u""}},
    {"PackageBodyWithInitialization",
     u"package body pk as\n  g_y number;\n  procedure run is begin null; end;\nbegin\n  g_y := 1;\n  run;\n"
     u"exception\n  when others then null;\nend pk;",
     Defaults,
     // Without CREATE the text starts with the blank that would follow it.
     {u" PACKAGE BODY pk", u"AS", u"  g_y  NUMBER;", u"", u"  PROCEDURE Run", u"  IS", u"  BEGIN", u"    NULL;", u"  END;",
      u"BEGIN", u"  g_y := 1;", u"", u"  run;", u"EXCEPTION", u"  WHEN OTHERS THEN", u"    NULL;", u"END pk;", u""}},
    {"RowTrigger",
     u"create or replace trigger trg before insert or update of a, b on t referencing new as n "
     u"for each row when (n.a > 0) begin :n.b := 1; end;",
     Defaults,
     {u"CREATE OR REPLACE TRIGGER trg", u"  BEFORE INSERT OR UPDATE OF a,b ON t", u"  REFERENCING NEW AS n",
      u"  FOR EACH ROW", u"  WHEN ( n.a > 0 )", u"BEGIN", u"  :n.b := 1;", u"END;", u""}},
    {"TriggerWithOrderAndNewInWhen",
     u"create trigger trg before insert on t for each row follows s.t1, t2 enable when (new.a is null) "
     u"begin null; end;",
     Defaults,
     {u"CREATE TRIGGER trg", u"  BEFORE INSERT ON t", u"  FOR EACH ROW", u"  FOLLOWS s.t1, t2 ENABLE",
      u"  WHEN ( new.a IS NULL )", u"BEGIN", u"  NULL;", u"END;", u""}},
    {"CollectionRecordAndCursorDeclarations",
     u"declare\n  type t1 is table of number not null index by pls_integer;\n  type v1 is varray(10) of date;\n"
     u"  type v2 is varying array(3) of number not null;\n  type r is record (a number, b varchar2(10) not null := 'x');\n"
     u"  cursor c(p number, q varchar2 := 'a') return t%rowtype is select * from t where x = p;\n"
     u"  type rc is ref cursor return t%rowtype;\n  e exception;\n  pragma exception_init(e, -20001);\n"
     u"  subtype s is number not null;\nbegin\n  null;\nend;",
     Defaults,
     // The cursor's query starts a new line under IS (which keeps one blank), indented by 2.
     {u"DECLARE", u"  TYPE t1 IS TABLE OF NUMBER NOT NULL INDEX BY PLS_INTEGER;", u"  TYPE v1 IS VARRAY(10) OF DATE;",
      u"  TYPE v2 IS VARYING ARRAY(3) OF NUMBER NOT NULL;", u"  TYPE r IS RECORD(a NUMBER,",
      u"                   b VARCHAR2(10) NOT NULL := 'x');", u"  CURSOR c(p NUMBER,",
      u"           q VARCHAR2 := 'a') RETURN t%ROWTYPE IS ", u"    Select *", u"    From t", u"    Where x = p;",
      u"  TYPE rc IS REF CURSOR RETURN t%ROWTYPE;", u"  e  EXCEPTION;", u"  PRAGMA EXCEPTION_INIT(e,-20001);",
      u"  SUBTYPE s IS NUMBER NOT NULL;", u"BEGIN", u"  NULL;", u"END;", u""}},
    {"CollectionTypeUnit", u"create or replace type tt as table of varchar2(10);", Defaults,
     {u"CREATE OR REPLACE TYPE tt AS TABLE OF VARCHAR2(10);", u""}},
    {"NestedBlockInAHandler",
     u"begin\n  null;\nexception\n  when others then\n    begin\n      null;\n    end;\nend;",
     Defaults,
     {u"BEGIN", u"  NULL;", u"EXCEPTION", u"  WHEN OTHERS THEN", u"    BEGIN", u"      NULL;", u"    END;", u"END;", u""}},
};

class PlsqlUnitPrinterCases : public PlsqlUnitPrinter, public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(PlsqlUnitPrinterCases, WritesTheUnit)
{
    const PrinterCase& c = GetParam();
    c.options(*GlobalFmtOpt);
    std::u16string expected;
    for (const char16_t* line : c.expected)
        expected += (expected.empty() ? u"" : u"\r\n") + std::u16string(line);
    EXPECT_EQ(Printed(c.text), Utf8(expected));
}

INSTANTIATE_TEST_SUITE_P(Units, PlsqlUnitPrinterCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PrinterCase>& info) { return std::string(info.param.name); });

// A printer handed a node of another class answers so, naming both classes, and casts nothing.
TEST_F(PlsqlUnitPrinter, WrongOwnerIsNamed)
{
    struct Expect {
        std::function<TCustomPP*(TLz_Node*)> make;
        const char* expected;
    };
    const Expect cases[] = {
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_BlockPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_Block"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_SubProgramPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_SubProgram"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_ProcedureSpecStmtPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_ProcedureSpecStmt"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_PackagePP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_Package"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_TriggerPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_trigger"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_DeclPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_Decl"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_VarDeclStmtPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_VarDeclStmt"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_CursorDeclStmtPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_CursorDeclStmt"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_CursorParamDeclPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_CursorParamDecl"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_ParameterDeclPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_ParameterDecl"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_opt_declaration_exprPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_opt_declaration_expr"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_TableTypeDefStmtPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_TableTypeDefStmt"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_VarrayTypeDefStmtPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_VarrayTypeDefStmt"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_RecordTypeDefStmtPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_RecordTypeDefStmt"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_FieldDeclPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_FieldDecl"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_PragmaDeclStmtPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_PragmaDeclstmt"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_ProcSectPP(nullptr); n->InsertComponent(pp); return pp; }, "TlzPlsql_ProcSect"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TLzPlsql_ExceptionhandlerPP(nullptr); n->InsertComponent(pp); return pp; }, "TLzPlsql_Exceptionhandler"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TPlsqlStatementPP(nullptr); n->InsertComponent(pp); return pp; }, "TPlsqlStatement"},
        {[](TLz_Node* n) -> TCustomPP* { auto* pp = new TSqlplusCmdStatementPP(nullptr); n->InsertComponent(pp); return pp; }, "TSqlplusCmdStatement"},
    };
    for (const Expect& c : cases) {
        // A plain node is no PL/SQL node at all; it owns the printer and frees it.
        TLz_Node wrong;
        TCustomPP* pp = c.make(&wrong);
        EXPECT_EQ(Utf8(pp->AsPrettyText()),
                  std::string("Owner class should be ") + c.expected + ", error classtype:TLz_Node");
    }
    // A PL/SQL node of another class is named by its own class.
    TLzPlsql_FieldDecl field;
    auto* decl = new TLzPlsql_DeclPP(nullptr);
    field.InsertComponent(decl);
    EXPECT_EQ(Utf8(decl->AsPrettyText()),
              "Owner class should be TLzPlsql_Decl, error classtype:TLzPlsql_FieldDecl");
}

// CreatePP makes the printer once and keeps it.
TEST_F(PlsqlUnitPrinter, PrinterIsMadeOnce)
{
    Script s(u"begin null; end;");
    ASSERT_EQ(s.At(0)->ParseStatement(nullptr, false), 0);
    TLz_Node* root = s.At(0)->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->PrettyPrinter(), nullptr);
    root->CreatePP();
    TCustomPP* first = root->PrettyPrinter();
    ASSERT_NE(dynamic_cast<TLzPlsql_BlockPP*>(first), nullptr);
    root->CreatePP();
    EXPECT_EQ(root->PrettyPrinter(), first);
    EXPECT_EQ(first->Owner(), root);
}

// A parameter name is padded up to the width its list hands it; a name as long as the width or
// longer is written whole, and width 0 pads nothing. Two blanks follow the name either way.
TEST_F(PlsqlUnitPrinter, ParameterNamePaddedOnlyUpToItsWidth)
{
    Script s(u"create procedure p(bbb number) is begin null; end;");
    ASSERT_EQ(s.At(0)->ParseStatement(nullptr, false), 0);
    auto* unit = dynamic_cast<TLzPlsql_SubProgram*>(s.At(0)->Root());
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(unit->_parameters && unit->_parameters->Count() == 1);
    TLz_Node* parameter = unit->_parameters->NodeAt(0);
    parameter->CreatePP();
    ASSERT_NE(parameter->PrettyPrinter(), nullptr);
    const struct {
        int width;
        const char* expected;
    } cases[] = {{0, "bbb  NUMBER"}, {2, "bbb  NUMBER"}, {3, "bbb  NUMBER"}, {5, "bbb    NUMBER"}};
    for (const auto& c : cases) {
        parameter->PrettyPrinter()->dummyint1 = c.width;
        EXPECT_EQ(Utf8(parameter->AsPrettyText()), c.expected) << c.width;
    }
}

// The unit statement parses on demand; a unit that does not parse has no pretty text.
TEST_F(PlsqlUnitPrinter, UnitStatementParsesOnDemand)
{
    Script good(u"begin\n  null;\nend;");
    good.At(0)->CreatePP();
    EXPECT_FALSE(good.At(0)->IsParsed);
    // Only the statement has a printer: the block below it writes its plain text.
    const std::string text = Utf8(good.At(0)->AsPrettyText());
    EXPECT_TRUE(good.At(0)->IsParsed);
    ASSERT_NE(good.At(0)->Root(), nullptr);
    EXPECT_EQ(text, Utf8(good.At(0)->Root()->AsText()));

    Script bad(u"begin x := ; end;");
    ASSERT_NE(dynamic_cast<TPlsqlStatement*>(bad.At(0)), nullptr);
    bad.At(0)->CreatePP();
    EXPECT_EQ(Utf8(bad.At(0)->AsPrettyText()), "");
    EXPECT_GT(bad.At(0)->ErrorCount(), 0);
}

// A SQL*Plus command line ends before a comment that follows it, but a comment mark inside
// the command is command text; the printer leaves the tokens' types and the statement's mark as
// it found them.
TEST_F(PlsqlUnitPrinter, SqlplusCommandLine)
{
    struct Case {
        const char16_t* script;
        const char* expected;
    };
    for (const Case& c : {Case{u"set serveroutput on\nbegin null; end;\n/", "set serveroutput on"},
                          Case{u"prompt step -- one\nbegin null; end;\n/", "prompt step -- one"},
                          Case{u"prompt step /* two */ three\nbegin null; end;\n/", "prompt step /* two */ three"}}) {
        Script s(c.script);
        auto* cmd = dynamic_cast<TSqlplusCmdStatement*>(s.At(0));
        ASSERT_NE(cmd, nullptr) << Utf8(c.script);
        std::vector<TTokenType> types;
        for (int i = 0; i < cmd->SourceTokenList()->Count(); ++i)
            types.push_back((*cmd->SourceTokenList())[i]->TokenType);
        cmd->CreatePP();
        EXPECT_EQ(Utf8(cmd->AsPrettyText()), c.expected);
        EXPECT_EQ(Utf8(cmd->AsPrettyText()), c.expected);
        EXPECT_FALSE(cmd->InPrettyPrint);
        for (int i = 0; i < cmd->SourceTokenList()->Count(); ++i)
            EXPECT_EQ((*cmd->SourceTokenList())[i]->TokenType, types[i]) << i;
    }
}

// The printers this file is about (the statement printers have their own tests).
bool IsUnitPrinter(const TCustomPP* pp)
{
    static const std::type_info* const kinds[] = {
        &typeid(TLzPlsql_BlockPP),          &typeid(TLzPlsql_SubProgramPP),      &typeid(TLzPlsql_ProcedureSpecStmtPP),
        &typeid(TLzPlsql_PackagePP),        &typeid(TLzPlsql_TriggerPP),         &typeid(TLzPlsql_DeclPP),
        &typeid(TLzPlsql_VarDeclStmtPP),    &typeid(TLzPlsql_CursorDeclStmtPP),  &typeid(TLzPlsql_CursorParamDeclPP),
        &typeid(TLzPlsql_ParameterDeclPP),  &typeid(TLzPlsql_opt_declaration_exprPP),
        &typeid(TLzPlsql_TableTypeDefStmtPP), &typeid(TLzPlsql_VarrayTypeDefStmtPP),
        &typeid(TLzPlsql_RecordTypeDefStmtPP), &typeid(TLzPlsql_FieldDeclPP),  &typeid(TLzPlsql_PragmaDeclStmtPP),
        &typeid(TLzPlsql_ProcSectPP),       &typeid(TLzPlsql_ExceptionhandlerPP), &typeid(TPlsqlStatementPP),
        &typeid(TSqlplusCmdStatementPP)};
    return pp && std::any_of(std::begin(kinds), std::end(kinds), [&](const std::type_info* k) { return *k == typeid(*pp); });
}

// The nodes of a walk that have a unit printer, and the solid tokens each of them visits.
class TPrintedNodes : public TLzVisitorAbs {
public:
    void PreExecute(TLzVisitedAbs* v) override
    {
        TLz_Node* n = v ? v->AsNode() : nullptr;
        open.push_back(n && IsUnitPrinter(n->PrettyPrinter()) ? n : nullptr);
        if (open.back())
            nodes.push_back({open.back(), {}});
    }
    void PostExecute(TLzVisitedAbs*) override { open.pop_back(); }
    void Execute(TLzVisitedAbs* v) override
    {
        TLzVisitorAbs::Execute(v);
        TSourceToken* t = v ? v->AsToken() : nullptr;
        if (!t || !IsSolidTokenType(t->TokenType) || t->SourceCode.empty())
            return;
        // A token belongs to every printed node it stands in.
        for (auto& [node, tokens] : nodes)
            if (std::find(open.begin(), open.end(), node) != open.end())
                tokens.push_back(t);
    }

    std::vector<TLz_Node*> open;
    std::vector<std::pair<TLz_Node*, std::vector<TSourceToken*>>> nodes;
};

// The first token of tokens whose text (its first line, in any case) is not found in text after
// the ones before it; nil when all are there.
TSourceToken* FirstLostToken(const std::u16string& text, const std::vector<TSourceToken*>& tokens)
{
    const std::u16string lower = LzLowerCase(text);
    std::size_t at = 0;
    for (TSourceToken* t : tokens) {
        std::size_t length = 0;
        const std::size_t found = FindPrintedToken(lower, t, at, length);
        if (found == std::u16string::npos)
            return t;
        at = found + length;
    }
    return nullptr;
}

TEST_F(PlsqlUnitPrinter, EveryPrinterWritesEveryTokenOfItsNode)
{
    int printed = 0;
    for (const char* file : {"deploy_blocks.sql", "app_packages.sql", "app_packages_control.sql"})
        for (const std::u16string& text : ReadCases(TIDEWELL_PLSQL_DATA, file)) {
            Script s(text);
            for (int i = 0; i < s.Count(); ++i) {
                TCustomSqlStatement* st = s.At(i);
                const bool unit = dynamic_cast<TPlsqlStatement*>(st) != nullptr;
                if (!unit && !dynamic_cast<TSqlplusCmdStatement*>(st))
                    continue;
                ASSERT_EQ(st->ParseStatement(nullptr, false), 0) << file << ":\n" << Utf8(text);
                PlsqlCreatePrinters(st);
                TPrintedNodes walk;
                st->Iterate(&walk);
                for (auto& [node, tokens] : walk.nodes) {
                    const std::u16string pretty = node->AsPrettyText();
                    ++printed;
                    EXPECT_EQ(pretty.find(u"Owner class should be"), std::u16string::npos) << Utf8(pretty);
                    TSourceToken* lost = FirstLostToken(pretty, tokens);
                    EXPECT_EQ(lost, nullptr) << file << ": " << typeid(*node->PrettyPrinter()).name() << " loses '"
                                             << (lost ? Utf8(lost->SourceCode) : "") << "' in\n" << Utf8(pretty);
                }
            }
        }
    EXPECT_GT(printed, 500);
}

}  // namespace
