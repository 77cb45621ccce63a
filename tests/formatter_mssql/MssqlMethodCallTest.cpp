// Methods called on a variable, on a value in parentheses and on a query in parentheses (the
// FOR XML PATH concatenation scripts use), and an xml variable's nodes() as a table source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"

namespace {

struct TMethodCase {
    const char16_t* input;
    std::u16string answer;
};

TEST(MssqlMethodCalls, MethodsOfVariablesParenthesesAndQueries)
{
    const std::vector<TMethodCase> cases = {
        {u"SELECT STUFF((SELECT ',' + name FROM sys.tables FOR XML PATH(''), TYPE).value('.','NVARCHAR(MAX)'),1,1,'') AS names",
         CrLfLines({u"SELECT Stuff((SELECT ',' + name FROM sys.tables FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)'), 1, 1, '') AS names"})},
        {u"select (x).m(), @c.ToString(), @x.value('(/r/@a)[1]', 'int').ToString() from t",
         CrLfLines({u"SELECT (x).m(),", u"       @c.tostring(),", u"       @x.value('(/r/@a)[1]', 'int').tostring()", u"FROM   t"})},
        {u"select t.c.value('.', 'int') from @x.nodes('/r') t(c)",
         CrLfLines({u"SELECT t.c.Value('.', 'int')", u"FROM   @x.nodes('/r') t(c)"})},
        {u"set @s = (select name + ';' from t for xml path('')).value('.', 'varchar(max)')",
         CrLfLines({u"SET @s = (SELECT name + ';' FROM t FOR XML PATH('')).value('.', 'varchar(max)')"})},
    };
    for (const TMethodCase& c : cases) {
        const std::u16string once = FormatMssql(c.input);
        EXPECT_EQ(once, c.answer) << Narrow(c.input);
        EXPECT_EQ(FormatMssql(once), once) << Narrow(c.input);
    }
}

}  // namespace
