// A scanner reads its own copy of the input, without a leading byte-order mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/SourceToken.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "model/LzCustomLexer.h"

namespace {

struct Scanned {
    int code;
    std::u16string text;
    int line;
    int column;
    bool operator==(const Scanned& o) const
    {
        return code == o.code && text == o.text && line == o.line && column == o.column;
    }
};

std::vector<Scanned> ScanAll(TLzCustomLexer& lexer)
{
    std::vector<Scanned> out;
    for (;;) {
        TSourceToken t(nullptr);
        const int code = lexer.yylexwrap(&t);
        if (code == 0) break;
        out.push_back({code, t.SourceCode, t.XPosition, t.YPosition});
    }
    return out;
}

TEST(LexerInput, ByteOrderMarkIsLeftOutOfTheTextRead)
{
    const std::u16string text = u"\xFEFFSELECT 1";
    TLzLexerOracle lexer;
    lexer.SetInput(text);
    EXPECT_EQ(lexer.InputText(), u"SELECT 1");
    const std::vector<Scanned> tokens = ScanAll(lexer);
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.front().text, u"SELECT");
    EXPECT_EQ(tokens.front().column, 1);
}

TEST(LexerInput, SharedBlockIsReadWithoutACopy)
{
    TLzLexerOracle lexer;
    TLzTextBlock* block = TLzTextBlock::Make(u"SELECT name FROM t");
    lexer.SetInputBlock(TLzTextBlockRef(block));
    EXPECT_EQ(lexer.InputBlock(), block);
    EXPECT_EQ(lexer.InputText().data(), block->Chars());
    const std::vector<Scanned> tokens = ScanAll(lexer);
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[2].text, u"name");
    EXPECT_EQ(tokens.back().text, u"t");

    // A block that starts with a byte-order mark is read from after it, in a copy of its own:
    // the tokens' offsets count from the start of the text read.
    TLzTextBlock* marked = TLzTextBlock::Make(u"\xFEFFSELECT longname");
    lexer.SetInputBlock(TLzTextBlockRef(marked));
    EXPECT_NE(lexer.InputBlock(), marked);
    EXPECT_EQ(lexer.InputText(), u"SELECT longname");
    const std::vector<Scanned> again = ScanAll(lexer);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again.front().text, u"SELECT");
    EXPECT_EQ(again.back().text, u"longname");
    EXPECT_EQ(again.back().column, 8);
}

// A block read from a start scans as the text from there on would on its own: the same tokens,
// texts, lines and columns (a line end split before the start, a byte-order mark there, an error
// after it), and again after yyclear, while the offsets answered are the block's.
TEST(LexerInput, BlockReadFromAStartScansAsTheTextFromThereOn)
{
    struct Case {
        std::u16string text;
        std::size_t start;
    };
    const Case cases[] = {
        {u"SELECT a\r\nFROM t\n  WHERE b = 'x\ny'", 0},
        {u"SELECT a\r\nFROM t\n  WHERE b = 'x\ny'", 7},
        {u"x\r\ny z\r\n", 2},
        {u"x\ry z", 2},
        {u"ab \xFEFF" u"cd e", 3},
        {u"ab cd", 5},
        {u"ab cd", 9},
        {std::u16string(u"ab\r\ncd ") + u'\0' + u" e", 1},
    };
    const auto scan = [](TLzCustomLexer& lexer, std::size_t shift) {
        std::vector<Scanned> out;
        std::vector<int> offsets;
        try {
            for (;;) {
                TSourceToken t(nullptr);
                const int code = lexer.yylexwrap(&t);
                if (code == 0) break;
                out.push_back({code, t.SourceCode, t.XPosition, t.YPosition});
                offsets.push_back(lexer.TokenOffset() - static_cast<int>(shift));
            }
        } catch (const ELzLexerError& e) {
            const std::string what = e.what();
            out.push_back({-1, std::u16string(what.begin(), what.end()), 0, 0});
        }
        return std::make_pair(out, offsets);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.start << " of " << std::string(c.text.begin(), c.text.end()));
        const std::size_t start = std::min(c.start, c.text.size());
        const bool mark = start < c.text.size() && c.text[start] == u'\xFEFF';
        TLzLexerOracle own;
        own.SetInput(c.text.substr(start));
        const auto want = scan(own, 0);
        TLzLexerOracle inPlace;
        TLzTextBlock* block = TLzTextBlock::Make(c.text);
        inPlace.SetInputBlock(TLzTextBlockRef(block), c.start);
        EXPECT_EQ(inPlace.InputBlock(), block);
        EXPECT_EQ(scan(inPlace, start + (mark ? 1 : 0)), want);
        inPlace.yyclear();
        EXPECT_EQ(scan(inPlace, start + (mark ? 1 : 0)), want);
    }
}

TEST(LexerInput, CopiedTextOutlivesTheCallersText)
{
    TLzLexerOracle lexer;
    {
        const std::u16string text = u"SELECT x FROM t";
        lexer.SetInput(text);
    }
    const std::vector<Scanned> tokens = ScanAll(lexer);
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back().text, u"t");
}

}  // namespace
