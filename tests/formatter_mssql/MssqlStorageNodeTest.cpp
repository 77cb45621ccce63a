// The texts of the index-option, view-attribute and file-group nodes, built by hand: each part
// of the index options starts a line, the WITH options stack under the first in the pretty text
// and join without blanks in the plain text, and a file group's stored text is its plain text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/StorageClauseNodes.h"

namespace {

// Tokens and nodes that live as long as the test.
class TParts {
public:
    TSourceToken* Tok(const char16_t* text)
    {
        tokens.push_back(std::make_unique<TSourceToken>(nullptr));
        tokens.back()->SourceCode = text;
        return tokens.back().get();
    }
    TLz_DummyNode* Option(const char16_t* name, const char16_t* value, const char16_t* comma)
    {
        nodes.push_back(std::make_unique<TLz_DummyNode>(nullptr));
        TLz_DummyNode* d = nodes.back().get();
        d->token1 = Tok(name);
        if (value) {
            d->token2 = Tok(u"=");
            d->token3 = Tok(value);
        }
        d->TokenBefore = comma ? Tok(comma) : nullptr;
        return d;
    }
    TLz_List* List()
    {
        lists.push_back(std::make_unique<TLz_List>(nullptr));
        return lists.back().get();
    }

private:
    std::vector<std::unique_ptr<TSourceToken>> tokens;
    std::vector<std::unique_ptr<TLz_DummyNode>> nodes;
    std::vector<std::unique_ptr<TLz_List>> lists;
};

TEST(MssqlStorageNodes, WithOptionsStackInThePrettyTextAndJoinInThePlainText)
{
    TParts p;
    TLz_CreateIndexOption_With with(nullptr);
    with._stWith = p.Tok(u"WITH");
    with._stLparen = p.Tok(u"(");
    with._stRparen = p.Tok(u")");
    with._lstItemlist = p.List();
    with._lstItemlist->Add(p.Option(u"PAD_INDEX", u"ON", nullptr));
    with._lstItemlist->Add(p.Option(u"FILLFACTOR", u"80", u","));
    EXPECT_EQ(Narrow(with.AsPrettyText()), "WITH (PAD_INDEX = ON,\r\n      FILLFACTOR = 80)");
    EXPECT_EQ(Narrow(with.AsText()), "WITH (PAD_INDEX=ON,\r\nFILLFACTOR=80 )");

    // Without parentheses nothing stands for them.
    TLz_CreateIndexOption_With bare(nullptr);
    bare._stWith = p.Tok(u"WITH");
    bare._lstItemlist = p.List();
    bare._lstItemlist->Add(p.Option(u"FILLFACTOR", u"80", nullptr));
    EXPECT_EQ(Narrow(bare.AsText()), "WITH FILLFACTOR=80");

    // An option list with only WITH starts with it; with INCLUDE and ON it is three lines.
    TLz_CreateIndexOption options(nullptr);
    options._ndCreateindex_option_with = &bare;
    EXPECT_EQ(Narrow(options.AsPrettyText()), "WITH FILLFACTOR = 80");
    TLz_CreateIndexOption_Include include(nullptr);
    include._stInclude = p.Tok(u"INCLUDE");
    include._stLparen = p.Tok(u"(");
    include._stRparen = p.Tok(u")");
    include._lstNamelist = p.List();
    include._lstNamelist->Add(p.Tok(u"c"));
    TLz_CreateIndexOption_On on(nullptr);
    on._stOn = p.Tok(u"ON");
    on._stFilegroup_name = p.Tok(u"[PRIMARY]");
    options._ndCreateindex_option_include = &include;
    options._ndCreateindex_option_on = &on;
    EXPECT_EQ(Narrow(options.AsPrettyText()), "INCLUDE (c)\r\nWITH FILLFACTOR = 80\r\nON [PRIMARY]");
}

TEST(MssqlStorageNodes, FileGroupClauseTypes)
{
    TParts p;
    TLz_MssqlOnFileGroupClause def(nullptr);
    def._type = 2;
    def._stOn = p.Tok(u"ON");
    def._stDefault = p.Tok(u"DEFAULT");
    EXPECT_EQ(Narrow(def.AsText()), "ON DEFAULT");
    def.SetAsText(u"ON [FG1]");
    EXPECT_EQ(Narrow(def.AsText()), "ON [FG1]");
    EXPECT_EQ(Narrow(def.AsPrettyText()), "ON DEFAULT");
    TLz_MssqlOnFileGroupClause lock(nullptr);
    lock._type = 4;
    lock._stLock = p.Tok(u"LOCK");
    lock._stLockIdent = p.Tok(u"x");
    EXPECT_EQ(Narrow(lock.AsText()), "LOCK x");
    TLz_MssqlOnFileGroupClause none(nullptr);
    EXPECT_EQ(Narrow(none.AsText()), "");
}

}  // namespace
