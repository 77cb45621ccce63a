// T-SQL forms of newer scripts: ORDER BY with OFFSET and FETCH, laid out as a clause under the
// query, and the conversions TRY_CAST, TRY_CONVERT, PARSE and TRY_PARSE laid out as CAST and
// CONVERT are.
#include <gtest/gtest.h>

#include "MssqlTestSupport.h"

// OFFSET starts its line under ORDER BY, FETCH follows it there; values may be variables or
// expressions, in a subquery, after a set operation, and a cursor's FETCH after a ";" stays one.
TEST(MssqlOffsetFetch, LaidOutUnderOrderBy)
{
    CheckMssqlFormatCases({
        {u"select a, b from t order by a offset 10 rows fetch next 5 rows only",
         CrLfLines({u"SELECT a,", u"       b", u"FROM   t", u"ORDER  BY a", u"OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY"})},
        {u"select a from t order by a desc, b offset (@page - 1) * @size row fetch first @size row only",
         CrLfLines({u"SELECT a", u"FROM   t", u"ORDER  BY a DESC,", u"          b",
                    u"OFFSET (@page - 1) * @size ROW FETCH FIRST @size ROW ONLY"})},
        {u"select * from (select a from t order by a offset 0 rows) x",
         CrLfLines({u"SELECT *", u"FROM   (SELECT a", u"        FROM   t", u"        ORDER  BY a", u"        OFFSET 0 ROWS) x"})},
        {u"select a from t union select b from u order by 1 offset 2 rows",
         CrLfLines({u"SELECT a", u"FROM   t", u"UNION", u"SELECT b", u"FROM   u", u"ORDER  BY 1", u"OFFSET 2 ROWS"})},
        {u"select a from t order by a offset 1 rows; fetch next from c",
         CrLfLines({u"SELECT a", u"FROM   t", u"ORDER  BY a", u"OFFSET 1 ROWS;", u"", u"FETCH NEXT FROM c"})},
    });
}

// OFFSET without ROWS, or FETCH without ONLY, is no T-SQL.
TEST(MssqlOffsetFetch, IncompleteFormsAreRefused)
{
    for (const std::u16string text : {u"select a from t order by a offset 10", u"select a from t order by a offset 1 rows fetch next 5 rows"})
        EXPECT_EQ(FormatMssql(text), MssqlNotValid(text)) << Narrow(text);
}

TEST(MssqlConversions, TryCastTryConvertParse)
{
    CheckMssqlFormatCases({
        {u"select try_cast(a as int), try_convert(int, a), try_convert(varchar(10), d, 120) from t",
         CrLfLines({u"SELECT Try_cast(a AS INT),", u"       Try_convert(INT, a),", u"       Try_convert(VARCHAR(10), d, 120)",
                    u"FROM   t"})},
        {u"select parse(a as date using 'en-US'), try_parse(b as money) from t",
         CrLfLines({u"SELECT Parse(a AS DATE USING 'en-US'),", u"       Try_parse(b AS MONEY)", u"FROM   t"})},
        {u"select a from t where try_cast(@v as int) is null",
         CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  Try_cast(@v AS INT) IS NULL"})},
    });
}

// A view may order its rows only with TOP, OFFSET or FOR XML; without them the statement is
// kept as typed (the view rule's error), with them it is laid out.
TEST(MssqlViewOrderBy, NeedsTopOffsetOrForXml)
{
    EXPECT_EQ(FormatMssql(u"create view v as select a from t order by a"),
              CrLfLines({u"create view v as select a from t order by a"}));
    CheckMssqlFormatCases({
        {u"create view v as select top 5 a from t order by a",
         CrLfLines({u"CREATE VIEW v", u"AS", u"  SELECT TOP 5 a", u"  FROM   t", u"  ORDER  BY a"})},
        {u"create view v as select a from t order by a offset 0 rows",
         CrLfLines({u"CREATE VIEW v", u"AS", u"  SELECT a", u"  FROM   t", u"  ORDER  BY a", u"  OFFSET 0 ROWS"})},
    });
}

// A temporal table source: FOR SYSTEM_TIME with its period, before the alias; FOR XML after the
// query stays the query's.
TEST(MssqlTemporalTables, ForSystemTimeOnATableSource)
{
    CheckMssqlFormatCases({
        {u"select * from dbo.emp for system_time as of @t e where e.id = 1",
         CrLfLines({u"SELECT *", u"FROM   dbo.emp FOR SYSTEM_TIME AS OF @t e", u"WHERE  e.id = 1"})},
        {u"select e.id from dbo.emp for system_time between '2020-01-01' and '2021-01-01' as e "
         u"join dbo.d for system_time all d on d.id = e.d",
         CrLfLines({u"SELECT e.id", u"FROM   dbo.emp FOR SYSTEM_TIME BETWEEN '2020-01-01' AND '2021-01-01' AS e",
                    u"       JOIN dbo.d FOR SYSTEM_TIME ALL d", u"         ON d.id = e.d"})},
        {u"select * from t for system_time contained in ('2020-01-01', '2021-01-01')",
         CrLfLines({u"SELECT *", u"FROM   t FOR SYSTEM_TIME CONTAINED IN ('2020-01-01', '2021-01-01')"})},
        {u"select * from t for system_time from @a to @b for xml auto",
         CrLfLines({u"SELECT *", u"FROM   t FOR SYSTEM_TIME FROM @a TO @b", u"FOR XML AUTO"})},
    });
}

// OPENJSON as a table source, with or without its column schema (a path and AS JSON per column).
TEST(MssqlOpenJson, WithAndWithoutSchema)
{
    CheckMssqlFormatCases({
        {u"select j.id, j.n from dbo.docs t cross apply openjson(t.doc) with (id int '$.id', n nvarchar(50) '$.name' as json) j",
         CrLfLines({u"SELECT j.id,", u"       j.n", u"FROM   dbo.docs t",
                    u"       CROSS APPLY OPENJSON(t.doc) WITH (id INT '$.id', n NVARCHAR(50) '$.name' AS JSON) j"})},
        {u"select * from openjson(@js, '$.items') as x",
         CrLfLines({u"SELECT *", u"FROM   OPENJSON(@js, '$.items') AS x"})},
        {u"select * from openjson(@js) with (a int, b nvarchar(max) as json)",
         CrLfLines({u"SELECT *", u"FROM   OPENJSON(@js) WITH (a INT, b NVARCHAR(MAX) AS JSON)"})},
    });
}

// A system-versioned table: its period columns, its period among the elements and the table
// options after the parentheses; the words stay names where they are no such clause.
TEST(MssqlTemporalTables, PeriodColumnsAndTableOptions)
{
    CheckMssqlFormatCases({
        {u"create table dbo.emp (id int not null primary key, vfrom datetime2 generated always as row start hidden not null, "
         u"vto datetime2 generated always as row end hidden not null, period for system_time (vfrom, vto)) "
         u"with (system_versioning = on (history_table = dbo.emp_h))",
         CrLfLines({u"CREATE TABLE dbo.emp", u"  (", u"     id    INT NOT NULL PRIMARY KEY,",
                    u"     vfrom DATETIME2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL,",
                    u"     vto   DATETIME2 GENERATED ALWAYS AS ROW END HIDDEN NOT NULL,",
                    u"     PERIOD FOR SYSTEM_TIME (vfrom, vto)", u"  )",
                    u"WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.emp_h))"})},
        {u"create table t (a int) with (data_compression = page)",
         CrLfLines({u"CREATE TABLE t", u"  (", u"     a INT", u"  )", u"WITH (DATA_COMPRESSION = PAGE)"})},
        {u"create index ix on t (a) with (data_compression = row, online = on)",
         CrLfLines({u"CREATE INDEX ix", u"  ON t (a)", u"  WITH (DATA_COMPRESSION = ROW, ONLINE = ON)"})},
        {u"create table generated (always int, hidden int, period int)",
         CrLfLines({u"CREATE TABLE generated", u"  (", u"     always INT,", u"     hidden INT,", u"     period INT", u"  )"})},
    });
}

// Forms of newer scripts that read as they are: DROP ... IF EXISTS on several names, CREATE OR
// ALTER, IIF, CONCAT_WS, STRING_AGG ... WITHIN GROUP, THROW with and without arguments.
TEST(MssqlModernScripts, DropIfExistsCreateOrAlterAndNewFunctions)
{
    CheckMssqlFormatCases({
        {u"drop table if exists dbo.a, dbo.b", CrLfLines({u"DROP TABLE IF EXISTS dbo.a, dbo.b"})},
        {u"drop view if exists dbo.v1, dbo.v2", CrLfLines({u"DROP VIEW IF EXISTS dbo.v1, dbo.v2"})},
        {u"drop procedure if exists dbo.p", CrLfLines({u"DROP PROCEDURE IF EXISTS dbo.p"})},
        {u"drop function if exists dbo.f", CrLfLines({u"DROP FUNCTION IF EXISTS dbo.f"})},
        {u"drop trigger if exists dbo.tr, dbo.tr2", CrLfLines({u"DROP TRIGGER IF EXISTS dbo.tr, dbo.tr2"})},
        {u"drop function dbo.f\r\nif 1 = 1 select 1",
         CrLfLines({u"DROP FUNCTION dbo.f", u"", u"IF 1 = 1", u"  SELECT 1"})},
        {u"create or alter view dbo.v as select 1 as a", CrLfLines({u"CREATE OR ALTER VIEW dbo.v", u"AS", u"  SELECT 1 AS a"})},
        {u"select string_agg(x, ',') within group (order by x), iif(a > 1, 'y', 'n'), concat_ws('-', a, b) from t",
         CrLfLines({u"SELECT String_agg(x, ',')", u"         WITHIN GROUP (ORDER BY x),", u"       Iif(a > 1, 'y', 'n'),",
                    u"       Concat_ws('-', a, b)", u"FROM   t"})},
        {u"throw 50000, 'm', 1;", CrLfLines({u"THROW 50000, 'm', 1;"})},
        {u"begin try select 1/0 end try begin catch throw; end catch",
         CrLfLines({u"BEGIN TRY", u"  SELECT 1 / 0", u"END TRY", u"", u"BEGIN CATCH", u"  THROW;", u"END CATCH"})},
    });
}
