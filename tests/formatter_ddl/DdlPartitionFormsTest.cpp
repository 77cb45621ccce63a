// Partitioning forms of DBA scripts: interval partitions stored in a list of tablespaces,
// reference and system partitioning, hash partitioning without a count, and the partition
// maintenance of ALTER TABLE (DROP | TRUNCATE PARTITION FOR, MERGE PARTITIONS ... TO, EXCHANGE with
// UPDATE GLOBAL INDEXES, MOVE PARTITION with ONLINE and UPDATE INDEXES in either order). Each
// formats to its layout, a second pass keeps the text, and every word of the input is kept; the
// forms a partitioning method does not take are refused.
#include <gtest/gtest.h>

#include "DdlTestSupport.h"
#include "SelectTestSupport.h"

namespace {

// Runs accepted and refused CREATE TABLE and ALTER TABLE statements through the formatter, one
// test per listed value. An accepted form is a FormCase holding a name, the statement on one line
// and the layout that Lines joins from its rows; the shared helper ExpectStableForm does the
// checking. A refused form is a bare string, and the formatter's answer to it must equal what
// NotValid gives for the same string. No state passes between cases, so a new form needs only a
// new value in the fitting list.
class PartitionFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(PartitionFormTest, FormatsStablyAndKeepsEveryWord) { ExpectStableForm(GetParam()); }

// The layouts are exact to the blank. Column types start one blank after the longest column name:
// beside order_id, with eight letters, id is followed by seven blanks, while beside sold it is
// followed by three. A constraint row takes no part in that alignment. Partitions after the first
// are indented by one blank, so that their PARTITION stands under the first one, behind the
// opening parenthesis.
INSTANTIATE_TEST_SUITE_P(
    CreateTable, PartitionFormTest,
    ::testing::Values(
        FormCase{"IntervalStoreIn", u"create table sales (id number, sold date) partition by range (sold) interval (numtoyminterval(1, 'MONTH')) store in (ts1, ts2) (partition p0 values less than (date '2000-01-01'))",
                 Lines({u"CREATE TABLE sales", u"  (", u"     id   NUMBER,", u"     sold DATE", u"  )", u"PARTITION BY RANGE (sold) INTERVAL (Numtoyminterval(1, 'MONTH')) STORE IN (ts1, ts2)", u"(PARTITION p0 VALUES LESS THAN (DATE '2000-01-01'))"})},
        FormCase{"Reference", u"create table lines (id number, order_id number not null, constraint fk_order foreign key (order_id) references orders (id)) partition by reference (fk_order)",
                 Lines({u"CREATE TABLE lines", u"  (", u"     id       NUMBER,", u"     order_id NUMBER NOT NULL,", u"     CONSTRAINT fk_order FOREIGN KEY (order_id) REFERENCES orders (id)", u"  )", u"PARTITION BY REFERENCE (fk_order)"})},
        FormCase{"ReferenceWithPartitions", u"create table lines (id number, order_id number not null, constraint fk_order foreign key (order_id) references orders (id)) partition by reference (fk_order) (partition l1 tablespace ts1, partition l2)",
                 Lines({u"CREATE TABLE lines", u"  (", u"     id       NUMBER,", u"     order_id NUMBER NOT NULL,", u"     CONSTRAINT fk_order FOREIGN KEY (order_id) REFERENCES orders (id)", u"  )", u"PARTITION BY REFERENCE (fk_order)", u"(PARTITION l1 TABLESPACE ts1,", u" PARTITION l2)"})},
        FormCase{"SystemPartitions", u"create table t (a number) partition by system (partition p1 tablespace ts1, partition p2 tablespace ts2)",
                 Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"PARTITION BY SYSTEM", u"(PARTITION p1 TABLESPACE ts1,", u" PARTITION p2 TABLESPACE ts2)"})},
        FormCase{"SystemCount", u"create table t (a number) partition by system partitions 4",
                 Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"PARTITION BY SYSTEM", u"PARTITIONS 4"})},
        FormCase{"HashWithoutCount", u"create table t (a number) partition by hash (a)",
                 Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"PARTITION BY HASH (a)"})},
        // ROW STORE COMPRESS BASIC | ADVANCED stands where COMPRESS stands.
        FormCase{"RowStoreCompress", u"create table t (a number) row store compress advanced tablespace users",
                 Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"ROW STORE COMPRESS ADVANCED", u"TABLESPACE users"})},
        FormCase{"PartitionRowStoreCompress",
                 u"create table t (a number, d date) partition by range (d) (partition p0 values less than (date '2000-01-01') row store compress basic)",
                 Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER,", u"     d DATE", u"  )", u"PARTITION BY RANGE (d)",
                        u"(PARTITION p0 VALUES LESS THAN (DATE '2000-01-01') ROW STORE COMPRESS BASIC)"})}),
    FormCaseName);

// The table name ends the first row and the whole action stands on the second, indented by two
// blanks and not broken however long it gets. The two MOVE cases that differ in the place of
// ONLINE expect different outputs: the order typed is kept and not brought to one standard order.
INSTANTIATE_TEST_SUITE_P(
    AlterTable, PartitionFormTest,
    ::testing::Values(
        FormCase{"ExchangeUpdateGlobalIndexes", u"alter table sales exchange partition p1 with table sales_stage including indexes without validation update global indexes",
                 Lines({u"ALTER TABLE sales", u"  EXCHANGE PARTITION p1 WITH TABLE sales_stage INCLUDING INDEXES WITHOUT VALIDATION UPDATE GLOBAL INDEXES"})},
        FormCase{"DropPartitionFor", u"alter table sales drop partition for (date '2001-01-01') update indexes",
                 Lines({u"ALTER TABLE sales", u"  DROP PARTITION FOR (DATE '2001-01-01') UPDATE INDEXES"})},
        FormCase{"TruncatePartitionFor", u"alter table sales truncate partition for (date '2001-01-01') drop storage update global indexes",
                 Lines({u"ALTER TABLE sales", u"  TRUNCATE PARTITION FOR (DATE '2001-01-01') DROP STORAGE UPDATE GLOBAL INDEXES"})},
        FormCase{"MergePartitionsTo", u"alter table sales merge partitions p1 to p3 into partition p13 update indexes",
                 Lines({u"ALTER TABLE sales", u"  MERGE PARTITIONS p1 TO p3 INTO PARTITION p13 UPDATE INDEXES"})},
        FormCase{"MoveOnlineThenUpdate", u"alter table sales move partition p1 tablespace ts2 compress online update indexes",
                 Lines({u"ALTER TABLE sales", u"  MOVE PARTITION p1 TABLESPACE ts2 COMPRESS ONLINE UPDATE INDEXES"})},
        FormCase{"MoveUpdateThenOnline", u"alter table sales move partition p1 tablespace ts2 update indexes online",
                 Lines({u"ALTER TABLE sales", u"  MOVE PARTITION p1 TABLESPACE ts2 UPDATE INDEXES ONLINE"})},
        FormCase{"MoveOnline", u"alter table sales move partition p1 online",
                 Lines({u"ALTER TABLE sales", u"  MOVE PARTITION p1 ONLINE"})},
        FormCase{"MoveRowStoreCompress", u"alter table sales move partition p1 row store compress advanced tablespace ts2 online update indexes",
                 Lines({u"ALTER TABLE sales", u"  MOVE PARTITION p1 ROW STORE COMPRESS ADVANCED TABLESPACE ts2 ONLINE UPDATE INDEXES"})}),
    FormCaseName);

// The parameter is a plain pointer, which stays valid until the tests run because string literals
// live as long as the program. No layout goes with it, since the expected answer is derived from
// the input itself.
class PartitionFormRefusedTest : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(PartitionFormRefusedTest, AnswersNotValid)
{
    // One copy of the text feeds both the formatter and NotValid, so the two sides cannot drift
    // apart.
    const std::u16string input = GetParam();
    // The full answer is compared, not just the fact of a refusal, so a partly formatted statement
    // fails here too. Utf8 turns both sides into narrow strings that googletest can print
    // readably.
    EXPECT_EQ(Utf8(FormatOracle(input)), Utf8(NotValid(input)));
}

// Most of these inputs are a small step from a form accepted above: a second ONLINE, an empty FOR
// list, HIGH in place of BASIC or ADVANCED. The two adjacent literals with SUBPARTITION join into
// one string, so there are seven cases, named case0 to case6. The names come from the index
// because SQL text holds blanks and punctuation that googletest does not allow in a test name; a
// case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Malformed, PartitionFormRefusedTest,
    ::testing::Values(
        // Reference partitions follow the parent's: no interval, subpartitions or count of their own.
        u"CREATE TABLE c (a NUMBER, CONSTRAINT fk FOREIGN KEY (a) REFERENCES p (a)) PARTITION BY REFERENCE (fk) PARTITIONS 4",
        u"CREATE TABLE c (a NUMBER, CONSTRAINT fk FOREIGN KEY (a) REFERENCES p (a)) PARTITION BY REFERENCE (fk) "
        u"SUBPARTITION BY HASH (a) (PARTITION c1)",
        u"CREATE TABLE t (a NUMBER) PARTITION BY SYSTEM (a)",
        u"ALTER TABLE t MOVE PARTITION p1 ONLINE ONLINE",
        u"ALTER TABLE t DROP PARTITION FOR ()",
        // The compression level after ROW STORE COMPRESS is written.
        u"CREATE TABLE t (a NUMBER) ROW STORE COMPRESS", u"CREATE TABLE t (a NUMBER) ROW STORE COMPRESS HIGH"),
    [](const ::testing::TestParamInfo<const char16_t*>& info) { return "case" + std::to_string(info.index); });

}  // namespace
