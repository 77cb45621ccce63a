// The PL/SQL parser and grammar: syntax errors and their reports, recovery, the grouping of
// expressions, the gathering of SQL statements inside PL/SQL, and who owns what a parse makes.
#include <gtest/gtest.h>

#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlDeclarations.h"
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"
#include "tree/Expression.h"
#include "tree/TypeName.h"

namespace {

// Short PL/SQL texts are parsed, and the checks then read the resulting tree, the error list or
// the tokens that an embedded SQL statement took. The small finders here walk from the unit's root
// to the node a test is about and answer null when a step is absent or of another kind, so tests
// assert on the pointer or compare the result. Several tests also send the same text through
// FormatOracle, which ties a syntax error to the refusal the user gets. Units are built afresh in
// each test, so the order of tests does not matter.
TLzPlsql_Block* RootBlock(ParsedUnit& u) { return u.unit ? dynamic_cast<TLzPlsql_Block*>(u.unit->Root()) : nullptr; }

// The first statement of the block's BEGIN section.
TLz_Node* FirstStatement(ParsedUnit& u)
{
    TLzPlsql_Block* b = RootBlock(u);
    // The whole "&&" chain is the condition of "?:", so NodeAt(0) is reached only for a section
    // with at least one statement.
    return b && b->_procSect && b->_procSect->Count() > 0 ? b->_procSect->NodeAt(0) : nullptr;
}

// The default value of the block's first declaration.
TLz_Node* FirstDefault(ParsedUnit& u)
{
    TLzPlsql_Block* b = RootBlock(u);
    auto* decl = b ? dynamic_cast<TLzPlsql_Decl*>(b->_declSect) : nullptr;
    if (!decl || !decl->_stmt_list || decl->_stmt_list->Count() == 0)
        return nullptr;
    auto* v = dynamic_cast<TLzPlsql_VarDeclStmt*>(decl->_stmt_list->NodeAt(0));
    auto* d = v ? dynamic_cast<TLzPlsql_opt_declaration_expr*>(v->_declaration_expr) : nullptr;
    // Null stands for a first declaration that is no variable as well as for one without a
    // default. The default sits in a wrapper node that also records how it was written, so the
    // expression is one level further down.
    return d ? d->_expr : nullptr;
}

struct ErrorCase {
    const char* name;
    std::u16string text;
    int errors;
    std::u16string message;  // of the first error
    std::u16string token;    // of the first error
};

// gtest finds this overload by argument type and uses it in failure messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class PlsqlSyntaxErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PlsqlSyntaxErrors, ReportOneErrorWithTheExpectedTokens)
{
    const ErrorCase& c = GetParam();
    ParsedUnit u(c.text);
    ASSERT_NE(u.unit, nullptr);
    // This has to be an ASSERT: the lines below read Errors()[0], which does not exist when the
    // parse reports nothing.
    ASSERT_EQ(u.unit->ErrorCount(), c.errors) << ErrorText(*u.unit);
    EXPECT_EQ(Utf8(u.unit->Errors()[0].Hint), Utf8(c.message));
    EXPECT_EQ(Utf8(u.unit->Errors()[0].Token), Utf8(c.token));
    EXPECT_EQ(u.unit->Errors()[0].ErrorType, spSyntaxError);
}

// Expected messages are the display names of the acceptable tokens, each followed by a blank, so
// the blank at the end belongs to the string. In AdjacentBadTokens the first ":=" is right, the
// second is reported and the third adds no report. EndsTooEarly has an empty token because the
// text runs out before END.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlsqlSyntaxErrors,
    ::testing::Values(
        // The failing state accepts only ";", which has no display name.
        ErrorCase{"MissingSemicolon", u"BEGIN x := 1 END;", 1, u"Unknown", u"END"},
        ErrorCase{"UnclosedCall", u"BEGIN x(1,2 := 3; END;", 1, u") , ", u":="},
        // Two bad tokens in a row inside one statement: one report.
        ErrorCase{"AdjacentBadTokens", u"BEGIN x := := := 1; y := 2; END;", 1, u"( + - IDENTIFIER CASE NOT TIMESTAMP CURSOR NULL CAST TRIM ",
                  u":="},
        ErrorCase{"EndsTooEarly", u"BEGIN x := 1;", 1,
                  u"IDENTIFIER SELECT INSERT DELETE UPDATE CASE TIMESTAMP COMMIT TRUNCATE CLOSE NULL CAST TRIM ", u""},
        ErrorCase{"ReservedWordAsVariable", u"DECLARE day NUMBER; BEGIN NULL; END;", 1, u"IDENTIFIER FUNCTION TYPE CURSOR ", u"day"},
        ErrorCase{"MemberAsVariable", u"DECLARE member NUMBER; BEGIN NULL; END;", 1, u"IDENTIFIER FUNCTION TYPE CURSOR ",
                  u"member"},
        ErrorCase{"LabelledExecuteImmediate", u"BEGIN <<l>> EXECUTE IMMEDIATE s; END;", 1, u"Unknown", u"EXECUTE"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

}  // namespace

TEST(PlsqlParser, EmptyOrCommentOnlyUnitGivesNoRootAndNoError)
{
    TPlsqlStatement unit(DbVOracle);
    EXPECT_EQ(unit.CheckSyntax(), 0);
    EXPECT_EQ(unit.Root(), nullptr);
    EXPECT_EQ(unit.ErrorCount(), 0);
}

TEST(PlsqlParser, NonOracleUnitIsNotSupported)
{
    // The unit gets no text, just like the Oracle one in the test above, which reports nothing.
    // The error therefore comes from the vendor alone.
    TPlsqlStatement unit(DbVMssql);
    unit.CheckSyntax();
    ASSERT_EQ(unit.ErrorCount(), 1);
    EXPECT_EQ(Utf8(unit.Errors()[0].Hint), "This syntax is not supported! ");
    EXPECT_EQ(unit.Root(), nullptr);
}

TEST(PlsqlParser, BadStatementBecomesDummyStatementThroughItsSemicolon)
{
    ParsedUnit u(u"BEGIN x := ; y := 1; END;");
    ASSERT_NE(u.unit, nullptr);
    ASSERT_EQ(u.unit->ErrorCount(), 1) << ErrorText(*u.unit);
    EXPECT_EQ(Utf8(u.unit->Errors()[0].Token), ";");
    TLzPlsql_Block* b = RootBlock(u);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->_procSect->Count(), 1);
    auto* dummy = dynamic_cast<TLzPlsql_DummyStmt*>(b->_procSect->NodeAt(0));
    ASSERT_NE(dummy, nullptr);
    // The reported token is the ";" right after ":=", yet recovery runs on to the next semicolon
    // and also takes in what stood before the error, back to BEGIN. So "y := 1;" is no statement
    // of its own and the section counts one node, while END still closes the block.
    EXPECT_EQ(Utf8(dummy->AsText()), "BEGIN x := ; y := 1;");
    // A unit with an error makes the text not valid.
    EXPECT_EQ(Utf8(FormatOracle(u"BEGIN x := ; y := 1; END;")), Utf8(NotValid(u"BEGIN x := ; y := 1; END;")));
}

TEST(PlsqlParser, NameWordsAreAcceptedAsVariables)
{
    for (const char16_t* text : {u"DECLARE zone NUMBER; log NUMBER; rowid NUMBER; BEGIN NULL; END;",
                                 u"DECLARE o_point point_t := NEW point_t(1, 2); BEGIN NULL; END;",
                                 u"BEGIN count := first + last; END;"}) {
        ParsedUnit u(text);
        ASSERT_NE(u.unit, nullptr);
        EXPECT_EQ(u.unit->ErrorCount(), 0) << ErrorText(*u.unit);
        EXPECT_EQ(u.parseResult, 0);
    }
}

struct GroupingCase {
    const char* expr;
    const char* grouped;
};

TEST(PlsqlGrammar, OperatorsGroupByTheirPrecedence)
{
    // Chains show the direction: "<" and LIKE group from the left, "=" from the right. A prefix
    // minus takes its operand before "^" does, so "- a ^ b" is the power of a negated a.
    const GroupingCase cases[] = {
        {"a < b < c", "((a < b) < c)"},
        {"f(a < b < c)", "f(a < b < c)"},
        {"a = b = c", "(a = (b = c))"},
        {"a + b * c ^ d", "(a + (b * (c ^ d)))"},
        {"- a ^ b", "((- a) ^ b)"},
        {"NOT a = b", "(NOT (a = b))"},
        {"a OR b AND c", "(a OR (b AND c))"},
        {"a || b + c", "((a || b) + c)"},
        {"a LIKE b LIKE c", "((a LIKE b) LIKE c)"},
    };
    for (const GroupingCase& c : cases) {
        // The expression is placed as a default value because FirstDefault looks there. The
        // declared BOOLEAN has no bearing on the parse, as the arithmetic cases show.
        const std::string text = std::string("DECLARE v BOOLEAN := ") + c.expr + "; BEGIN NULL; END;";
        ParsedUnit u(FromUtf8(text));
        ASSERT_NE(u.unit, nullptr) << c.expr;
        EXPECT_EQ(u.checkErrors, 0) << c.expr << "\n" << ErrorText(*u.unit);
        EXPECT_EQ(Utf8(Grouped(FirstDefault(u))), c.grouped) << c.expr;
    }
}

TEST(PlsqlGrammar, EmbeddedStatementsTakeTheirOwnTokens)
{
    struct Case {
        const char16_t* text;
        const char* statementText;  // of the SQL statement object, without blanks at the ends
    };
    // Each text tries one boundary: the closing semicolon belongs to the statement, a subquery in
    // parentheses does not end it, a following COMMIT stays outside, and a comment before the
    // semicolon is kept.
    const Case cases[] = {
        {u"BEGIN SELECT a INTO x FROM t WHERE b = 1; END;", "SELECT a INTO x FROM t WHERE b = 1;"},
        {u"BEGIN UPDATE t SET a = 1 WHERE b = (SELECT 2 FROM dual); END;", "UPDATE t SET a = 1 WHERE b = (SELECT 2 FROM dual);"},
        {u"BEGIN DELETE FROM t; COMMIT; END;", "DELETE FROM t;"},
        {u"BEGIN INSERT INTO t (a) VALUES (1) /* row */; END;", "INSERT INTO t (a) VALUES (1) /* row */;"},
    };
    for (const Case& c : cases) {
        ParsedUnit u(c.text);
        ASSERT_NE(u.unit, nullptr);
        EXPECT_EQ(u.unit->ErrorCount(), 0) << ErrorText(*u.unit);
        auto* sql = dynamic_cast<TLzPlsql_SqlStmt*>(FirstStatement(u));
        ASSERT_NE(sql, nullptr) << Utf8(c.text);
        auto* s = dynamic_cast<TCustomSqlStatement*>(sql->_sqlstmt);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->IsParsed) << Utf8(c.text);
        EXPECT_EQ(Utf8(s->RawTokenText()), c.statementText);
    }
}

TEST(PlsqlGrammar, ParenthesisedQueriesGiveTheirParenthesesBack)
{
    // Each parses and formats; run under the sanitizers, none is freed twice or leaks.
    for (const char16_t* text : {
             u"BEGIN OPEN c FOR ((SELECT a FROM t)); END;",
             u"BEGIN x := ((SELECT a FROM t) ORDER BY 1); END;",
             u"BEGIN x := (SELECT max(a) FROM t) + (SELECT min(a) FROM t); END;",
             u"DECLARE CURSOR c IS (SELECT a FROM t) ORDER BY a; BEGIN NULL; END;",
             u"DECLARE CURSOR c IS ((SELECT a FROM t)); BEGIN NULL; END;",
             u"BEGIN x := (SELECT a FROM t UNION SELECT b FROM u); END;",
         }) {
        ParsedUnit u(text);
        ASSERT_NE(u.unit, nullptr);
        EXPECT_EQ(u.unit->ErrorCount(), 0) << Utf8(text) << "\n" << ErrorText(*u.unit);
        EXPECT_EQ(u.parseResult, 0) << Utf8(text);
        // Searching backwards from position 0 can match only at the very start, so this is a "does
        // not begin with" test. None of the inputs holds a comment, so a leading "--" could only
        // have been put there by the formatter.
        EXPECT_EQ(FormatOracle(text).rfind(u"--", 0), std::u16string::npos) << Utf8(FormatOracle(text));
    }
    // The second gathering after "( ... ) UNION" keeps u; the unit then fails at ";".
    ParsedUnit u(u"BEGIN x := ((SELECT a FROM t) UNION SELECT b FROM u); END;");
    ASSERT_NE(u.unit, nullptr);
    ASSERT_GE(u.unit->ErrorCount(), 1);
    EXPECT_EQ(Utf8(u.unit->Errors()[0].Token), ";");
}

TEST(PlsqlGrammar, PipeRowHasItsOwnTag)
{
    ParsedUnit u(u"BEGIN PIPE ROW (r); CLOSE c; END;");
    ASSERT_NE(u.unit, nullptr);
    EXPECT_EQ(u.unit->ErrorCount(), 0) << ErrorText(*u.unit);
    TLzPlsql_Block* b = RootBlock(u);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->_procSect->Count(), 2);
    EXPECT_EQ(b->_procSect->NodeAt(0)->Nodetype(), T_Plsql_PipeRowStmt);
    EXPECT_EQ(b->_procSect->NodeAt(1)->Nodetype(), T_Plsql_CloseStmt);
}

TEST(PlsqlParser, ParsingAgainAddsNoTokens)
{
    // The text is cut off on purpose, so that parsing runs into the end of the input. Repeated
    // checks must leave the token list at the same length and with no token of code 0 in it.
    ParsedUnit u(u"BEGIN x := 1");
    ASSERT_NE(u.unit, nullptr);
    const int count = u.unit->SourceTokenList()->Count();
    u.unit->CheckSyntax();
    u.unit->CheckSyntax();
    EXPECT_EQ(u.unit->SourceTokenList()->Count(), count);
    for (TSourceToken* t : *u.unit->SourceTokenList())
        EXPECT_NE(t->TokenCode, 0);
}

TEST(PlsqlParser, TypesAndUnitKinds)
{
    ParsedUnit u(u"DECLARE a NUMBER(10, 2) NOT NULL := 0; b t%ROWTYPE; c BOOLEAN; BEGIN NULL; END;");
    ASSERT_NE(u.unit, nullptr);
    TLzPlsql_Block* b = RootBlock(u);
    ASSERT_NE(b, nullptr);
    auto* decl = dynamic_cast<TLzPlsql_Decl*>(b->_declSect);
    ASSERT_NE(decl, nullptr);
    ASSERT_EQ(decl->_stmt_list->Count(), 3);
    auto* a = dynamic_cast<TLzPlsql_VarDeclStmt*>(decl->_stmt_list->NodeAt(0));
    auto* bt = dynamic_cast<TLzPlsql_VarDeclStmt*>(decl->_stmt_list->NodeAt(1));
    auto* c = dynamic_cast<TLzPlsql_VarDeclStmt*>(decl->_stmt_list->NodeAt(2));
    ASSERT_TRUE(a && bt && c);
    EXPECT_EQ(a->_declType, dstVar);
    EXPECT_TRUE(a->_notnull);
    EXPECT_EQ(a->_typename->ft, lfdnumber);
    EXPECT_EQ(Utf8(a->_typename->_stPrecision->SourceCode), "10");
    EXPECT_EQ(Utf8(a->_typename->_stScale->SourceCode), "2");
    // Mode 1 is what a default introduced by ":=" gives. The static_cast checks nothing, so it
    // relies on this declaration having a default.
    EXPECT_EQ(static_cast<TLzPlsql_opt_declaration_expr*>(a->_declaration_expr)->_mode, 1);
    EXPECT_EQ(bt->_typename->ft, lfdpldt_rowtype);
    EXPECT_NE(bt->_typename->_attrname, nullptr);
    EXPECT_EQ(c->_typename->ft, lfdGeneric);
    EXPECT_EQ(u.unit->SqlStatementType, sstplsql_block);
    // A top-level EXECUTE IMMEDIATE is a unit of its own.
    ParsedUnit e(u"EXECUTE IMMEDIATE 'truncate table t';");
    ASSERT_NE(e.unit, nullptr);
    ASSERT_NE(e.unit->Root(), nullptr) << ErrorText(*e.unit);
    EXPECT_EQ(e.unit->Root()->Nodetype(), T_Plsql_ExecImmeStmt);
}

TEST(PlsqlParser, UnitTextsComeFromTheTree)
{
    struct Case {
        const char16_t* text;
        const char* asText;
    };
    const Case cases[] = {
        {u"begin null; end;", "begin\r\n  null;\r\nend;"},
        {u"declare e_x exception; begin raise e_x; end;", "declare\r\n  e_x exception;\r\nbegin\r\n  raise e_x;\r\nend;"},
        {u"begin x := 1; exception when others then null; end;",
         "begin\r\n  x := 1;\r\nexception\r\n  when others then\r\n    null;\r\nend;"},
    };
    for (const Case& c : cases) {
        ParsedUnit u(c.text);
        ASSERT_NE(u.unit, nullptr);
        ASSERT_EQ(u.parseResult, 0) << ErrorText(*u.unit);
        u.unit->IsParsed = true;
        u.unit->BuildSqlDesc();
        EXPECT_EQ(Utf8(u.unit->SqlDesc()), c.asText);
        EXPECT_FALSE(u.unit->GetTextFromParseTree().empty());
    }
}

TEST(PlsqlParser, SqlErrorInsideBlockRefusesTheText)
{
    const std::u16string text = u"begin select from where; end;";
    ParsedUnit u(text);
    ASSERT_NE(u.unit, nullptr);
    // The block itself passes the PL/SQL grammar, so this count is 0 although the query inside is
    // broken. The query's error shows up only in the unit's ErrorCount, which is the one to ask
    // before a text is accepted.
    EXPECT_EQ(u.checkErrors, 0);
    EXPECT_GT(u.unit->ErrorCount(), 0);
    EXPECT_EQ(Utf8(FormatOracle(text)), Utf8(NotValid(text)));
}
