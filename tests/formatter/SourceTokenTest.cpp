// Source tokens, token lists and token run text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "TokenTestSupport.h"
#include "core/FmtOpt.h"
#include "core/SpareTokenRecords.h"

namespace {

// The formatting options are one global object shared by the tests. Declared first in a test, this
// starts it from the defaults and restores them on every way out, including the early return of a
// failed ASSERT, so no test sees settings left by another.
struct OptionsReset {
    OptionsReset() { GlobalFmtOpt->InitDefaultConfig(); }
    ~OptionsReset() { GlobalFmtOpt->InitDefaultConfig(); }
};

// Shortens the indexing of a list held by unique_ptr. The pointer is only lent: the list keeps the
// token, and removing the token or destroying the list may leave the pointer dangling.
TSourceToken* At(const std::unique_ptr<TSourceTokenList>& l, int i) { return l->GetItem(i); }

}  // namespace

// Pins down what a new token holds, what Assign copies, and what SetTokenFields resets.
TEST(SourceToken, InitialValuesAndAssign)
{
    TSourceToken src(nullptr);
    // -1 stands for "not in a list", since 0 is a valid position.
    EXPECT_EQ(src.posinlist, -1);
    EXPECT_EQ(src.TokenType, ttUnknown);
    EXPECT_EQ(src.XPosition, -1);
    EXPECT_EQ(src.ppStep(), 1);
    EXPECT_TRUE(src.isTableDetermined);
    // The arguments after the type are the line and then the column: 8 is read back as YPosition
    // and 3 as XPosition.
    SetTokenFields(&src, u"emp", ttIdentifier, 8, 3, eNotAComment, wtIdentifier);
    // Code and object type must be set after SetTokenFields, which clears both, as the last checks
    // of this test show.
    src.TokenCode = 264;
    src.DBObjType = ttObjTable;
    src.Setpp_spaceafter(4);
    src.MyTag = 5;
    src.posinlist = 7;
    TSourceToken dst(nullptr);
    dst.Assign(&src);
    EXPECT_EQ(dst.SourceCode, u"emp");
    EXPECT_EQ(dst.TokenCode, 264);
    EXPECT_EQ(dst.DBObjType, ttObjTable);
    EXPECT_EQ(dst.YPosition, 8);
    EXPECT_EQ(dst.XPosition, 3);
    EXPECT_EQ(dst.MyTag, 5);
    // The position is copied as a plain number; it does not put dst into a list.
    EXPECT_EQ(dst.posinlist, 7);
    EXPECT_EQ(dst.pp_spaceafter(), 0);  // layout marks are not copied
    SetTokenFields(&src, u"x", ttIdentifier, 1, 1, eNotAComment, wtIdentifier);
    // Filling the same token again must not let the table role or the code of its earlier text
    // show through.
    EXPECT_EQ(src.DBObjType, ttObjUnknown);
    EXPECT_EQ(src.TokenCode, 0);
}

// Checks how a token's text is made fit for XML: by wrapping it in a CDATA section or by replacing
// single characters, depending on the code, the type and the text.
TEST(SourceToken, XmlText)
{
    struct Case {
        int code;
        TTokenType type;
        std::u16string text;
        std::u16string xml;
    };
    // The two string literals take different forms: 'a<b' is wrapped whole in CDATA, while the one
    // with doubled quotes is escaped character by character. The comment is wrapped, and the
    // operators and identifiers are escaped. SELECT has nothing to escape and comes back as it
    // was.
    const std::vector<Case> cases = {
        {262, ttSQString, u"'a<b'", u"<![CDATA['a<b']]>"},
        {262, ttSQString, u"'it''s & \"q\"'", u"&apos;it&apos;&apos;s &amp; &quot;q&quot;&apos;"},
        {265, ttLessThanOrEqual, u"<=", u"&lt;="},
        {257, ttSlashStarComment, u"/* x */", u"<![CDATA[/* x */]]>"},
        {38, ttSymbol, u"&", u"&amp;"},
        {264, ttIdentifier, u"&", u"&amp;"},
        {264, ttIdentifier, u"&&v", u"&amp;&amp;v"},
        {264, ttIdentifier, u"&v", u"&amp;v"},
        {264, ttDQString, u"\"a\"", u"&quot;a&quot;"},
        {270, ttShl, u"<<", u"&lt;&lt;"},
        {60, ttLessThan, u"<", u"&lt;"},
        {301, ttKeyWord, u"SELECT", u"SELECT"},
    };
    for (const auto& c : cases) {
        TSourceToken t(nullptr);
        t.TokenCode = c.code;
        t.TokenType = c.type;
        t.SourceCode = c.text;
        EXPECT_EQ(t.PrepareAsTextForXml(), c.xml);
    }
    TSourceToken table(nullptr);
    table.SourceCode = u"emp";
    table.TokenCode = 264;
    table.DBObjType = ttObjTable;
    // The token type was left at its initial ttUnknown, which shows as an empty toketype; the
    // object type shows by name.
    EXPECT_EQ(table.AsXmlText(), u"<sourcetoken toketype=\"\" dbobjtype=\"table\">emp</sourcetoken>");
}

// Lines counts line breaks, not rows of text, so a token without a break has 0. The two lengths
// measure the text before the first break and after the last one, with special answers for tokens
// that consist of breaks or end in one.
TEST(SourceToken, LineMeasures)
{
    struct Case {
        TTokenType type;
        std::u16string text;
        int lines;
        bool emptyLines;
        int first;
        int last;
    };
    // A break token reports its whole text for both lengths: "\r\n\r\n" is 4 and 4. The literal
    // 'ab, break, cde' has 3 before the break and 4 after it. When a literal ends in its only
    // break the last length is the whole text, 3 + 2 = 5, but with two breaks at the end it is 0.
    const std::vector<Case> cases = {
        {ttReturn, u"\r\n\r\n", 2, true, 4, 4},
        {ttReturn, u"\r\n", 1, false, 2, 2},
        {ttSQString, u"'ab\r\ncde'", 1, false, 3, 4},
        {ttSQString, u"'ab\r\n", 1, false, 3, 5},
        {ttSQString, u"'ab\r\n\r\n", 2, false, 3, 0},
        {ttIdentifier, u"abc", 0, false, 3, 3},
    };
    for (const auto& c : cases) {
        TSourceToken t(nullptr);
        t.TokenType = c.type;
        t.SourceCode = c.text;
        EXPECT_EQ(t.Lines(), c.lines);
        EXPECT_EQ(t.IsEmptyLines(), c.emptyLines);
        EXPECT_EQ(t.LengthOfFirstLine(), c.first);
        EXPECT_EQ(t.LengthOfLastLine(), c.last);
    }
    TSourceToken t(nullptr);
    t.TokenType = ttIdentifier;
    t.SourceCode = u"abc";
    t.Setpp_spaceafter(1);
    t.Setpp_spacebefore(2);
    // The printed width counts the blanks asked for on both sides: 2 before, 3 letters and 1 after
    // make 6.
    EXPECT_EQ(t.p3_tokenlength(), 6);
}

// Covers the qualifier standing before a name, and the rewriting of quoted names for three SQL
// dialects.
TEST(SourceToken, PrefixTextAndConversions)
{
    auto l = MakeTokens({Id(u"s"), Punct(u".", ttDot), Id(u"t"), Punct(u".", ttDot), Id(u"c"), Sp(), Id(u"x")});
    // From c the walk goes back over each dot and name, and the dot next to c itself is left out
    // of the result.
    EXPECT_EQ(At(l, 4)->PrefixText(), u"s.t");
    EXPECT_EQ(At(l, 0)->PrefixText(), u"");
    // The blank at index 5 ends the search at once: a name is a prefix only when a dot joins it to
    // the token.
    EXPECT_EQ(At(l, 6)->PrefixText(), u"");
    TSourceToken alone(nullptr);
    EXPECT_EQ(alone.PrefixText(), u"");

    // The conversion is held as a pointer to member function, so one loop can run all three of
    // them.
    struct Case {
        std::u16string in;
        int (TSourceToken::*convert)();
        std::u16string out;
    };
    // Quotes are rewritten only when needed: [ab] becomes plain ab for Oracle, and [a b] needs
    // double quotes because of its blank. Marks the target accepts stay, as `ab` does for MySQL,
    // and the empty [] is left as it is.
    const std::vector<Case> cases = {
        {u"`a b`", &TSourceToken::convertToMssql, u"\"a b\""},
        {u"[ab]", &TSourceToken::convertToMssql, u"[ab]"},
        {u"[ab]", &TSourceToken::convertToOracle, u"ab"},
        {u"`ab`", &TSourceToken::convertToMySQL, u"`ab`"},
        {u"[a b]", &TSourceToken::convertToMySQL, u"\"a b\""},
        {u"[]", &TSourceToken::convertToOracle, u"[]"},
    };
    for (const auto& c : cases) {
        TSourceToken t(nullptr);
        t.SourceCode = c.in;
        // The brackets around t.*c.convert are needed because a call binds tighter than .* does.
        // The result is 0 in each row, also when the text was left unchanged, so it cannot be used
        // to learn whether anything was rewritten.
        EXPECT_EQ((t.*c.convert)(), 0);
        EXPECT_EQ(t.SourceCode, c.out);
    }
}

// A layout mark set on a token may land on another: on a comment that trails it on the same line,
// or, for the space before a token, on the solid token before. Otherwise a break meant to follow
// "a -- c" would be put between the code and its comment.
TEST(SourceToken, ForwardingLayoutSetters)
{
    // a -- c
    auto l = MakeTokens({Id(u"a"), Sp(), LineCmt(u"-- c"), Nl(), Id(u"b")});
    At(l, 0)->Setpp_linebreakafter(0);
    EXPECT_EQ(At(l, 0)->pp_linebreakafter(), 0);
    EXPECT_EQ(At(l, 2)->pp_linebreakafter(), 0);
    // The line comment at index 2 takes the break, and the token that was asked keeps 0.
    At(l, 0)->Setpp_linebreakafter(1);
    EXPECT_EQ(At(l, 0)->pp_linebreakafter(), 0);
    EXPECT_EQ(At(l, 2)->pp_linebreakafter(), 1);

    // A comment that already starts its own line takes nothing.
    auto l2 = MakeTokens({Id(u"a"), Nl(), LineCmt(u"-- c")});
    At(l2, 2)->Setpp_linebreakbefore(1);
    // The comment stands on a line of its own, so the break belongs directly after a and stays
    // there with its value 2.
    At(l2, 0)->Setpp_linebreakafter(2);
    EXPECT_EQ(At(l2, 0)->pp_linebreakafter(), 2);
    EXPECT_EQ(At(l2, 2)->pp_linebreakafter(), 0);

    // A block comment on the same line takes the value whatever it is.
    auto l3 = MakeTokens({Id(u"a"), BlockCmt(u"/* c */"), Id(u"b")});
    // The comment is given 3 first so that the 0 which follows shows a real overwrite, not a
    // default that was never touched.
    At(l3, 1)->Setpp_linebreakafter(3);
    At(l3, 0)->Setpp_linebreakafter(0);
    EXPECT_EQ(At(l3, 1)->pp_linebreakafter(), 0);
    // The permission to keep empty lines moves to the trailing comment in the same way as the
    // break count.
    At(l3, 0)->Setpp_allowToKeepEmptyLines(true);
    EXPECT_FALSE(At(l3, 0)->pp_allowToKeepEmptyLines());
    EXPECT_TRUE(At(l3, 1)->pp_allowToKeepEmptyLines());

    auto l4 = MakeTokens({Id(u"a"), Sp(), Id(u"b")});
    // The space is written on the token before as its space after, and the token that was asked
    // keeps 0; storing it on both would count it twice.
    At(l4, 2)->Setpp_spacebefore_afterprevtoken(2);
    EXPECT_EQ(At(l4, 0)->pp_spaceafter(), 2);
    EXPECT_EQ(At(l4, 2)->pp_spacebefore(), 0);
    // The break has to be set first. With a break between the two tokens, space after the previous
    // one would end up at the end of a line, so the token keeps the 4 as its own leading space.
    At(l4, 2)->Setpp_linebreakbefore(1);
    At(l4, 2)->Setpp_spacebefore_afterprevtoken(4);
    EXPECT_EQ(At(l4, 2)->pp_spacebefore(), 4);

    TSourceToken alone(nullptr);
    // A token in no list has no neighbour to pass the value to, so it keeps it. The neighbour
    // search and the printed text must answer null and empty here rather than fail.
    alone.Setpp_linebreakafter(2);
    EXPECT_EQ(alone.pp_linebreakafter(), 2);
    EXPECT_EQ(alone.NextSolidToken(1, false), nullptr);
    EXPECT_EQ(alone.AsPrettyText(), u"");
}

// The counts are held within the signed 16-bit range. A value outside it stops at the nearest
// bound instead of wrapping round: 40000 reads back as 32767, where a wrapped value would be 40000
// - 65536 = -25536.
TEST(SourceToken, LayoutCountsAreHeldAtTheirBounds)
{
    struct Case {
        int set, read;
    };
    for (const Case c : {Case{0, 0}, Case{-1, -1}, Case{4000, 4000}, Case{32767, 32767}, Case{40000, 32767},
                         Case{-40000, -32768}}) {
        TSourceToken t(nullptr);
        t.Setpp_spacebefore(c.set);
        t.Setpp_spaceafter(c.set);
        t.Setpp_linebreakbefore(c.set);
        t.Setpp_linebreakafter(c.set);
        EXPECT_EQ(t.pp_spacebefore(), c.read) << c.set;
        EXPECT_EQ(t.pp_spaceafter(), c.read) << c.set;
        EXPECT_EQ(t.pp_linebreakbefore(), c.read) << c.set;
        EXPECT_EQ(t.pp_linebreakafter(), c.read) << c.set;
        // A token without one before takes the space asked after the token before as its own.
        TSourceToken alone(nullptr);
        alone.Setpp_spacebefore_afterprevtoken(c.set);
        EXPECT_EQ(alone.pp_spacebefore(), c.read) << c.set;
    }
}

// A token's rarely used fields sit in a side record. Dropping the model's links must clear the
// pointers into the model, and lets go of the record only when nothing else, such as the text
// before rewriting, is kept in it.
TEST(SourceToken, DroppingModelLinksKeepsTheTextBeforeRewriting)
{
    for (const bool rewritten : {false, true}) {
        TSourceToken column(nullptr), table(nullptr);
        TSourceToken subquery(nullptr);
        if (rewritten)
            table.SetPrevSourceCode(u"t\r\n");
        // RelatedTokens makes the list when it is first asked for; the checks below use
        // RelatedTokensIfAny, which does not, so that asking cannot bring the list back.
        table.RelatedTokens()->Add(&column);
        table.SetChildToken(&column);
        table.SetRelatedSubquery(&subquery);
        table.DropModelLinks();
        EXPECT_EQ(table.RelatedTokensIfAny(), nullptr);
        EXPECT_EQ(table.ChildToken(), nullptr);
        EXPECT_EQ(table.RelatedSubquery(), nullptr);
        EXPECT_EQ(table.PrevSourceCode(), rewritten ? u"t\r\n" : u"");
        // Without rewritten text the three links were all the record held, so it goes with them;
        // with rewritten text it has to stay.
        EXPECT_EQ(table.MoreIfAny() != nullptr, rewritten);
    }
}

TEST(SourceToken, RareCountsLiveInTheSideRecordAndSurviveDroppedLinks)
{
    // The piece length, the text walk's number and the code before a recoding are held in the
    // side record only when they differ from their defaults; dropping the model's links keeps
    // them, and forgets the layout node, which goes with the statement's model. The space asked
    // for after the token before lives in the marks alone and makes no record.
    struct Case {
        const char* what;
        int step;
        int number;
        int origCode;
        int spaceAfterPrev;
        bool record;
    };
    // The first row sets each value to its own default, which must not make a record. In the
    // second-to-last row 312 is just a code other than the default -1.
    const Case cases[] = {
        {"defaults", 1, -1, -1, 0, false},
        {"piece of three words", 3, -1, -1, 0, true},
        {"numbered by the text walk", 1, 0, -1, 0, true},
        {"both", 2, 41, -1, 0, true},
        {"recoded word", 1, -1, 312, 0, true},
        {"space after the token before", 1, -1, -1, 1, false},
    };
    for (const Case& c : cases) {
        TSourceToken t(nullptr);
        TSourceToken column(nullptr);
        t.SetppStep(c.step);
        t.Setpppos(c.number);
        t.SetOrigTokenCode(c.origCode);
        t.Setpp_spacebefore_afterprevtoken(c.spaceAfterPrev);
        // Has to be checked before SetChildToken, which needs a record of its own and would make
        // the answer true in every row.
        EXPECT_EQ(t.MoreIfAny() != nullptr, c.record) << c.what;
        t.SetChildToken(&column);
        // The cast only supplies a pointer that is not null. There is no node behind it, so
        // DropModelLinks may reset the field but must not follow it.
        t.ppNode = reinterpret_cast<TLz_Node*>(&column);
        t.DropModelLinks();
        EXPECT_EQ(t.ChildToken(), nullptr) << c.what;
        EXPECT_EQ(t.ppNode, nullptr) << c.what;
        EXPECT_EQ(t.ppStep(), c.step) << c.what;
        EXPECT_EQ(t.pppos(), c.number) << c.what;
        EXPECT_EQ(t.origTokenCode(), c.origCode) << c.what;
        // The token is in no list, so the space asked for after the token before is held as its
        // own space before.
        EXPECT_EQ(t.pp_spacebefore(), c.spaceAfterPrev) << c.what;
        // Same answer as before the link was added: a record made only for the child link is gone
        // again, and one that holds a count is still there.
        EXPECT_EQ(t.MoreIfAny() != nullptr, c.record) << c.what;
    }
    // A script holds hundreds of thousands of tokens: the object stays at 80 bytes on 64-bit
    // builds (its fields are laid out for it).
    if constexpr (sizeof(void*) == 8) {
        // The limit applies only where pointers are 8 bytes. A new field that breaks it probably
        // belongs in the side record rather than in the token.
        EXPECT_LE(sizeof(TSourceToken), 80u);
    }
}

// Being first in a statement is a mark set from outside, not something worked out from the
// position: a token in no list is not first unless it was marked.
TEST(SourceToken, FirstInStatement)
{
    auto l = MakeTokens({Kw(u"select"), Sp(), Id(u"x")});
    // The statement marks the token it begins with; the mark goes with a copy of nothing else.
    At(l, 0)->SetFirstOfStatement(true);
    EXPECT_TRUE(At(l, 0)->IsFirstTokenInStmt());
    EXPECT_FALSE(At(l, 2)->IsFirstTokenInStmt());
    TSourceToken alone(nullptr);
    EXPECT_FALSE(alone.IsFirstTokenInStmt());
    alone.Assign(At(l, 0));
    // The mark is not among the things Assign copies, so a copied token does not pass for the
    // start of a second statement.
    EXPECT_FALSE(alone.IsFirstTokenInStmt());
}

// Covers the list's reading cursor, the ways a token leaves the list, and the enumerator. The
// empty list comes first because its answers differ from those of a list that was filled.
TEST(SourceTokenList, LifeAndCursor)
{
    TSourceTokenList empty(true);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.First(), nullptr);
    // Eof is false for an empty list, so a loop that tests only Eof must also be ready for the
    // null that CurrentToken gives.
    EXPECT_FALSE(empty.Eof());
    EXPECT_EQ(empty.CurrentToken(), nullptr);
    EXPECT_EQ(empty.LastSolidToken(), nullptr);
    // A list that never held an item answers null for index 0, while a filled list throws for an
    // index at or past its count, as the next check shows.
    EXPECT_EQ(empty.GetItem(0), nullptr);

    auto l = MakeTokens({Id(u"a"), Sp(), Id(u"b")});
    EXPECT_THROW(l->GetItem(3), std::out_of_range);
    EXPECT_EQ(l->First(), At(l, 0));
    // First is more than a getter: it returns item 0 and leaves the cursor on the item after it.
    EXPECT_EQ(l->Curpos(), 1);
    EXPECT_EQ(l->CurrentToken(), At(l, 1));
    l->Next();
    l->Next();
    // Two steps from 1 bring the cursor to 3, which equals the count; that position is the end,
    // and no token is current there.
    EXPECT_TRUE(l->Eof());
    EXPECT_EQ(l->CurrentToken(), nullptr);
    // Steps the cursor back by one, from 3 to 2, which makes the last token current again.
    l->ungettoken();
    EXPECT_EQ(l->CurrentToken(), At(l, 2));

    // Extract hands the token over; Delete frees it (ASan checks there is no leak or double free).
    std::unique_ptr<TSourceToken> extracted(l->Extract(0));
    EXPECT_EQ(l->Count(), 2);
    // The extracted token is owned by the unique_ptr now. The list must have forgotten it, or it
    // would be freed twice.
    EXPECT_EQ(l->IndexOf(extracted.get()), -1);
    l->Delete(0);
    EXPECT_EQ(l->Count(), 1);

    int n = 0;
    // The enumerator starts before the first item, so MoveNext has to succeed before Current is
    // read.
    auto e = l->GetEnumerator();
    while (e.MoveNext())
        EXPECT_EQ(e.Current(), At(l, n++));
    // Guards the loop above, which would also pass if it had never run.
    EXPECT_EQ(n, 1);
}

TEST(SourceTokenList, EditsAcrossTheListsOwnRoom)
{
    // A short list holds its items in itself and a longer one in a buffer of its own: every
    // edit answers as a plain vector would, on both sides of the boundary and across it. The
    // list owns its tokens, so the sanitizer build checks each is freed once.
    for (const int n : {0, 1, 2, 3, 4, 6, 7, 40}) {
        TSourceTokenList l(true);
        // The same edits are made on a plain vector of the same pointers. The vector owns nothing;
        // freeing is left to the list and to the one unique_ptr below.
        std::vector<TSourceToken*> model;
        // A negative position means append, and any other an insert before that index. Both change
        // list and model together, so they match again whenever same is called.
        const auto add = [&](int at) {
            auto* t = new TSourceToken(nullptr);
            if (at < 0) {
                EXPECT_EQ(l.Add(t), static_cast<int>(model.size())) << n;
                model.push_back(t);
            } else {
                l.Insert(at, t);
                model.insert(model.begin() + at, t);
            }
        };
        // Compares the two by count, by iterators and by index, since each way of reading must
        // find the current storage. The count is an ASSERT because the loop indexes the model by
        // the list's count; it leaves only this lambda, not the test.
        const auto same = [&](const char* step) {
            ASSERT_EQ(l.Count(), static_cast<int>(model.size())) << n << ' ' << step;
            EXPECT_TRUE(std::equal(l.begin(), l.end(), model.begin(), model.end())) << n << ' ' << step;
            for (int i = 0; i < l.Count(); ++i)
                EXPECT_EQ(l.GetItem(i), model[static_cast<std::size_t>(i)]) << n << ' ' << step;
        };
        for (int i = 0; i < n; ++i)
            add(-1);
        same("added");
        // A run appended in one copy lands as the same items added one at a time would, into
        // the list's own room, across its end, or into a buffer that must grow.
        for (const int run : {0, 1, 5}) {
            std::vector<TSourceToken*> more;
            for (int i = 0; i < run; ++i)
                more.push_back(new TSourceToken(nullptr));
            // For a run of 0 the vector is empty and its data pointer may be null, so Append must
            // not read through it.
            l.Append(more.data(), run);
            model.insert(model.end(), more.begin(), more.end());
            same("appended");
        }
        // Inserts at the front, in the middle and at the end. The index is worked out from the
        // model's size at each call, so the last one equals the count, which is the highest index
        // Insert accepts.
        add(0);
        add(static_cast<int>(model.size()) / 2);
        add(static_cast<int>(model.size()));
        same("inserted");
        // One past the allowed end. The call must throw before it stores anything, which the later
        // comparisons confirm, as no null appears in the list.
        EXPECT_THROW(l.Insert(l.Count() + 1, nullptr), std::out_of_range);
        // With n = 0 the runs have added 0 + 1 + 5 items and the inserts 3, so 9 are in the list
        // and mid is 4.
        const int mid = l.Count() / 2;
        // Extract hands the token to the caller, and the unique_ptr frees it at the end of the
        // round. Delete frees its token itself.
        std::unique_ptr<TSourceToken> extracted(l.Extract(mid));
        EXPECT_EQ(extracted.get(), model[static_cast<std::size_t>(mid)]);
        model.erase(model.begin() + mid);
        l.Delete(0);
        model.erase(model.begin());
        // Takes an index, not a token. It is computed after the two removals before it, so it
        // names the item that is last now.
        l.Remove(l.Count() - 1);
        model.pop_back();
        same("taken out");
        if (!model.empty()) {
            auto* t = new TSourceToken(nullptr);
            // The replaced token has no other owner: the model's pointer to it is overwritten on
            // the next line, so the list has to free it.
            l.SetItem(0, t);
            model[0] = t;
        }
        same("set");
        // Asking for room changes where the items may be stored but neither their number nor their
        // order.
        l.Reserve(l.Count() + 100);
        same("reserved");
        // Giving back the room keeps the items, and the list takes more after it.
        l.ShrinkToFit();
        same("shrunk");
        add(-1);
        same("added after shrinking");
        // From here the model's pointers refer to freed tokens. The model is emptied before it is
        // compared again.
        l.Clear();
        EXPECT_EQ(l.Count(), 0) << n;
        EXPECT_EQ(l.begin(), l.end()) << n;
        // A list filled once and cleared is not a list never filled.
        EXPECT_THROW(l.GetItem(0), std::out_of_range) << n;
        model.clear();
        add(-1);
        same("refilled");
    }
    // A fresh list beside the cleared one shows the difference: GetItem(0) gives null here and
    // throws there.
    TSourceTokenList never;
    EXPECT_EQ(never.begin(), never.end());
    EXPECT_EQ(never.GetItem(0), nullptr);
}

TEST(SourceTokenList, DroppingTheFirstItemsKeepsTheRestInOrder)
{
    // Whether the items sit in the list itself or in a buffer, the kept ones move to the front
    // in order and the list goes on taking items. An owning list frees the dropped tokens (the
    // sanitizer build checks each is freed once); another list leaves them to their owner.
    struct Case {
        // The size of the list, the number asked to be dropped, and the number that must be left.
        // Asking for more than there is empties the list, as 5 of 3 leaves 0, and a negative
        // number drops nothing, as -1 of 7 leaves 7.
        int count;
        int drop;
        int kept;
    };
    for (const bool owns : {true, false}) {
        for (const Case c : {Case{0, 0, 0}, Case{2, 1, 1}, Case{3, 3, 0}, Case{3, 5, 0}, Case{4, 1, 3},
                             Case{7, 2, 5}, Case{7, -1, 7}, Case{40, 30, 10}}) {
            TSourceTokenList l(owns);
            // Holds the tokens when the list does not. It is declared after the list and so
            // destroyed before it, which means a list that does not own its tokens must not touch
            // them in its destructor.
            std::vector<std::unique_ptr<TSourceToken>> owned;
            std::vector<TSourceToken*> model;
            for (int i = 0; i < c.count; ++i) {
                auto* t = new TSourceToken(nullptr);
                if (!owns)
                    owned.emplace_back(t);
                l.Add(t);
                model.push_back(t);
            }
            l.DropFirst(c.drop);
            ASSERT_EQ(l.Count(), c.kept) << c.count << ' ' << c.drop;
            // The kept items are the tail of the original order: with 7 items and 2 dropped, the
            // model's items 2 to 6. In an owning list the pointers before them are dangling by
            // now, so they are neither followed nor compared.
            EXPECT_TRUE(std::equal(l.begin(), l.end(), model.end() - c.kept, model.end())) << c.count << ' ' << c.drop;
            auto* more = new TSourceToken(nullptr);
            if (!owns)
                owned.emplace_back(more);
            // Add returns the index of the new item, so it must equal the number kept; this shows
            // that the count and the storage agree after the move.
            EXPECT_EQ(l.Add(more), c.kept) << c.count << ' ' << c.drop;
            EXPECT_EQ(l.GetItem(c.kept), more) << c.count << ' ' << c.drop;
        }
    }
}

TEST(SourceTokenList, ABorrowedRunReadsAsACopyWhateverEitherListDoesNext)
{
    // A run read in place answers exactly what a copy taken when it was lent would, after any
    // edit of the list it was lent by and after any edit of its own; the sanitizer build checks
    // that no list reads a buffer that was moved or freed. Tokens are owned by the test.
    std::vector<std::unique_ptr<TSourceToken>> owned;
    // Growing the vector moves the unique_ptrs but not the tokens, so the pointers returned
    // earlier stay good.
    const auto token = [&owned] {
        owned.push_back(std::make_unique<TSourceToken>(nullptr));
        return owned.back().get();
    };
    // One edit to try, with a name for failure messages. ofLender says which of the two lists it
    // is applied to, and fresh is a token that is in neither list yet.
    struct Edit {
        const char* name;
        bool ofLender;
        void (*apply)(TSourceTokenList& list, TSourceToken* fresh);
    };
    // The fixed indexes fit every run below: the smallest lender has 10 items, so 5 exists in it
    // and 6 can be dropped, and the shortest run has 3, so a borrower can insert at 2. The lambdas
    // capture nothing, which lets them be stored as plain function pointers.
    const Edit edits[] = {
        {"nothing", true, [](TSourceTokenList&, TSourceToken*) {}},
        {"lender adds", true, [](TSourceTokenList& l, TSourceToken* t) { l.Add(t); }},
        {"lender grows", true, [](TSourceTokenList& l, TSourceToken* t) { for (int i = 0; i < 100; ++i) l.Add(t); }},
        {"lender inserts", true, [](TSourceTokenList& l, TSourceToken* t) { l.Insert(0, t); }},
        {"lender deletes", true, [](TSourceTokenList& l, TSourceToken*) { l.Delete(5); }},
        {"lender extracts", true, [](TSourceTokenList& l, TSourceToken*) { l.Extract(0); }},
        {"lender removes", true, [](TSourceTokenList& l, TSourceToken*) { l.Remove(3); }},
        {"lender sets", true, [](TSourceTokenList& l, TSourceToken* t) { l.SetItem(4, t); }},
        {"lender drops first", true, [](TSourceTokenList& l, TSourceToken*) { l.DropFirst(6); }},
        {"lender shrinks", true, [](TSourceTokenList& l, TSourceToken*) { l.ShrinkToFit(); }},
        {"lender clears", true, [](TSourceTokenList& l, TSourceToken*) { l.Clear(); }},
        {"borrower adds", false, [](TSourceTokenList& l, TSourceToken* t) { l.Add(t); }},
        {"borrower appends", false, [](TSourceTokenList& l, TSourceToken* t) { l.Append(&t, 1); }},
        {"borrower inserts", false, [](TSourceTokenList& l, TSourceToken* t) { l.Insert(2, t); }},
        {"borrower deletes", false, [](TSourceTokenList& l, TSourceToken*) { l.Delete(1); }},
        {"borrower extracts", false, [](TSourceTokenList& l, TSourceToken*) { l.Extract(0); }},
        {"borrower sets", false, [](TSourceTokenList& l, TSourceToken* t) { l.SetItem(0, t); }},
        {"borrower drops first", false, [](TSourceTokenList& l, TSourceToken*) { l.DropFirst(2); }},
        {"borrower reserves", false, [](TSourceTokenList& l, TSourceToken*) { l.Reserve(1000); }},
        {"borrower shrinks", false, [](TSourceTokenList& l, TSourceToken*) { l.ShrinkToFit(); }},
        {"borrower clears", false, [](TSourceTokenList& l, TSourceToken* t) { l.Clear(); l.Add(t); }},
    };
    // Lent runs at the lender's start, middle and end; a lender with its buffer full or with room.
    struct Run {
        // The lender's number of items, then the lent part from first up to but not including end:
        // 10, 2, 8 lends the six items 2 to 7.
        int count;
        int first;
        int end;
    };
    for (const Run r : {Run{10, 0, 10}, Run{10, 2, 8}, Run{16, 9, 16}, Run{40, 1, 4}}) {
        for (const Edit& e : edits) {
            // Held by pointer so that the lender can be destroyed below while the borrower is
            // still in use.
            auto lender = std::make_unique<TSourceTokenList>(false);
            for (int i = 0; i < r.count; ++i)
                lender->Add(token());
            TSourceTokenList borrower;
            borrower.BorrowRun(*lender, r.first, r.end);
            EXPECT_TRUE(borrower.Borrows()) << e.name;
            // Taken before any edit, this is what the borrower must still read after the lender
            // has changed.
            std::vector<TSourceToken*> model(lender->begin() + r.first, lender->begin() + r.end);
            std::vector<TSourceToken*> lenderModel(lender->begin(), lender->end());
            TSourceToken* fresh = token();
            if (e.ofLender) {
                e.apply(*lender, fresh);
            } else {
                // An ordinary copy given the same edit supplies the expected result, so the rows
                // need no expected lists of their own.
                TSourceTokenList copy;
                copy.Append(model.data(), static_cast<int>(model.size()));
                // The borrower must move to storage of its own before it changes anything, because
                // the buffer it reads belongs to the lender too.
                e.apply(borrower, fresh);
                e.apply(copy, fresh);
                model.assign(copy.begin(), copy.end());
                // The lender never sees the borrower's edits.
                EXPECT_TRUE(std::equal(lender->begin(), lender->end(), lenderModel.begin(), lenderModel.end()))
                    << e.name;
            }
            EXPECT_TRUE(std::equal(borrower.begin(), borrower.end(), model.begin(), model.end()))
                << e.name << ' ' << r.first << ' ' << r.end;
            // The lender may go first; the borrower still reads its run.
            lender.reset();
            EXPECT_TRUE(std::equal(borrower.begin(), borrower.end(), model.begin(), model.end())) << e.name;
            // Shows that the borrower can still take new items when its lender is gone.
            borrower.Add(fresh);
            EXPECT_EQ(borrower.GetItem(borrower.Count() - 1), fresh) << e.name;
        }
    }
}

TEST(SourceTokenList, BorrowingAnswersAsAnAppendWhereItCannotReadInPlace)
{
    // Two borrowers of one lender each keep their run; a list with items and a borrower lending
    // on take a copy; an empty run borrows nothing; a run past the lender's ends is refused.
    std::vector<std::unique_ptr<TSourceToken>> owned;
    TSourceTokenList lender;
    for (int i = 0; i < 8; ++i) {
        owned.push_back(std::make_unique<TSourceToken>(nullptr));
        lender.Add(owned.back().get());
    }
    // A snapshot of the order, needed because the lender is cleared before the final comparisons.
    const std::vector<TSourceToken*> all(lender.begin(), lender.end());
    TSourceTokenList a;
    TSourceTokenList b;
    a.BorrowRun(lender, 0, 4);
    // Overlaps a's run at items 2 and 3, so more than one borrower may read the same items.
    b.BorrowRun(lender, 2, 8);
    TSourceTokenList chained;
    // Taken from a borrower, so the positions count within a's run: 1 to 3 there are the lender's
    // items 1 and 2.
    chained.BorrowRun(a, 1, 3);
    EXPECT_FALSE(chained.Borrows());
    TSourceTokenList filled;
    filled.Add(all[7]);
    // The list already holds an item, and a run read in place could not follow it. The two items
    // are copied in behind it, which gives 7, 0, 1.
    filled.BorrowRun(lender, 0, 2);
    EXPECT_FALSE(filled.Borrows());
    TSourceTokenList empty;
    empty.BorrowRun(lender, 3, 3);
    EXPECT_FALSE(empty.Borrows());
    EXPECT_EQ(empty.Count(), 0);
    // The lender has 8 items, so an end of 9 is one too many, and a negative start is refused as
    // well.
    EXPECT_THROW(empty.BorrowRun(lender, 4, 9), std::out_of_range);
    EXPECT_THROW(empty.BorrowRun(lender, -1, 2), std::out_of_range);
    // Clearing the lender last tests all three kinds at once: a and b must keep the runs they
    // borrowed, and chained and filled their copies.
    lender.Clear();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), all.begin(), all.begin() + 4));
    EXPECT_TRUE(std::equal(b.begin(), b.end(), all.begin() + 2, all.end()));
    EXPECT_TRUE(std::equal(chained.begin(), chained.end(), all.begin() + 1, all.begin() + 3));
    const std::vector<TSourceToken*> filledModel{all[7], all[0], all[1]};
    EXPECT_TRUE(std::equal(filled.begin(), filled.end(), filledModel.begin(), filledModel.end()));
}

// Walks one small list whose indexes are written above it. Several of these queries return a
// position and use 0 for "none", which works because they look only at positions after the one
// given.
TEST(SourceTokenList, NeighbourQueries)
{
    //                   0        1     2        3     4          5     6
    auto l = MakeTokens({Id(u"a"), Sp(), Nl(), LineCmt(u"--c"), Nl(), Id(u"b"), Sp()});
    // The blank at 1 is passed over and the break at 2 is the answer.
    EXPECT_EQ(l->ReturnAfterToken(0, false), 2);
    EXPECT_EQ(l->ReturnAfterToken(5, false), 0);  // only white space up to the end
    EXPECT_EQ(l->ReturnAfterToken(6, false), 0);  // last position
    EXPECT_EQ(l->NextSolidToken(5, 1, false), nullptr);
    EXPECT_EQ(l->NextSolidToken(0, 1, false), At(l, 5));
    // The last argument decides whether comments count as solid: with it the comment at 3 is
    // found, without it the search goes on to b at 5.
    EXPECT_EQ(l->NextSolidToken(0, 1, true), At(l, 3));
    // The count itself is a valid start for a backward search, so a caller can ask for the last
    // solid token without finding its index.
    EXPECT_EQ(l->NextSolidToken(l->Count(), -1, false), At(l, 5));
    EXPECT_EQ(l->NextSolidToken(0, 0, false), nullptr);
    // Going back from b, only a is solid when comments are left out, so there is no second token
    // to return. Too few tokens gives null, not the furthest one found.
    EXPECT_EQ(l->NextSolidToken(5, -2, false), nullptr);
    EXPECT_EQ(l->LastSolidToken(), At(l, 5));
    EXPECT_EQ(l->SpaceAfterToken(5), 1);
    // The search for "A" finds a, so case is ignored, and the breaks, blank and comment in between
    // are passed over.
    EXPECT_TRUE(l->TokenBeforeToken(u"A", 5, true, true, true));
    EXPECT_TRUE(l->TokenBeforeToken(u"\n", 5, true, false, false));
    EXPECT_FALSE(l->TokenBeforeToken(u"a", 0, true, true, true));

    auto onlyBreaks = MakeTokens({Nl(), LineCmt(u"--c")});
    At(onlyBreaks, 1)->TokenCode = 258;
    // The comment, with this code, is passed over, but the line break is returned. The result is
    // therefore not a promise of real code when a list holds only breaks and comments.
    EXPECT_EQ(onlyBreaks->LastSolidToken(), At(onlyBreaks, 0));

    l->SetCurpos(5);
    // Looks back from the cursor: a break stands directly before 5 and before 3. Before 2 there is
    // only a blank and then a, so that answer is false.
    EXPECT_TRUE(l->ReturnBeforeCurToken());
    l->SetCurpos(3);
    EXPECT_TRUE(l->ReturnBeforeCurToken());
    l->SetCurpos(2);
    EXPECT_FALSE(l->ReturnBeforeCurToken());
}

// The neighbour query answers the common one-step case without the full walk; every position,
// step and comment choice over these neighbourhoods must still get what a plain walk finds.
TEST(SourceTokenList, NextSolidTokenMatchesAPlainWalkEverywhere)
{
    // Small neighbourhoods that vary what lies between two solid tokens: nothing, blanks, breaks,
    // comments of both kinds, and lists with one solid token or none.
    const std::vector<std::vector<TokSpec>> lists = {
        {Id(u"a"), Id(u"b")},
        {Id(u"a"), Sp(), Id(u"b")},
        {Id(u"a"), Sp(), Nl(), Sp(), Id(u"b")},
        {Id(u"a"), BlockCmt(u"/*c*/"), Id(u"b")},
        {Id(u"a"), Sp(), LineCmt(u"--c"), Nl(), Id(u"b")},
        {Sp(), BlockCmt(u"/*c*/"), Sp(), Id(u"a"), Sp(), BlockCmt(u"/*d*/"), Sp()},
        {LineCmt(u"--c"), Nl(), Nl(), Id(u"a"), Punct(u","), Sp(), Id(u"b"), Nl()},
        {Sp(), Nl()},
        {Id(u"a")},
    };
    for (size_t li = 0; li < lists.size(); ++li) {
        auto l = MakeTokens(lists[li]);
        const int n = l->Count();
        for (const bool cmt : {false, true}) {
            // The plain rule the query has to follow: white space never counts, and comments count
            // only when cmt is set.
            auto solid = [&](int i) {
                const TTokenType tt = At(l, i)->TokenType;
                return !IsWhiteTokenType(tt) && (cmt || !IsCommentTokenType(tt));
            };
            // Starts one before the list and ends one past the count, so positions outside the
            // list on both sides are asked for too.
            for (int pos = -1; pos <= n + 1; ++pos) {
                for (const int step : {-3, -2, -1, 1, 2, 3}) {
                    TSourceToken* want = nullptr;
                    // A forward walk needs an item after pos, and a backward walk may start at the
                    // count itself. For three tokens, pos 2 with step 1 is out of range while pos
                    // 3 with step -1 is in.
                    const bool inRange = pos >= 0 && (step > 0 ? pos < n - 1 : pos <= n);
                    // left counts the solid tokens still to be passed, and the walk stops where it
                    // reaches 0. In a, blank, b from pos 0, step 1 passes the blank and finds b at
                    // 2; step 2 runs off the end and leaves want null.
                    for (int i = pos + (step > 0 ? 1 : -1), left = std::abs(step); inRange && i >= 0 && i < n;
                         i += step > 0 ? 1 : -1) {
                        if (solid(i) && --left == 0) {
                            want = At(l, i);
                            break;
                        }
                    }
                    EXPECT_EQ(l->NextSolidToken(pos, step, cmt), want)
                        << "list " << li << " pos " << pos << " step " << step << " cmt " << cmt;
                    if (pos >= 0 && pos < n) {
                        // The forms that start from a token must agree with the one that takes a
                        // position; they can be asked only where there is a token at pos.
                        EXPECT_EQ(l->NextSolidToken(At(l, pos), step, cmt), want);
                        EXPECT_EQ(At(l, pos)->NextSolidToken(step, cmt), want);
                    }
                }
            }
        }
    }
}

// The two searches count differently: searchToken takes a range in solid tokens whose sign gives
// the direction and returns a token, while SolidTokenAfterPos only looks forward and returns a
// position, with 0 for none.
TEST(SourceTokenList, SearchAndSolidAfter)
{
    //                   0           1     2          3     4             5     6
    auto l = MakeTokens({Kw(u"SELECT"), Sp(), Id(u"x"), Sp(), Kw(u"FROM"), Sp(), Id(u"t")});
    At(l, 4)->TokenCode = 329;
    EXPECT_EQ(l->searchToken(0, u"x", At(l, 0), 1), At(l, 2));
    EXPECT_EQ(l->searchToken(0, u"from", At(l, 0), 1), nullptr);  // range 1 examines one solid token
    // A code other than 0 is what is searched for, and the text can stay empty; with code 0 the
    // text decides. FROM is the second solid token after the start, so a range of 2 just reaches
    // it.
    EXPECT_EQ(l->searchToken(329, u"", At(l, 0), 2), At(l, 4));
    EXPECT_EQ(l->searchToken(0, u"SELECT", At(l, 2), -1), At(l, 0));
    // Going back from FROM, a range of one examines only x, so SELECT is not reached.
    EXPECT_EQ(l->searchToken(0, u"SELECT", At(l, 4), -1), nullptr);
    // A range of 0 examines the starting token itself. The match ignores case.
    EXPECT_EQ(l->searchToken(0, u"select", At(l, 0), 0), At(l, 0));
    EXPECT_EQ(l->searchToken(0, u"t", At(l, 6), 1), nullptr);
    EXPECT_EQ(l->searchToken(0, u"x", At(l, 0), -1), nullptr);
    // The token's own form searches by code in the list it belongs to. Its range of 3 is wider
    // than needed, which does no harm.
    EXPECT_EQ(At(l, 0)->searchToken(329, 3), At(l, 4));

    EXPECT_EQ(l->SolidTokenAfterPos(0, u"from", 2, u""), 4);
    EXPECT_EQ(l->SolidTokenAfterPos(0, u"from", 1, u""), 0);
    EXPECT_EQ(l->SolidTokenAfterPos(0, u"from", 0, u""), 0);  // scope 0 still examines one
    EXPECT_EQ(l->SolidTokenAfterPos(0, u"x", 0, u""), 2);
    // The last argument names a text that is passed over without being counted: x is skipped, so a
    // scope of 1 still reaches FROM, where the same call without it gives 0.
    EXPECT_EQ(l->SolidTokenAfterPos(0, u"from", 1, u"x"), 4);
    EXPECT_EQ(l->SolidTokenAfterPos(0, 329, 2, u""), 4);
    // The starting position may be a blank; only the solid tokens after it are counted.
    EXPECT_EQ(l->SolidTokenAfterPos(5, u"t", 1, u""), 6);
    EXPECT_EQ(l->SolidTokenAfterPos(6, u"t", 1, u""), 0);
}

// Covers asking whether a comment stands next to a position and fetching its text with the white
// space around it.
TEST(SourceTokenList, CommentQueries)
{
    //                   0          1     2               3     4                  5     6
    auto l = MakeTokens({Id(u"x"), Nl(), LineCmt(u"--a"), Nl(), BlockCmt(u"/*b*/"), Nl(), Id(u"y")});
    EXPECT_EQ(l->IsCmtBefore(6), 2);
    EXPECT_EQ(l->IsCmtBefore(At(l, 6)), 2);
    EXPECT_EQ(l->IsCmtBefore(0), -1);
    EXPECT_EQ(l->IsCmtBefore(1), -1);
    // The answer describes what follows: 0 for no comment, 1 for a line comment, 2 for a block
    // comment with code after it on the same line, and 3 for a block comment that a line break
    // follows.
    EXPECT_EQ(l->IsCmtAfter(3), 3);  // block comment followed by a line break

    auto sameLine = MakeTokens({Id(u"x"), Sp(), BlockCmt(u"/*b*/"), Sp(), Id(u"y")});
    EXPECT_EQ(sameLine->IsCmtAfter(0), 2);
    auto lineAfter = MakeTokens({Id(u"x"), Sp(), LineCmt(u"--c"), Nl()});
    EXPECT_EQ(lineAfter->IsCmtAfter(0), 1);
    EXPECT_EQ(lineAfter->IsCmtAfter(3), 0);

    // Starts with old content so that a call which only appended to the output, or left it alone,
    // would be noticed.
    std::u16string cmt = u"stale";
    EXPECT_EQ(l->GetCmtBefore(6, cmt), 3);
    // The text runs from the break after x up to y, so both comments come with every break around
    // them.
    EXPECT_EQ(cmt, u"\r\n--a\r\n/*b*/\r\n");
    EXPECT_EQ(l->GetCmtBefore(2, cmt), 0);
    // Only a break stands before index 2. Without a comment the output is emptied rather than left
    // with the previous text, and the break is not returned.
    EXPECT_EQ(cmt, u"");

    EXPECT_EQ(lineAfter->GetCmtAfter(0, cmt, TTokenTypeSet{}), 1);
    EXPECT_EQ(cmt, u" --c\r\n");
    auto withSemicolon = MakeTokens({Id(u"x"), Punct(u";", ttSemicolon), Sp(), BlockCmt(u"/*z*/"), Id(u"y")});
    // The set names token types that may stand between the code and its comment. The semicolon is
    // passed over on the way and becomes part of the text; the result 2 has the same meaning as in
    // IsCmtAfter.
    EXPECT_EQ(withSemicolon->GetCmtAfter(0, cmt, TTokenTypeSet{ttSemicolon}), 2);
    EXPECT_EQ(cmt, u"; /*z*/");
}

// TokensToString has two forms. One takes a first and a last position, both included; the other
// takes a starting token and a number of solid tokens, negative to go back. When the run cannot be
// formed, the output is not touched.
TEST(TokenRunText, BodyCaseAndSpaces)
{
    OptionsReset reset;
    // Keyword and identifier case are set to opposite values, so the result shows which rule each
    // word was given.
    GlobalFmtOpt->Setcase_keywords(coUppercase);
    GlobalFmtOpt->Setcase_identifier(coLowercase);
    auto l = MakeTokens({Kw(u"select"), Sp(u"   "), Id(u"ABC"), Sp(u"  "), Punct(u"+"), Sp(), Id(u"Def")});
    std::u16string s = u"untouched";
    l->TokensToString(0, 6, {}, s);
    EXPECT_EQ(s, u"SELECT   abc  + def");
    // With pgtPPSpace each run of blanks shrinks to one, however long it was; with pgtNoSpace
    // below the blanks are dropped, even between words.
    l->TokensToString(0, 6, {pgtPPSpace}, s);
    EXPECT_EQ(s, u"SELECT abc + def");
    l->TokensToString(0, 6, {pgtNoSpace}, s);
    EXPECT_EQ(s, u"SELECTabc+def");
    EXPECT_EQ(At(l, 2)->AsText(), u"abc");  // the case is applied to the token itself

    s = u"untouched";
    // From "ABC" there are exactly three solid tokens, ABC, + and Def, so a count of 3 is just
    // met.
    l->TokensToString(At(l, 2), 3, {}, s);  // only two solid tokens remain after "abc"... plus one
    EXPECT_EQ(s, u"abc  + def");
    s = u"untouched";
    // From the plus sign only two solid tokens are left. A count of 3 cannot be met, and a shorter
    // run is not given in its place.
    l->TokensToString(At(l, 4), 3, {}, s);
    EXPECT_EQ(s, u"untouched");
    // A negative count ends the run at the given token: two solid tokens back from + gives ABC and
    // +, still written from left to right.
    l->TokensToString(At(l, 4), -2, {}, s);
    EXPECT_EQ(s, u"abc  +");
    s = u"untouched";
    // A first position behind the last one is refused in the same way, with the output left as it
    // was.
    l->TokensToString(5, 2, {}, s);
    EXPECT_EQ(s, u"untouched");
    // AsPrettyText writes as many solid tokens as ppStep says. From + there are two, so a step of
    // 3 gives an empty text and a step of 2 gives both.
    At(l, 4)->SetppStep(3);
    EXPECT_EQ(At(l, 4)->AsPrettyText(), u"");
    At(l, 4)->SetppStep(2);
    EXPECT_EQ(At(l, 4)->AsPrettyText(), u"+ def");
}

// A run brings along the comments that stand before its first token, so asking for b alone also
// yields the two above it. The comment --t shares a line with a and belongs there, so it is not in
// any of the results.
TEST(TokenRunText, LeadingComments)
{
    OptionsReset reset;
    //                   0          1               2     3                   4     5                   6     7
    auto l = MakeTokens({Id(u"a"), LineCmt(u"--t"), Nl(), LineCmt(u"--one"), Nl(u"\r\n\r\n"), LineCmt(u"--two"), Nl(),
                         Id(u"b")});
    struct Case {
        TEmptyLinesOption empty;
        TCompactMode compact;
        std::u16string text;
    };
    // The double break between the comments makes one empty line, which is dropped by the first
    // option and kept by the second. In the third row the line comments become block comments,
    // because once they are joined on one line a "--" would hide whatever follows it.
    const std::vector<Case> cases = {
        {eloRemove, cpmNone, u"--one\r\n--two\r\nb"},
        {eloMergeIntoOne, cpmNone, u"--one\r\n\r\n--two\r\nb"},
        {eloRemove, cpmugly, u"/* --one *//* --two */\r\nb"},
    };
    for (const auto& c : cases) {
        // Both options are set in every round, so a row does not inherit a setting from the one
        // before.
        GlobalFmtOpt->SetEmptyLines(c.empty);
        GlobalFmtOpt->SetCompactMode(c.compact);
        std::u16string s;
        l->TokensToString(7, 7, {}, s);
        EXPECT_EQ(s, c.text);
    }
}

// Checks which statement a comment belongs to when it stands between two of them, and how many
// empty lines are put between a heading comment and its statement.
TEST(TokenRunText, CommentsBetweenStatementsAndEmptyLinesOption)
{
    OptionsReset reset;
    //                   0          1     2     3               4     5
    auto l = MakeTokens({Id(u"a"), Sp(), Punct(u";"), LineCmt(u"--c"), Nl(), Id(u"b")});
    // The mark makes b the start of a new statement, which is what lets the comment be left with
    // the line before.
    At(l, 5)->SetFirstOfStatement(true);
    std::u16string s;
    // The comment trails the previous statement's line: no head for "b".
    l->TokensToString(5, 5, {}, s);
    EXPECT_EQ(s, u"b");
    // ... but it is the tail of the run that ends with ";".
    l->TokensToString(0, 2, {}, s);
    EXPECT_EQ(s, u"a ;--c\r\n");

    auto l2 = MakeTokens({LineCmt(u"--head"), Nl(), Id(u"b"), Sp(), Id(u"c")});
    At(l2, 2)->SetFirstOfStatement(true);
    // The input has no empty line after the comment. The option adds one, turning one break into
    // two, and a setting of 0 leaves the single break.
    GlobalFmtOpt->SetEmptyLinesBetweenCmtAndSql(1);
    l2->TokensToString(2, 2, {}, s);
    EXPECT_EQ(s, u"--head\r\n\r\nb");
    GlobalFmtOpt->SetEmptyLinesBetweenCmtAndSql(0);
    l2->TokensToString(2, 2, {}, s);
    EXPECT_EQ(s, u"--head\r\nb");
}

// A block comment that follows the run on the same line is written with it, though the run asked
// for is only the first token. Its later lines are shifted by the difference between the comment's
// old and new columns.
TEST(TokenRunText, TrailingBlockCommentReindented)
{
    OptionsReset reset;
    //                   0          1     2                                  3     4
    auto l = MakeTokens({Id(u"ab"), Sp(), BlockCmt(u"/* one\r\n      two */"), Nl(), Id(u"c")});
    std::u16string s;
    l->TokensToString(0, 0, {}, s);
    // The continuation line keeps its place relative to the comment: it loses the comment's
    // column in the input (3) and gains its column in the text written so far (3).
    EXPECT_EQ(s, u"ab /* one\r\n      two */");

    // The last code of the list takes every comment and line break after it.
    auto last = MakeTokens({Id(u"x"), Nl(), LineCmt(u"--end"), Nl()});
    // The last code token has no later token that could take the comment as its heading, so the
    // comment on the next line is written here; otherwise it would be lost from the output.
    last->TokensToString(0, 0, {}, s);
    EXPECT_EQ(s, u"x\r\n--end\r\n");
}

TEST(SourceTokenList, QueriesStayInsideAnyList)
{
    // Every query from every position of lists of mixed kinds answers without leaving the list.
    OptionsReset reset;
    const std::vector<TokSpec> kinds = {Id(u"a"),          Kw(u"b"),          Sp(),     Nl(),
                                        Nl(u"\r\n\r\n"),    LineCmt(u"--c"),   BlockCmt(u"/*d\r\n  e*/"),
                                        Punct(u".", ttDot), Punct(u";", ttSemicolon)};
    // A fixed seed makes the same lists on every run, so a failure can be repeated. Unsigned
    // arithmetic wraps by definition, and the shift by 16 takes the better mixed upper bits of the
    // product.
    unsigned seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 200; ++round) {
        std::vector<TokSpec> specs;
        // Between 0 and 8 tokens, so the empty list comes up as well.
        const int n = static_cast<int>(next() % 9);
        for (int i = 0; i < n; ++i)
            specs.push_back(kinds[next() % kinds.size()]);
        auto l = MakeTokens(specs);
        // The mode is used as the raw value of both option types, which runs the queries under
        // three settings of each.
        for (int mode = 0; mode < 3; ++mode) {
            GlobalFmtOpt->SetEmptyLines(static_cast<TEmptyLinesOption>(mode));
            GlobalFmtOpt->SetCompactMode(static_cast<TCompactMode>(mode));
            // Goes one step outside the list at either end, since callers may pass a position they
            // have just moved past the edge.
            for (int i = -1; i <= n; ++i) {
                std::u16string s;
                for (int j = -1; j <= n; ++j)
                    EXPECT_NO_THROW(l->TokensToString(i, j, {}, s));
                for (int step : {-3, -1, 0, 1, 3}) {
                    EXPECT_NO_THROW(l->NextSolidToken(i, step, step % 2 == 0));
                    if (i >= 0 && i < n) {
                        EXPECT_NO_THROW(l->TokensToString(At(l, i), step, {}, s));
                        EXPECT_NO_THROW(l->searchToken(0, u"a", At(l, i), step));
                    }
                }
                EXPECT_NO_THROW(l->ReturnAfterToken(i, true));
                EXPECT_NO_THROW(l->SolidTokenAfterPos(i, u"a", 2, u""));
                EXPECT_NO_THROW(l->IsCmtBefore(i));
                EXPECT_NO_THROW(l->IsCmtAfter(i));
                EXPECT_NO_THROW(l->GetCmtBefore(i, s));
                EXPECT_NO_THROW(l->GetCmtAfter(i, s, TTokenTypeSet{ttSemicolon}));
                EXPECT_NO_THROW(l->TokenBeforeToken(u"a", i, true, true, true));
                EXPECT_NO_THROW(l->SqlplusAfterToken(i));
                // These are asked of the token itself, so they need a position inside the list.
                // The last two change layout marks, and later positions and modes then run on
                // tokens that already carry them.
                if (i >= 0 && i < n) {
                    TSourceToken* t = At(l, i);
                    EXPECT_NO_THROW(t->PrefixText());
                    EXPECT_NO_THROW(t->AsPrettyText());
                    EXPECT_NO_THROW(t->Setpp_linebreakafter(1));
                    EXPECT_NO_THROW(t->Setpp_spacebefore_afterprevtoken(1));
                }
            }
        }
    }
}

TEST(SourceToken, OneSideRecordHoldsOwnerAndTokenLinks)
{
    // A token made with an owner gets the owner's record first; the token's own rarely set
    // fields then join that record without losing the owner.
    TSourceTokenList owner(false);
    // The owner is given at construction and frees the token when it is destroyed, so the test has
    // no delete for it. This is separate from the list's ownership of its items, which is switched
    // off here.
    auto* t = new TSourceToken(&owner);
    EXPECT_EQ(t->Owner(), &owner);
    TSourceToken comma(nullptr);
    TSourceToken parent(nullptr);
    // These three setters write into the record that already holds the owner; a second record in
    // its place would lose the owner, which is checked next.
    t->SetTokenBefore(&comma);
    t->SetParentToken(&parent);
    t->SetPrevSourceCode(u"old text");
    EXPECT_EQ(t->Owner(), &owner);
    EXPECT_EQ(t->TokenBefore(), &comma);
    EXPECT_EQ(t->ParentToken(), &parent);
    // Dropping the model links keeps what else is in the record.
    t->DropModelLinks();
    EXPECT_EQ(t->ParentToken(), nullptr);
    EXPECT_EQ(t->PrevSourceCode(), u"old text");
    EXPECT_EQ(t->Owner(), &owner);
    // The token is known to its owner as a component, though it was never added to the list as an
    // item.
    EXPECT_EQ(owner.ComponentCount(), 1);
    // A token without any of them has no record; asking makes none.
    TSourceToken plain(nullptr);
    EXPECT_EQ(plain.TokenBefore(), nullptr);
    EXPECT_EQ(plain.MoreIfAny(), nullptr);
    // Setting a field to the value it has by default must not cost a record. Only the real pointer
    // set next makes one.
    plain.SetTokenBefore(nullptr);
    EXPECT_EQ(plain.MoreIfAny(), nullptr);
    plain.SetTokenBefore(&comma);
    EXPECT_NE(plain.MoreIfAny(), nullptr);
    // The owner frees the token.
}

TEST(SourceToken, ARecordGivenBackCarriesNothingToTheNextToken)
{
    // While formatting, a record a token gives back at its statement's end is taken by the next
    // token that needs one: that token must find a record as new, whatever the first one held.
    struct Case {
        // what names the row in messages, and fill puts one kind of content into the first token's
        // record, with another token and a list to link to. Rows with kept set to true hold only
        // what dropping the links clears away.
        const char* what;
        void (*fill)(TSourceToken& t, TSourceToken& other, TSourceTokenList& owner);
        bool kept;  // given back when the links are dropped (else it stays with the token)
    };
    // Each row fills different fields, so anything not reset before the record is used again shows
    // up in the next token. The row with the emptied name checks that a name set and then cleared
    // no longer holds the record back.
    const Case cases[] = {
        {"parent and related tokens",
         [](TSourceToken& t, TSourceToken& o, TSourceTokenList&) {
             t.SetParentToken(&o);
             t.SetRelatedToken(&o);
         },
         true},
        {"column and subquery",
         [](TSourceToken& t, TSourceToken& o, TSourceTokenList&) {
             t.SetChildToken(&o);
             t.SetRelatedSubquery(&o);
         },
         true},
        {"related token list",
         [](TSourceToken& t, TSourceToken& o, TSourceTokenList&) { t.RelatedTokens()->Add(&o); }, true},
        {"separator before", [](TSourceToken& t, TSourceToken& o, TSourceTokenList&) { t.SetTokenBefore(&o); },
         true},
        {"emptied name",
         [](TSourceToken& t, TSourceToken& o, TSourceTokenList&) {
             t.SetParentToken(&o);
             t.SetName(u"n");
             t.SetName(u"");
         },
         true},
        {"text before rewriting",
         [](TSourceToken& t, TSourceToken&, TSourceTokenList&) { t.SetPrevSourceCode(u"a\r\n"); }, false},
        {"step over two solid tokens", [](TSourceToken& t, TSourceToken&, TSourceTokenList&) { t.SetppStep(2); }, false},
        {"text walk number", [](TSourceToken& t, TSourceToken&, TSourceTokenList&) { t.Setpppos(7); }, false},
        {"laid-out text", [](TSourceToken& t, TSourceToken&, TSourceTokenList&) { t.SetAsPrettyText(u"x"); }, false},
        {"name", [](TSourceToken& t, TSourceToken&, TSourceTokenList&) { t.SetName(u"n"); }, false},
        {"child",
         [](TSourceToken& t, TSourceToken&, TSourceTokenList&) { (void)new TSourceToken(&t); }, false},
        {"owner",
         [](TSourceToken& t, TSourceToken&, TSourceTokenList& owner) { owner.InsertComponent(&t); }, false},
    };
    // Every row runs with and without the scope that keeps spare records. What a token reads must
    // be the same both ways; only the reuse of the record differs.
    for (const bool formatting : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (formatting ? " (formatting)" : "");
            // Opened by pointer because only one of the two rounds has it. It is declared before
            // the tokens, so it is destroyed after them and is still there when they give up their
            // records.
            std::unique_ptr<TLzSpareTokenRecordsScope> scope;
            if (formatting)
                scope = std::make_unique<TLzSpareTokenRecordsScope>();
            TSourceTokenList owner(false);
            TSourceToken other(nullptr);
            auto* first = new TSourceToken(nullptr);
            c.fill(*first, other, owner);
            // Kept only to compare addresses later. Once the links are dropped the record may no
            // longer exist, so it must not be read through this pointer.
            const TSourceTokenMore* record = first->MoreIfAny();
            ASSERT_NE(record, nullptr) << what;
            first->DropModelLinks();
            // A token that has given its record back has none left; one that still needs it must
            // keep it.
            EXPECT_EQ(first->MoreIfAny() == nullptr, c.kept) << what;
            EXPECT_EQ(first->ParentToken(), nullptr) << what;
            EXPECT_EQ(first->ChildToken(), nullptr) << what;
            EXPECT_EQ(first->RelatedTokensIfAny(), nullptr) << what;
            // Two tokens taking records now get two records, each as new.
            TSourceToken next(nullptr), after(nullptr);
            next.SetRelatedToken(&other);
            after.SetRelatedToken(&other);
            ASSERT_NE(next.MoreIfAny(), nullptr) << what;
            if (formatting && c.kept) {
                // Asked only inside the scope, where the record given back is the one handed out
                // next. Outside it nothing promises the same address.
                EXPECT_EQ(next.MoreIfAny(), record) << what;
            }
            // Guards against one spare record being handed to two tokens, which would make them
            // share their links.
            EXPECT_NE(next.MoreIfAny(), after.MoreIfAny()) << what;
            EXPECT_NE(next.MoreIfAny(), first->MoreIfAny()) << what;
            // Apart from the related token just set, every field must read as on a token that
            // never had a record, down to the counts whose defaults are 1 and -1 rather than 0.
            for (const TSourceToken* t : {&next, &after}) {
                EXPECT_EQ(t->RelatedToken(), &other) << what;
                EXPECT_EQ(t->ParentToken(), nullptr) << what;
                EXPECT_EQ(t->ChildToken(), nullptr) << what;
                EXPECT_EQ(t->RelatedSubquery(), nullptr) << what;
                EXPECT_EQ(t->TokenBefore(), nullptr) << what;
                EXPECT_EQ(t->RelatedTokensIfAny(), nullptr) << what;
                EXPECT_EQ(t->PrevSourceCode(), u"") << what;
                EXPECT_EQ(t->ppStep(), 1) << what;
                EXPECT_EQ(t->pppos(), -1) << what;
                EXPECT_EQ(t->GetName(), u"") << what;
                EXPECT_EQ(t->Owner(), nullptr) << what;
                EXPECT_EQ(t->ComponentCount(), 0) << what;
            }
            // Deleted here by hand, before the owner goes out of scope at the end of the round. In
            // the row with an owner this needs the token to leave its owner's components as it is
            // destroyed, or it would be freed twice.
            delete first;
        }
    }
}
