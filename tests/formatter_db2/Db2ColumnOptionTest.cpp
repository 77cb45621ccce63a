// The column options and check attributes of DB2 table definitions: columns without a type, the
// LOB options, INLINE LENGTH, functional dependencies, [NOT] ENFORCED and QUERY OPTIMIZATION after
// CHECK and REFERENCES, and typed tables. What the grammar files, and what FormatSQL makes of them.
#include <gtest/gtest.h>

#include <string>

#include "Db2TestSupport.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2SqlParser.h"
#include "dialects/db2/Db2TableClauses.h"
#include "facade/LibraryEntry.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"

namespace {

// Null when the text parsed to something other than a CREATE TABLE, or to nothing.
TLz_CreateTableStmt* DefTable(const Db2Parsed& p) { return dynamic_cast<TLz_CreateTableStmt*>(p.root); }

// Columns and table constraints share one element list, so an index that lands on a constraint
// gives null. The root must already be a CREATE TABLE, which is not checked here.
TLzColumnDef* DefColumn(const Db2Parsed& p, int i)
{
    return dynamic_cast<TLzColumnDef*>(DefTable(p)->element_list->NodeAt(i));
}

// Answers null for an element that is no column, a column without options or an index past the
// last option, so a test can assert on it without walking the lists itself.
TLzConstraint* DefOption(const Db2Parsed& p, int column, int option)
{
    TLzColumnDef* c = DefColumn(p, column);
    if (!c || !c->RawColumnConstraintList || option >= c->RawColumnConstraintList->Count()) return nullptr;
    return dynamic_cast<TLzConstraint*>(c->RawColumnConstraintList->NodeAt(option));
}

// A missing token reads as "-", which lets the tables below spell out words that must be absent.
std::string DefWord(TSourceToken* t) { return t ? Utf8(t->SourceCode) : std::string("-"); }

// The LOGGED and COMPACT words of a column are filed together in one option, each word and its NOT
// in a slot of its own.
TEST(Db2ColumnOptions, LobOptionsAreOneOptionEach)
{
    Db2Parsed p(u"CREATE TABLE t (a CLOB(1M) NOT LOGGED NOT COMPACT, b BLOB(2K) LOGGED, c CLOB COMPACT NOT NULL, "
                u"d CLOB(1K) INLINE LENGTH 200 COMPRESS SYSTEM DEFAULT)");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    struct AttrRow {
        int column, option;
        const char *notLob, *lob, *notCompact, *compact;
    };
    // Column 0 fills all four slots, column 1 has LOGGED alone and column 2 has COMPACT alone. "-"
    // marks a slot that must stay empty.
    for (const AttrRow& r : {AttrRow{0, 0, "NOT", "LOGGED", "NOT", "COMPACT"}, AttrRow{1, 0, "-", "LOGGED", "-", "-"},
                         AttrRow{2, 0, "-", "-", "-", "COMPACT"}}) {
        TLzConstraint* o = DefOption(p, r.column, r.option);
        ASSERT_NE(o, nullptr) << r.column;
        EXPECT_EQ(o->ConstraintType, ctDb2LobOption);
        EXPECT_EQ(DefWord(o->_stNotLob), r.notLob);
        EXPECT_EQ(DefWord(o->_stLob), r.lob);
        EXPECT_EQ(DefWord(o->_stNotCompact), r.notCompact);
        EXPECT_EQ(DefWord(o->_stCompact), r.compact);
    }
    // NOT LOGGED NOT COMPACT counts as 1 option, not 2.
    EXPECT_EQ(DefColumn(p, 0)->RawColumnConstraintList->Count(), 1);
    ASSERT_NE(DefOption(p, 2, 1), nullptr);
    // In "COMPACT NOT NULL" the NOT belongs to NULL: the LOB option has to end before it and leave
    // NOT NULL as the next option.
    EXPECT_EQ(DefOption(p, 2, 1)->ConstraintType, ctNotnull);
    TLzConstraint* inl = DefOption(p, 3, 0);
    ASSERT_NE(inl, nullptr);
    EXPECT_EQ(inl->ConstraintType, ctDb2InlineLength);
    ASSERT_NE(inl->_ndDb2InlineLength, nullptr);
    // The length is the third token of INLINE LENGTH 200.
    EXPECT_EQ(DefWord(inl->_ndDb2InlineLength->token3), "200");
    ASSERT_NE(DefOption(p, 3, 1), nullptr);
    EXPECT_EQ(DefOption(p, 3, 1)->ConstraintType, ctDb2CompressSystemDefault);
}

// A column may go straight from its name to its options, so the grammar must not take NOT or WITH
// for a type name.
TEST(Db2ColumnOptions, ColumnsWithoutATypeAndTypedTables)
{
    Db2Parsed typed(u"CREATE TABLE t OF s.emp_t");
    ASSERT_EQ(typed.result, 0) << Utf8(typed.errors);
    ASSERT_NE(DefTable(typed), nullptr);
    // The OF clause of a typed table is filed under the physical properties, not as a column list.
    EXPECT_NE(DefTable(typed)->_opt_physical_properties, nullptr);

    Db2Parsed q(u"ALTER TABLE t ADD COLUMN c NOT NULL PRIMARY KEY");
    ASSERT_EQ(q.result, 0) << Utf8(q.errors);
    Db2Parsed r(u"CREATE TABLE t (id NOT NULL, v WITH DEFAULT 1 UNIQUE)");
    ASSERT_EQ(r.result, 0) << Utf8(r.errors);
    for (int i : {0, 1}) {
        ASSERT_NE(DefColumn(r, i), nullptr);
        // No type is made up for such a column; code that reads ColumnType has to allow for null.
        EXPECT_EQ(DefColumn(r, i)->ColumnType(), nullptr);
    }
    EXPECT_EQ(DefOption(r, 0, 0)->ConstraintType, ctNotnull);
    // WITH DEFAULT 1 is filed as a generated column spec, and the UNIQUE after it is a separate
    // option.
    EXPECT_EQ(DefOption(r, 1, 0)->ConstraintType, ctDb2GeneratedColumnSpec);
    EXPECT_EQ(DefOption(r, 1, 1)->ConstraintType, ctUnique);
}

// The same attributes can follow a CHECK or a REFERENCES, on a column or on the table, and they
// hang on the constraint they follow.
TEST(Db2ColumnOptions, CheckAttributesFollowCheckAndReferences)
{
    Db2Parsed p(u"CREATE TABLE t (a INT CHECK (a > 0) NOT ENFORCED ENABLE QUERY OPTIMIZATION NOT NULL, "
                u"b INT REFERENCES u (id) ON DELETE CASCADE ENFORCED, "
                u"CONSTRAINT ck CHECK (a < b) DISABLE QUERY OPTIMIZATION, "
                u"FOREIGN KEY (b) REFERENCES u (id) NOT ENFORCED)");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    struct AttrRow {
        TLzConstraint* c;
        TLzConstraintType type;
        const char *notWord, *enforced, *enable;
    };
    // Elements 0 and 1 are the columns, so the two table constraints start at index 2.
    auto* ck = dynamic_cast<TLzConstraint*>(DefTable(p)->element_list->NodeAt(2));
    auto* fk = dynamic_cast<TLzConstraint*>(DefTable(p)->element_list->NodeAt(3));
    // Each row names the words expected in the three slots. For column a all three are filled; for
    // ck only DISABLE is there, which shows that QUERY OPTIMIZATION may stand without ENFORCED.
    for (const AttrRow& r : {AttrRow{DefOption(p, 0, 0), ctCheck, "NOT", "ENFORCED", "ENABLE"},
                         AttrRow{DefOption(p, 1, 0), ctReference, "-", "ENFORCED", "-"},
                         AttrRow{ck, ctCheck, "-", "-", "DISABLE"}, AttrRow{fk, ctForeignkey, "NOT", "ENFORCED", "-"}}) {
        ASSERT_NE(r.c, nullptr);
        EXPECT_EQ(r.c->ConstraintType, r.type);
        auto* a = dynamic_cast<TLz_Db2CheckConstraintAttributes*>(r.c->_ndDb2CheckConstraintAttributes);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(DefWord(a->_stNot), r.notWord);
        EXPECT_EQ(DefWord(a->_stEnforced), r.enforced);
        EXPECT_EQ(DefWord(a->_stEDisable), r.enable);
        EXPECT_EQ(a->_order, 1);
    }
    // After the attributes of column a comes NOT NULL. It must become option 1 and not be read as
    // the start of another NOT ENFORCED.
    EXPECT_EQ(DefOption(p, 0, 1)->ConstraintType, ctNotnull);
}

// Inside CHECK a dependency takes the place of a condition, with single columns or with lists in
// parentheses on either side.
TEST(Db2ColumnOptions, FunctionalDependencyInCheck)
{
    Db2Parsed p(u"CREATE TABLE t (a INT, b INT, c INT, CHECK (a DETERMINED BY b) NOT ENFORCED, "
                u"CHECK ((a, b) DETERMINED BY (c, a)) NOT ENFORCED)");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    // Three columns come first, so the checks are elements 3 and 4.
    for (int i : {3, 4}) {
        auto* c = dynamic_cast<TLzConstraint*>(DefTable(p)->element_list->NodeAt(i));
        ASSERT_NE(c, nullptr);
        auto* e = dynamic_cast<TLzCustomExpression*>(c->ColExpr);
        ASSERT_NE(e, nullptr);
        // The dependency is one expression: its two words are kept as operator names and its two
        // sides as left and right operands.
        EXPECT_EQ(e->oper, Expr_DeterminedBy);
        EXPECT_EQ(DefWord(e->opname), "DETERMINED");
        EXPECT_EQ(DefWord(e->opname2), "BY");
        ASSERT_NE(e->lexpr, nullptr);
        ASSERT_NE(e->rexpr, nullptr);
    }
}

// Attributes are accepted in one order and once each, and only after CHECK or REFERENCES. The
// texts break this in turn: after NOT NULL, with ENFORCED behind the optimization words, with
// ENFORCED twice, and after PRIMARY KEY.
TEST(Db2ColumnOptions, RefusedForms)
{
    for (const char16_t* text : {u"CREATE TABLE t (a INT NOT NULL ENFORCED)",
                                 u"CREATE TABLE t (a INT CHECK (a > 0) ENABLE QUERY OPTIMIZATION NOT ENFORCED)",
                                 u"CREATE TABLE t (a INT CHECK (a > 0) ENFORCED NOT ENFORCED)",
                                 u"CREATE TABLE t (PRIMARY KEY (a) NOT ENFORCED)"}) {
        Db2Parsed p(text);
        EXPECT_NE(p.result, 0) << Utf8(text);
    }
}

struct ColumnOptionCase {
    const char* name;
    std::u16string input;
    std::u16string expected;
};

// GoogleTest finds this by argument type and prints the row name in its messages instead of the
// bytes of the struct.
void PrintTo(const ColumnOptionCase& c, std::ostream* os) { *os << c.name; }

class Db2ColumnOptionFormat : public ::testing::TestWithParam<ColumnOptionCase> {};

// Three checks per row: the exact layout, the words unchanged from the input, and a second run
// that changes nothing.
TEST_P(Db2ColumnOptionFormat, FormatsKeepsTokensAndSettles)
{
    const ColumnOptionCase& c = GetParam();
    const std::u16string once = FormatDb2(c.input);
    EXPECT_EQ(Utf8(once), Utf8(c.expected));
    // Compared with the input and not with the expected text, so a word lost in both the output
    // and the expectation is still caught.
    EXPECT_EQ(Db2Words(once), Db2Words(c.input));
    EXPECT_EQ(Utf8(FormatDb2(once)), Utf8(once));
}

// Keywords and type names turn to capitals, while names and sizes such as 1m stay as typed. Column
// types line up behind the longest name: "body" has 4 letters, so "id" is followed by 3 blanks.
// Options stay on the line of their column.
INSTANTIATE_TEST_SUITE_P(
    Tables, Db2ColumnOptionFormat,
    ::testing::Values(
        ColumnOptionCase{"lob options and inline length",
                   u"create table doc (id int not null, body clob(1m) not logged not compact inline length 300, "
                   u"pic blob(2k) logged compact);",
                   Db2Lines({u"CREATE TABLE doc", u"  (", u"     id   INT NOT NULL,",
                             u"     body CLOB(1m) NOT LOGGED NOT COMPACT INLINE LENGTH 300,",
                             u"     pic  BLOB(2k) LOGGED COMPACT", u"  );"})},
        ColumnOptionCase{"check attributes and a functional dependency",
                   u"create table t (a int check (a > 0) not enforced enable query optimization, "
                   u"b int references u (id) on delete cascade not enforced, "
                   u"constraint fd check (a determined by b) not enforced);",
                   Db2Lines({u"CREATE TABLE t", u"  (", u"     a INT CHECK (a > 0) NOT ENFORCED ENABLE QUERY OPTIMIZATION,",
                             u"     b INT REFERENCES u (id) ON DELETE CASCADE NOT ENFORCED,",
                             u"     CONSTRAINT fd CHECK (a DETERMINED BY b) NOT ENFORCED", u"  );"})},
        ColumnOptionCase{"typed table", u"create table emp of emp_t;", Db2Lines({u"CREATE TABLE emp", u"OF emp_t;"})}));

}  // namespace
