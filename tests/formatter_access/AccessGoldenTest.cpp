// FormatSQL with vendor 3: crosstab, parameter query, data changes and table statements under the
// default layout; the saved queries of an Access application format, keep every token, parse and
// settle.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AccessTestSupport.h"
#include "facade/LibraryEntry.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "support/FormatterCases.h"

namespace {

// Checks the Access formatter from three sides. A table of single statements pins the exact
// layout, script files of saved queries must parse, keep their words and settle, and three texts
// are formatted again and again with one token cut out. The first two are parameterized suites and
// the last is a plain test with its own loop. They share no state: each formats through
// FormatAccess, and the script and cut-token tests also split the text with TAccessSplit to reach
// its statements or tokens. Only the table knows the expected layout; the others compare an answer
// with its own input.
class AccessGolden : public ::testing::TestWithParam<GoldenCase> {};

// Only the layout is checked here. A case whose expected text drops a word or would change on a
// second pass still passes, so write the expected lines with care.
TEST_P(AccessGolden, FormatsToTheExpectedText)
{
    const GoldenCase& c = GetParam();
    // Both sides are turned into UTF-8, so a mismatch is printed as plain text.
    EXPECT_EQ(Utf8(FormatAccess(c.input)), Utf8(c.expected));
}

// The padding follows from the text. "SELECT DISTINCTROW TOP 10 PERCENT " is 34 characters, so the
// next columns stand behind 34 blanks; the Iif call is 42 characters and the Nz call 16, so 27
// blanks follow the latter to bring both AS words into one column. In CREATE TABLE the types line
// up one blank past lastname, the longest column name. DELETE keeps FROM on its line for a single
// table, but a join or a list of tables moves it to the next. The last two cases show that an
// unread statement keeps its typed layout and is not refused.
INSTANTIATE_TEST_SUITE_P(
    Statements, AccessGolden,
    ::testing::Values(
        GoldenCase{"crosstab",
                   u"TRANSFORM Sum(o.Amount) AS Total SELECT o.Region, Count(*) AS n FROM Orders AS o GROUP BY o.Region "
                   u"PIVOT Format(o.OrderDate, 'yyyy') IN ('2019', '2020');",
                   AccessLines({u"TRANSFORM Sum(o.amount) AS total", u"SELECT o.region,", u"       Count(*) AS n",
                                u"FROM   orders AS o", u"GROUP  BY o.region",
                                u"PIVOT Format(o.orderdate, 'yyyy') IN ('2019', '2020');"})},
        GoldenCase{"parameter query",
                   u"PARAMETERS [Start] DATE, [End] DATE;\nSELECT * FROM Orders WHERE OrderDate BETWEEN [Start] AND [End];",
                   AccessLines({u"PARAMETERS [Start] DATE, [End] DATE;", u"", u"SELECT *", u"FROM   orders",
                                u"WHERE  orderdate BETWEEN [Start] AND [End];"})},
        GoldenCase{"postfix and infix percent, a table function in FROM",
                   u"SELECT Price %, Price % 3 AS r FROM Rates(2021) AS x WHERE Price % > 10;",
                   AccessLines({u"SELECT price %,", u"       price % 3 AS r", u"FROM   rates(2021) AS x",
                                u"WHERE  price % > 10;"})},
        GoldenCase{"saved query with joins in parentheses",
                   u"SELECT DISTINCTROW TOP 10 PERCENT c.CompanyName, IIf(IsNull(o.ShipDate), 'Open', 'Shipped') AS Status, "
                   u"Nz(o.Freight, 0) AS Freight FROM (Customers AS c INNER JOIN Orders AS o ON c.CustomerID = o.CustomerID) "
                   u"LEFT JOIN Shippers AS s ON o.ShipVia = s.ShipperID WHERE o.OrderDate >= #1/1/2020# AND "
                   u"o.OrderDate < #1/1/2021# ORDER BY c.CompanyName;",
                   AccessLines({u"SELECT DISTINCTROW TOP 10 PERCENT c.companyname,",
                                u"                                  Iif(Isnull(o.shipdate), 'Open', 'Shipped') AS status,",
                                u"                                  Nz(o.freight, 0)                           AS freight",
                                u"FROM   (customers AS c", u"        INNER JOIN orders AS o",
                                u"                ON c.customerid = o.customerid)", u"       LEFT JOIN shippers AS s",
                                u"              ON o.shipvia = s.shipperid", u"WHERE  o.orderdate >= #1/1/2020#",
                                u"       AND o.orderdate < #1/1/2021#", u"ORDER  BY c.companyname;"})},
        GoldenCase{"append query",
                   u"INSERT INTO Archive (ID, Name) SELECT ID, Name FROM Customers WHERE Active = False;",
                   AccessLines({u"INSERT INTO archive", u"            (id,", u"             name)", u"SELECT id,",
                                u"       name", u"FROM   customers", u"WHERE  active = false;"})},
        GoldenCase{"append query into a query",
                   u"INSERT INTO (SELECT ID, Name FROM Customers WHERE Active = True) VALUES (7, 'Ann');",
                   AccessLines({u"INSERT INTO (SELECT id, name FROM customers WHERE active = true)", u"VALUES      (7,",
                                u"             'Ann');"})},
        GoldenCase{"append query into a query, without INTO",
                   u"INSERT (SELECT ID FROM Customers) SELECT ID FROM Prospects WHERE Won = True;",
                   AccessLines({u"INSERT (SELECT id FROM customers)", u"SELECT id", u"FROM   prospects",
                                u"WHERE  won = true;"})},
        GoldenCase{"owner's rights on a select query",
                   u"SELECT c.Name, c.City FROM Customers AS c WHERE c.Country = 'Germany' ORDER BY c.Name "
                   u"WITH OWNERACCESS OPTION;",
                   AccessLines({u"SELECT c.name,", u"       c.city", u"FROM   customers AS c",
                                u"WHERE  c.country = 'Germany'", u"ORDER  BY c.name", u"WITH OWNERACCESS OPTION;"})},
        GoldenCase{"owner's rights after a table name, written in lower case",
                   u"select * from Orders with owneraccess option;", AccessLines({u"SELECT *", u"FROM   orders", u"WITH OWNERACCESS OPTION;"})},
        GoldenCase{"owner's rights on a query in parentheses", u"(SELECT a FROM t) WITH OWNERACCESS OPTION;",
                   AccessLines({u"(SELECT a", u" FROM   t)", u"WITH OWNERACCESS OPTION;"})},
        GoldenCase{"owner's rights on a union", u"SELECT a FROM t UNION SELECT b FROM u WITH OWNERACCESS OPTION;",
                   AccessLines({u"SELECT a", u"FROM   t", u"UNION", u"SELECT b", u"FROM   u", u"WITH OWNERACCESS OPTION;"})},
        GoldenCase{"owner's rights on a crosstab",
                   u"TRANSFORM Sum(Amount) SELECT Region FROM Orders GROUP BY Region PIVOT Year WITH OWNERACCESS OPTION;",
                   AccessLines({u"TRANSFORM Sum(amount)", u"SELECT region", u"FROM   orders", u"GROUP  BY region", u"PIVOT year",
                                u"WITH OWNERACCESS OPTION;"})},
        GoldenCase{"owner's rights on data changes",
                   u"INSERT INTO Archive SELECT * FROM Orders WITH OWNERACCESS OPTION; "
                   u"UPDATE Orders SET a = 1 WHERE b = 2 WITH OWNERACCESS OPTION; "
                   u"DELETE FROM Orders WHERE a = 1 WITH OWNERACCESS OPTION;",
                   AccessLines({u"INSERT INTO archive", u"SELECT *", u"FROM   orders", u"WITH OWNERACCESS OPTION;", u"",
                                u"UPDATE orders", u"SET    a = 1", u"WHERE  b = 2", u"WITH OWNERACCESS OPTION;", u"",
                                u"DELETE FROM orders", u"WHERE  a = 1", u"WITH OWNERACCESS OPTION;"})},
        GoldenCase{"update query",
                   u"UPDATE Orders SET Orders.Discount = 0.1, Orders.Note = 'x' WHERE Orders.Country = 'Germany';",
                   AccessLines({u"UPDATE orders", u"SET    orders.discount = 0.1,", u"       orders.note = 'x'",
                                u"WHERE  orders.country = 'Germany';"})},
        GoldenCase{"delete query", u"DELETE Orders.* FROM Orders WHERE OrderDate < #1/1/2000#;",
                   AccessLines({u"DELETE orders.* FROM orders", u"WHERE  orderdate < #1/1/2000#;"})},
        GoldenCase{"delete query over a join, with DISTINCTROW",
                   u"DELETE DISTINCTROW Orders.* FROM Orders LEFT JOIN Customers ON Orders.CustomerID = Customers.CustomerID "
                   u"WHERE Customers.CustomerID Is Null;",
                   AccessLines({u"DELETE DISTINCTROW orders.*", u"FROM   orders", u"       LEFT JOIN customers",
                                u"              ON orders.customerid = customers.customerid",
                                u"WHERE  customers.customerid IS NULL;"})},
        GoldenCase{"delete query over a join of three tables",
                   u"DELETE o.* FROM (Orders AS o INNER JOIN Lines AS l ON o.ID = l.OrderID) INNER JOIN Products AS p "
                   u"ON l.ProductID = p.ID WHERE p.Discontinued = True;",
                   AccessLines({u"DELETE o.*", u"FROM   (orders AS o", u"        INNER JOIN lines AS l",
                                u"                ON o.id = l.orderid)", u"       INNER JOIN products AS p",
                                u"               ON l.productid = p.id", u"WHERE  p.discontinued = true;"})},
        GoldenCase{"delete query over a list of tables",
                   u"DELETE DISTINCTROW o.* FROM Orders AS o, Customers AS c WHERE o.CustomerID = c.ID AND c.Closed = True;",
                   AccessLines({u"DELETE DISTINCTROW o.*", u"FROM   orders AS o,", u"       customers AS c",
                                u"WHERE  o.customerid = c.id", u"       AND c.closed = true;"})},
        GoldenCase{"delete query with DISTINCTROW alone", u"DELETE DISTINCTROW FROM Orders WHERE Shipped = False;",
                   AccessLines({u"DELETE DISTINCTROW FROM orders", u"WHERE  shipped = false;"})},
        GoldenCase{"create table",
                   u"CREATE TABLE Employees (ID COUNTER CONSTRAINT pk PRIMARY KEY, LastName TEXT(50) NOT NULL, "
                   u"Salary CURRENCY, DeptID INTEGER, CONSTRAINT fk FOREIGN KEY (DeptID) REFERENCES Departments (ID) "
                   u"ON DELETE SET NULL);",
                   AccessLines({u"CREATE TABLE employees", u"  (", u"     id       COUNTER CONSTRAINT pk PRIMARY KEY,",
                                u"     lastname TEXT(50) NOT NULL,", u"     salary   CURRENCY,", u"     deptid   INTEGER,",
                                u"     CONSTRAINT fk FOREIGN KEY (deptid) REFERENCES departments (id) ON DELETE SET NULL",
                                u"  );"})},
        GoldenCase{"columns added with the COLUMN word", u"ALTER TABLE tblLog ADD COLUMN UserName TEXT(50), Notes MEMO;",
                   AccessLines({u"ALTER TABLE tbllog", u"  ADD COLUMN username TEXT(50), notes MEMO;"})},
        GoldenCase{"a query in FROM laid out over its lines",
                   u"SELECT q.CustomerID FROM (SELECT CustomerID, Count(*) AS n FROM Orders GROUP BY CustomerID) AS q WHERE q.n > 5;",
                   AccessLines({u"SELECT q.customerid", u"FROM   (SELECT customerid,", u"               Count(*) AS n",
                                u"        FROM   orders", u"        GROUP  BY customerid) AS q", u"WHERE  q.n > 5;"})},
        GoldenCase{"a dropped column", u"ALTER TABLE Suppliers DROP COLUMN Fax;",
                   AccessLines({u"ALTER TABLE suppliers", u"  DROP COLUMN fax;"})},
        GoldenCase{"an altered column", u"ALTER TABLE Suppliers ALTER COLUMN Phone TEXT(30);",
                   AccessLines({u"ALTER TABLE suppliers", u"  ALTER COLUMN phone TEXT(30);"})},
        GoldenCase{"an added and a dropped constraint",
                   u"ALTER TABLE Orders ADD CONSTRAINT FK_Sup FOREIGN KEY (SupplierID) REFERENCES Suppliers (SupplierID);\n"
                   u"ALTER TABLE Orders DROP CONSTRAINT FK_Sup;",
                   AccessLines({u"ALTER TABLE orders", u"  ADD CONSTRAINT fk_sup FOREIGN KEY (supplierid) REFERENCES suppliers (supplierid);",
                                u"", u"ALTER TABLE orders", u"  DROP CONSTRAINT fk_sup;"})},
        // Any value is a condition in Access: a call or a field stands alone in WHERE.
        GoldenCase{"values as conditions", u"SELECT InvoiceID FROM tblInvoice WHERE IsNumeric(RefNo) And Not [Paid];",
                   AccessLines({u"SELECT invoiceid", u"FROM   tblinvoice", u"WHERE  Isnumeric(refno)", u"       AND NOT [Paid];"})},
        GoldenCase{"a check constraint added", u"ALTER TABLE tblTicket ADD CONSTRAINT ckPriority CHECK (Priority BETWEEN 1 AND 5);",
                   AccessLines({u"ALTER TABLE tblticket", u"  ADD CONSTRAINT ckpriority CHECK (priority BETWEEN 1 AND 5);"})},
        GoldenCase{"cascading key actions",
                   u"CREATE TABLE tblTag (TicketID LONG, CONSTRAINT fkTag FOREIGN KEY (TicketID) REFERENCES tblTicket (TicketID) "
                   u"ON UPDATE CASCADE ON DELETE CASCADE);",
                   AccessLines({u"CREATE TABLE tbltag", u"  (", u"     ticketid LONG,",
                                u"     CONSTRAINT fktag FOREIGN KEY (ticketid) REFERENCES tblticket (ticketid) ON UPDATE CASCADE ON DELETE CASCADE",
                                u"  );"})},
        GoldenCase{"a constraint of no such kind stands as typed", u"ALTER TABLE t ADD CONSTRAINT c CHEQUE (a > 1);",
                   AccessLines({u"ALTER TABLE t ADD CONSTRAINT c CHEQUE (a > 1);"})},
        GoldenCase{"a statement the grammar cannot read stands as typed", u"SELECT TOP (10) * FROM t;",
                   AccessLines({u"SELECT TOP (10) * FROM t;"})}));

// The parameter is a file name inside the TIDEWELL_ACCESS_DATA folder, so one test covers a whole
// script file with its many cases.
class AccessScripts : public ::testing::TestWithParam<const char*> {};

// Parsing is checked apart from formatting because a statement the grammar cannot read is written
// as typed: it would keep its words and settle, and so pass the later checks without having been
// laid out. The ASSERTs end the test for the whole file at the first bad case, while the EXPECTs
// let the remaining statements and cases be reported.
TEST_P(AccessScripts, SavedQueriesFormatKeepTokensParseAndSettle)
{
    const std::vector<std::u16string> cases = ReadMarkedCases(std::string(TIDEWELL_ACCESS_DATA) + "/" + GetParam());
    // Without this a missing or empty case list would let the loop run zero times and the test
    // pass.
    ASSERT_FALSE(cases.empty());
    for (const std::u16string& text : cases) {
        // The split has to outlive the Parse calls below, which work on the statements reached
        // through it.
        const TAccessSplit split(text);
        // A text that does not split has no dependable statements to parse, so the test stops here
        // and prints the text.
        ASSERT_EQ(split.result, 0) << Utf8(text);
        // Each statement is read by the grammar, not written as typed.
        for (int i = 0; i < split.Count(); ++i) EXPECT_EQ(split.Statement(i)->Parse(), 0) << Utf8(split.Text(i));
        // Formatting starts again from the text, not from the statements parsed above.
        const std::u16string once = FormatAccess(text);
        // rfind with position 0 looks only at the very start: it gives 0 when the answer begins
        // with the prefix and npos otherwise. The same words further inside the answer do not
        // count as a refusal.
        ASSERT_NE(once.rfind(kNotValidSqlPrefix, 0), 0u) << Utf8(text);
        EXPECT_EQ(AccessWords(once), AccessWords(text)) << Utf8(once);
        // Compares two answers, not the answer with the script, so the saved queries may be typed
        // in any layout.
        EXPECT_EQ(Utf8(FormatAccess(once)), Utf8(once));
    }
}

// A new script needs its file in the data folder and its name here; a file that is not listed is
// not run.
INSTANTIATE_TEST_SUITE_P(Scripts, AccessScripts, ::testing::Values("access_app.sql", "access_orders_app.sql",
                                                                           "access_billing_queries.sql"));

// Texts a token short (each solid token of a crosstab, a parameter query and a table left out
// in turn): whatever the grammar makes of them, the answer keeps every token of the text.
TEST(AccessCorpus, TextsATokenShortKeepTheirTokens)
{
    // Each literal becomes a string of its own for one round, and the offsets gathered below refer
    // to that string.
    for (const std::u16string text :
         {u"TRANSFORM Sum(x) AS s SELECT a, Count(*) FROM t INNER JOIN u ON t.id = u.id GROUP BY a PIVOT b IN (1, 2);",
          u"PARAMETERS [d] DATE;\r\nSELECT * FROM t WHERE t.d >= [d] ORDER BY 1;",
          u"CREATE TABLE t (id INTEGER CONSTRAINT pk PRIMARY KEY, n TEXT(10) NOT NULL);"}) {
        const TAccessSplit whole(text);
        // Offset and length of each token to cut, gathered before any cutting. The text itself is
        // never changed, so the offsets stay right for every round.
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        std::size_t at = 0;
        for (TSourceToken* t : *whole.k.SourceTokenList()) {
            // The span is recorded before the offset moves on, so it holds the token's start.
            // Tokens that are not solid get no span.
            if (IsSolidTokenType(t->TokenType)) spans.emplace_back(at, t->SourceCode.size());
            // Outside the if, because blanks count too. In "CREATE TABLE t" the lengths 6 and 1
            // put TABLE at 7. This relies on the token texts joining up to the input again.
            at += t->SourceCode.size();
        }
        for (const auto& [from, length] : spans) {
            // Only the token goes; the blanks around it stay. Without TABLE, at 7 with length 5,
            // the text begins "CREATE  t" with two blanks. For the final semicolon the second
            // substr starts at the end of the text and gives an empty string.
            const std::u16string shorter = text.substr(0, from) + text.substr(from + length);
            std::u16string answer = FormatAccess(shorter);
            // The line break after the prefix is "\n\r", in that order; with "\r\n" the comparison
            // below would not match.
            const std::u16string notValid = std::u16string(kNotValidSqlPrefix) + u"\n\r";
            // A refusal is allowed here, but its heading is not part of the input and would count
            // as extra words. Only the heading is cut, so the text after it must still hold what
            // was typed.
            if (answer.rfind(notValid, 0) == 0) answer = answer.substr(notValid.size());
            // Compared with the shortened text, since the cut token is meant to be absent. Neither
            // the layout nor a second pass is checked.
            EXPECT_EQ(AccessWords(answer), AccessWords(shorter)) << Utf8(shorter);
        }
    }
}

}  // namespace
