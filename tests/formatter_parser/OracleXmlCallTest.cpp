// The SQL/XML calls XMLQUERY, XMLSERIALIZE, XMLELEMENT and XMLROOT: the call node, its
// argument node's fields, texts and walks, and the formatted text keeping every token.
#include <gtest/gtest.h>

#include "support/TidewellLibrary.h"

#include <cctype>

#include "ParserTestSupport.h"
#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "core/SourceToken.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"
#include "tree/TypeName.h"
#include "model/XmlElementNode.h"
#include "tree/XmlFuncNodes.h"

namespace {


// An unset token prints as "-", so a missing field still takes a place in the strings below. Calls
// joined without a separator give one dash for each missing token: SIZE = 2 reads "SIZE=2", and
// its absence reads "---".
std::string T(TSourceToken* t) { return t ? Utf8(t->SourceCode) : std::string("-"); }

// Takes the first select-list item and unwraps its expression. The result is null when that item
// is not a function call, but the steps before the last cast are unguarded, so the statement must
// have parsed to a query with a select list first.
TLz_FuncCall* FirstCall(const ParsedStatement& p)
{
    auto* target = dynamic_cast<TLz_ResTarget*>(p.Query()->targetList->NodeAt(0));
    return dynamic_cast<TLz_FuncCall*>(AsExpr(target->val)->lexpr);
}

// The call keeps its argument node behind a different accessor for each form, so the function type
// picks which one to ask. A type outside these four gives null, which the caller's ASSERT_NE
// reports.
TLz_Node* Body(TLz_FuncCall* f)
{
    switch (f->FuncType) {
    case fntXmlQuery: return f->ndXmlQueryParam();
    case fntXmlSerialize: return f->ndXmlSerialize();
    case fntXmlElement: return f->ndXmlElement();
    case fntXmlRoot: return f->ndXmlRoot();
    default: return nullptr;
    }
}

// The fields of an argument node that the form sets, as "name=word" in declared order.
std::string Fields(TLz_Node* body)
{
    // The node's real class picks the format, independent of the function type Body switched on. A
    // null body fails each cast and ends as "?".
    if (auto* q = dynamic_cast<TLz_XmlQueryParam*>(body))
        return "passing=" + T(q->_stPassing) + " by=" + T(q->_stBy) + " value=" + T(q->_stValue) +
               " expr=" + (q->_ndExpr ? Utf8(q->_ndExpr->AsText()) : "-") + " content=" + T(q->_stContent);
    if (auto* s = dynamic_cast<TLz_XmlSerialize*>(body))
        return "as=" + T(s->_stAs) + " type=" + (s->_ndDataType ? Utf8(s->_ndDataType->AsText()) : "-") +
               " enc=" + T(s->_stXmlEncodingSpec) + " ver=" + T(s->_stVersionStringLiteral) + " no=" + T(s->_stNo) +
               " indent=" + T(s->_stIndent) + " size=" + T(s->_stSize) + T(s->_stEqual) + T(s->_stSizeNumber) +
               " hide=" + T(s->_stHideShow) + T(s->_stDefaults);
    // A missing list and an empty one both count as 0. The two commas tell the forms apart: in
    // XMLELEMENT(e, d AS x, f) the comma after the name is _stComma, while with XMLATTRIBUTES that
    // first comma goes to _stComma0 and _stComma is the one before the values.
    if (auto* e = dynamic_cast<TLz_XmlElement*>(body))
        return "comma0=" + T(e->_stComma0) + " attrs=" +
               std::to_string(e->_lstAttributesTargetList ? e->_lstAttributesTargetList->Count() : 0) +
               " comma=" + T(e->_stComma) +
               " values=" + std::to_string(e->_lstTargetList ? e->_lstTargetList->Count() : 0);
    if (auto* r = dynamic_cast<TLz_XmlRoot*>(body))
        return "comma=" + T(r->_stComma) + " version=" + T(r->_stVersion) + T(r->_stVersionStringLiteral) +
               " standalone=" + T(r->_stStandalone) + T(r->_stStandaloneValue);
    return "?";
}

// One accepted call, written without the SELECT around it. fields must match the output of Fields
// letter for letter, and bodyText serves as the expected result of both AsText and AsPrettyText.
struct XmlCase {
    const char16_t* call;
    TLzFuncType type;
    const char* fields;
    const char* bodyText;
};

class XmlCallTest : public ::testing::TestWithParam<XmlCase> {};

TEST_P(XmlCallTest, BuildsTheCallAndItsArgumentNode)
{
    const XmlCase& c = GetParam();
    auto p = ParseOracle(u"SELECT " + std::u16string(c.call) + u" FROM t");
    ASSERT_EQ(p->result, 0) << Utf8(c.call);
    TLz_FuncCall* f = FirstCall(*p);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FuncType, c.type);
    // These forms keep their arguments in the argument node, so the general argument list must
    // stay unset.
    EXPECT_EQ(f->args, nullptr);
    // The name and the whole call begin at the same token object; the comparison is by pointer,
    // not by text.
    EXPECT_EQ(f->funcname()->relname, f->GetStartToken());
    EXPECT_EQ(f->analyticFunction(), nullptr);
    TLz_Node* body = Body(f);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Fields(body), c.fields);
    EXPECT_EQ(Utf8(body->AsText()), c.bodyText);
    EXPECT_EQ(Utf8(body->AsPrettyText()), c.bodyText);
    // The call walks every word it was written with, in order.
    WordVisitor v;
    // Both sides are token texts one blank apart, so the spacing of the call does not matter, but
    // a token that is skipped, visited twice or visited out of order makes the strings differ.
    f->Iterate(&v);
    EXPECT_EQ(v.words, Words(c.call));
}

// The expected body text follows the node's own spacing, not the source's. Parts of the node are
// joined by one blank and list items by a bare comma, so "e, d AS x, f" becomes "e , d AS x,f",
// and the two blanks before RETURNING in the third case shrink to one.
INSTANTIATE_TEST_SUITE_P(
    Calls, XmlCallTest,
    ::testing::Values(
        XmlCase{u"XMLQUERY('/a' PASSING x RETURNING CONTENT)", fntXmlQuery,
                "passing=PASSING by=- value=- expr=x content=CONTENT", "'/a' PASSING x RETURNING CONTENT"},
        XmlCase{u"XMLQUERY('/a' PASSING BY VALUE x + 1 RETURNING CONTENT)", fntXmlQuery,
                "passing=PASSING by=BY value=VALUE expr=x + 1 content=CONTENT",
                "'/a' PASSING BY VALUE x + 1 RETURNING CONTENT"},
        XmlCase{u"XMLQUERY('/a'  RETURNING CONTENT)", fntXmlQuery, "passing=- by=- value=- expr=- content=CONTENT",
                "'/a' RETURNING CONTENT"},
        XmlCase{u"XMLSERIALIZE(CONTENT x INDENT SIZE = 2)", fntXmlSerialize,
                "as=- type=- enc=- ver=- no=- indent=INDENT size=SIZE=2 hide=--", "CONTENT x INDENT SIZE = 2"},
        XmlCase{u"XMLSERIALIZE(CONTENT x AS CLOB NO INDENT HIDE DEFAULTS)", fntXmlSerialize,
                "as=AS type=CLOB enc=- ver=- no=NO indent=INDENT size=--- hide=HIDEDEFAULTS",
                "CONTENT x AS CLOB NO INDENT HIDE DEFAULTS"},
        XmlCase{u"XMLSERIALIZE(DOCUMENT x ENCODING 'UTF-8' VERSION v1 INDENT)", fntXmlSerialize,
                "as=- type=- enc='UTF-8' ver=v1 no=- indent=INDENT size=--- hide=--",
                "DOCUMENT x ENCODING 'UTF-8' VERSION v1 INDENT"},
        XmlCase{u"XMLELEMENT(e)", fntXmlElement, "comma0=- attrs=0 comma=- values=0", "e"},
        XmlCase{u"XMLELEMENT(e, d AS x, f)", fntXmlElement, "comma0=- attrs=0 comma=, values=2", "e , d AS x,f"},
        XmlCase{u"XMLELEMENT(e, XMLATTRIBUTES (a AS b, c), d, f)", fntXmlElement,
                "comma0=, attrs=2 comma=, values=2", "e , XMLATTRIBUTES ( a AS b,c ) , d,f"},
        XmlCase{u"XMLROOT(x, VERSION '1.0' STANDALONE YES)", fntXmlRoot,
                "comma=, version=VERSION'1.0' standalone=STANDALONEYES", "x , VERSION '1.0' STANDALONE YES"},
        XmlCase{u"XMLROOT(x, VERSION '1.0')", fntXmlRoot, "comma=, version=VERSION'1.0' standalone=--",
                "x , VERSION '1.0'"}));

class XmlCallErrorTest : public ::testing::TestWithParam<const char16_t*> {};

// The call is put in the same SELECT frame as the accepted ones, so a nonzero result comes from
// the call itself and not from its surroundings.
TEST_P(XmlCallErrorTest, IsASyntaxError)
{
    EXPECT_NE(ParseOracle(u"SELECT " + std::u16string(GetParam()) + u" FROM t")->result, 0) << Utf8(GetParam());
}

// These stay close to accepted calls: a comma before STANDALONE, NO VALUE as the version, no
// RETURNING CONTENT, a name where the query text belongs, no CONTENT or DOCUMENT, HIDE DEFAULTS
// ahead of INDENT, WIDTH in place of SIZE, and an OVER clause after the call. A grammar change
// that loosens one of these points shows up here.
INSTANTIATE_TEST_SUITE_P(Calls, XmlCallErrorTest,
                         ::testing::Values(u"XMLROOT(x, VERSION '1.0', STANDALONE YES)", u"XMLROOT(x, VERSION NO VALUE)",
                                           u"XMLQUERY('/a')", u"XMLQUERY(a RETURNING CONTENT)", u"XMLSERIALIZE(x)",
                                           u"XMLSERIALIZE(CONTENT x HIDE DEFAULTS INDENT)", u"XMLSERIALIZE(CONTENT x INDENT WIDTH = 2)",
                                           u"XMLELEMENT(e) OVER ()",
                                           u"XMLROOT(x, VERSION '1.0') OVER ()"));

TEST(OracleXmlCall, StandaloneNoIsReadAsAName)
{
    // p has to stay in scope while root is used, because the token read at the end belongs to the
    // list that p holds.
    auto p = ParseOracle(u"SELECT XMLROOT(x, VERSION '1.0' STANDALONE NO) FROM t");
    ASSERT_EQ(p->result, 0);
    auto* root = dynamic_cast<TLz_XmlRoot*>(FirstCall(*p)->ndXmlRoot());
    ASSERT_NE(root, nullptr);
    // NO lands in the same field as YES does in the table above, so a reader of the node finds the
    // value in one place.
    EXPECT_EQ(T(root->_stStandaloneValue), "NO");
}

TEST(OracleXmlCall, CallTextWrapsTheArgumentText)
{
    auto p = ParseOracle(u"SELECT XMLSERIALIZE(CONTENT x AS VARCHAR2(10)) FROM t");
    ASSERT_EQ(p->result, 0);
    // The inner parentheses come from the data type and the outer ones from the call, so this
    // checks that the type's length survives inside the wrapped text. No blank stands between the
    // function name and its parenthesis.
    EXPECT_EQ(Utf8(FirstCall(*p)->AsText()), "XMLSERIALIZE(CONTENT x AS VARCHAR2(10))");
}

// ------------------------------------------------------------------ formatted text

TEST(OracleXmlCallFormatted, EveryTokenIsKept)
{
    // Formatting goes through the loaded library rather than the parser classes used above, so the
    // load is asserted before the first Format call.
    TidewellLibrary lib(TIDEWELL_LIBRARY);
    ASSERT_TRUE(lib.Loaded());
    for (const char16_t* text :
         {u"select xmlquery('/a' passing by value x returning content) from t",
          u"select xmlserialize(content x as clob no indent hide defaults), xmlserialize(document y indent size = 2) "
          u"from t",
          u"select xmlelement(e, xmlattributes(a as b, c), d, (select max(z) from u)) x from t",
          u"select a from t where xmlroot(x, version '1.0' standalone yes) is not null"}) {
        const std::u16string out = lib.Format(text);
        // With a start position of 0, rfind can match only at the very beginning, so this fails
        // just when the output opens with that message.
        EXPECT_NE(out.rfind(u"-- not a valid SQL clause", 0), 0u) << Utf8(text);
        // Upper case on both sides lets the formatter change letter case and layout freely, while
        // a lost, added or moved token still makes the strings differ.
        EXPECT_EQ(Words(out, true), Words(text, true)) << Utf8(out);
    }
}

}  // namespace
