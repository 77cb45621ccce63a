// Forms real DB2 scripts write that the grammar reads rather than keeping them as typed: a MERGE
// from a VALUES table, a declared temporary table, an ordered-set aggregate and a row assignment.
// Each formats to its layout, is read without an error, keeps every token and settles.
#include <gtest/gtest.h>

#include <string>

#include "Db2TestSupport.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

namespace {

struct FormCase {
    const char* name;
    std::u16string input;
    std::u16string expected;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class Db2ScriptForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(Db2ScriptForms, AreReadLaidOutAndSettle)
{
    const FormCase& c = GetParam();
    TDb2Split split(c.input);
    split.k.Parse();
    ASSERT_GT(split.Count(), 0);
    for (int i = 0; i < split.Count(); ++i) {
        TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(i);
        EXPECT_TRUE(s->IsParsed && s->ErrorCount() == 0) << Utf8(s->RawTokenText());
    }
    const std::u16string once = FormatDb2(c.input);
    EXPECT_EQ(Utf8(once), Utf8(c.expected));
    EXPECT_EQ(Db2Words(once), Db2Words(c.input));
    EXPECT_EQ(Utf8(FormatDb2(once)), Utf8(once));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Db2ScriptForms,
    ::testing::Values(
        FormCase{"merge from a values table with its column names",
                 u"MERGE INTO t USING (VALUES (1,'a')) AS s(id,n) ON t.id = s.id WHEN MATCHED THEN UPDATE SET n = s.n "
                 u"WHEN NOT MATCHED THEN INSERT (id,n) VALUES (s.id,s.n);",
                 Db2Lines({u"MERGE INTO t", u"USING (VALUES (1, 'a')) AS s(id, n)", u"ON t.id = s.id", u"WHEN MATCHED THEN",
                           u"  UPDATE SET n = s.n", u"WHEN NOT MATCHED THEN", u"  INSERT (id,", u"          n)",
                           u"  VALUES (s.id,", u"          s.n);"})},
        FormCase{"declared temporary table with its clauses",
                 u"DECLARE GLOBAL TEMPORARY TABLE SESSION.tmp (a INT) ON COMMIT PRESERVE ROWS NOT LOGGED WITH REPLACE;",
                 Db2Lines({u"DECLARE GLOBAL TEMPORARY TABLE session.tmp", u"  (", u"     a INT", u"  )",
                           u"ON COMMIT PRESERVE ROWS", u"NOT LOGGED", u"WITH REPLACE;"})},
        FormCase{"declared temporary table like another",
                 u"DECLARE GLOBAL TEMPORARY TABLE tmp2 LIKE app.t NOT LOGGED ON ROLLBACK DELETE ROWS IN usertemp;",
                 Db2Lines({u"DECLARE GLOBAL TEMPORARY TABLE tmp2 LIKE app.t", u"NOT LOGGED", u"ON ROLLBACK DELETE ROWS",
                           u"IN usertemp;"})},
        FormCase{"ordered-set aggregate",
                 u"SELECT LISTAGG(name, ', ') WITHIN GROUP (ORDER BY name) FROM t;",
                 Db2Lines({u"SELECT Listagg(name, ', ')", u"         WITHIN GROUP (ORDER BY name)", u"FROM   t;"})},
        FormCase{"ordered-set aggregate over a partition, and within as a name",
                 u"SELECT dept, LISTAGG(name, ',') WITHIN GROUP (ORDER BY name DESC) OVER (PARTITION BY dept), within FROM t;",
                 Db2Lines({u"SELECT dept,", u"       Listagg(name, ',')", u"         WITHIN GROUP (ORDER BY name DESC) OVER (",
                           u"           PARTITION BY dept),", u"       within", u"FROM   t;"})},
        FormCase{"row assignment from a subquery",
                 u"UPDATE t SET (a,b) = (SELECT x, y FROM u WHERE u.id = t.id);",
                 Db2Lines({u"UPDATE t", u"SET    (a, b) = (SELECT x,", u"                        y",
                           u"                 FROM   u", u"                 WHERE  u.id = t.id);"})}));

INSTANTIATE_TEST_SUITE_P(
    ValuesInto, Db2ScriptForms,
    ::testing::Values(FormCase{"one value into a host variable", u"values current date into :d;",
                               Db2Lines({u"VALUES CURRENT DATE", u"INTO :d;"})},
                      FormCase{"rows into host variables and a name", u"values (1, 'a'), (2, 'b') into :x, y;",
                               Db2Lines({u"VALUES (1, 'a'),", u"       (2, 'b')", u"INTO :x, y;"})}));

}  // namespace
