// A statement's own text output (p3_outputsql and its steps) and the check that its rebuilt text
// (AsText) still holds its tokens, over statements read by the facade.
#include <string>

#include <gtest/gtest.h>

#include "OutputTestSupport.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "facade/Korvel.h"
#include "facade/LayoutPasses.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "statements/SelectStatement.h"
#include "tree/LayoutNodeEngine.h"

namespace {

// The facade's statements of a text, parsed and kept (not laid out: the formats that keep the
// input's layout write them as typed).
struct Parsed {
    explicit Parsed(TDbVendor vendor, const char16_t* sql) : k(vendor)
    {
        k.SetSqlTextFromString(sql);
        parsed = k.Parse() == 0;
    }
    TCustomSqlStatement* At(int i) { return k.SqlStatements()->GetStatement(i); }
    // Lays the statements out as the facade does before it writes them.
    void LayOut()
    {
        TLzLayoutPasses::PrepareLayout(*k.SourceTokenList());
        const TLzLayoutEngineScope engine;
        for (int i = 0; i < Count(); ++i)
            At(i)->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);
    }
    int Count() { return k.SqlStatements()->Count(); }
    TKorvel k;
    bool parsed = false;
};

std::string Written(TCustomSqlStatement* s, TOutputFmt format, bool first, bool last, int num)
{
    s->p3_outputsql(format, first, last, num);
    return Utf8(s->p3_gettext());
}

}  // namespace

// Written one by one, the statements of a text give the facade's own case-only answer (which
// writes what stands between two statements with the second, and ends with a line break); the
// leading comment belongs to the first statement only.
TEST(StatementOutput, StatementsWrittenAloneMakeTheFacadesText)
{
    GlobalOptionsReset reset;
    struct Case {
        const char* name;
        TDbVendor vendor;
        const char16_t* sql;
    };
    const Case cases[] = {
        {"Oracle", DbVOracle, u"-- lead\r\nselect a,  b from t where x = 1;\r\nupdate t set a = 2;\r\n"},
        {"T-SQL", DbVMssql, u"/* lead */ select top 3 a from t\r\ndelete from t where a = 1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKorvel whole(c.vendor);
        whole.SetSqlTextFromString(c.sql);
        const std::string expected = Utf8(whole.ToTextModifyCaseOnly());
        Parsed p(c.vendor, c.sql);
        ASSERT_TRUE(p.parsed);
        ASSERT_EQ(p.Count(), 2);
        const std::string first = Written(p.At(0), oftxtmodifycase, true, false, 0);
        const std::string second = Written(p.At(1), oftxtmodifycase, false, true, 1);
        EXPECT_EQ(first.rfind(c.vendor == DbVOracle ? "-- lead" : "/* lead */", 0), 0u) << first;
        EXPECT_EQ(second.find("lead"), std::string::npos) << second;
        EXPECT_EQ(expected.rfind(first, 0), 0u) << expected << "\n--\n" << first;
        ASSERT_GE(expected.size(), first.size() + second.size() + 2);
        EXPECT_EQ(expected.substr(expected.size() - second.size() - 2), second + "\r\n") << expected << "\n--\n"
                                                                                          << second;
    }
}

// A code-language format frames the statement in its template, with the variable numbered; the
// frame alone (p3_tolang) takes OutputVarname with the number appended.
TEST(StatementOutput, CodeLanguageFramesAndVariables)
{
    GlobalOptionsReset reset;
    GlobalFmtOpt->SetOutputVarname(u"sqltext");
    Parsed p(DbVOracle, u"select 'a\"b' from dual");
    ASSERT_TRUE(p.parsed);
    p.LayOut();
    TCustomSqlStatement* s = p.At(0);
    struct Case {
        TOutputFmt format;
        int num;
        const char* firstLine;  // the template's first line, with the numbered variable
        const char* literal;    // the string literal of the query, escaped for the language
    };
    const Case cases[] = {
        {ofCsharp, 2, "String sqltext2 = \"\";", "SELECT 'a\\\"b'"},
        {ofvb, 0, "sqltext = \"\"", "SELECT 'a\"\"b'"},
        {ofjava, 1, "String sqltext1 = \"\"", "SELECT 'a\\\"b'"},
        {ofproc, 0, "EXEC SQL ", "SELECT 'a\"b'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        const std::string text = Written(s, c.format, true, true, c.num);
        EXPECT_EQ(text.substr(0, text.find("\r\n")), c.firstLine) << text;
        EXPECT_NE(text.find(c.literal), std::string::npos) << text;
    }
    // The frame on its own, over a text written as typed.
    Written(s, oftxtmodifycase, true, true, 0);
    s->p3_tolang(ofCsharp, 2);
    EXPECT_EQ(Utf8(s->p3_gettext()).rfind("String sqltext2 = \"\";\r\nsqltext2 = sqltext2 +\"SELECT ", 0), 0u)
        << Utf8(s->p3_gettext());
    // A plain format is left as it is.
    const std::string plain = Written(s, oftxtmodifycase, true, true, 0);
    s->p3_tolang(ofSql, 2);
    EXPECT_EQ(Utf8(s->p3_gettext()), plain);
}

// The RTF formats put the document head before the first statement and "}" after the last; the
// steps on their own append the same head and tail.
TEST(StatementOutput, RtfHeadAndTail)
{
    GlobalOptionsReset reset;
    Parsed p(DbVOracle, u"select a from t;\r\nselect b from u;");
    ASSERT_TRUE(p.parsed);
    const std::string first = Written(p.At(0), ofrtfkeeplayout, true, false, 0);
    const std::string last = Written(p.At(1), ofrtfkeeplayout, false, true, 1);
    EXPECT_EQ(first.rfind("{\\rtf1\\ansi", 0), 0u) << first;
    EXPECT_NE(first.find("{\\colortbl;"), std::string::npos);
    EXPECT_NE(first.back(), '}');
    EXPECT_EQ(last.find("{\\rtf1"), std::string::npos);
    EXPECT_EQ(last.back(), '}');

    TCustomSqlStatement* s = p.At(1);
    Written(s, oftxtmodifycase, false, false, 1);
    const std::string body = Utf8(s->p3_gettext());
    s->p3_writertfhead();
    const std::string withHead = Utf8(s->p3_gettext());
    EXPECT_EQ(withHead.rfind(body, 0), 0u);
    EXPECT_EQ(withHead.find("{\\rtf1\\ansi"), body.size());
    s->p3_writertftail();
    EXPECT_EQ(Utf8(s->p3_gettext()).back(), '}');
}

// In VB a "--" comment inside a line starts a line of its own, and preparing the tokens twice
// moves it only once.
TEST(StatementOutput, PreparingTokensForVbIsDoneOnce)
{
    Parsed p(DbVOracle, u"select a -- note\r\nfrom t");
    ASSERT_TRUE(p.parsed);
    TCustomSqlStatement* s = p.At(0);
    EXPECT_EQ(s->p3_PreProcessSourceTokenList(ofvb), 0);
    EXPECT_EQ(s->p3_PreProcessSourceTokenList(ofvb), 0);
    std::string comment;
    TSourceTokenList* tokens = s->SourceTokenList();
    for (int i = 0; i < tokens->Count(); ++i)
        if (tokens->GetItem(i)->TokenType == ttDoublehyphenComment)
            comment = Utf8(std::u16string(tokens->GetItem(i)->AsText()));
    EXPECT_EQ(comment, "\r\n-- note");
    // Other formats leave the tokens alone.
    Parsed q(DbVOracle, u"select a -- note\r\nfrom t");
    ASSERT_TRUE(q.parsed);
    const std::string before = Utf8(q.At(0)->RawSqlText());
    EXPECT_EQ(q.At(0)->p3_PreProcessSourceTokenList(ofCsharp), 0);
    EXPECT_EQ(Utf8(q.At(0)->RawSqlText()), before);
}

// The rebuilt text of a statement holds its tokens; a token changed after the parse is named
// with its place.
TEST(StatementOutput, CheckAsTextAfterRebuild)
{
    struct Case {
        const char* name;
        TDbVendor vendor;
        const char16_t* sql;
        const char16_t* changeFirstTokenTo;  // nullptr: leave the tokens as read
        bool same;
        const char* message;
    };
    const Case cases[] = {
        {"Oracle query", DbVOracle, u"select a, b from t where x = 1 order by a;", nullptr, true, ""},
        {"Oracle hint", DbVOracle, u"select /*+ full(t) */ a from t", nullptr, true, ""},
        {"Oracle update", DbVOracle, u"update t set a = 2 where b = 'x'", nullptr, true, ""},
        {"T-SQL query", DbVMssql, u"select a, b from dbo.t where b > 2 order by a", nullptr, true, ""},
        {"T-SQL TOP", DbVMssql, u"select distinct top (5) percent a from t order by a", nullptr, true, ""},
        {"T-SQL TOP WITH TIES", DbVMssql, u"select top 3 with ties a from t order by a", nullptr, true, ""},
        {"changed keyword", DbVOracle, u"select a from t", u"SELEKT", false,
         "token: SELEKT at: 1,1\r\n not same as:Select"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parsed p(c.vendor, c.sql);
        ASSERT_TRUE(p.parsed);
        TCustomSqlStatement* s = p.At(0);
        if (c.changeFirstTokenTo)
            s->SourceTokenList()->GetItem(0)->SourceCode = c.changeFirstTokenTo;
        std::u16string msg;
        EXPECT_EQ(s->CheckAsTextAfterRebuild(msg), c.same) << Utf8(msg) << "\n" << Utf8(s->AsText());
        EXPECT_EQ(Utf8(msg), c.message);
    }
}
