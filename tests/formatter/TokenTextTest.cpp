// Token texts: slices of a shared block, texts held in the handle, owned texts, and the string
// interface the rest of the library reads them through.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/LzTokenText.h"
#include "core/SourceToken.h"

namespace {

// A block of `text` held by the test; the handles add their own references.
TLzTextBlockRef Block(std::u16string_view text) { return TLzTextBlockRef(TLzTextBlock::Make(text)); }

}  // namespace

TEST(TokenText, SlicesShareTheBlockAndKeepItAlive)
{
    auto owner = std::make_unique<TLzTextBlockRef>(Block(u"select employee_id from employees"));
    TLzTextBlock* b = owner->Get();
    TLzTokenText word(b, 7, 11);
    TLzTokenText table(b, 24, 9);
    TLzTokenText from(b, 19, 4);  // short: copied into the handle
    EXPECT_TRUE(word.IsShared());
    EXPECT_EQ(word.Block(), b);
    EXPECT_FALSE(from.IsShared());
    EXPECT_EQ(b->Refs(), 3u);
    TLzTokenText copy = word;
    EXPECT_EQ(b->Refs(), 4u);
    // The handles hold the block after its first holder let go.
    owner.reset();
    EXPECT_EQ(word, u"employee_id");
    EXPECT_EQ(copy, word);
    EXPECT_EQ(table, u"employees");
    EXPECT_EQ(from, u"from");
    copy.clear();
    EXPECT_EQ(b->Refs(), 2u);
    EXPECT_TRUE(copy.empty());
}

TEST(TokenText, WritingNeverChangesAnotherHandlesText)
{
    TLzTextBlockRef block = Block(u"\r\n\r\n  \r\nabcdefghij");
    TLzTokenText a(block.Get(), 0, 8);
    const TLzTokenText b = a;
    a += u"x";
    EXPECT_EQ(a, u"\r\n\r\n  \r\nx");
    EXPECT_EQ(b, u"\r\n\r\n  \r\n");
    EXPECT_EQ(block.View(), u"\r\n\r\n  \r\nabcdefghij");
    TLzTokenText c = b;
    c = u"rewritten text";
    EXPECT_EQ(b, u"\r\n\r\n  \r\n");
    EXPECT_FALSE(c.Block() == b.Block());
}

// A short slice is copied into the handle whether it lies inside the block or at its very end,
// and also when the handle held the last reference to the block it is cut from.
TEST(TokenText, ShortSlicesAreCopiedFromAnywhereInTheBlock)
{
    const std::u16string text = u"ab cdefgh ij";
    struct Case {
        std::size_t offset;
        std::size_t length;
    };
    for (const Case c : {Case{0, 0}, Case{0, 2}, Case{3, 6}, Case{6, 6}, Case{10, 2}, Case{11, 1}, Case{12, 0}}) {
        const std::u16string want = text.substr(c.offset, c.length);
        TLzTextBlockRef block = Block(text);
        TLzTokenText slice(block.Get(), c.offset, c.length);
        EXPECT_FALSE(slice.IsShared()) << c.offset;
        EXPECT_EQ(slice, want) << c.offset;
        EXPECT_EQ(block.Get()->Refs(), 1u) << c.offset;
        // The handle alone keeps the block; cutting the slice from it lets the block go only
        // after the characters are read.
        TLzTokenText holder(block.Get(), 0, text.size());
        block = TLzTextBlockRef();
        const TLzTextBlock* held = holder.Block();
        ASSERT_NE(held, nullptr);
        holder.AssignShared(const_cast<TLzTextBlock*>(held), c.offset, c.length);
        EXPECT_EQ(holder, want) << c.offset;
        EXPECT_FALSE(holder.IsShared()) << c.offset;
    }
}

TEST(TokenText, AdjacentSlicesJoinWithoutCopying)
{
    TLzTextBlockRef block = Block(u"a\r\n\r\n        \r\n\r\n        \r\n        b");
    TLzTextBlock* bl = block.Get();
    TLzTokenText breaks(bl, 1, 12);  // "\r\n\r\n" and eight blanks
    TLzTokenText more(bl, 13, 12);
    breaks += more;
    EXPECT_EQ(breaks, u"\r\n\r\n        \r\n\r\n        ");
    EXPECT_EQ(breaks.Block(), bl);
    // A short text held in the handle joins the slice after it when the block holds it just before.
    TLzTokenText shortBreak(bl, 21, 4);
    ASSERT_FALSE(shortBreak.IsShared());
    shortBreak += TLzTokenText(bl, 25, 10);
    EXPECT_EQ(shortBreak, u"    \r\n        ");
    EXPECT_EQ(shortBreak.Block(), bl);
    // Texts that are not neighbours are joined as a copy.
    TLzTokenText gap(bl, 1, 12);
    gap += TLzTokenText(bl, 25, 10);
    EXPECT_EQ(gap, u"\r\n\r\n        \r\n        ");
    EXPECT_NE(gap.Block(), bl);
    TLzTokenText other(u"\r\n");
    other += TLzTokenText(bl, 25, 10);
    EXPECT_EQ(other, u"\r\n\r\n        ");
    EXPECT_NE(other.Block(), bl);
}

TEST(TokenText, AppendingGrowsOwnedTextsOfAnyLength)
{
    // From empty through the handle's own room into a block that grows.
    TLzTokenText t;
    std::u16string expect;
    for (int i = 0; i < 200; ++i) {
        const char16_t c = static_cast<char16_t>(u'a' + i % 26);
        t += c;
        expect += c;
        ASSERT_EQ(t, expect) << i;
    }
    // Appending the text to itself.
    t += t.view();
    EXPECT_EQ(t, expect + expect);
    TLzTokenText shortOne(u"abc");
    shortOne += shortOne;
    EXPECT_EQ(shortOne, u"abcabc");
    shortOne.assign(std::u16string_view(shortOne).substr(1, 2));
    EXPECT_EQ(shortOne, u"bc");
}

TEST(TokenText, ReadsAsAString)
{
    TLzTextBlockRef block = Block(u"x 'it''s a string' y");
    const TLzTokenText s(block.Get(), 2, 16);
    const std::u16string copy = s;
    const std::u16string_view view = s;
    EXPECT_EQ(copy, u"'it''s a string'");
    EXPECT_EQ(view.data(), block.Get()->Chars() + 2);
    EXPECT_EQ(s.size(), 16u);
    EXPECT_EQ(s.front(), u'\'');
    EXPECT_EQ(s.back(), u'\'');
    EXPECT_EQ(s[1], u'i');
    EXPECT_EQ(s.find(u"''"), 3u);
    EXPECT_EQ(s.rfind(u'\''), 15u);
    EXPECT_EQ(s.substr(1, 2), u"it");
    EXPECT_EQ(s.find_first_of(u" "), 6u);
    EXPECT_TRUE(s.starts_with(u"'it"));
    EXPECT_TRUE(u"'it''s a string'" == s);
    EXPECT_TRUE(s != u"other");
    EXPECT_EQ(u"[" + s + u"]", u"['it''s a string']");
    EXPECT_EQ(s + u'!', u"'it''s a string'!");
    std::u16string joined = u"<";
    joined += s;
    EXPECT_EQ(joined, u"<'it''s a string'");
    std::map<std::u16string, int> names{{u"'it''s a string'", 1}};
    EXPECT_EQ(names.count(s), 1u);
    EXPECT_LT(TLzTokenText(u"abc"), TLzTokenText(u"abd"));
}

TEST(TokenText, TokensOutsideAScannerOwnTheirText)
{
    auto t = std::make_unique<TSourceToken>(nullptr);
    {
        std::u16string text = u"a rewritten comment /* ... */";
        t->SourceCode = text;
        text[0] = u'X';
    }
    EXPECT_EQ(t->SourceCode, u"a rewritten comment /* ... */");
    TSourceToken copy(nullptr);
    copy.Assign(t.get());
    t.reset();
    EXPECT_EQ(copy.AsText(), u"a rewritten comment /* ... */");
    EXPECT_EQ(copy.TokenLen(), 29);
}
