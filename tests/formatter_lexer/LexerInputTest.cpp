// Scanners reading a caller's text in place give the tokens of a scan over their own copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SourceToken.h"
#include "dialects/mssql/LzLexerMssql.h"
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

std::unique_ptr<TLzCustomLexer> NewLexer(bool oracle)
{
    if (oracle) return std::make_unique<TLzLexerOracle>();
    return std::make_unique<TLzLexerMssql>();
}

TEST(LexerInput, InPlaceAndCopiedScansAgree)
{
    const std::vector<std::u16string> texts = {
        u"SELECT a, 'it''s' AS b, \"Q\" FROM t -- note\r\nWHERE x >= 1.5e2;\r\n",
        u"/* open comment to the end",
        u"UPDATE t SET s = 'two\nlines' WHERE [id] = @p;\rGO\r\n",
        u"BEGIN\n  x := q'[a'b]';\nEND;\n/\n",
        u"",
    };
    for (bool oracle : {true, false}) {
        for (const std::u16string& text : texts) {
            auto copied = NewLexer(oracle);
            copied->SetInput(text);
            auto inPlace = NewLexer(oracle);
            inPlace->SetInputText(text);
            EXPECT_EQ(&inPlace->InputText(), &text);
            const std::vector<Scanned> a = ScanAll(*copied);
            const std::vector<Scanned> b = ScanAll(*inPlace);
            EXPECT_TRUE(a == b) << (oracle ? "Oracle: " : "T-SQL: ") << std::string(text.begin(), text.end());
        }
    }
}

TEST(LexerInput, ByteOrderMarkIsLeftOutOfTheTextRead)
{
    const std::u16string text = u"\xFEFFSELECT 1";
    TLzLexerOracle lexer;
    lexer.SetInputText(text);
    // The mark cannot be skipped in place: the scanner reads a copy without it.
    EXPECT_NE(&lexer.InputText(), &text);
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
