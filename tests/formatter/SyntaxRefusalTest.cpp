// Where the grammar stops in a text it refuses, as a program reads it through
// the public syntax view: the token it stopped at (the end when the text ran
// out) and whether the statement's end, an expression or a right parenthesis
// could have stood there.
#include "tidewell/SyntaxView.h"

#include "SyntaxTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The token the grammar stopped at ("<end>" when the text ran out) and what
// was due there: E the end, X an expression, P a right parenthesis; R when
// the grammar had read a reserved word there as a name.
std::string Stop(const std::string& text)
{
    const std::u16string sql(text.begin(), text.end());
    std::optional<tidewell::SyntaxError> refusal;
    if (tidewell::ParseOracleSyntax(sql, {}, &refusal)) return refusal ? "(read, yet a refusal)" : "(read)";
    if (!refusal) return "(no refusal)";
    std::string out = refusal->textRanOut ? "<end>" : syntaxtest::Text(sql, refusal->at);
    if (refusal->textRanOut && (refusal->at.begin != int(sql.size()) || refusal->at.end != int(sql.size())))
        out += "(not at the end)";
    out += std::string(" ") + (refusal->endDue ? "E" : "") + (refusal->expressionDue ? "X" : "") +
           (refusal->rightParenthesisDue ? "P" : "") + (refusal->reservedWordAsName ? "R" : "");
    return out;
}

TEST(SyntaxRefusal, TellsTheTokenTheGrammarStoppedAtAndWhatWasDue)
{
    const struct {
        const char* sql;
        const char* stop;
    } cases[] = {
        {"SELECT ename FROM emp", "(read)"},
        {"SELECT ename FROM emp WHERE", "<end> X"},
        {"SELECT ename FROM emp WHERE sal >", "<end> X"},
        {"SELECT ename FROM emp WHERE sal > 1 1", "1 E"},
        {"SELECT * FROM emp WHERE sal IN (1, 2", "<end> P"},
        {"SELECT (1 FROM dual", "FROM P"},
        {"SELECT ename FROM emp ORDER sal", "sal "},
        {"SELECT ename FROM emp) x", ") E"},
        {"UPDATE emp SET = 1", "= "},
        {"INSERT INTO emp VALUES (1, )", ") X"},
        {"SELECT 1 FROM dual; SELECT 2 FROM dual", "SELECT E"},
        {"", "<end> "},
        // A reserved word read as a name is where the statement went wrong.
        {"SELECT ename FROM emp WHERE DISTINCT deptno = 30", "DISTINCT XR"},
        {"SELECT ename FROM emp START WITH CONNECT BY PRIOR empno = mgr", "CONNECT XR"},
    };
    for (const auto& c : cases) EXPECT_EQ(Stop(c.sql), c.stop) << c.sql;
}

TEST(SyntaxRefusal, TellsTheKeywordsDue)
{
    const struct {
        const char* sql;
        const char16_t* keyword;
    } cases[] = {
        {"SELECT ename FROM emp CONNECT", u"BY"},
        {"SELECT ename FROM emp START", u"WITH"},
        {"DELETE FROM emp WHERE empno = 1 RETURNING empno", u"INTO"},
        {"SELECT ename FROM emp ORDER BY sal FETCH FIRST 2 ROWS", u"ONLY"},
        {"SELECT ename FROM emp FOR", u"UPDATE"},
    };
    for (const auto& c : cases) {
        const std::string text(c.sql);
        std::optional<tidewell::SyntaxError> refusal;
        EXPECT_FALSE(tidewell::ParseOracleSyntax(std::u16string(text.begin(), text.end()), {}, &refusal)) << c.sql;
        ASSERT_TRUE(refusal) << c.sql;
        EXPECT_TRUE(refusal->textRanOut && !refusal->nameDue) << c.sql;
        EXPECT_NE(std::find(refusal->keywordsDue.begin(), refusal->keywordsDue.end(), c.keyword), refusal->keywordsDue.end())
            << c.sql;
    }
}

TEST(SyntaxRefusal, OffsetsCountUtf16CodeUnits)
{
    const std::u16string sql = u"SELECT '\U0001F600' x FROM emp WHERE )";
    std::optional<tidewell::SyntaxError> refusal;
    EXPECT_FALSE(tidewell::ParseOracleSyntax(sql, {}, &refusal));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->at.begin, int(sql.find(u')')));
    EXPECT_EQ(refusal->at.end, refusal->at.begin + 1);
}

}  // namespace
