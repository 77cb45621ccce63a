// A scanner reads its own copy of the input, without a leading byte-order mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SourceToken.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "engine/LzCustomLexer.h"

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
