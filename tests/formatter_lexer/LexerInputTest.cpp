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
