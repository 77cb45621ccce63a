// OPENROWSET as a table of its statement (the query string read by a facade of its own, the
// layout of its arguments, its texts without credentials), NEXT VALUE FOR and the XML type with
// a schema collection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlNodes.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "model/StmtTables.h"
#include "tree/TypeName.h"

namespace {

// The first table of the first statement of a text, after its model was built.
struct FirstTable {
    // Takes a text through splitting and parsing in one go, so that a test can look at the results
    // straight away. The facade is a member because the pointers below are obtained through it and
    // are read after the constructor has ended.
    explicit FirstTable(const std::u16string& text) : korvel(DbVMssql)
    {
        FormatMssql(u"select 1");  // registers the grammar
        korvel.SetSqlTextFromString(text);
        // Splitting has to come before GetStatement, and Parse before Tables, since each step
        // reads what the one before it produced.
        korvel.GetRawSqlStatements();
        stmt = korvel.SqlStatements()->GetStatement(0);
        result = stmt->Parse();
        // GetTable is called only when the statement has a table; otherwise table stays null, and
        // rowset with it.
        table = stmt->Tables().Count() > 0 ? stmt->Tables().GetTable(0) : nullptr;
        // Null as well when the first table is something other than an OPENROWSET, so tests assert
        // it before use.
        rowset = table ? dynamic_cast<TMssqlOpenRowSet*>(table->openrowset()) : nullptr;
    }
    TKorvel korvel;
    TCustomSqlStatement* stmt = nullptr;
    // Starts at a value other than 0, the result the tests take as success.
    int result = -1;
    TLzTable* table = nullptr;
    TMssqlOpenRowSet* rowset = nullptr;
};

}  // namespace

TEST(MssqlOpenRowSet, TheQueryStringIsReadAsAStatementOfItsOwn)
{
    // The query is an N'...' literal: the prefix and the quotes do not keep it from being read as
    // a SELECT, and the token checked below still has both.
    FirstTable f(u"select a.* from openrowset('SQLNCLI', 'Server=(local);', N'select name from master.dbo.sysobjects') as a");
    ASSERT_EQ(f.result, 0) << Narrow(f.stmt->ErrorMessages());
    ASSERT_NE(f.table, nullptr);
    EXPECT_EQ(f.table->TableType, lttMssqlOpenRowSet);
    ASSERT_NE(f.rowset, nullptr);
    ASSERT_NE(f.rowset->query, nullptr);
    EXPECT_EQ(f.rowset->query->SqlStatementType, sstSelect);
    // The string itself is kept as written.
    EXPECT_EQ(f.rowset->_stQuery->SourceCode, u"N'select name from master.dbo.sysobjects'");

    // An object name in the query's place is never read as a query; nor is a string that does
    // not parse (nothing is reported).
    FirstTable object(u"select * from openrowset('Microsoft.Jet.OLEDB.4.0', 'c:\\db.mdb'; 'admin'; 'pw', Customers) c");
    // The rowset itself exists here; only its query is null, because Customers is a bare name and
    // not a string.
    ASSERT_NE(object.rowset, nullptr);
    EXPECT_EQ(object.rowset->query, nullptr);
    FirstTable bad(u"select * from openrowset('p', 'o', 'select from where') r");
    // The outer statement still parses with 0: a failure inside the string stays inside it.
    ASSERT_EQ(bad.result, 0) << Narrow(bad.stmt->ErrorMessages());
    ASSERT_NE(bad.rowset, nullptr);
    EXPECT_EQ(bad.rowset->query, nullptr);
}

TEST(MssqlOpenRowSet, CredentialsStayInTheTokensOnly)
{
    // The user id and the password are words that occur nowhere else in the text, so finding
    // either one in an output proves that it leaked from the arguments.
    FirstTable f(u"select * from openrowset('Microsoft.Jet.OLEDB.4.0', 'c:\\db.mdb'; 'admin'; 'S3cret!', 'select 1') c");
    ASSERT_NE(f.rowset, nullptr);
    ASSERT_NE(f.rowset->_stPassword, nullptr);
    EXPECT_EQ(f.rowset->_stPassword->SourceCode, u"'S3cret!'");
    EXPECT_EQ(f.rowset->_stUserIdSemiColon->SourceCode, u";");
    // Three writers are covered: the rowset's text, its XML and the text of the table that holds
    // it. The search leaves out the quotes, so it also finds a value written without them.
    for (const std::u16string& text : {f.rowset->AsText(), f.rowset->AsXmlText(), f.table->AsText()}) {
        EXPECT_EQ(text.find(u"S3cret"), std::u16string::npos) << Narrow(text);
        EXPECT_EQ(text.find(u"admin"), std::u16string::npos) << Narrow(text);
    }
    // The user id and the password drop out together with their semicolons, and the query follows
    // the data source after a plain comma.
    EXPECT_EQ(f.rowset->AsText(), u"openrowset('Microsoft.Jet.OLEDB.4.0','c:\\db.mdb','select 1')");
    const std::u16string xml = f.rowset->AsXmlText();
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(xml.rfind(u"<openrowset>\r\n\r\n<text>openrowset(", 0), 0u) << Narrow(xml);
    // The query read from the string follows the text.
    EXPECT_NE(xml.find(u"<fullselectstmt"), std::u16string::npos) << Narrow(xml);
    EXPECT_NE(xml.find(u"\r\n</openrowset>"), std::u16string::npos);
}

TEST(MssqlOpenRowSet, ArgumentsLineUpUnderTheFirst)
{
    // The arrays behind the initializer_list members live as long as the cases array, because
    // aggregate initialisation binds them directly. With a constructor in Case they would end with
    // the full expression and leave lines dangling.
    struct Case {
        const char16_t* text;
        std::initializer_list<const char16_t*> lines;
    };
    // "FROM   OPENROWSET(" is 18 characters wide, so later arguments start at column 18. The data
    // source, user id and password share a line, as semicolons and not commas part them. After
    // FORMATFILE the further bulk options stand two deeper, each led by its comma.
    const Case cases[] = {
        {u"select a.* from openrowset('SQLNCLI', 'Server=(local);', 'select name, id from master.dbo.sysobjects') as a",
         {u"SELECT a.*", u"FROM   OPENROWSET('SQLNCLI',", u"                  'Server=(local);',",
          u"                  'select name, id from master.dbo.sysobjects') AS a"}},
        {u"select * from openrowset('Microsoft.Jet.OLEDB.4.0', 'c:\\db.mdb'; 'admin'; 'pw', Customers) c",
         {u"SELECT *", u"FROM   OPENROWSET('Microsoft.Jet.OLEDB.4.0',", u"                  'c:\\db.mdb'; 'admin'; 'pw',",
          u"                  customers) c"}},
        {u"select * from openrowset(bulk 'c:\\f.dat', formatfile = 'c:\\f.fmt', firstrow = 2, lastrow = 10) as t",
         {u"SELECT *", u"FROM   OPENROWSET(BULK 'c:\\f.dat',", u"                  FORMATFILE = 'c:\\f.fmt'",
          u"                    , firstrow = 2", u"                    , lastrow = 10) AS t"}},
    };
    for (const Case& c : cases) {
        const std::u16string once = FormatMssql(c.text);
        EXPECT_EQ(once, CrLfLines(c.lines)) << Narrow(once);
        // Formatting the result again must change nothing, which also shows that the broken lines
        // are still read as the same statement.
        EXPECT_EQ(FormatMssql(once), once);
    }
}

TEST(MssqlSequences, NextValueForStartsItsItem)
{
    // The three words and the sequence name stay on one line together with the alias, and the next
    // column lines up under NEXT.
    EXPECT_EQ(FormatMssql(u"select next value for dbo.OrderSeq as id, a from t"),
              CrLfLines({u"SELECT NEXT VALUE FOR dbo.orderseq AS id,", u"       a", u"FROM   t"}));
    // In VALUES the expression is one item of the row: the 1 after it goes to column 13, just
    // behind the opening parenthesis, as the column names above do.
    EXPECT_EQ(FormatMssql(u"insert into t (id, a) values (next value for dbo.s, 1)"),
              CrLfLines({u"INSERT INTO t", u"            (id,", u"             a)", u"VALUES      (NEXT VALUE FOR dbo.s,",
                         u"             1)"}));
    // A column called next is still a column.
    EXPECT_EQ(FormatMssql(u"select next, value from t"), CrLfLines({u"SELECT next,", u"       value", u"FROM   t"}));
}

TEST(MssqlTypes, XmlWithASchemaCollection)
{
    // The parse result is checked on its own first. The formatting check then covers both
    // spellings, with and without CONTENT, and both CAST and CONVERT.
    FirstTable f(u"select cast(x as xml(content dbo.Coll)) from t");
    ASSERT_EQ(f.result, 0) << Narrow(f.stmt->ErrorMessages());
    EXPECT_EQ(FormatMssql(u"select cast(x as xml(dbo.Coll)), convert(xml(content dbo.Coll), y) from t"),
              CrLfLines({u"SELECT Cast(x AS XML(dbo.coll)),", u"       Convert(XML(CONTENT dbo.coll), y)", u"FROM   t"}));
    // Only XML takes a name between its parentheses.
    const std::u16string bad = u"select cast(x as varchar(Coll)) from t";
    EXPECT_EQ(FormatMssql(bad), MssqlNotValid(bad));
}

TEST(MssqlOpenXml, TheSchemaStandsUnderWithOneColumnALine)
{
    // Names are padded to the widest one: customer has 8 letters, so each type starts 9 characters
    // after the start of its name. The types are not padded here, and '@id' follows INT after a
    // single blank.
    const std::u16string once = FormatMssql(
        u"select * from openxml(@h, '/root/order', 2) with (id int '@id', customer varchar(20), amount decimal(10,2) '@amt') o");
    EXPECT_EQ(once, CrLfLines({u"SELECT *", u"FROM   OPENXML(@h, '/root/order', 2)", u"          WITH (id       INT '@id',",
                               u"                customer VARCHAR(20),", u"                amount   DECIMAL(10, 2) '@amt') o"}));
    EXPECT_EQ(FormatMssql(once), once);
    // WITH may name a table in place of the column list; it then stays on one line.
    EXPECT_EQ(FormatMssql(u"select * from openxml(@h, '/r') with dbo.Shape"),
              CrLfLines({u"SELECT *", u"FROM   OPENXML(@h, '/r')", u"          WITH dbo.shape"}));

    // The node's own text pads the names and the types to the widest of each.
    FirstTable f(u"select * from openxml(@h, '/r/x', 2) with (id int '@id', name varchar(20)) x");
    ASSERT_NE(f.table, nullptr);
    EXPECT_EQ(f.table->TableType, lttMssqlOpenXml);
    ASSERT_NE(f.table->openxml(), nullptr);
    const std::u16string text = f.table->openxml()->AsText();
    // The widest type is VARCHAR(20) with 11 characters, so INT gets 9 blanks and '@id' starts 12
    // characters after the type does.
    EXPECT_EQ(text, u"OPENXML (@h, '/r/x', 2)\r\n   WITH (id   INT         '@id',\r\n         name VARCHAR(20))") << Narrow(text);
}

TEST(MssqlChangeTable, IsATableOfItsStatementWithItsText)
{
    FirstTable f(u"select c.id from changetable(changes dbo.Orders, @last) as c");
    ASSERT_EQ(f.result, 0) << Narrow(f.stmt->ErrorMessages());
    ASSERT_NE(f.table, nullptr);
    EXPECT_EQ(f.table->TableType, lttMssqlChangeTable);
    ASSERT_NE(f.table->changetable(), nullptr);
    // Names keep their typed case and the comma has no blank after it, unlike in formatted output.
    EXPECT_EQ(f.table->changetable()->AsText(), u"changetable(changes dbo.Orders,@last)");
}

TEST(MssqlFullTextTable, MarksItsTableAndColumnsAndWritesItsText)
{
    // The fields are the column names expected to be marked, in source order; the list is empty
    // when the search covers * instead of named columns.
    struct Case {
        const char16_t* text;
        const char16_t* asText;
        std::vector<std::u16string> fields;
    };
    // The node's text puts blanks around the outer parentheses and commas but none inside a column
    // list, hence "(title,body)" between spaced commas.
    const Case cases[] = {
        {u"select * from containstable(docs, (title, body), 'x') ft",
         u"containstable ( docs , (title,body) , 'x' )", {u"title", u"body"}},
        {u"select * from containstable(dbo.docs, title, 'x', language 1033, 5) ft",
         u"containstable ( dbo.docs , title , 'x' , language 1033 , 5 )", {u"title"}},
        {u"select * from freetexttable(docs, *, 'sql', 10) ft", u"freetexttable ( docs , * , 'sql' , 10 )", {}},
    };
    for (const Case& c : cases) {
        FirstTable f(c.text);
        ASSERT_EQ(f.result, 0) << Narrow(f.stmt->ErrorMessages());
        ASSERT_NE(f.table, nullptr);
        EXPECT_EQ(f.table->TableType, lttMsSQLContainFreeTableRef);
        auto* ref = dynamic_cast<TLz_MsSQLContainFreeTableRef*>(f.table->containfreetable());
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(ref->AsText(), c.asText);
        // The searched table is marked like any table name; the columns as its fields.
        TSourceToken* table = dynamic_cast<TLz_Attr*>(ref->_ndTableName)->GetLastToken();
        // For dbo.docs the last token is docs, so the mark is looked for on the table and not on
        // its schema.
        EXPECT_EQ(table->DBObjType, ttObjTable) << Narrow(c.text);
        std::vector<std::u16string> fields;
        // Walks all tokens of the statement; the Location test leaves out fields marked anywhere
        // but in the full-text reference.
        for (TSourceToken* t : *f.stmt->SourceTokenList())
            if (t->DBObjType == ttObjField && t->Location == elMsSQLContainFreeTableRef)
                fields.push_back(t->SourceCode);
        EXPECT_EQ(fields, c.fields) << Narrow(c.text);
    }
}
