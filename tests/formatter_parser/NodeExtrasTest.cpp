// Node XML, the tables and fields an expression names, setting an expression's text by
// parsing it, and the function-call printer.
#include <gtest/gtest.h>

#include "ParserTestSupport.h"
#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "tree/FuncCall.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "statements/DeleteStatement.h"
#include "printers/FuncCallPrinter.h"
#include "tree/Expression.h"
#include "tree/TreeVisitors.h"

namespace {

std::vector<std::string> Texts(TSourceTokenList* list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->Count(); ++i)
        out.push_back(Utf8(list->GetItem(i)->AsText()));
    return out;
}

// A statement read and parsed by the facade, so its names carry their object kinds.
struct FacadeParsed {
    explicit FacadeParsed(const std::u16string& text) : korvel(DbVOracle)
    {
        korvel.SetSqlTextFromString(text);
        result = korvel.Parse();
        stmt = korvel.SqlStatements()->GetStatement(0);
    }
    TKorvel korvel;
    TCustomSqlStatement* stmt = nullptr;
    int result = -1;
};

TEST(InvolvedDbObjects, TablesAliasesAndFieldsOfACondition)
{
    FacadeParsed p(u"select a from emp e, dept where e.sal > 10 and dept.id = e.dept_id and f(z) = 1");
    ASSERT_EQ(p.result, 0);
    ASSERT_NE(p.stmt->WhereClause, nullptr);
    TLzCustomExpression* where = p.stmt->WhereClause;
    where->GetInvolvedDbObjects();
    EXPECT_EQ(Texts(where->TableTokens()), (std::vector<std::string>{"e", "dept", "e"}));
    EXPECT_EQ(Texts(where->FieldTokens()), (std::vector<std::string>{"sal", "id", "dept_id", "z"}));
}

TEST(ParseTreeXml, ElementsNamedByClassAndDepth)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE a < 1");
    ASSERT_EQ(p->result, 0);
    TLzParseTree2XMLVisitor v;
    v.ParseTree = p->Where();
    v.Convert();
    const std::string xml = Utf8(v.XmlStr);
    EXPECT_EQ(xml.rfind("\r\n<TLzCustomExpression_1>", 0), 0u) << xml;
    EXPECT_NE(xml.find("\r\n<TSourceToken_2> &lt;\r\n</TSourceToken_2>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("> a\r\n"), std::string::npos) << xml;
    EXPECT_EQ(xml.substr(xml.size() - 26), "\r\n</TLzCustomExpression_1>");

    // The node base writes the same XML for a node without an XML form of its own.
    TLz_Node plain;
    EXPECT_EQ(Utf8(plain.AsXmlText()), "\r\n<TLz_Node_1>\r\n</TLz_Node_1>");
}

TEST(ParseTreeXml, SelectStatementWritesItsOwnXml)
{
    FacadeParsed p(u"select a from t");
    ASSERT_EQ(p.result, 0);
    TLzParseTree2XMLVisitor v;
    v.ParseTree = p.stmt;
    v.Convert();
    EXPECT_EQ(v.XmlStr, p.stmt->AsXmlText());
    TLzParseTree2XMLVisitor raw;
    raw.ParseTree = p.stmt;
    raw.isRawTree = true;
    raw.Convert();
    EXPECT_NE(Utf8(raw.XmlStr).find("<TSourceToken_"), std::string::npos);
}

TEST(ParseTreeXml, StatementWithoutAnXmlFormIsWalkedAsATree)
{
    // A DELETE writes its own element, its condition included; a MERGE has no XML form of its own
    // and is walked as a tree. Neither may send the writer back to itself.
    FacadeParsed del(u"delete from t where a = 1");
    ASSERT_NE(del.stmt, nullptr);
    // Naming the class also links its file, which registers it, into this program.
    ASSERT_NE(dynamic_cast<TDeleteSqlStatement*>(del.stmt), nullptr);
    const std::string own = Utf8(del.stmt->AsXmlText());
    EXPECT_EQ(own.rfind("<deletestmt", 0), 0u) << own;
    EXPECT_NE(own.find("<whereclause>"), std::string::npos) << own;
    EXPECT_EQ(own.substr(own.size() - 13), "</deletestmt>") << own;

    FacadeParsed merge(u"merge into t using s on (t.id = s.id) when matched then update set t.v = s.v");
    ASSERT_NE(merge.stmt, nullptr);
    const std::string tree = Utf8(merge.stmt->AsXmlText());
    EXPECT_NE(tree.find("_1>"), std::string::npos) << tree;
}

struct SetTextCase {
    const char16_t* value;
    bool parseAfterSet;
    bool adopted;  // the expression became the parsed condition
    TLzOpType oper;
    const char* text;
};

class ExpressionSetTextTest : public ::testing::TestWithParam<SetTextCase> {};

TEST_P(ExpressionSetTextTest, ParsesOrStores)
{
    const SetTextCase& c = GetParam();
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE q = 5");
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* e = AsExpr(p->Where());
    e->IsParseAfterSetValue = c.parseAfterSet;
    e->SetAsText(c.value);
    EXPECT_EQ(e->oper, c.oper);
    EXPECT_EQ(Utf8(e->AsText()), c.text);
    EXPECT_EQ(e->StoredText().empty(), c.adopted);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExpressionSetTextTest,
    ::testing::Values(SetTextCase{u"a = 1", true, true, Expr_Comparison, "a = 1"},
                      SetTextCase{u"x IN (1, 2)", true, true, Expr_In, "x IN (1,2)"},
                      SetTextCase{u"a = 1 AND b > 2", true, true, Expr_AND, "a = 1 and b > 2"},
                      // Not one whole condition: kept as text, nothing of it dropped.
                      SetTextCase{u"a = 1 ORDER BY b", true, false, Expr_Comparison, "a = 1 ORDER BY b"},
                      SetTextCase{u"a = ", true, false, Expr_Comparison, "a = "},
                      SetTextCase{u"a = 1", false, false, Expr_Comparison, "a = 1"}));

TEST(ExpressionSetText, ParseAsTextAnswersWhetherItTookTheCondition)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE q NOT IN (5)");
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* e = AsExpr(p->Where());
    e->IsParseAfterSetValue = false;
    EXPECT_TRUE(e->ParseAsText(u"b NOT LIKE 'x%'"));
    EXPECT_EQ(e->oper, Expr_NotLike);
    EXPECT_EQ(Utf8(e->AsText()), "b NOT LIKE 'x%'");
    EXPECT_FALSE(e->ParseAsText(u"b LIKE"));
    EXPECT_EQ(Utf8(e->AsText()), "b LIKE");
    // A later good text replaces both the stored text and the condition.
    EXPECT_TRUE(e->ParseAsText(u"c IS NULL"));
    EXPECT_EQ(e->oper, Expr_IsNull);
    EXPECT_EQ(Utf8(e->AsText()), " c IS NULL");
}

TLz_FuncCall* CallOf(const ParsedStatement& p)
{
    TLzCustomExpression* call = AsExpr(AsExpr(p.Where())->lexpr);
    return call ? dynamic_cast<TLz_FuncCall*>(call->lexpr) : nullptr;
}

struct PrinterCase {
    const char16_t* call;
    TAlignStyle style;
    TLinefeedsCommaOption comma;
    const char* text;
};

class FuncCallPrinterTest : public ::testing::TestWithParam<PrinterCase> {
protected:
    void SetUp() override { savedStyle = GlobalFmtOpt->functionparamsalignstyle(); }
    void TearDown() override { GlobalFmtOpt->Setfunctionparamsalignstyle(savedStyle); }
    TAlignStyle savedStyle = asWrapped;
};

TEST_P(FuncCallPrinterTest, WritesTheCall)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE " + std::u16string(GetParam().call) + u" = 1");
    ASSERT_EQ(p->result, 0);
    TLz_FuncCall* call = CallOf(*p);
    ASSERT_NE(call, nullptr);
    call->CreatePP();
    ASSERT_NE(call->PrettyPrinter(), nullptr);
    TCustomPP* first = call->PrettyPrinter();
    call->CreatePP();
    EXPECT_EQ(call->PrettyPrinter(), first);
    GlobalFmtOpt->Setfunctionparamsalignstyle(GetParam().style);
    static_cast<TLz_FuncCallPP*>(call->PrettyPrinter())->lf_comma = GetParam().comma;
    EXPECT_EQ(Utf8(call->AsPrettyText()), GetParam().text);
    EXPECT_TRUE(call->funcname()->isfuncname);
}

// Function names take the function-name case of the options (initial capital by default).
INSTANTIATE_TEST_SUITE_P(
    Calls, FuncCallPrinterTest,
    ::testing::Values(
        PrinterCase{u"f(a , b)", asWrapped, lfAfterComma, "F(a,b)"},
        PrinterCase{u"f(a , b)", asStacked, lfAfterComma, "F(a,\r\n  b)"},
        PrinterCase{u"f(a , b)", asStacked, lfBeforeComma, "F(a\r\n  ,b)"},
        PrinterCase{u"f(a , b)", asStacked, lfbeforeCommaWithSpace, "F(a\r\n  , b)"},
        PrinterCase{u"f()", asWrapped, lfAfterComma, "F()"},
        PrinterCase{u"count(DISTINCT a)", asWrapped, lfAfterComma, "Count(DISTINCT a)"},
        PrinterCase{u"decode(x, s1, r1, s2, r2, d)", asWrapped, lfAfterComma,
                    "Decode(x,s1,r1,\r\n         s2,r2,\r\n         d)"},
        PrinterCase{u"decode(x, s1, r1, s2, r2, d)", asStacked, lfBeforeComma,
                    "Decode(x,s1,r1\r\n         ,s2,r2\r\n         ,d)"},
        PrinterCase{u"f(aaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbb, c)", asWrapped, lfAfterComma,
                    "F(aaaaaaaaaaaaaaaaaaaa,bbbbbbbbbbbbbbbbbbbbbbbb,\r\n  c)"}));

TEST(FuncCallPrinter, OwnerOfAnotherClassGetsTheOwnerMessage)
{
    // Made for a call only; handed to another owner afterwards, it names the class it expected.
    TLz_List owner;
    auto* pp = new TLz_FuncCallPP(nullptr);
    owner.InsertComponent(pp);
    EXPECT_EQ(Utf8(pp->AsPrettyText()), "Owner class should be TLz_FuncCall, error classtype:TLz_List");
}

}  // namespace
