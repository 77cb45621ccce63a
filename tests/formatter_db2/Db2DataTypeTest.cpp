// DB2 data types as the grammar reads them: each form's kind, its words, and the tokens of its
// length, precision and scale, large-object unit, VARYING and FOR ... DATA or CCSID clause in the
// type node's own fields; and the forms the grammar refuses.
#include <gtest/gtest.h>

#include <string>

#include "Db2TestSupport.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2SqlParser.h"
#include "tree/DdlNodes.h"
#include "tree/TypeName.h"
#include "tree/ValueNodes.h"

namespace {

// An absent token prints as "-" and not as nothing, so a missing part still shows up in the
// strings compared below: SMALLINT without VARYING gives "|SMALLINT|-||" after its kind number.
std::string Word(const TSourceToken* t) { return t ? Utf8(t->SourceCode) : std::string("-"); }

// kind | words | varying | ( precision , scale unit ) | character set words
std::string Describe(const TLz_TypeName* t)
{
    // The kind goes in as the number of its enum value, and Kind() makes the expected side the
    // same way, so the two agree without any printable names for the kinds.
    std::string s = std::to_string(static_cast<int>(t->ft)) + "|" + Word(t->_stTypename());
    // The second and third words appear just when their tokens are set, so DOUBLE and DOUBLE
    // PRECISION give different strings, while VARYING has a field of its own that is printed even
    // when empty.
    if (t->_stTypename2()) s += " " + Word(t->_stTypename2());
    if (t->_stTypename3()) s += " " + Word(t->_stTypename3());
    s += "|" + Word(t->_stVarying) + "|";
    // The comma decides whether a scale is printed. The pieces come from tokens, so the typed
    // spacing is lost: NUM(5, 0) gives "(5,0)", and BLOB(2G) gives "(2 G)" because the unit is a
    // token apart from the number. A missing right parenthesis would show as "-".
    if (t->_stLparen)
        s += Word(t->_stLparen) + Word(t->_stPrecision) + (t->stComma() ? Word(t->stComma()) + Word(t->_stScale) : "") +
             (t->_stPrecDanwei ? " " + Word(t->_stPrecDanwei) : "") +
             (t->_stByteChar ? " " + Word(t->_stByteChar) : "") + Word(t->_stRparen);
    s += "|";
    // FOR BIT DATA fills three tokens and CCSID 1208 two, so the third is printed on condition
    // while the second is expected whenever the first is there.
    if (t->_stCharacterSet1)
        s += Word(t->_stCharacterSet1) + " " + Word(t->_stCharacterSet2) +
             (t->_stCharacterSet3 ? " " + Word(t->_stCharacterSet3) : "");
    return s;
}

// Must convert the kind exactly as Describe does, or no expected string could match.
std::string Kind(TLzFieldDataType k) { return std::to_string(static_cast<int>(k)); }

struct TypeCase {
    const char16_t* type;
    // An owned string, since each expected text is put together at run time from Kind() and a
    // literal.
    std::string expected;
};

TEST(Db2DataTypes, EachFormFillsItsKindWordsAndParts)
{
    // The kind alone does not identify a type. DOUBLE has the generic kind that a user type such
    // as money_t gets, DEC shares the kind of DECIMAL, and CHARACTER VARYING and CHARACTER LARGE
    // OBJECT keep the kind of CHARACTER, so the words and the VARYING field have to tell them
    // apart.
    const TypeCase cases[] = {
        {u"SMALLINT", Kind(lfdSmallint) + "|SMALLINT|-||"},
        {u"INTEGER", Kind(lfdInteger) + "|INTEGER|-||"},
        {u"INT", Kind(lfdInt) + "|INT|-||"},
        {u"BIGINT", Kind(lfdBigInt) + "|BIGINT|-||"},
        {u"FLOAT(21)", Kind(lfdFloat) + "|FLOAT|-|(21)|"},
        {u"REAL", Kind(lfdReal) + "|REAL|-||"},
        {u"DOUBLE", Kind(lfdGeneric) + "|DOUBLE|-||"},
        {u"DOUBLE PRECISION", Kind(lfdDoublePrecision) + "|DOUBLE PRECISION|-||"},
        {u"DECIMAL", Kind(lfddecimal) + "|DECIMAL|-||"},
        {u"DEC(10)", Kind(lfddecimal) + "|DEC|-|(10)|"},
        {u"NUMERIC(10,2)", Kind(lfdNumeric) + "|NUMERIC|-|(10,2)|"},
        {u"NUM(5, 0)", Kind(lfdNumeric) + "|NUM|-|(5,0)|"},
        {u"CHARACTER(3)", Kind(lfdCharacter) + "|CHARACTER|-|(3)|"},
        {u"CHAR(10) FOR BIT DATA", Kind(lfdChar) + "|CHAR|-|(10)|FOR BIT DATA"},
        {u"CHARACTER VARYING (20)", Kind(lfdCharacter) + "|CHARACTER|VARYING|(20)|"},
        {u"CHAR VARYING(20) FOR MIXED DATA", Kind(lfdChar) + "|CHAR|VARYING|(20)|FOR MIXED DATA"},
        {u"VARCHAR(40) FOR SBCS DATA", Kind(lfdVarchar) + "|VARCHAR|-|(40)|FOR SBCS DATA"},
        {u"VARCHAR(40 OCTETS)", Kind(lfdVarchar) + "|VARCHAR|-|(40 OCTETS)|"},
        {u"CHAR(2 CODEUNITS32)", Kind(lfdChar) + "|CHAR|-|(2 CODEUNITS32)|"},
        {u"VARCHAR(40) CCSID 1208", Kind(lfdVarchar) + "|VARCHAR|-|(40)|CCSID 1208"},
        {u"VARCHAR(40) CCSID UNICODE", Kind(lfdVarchar) + "|VARCHAR|-|(40)|CCSID UNICODE"},
        {u"LONG VARCHAR FOR BIT DATA", Kind(lfdlongvarchar) + "|LONG VARCHAR|-||FOR BIT DATA"},
        {u"CHARACTER LARGE OBJECT (1 M)", Kind(lfdCharacter) + "|CHARACTER LARGE OBJECT|-|(1 M)|"},
        {u"CHAR LARGE OBJECT", Kind(lfdChar) + "|CHAR LARGE OBJECT|-||"},
        {u"DATE", Kind(lfdDate) + "|DATE|-||"},
        {u"TIME", Kind(lfdTime) + "|TIME|-||"},
        {u"TIMESTAMP(12)", Kind(lfdTimeStamp) + "|TIMESTAMP|-|(12)|"},
        {u"BLOB(2G)", Kind(lfdBlob) + "|BLOB|-|(2 G)|"},
        {u"CLOB(2)", Kind(lfdClob) + "|CLOB|-|(2)|"},
        {u"DBCLOB(100 K)", Kind(lfddbclob) + "|DBCLOB|-|(100 K)|"},
        {u"BINARY LARGE OBJECT(1M)", Kind(lfdBinarylargeobject) + "|BINARY LARGE OBJECT|-|(1 M)|"},
        {u"GRAPHIC", Kind(lfdGraphic) + "|GRAPHIC|-||"},
        {u"VARGRAPHIC(10)", Kind(lfdVarGraphic) + "|VARGRAPHIC|-|(10)|"},
        {u"LONG VARGRAPHIC", Kind(lfdlongvargraphic) + "|LONG VARGRAPHIC|-||"},
        {u"DATALINK(200)", Kind(lfdDatalink) + "|DATALINK|-|(200)|"},
        {u"money_t", Kind(lfdGeneric) + "|money_t|-||"},
    };
    for (const TypeCase& c : cases) {
        // The type is wrapped in a table of one column, so the text parses as a whole statement
        // and the type node can be reached as element 0 of the table.
        const std::u16string text = u"CREATE TABLE t (c " + std::u16string(c.type) + u")";
        Db2Parsed p(text);
        // ASSERT leaves the test at the first type that fails, because the casts below need a
        // tree; the types after it in the table are then not tried.
        ASSERT_EQ(p.result, 0) << Utf8(text) << Utf8(p.errors);
        auto* table = dynamic_cast<TLz_CreateTableStmt*>(p.root);
        ASSERT_NE(table, nullptr) << Utf8(text);
        auto* column = dynamic_cast<TLzColumnDef*>(table->element_list->NodeAt(0));
        ASSERT_NE(column, nullptr) << Utf8(text);
        TLz_TypeName* type = column->ColumnType();
        ASSERT_NE(type, nullptr) << Utf8(text);
        EXPECT_EQ(Describe(type), c.expected) << Utf8(text);
        // Up to three words name a type, and each one present has to be marked as a data type. The
        // words of the length, FOR ... DATA and CCSID parts are not looked at here.
        for (const TSourceToken* w : {type->_stTypename(), type->_stTypename2(), type->_stTypename3()}) {
            if (w) {
                EXPECT_EQ(w->DBObjType, ttObjDataType) << Utf8(text);
            }
        }
    }
}

// Each bound after a type, [ n ] or [ ] or ARRAY [ n ], is an integer value node holding its number
// (none for [ ]); the type itself is read as without them.
TEST(Db2DataTypes, ArrayBoundsFollowTheType)
{
    const struct {
        const char16_t* type;
        std::string type_words;
        // The bounds in order, joined by commas, with "-" for a bracket that holds no number.
        std::string bounds;
    } cases[] = {
        {u"INTEGER [5]", "INTEGER", "5"},
        {u"INTEGER [ ] [ 10 ]", "INTEGER", "-,10"},
        {u"VARCHAR(20) ARRAY[100]", "VARCHAR", "100"},
        {u"money_t ARRAY[]", "money_t", "-"},
        {u"DECIMAL(9,2)[3][4]", "DECIMAL", "3,4"},
    };
    for (const auto& c : cases) {
        // The second column d shows that the bounds end with their own column: it must still be
        // read as a column, and line up as element 1 with no bounds.
        const std::u16string text = u"CREATE TABLE t (c " + std::u16string(c.type) + u", d INT)";
        Db2Parsed p(text);
        ASSERT_EQ(p.result, 0) << Utf8(text) << Utf8(p.errors);
        auto* table = dynamic_cast<TLz_CreateTableStmt*>(p.root);
        ASSERT_NE(table, nullptr) << Utf8(text);
        ASSERT_EQ(table->element_list->Count(), 2) << Utf8(text);
        TLz_TypeName* type = static_cast<TLzColumnDef*>(table->element_list->NodeAt(0))->ColumnType();
        ASSERT_NE(type, nullptr) << Utf8(text);
        EXPECT_EQ(Word(type->_stTypename()), c.type_words) << Utf8(text);
        ASSERT_NE(type->arrayBounds, nullptr) << Utf8(text);
        std::string bounds;
        for (int i = 0; i < type->arrayBounds->Count(); ++i) {
            auto* v = dynamic_cast<TLzValue*>(type->arrayBounds->NodeAt(i));
            ASSERT_NE(v, nullptr) << Utf8(text);
            // Even an empty bracket gives a node tagged as an integer, but with no source token,
            // which Word turns into "-". So INTEGER [ ] [ 10 ] comes out as "-,10".
            EXPECT_EQ(v->Nodetype(), T_Integer) << Utf8(text);
            bounds += (i ? "," : "") + Word(v->SourceToken);
        }
        EXPECT_EQ(bounds, c.bounds) << Utf8(text);
        EXPECT_EQ(static_cast<TLzColumnDef*>(table->element_list->NodeAt(1))->ColumnType()->arrayBounds, nullptr);
    }
    // ARRAY without its bracket is a name: here a column of a user type, ARRAY, read as such.
    Db2Parsed plain(u"CREATE TABLE t (c ARRAY)");
    EXPECT_EQ(plain.result, 0) << Utf8(plain.errors);
}

TEST(Db2DataTypes, FormsOutsideTheListAreRefused)
{
    // VARCHAR, VARGRAPHIC and CHAR VARYING are refused for want of a length, though CHAR and
    // GRAPHIC stand without one. FLOAT takes one number, BYTES is not among the units read, a
    // bound has to be a number, and INTEGER ARRAY needs its bracket even though ARRAY alone passes
    // above as a user type.
    for (const char16_t* type : {u"VARCHAR", u"VARGRAPHIC", u"CHAR VARYING", u"FLOAT(10, 2)", u"CLOB(1M) FOR BIT DATA",
                                 u"GRAPHIC(2) FOR BIT DATA", u"CHAR LARGE OBJECT FOR BIT DATA", u"s.money_t",
                                 u"VARCHAR(4 BYTES)", u"CHAR(4) CCSID LATIN", u"INTEGER [5", u"INTEGER [a]",
                                 u"INTEGER ARRAY"}) {
        const std::u16string text = u"CREATE TABLE t (c " + std::u16string(type) + u")";
        Db2Parsed p(text);
        EXPECT_NE(p.result, 0) << Utf8(text);
    }
}

}  // namespace
