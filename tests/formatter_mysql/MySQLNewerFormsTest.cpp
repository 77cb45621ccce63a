// The forms of newer MySQL scripts: WITH before UPDATE and DELETE, CHECK constraints that are not
// enforced, PARTITION after a table name, MEMBER OF, JSON_TABLE, and ALTER TABLE with options
// before its changes or ORDER BY after them. Each is read (not kept as typed), comes out as
// expected, and its statement's walk meets every word once in source order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MySQLTestSupport.h"
#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "support/FormatterCases.h"

namespace {

// Each GoldenCase holds a description, the script to format and the expected text as a list of
// lines. The macro only supplies these as parameters; the check that runs on them belongs to the
// MySQLGoldenForms suite. Several cases pair a keyword with the same word used as a name, so the
// choice has to come from context: ENFORCED after a CHECK is upper case, while "(a) enforced"
// keeps a lower-case alias. Indents follow the opening words: "WITH " puts AS at column 5, "WITH
// RECURSIVE " puts it at column 15, and the query's later clauses start four further in, past "AS
// (".
INSTANTIATE_TEST_SUITE_P(
    NewerForms, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"WITH before DELETE",
                   u"with old as (select id from orders where created_at < '2020-01-01') delete from orders where id in (select id from old);",
                   MySQLLines({u"WITH old", u"     AS (SELECT id", u"         FROM   orders",
                               u"         WHERE  created_at < '2020-01-01')", u"DELETE FROM orders",
                               u"WHERE  id IN (SELECT id", u"              FROM   old);"})},
        GoldenCase{"WITH RECURSIVE before UPDATE over a join",
                   u"with recursive s as (select 1 as n union all select n + 1 from s where n < 3) "
                   u"update t join s on s.n = t.id set t.seen = 1;",
                   MySQLLines({u"WITH RECURSIVE s", u"               AS (SELECT 1 AS n", u"                   UNION ALL",
                               u"                   SELECT n + 1", u"                   FROM   s", u"                   WHERE  n < 3)",
                               u"UPDATE t", u"       JOIN s",
                               u"         ON s.n = t.id", u"SET    t.seen = 1;"})},
        GoldenCase{"CHECK NOT ENFORCED beside NOT NULL, and ENFORCED",
                   u"create table t (a int check (a > 0) not enforced not null, b int, check (b < 10) enforced);",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a INT CHECK (a > 0) NOT ENFORCED NOT NULL,", u"     b INT,",
                               u"     CHECK (b < 10) ENFORCED", u"  );"})},
        GoldenCase{"a named CHECK is a constraint, not a column named CONSTRAINT",
                   u"create table t (a int, constraint ck_a check (a > 0) not enforced);",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a INT,", u"     CONSTRAINT ck_a CHECK (a > 0) NOT ENFORCED", u"  );"})},
        GoldenCase{"a word ENFORCED elsewhere is a name", u"select (a) enforced from t;",
                   MySQLLines({u"SELECT (a) enforced", u"FROM   t;"})},
        GoldenCase{"PARTITION between the table and its alias",
                   u"select s.amount from sales partition (p2019, p2020) as s use index (ix_amt) where s.amount > 10;",
                   MySQLLines({u"SELECT s.amount", u"FROM   sales PARTITION (p2019, p2020) AS s USE INDEX (ix_amt)",
                               u"WHERE  s.amount > 10;"})},
        GoldenCase{"typed date and time constants beside the calls of the same words",
                   u"select date(placed_at), timestamp '2024-01-01 10:00:00' as ts from orders where d >= date '2024-01-01';",
                   MySQLLines({u"SELECT Date(placed_at),", u"       TIMESTAMP '2024-01-01 10:00:00' AS ts", u"FROM   orders",
                               u"WHERE  d >= DATE '2024-01-01';"})},
        GoldenCase{"LATERAL derived tables in a list and a join; a column named lateral",
                   u"select x.n from orders o, lateral (select count(*) n from items i where i.o = o.id) as x "
                   u"join lateral (select b.v from b where b.a = o.id limit 1) l on true; select lateral from lateral;",
                   MySQLLines({u"SELECT x.n", u"FROM   orders o,", u"       LATERAL(SELECT Count(*) n",
                               u"               FROM   items i", u"               WHERE  i.o = o.id) AS x",
                               u"       JOIN LATERAL(SELECT b.v", u"                    FROM   b",
                               u"                    WHERE  b.a = o.id", u"                    LIMIT  1) l",
                               u"         ON TRUE;", u"", u"SELECT lateral", u"FROM   lateral;"})},
        GoldenCase{"a cast to an array type, and a column named array",
                   u"select id from products where 3 member of (cast(tags->'$.ids' as unsigned array)); select array from t;",
                   MySQLLines({u"SELECT id", u"FROM   products", u"WHERE  3 MEMBER OF (CAST(tags -> '$.ids' AS UNSIGNED ARRAY));",
                               u"", u"SELECT array", u"FROM   t;"})},
        GoldenCase{"MEMBER OF", u"select id from products where 3 member of (tags->'$.ids');",
                   MySQLLines({u"SELECT id", u"FROM   products", u"WHERE  3 MEMBER OF (tags -> '$.ids');"})},
        GoldenCase{"JSON_TABLE with nested columns",
                   u"select jt.* from orders o, json_table(o.doc, '$' columns (id int path '$.id', nested path '$.items[*]' "
                   u"columns (sku varchar(20) path '$.sku' null on empty error on error, n int exists path '$.n'))) jt;",
                   MySQLLines({u"SELECT jt.*", u"FROM   orders o,",
                               u"       Json_table(o.doc, '$' COLUMNS (id INT PATH '$.id', NESTED PATH '$.items[*]' COLUMNS "
                               u"(sku VARCHAR(20) PATH '$.sku' NULL ON EMPTY ERROR ON ERROR, n INT EXISTS PATH '$.n'))) jt;"})},
        GoldenCase{"keys written with blanks inside their parentheses",
                   u"create table t ( a int, primary key ( a ), key ix_b ( b, a ) );\nalter table t add key ix2 ( a , b );",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a INT,", u"     PRIMARY KEY (a),", u"     KEY ix_b (b, a)", u"  );",
                               u"", u"ALTER TABLE t", u"  ADD KEY ix2 (a, b);"})},
        GoldenCase{"ALTER TABLE: options before the changes, ORDER BY after them",
                   u"alter table orders engine = InnoDB row_format = dynamic, add key ix_c (customer_id(10), created_at desc), "
                   u"order by created_at desc, id;",
                   MySQLLines({u"ALTER TABLE orders", u"  ENGINE = innodb", u"  ROW_FORMAT = DYNAMIC,",
                               u"  ADD KEY ix_c (customer_id(10), created_at DESC),", u"  ORDER BY created_at DESC, id;"})}));

// Collects the tokens a walk hands to the visitor, in order.
class TokenWalk : public TLzVisitorAbs {
public:
    // Receives the objects of the tree one by one as Iterate reaches them, so the order of the
    // calls becomes the order of texts. No duplicates are filtered out: a token handed over twice
    // is recorded twice, which the test relies on to notice a repeated visit.
    void Execute(TLzVisitedAbs* pVisited) override
    {
        // The base class's handling runs for every visited object, not just for tokens, before
        // anything is recorded.
        TLzVisitorAbs::Execute(pVisited);
        // The cast gives null for a visited object that is not a token, so larger tree nodes add
        // nothing themselves and only the tokens reached through the walk are listed.
        if (auto* t = dynamic_cast<TSourceToken*>(pVisited))
            texts.push_back(t->SourceCode);
    }
    // Holds its own copies of the spellings and is never cleared, so each statement needs a fresh
    // TokenWalk; reusing one would put the previous statement's words in front.
    std::vector<std::u16string> texts;
};

// Builds two lists for each statement, one from its flat token list and one from walking its
// parsed tree, and requires them to be equal. The first is made without the tree, so it shows what
// the tree must account for.
TEST(MySQLNewerForms, ReadAndWalkedInSourceOrder)
{
    struct Case {
        const char16_t* text;
        // The expected kind is that of the main statement, not of its leading word: the first
        // three cases all start with the same WITH clause, yet expect delete, update and select.
        TSqlStatementType type;
    };
    // The texts are string literals, so the pointers kept in Case stay valid throughout the loop.
    // The ALTER TABLE cases put several comma-separated changes in one statement, so the walk has
    // to keep the order across the whole list, including a closing ORDER BY.
    for (const Case& c : {Case{u"with d as (select 1 as id) delete from t where id in (select id from d)", sstDelete},
                          Case{u"with d as (select 1 as id) update t join d on d.id = t.id set t.a = 1", sstUpdate},
                          Case{u"with d as (select 1 as id) select id from d", sstSelect},
                          Case{u"alter table t add key ix (a(10), b desc) using btree, add unique index ux (c), "
                               u"add primary key (d, e), add foreign key (f) references u (g)",
                               sstAlterTable},
                          Case{u"alter table t engine = InnoDB, add column c int, order by c", sstAlterTable},
                          Case{u"select a from t partition (p1, p2) as x where a member of (j)", sstSelect}}) {
        // Names the statement in any failure below, since all cases share the same checks.
        SCOPED_TRACE(Utf8(c.text));
        TMySQLSplit split(c.text);
        // Must hold before GetStatement(0) is used. A failed ASSERT leaves the whole test, so the
        // remaining cases are not run, whereas a failed EXPECT lets them go on.
        ASSERT_EQ(split.Count(), 1);
        TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(0);
        // Checked before ParseStatement is called, so the kind must already be known from
        // splitting the script.
        EXPECT_EQ(s->SqlStatementType, c.type);
        // Zero means success. The walk below needs the parsed tree, so a failure here ends the
        // test.
        ASSERT_EQ(s->ParseStatement(nullptr, false), 0);
        // Checked apart from the return value, so that recorded errors fail the case too and their
        // messages are shown.
        EXPECT_EQ(s->ErrorCount(), 0) << Utf8(s->ErrorMessages());
        std::vector<std::u16string> words;
        // Only tokens that IsSolidTokenType accepts are expected from the walk; the others in the
        // list are left out of the comparison.
        for (TSourceToken* t : *s->SourceTokenList())
            if (IsSolidTokenType(t->TokenType))
                words.push_back(t->SourceCode);
        TokenWalk walk;
        s->Iterate(&walk);
        // Vector equality compares length, order and spelling. With words {a, b, c}, a walk giving
        // {a, c} has missed one, {a, b, b, c} has met one twice, and {b, a, c} has left source
        // order; all three fail.
        EXPECT_EQ(walk.texts, words);
    }
}

}  // namespace
