// The build step that lets the parser pass through the states whose only move is a one-symbol
// rule without an action: which rules it marks, where the parser takes the goto at once, and
// which parser texts it refuses.
#include <gtest/gtest.h>

#include <string>

#include "model/tokgen/PassThroughStates.h"

namespace {

// The parts of a bison parser the step reads. Rules: 1 $accept (2 symbols), 2 "stmt: expr"
// (one symbol, an action), 3 "expr: term" (one symbol, none), 4 "expr: expr '+' term" (three,
// an action), 5 "term: IDENT" (one, none), 6 "opt: %empty" (none, no symbol).
std::string Parser()
{
    return "static const yytype_int8 yyr2[] =\n"
           "{\n"
           "       0,     2,     1,     1,     3,     1,     0\n"
           "};\n"
           "  /* Shift the lookahead token.  */\n"
           "  yystate = yyn;\n"
           "  *++yyvsp = yylval;\n"
           "\n"
           "  /* Discard the shifted token.  */\n"
           "  yychar = YYEMPTY;\n"
           "  goto yynewstate;\n"
           "\n"
           "yyreduce:\n"
           "  yylen = yyr2[yyn];\n"
           "  {\n"
           "    int yychar_backup = yychar;\n"
           "    switch (yyn)\n"
           "      {\n"
           "  case 2: /* stmt: expr  */\n"
           "                 { parser->SetRoot(yyvsp[0].yyTLz_Node); }\n"
           "    break;\n"
           "\n"
           "  case 4: /* expr: expr '+' term  */\n"
           "                 { yyvsp[-2].yyTLz_Node = Make(parser, yyvsp[-2], yyvsp[0]); }\n"
           "    break;\n"
           "\n"
           "\n"
           "        default: break;\n"
           "      }\n"
           "  }\n"
           "  YYPOPSTACK (yylen);\n"
           "  yylen = 0;\n"
           "\n"
           "  ++yyvsp;\n"
           "\n"
           "  /* Now 'shift' the result of the reduction.  */\n"
           "  {\n"
           "    const int yylhs = yyr1[yyn] - YYNTOKENS;\n"
           "    const int yyi = yypgoto[yylhs] + *yyssp;\n"
           "    yystate = (0 <= yyi && yyi <= YYLAST && yycheck[yyi] == *yyssp\n"
           "               ? yytable[yyi]\n"
           "               : yydefgoto[yylhs]);\n"
           "  }\n"
           "\n"
           "  goto yynewstate;\n";
}

const std::string kPassOn =
    "  if (yylz_pass_state[yystate])\n"
    "    {\n"
    "      yyn = yylz_pass_state[yystate];\n"
    "      goto yylz_goto;\n"
    "    }\n"
    "  goto yynewstate;\n";

TEST(PassThroughStates, MarksTheOneSymbolRulesWithoutActionAndTakesTheirGotoAtOnce)
{
    const TLzPassThroughResult r = LzPassThroughStates(Parser());
    ASSERT_TRUE(r.ok) << r.error;
    // Rules 3 and 5 only: not rule 0, nor those with an action, nor those of other lengths.
    EXPECT_EQ(r.rules, 2);
    EXPECT_NE(r.text.find("static const unsigned char yylz_passes_on[] =\n{\n  0, 0, 0, 1, 0, 1, 0\n};\n"),
              std::string::npos);
    // The states come from bison's own tables: a state that reads no token and reduces by such a rule.
    EXPECT_NE(r.text.find("yypact_value_is_default (yypact[yys]) && yylz_passes_on[yydefact[yys]]"),
              std::string::npos);
    // After the shift of a token and after the goto of a reduction, in that order, each once.
    const std::size_t shift = r.text.find("  yychar = YYEMPTY;\n" + kPassOn);
    const std::size_t label = r.text.find("yylz_goto:\n  {\n    const int yylhs = yyr1[yyn] - YYNTOKENS;\n");
    const std::size_t reduce = r.text.find("yydefgoto[yylhs]);\n  }\n\n" + kPassOn);
    ASSERT_NE(shift, std::string::npos);
    ASSERT_NE(label, std::string::npos);
    ASSERT_NE(reduce, std::string::npos);
    EXPECT_LT(shift, label);
    EXPECT_LT(label, reduce);
    // The tables stand before the parser's code, which is otherwise as it was.
    EXPECT_LT(r.text.find("yylz_pass_state[YYNSTATES];"), shift);
    EXPECT_NE(r.text.find("  case 4: /* expr: expr '+' term  */\n"), std::string::npos);
    // A parser already adjusted comes back as it is.
    const TLzPassThroughResult again = LzPassThroughStates(r.text);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.text, r.text);
}

TEST(PassThroughStates, RefusesATextItDoesNotKnow)
{
    ASSERT_TRUE(LzPassThroughStates(Parser()).ok);
    struct Change {
        const char* what;
        std::string from;
        std::string to;
    };
    const Change changes[] = {
        {"no rule lengths", "yyr2[] =", "yyr1[] ="},
        {"a length that is no number", ",     0\n", ",     x\n"},
        {"no reduction switch", "    switch (yyn)\n", "    if (yyn)\n"},
        {"no default", "        default: break;\n", ""},
        {"a case without its number", "  case 4:", "  case four:"},
        {"no goto after a reduction", "    const int yylhs", "    int yylhs"},
        {"no shift of a token", "  /* Discard the shifted token.  */\n", ""},
        {"a jump between the goto and the new state", "               : yydefgoto[yylhs]);\n",
         "               : yydefgoto[yylhs]);\n  goto yyerrlab;\n"},
        {"a second goto after a reduction", "yyreduce:\n",
         "yyreduce:\n  {\n    const int yylhs = yyr1[yyn] - YYNTOKENS;\n  }\n"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        std::string text = Parser();
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const TLzPassThroughResult r = LzPassThroughStates(text);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.text.empty());
    }
}

}  // namespace
