// Forms read late: a query as INSERT target, a filtered index, SPARSE columns and RESTRICT as a
// referential action, GRANT on a securable named with its class (SCHEMA::, OBJECT::, SERVICE::),
// and ALTER INDEX kept as its own words. Every answer formats to itself a second time and keeps
// every token of the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "MssqlTestSupport.h"

namespace {

struct FormCase {
    const char* name;
    std::u16string input;
    std::u16string output;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// The text without its blanks and line breaks, in lower case: equal for two texts that hold the
// same tokens in the same order, whatever their layout and keyword case.
std::u16string Ink(const std::u16string& s)
{
    std::u16string out;
    for (char16_t c : s)
        if (!std::iswspace(static_cast<wint_t>(c)))
            out += static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

class MssqlLateForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(MssqlLateForms, FormatsKeepsTokensAndIsStable)
{
    const FormCase& c = GetParam();
    const std::u16string answer = FormatMssql(c.input);
    EXPECT_EQ(answer, c.output) << Narrow(answer);
    EXPECT_EQ(Ink(answer), Ink(c.input));
    EXPECT_EQ(FormatMssql(answer), answer);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, MssqlLateForms,
    ::testing::Values(
        FormCase{"a query as insert target", u"insert into (select a from t) values (1)",
                 CrLfLines({u"INSERT INTO (SELECT a FROM t)", u"VALUES      (1)"})},
        FormCase{"a query with an alias as insert target, a query as source",
                 u"insert (select a, b from dbo.t where b > 0) x select 1, 2 from u",
                 CrLfLines({u"INSERT (SELECT a, b FROM dbo.t WHERE b > 0) x", u"SELECT 1,", u"       2", u"FROM   u"})},
        FormCase{"a query as target and as source", u"insert into (select a from t) select 1 from u",
                 CrLfLines({u"INSERT INTO (SELECT a FROM t)", u"SELECT 1", u"FROM   u"})},
        FormCase{"a filtered index",
                 u"create unique nonclustered index ix on t (c) include (d) where c is not null with (fillfactor = 80, online = on)",
                 CrLfLines({u"CREATE UNIQUE NONCLUSTERED INDEX ix", u"  ON t (c)", u"  INCLUDE (d)", u"  WHERE c IS NOT NULL", u"  WITH (FILLFACTOR = 80, ONLINE = ON)"})},
        FormCase{"a filtered index with two conditions",
                 u"create index ix_open on dbo.orders (due) where status = 'open' and due > '20260101' on [primary]",
                 CrLfLines({u"CREATE INDEX ix_open", u"  ON dbo.orders (due)", u"  WHERE status = 'open'", u"        AND due > '20260101'", u"  ON [primary]"})},
        FormCase{"sparse columns", u"create table t (a int sparse null, b varchar(20) sparse, c int not null)",
                 CrLfLines({u"CREATE TABLE t", u"  (", u"     a INT SPARSE NULL,", u"     b VARCHAR(20) SPARSE,", u"     c INT NOT NULL", u"  )"})},
        FormCase{"restrict as referential action", u"create table t (a int references u (x) on delete restrict on update restrict)",
                 CrLfLines({u"CREATE TABLE t", u"  (", u"     a INT REFERENCES u (x) ON DELETE RESTRICT ON UPDATE RESTRICT", u"  )"})},
        FormCase{"grant on a schema", u"grant execute on schema::dbo to role1", CrLfLines({u"GRANT", u"  EXECUTE", u"  ON SCHEMA::dbo", u"TO role1"})},
        FormCase{"grant on an object with grant option", u"grant select, insert on object::dbo.t to u1, u2 with grant option",
                 CrLfLines({u"GRANT", u"  SELECT,INSERT", u"  ON OBJECT::dbo.t", u"TO u1,u2", u"WITH GRANT OPTION"})},
        FormCase{"grant on a service", u"grant control on service::s to u1", CrLfLines({u"GRANT", u"  CONTROL", u"  ON SERVICE::s", u"TO u1"})},
        FormCase{"alter index rebuild", u"ALTER INDEX ix ON dbo.t REBUILD WITH (FILLFACTOR = 80, ONLINE = ON)",
                 CrLfLines({u"ALTER INDEX ix ON dbo.t REBUILD WITH (FILLFACTOR = 80, ONLINE = ON)"})},
        FormCase{"alter index reorganize and disable", u"alter index all on t reorganize\r\nalter index ix on t disable",
                 CrLfLines({u"alter index all on t reorganize", u"", u"alter index ix on t disable"})}));

}  // namespace
