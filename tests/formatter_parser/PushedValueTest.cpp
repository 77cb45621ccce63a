// The build step that lets a push read its token's value where the caller holds it: every use of
// bison's look-ahead value it rewrites, and which parser texts it refuses.
#include <gtest/gtest.h>

#include <string>

#include "model/tokgen/PushedValue.h"

namespace {

// The parts of a bison push parser that name the look-ahead value.
std::string Parser()
{
    return "/* Suppress an incorrect diagnostic about yylval being uninitialized.  */\n"
           "#define YYBACKUP(Token, Value) yylval = (Value);\n"
           "static void\n"
           "yydestruct (const char *yymsg,\n"
           "            yysymbol_kind_t yykind, YYSTYPE *yyvaluep, TParser* parser)\n"
           "{\n"
           "  YY_USE (yyvaluep);\n"
           "  YY_SYMBOL_PRINT (yymsg, yykind, yyvaluep, yylocationp);\n"
           "}\n"
           "int\n"
           "yypush_parse (yypstate *yyps,\n"
           "              int yypushed_char, YYSTYPE const *yypushed_val, TParser* parser)\n"
           "{\n"
           "YY_INITIAL_VALUE (static YYSTYPE yyval_default;)\n"
           "YYSTYPE yylval YY_INITIAL_VALUE (= yyval_default);\n"
           "yyread_pushed_token:\n"
           "      if (yypushed_val)\n"
           "        yylval = *yypushed_val;\n"
           "      YY_SYMBOL_PRINT (\"Next token is\", yytoken, &yylval, &yylloc);\n"
           "  *++yyvsp = yylval;\n"
           "yyerrlab:\n"
           "          yydestruct (\"Error: discarding\",\n"
           "                      yytoken, &yylval, parser);\n"
           "yyerrlab1:\n"
           "  YY_SYMBOL_PRINT (\"Shifting\", yysymbol_kind_t, &yylval, &yylloc);\n"
           "  *++yyvsp = yylval;\n"
           "yyreturnlab:\n"
           "      yydestruct (\"Cleanup: discarding lookahead\",\n"
           "                  yytoken, &yylval, parser);\n"
           "}\n";
}

TEST(PushedValue, ReadsThePushedValueWhereItLies)
{
    const TLzPushedValueResult r = LzReadPushedValue(Parser());
    ASSERT_TRUE(r.ok) << r.error;
    // No local copy: a pointer, to an empty value until a token is read, as bison's local was.
    EXPECT_EQ(r.text.find("YYSTYPE yylval"), std::string::npos);
    EXPECT_EQ(r.text.find("yyval_default"), std::string::npos);
    EXPECT_NE(r.text.find("static const YYSTYPE yylz_no_value{};\n\nint\nyypush_parse (yypstate *yyps,"),
              std::string::npos);
    EXPECT_NE(r.text.find("{\nconst YYSTYPE* yylz_pushed = &yylz_no_value;\nyyread_pushed_token:\n"),
              std::string::npos);
    EXPECT_NE(r.text.find("      if (yypushed_val)\n        yylz_pushed = yypushed_val;\n"), std::string::npos);
    // Both shifts (of the token and of the error token) and both discards read it.
    std::size_t shifts = 0;
    for (std::size_t at = r.text.find("  *++yyvsp = *yylz_pushed;\n"); at != std::string::npos;
         at = r.text.find("  *++yyvsp = *yylz_pushed;\n", at + 1))
        ++shifts;
    EXPECT_EQ(shifts, 2u);
    EXPECT_NE(r.text.find("yytoken, const_cast<YYSTYPE*> (yylz_pushed), parser);\nyyerrlab1:"), std::string::npos);
    EXPECT_NE(r.text.find("yytoken, const_cast<YYSTYPE*> (yylz_pushed), parser);\n}\n"), std::string::npos);
    // Only the comment and the unused YYBACKUP still name the old value.
    std::size_t named = 0;
    for (std::size_t at = r.text.find("yylval"); at != std::string::npos; at = r.text.find("yylval", at + 1))
        ++named;
    EXPECT_EQ(named, 2u);
    // A parser already adjusted comes back as it is.
    const TLzPushedValueResult again = LzReadPushedValue(r.text);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.text, r.text);
}

TEST(PushedValue, RefusesATextItDoesNotKnow)
{
    ASSERT_TRUE(LzReadPushedValue(Parser()).ok);
    struct Change {
        const char* what;
        std::string from;
        std::string to;
    };
    const Change changes[] = {
        {"no push entry", "yypush_parse (yypstate *yyps,", "yyparse (yypstate *yyps,"},
        {"a discard hook that reads the value", "  YY_USE (yyvaluep);\n", "  Free (yyvaluep->yyTLz_Node);\n"},
        {"no discard hook", "yydestruct (const char *yymsg,", "yydrop (const char *yymsg,"},
        {"the value read another way", "        yylval = *yypushed_val;\n", "        yylval = Read (yypushed_val);\n"},
        {"a third shift", "yyreturnlab:\n", "yyreturnlab:\n  *++yyvsp = yylval;\n"},
        {"another use of the value", "yyerrlab1:\n", "yyerrlab1:\n  Keep (yylval);\n"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        std::string text = Parser();
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const TLzPushedValueResult r = LzReadPushedValue(text);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.text.empty());
    }
}

}  // namespace
