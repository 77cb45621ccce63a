// The build step that lets reductions build their value in the stack slot they end in: which
// actions skip bison's "$$ = $1" copy and its copy back (leaving the slot as it is or writing it
// directly), which keep both copies inside their own case, and which parser texts it refuses.
#include <gtest/gtest.h>

#include <string>

#include "model/tokgen/ReduceInPlace.h"

namespace {

// The parts of a bison parser the step reads, around one action of rule 7, "expr: expr '+' term"
// (three symbols: $1 lies in yyvsp[-2], which is where the result goes).
std::string ParserWith(const std::string& action)
{
    return "static const yytype_int8 yyr2[] =\n"
           "{\n"
           "       0,     2,     2,     2,     0,     2,     1,     3\n"
           "};\n"
           "  yylen = yyr2[yyn];\n"
           "\n"
           "  yyval = yyvsp[1-yylen];\n"
           "\n"
           "  {\n"
           "    int yychar_backup = yychar;\n"
           "    switch (yyn)\n"
           "      {\n"
           "  case 7: /* expr: expr '+' term  */\n"
           "#line 12 \"grammar.y\"\n"
           "                 " +
           action +
           "\n"
           "#line 40 \"parser.cpp\"\n"
           "    break;\n"
           "\n"
           "\n"
           "        default: break;\n"
           "      }\n"
           "  }\n"
           "  YY_SYMBOL_PRINT (\"-> $$ =\", YY_CAST (yysymbol_kind_t, yyr1[yyn]), &yyval, &yyloc);\n"
           "\n"
           "  YYPOPSTACK (yylen);\n"
           "  yylen = 0;\n"
           "\n"
           "  *++yyvsp = yyval;\n"
           "\n"
           "  goto yynewstate;\n";
}

struct ActionCase {
    const char* action;
    // What the step makes of the action, or nil when it keeps both copies of the value.
    const char* inPlace;
};

#define FIRST "static_cast<const YYSTYPE&>(yyvsp[-2])"

const ActionCase kActions[] = {
    // Leaves the values on the stack as they are: $1's slot already holds the result. What reads
    // $1 reads it through a const reference (a change the text does not show fails to compile).
    {"{ parser->SetRoot(yyvsp[-2].yyTLz_Node); }", "{ parser->SetRoot(" FIRST ".yyTLz_Node); }"},
    {"{ yyvsp[-2].yyTSourceToken->Tag = 1; }", "{ " FIRST ".yyTSourceToken->Tag = 1; }"},
    {"{ if (yyvsp[-2].yyTLz_Node == nullptr) YYABORT; }", "{ if (" FIRST ".yyTLz_Node == nullptr) YYABORT; }"},
    {"{ Take(yyvsp[-2]); }", "{ Take(" FIRST "); }"},
    // Slots other than $1's are dropped with the reduction: what the action does to them stays.
    {"{ Take(yyvsp[0]); yyvsp[-1].yyTLz_Node = nullptr; }", "{ Take(yyvsp[0]); yyvsp[-1].yyTLz_Node = nullptr; }"},
    // One assignment to $$ or a field of it, the right side reading values: to $1's slot directly.
    {"{ yyval.yyTLz_Node = Make(parser, yyvsp[-2].yyTLz_Node, yyvsp[0].yyTLz_Node); }",
     "{ yyvsp[-2].yyTLz_Node = Make(parser, " FIRST ".yyTLz_Node, yyvsp[0].yyTLz_Node); }"},
    {"{ yyval = TLzYYSType{}; }", "{ yyvsp[-2] = TLzYYSType{}; }"},
    {"{ yyval = yyvsp[-1]; }", "{ yyvsp[-2] = yyvsp[-1]; }"},
    {"{ yyval.yyTLz_list = Append(parser, {yyvsp[-1].yyTSourceToken, yyvsp[0].yyTSourceToken}); }",
     "{ yyvsp[-2].yyTLz_list = Append(parser, {yyvsp[-1].yyTSourceToken, yyvsp[0].yyTSourceToken}); }"},
    {"{ yyval.yyTLz_Node = E(parser, Expr_Add, yyvsp[-1], yyvsp[-2], yyvsp[0]); }",
     "{ yyvsp[-2].yyTLz_Node = E(parser, Expr_Add, yyvsp[-1], " FIRST ", yyvsp[0]); }"},
    // $1's slot changed as written, a slot's address taken, a slot not named by a number.
    {"{ yyvsp[-2].yyTLz_Node = nullptr; }", nullptr},
    {"{ yyvsp[-2] = yyvsp[0]; }", nullptr},
    {"{ yyvsp[-2].yyTLz_Node += 0; }", nullptr},
    {"{ yyvsp[-2].yyTLz_Node++; }", nullptr},
    {"{ --yyvsp[-2].yyTLz_Node; }", nullptr},
    {"{ Take(&yyvsp[0].yyTLz_Node); }", nullptr},
    {"{ Take(yyvsp[i]); }", nullptr},
    {"{ Take(yyvsp); }", nullptr},
    {"{ yyval.yyTLz_Node = Make(yyvsp[-2].yyTLz_Node = nullptr); }", nullptr},
    // $$ read, handed on or set in more than one statement.
    {"{ yyval.yyTLz_Node = Make(yyval.yyTSourceToken); }", nullptr},
    {"{ yyval = TLzYYSType{}; yyval.yyTLz_Node = Make(parser); }", nullptr},
    {"{ Raw(yyval, yyvsp[-1], yyvsp[0]); }", nullptr},
    {"{ yyval.yyTLz_Node = Make(parser); Mark(yyvsp[0].yyTSourceToken); }", nullptr},
};

#undef FIRST

TEST(ReduceInPlace, EachActionKeepsWritesOrCopiesItsValue)
{
    for (const ActionCase& c : kActions) {
        SCOPED_TRACE(c.action);
        const TLzReduceInPlaceResult r = LzReduceInPlace(ParserWith(c.action));
        ASSERT_TRUE(r.ok) << r.error;
        // The shared copies are gone for every rule: the result is pushed where $1 lies.
        EXPECT_EQ(r.text.find("\n  yyval = yyvsp[1-yylen];\n"), std::string::npos);
        EXPECT_EQ(r.text.find("*++yyvsp = yyval;"), std::string::npos);
        EXPECT_NE(r.text.find("\n  ++yyvsp;\n"), std::string::npos);
        EXPECT_NE(r.text.find("&yyvsp[1-yylen], &yyloc);"), std::string::npos);
        const std::string caseLine = "  case 7: /* expr: expr '+' term  */\n";
        if (c.inPlace) {
            EXPECT_NE(r.text.find(caseLine + "#line 12 \"grammar.y\"\n                 " + c.inPlace + "\n#line 40"),
                      std::string::npos);
            EXPECT_EQ(r.text.find("yyval = yyvsp[-2];"), std::string::npos);
            EXPECT_EQ(r.text.find("yyvsp[-2] = yyval;"), std::string::npos);
            EXPECT_EQ(r.inPlace, 1);
            EXPECT_EQ(r.copying, 0);
        } else {
            // $$ = $1 first, in the case; the value back to $1's slot last, before the break.
            EXPECT_NE(r.text.find(caseLine + "    yyval = yyvsp[-2];\n#line 12 \"grammar.y\"\n                 " +
                                  c.action + "\n#line 40 \"parser.cpp\"\n    yyvsp[-2] = yyval;\n    break;\n"),
                      std::string::npos);
            EXPECT_EQ(r.inPlace, 0);
            EXPECT_EQ(r.copying, 1);
        }
        // A parser already adjusted comes back as it is.
        const TLzReduceInPlaceResult again = LzReduceInPlace(r.text);
        ASSERT_TRUE(again.ok) << again.error;
        EXPECT_EQ(again.text, r.text);
    }
}

TEST(ReduceInPlace, RefusesATextItDoesNotKnow)
{
    const std::string good = ParserWith("{ yyval.yyTLz_Node = nullptr; }");
    ASSERT_TRUE(LzReduceInPlace(good).ok);
    struct Change {
        const char* what;
        std::string from;
        std::string to;
    };
    const Change changes[] = {
        {"no $$ = $1 copy", "  yyval = yyvsp[1-yylen];\n", ""},
        {"no push of the result", "  *++yyvsp = yyval;\n", "  yyvsp[1] = yyval;\n"},
        {"a second switch on the rule", "  goto yynewstate;\n", "  switch (yyn)\n  {}\n"},
        {"a case without its break", "    break;\n", "    return 0;\n"},
        {"no default", "        default: break;\n", ""},
        {"no trace of the result", "&yyval, &yyloc);", "&yylval, &yyloc);"},
        {"no rule lengths", "yyr2[] =", "yyr1[] ="},
        {"no length for the rule", ",     3\n", "\n"},
        {"something other than a case in the switch", "  case 7:", "  yyn = 0;\n  case 7:"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        std::string text = good;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const TLzReduceInPlaceResult r = LzReduceInPlace(text);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.text.empty());
    }
}

}  // namespace
