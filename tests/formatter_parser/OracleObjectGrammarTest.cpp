// The Oracle grammar's statements on schema objects other than tables: the root each one makes,
// and the transaction and lock statements it reads without a tree.
#include <gtest/gtest.h>

#include "ParserTestSupport.h"
#include "tree/Node.h"

namespace {

// Parses one Oracle statement at a time with ParseOracle and checks what comes back: a root node
// with the expected tag for the object statements, and a null root for the transaction and lock
// statements. A result of 0 means the text was accepted, so the second test needs both that and an
// empty error list to tell a statement without a tree from a rejected one. A few truncated
// statements then have to fail.
TEST(OracleObjectGrammar, EachStatementMakesItsRoot)
{
    struct Case {
        const char16_t* text;
        TNodeTag tag;
    };
    // Only the root tag is compared, so the options in each text are covered just by being
    // accepted. The two TRUNCATE forms share one tag.
    const Case cases[] = {
        {u"CREATE OR REPLACE FORCE EDITIONING VIEW v AS SELECT 1 FROM dual", T_CreateViewStmt},
        {u"CREATE BITMAP INDEX i ON t (a) LOCAL", T_CreateIndexStmt},
        {u"DROP TABLE t CASCADE CONSTRAINTS", T_DropTableStmt},
        {u"DROP INDEX i", T_DropIndexStmt},
        {u"DROP VIEW v", T_DropViewStmt},
        {u"TRUNCATE TABLE t PURGE MATERIALIZED VIEW LOG DROP STORAGE", T_TruncateTable},
        {u"TRUNCATE TABLE t DROP ALL STORAGE CASCADE", T_TruncateTable},
        {u"COMMENT ON INDEXTYPE it IS 'x'", T_OracleCommentOnSqlStmt},
        {u"CREATE SEQUENCE s NOMINVALUE NOORDER", T_OracleCreateSequenceStmt},
        {u"CREATE SYNONYM s FOR t", T_OracleCreateSynonymStmt},
        {u"CREATE MATERIALIZED VIEW mv OF ty USING NO INDEX NEVER REFRESH AS SELECT 1 FROM dual",
         T_OracleCreateMaterializedViewStmt},
        {u"CREATE MATERIALIZED VIEW LOG ON t FILESYSTEM_LIKE_LOGGING CACHE NOCACHE", T_OracleCreateMaterializedViewLogStmt},
    };
    for (const Case& c : cases) {
        auto p = ParseOracle(c.text);
        ASSERT_EQ(p->result, 0) << Utf8(c.text);
        // ASSERT returns from the test here, which keeps the next line from dereferencing a null
        // root, but the cases after a failing one are then not run.
        ASSERT_NE(p->Root(), nullptr) << Utf8(c.text);
        EXPECT_EQ(p->Root()->Nodetype(), c.tag) << Utf8(c.text);
    }
}

TEST(OracleObjectGrammar, TransactionAndLockStatementsHaveNoTree)
{
    for (const char16_t* text :
         {u"SET TRANSACTION READ ONLY", u"SET TRANSACTION READ WRITE NAME 'load'",
          u"SET TRANSACTION ISOLATION LEVEL SERIALIZABLE", u"SET TRANSACTION ISOLATION LEVEL READ COMMITTED",
          u"SET TRANSACTION USE ROLLBACK SEGMENT rbs1", u"LOCK TABLE emp IN ROW SHARE MODE",
          u"LOCK TABLE emp, hr.dept IN SHARE ROW EXCLUSIVE MODE NOWAIT", u"LOCK TABLE emp IN SHARE UPDATE MODE",
          u"LOCK TABLE emp IN EXCLUSIVE MODE", u"ROLLBACK TO SAVEPOINT sp1", u"ROLLBACK WORK TO sp1",
          u"ROLLBACK FORCE '25.32.87'"}) {
        auto p = ParseOracle(text);
        EXPECT_EQ(p->result, 0) << Utf8(text);
        EXPECT_EQ(p->Root(), nullptr) << Utf8(text);
        EXPECT_TRUE(p->stmt.errors.empty()) << Utf8(text);
    }
    // Each text lacks a needed word: ONLY or WRITE after READ, SHARE or EXCLUSIVE after ROW, MODE
    // after SHARE.
    for (const char16_t* text : {u"SET TRANSACTION READ", u"LOCK TABLE emp IN ROW MODE", u"LOCK TABLE emp IN SHARE"})
        EXPECT_NE(ParseOracle(text)->result, 0) << Utf8(text);
}

}  // namespace
