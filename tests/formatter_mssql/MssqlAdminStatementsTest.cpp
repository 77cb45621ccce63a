// Administrative statements read as their first words and a run of tokens: ALTER DATABASE,
// logins, users and roles, partition functions and schemes, ALTER INDEX, UPDATE STATISTICS,
// CREATE SYNONYM, BACKUP and RESTORE. Each is laid out over clause lines with its option words
// as keywords, keeps every token and settles; a run without its object or with parentheses
// that do not close is kept as typed.
#include <gtest/gtest.h>

#include <string>

#include "MssqlTestSupport.h"

namespace {

TEST(MssqlAdminStatements, EachFormIsLaidOutOverClauseLines)
{
    const struct {
        const char16_t* input;
        std::u16string answer;
    } cases[] = {
        {u"alter database SalesDb set recovery simple with no_wait",
         CrLfLines({u"ALTER DATABASE salesdb", u"  SET RECOVERY SIMPLE", u"  WITH NO_WAIT"})},
        {u"alter database [Sales] set single_user with rollback after 30 seconds",
         CrLfLines({u"ALTER DATABASE [Sales]", u"  SET SINGLE_USER", u"  WITH ROLLBACK AFTER 30 SECONDS"})},
        {u"alter database SalesDb modify file (name = SalesDb_log, size = 512MB, filegrowth = 64MB)",
         CrLfLines({u"ALTER DATABASE salesdb", u"  MODIFY FILE (NAME = salesdb_log, SIZE = 512MB, FILEGROWTH = 64MB)"})},
        {u"create login app_reader with password = 'S3cret!x', default_database = SalesDb, check_policy = off",
         CrLfLines({u"CREATE LOGIN app_reader",
                    u"  WITH PASSWORD = 'S3cret!x', DEFAULT_DATABASE = salesdb, CHECK_POLICY = OFF"})},
        {u"alter login app_reader disable", CrLfLines({u"ALTER LOGIN app_reader", u"  DISABLE"})},
        {u"create user app_reader for login app_reader with default_schema = dbo",
         CrLfLines({u"CREATE USER app_reader", u"  FOR LOGIN app_reader", u"  WITH DEFAULT_SCHEMA = dbo"})},
        {u"create role reporting authorization dbo", CrLfLines({u"CREATE ROLE reporting", u"  AUTHORIZATION dbo"})},
        {u"alter role reporting add member app_reader", CrLfLines({u"ALTER ROLE reporting", u"  ADD MEMBER app_reader"})},
        {u"create partition function pfYear (date) as range right for values ('2024-01-01', '2025-01-01')",
         CrLfLines({u"CREATE PARTITION FUNCTION pfyear (date)", u"  AS RANGE RIGHT",
                    u"  FOR VALUES ('2024-01-01', '2025-01-01')"})},
        {u"create partition scheme psYear as partition pfYear all to ([PRIMARY])",
         CrLfLines({u"CREATE PARTITION SCHEME psyear", u"  AS PARTITION pfyear ALL", u"  TO ([PRIMARY])"})},
        {u"alter partition function pfYear() merge range ('2024-01-01')",
         CrLfLines({u"ALTER PARTITION FUNCTION pfyear()", u"  MERGE RANGE ('2024-01-01')"})},
        {u"alter partition scheme psYear next used [PRIMARY]",
         CrLfLines({u"ALTER PARTITION SCHEME psyear", u"  NEXT USED [PRIMARY]"})},
        {u"alter index all on dbo.Orders rebuild partition = 3 with (online = on)",
         CrLfLines({u"ALTER INDEX ALL", u"  ON dbo.orders", u"  REBUILD PARTITION = 3", u"  WITH (ONLINE = ON)"})},
        {u"update statistics dbo.Orders ix_date with fullscan, norecompute",
         CrLfLines({u"UPDATE STATISTICS dbo.orders ix_date", u"  WITH FULLSCAN, NORECOMPUTE"})},
        {u"create synonym dbo.Cust for Crm.dbo.Customers", CrLfLines({u"CREATE SYNONYM dbo.cust", u"  FOR crm.dbo.customers"})},
        {u"backup database SalesDb to disk = N'D:\\bak\\s.bak' with compression, init, stats = 10",
         CrLfLines({u"BACKUP DATABASE salesdb", u"  TO DISK = N'D:\\bak\\s.bak'", u"  WITH COMPRESSION, INIT, STATS = 10"})},
        // The TO of MOVE belongs to the WITH options: no clause breaks after WITH.
        {u"restore database SalesDb from disk = 'x.bak' with move 'a' to 'b.mdf', replace, norecovery",
         CrLfLines({u"RESTORE DATABASE salesdb", u"  FROM DISK = 'x.bak'", u"  WITH MOVE 'a' TO 'b.mdf', REPLACE, NORECOVERY"})},
    };
    for (const auto& c : cases)
        CheckMssqlFormKeepsTokens(c.input, c.answer);
}

TEST(MssqlAdminStatements, KeywordCaseAndNestingFollowTheOptions)
{
    EXPECT_EQ(FormatMssql(u"ALTER ROLE Reporting ADD MEMBER AppReader;", {{"CapitalizationKeywords", "1"}}),
              CrLfLines({u"alter role reporting", u"  add member appreader;"}));
    // Nested in a block the clause lines are indented from the statement's own column.
    EXPECT_EQ(FormatMssql(u"if @full = 1 backup database d to disk = 'f' with init"),
              CrLfLines({u"IF @full = 1", u"  BACKUP DATABASE d", u"    TO DISK = 'f'", u"    WITH INIT"}));
}

TEST(MssqlAdminStatements, IncompleteRunsAreKeptAsTyped)
{
    const char16_t* const nearMisses[] = {
        u"alter database d set recovery simple with (online = on",
        u"alter partition function pf( split range (1)",
        u"create login",
        u"update statistics",
        u"backup database d to disk = 'x' with init)",
        u"alter index ix on t rebuild with (online = on",
        u"alter server role [bulkadmin] add member [loader]",
    };
    for (const char16_t* text : nearMisses)
        EXPECT_EQ(FormatMssql(text), std::u16string(text) + u"\r\n") << Narrow(text);
}

}  // namespace
