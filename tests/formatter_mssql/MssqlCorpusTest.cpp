// Real-world T-SQL queries from the test data: each formats, keeps every token and formats to
// the same text again, under the default layout and a far-off one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/LzLexerMssql.h"
#include "facade/Korvel.h"
#include "facade/LibraryEntry.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "model/TokenCodes.h"

namespace {

// The cases of a data file: the texts between lines "@@@@", after the header before the first.
std::vector<std::u16string> Cases(const char* file)
{
    // The directory comes from a macro set by the build. A file that cannot be opened is reported
    // here, and the function then returns no cases, as no separator was ever read.
    std::ifstream in(std::string(TIDEWELL_MSSQL_DATA) + "/" + file);
    EXPECT_TRUE(in.good()) << file;
    std::vector<std::u16string> cases;
    std::string line, current;
    bool header = true;
    // Closes the current case. Until the first separator is seen it drops the text, which is how
    // the header is skipped; after that it stores even an empty text, so two separators in a row
    // make an empty case.
    auto flush = [&] {
        if (!header) cases.push_back(Widen8(current));
        current.clear();
    };
    while (std::getline(in, line)) {
        // The whole line has to match; with a trailing space it would be taken as text of the
        // case.
        if (line == "@@@@") {
            flush();
            header = false;
        } else if (!header) {
            // Lines are joined by a break between them and none at the end: "a" and "b" give
            // "a\nb". Blank lines at the start of a case vanish, because the text is still empty
            // when the next line arrives.
            current += current.empty() ? line : "\n" + line;
        }
    }
    // The last case has no separator after it and would be lost without this call.
    flush();
    return cases;
}

// The tokens that carry text: words in capitals (letter case is layout), everything else as
// written; comments with their inner white space folded.
std::vector<std::u16string> Words(const std::u16string& text)
{
    // Both texts are cut up by the formatter's own lexer, so a change of layout cannot show up as
    // a difference while a lost, added or reordered token does.
    TLzLexerMssql lexer;
    lexer.SetInput(text);
    std::vector<std::u16string> words;
    for (;;) {
        TSourceToken t;
        const int code = lexer.yylexwrap(&t);
        if (code == 0) break;
        if (code == TC_WHITESPACE || code == TC_LINEBREAK) continue;
        // Quoted text is compared exactly, letter case included, since changing it would change
        // what the script means.
        if (t.TokenType == ttSQString || t.TokenType == ttDBString || t.TokenType == ttDQString) {
            words.push_back(t.SourceCode);
        } else if (code == TC_CMT_SLASHSTAR || code == TC_CMT_DOUBLEHYPHEN) {
            std::u16string folded;
            for (char16_t c : t.SourceCode)
                if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') folded += c;
            words.push_back(folded);
        } else {
            words.push_back(LzUpperCase(t.SourceCode));
        }
    }
    return words;
}

// A text without the line breaks at its end (a line comment that ends a text is followed by
// one break more the first time).
std::u16string Trimmed(std::u16string s)
{
    while (!s.empty() && (s.back() == u'\r' || s.back() == u'\n')) s.pop_back();
    return s;
}

bool IsNotValid(const std::u16string& answer)
{
    // With 0 as the start, rfind can match only at the beginning, so the prefix occurring later in
    // a formatted text does not count.
    return answer.rfind(kNotValidSqlPrefix, 0) == 0;
}

// Formats each case twice and makes three demands: the formatter accepts it, the first result has
// the same words as the input, and the second result equals the first. The settings must be the
// same both times, or the last comparison would mean nothing.
void CheckCorpus(const char* file, const TMssqlSettings& settings, std::size_t atLeast = 50)
{
    const std::vector<std::u16string> cases = Cases(file);
    // Keeps a missing or cut-down data file from passing with few or no cases. The bound is
    // exclusive: the default of 50 needs at least 51.
    ASSERT_GT(cases.size(), atLeast);
    for (const std::u16string& text : cases) {
        const std::u16string once = FormatMssql(text, settings);
        // A refused text is recorded as a failure and skipped, as comparing the message with the
        // input would only add noise; the remaining cases are still checked.
        if (IsNotValid(once)) {
            ADD_FAILURE() << "not formatted:\n" << Narrow(text);
            continue;
        }
        EXPECT_EQ(Words(once), Words(text)) << Narrow(text) << "\n--->\n" << Narrow(once);
        const std::u16string twice = FormatMssql(once, settings);
        // The second result is compared with the first one, not with the input, which may be laid
        // out in another way.
        EXPECT_EQ(Trimmed(twice), Trimmed(once)) << Narrow(text) << "\n--->\n" << Narrow(once) << "\n--->\n" << Narrow(twice);
    }
}

TEST(MssqlCorpus, QueriesUnderTheDefaults) { CheckCorpus("mssql_queries.sql", {}); }

TEST(MssqlCorpus, DataChangesAndScriptsUnderTheDefaults) { CheckCorpus("mssql_scripts.sql", {}); }

TEST(MssqlCorpus, RoutinesUnderTheDefaults) { CheckCorpus("mssql_routines.sql", {}, 30); }

TEST(MssqlCorpus, RoutinesUnderAFarOffLayout)
{
    // Changed keyword case and indentation do not disturb the word comparison, because Words
    // raises keywords to capitals and skips white space; only real changes to the script fail.
    CheckCorpus("mssql_routines.sql", {{"KeywordAlign", "2"}, {"InsertParenthesisInSeparateLine", "1"},
                                       {"CapitalizationKeywords", "1"}, {"IndentationUseTab", "1"}},
                30);
}

TEST(MssqlCorpus, SecurityAndCleanupScriptsUnderTheDefaults) { CheckCorpus("mssql_security_cleanup.sql", {}, 10); }

TEST(MssqlCorpus, BatchScriptsUnderTheDefaults) { CheckCorpus("mssql_batches.sql", {}, 10); }

TEST(MssqlCorpus, BatchScriptsUnderAFarOffLayout)
{
    CheckCorpus("mssql_batches.sql", {{"KeywordAlign", "2"}, {"InsertParenthesisInSeparateLine", "1"},
                                      {"CapitalizationKeywords", "1"}, {"IndentationUseTab", "1"}},
                10);
}

TEST(MssqlCorpus, BrokerAndMaintenanceScriptsUnderTheDefaults) { CheckCorpus("mssql_broker_maintenance.sql", {}, 5); }

TEST(MssqlCorpus, BrokerAndMaintenanceScriptsUnderAFarOffLayout)
{
    CheckCorpus("mssql_broker_maintenance.sql", {{"KeywordAlign", "2"}, {"InsertParenthesisInSeparateLine", "1"},
                                                 {"CapitalizationKeywords", "1"}, {"IndentationUseTab", "1"}},
                5);
}

TEST(MssqlCorpus, DataChangesAndScriptsUnderAFarOffLayout)
{
    // Adds the list styles for INSERT and UPDATE, the statements that the other layouts leave at
    // their defaults.
    CheckCorpus("mssql_scripts.sql", {{"KeywordAlign", "2"}, {"InsertParenthesisInSeparateLine", "1"},
                                      {"InsertValueListStyle", "1"}, {"UpdateColumnListStyle", "1"},
                                      {"CapitalizationKeywords", "1"},
                                      {"IndentationUseTab", "1"}});
}

TEST(MssqlCorpus, QueriesUnderAFarOffLayout)
{
    // Here the settings turn to the parts of a query: its column list, its FROM clause and the
    // conditions under WHERE.
    CheckCorpus("mssql_queries.sql", {{"KeywordAlign", "2"}, {"SelectColumnListLineBreak", "1"},
                                      {"SelectFromClauseInNewLine", "1"}, {"SelectAndOrUnderWhere", "1"},
                                      {"CapitalizationKeywords", "1"}, {"IndentationUseTab", "1"}});
}

TEST(MssqlCorpus, DeployScriptsUnderTheDefaults) { CheckCorpus("mssql_deploy.sql", {}, 30); }

TEST(MssqlCorpus, DeployScriptsUnderAFarOffLayout)
{
    // Setting values are passed as strings, some of them numbers and some words such as "wrapped".
    CheckCorpus("mssql_deploy.sql", {{"KeywordAlign", "2"}, {"InsertParenthesisInSeparateLine", "1"},
                                     {"CapitalizationKeywords", "1"}, {"IndentationUseTab", "1"},
                                     {"Createtable_Fieldlist_Style", "wrapped"}},
                30);
}

TEST(MssqlCorpus, ControlFlowScriptsUnderTheDefaults) { CheckCorpus("mssql_control_flow.sql", {}, 10); }

// No statement of the control-flow scripts is left as typed: the grammar reads each one whole.
TEST(MssqlCorpus, ControlFlowScriptsAreReadStatementByStatement)
{
    FormatMssql(u"select 1");  // registers the grammar
    for (const std::u16string& text : Cases("mssql_control_flow.sql")) {
        TKorvel korvel(DbVMssql);
        korvel.SetSqlTextFromString(text);
        korvel.Parse();
        TLzStatementList* list = korvel.SqlStatements();
        // An empty list would skip the loop below and let the case pass without a check.
        ASSERT_GT(list->Count(), 0) << Narrow(text);
        for (int i = 0; i < list->Count(); ++i) {
            TCustomSqlStatement* s = list->GetStatement(i);
            // All three conditions are needed: a statement can be free of errors and still have no
            // tree, which is the case ExpectReadWithoutErrors lets through.
            EXPECT_TRUE(s->IsParsed && s->ErrorCount() == 0 && s->Root())
                << "statement " << i << " of:\n" << Narrow(text);
        }
    }
}

TEST(MssqlCorpus, ControlFlowScriptsUnderAFarOffLayout)
{
    CheckCorpus("mssql_control_flow.sql", {{"KeywordAlign", "2"}, {"IndentationBlockLeftOnNewline", "0"},
                                           {"IndentationIfElseSingleStmtIndentSize", "4"},
                                           {"CapitalizationKeywords", "1"}, {"IndentationUseTab", "1"}},
                10);
}

TEST(MssqlCorpus, NewerScriptFormsUnderTheDefaults) { CheckCorpus("mssql_modern.sql", {}, 10); }

TEST(MssqlCorpus, NewerScriptFormsUnderAFarOffLayout)
{
    CheckCorpus("mssql_modern.sql", {{"KeywordAlign", "2"}, {"InsertParenthesisInSeparateLine", "1"},
                                     {"CapitalizationKeywords", "1"}, {"IndentationUseTab", "1"}},
                10);
}

TEST(MssqlCorpus, SalesDeploymentUnderTheDefaults) { CheckCorpus("mssql_sales_deploy.sql", {}, 20); }

TEST(MssqlCorpus, SalesDeploymentUnderAFarOffLayout)
{
    CheckCorpus("mssql_sales_deploy.sql", {{"KeywordAlign", "2"}, {"InsertParenthesisInSeparateLine", "1"},
                                           {"SelectColumnListLineBreak", "1"}, {"SelectAndOrUnderWhere", "1"},
                                           {"CapitalizationKeywords", "1"}, {"IndentationUseTab", "1"},
                                           {"Createtable_Fieldlist_Style", "wrapped"}},
                20);
}

// No statement of a deployment is kept as typed for want of a reading: those the library does
// not read (synonyms, logins, ALTER INDEX ...) record no error either.
void ExpectReadWithoutErrors(const char* file)
{
    // Weaker than the control-flow test above: it asks only for an error count of 0 and accepts
    // statements without a tree. It complements CheckCorpus, which cannot tell a statement that
    // was read from one written back as typed.
    FormatMssql(u"select 1");  // registers the grammar
    for (const std::u16string& text : Cases(file)) {
        TKorvel korvel(DbVMssql);
        korvel.SetSqlTextFromString(text);
        korvel.Parse();
        TLzStatementList* list = korvel.SqlStatements();
        for (int i = 0; i < list->Count(); ++i)
            EXPECT_EQ(list->GetStatement(i)->ErrorCount(), 0) << "statement " << i << " of:\n" << Narrow(text);
    }
}

TEST(MssqlCorpus, SalesDeploymentIsReadWithoutErrors) { ExpectReadWithoutErrors("mssql_sales_deploy.sql"); }

TEST(MssqlCorpus, DbaDeploymentUnderTheDefaults) { CheckCorpus("mssql_dba_deploy.sql", {}, 15); }

TEST(MssqlCorpus, DbaDeploymentUnderAFarOffLayout)
{
    CheckCorpus("mssql_dba_deploy.sql", {{"KeywordAlign", "2"}, {"SelectColumnListLineBreak", "1"},
                                         {"CapitalizationKeywords", "1"}, {"IndentationUseTab", "1"}},
                15);
}

TEST(MssqlCorpus, DbaDeploymentIsReadWithoutErrors) { ExpectReadWithoutErrors("mssql_dba_deploy.sql"); }

TEST(MssqlCorpus, OrderApplicationUnderTheDefaults) { CheckCorpus("mssql_orders_app.sql", {}, 60); }

// Runs the same file as the default test with the same lower bound, so both layouts must cover
// more than 60 cases.
TEST(MssqlCorpus, OrderApplicationUnderAFarOffLayout)
{
    CheckCorpus("mssql_orders_app.sql", {{"KeywordAlign", "2"}, {"SelectColumnListLineBreak", "1"},
                                         {"SelectAndOrUnderWhere", "1"}, {"CapitalizationKeywords", "1"},
                                         {"IndentationUseTab", "1"}, {"Createtable_Fieldlist_Style", "wrapped"}},
                60);
}

TEST(MssqlCorpus, OrderApplicationIsReadWithoutErrors) { ExpectReadWithoutErrors("mssql_orders_app.sql"); }

TEST(MssqlCorpus, WarehouseProvisioningUnderTheDefaults) { CheckCorpus("mssql_warehouse_admin.sql", {}, 20); }

TEST(MssqlCorpus, WarehouseProvisioningIsReadWithoutErrors) { ExpectReadWithoutErrors("mssql_warehouse_admin.sql"); }

}  // namespace
