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
        // The query whose method is called is laid out as any subquery; the methods follow its ")".
        {u"SELECT STUFF((SELECT ',' + name FROM sys.tables FOR XML PATH(''), TYPE).value('.','NVARCHAR(MAX)'),1,1,'') AS names",
         CrLfLines({u"SELECT Stuff((SELECT ',' + name", u"              FROM   sys.tables",
                    u"              FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)'), 1, 1, '') AS names"})},
        {u"select (select 1 for xml path('')).query('x').value('.', 'int') from t",
         CrLfLines({u"SELECT (SELECT 1", u"        FOR XML PATH('')).query('x').value('.', 'int')", u"FROM   t"})},
        {u"select (x).m(), @c.ToString(), @x.value('(/r/@a)[1]', 'int').ToString() from t",
         CrLfLines({u"SELECT (x).m(),", u"       @c.ToString(),", u"       @x.value('(/r/@a)[1]', 'int').ToString()", u"FROM   t"})},
        // The methods of CLR types keep the case they are written in; the xml methods, which
        // exist only in small letters, are written in small letters.
        {u"select @h.GetAncestor(1), geometry::STGeomFromText(@w, 0), @p.STDistance(@q), t.c.Value('.', 'int') from t",
         CrLfLines({u"SELECT @h.GetAncestor(1),", u"       geometry::STGeomFromText(@w, 0),", u"       @p.STDistance(@q),",
                    u"       t.c.value('.', 'int')", u"FROM   t"})},
        {u"set @x.MODIFY('delete /a')", CrLfLines({u"SET @x.modify('delete /a')"})},
        {u"select t.c.value('.', 'int') from @x.nodes('/r') t(c)",
         CrLfLines({u"SELECT t.c.value('.', 'int')", u"FROM   @x.nodes('/r') t(c)"})},
        {u"set @s = (select name + ';' from t for xml path('')).value('.', 'varchar(max)')",
         CrLfLines({u"SET @s = (SELECT name + ';'", u"          FROM   t", u"          FOR XML PATH('')).value('.', 'varchar(max)')"})},
    };
    for (const TMethodCase& c : cases) {
        const std::u16string once = FormatMssql(c.input);
        EXPECT_EQ(once, c.answer) << Narrow(c.input);
        EXPECT_EQ(FormatMssql(once), once) << Narrow(c.input);
    }
}

}  // namespace
