// The printers of CREATE TABLE, ALTER TABLE and the REFERENCES clause, and the ALTER TABLE
// action list they read.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "DdlTestSupport.h"
#include "model/StmtFields.h"
#include "printers/TablePrinters.h"
#include "statements/AlterTableOptionList.h"
#include "statements/DropStatements.h"
#include "tree/DdlNodes.h"

namespace {

// The options object the printers read, back at its defaults.
void DefaultOptions() { FormatOracle(u"select 1 from dual"); }

TEST(DdlTablePrinters, StatementTexts)
{
    const struct {
        const char16_t* sql;
        const char* text;
    } cases[] = {
        {u"alter table t add (a number, b date)",
         "ALTER TABLE t\r\nADD( a number,\r\n     b date)"},
        {u"alter table hr.emp add c number drop column d rename column e to f",
         "ALTER TABLE hr.emp\r\nADD c number\r\nDROP COLUMN d\r\nRENAME COLUMN e TO f"},
        {u"alter table t modify constraint pk disable",
         "ALTER TABLE t\r\nMODIFY CONSTRAINT pk DISABLE"},
        {u"alter table t disable all triggers",
         "ALTER TABLE t DISABLE ALL TRIGGERS"},
        {u"alter table t add constraint fk foreign key (a) references p (id) on delete cascade enable novalidate",
         "ALTER TABLE t\r\nADD CONSTRAINT fk FOREIGN KEY ( a ) references p(id) on delete cascade\r\n           ENABLE\r\n           NOVALIDATE"},
        {u"create table t (id number(10) not null, name varchar2(30) default 'x', constraint pk primary key (id))",
         // Stacked columns: the names padded to the longest, so the types line up.
         "CREATE TABLE t (\r\n  id   number(10) not null,\r\n  name varchar2(30) default 'x',\r\n  CONSTRAINT pk PRIMARY KEY ( id ) )"},
        {u"create global temporary table gt (a number) on commit preserve rows",
         "CREATE GLOBAL TEMPORARY TABLE gt (\r\n  a number ) ON COMMIT PRESERVE ROWS"},
        {u"create table t2 (a number) tablespace users pctfree 10",
         "CREATE TABLE t2 (\r\n  a number )\r\n  tablespace users\r\n  pctfree 10"},
        {u"create table t3 as select a, b from t",
         "CREATE TABLE t3\r\nAS\r\n  Select a,\r\n  b\r\n  From t"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        DefaultOptions();
        ParsedStatement p(k.sql);
        ASSERT_NE(p.stmt, nullptr);
        ASSERT_EQ(p.result, 0);
        p.stmt->CreatePP();
        ASSERT_NE(p.stmt->PrettyPrinter(), nullptr);
        EXPECT_EQ(Utf8(p.stmt->AsPrettyText()), k.text);
    }
}

// Each printer is made once and answers a wrong owner with the owner it expects; the road
// FormatSQL takes makes none.
TEST(DdlTablePrinters, MadeOnceAndOwnerChecked)
{
    DefaultOptions();
    ParsedStatement alter(u"alter table t drop column a");
    ParsedStatement create(u"create table t (a number references p (id) on delete set null)");
    ASSERT_NE(alter.stmt, nullptr);
    ASSERT_NE(create.stmt, nullptr);
    for (TCustomSqlStatement* st : {alter.stmt, create.stmt}) {
        EXPECT_EQ(st->PrettyPrinter(), nullptr);
        st->CreatePP();
        TCustomPP* made = st->PrettyPrinter();
        ASSERT_NE(made, nullptr);
        st->CreatePP();
        EXPECT_EQ(st->PrettyPrinter(), made);
    }
    EXPECT_NE(dynamic_cast<TAlterTableStatementPP*>(alter.stmt->PrettyPrinter()), nullptr);
    EXPECT_NE(dynamic_cast<TCreateTableSqlStatementPP*>(create.stmt->PrettyPrinter()), nullptr);

    ParsedStatement drop(u"drop table t");
    ASSERT_NE(drop.stmt, nullptr);
    // A printer takes only its own class of owner; handed to another owner afterwards, it says
    // which class it expected.
    const struct {
        TCustomPP* printer;
        TCustomSqlStatement* owner;
        const char* message;
    } wrong[] = {
        {new TAlterTableStatementPP(nullptr), drop.stmt, "Owner class should be TAlterTableStatement, error classtype:"},
        {new TCreateTableSqlStatementPP(nullptr), alter.stmt,
         "Owner class should be TCreateTableSqlStatement, error classtype:"},
        {new TLzConstraintRefClausePP(nullptr), create.stmt,
         "Owner class should be TLzConstraintRefClause, error classtype:"},
    };
    for (const auto& w : wrong) {
        w.owner->InsertComponent(w.printer);
        const std::string text = Utf8(w.printer->AsPrettyText());
        EXPECT_EQ(text.rfind(w.message, 0), 0u) << text;
        EXPECT_GT(text.size(), std::string(w.message).size()) << "the class met is named";
    }

    // The REFERENCES clause's printer writes the clause as its text.
    auto* table = create.As<TCreateTableSqlStatement>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Fields().Count(), 1);
    TLzConstraintRefClause* ref = nullptr;
    for (TLz_Node* n : table->Fields().Items(0)->Column().ColumnConstraints)
        if (auto* constraint = dynamic_cast<TLzConstraint*>(n); constraint && !ref)
            ref = constraint->RefClause();
    ASSERT_NE(ref, nullptr);
    ref->CreatePP();
    ASSERT_NE(ref->PrettyPrinter(), nullptr);
    EXPECT_EQ(Utf8(ref->AsPrettyText()), Utf8(ref->AsText()));
    EXPECT_EQ(Utf8(ref->AsText()), "references p(id) on delete set null");

    // Formatting never makes a printer: the same text with or without one.
    const char16_t* sql = u"alter table t add (a number, b date) drop column c";
    const std::u16string formatted = FormatOracle(sql);
    ParsedStatement again(sql);
    ASSERT_NE(again.stmt, nullptr);
    EXPECT_EQ(again.stmt->PrettyPrinter(), nullptr);
    EXPECT_EQ(FormatOracle(sql), formatted);
}

// The action list: positions, insertion, removal and the enumerator; an owning list frees
// what it removes and what it still holds (the sanitizer build checks both).
TEST(DdlTablePrinters, AlterTableOptionList)
{
    TLzAlterTableOptionList list(false);
    TLzAlterTableOption a, b, c;
    EXPECT_EQ(list.Count(), 0);
    list.Add(&a);
    list.Add(&c);
    list.Insert(1, &b);
    list.Insert(99, &a);  // past the end: appended, nothing lost
    ASSERT_EQ(list.Count(), 4);
    const struct {
        TLzAlterTableOption* item;
        int index;
    } positions[] = {{&a, 0}, {&b, 1}, {&c, 2}};
    for (const auto& k : positions) {
        EXPECT_EQ(list.IndexOf(k.item), k.index);
        EXPECT_EQ(list.GetItem(k.index), k.item);
    }
    list.Remove(3);   // `a` is held at 0 and 3: its first occurrence goes
    list.Remove(10);  // out of range: nothing
    EXPECT_EQ(list.IndexOf(&a), 2);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_THROW(list.GetItem(3), std::out_of_range);

    TLzAlterTableOptionEnumerator e = list.GetEnumerator();
    std::vector<TLzAlterTableOption*> walked;
    while (e.MoveNext())
        walked.push_back(e.Current());
    EXPECT_EQ(walked, (std::vector<TLzAlterTableOption*>{&b, &c, &a}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);

    TLzAlterTableOptionList owning(true);
    EXPECT_TRUE(owning.OwnsObjects());
    owning.Add(new TLzAlterTableOption);
    owning.Add(new TLzAlterTableOption);
    owning.Remove(0);
    EXPECT_EQ(owning.Count(), 1);
}

// A field made from a column definition carries its computed expression and AS; the
// PERSISTED, NOT NULL and SPARSE words stay nil where the dialect has none.
TEST(DdlTablePrinters, ComputedColumnFields)
{
    const struct {
        const char16_t* sql;
        int field;
        const char* expr;  // nullptr: not a computed column
    } cases[] = {
        {u"create table t (a number, b number generated always as (a * 2) virtual)", 1, "a * 2"},
        {u"create table t (a number, b as (a + 1))", 1, "a + 1"},
        {u"alter table t add (c number as (a - 1))", 0, "a - 1"},
        {u"create table t (a number not null)", 0, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        DefaultOptions();
        ParsedStatement p(k.sql);
        ASSERT_NE(p.stmt, nullptr);
        ASSERT_EQ(p.result, 0);
        ASSERT_GT(p.stmt->Fields().Count(), k.field);
        TLzField* f = p.stmt->Fields().Items(k.field);
        if (k.expr) {
            ASSERT_NE(f->Column().ComputedColumnExpr, nullptr);
            EXPECT_EQ(Utf8(f->Column().ComputedColumnExpr->AsText()), k.expr);
            ASSERT_NE(f->Column().ComputedColumnAsToken, nullptr);
            EXPECT_EQ(Utf8(f->Column().ComputedColumnAsToken->SourceCode), "as");
        } else {
            EXPECT_EQ(f->Column().ComputedColumnExpr, nullptr);
            EXPECT_EQ(f->Column().ComputedColumnAsToken, nullptr);
        }
        EXPECT_EQ(f->Column().ComputedColumnPersisted, nullptr);
        EXPECT_EQ(f->Column().ComputedColumnNot, nullptr);
        EXPECT_EQ(f->Column().ComputedColumnNull, nullptr);
        EXPECT_EQ(f->Column().Sparse, nullptr);
    }
}

}  // namespace
