// The PL/SQL printers as a caller of the library uses them: every unit of the test data printed
// through CreatePP reads back as the same tokens and leaves the tokens and statements as it
// found them; EXECUTE IMMEDIATE lays out the SQL of one plain literal and keeps everything else
// as typed.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCase.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "dialects/oracle/plsql/PlsqlPrintLayout.h"
#include "facade/Korvel.h"
#include "model/DynamicSql.h"
#include "model/StatementList.h"
#include "tree/TreeVisitors.h"

namespace {

using Script = PlsqlScript;

// The tokens of a list other than blanks and line breaks, with or without the comments; a
// statement's closing "/" line is the script's, not the unit's. The comments right in front of
// a statement are printed with its first token, so they count as its own.
std::vector<TSourceToken*> Tokens(TSourceTokenList& list, bool comments)
{
    std::vector<TSourceToken*> r;
    if (TSourceToken* first = list.Count() > 0 ? list[0] : nullptr;
        comments && first && first->Container && first->Container != &list)
        for (int i = first->posinlist - 1; i >= 0; --i) {
            TSourceToken* t = (*first->Container)[i];
            if (IsCommentTokenType(t->TokenType))
                r.insert(r.begin(), t);
            else if (!IsWhiteTokenType(t->TokenType))
                break;
        }
    for (int i = 0; i < list.Count(); ++i)
        if (TSourceToken* t = list[i]; t && !IsWhiteTokenType(t->TokenType) && !t->SourceCode.empty() &&
                                       (comments || !IsCommentTokenType(t->TokenType)))
            r.push_back(t);
    while (!r.empty() && r.back()->SourceCode == u"/")
        r.pop_back();
    return r;
}

std::u16string WithoutBlanks(const std::u16string& s)
{
    std::u16string r;
    for (char16_t c : s)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            r += c;
    return r;
}

// Whether a printed token stands for the typed one: the same text, in other letter case for
// a keyword or plain name, re-indented for a comment; a literal of dynamic SQL may be laid out
// anew when its value scans into the same words.
bool SameToken(TSourceToken* typed, TSourceToken* printed)
{
    const std::u16string a = typed->SourceCode;
    const std::u16string b = printed->SourceCode;
    if (a == b)
        return true;
    if (typed->TokenType != printed->TokenType)
        return false;
    switch (typed->TokenType) {
    case ttSlashStarComment:
    case ttDoublehyphenComment:
        return WithoutBlanks(a) == WithoutBlanks(b);
    case ttSQString: {
        const std::optional<std::u16string> x = LzLiteralValue(DbVOracle, a);
        const std::optional<std::u16string> y = LzLiteralValue(DbVOracle, b);
        return x && y && LzLowerCase(WithoutBlanks(*x)) == LzLowerCase(WithoutBlanks(*y));
    }
    case ttDQString:
        return false;
    default:
        return LzLowerCase(a) == LzLowerCase(b);
    }
}

// How many typed tokens, from `from` on, are one printed operator: single characters that are
// no letter, digit or quote, whose texts together are the printed text; 0 when they are not.
std::size_t JoinedOperator(const std::vector<TSourceToken*>& typed, std::size_t from, const TSourceToken* printed)
{
    std::u16string text;
    std::size_t i = from;
    while (i < typed.size() && text.size() < printed->SourceCode.size()) {
        const std::u16string t = typed[i]->SourceCode;
        if (t.size() != 1 || std::isalnum(static_cast<unsigned char>(t[0] < 128 ? t[0] : 'a')) || t[0] == u'\'' ||
            t[0] == u'"')
            return 0;
        text += t;
        ++i;
    }
    return i - from > 1 && text == std::u16string(printed->SourceCode) ? i - from : 0;
}

// What a printer must leave as it found it: each token's type and layout step, each
// statement's pretty-print mark.
struct TokenState {
    TTokenType type;
    int step;
    bool operator==(const TokenState&) const = default;
};

// Where two states first differ, as a message; empty when they are the same.
std::string StateChange(const std::vector<TokenState>& before, const std::vector<TokenState>& after,
                        TSourceTokenList& list)
{
    if (before.size() != after.size())
        return "the token list changed its length";
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!(before[i] == after[i]))
            return "token " + std::to_string(i) + " '" + Utf8(list[static_cast<int>(i)]->SourceCode) + "': type " +
                   std::to_string(before[i].type) + " -> " + std::to_string(after[i].type) + ", step " +
                   std::to_string(before[i].step) + " -> " + std::to_string(after[i].step);
    return {};
}

std::vector<TokenState> StateOf(TSourceTokenList& list)
{
    std::vector<TokenState> r;
    for (int i = 0; i < list.Count(); ++i)
        r.push_back({list[i]->TokenType, list[i]->ppStep()});
    return r;
}

std::vector<bool> MarksOf(const Script& s)
{
    std::vector<bool> r;
    for (int i = 0; i < s.Count(); ++i)
        r.push_back(s.At(i)->InPrettyPrint);
    return r;
}

// Asks every node of a walk for its printer, or only the PL/SQL nodes.
class TPrinterMaker : public TLzVisitorAbs {
public:
    explicit TPrinterMaker(bool all) : fAll(all) {}
    void PreExecute(TLzVisitedAbs* pVisited) override
    {
        TLz_Node* n = pVisited ? pVisited->AsNode() : nullptr;
        if (n && (fAll || dynamic_cast<TLzPlsql_Stmt*>(n) || dynamic_cast<TLzPlsql_Node*>(n) ||
                  dynamic_cast<TLzPlsql_CaseExpr*>(n)))
            n->CreatePP();
    }

private:
    bool fAll;
};

// Every PL/SQL unit of the test data printed through CreatePP: no crash, the text parses again
// into the same tokens, and the script's tokens and statements are as they were. With `all`
// every node of the tree prints by its printer; else only the PL/SQL nodes do, and the
// expressions and embedded SQL statements give their plain text. Comments are not compared: a
// child's plain text has none (its printer's text keeps them).
void ExpectUnitsReadBack(bool all)
{
    int printed = 0;
    int laidOut = 0;
    for (const char* file : {"deploy_blocks.sql", "app_packages.sql", "app_packages_control.sql", "oracle_idioms.sql"})
        for (const std::u16string& text : ReadCases(TIDEWELL_PLSQL_DATA, file)) {
            Script s(text);
            for (int i = 0; i < s.Count(); ++i) {
                TCustomSqlStatement* st = s.At(i);
                if (!dynamic_cast<TPlsqlStatement*>(st) || st->ParseStatement(nullptr, false) != 0)
                    continue;
                const std::vector<TokenState> before = StateOf(*s.korvel->SourceTokenList());
                const std::vector<bool> marks = MarksOf(s);
                TPrinterMaker maker(all);
                st->Iterate(&maker);
                st->CreatePP();
                const std::u16string pretty = st->AsPrettyText();
                EXPECT_EQ(StateChange(before, StateOf(*s.korvel->SourceTokenList()), *s.korvel->SourceTokenList()), "")
                    << file;
                EXPECT_EQ(MarksOf(s), marks) << file;
                if (pretty.empty())
                    continue;  // a unit kind the unit printer does not write
                ++printed;
                Script again(pretty);
                ASSERT_GT(again.Count(), 0) << Utf8(pretty);
                EXPECT_EQ(again.At(0)->ParseStatement(nullptr, false), 0) << file << ":\n" << Utf8(pretty);
                const std::vector<TSourceToken*> typed = Tokens(*st->SourceTokenList(), false);
                const std::vector<TSourceToken*> back = Tokens(*again.korvel->SourceTokenList(), false);
                std::size_t k = 0;
                std::size_t j = 0;
                while (k < typed.size() && j < back.size()) {
                    if (SameToken(typed[k], back[j])) {
                        laidOut += typed[k]->TokenType == ttSQString && typed[k]->SourceCode != back[j]->SourceCode;
                        ++k, ++j;
                        continue;
                    }
                    // Operator characters typed apart may be written together ("* *" as "**").
                    const std::size_t joined = JoinedOperator(typed, k, back[j]);
                    if (joined == 0)
                        break;
                    k += joined, ++j;
                }
                EXPECT_TRUE(k == typed.size() && j == back.size())
                    << file << ": token " << k << " '" << (k < typed.size() ? Utf8(typed[k]->SourceCode) : "<end>")
                    << "' reads back as '" << (j < back.size() ? Utf8(back[j]->SourceCode) : "<end>") << "' in\n"
                    << Utf8(pretty);
            }
        }
    EXPECT_GT(printed, 50);
    // The test data's dynamic SQL literals are laid out, not only kept.
    EXPECT_GT(laidOut, 0);
}

}  // namespace

TEST(PlsqlPrinterRoundTrip, UnitsPrintedByThePlsqlPrintersReadBackAsTheSameTokens) { ExpectUnitsReadBack(false); }

TEST(PlsqlPrinterRoundTrip, UnitsPrintedByEveryPrinterReadBackAsTheSameTokens) { ExpectUnitsReadBack(true); }

// The options the expected texts below are written for; every option is given back afterwards.
class PlsqlExecuteImmediate : public ::testing::Test {
protected:
    TPlsqlOptionsGuard options;
};

// The first statement of a block printed with the printers of its whole tree.
static std::u16string PrintedFirstStatement(const std::u16string& block)
{
    ParsedUnit unit(block);
    auto* b = unit.unit ? dynamic_cast<TLzPlsql_Block*>(unit.unit->Root()) : nullptr;
    if (!b || !b->_procSect || b->_procSect->Count() == 0)
        return u"<no statement>";
    TLz_Node* first = b->_procSect->NodeAt(0);
    PlsqlCreatePrinters(first);
    return first->AsPrettyText();
}

// The SQL of one plain literal is laid out between its quotes: later lines one column right of
// the opening quote (column 19), the closing quote alone at column 18 and the INTO part after
// it, USING on the next line after one blank; doubled quotes are read as one and doubled again.
TEST_F(PlsqlExecuteImmediate, OneLiteralIsLaidOutBetweenItsQuotes)
{
    struct Case {
        const char16_t* block;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"BEGIN EXECUTE IMMEDIATE 'select count(*) from emp where deptno = :d' INTO n USING d; END;",
         u"EXECUTE IMMEDIATE 'SELECT Count(*)\r\n"
         u"                   FROM   emp\r\n"
         u"                   WHERE  deptno = :d\r\n"
         u"                  ' INTO n\r\n"
         u" USING d;"},
        {u"BEGIN EXECUTE IMMEDIATE 'select a from t where x = ''it''''s''' BULK COLLECT INTO v; END;",
         u"EXECUTE IMMEDIATE 'SELECT a\r\n"
         u"                   FROM   t\r\n"
         u"                   WHERE  x = ''it''''s''\r\n"
         u"                  ' BULK COLLECT INTO v;"},
        // A literal over several lines is read and laid out as a whole.
        {u"BEGIN EXECUTE IMMEDIATE 'update t\n   set a = :1\n where b = :2' USING IN a, OUT b, IN OUT c; END;",
         u"EXECUTE IMMEDIATE 'UPDATE t\r\n"
         u"                   SET    a = :1\r\n"
         u"                   WHERE  b = :2\r\n"
         u"                  '\r\n"
         u" USING IN a,OUT b,IN OUT c;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(PrintedFirstStatement(c.block)), Utf8(c.expected)) << Utf8(c.block);
}

// Anything but one plain literal of SQL that formats and reads back the same is written as
// typed (trimmed): a variable, an empty literal, a concatenation, text that is not SQL, and SQL
// whose layout would move a line inside a literal or comment it holds.
TEST_F(PlsqlExecuteImmediate, EverythingElseIsWrittenAsTyped)
{
    struct Case {
        const char16_t* block;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"BEGIN EXECUTE IMMEDIATE   v_sql  INTO n; END;", u"EXECUTE IMMEDIATE v_sql INTO n;"},
        {u"BEGIN EXECUTE IMMEDIATE ''; END;", u"EXECUTE IMMEDIATE '';"},
        {u"BEGIN EXECUTE IMMEDIATE '  '; END;", u"EXECUTE IMMEDIATE '  ';"},
        {u"BEGIN EXECUTE IMMEDIATE 'delete from ' || v_tab || ' where id = :1' USING id; END;",
         u"EXECUTE IMMEDIATE 'delete from '\r\n"
         u"                  ||v_tab\r\n"
         u"                  ||' where id = :1'\r\n"
         u" USING id;"},
        {u"BEGIN EXECUTE IMMEDIATE 'select ((( from'; END;", u"EXECUTE IMMEDIATE 'select ((( from';"},
        {u"BEGIN EXECUTE IMMEDIATE 'select ''a\nb'' from dual'; END;", u"EXECUTE IMMEDIATE 'select ''a\nb'' from dual';"},
        {u"BEGIN EXECUTE IMMEDIATE 'select /* x\ny */ 1 from dual'; END;",
         u"EXECUTE IMMEDIATE 'select /* x\ny */ 1 from dual';"},
        {u"BEGIN EXECUTE IMMEDIATE q'[select 1 from dual]'; END;", u"EXECUTE IMMEDIATE q'[select 1 from dual]';"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(PrintedFirstStatement(c.block)), Utf8(c.expected)) << Utf8(c.block);
}

// The literal helper: one plain literal's value and back.
TEST(DynamicSqlLiteral, ValueAndDoubling)
{
    struct Case {
        const char16_t* text;
        std::optional<std::u16string> value;
    };
    const Case cases[] = {
        {u"'a''b'", u"a'b"},     {u"''", u""},          {u"'x'", u"x"},          {u"'a' || 'b'", std::nullopt},
        {u"v_sql", std::nullopt}, {u"'open", std::nullopt}, {u"q'[x]'", std::nullopt}, {u"N'x'", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LzLiteralValue(DbVOracle, c.text), c.value) << Utf8(c.text);
        if (c.value) {
            EXPECT_EQ(Utf8(u"'" + LzDoubledQuotes(*c.value) + u"'"), Utf8(c.text));
        }
    }
}

