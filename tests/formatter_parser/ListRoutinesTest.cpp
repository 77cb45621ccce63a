// The list routines of the statement model: texts with separators, line breaks and the stacked
// GROUP BY form, the walks with their separator fallbacks, and the semantic pass.
#include <gtest/gtest.h>

#include "ParserTestSupport.h"
#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "tree/NameListNodes.h"
#include "core/SourceToken.h"
#include "tree/ListRoutines.h"
#include "tree/QueryNodes.h"

namespace {

// Small lists with known separators are run through the text routines and the walks, and the
// results are compared with exact strings. A separator comes from the token set before an item, or
// else from a fallback: a plain comma in texts, the list's own comma token in walks. The stacked
// form also depends on the global format options, which the tests share and have to set before
// asking for a text. Parsed queries supply the lists that need real nodes.
struct Tokens3 {
    Tokens3()
    {
        a.SourceCode = u"a";
        b.SourceCode = u"b";
        c.SourceCode = u"c";
        semi.SourceCode = u";";
        // Only c has a separator of its own, so the plain text is `a,b;c`: the comma before b is
        // the fallback.
        c.SetTokenBefore(&semi);
        list.Add(&a);
        list.Add(&b);
        list.Add(&c);
    }
    // Declared ahead of the list, so the tokens outlive the list that was given their addresses.
    TSourceToken a, b, c, semi;
    TLz_List list;
};

TEST(ListRoutines, Texts)
{
    Tokens3 t;
    struct Case {
        const char* what;
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {"separator or a comma, no blanks", ListToText(&t.list, false), u"a,b;c"},
        {"each item after the first on its own line", ListToText(&t.list, true), u"a,\r\nb;\r\nc"},
        {"node list text", NodeListToText(&t.list), u"a,b;c"},
        {"pretty text", ListToPrettyText(&t.list, false), u"a,b;c"},
        {"stacked text outside GROUP BY never breaks", ListToStackedPrettyText(&t.list, elWhere), u"a,b;c"},
        {"empty list", ListToText(nullptr, true), u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(c.text), Utf8(c.expected)) << c.what;
}

TEST(ListRoutines, StackedGroupByFollowsTheCommaOption)
{
    Tokens3 t;
    TSourceToken comma;
    comma.SourceCode = u",";
    t.b.SetTokenBefore(&comma);
    // Stacking needs both this style and the GROUP BY clause kind passed below; the same call with
    // elWhere stays on one line.
    GlobalFmtOpt->SetSelect_Groupby_Style(asStacked);
    const TLinefeedsCommaOption saved = GlobalFmtOpt->LinefeedsComma_option();
    const std::pair<TLinefeedsCommaOption, std::u16string> cases[] = {
        {lfAfterComma, u"a,\r\nb;\r\nc"},
        {lfBeforeComma, u"a\r\n,b\r\n;c"},
        {lfbeforeCommaWithSpace, u"a\r\n, b\r\n; c"},
        {lfNolinebreakComma, u"a,b;c"},
    };
    for (const auto& [option, expected] : cases) {
        GlobalFmtOpt->SetLinefeedsComma_option(option);
        // A non-fatal check, so a mismatch still lets the loop finish and the saved comma option
        // be put back.
        EXPECT_EQ(Utf8(ListToStackedPrettyText(&t.list, elgroupby)), Utf8(expected));
    }
    GlobalFmtOpt->SetLinefeedsComma_option(saved);
}

TEST(ListRoutines, WalksVisitTheSeparators)
{
    TSourceToken a, b, listComma;
    a.SourceCode = u"a";
    b.SourceCode = u"b";
    listComma.SourceCode = u"LISTCOMMA";
    TLz_List list;
    list.Add(&a);
    list.Add(&b);
    // Neither a nor b has a token before it, so the walk visits this one between them.
    list.SetstComma(&listComma);
    WordVisitor v;
    IterateListWithSeparators(&list, &v);
    EXPECT_EQ(v.words, "a LISTCOMMA b");

    auto p = ParseOracle(u"SELECT x, y FROM t");
    ASSERT_EQ(p->result, 0);
    WordVisitor w;
    IterateNodesWithSeparators(p->Query()->targetList, &w);
    EXPECT_EQ(w.words, "x , y");
}

TEST(ListRoutines, AttrListXmlAndSemanticPass)
{
    auto p = ParseOracle(u"SELECT x, y FROM t");
    ASSERT_EQ(p->result, 0);
    TLz_List* targets = p->Query()->targetList;
    EXPECT_NE(ListToXmlText(targets).find(u"x"), std::u16string::npos);
    TLz_AttrList attrs(false);
    TLz_Attr name;
    TLz_List names;
    names.Add(&name);
    ListToAttrList(&names, &attrs);
    ASSERT_EQ(attrs.Count(), 1);
    // The same node is handed over, not a copy of it.
    EXPECT_EQ(attrs.GetAttr(0), &name);
    ParseExprList(nullptr, nullptr, elUnknown);  // nothing to do, no fault
}

}  // namespace
