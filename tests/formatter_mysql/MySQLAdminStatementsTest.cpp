// MySQL statements read as their words that administer rather than query: GRANT and REVOKE over
// clause lines, events with their schedule and body on lines of their own, prepared statements
// and table maintenance on one line, their option words as keywords. Each keeps every token
// and settles; an event whose body is a block, and statements close to these, stay as typed.
#include <gtest/gtest.h>

#include <string>

#include "MySQLTestSupport.h"
#include "support/FormatterCases.h"

namespace {

INSTANTIATE_TEST_SUITE_P(
    AdminStatements, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"grant with grant option", u"grant select, insert on shop.* to 'app'@'%' with grant option;",
                   MySQLLines({u"GRANT SELECT, INSERT", u"  ON shop.*", u"  TO 'app'@'%'", u"  WITH GRANT OPTION;"})},
        GoldenCase{"grant on a procedure", u"GRANT EXECUTE ON PROCEDURE shop.award TO 'loyalty'@'%';",
                   MySQLLines({u"GRANT EXECUTE", u"  ON PROCEDURE shop.award", u"  TO 'loyalty'@'%';"})},
        GoldenCase{"revoke", u"revoke all privileges on shop.orders from 'app'@'%';",
                   MySQLLines({u"REVOKE ALL PRIVILEGES", u"  ON shop.orders", u"  FROM 'app'@'%';"})},
        GoldenCase{"prepared statement, its execution and release",
                   u"prepare stmt from 'SELECT * FROM orders WHERE id = ?';\nexecute stmt using @oid;\ndeallocate prepare stmt;",
                   MySQLLines({u"PREPARE stmt FROM 'SELECT * FROM orders WHERE id = ?';", u"",
                               u"EXECUTE stmt USING @oid;", u"", u"DEALLOCATE PREPARE stmt;"})},
        GoldenCase{"table maintenance",
                   u"analyze table orders, customers;\noptimize no_write_to_binlog table orders;\ncheck table orders for upgrade;\nrepair table orders quick;",
                   MySQLLines({u"ANALYZE TABLE orders, customers;", u"", u"OPTIMIZE NO_WRITE_TO_BINLOG TABLE orders;", u"",
                               u"CHECK TABLE orders FOR UPGRADE;", u"", u"REPAIR TABLE orders QUICK;"})},
        GoldenCase{"an event over its clause lines",
                   u"create event if not exists ev_purge on schedule every 1 day starts '2024-01-01 03:00:00' "
                   u"on completion preserve enable comment 'nightly' do delete from hits where d < curdate() - interval 1 year;",
                   MySQLLines({u"CREATE EVENT IF NOT EXISTS ev_purge", u"  ON SCHEDULE EVERY 1 DAY STARTS '2024-01-01 03:00:00'",
                               u"  ON COMPLETION PRESERVE", u"  ENABLE", u"  COMMENT 'nightly'",
                               u"  DO DELETE FROM hits WHERE d < curdate() - INTERVAL 1 YEAR;"})},
        GoldenCase{"alter and drop an event",
                   u"alter event ev on schedule every 12 hour enable;\nalter event ev disable;\ndrop event if exists ev;",
                   MySQLLines({u"ALTER EVENT ev", u"  ON SCHEDULE EVERY 12 HOUR", u"  ENABLE;", u"", u"ALTER EVENT ev",
                               u"  DISABLE;", u"", u"DROP EVENT IF EXISTS ev;"})}));

TEST(MySQLAdminStatements, TheyAreStatementsOfTheirOwnTypes)
{
    const struct {
        const char16_t* text;
        TSqlStatementType type;
    } cases[] = {
        {u"GRANT SELECT ON shop.* TO 'app'@'%'", sstMySQLGrant}, {u"REVOKE ALL ON shop.* FROM 'app'@'%'", sstMySQLRevoke},
        {u"ANALYZE TABLE t", sstMySQLAnalyzeTable},               {u"OPTIMIZE TABLE t", sstMySQLOptimizeTable},
        {u"PREPARE s FROM 'select 1'", sstMySQLPrepare},         {u"EXECUTE s USING @a", sstMySQLExecute},
        {u"DEALLOCATE PREPARE s", sstMySQLDeallocatePrepare},    {u"CHECK TABLE t", sstMySQLCheckTable},
    };
    for (const auto& c : cases) {
        const std::u16string script = u"select 1;\n" + std::u16string(c.text) + u";\nselect 2;";
        TMySQLSplit s(script);
        ASSERT_EQ(s.Count(), 3) << Utf8(script);
        EXPECT_EQ(s.Types()[1], c.type) << Utf8(script);
    }
}

TEST(MySQLAdminStatements, NearMissesStayAsTypedOrRefused)
{
    // An event whose body is a block (its words are read only up to a ";") and statements of no
    // words rule stand as typed among the others.
    for (const char16_t* text : {u"create event e on schedule every 1 day do begin delete from t; end", u"FLUSH PRIVILEGES"}) {
        const std::u16string script = std::u16string(text) + u";\nselect 1;";
        EXPECT_EQ(Utf8(FormatMySQL(script)), Utf8(std::u16string(text) + u";\r\n\r\nSELECT 1;\r\n")) << Utf8(script);
    }
    // A CREATE or ALTER of a word that is no event is no statement: the text is refused.
    for (const char16_t* text : {u"create schedule e on t", u"alter eventx e disable"}) {
        const std::u16string script = std::u16string(text) + u";\nselect 1;";
        EXPECT_EQ(Utf8(FormatMySQL(script)), Utf8(MySQLNotValid(script))) << Utf8(script);
    }
}

}  // namespace
