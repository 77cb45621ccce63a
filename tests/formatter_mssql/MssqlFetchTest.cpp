// T-SQL FETCH: the node the grammar builds for each form (orientation kind and words, GLOBAL,
// cursor, INTO list), the statement's copies of it, its text, and the forms that are no FETCH.
#include <gtest/gtest.h>

#include <string>

#include "MssqlTestSupport.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlFetch.h"
#include "facade/Korvel.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

namespace {

std::u16string Words(TLz_Node* n)
{
    std::u16string s;
    for (int i = 0; n && i < n->RawTokenCount(); ++i)
        s += (i > 0 ? u" " : u"") + std::u16string(n->RawToken(i)->SourceCode);
    return s;
}

struct TFetchCase {
    const char16_t* sql;
    int kind;  // 0 without orientation
    const char16_t* orientation;
    const char16_t* count;  // token1 of the orientation, or nullptr
    bool global;
    const char16_t* cursor;
    const char16_t* into;  // the INTO list as text, or nullptr
    const char16_t* desc;
};

TEST(MssqlFetch, EachFormBuildsItsNode)
{
    const TFetchCase cases[] = {
        {u"FETCH c", 0, u"", nullptr, false, u"c", nullptr, u"FETCH  c"},
        {u"FETCH @cur", 0, u"", nullptr, false, u"@cur", nullptr, u"FETCH  @cur"},
        {u"FETCH GLOBAL c", 0, u"", nullptr, true, u"c", nullptr, u"FETCH  GLOBAL c"},
        {u"FETCH NEXT FROM c INTO @a, @b", 1, u"NEXT FROM", nullptr, false, u"c", u"@a,@b",
         u"FETCH NEXT FROM c\r\nINTO @a,\r\n     @b"},
        {u"FETCH PRIOR FROM c", 2, u"PRIOR FROM", nullptr, false, u"c", nullptr, u"FETCH PRIOR FROM c"},
        {u"FETCH FIRST FROM GLOBAL c", 3, u"FIRST FROM", nullptr, true, u"c", nullptr, u"FETCH FIRST FROM GLOBAL c"},
        {u"FETCH LAST FROM @cur INTO @x", 4, u"LAST FROM", nullptr, false, u"@cur", u"@x", u"FETCH LAST FROM @cur\r\nINTO @x"},
        {u"FETCH FROM c", 5, u"FROM", nullptr, false, u"c", nullptr, u"FETCH FROM c"},
        {u"FETCH ABSOLUTE 3 FROM c", 6, u"ABSOLUTE 3 FROM", u"3", false, u"c", nullptr, u"FETCH ABSOLUTE 3 FROM c"},
        {u"FETCH RELATIVE @n FROM c", 7, u"RELATIVE @n FROM", u"@n", false, u"c", nullptr, u"FETCH RELATIVE @n FROM c"},
    };
    for (const TFetchCase& c : cases) {
        SCOPED_TRACE(std::string(c.sql, c.sql + std::char_traits<char16_t>::length(c.sql)));
        TMssqlParsed p(c.sql);
        auto* st = StatementAs<TMssqlFetch>(p);
        ASSERT_NE(st, nullptr);
        ASSERT_EQ(p.result, 0);
        auto* node = dynamic_cast<_TMssqlFetch*>(st->Root());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Nodetype(), T_MssqlFetch);
        EXPECT_EQ(st->SqlStatementType, sstMssqlFetch);
        // FETCH first, GLOBAL second when written.
        EXPECT_EQ(Words(node), c.global ? u"FETCH GLOBAL" : u"FETCH");
        EXPECT_EQ(node->_hasglobal, c.global);
        EXPECT_EQ(st->hasglobal, c.global);
        ASSERT_NE(st->cursor_name, nullptr);
        EXPECT_EQ(st->cursor_name, node->_cursor_name);
        EXPECT_EQ(std::u16string(st->cursor_name->SourceCode), c.cursor);
        EXPECT_EQ(st->opt_fetch_option, node->_opt_fetch_option);
        if (c.kind == 0) {
            EXPECT_EQ(st->opt_fetch_option, nullptr);
        } else {
            ASSERT_NE(st->opt_fetch_option, nullptr);
            EXPECT_EQ(st->opt_fetch_option->int1, c.kind);
            EXPECT_EQ(Words(st->opt_fetch_option), c.orientation);
            TSourceToken* n = st->opt_fetch_option->token1;
            EXPECT_EQ(n ? std::u16string(n->SourceCode) : std::u16string(), c.count ? c.count : u"");
        }
        EXPECT_EQ(st->into_list, node->_into_list);
        if (!c.into) {
            EXPECT_EQ(st->into_list, nullptr);
        } else {
            ASSERT_NE(st->into_list, nullptr);
            EXPECT_EQ(Words(st->into_list), u"INTO");
            EXPECT_EQ(ListToText(st->into_list->list1, false), c.into);
        }
        EXPECT_EQ(st->AsText(), c.desc);
        // A second read starts from an empty model.
        st->ResetModel();
        EXPECT_EQ(st->cursor_name, nullptr);
        EXPECT_EQ(st->opt_fetch_option, nullptr);
        EXPECT_EQ(st->into_list, nullptr);
        EXPECT_FALSE(st->hasglobal);
    }
}

// A word that names no orientation, a count where none belongs or none where one does: no FETCH
// node; the statement is kept as typed, as any raw statement the grammar refuses.
TEST(MssqlFetch, WordsThatAreNoOrientationAreRefused)
{
    for (const char16_t* sql : {u"FETCH SIDEWAYS FROM c", u"FETCH NEXT 2 FROM c", u"FETCH ABSOLUTE FROM c"}) {
        SCOPED_TRACE(std::string(sql, sql + std::char_traits<char16_t>::length(sql)));
        TMssqlParsed p(sql);
        ASSERT_NE(p.stmt, nullptr);
        EXPECT_EQ(dynamic_cast<_TMssqlFetch*>(p.stmt->Root()), nullptr);
        EXPECT_EQ(FormatMssql(sql), std::u16string(sql) + u"\r\n");
    }
}

// Inside a block the statement has no tokens of its own: its node gives its first and last.
TEST(MssqlFetch, NestedStatementSpansItsWords)
{
    TMssqlParsed p(u"BEGIN FETCH NEXT FROM c INTO @a, @b; END");
    ASSERT_EQ(p.result, 0);
    auto* block = StatementAs<TMssqlBlock>(p);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->SqlStatements().Count(), 1);
    TCustomSqlStatement* inner = block->SqlStatements().GetStatement(0);
    auto* wrapper = inner ? dynamic_cast<_TMssqlStmt*>(inner->Root()) : nullptr;
    auto* fetch = wrapper ? dynamic_cast<TMssqlFetch*>(wrapper->_sqlstmt.get()) : dynamic_cast<TMssqlFetch*>(inner);
    ASSERT_NE(fetch, nullptr);
    ASSERT_NE(fetch->StartToken(), nullptr);
    ASSERT_NE(fetch->EndToken(), nullptr);
    EXPECT_EQ(std::u16string(fetch->StartToken()->SourceCode), u"FETCH");
    EXPECT_EQ(std::u16string(fetch->EndToken()->SourceCode), u";");
}

}  // namespace
