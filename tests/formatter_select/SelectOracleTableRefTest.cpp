// Oracle table-reference clauses and XML calls in a query: the tables and fields the statement
// builds from them, and their formatted text under the default settings.
#include <gtest/gtest.h>

#include "SelectTestSupport.h"
#include "tree/FuncCall.h"
#include "core/SourceToken.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "model/StmtFields.h"
#include "model/StmtJoins.h"
#include "model/StmtTables.h"
#include "statements/SelectStatement.h"
#include "tree/Expression.h"
#include "model/XmlElementNode.h"
#include "tree/XmlFuncNodes.h"

namespace {

// Parses Oracle queries through ParsedSelect and checks the tables, joins and XML nodes the
// statement builds, then formats whole queries and compares them with fixed layouts. Model tests
// assert a zero parse result and the list counts before they index into a list. Rows of TableCase
// and Golden feed the two parameterised suites, one for the model and one for the text. Golden
// rows pass through FormatOracle twice with the same settings, so an expected layout has to be
// stable as well as right.
struct TableCase {
    const char16_t* from;
    TLzTableType type;
    // In the rows below this is true for TABLE(...) and ONLY(...) and false for a plain table name
    // followed by clauses.
    bool isTable;
    const char* text;  // the table's AsText
};

class OracleTableModelTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(OracleTableModelTest, TableCarriesTheClauses)
{
    // The select list is a constant, so the table found can come only from the FROM text of the
    // case.
    ParsedSelect p(u"select 1 from " + std::u16string(GetParam().from));
    ASSERT_EQ(p.result, 0) << Utf8(GetParam().from);
    // A query in parentheses counts as one table: for only (select a from u), the inner u is not
    // added to the outer statement's list.
    ASSERT_EQ(p.stmt->Tables().Count(), 1);
    TLzTable* t = p.stmt->Tables().Items(0);
    EXPECT_EQ(t->TableType, GetParam().type);
    EXPECT_EQ(t->IsTable, GetParam().isTable);
    EXPECT_EQ(Utf8(t->AsText()), GetParam().text);
}

// AsText is not the formatter's layout. PARTITION and SAMPLE come back in the case written, with a
// blank on both sides of each parenthesis, while PX_GRANULE keeps its tight form. TABLE and ONLY
// both begin with "Table (", and the query inside ONLY is broken over two lines.
INSTANTIATE_TEST_SUITE_P(
    Forms, OracleTableModelTest,
    ::testing::Values(
        TableCase{u"t partition (p) sample block (5) x", lttAttr, false, "t partition ( p ) sample block ( 5 ) x"},
        TableCase{u"t px_granule(0, a, b) y", lttAttr, false, "t px_granule(0, a, b) y"},
        TableCase{u"t as of scn 5", lttAttr, false, "t as of scn 5"},
        TableCase{u"t versions between scn 1 and 2", lttAttr, false, "t versions between scn 1 and 2"},
        TableCase{u"table(f(x)) w", lttExpr, true, "Table (f(x)) w"},
        TableCase{u"only (select a from u)", lttSubquery, true, "Table (Select a\r\nFrom u)"}));

TEST(OracleTableModel, ClausesAreCopiedFromTheReference)
{
    // Three kinds of reference share one FROM list, so a clause attached to the wrong neighbour
    // would show up as a null on the table that should hold it.
    ParsedSelect p(u"select 1 from t px_granule(0, a, b) sample (1), u as of scn 1, (select a from v) s partition (q)");
    ASSERT_EQ(p.result, 0);
    ASSERT_EQ(p.stmt->Tables().Count(), 3);
    TLzTable* t = p.stmt->Tables().Items(0);
    EXPECT_NE(t->PxGranule(), nullptr);
    EXPECT_NE(t->TableSample(), nullptr);
    EXPECT_NE(p.stmt->Tables().Items(1)->FlashbackClause(), nullptr);
    // Here PARTITION follows the alias of a query, so both the alias s and the clause must survive
    // on the same table.
    TLzTable* s = p.stmt->Tables().Items(2);
    EXPECT_EQ(s->TableType, lttSubquery);
    ASSERT_NE(s->PartitionExtensionClause(), nullptr);
    EXPECT_EQ(Utf8(s->TableAlias()), "s");
}

TEST(OracleTableModel, ParenthesisedJoinBecomesAJoinOfItsOwn)
{
    ParsedSelect p(u"select 1 from (a join b on a.x = b.x) j, c");
    ASSERT_EQ(p.result, 0);
    // The parenthesised join is one entry of the join list and c is the other.
    ASSERT_EQ(p.stmt->JoinTables().Count(), 2);
    TLzJoin* outer = p.stmt->JoinTables().Items(0);
    EXPECT_EQ(outer->JoinTableType, jttJoin);
    ASSERT_NE(outer->JoinJoin, nullptr);
    // The entry for the parentheses holds a second join object one level down. The alias j is read
    // from that inner object, not from the entry around it.
    EXPECT_EQ(outer->JoinJoin->NestedLevel, 1);
    EXPECT_EQ(Utf8(outer->JoinJoin->Alias), "j");
    // Tables are listed flat across the nesting: a and b from inside the parentheses plus c give
    // three, against two joins.
    EXPECT_EQ(p.stmt->Tables().Count(), 3);
}

TEST(OracleXmlElementModel, AttributesAndValuesBecomeFields)
{
    ParsedSelect p(u"select xmlelement(e, xmlattributes(a as b, c), d as x, f) from t");
    ASSERT_EQ(p.result, 0);
    TLzField* field = p.stmt->Fields().Items(0);
    ASSERT_NE(field->FieldExpr, nullptr);
    // The cast gives null when the field is not a call, and the assertion then stops the test
    // before the node is used.
    auto* call = dynamic_cast<TLz_FuncCall*>(field->FieldExpr->lexpr);
    ASSERT_NE(call, nullptr);
    auto* element = dynamic_cast<TLz_XmlElement*>(call->ndXmlElement());
    ASSERT_NE(element, nullptr);
    // The element name e is in neither list: a and c are the attributes, d and f the values.
    ASSERT_EQ(element->AttributesValues->Count(), 2);
    ASSERT_EQ(element->values->Count(), 2);
    // Attribute items keep their alias clause on the field; value items do not.
    EXPECT_NE(element->AttributesValues->Items(0)->aliasclause, nullptr);
    EXPECT_EQ(element->values->Items(0)->aliasclause, nullptr);
    EXPECT_EQ(Utf8(element->AttributesValues->Items(1)->FieldName()), "c");
    // Each item after the first can reach its separator: the token before c is the comma that
    // follows b.
    EXPECT_EQ(element->AttributesValues->Items(1)->TokenBefore->SourceCode, u",");
    // The text follows the aliases kept: the attribute prints as "a as b", but the value written
    // "d as x" prints as "d".
    EXPECT_EQ(Utf8(element->AsText()), "e , xmlattributes ( a as b,c ) , d,f");
    // Running the pass again rebuilds the lists rather than adding to them.
    element->doParse(p.stmt, call, elUnknown);
    // Appending would have given four attributes here.
    EXPECT_EQ(element->AttributesValues->Count(), 2);
}

TEST(OracleXmlCallModel, SerializeAndRootMarkTheirExpression)
{
    ParsedSelect p(u"select xmlserialize(content a), xmlroot(b, version '1.0'), xmlquery('/x' passing c returning content) "
             u"from t");
    ASSERT_EQ(p.result, 0);
    // Returns the first token of the expression inside the i-th XML call, or null if there is
    // none. For these single-column arguments that token is the column name, so its DBObjType
    // shows whether the call marked it as a field.
    auto name = [&](int i) {
        auto* call = dynamic_cast<TLz_FuncCall*>(p.stmt->Fields().Items(i)->FieldExpr->lexpr);
        TLz_Node* body = call->ndXmlSerialize() ? call->ndXmlSerialize()
                                               : (call->ndXmlRoot() ? call->ndXmlRoot() : call->ndXmlQueryParam());
        // The three node types are cast one by one because _ndExpr is read from each concrete
        // type, not from the common TLz_Node.
        TLz_Node* expr = nullptr;
        if (auto* s = dynamic_cast<TLz_XmlSerialize*>(body))
            expr = s->_ndExpr;
        else if (auto* r = dynamic_cast<TLz_XmlRoot*>(body))
            expr = r->_ndExpr;
        else if (auto* q = dynamic_cast<TLz_XmlQueryParam*>(body))
            expr = q->_ndExpr;
        return expr ? expr->GetStartToken() : nullptr;
    };
    ASSERT_NE(name(0), nullptr);
    EXPECT_EQ(name(0)->DBObjType, ttObjField);
    EXPECT_EQ(name(1)->DBObjType, ttObjField);
    // The passing expression of XMLQUERY is left as it is.
    EXPECT_NE(name(2)->DBObjType, ttObjField);
}

// ------------------------------------------------------------------ formatted text

struct Golden {
    // Also becomes the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::u16string input;
    std::u16string expected;
    // Left empty for the default layout. The last two rows set one option each: KeywordAlign lines
    // up the ends of SELECT, FROM and WHERE, and SelectFromClauseStyle keeps the table references
    // on one line until the join breaks.
    TIniSettings settings = {};
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Golden. Without
// it a failing case is described by the raw bytes of the struct.
void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

class OracleTableRefGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(OracleTableRefGolden, FormatsAsExpected)
{
    const Golden& g = GetParam();
    const std::u16string once = FormatOracle(g.input, g.settings);
    EXPECT_EQ(Utf8(once), Utf8(g.expected));
    // The first answer is the input of the second pass, so a layout that drifts when formatted
    // again fails even if the first pass matched.
    EXPECT_EQ(Utf8(FormatOracle(once, g.settings)), Utf8(once));
}

// The clauses stay on the line of their table reference (or call), one blank before each
// parenthesis of PARTITION, SAMPLE and SEED and none inside; TABLE ( ... ) and PX_GRANULE are
// written like calls; a query inside keeps its own layout under its first line.
const Golden kGoldens[] = {
    {"partition_sample_seed",
     u"select * from t  partition(p)   sample block( 5 ) seed (1) x, u px_granule (0 , block_range,dynamic) y",
     Lines({u"SELECT *", u"FROM   t PARTITION (p) SAMPLE BLOCK (5) SEED (1) x,",
            u"       u PX_GRANULE(0, block_range, dynamic) y"})},
    {"flashback",
     u"select * from t as of scn x-1 where a=1",
     Lines({u"SELECT *", u"FROM   t AS OF SCN x - 1", u"WHERE  a = 1"})},
    {"flashback_versions_join",
     u"select * from t versions between timestamp sysdate-1 and sysdate join u on u.a = t.a",
     Lines({u"SELECT *", u"FROM   t VERSIONS BETWEEN TIMESTAMP sysdate - 1 AND sysdate", u"       JOIN u",
            u"         ON u.a = t.a"})},
    {"flashback_query",
     u"select * from t as of timestamp (select max(ts) from x where y=1)",
     Lines({u"SELECT *", u"FROM   t AS OF TIMESTAMP (SELECT Max(ts)", u"                        FROM   x",
            u"                        WHERE  y = 1)"})},
    {"partition_extension",
     u"select * from (select a from t) s subpartition by(a,b)",
     Lines({u"SELECT *", u"FROM   (SELECT a", u"        FROM   t) s SUBPARTITION BY (a, b)"})},
    {"table_collection",
     u"select * from table ( f(x) ) t, only(select 1 from dual where a=1)",
     Lines({u"SELECT *", u"FROM   TABLE(F(x)) t,", u"       ONLY(SELECT 1", u"            FROM   dual",
            u"            WHERE  a = 1)"})},
    {"xml_calls",
     u"select xmlelement(e, xmlattributes(a+1 as b, c), d) x, xmlroot(x+1, version '1.0') from t",
     Lines({u"SELECT XMLELEMENT(e, XMLATTRIBUTES(a + 1 AS b, c), d) x,", u"       XMLROOT(x + 1, VERSION '1.0')",
            u"FROM   t"})},
    {"right_aligned_keywords",
     u"select * from t as of timestamp (select max(ts) from x where y=1), u sample (5) v where a=1",
     Lines({u"SELECT *", u"  FROM t AS OF TIMESTAMP (SELECT Max(ts)", u"                          FROM x",
            u"                         WHERE y = 1),", u"       u SAMPLE (5) v", u" WHERE a = 1"}),
     {{"KeywordAlign", "1"}}},
    {"wrapped_from_list",
     u"select * from t partition (p) x, table(f(y)) z, (a join b on a.k = b.k) j",
     Lines({u"SELECT *", u"FROM   t PARTITION (p) x,TABLE(F(y)) z,(a",
            u"                                        JOIN b", u"                                          ON a.k = b.k) j"}),
     {{"SelectFromClauseStyle", "1"}}},
};

INSTANTIATE_TEST_SUITE_P(Oracle, OracleTableRefGolden, ::testing::ValuesIn(kGoldens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
