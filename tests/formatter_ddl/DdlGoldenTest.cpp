// Golden texts of CREATE TABLE and ALTER TABLE formatted through the library entry.
#include <gtest/gtest.h>

#include "DdlTestSupport.h"
#include "core/FmtOpt.h"
#include "facade/FormatFacade.h"

namespace {

class DdlGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(DdlGolden, FormatsAsExpected)
{
    ExpectGolden(GetParam());
}

// CREATE TABLE (a size unit written after a blank is a word of its own; written against its
// number it stays there with its letters): the list's "(" starts a line indented by 2 and ends
// it, the columns follow one per line with their data types in one column, each table
// constraint starts a line and ")" starts a line of its own; the storage clauses follow the
// list, each on a line, the storage items under the first.
const Golden kCreate[] = {
    {"create_columns_and_constraint",
     u"create table t (a number, b varchar2(10), constraint pk primary key (a))",
     {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER,", u"     b VARCHAR2(10),",
            u"     CONSTRAINT pk PRIMARY KEY (a)", u"  )"})},
    {"create_inline_constraints_default_virtual",
     u"create table dept (deptno number(2) constraint pk_dept primary key, dname varchar2(14) not null, "
     u"loc varchar2(13) default 'X' not null, total number generated always as (deptno * 2) virtual, "
     u"mgr number references emp (empno) on delete set null, check (deptno > 0))",
     {},
     Lines({u"CREATE TABLE dept", u"  (", u"     deptno NUMBER(2) CONSTRAINT pk_dept PRIMARY KEY,",
            u"     dname  VARCHAR2(14) NOT NULL,", u"     loc    VARCHAR2(13) DEFAULT 'X' NOT NULL,",
            u"     total  NUMBER GENERATED ALWAYS AS (deptno * 2) VIRTUAL,",
            u"     mgr    NUMBER REFERENCES emp (empno) ON DELETE SET NULL,", u"     CHECK (deptno > 0)", u"  )"})},
    {"create_negative_scale",
     u"create table t (a number(10,-2))",
     {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER(10, -2)", u"  )"})},
    {"create_storage_clauses",
     u"create table t (a number) tablespace users pctfree 10 pctused 40 "
     u"storage (initial 64K next 1 G maxextents 5) nologging compress",
     {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"TABLESPACE users", u"PCTFREE 10", u"PCTUSED 40",
            u"STORAGE (INITIAL 64K", u"         NEXT 1 g", u"         MAXEXTENTS 5)", u"NOLOGGING", u"COMPRESS"})},
    {"create_table_properties_after_and_before_storage",
     u"create table t (a number) tablespace users cache",
     {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"TABLESPACE users", u"CACHE"})},
    {"create_parallel_before_storage",
     u"create table t (a number) parallel 4 nologging",
     {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"PARALLEL 4", u"NOLOGGING"})},
    {"create_temporary_on_commit",
     u"create global temporary table tmp (id number) on commit preserve rows",
     {},
     Lines({u"CREATE GLOBAL TEMPORARY TABLE tmp", u"  (", u"     id NUMBER", u"  )", u"ON COMMIT PRESERVE ROWS"})},
    // A private temporary table (its definition ends with the transaction or the session).
    {"create_private_temporary_on_commit_definition",
     u"create private temporary table ora$ptt_sales (id number, amount number(10,2)) on commit preserve definition",
     {},
     Lines({u"CREATE PRIVATE TEMPORARY TABLE ora$ptt_sales", u"  (", u"     id     NUMBER,", u"     amount NUMBER(10, 2)",
            u"  )", u"ON COMMIT PRESERVE DEFINITION"})},
    {"create_private_temporary_as_query",
     u"create private temporary table ora$ptt_x on commit drop definition as select * from emp",
     {},
     Lines({u"CREATE PRIVATE TEMPORARY TABLE ora$ptt_x", u"ON COMMIT DROP DEFINITION AS", u"  SELECT *", u"  FROM   emp"})},
    {"create_as_query",
     u"create table t2 as select * from t",
     {},
     Lines({u"CREATE TABLE t2 AS", u"  SELECT *", u"  FROM   t"})},
    {"create_column_names_as_query",
     u"create table t2 (a, b) as select x, y from t",
     {},
     Lines({u"CREATE TABLE t2", u"  (", u"     a,", u"     b", u"  ) AS", u"  SELECT x,", u"         y", u"  FROM   t"})},
    {"create_out_of_line_keys_with_state",
     u"create table l (o number, n number, constraint l_pk primary key (o, n) using index tablespace ix, "
     u"constraint l_fk foreign key (o) references o (id) on delete cascade deferrable initially deferred)",
     {},
     Lines({u"CREATE TABLE l", u"  (", u"     o NUMBER,", u"     n NUMBER,",
            u"     CONSTRAINT l_pk PRIMARY KEY (o, n) USING INDEX TABLESPACE ix,",
            u"     CONSTRAINT l_fk FOREIGN KEY (o) REFERENCES o (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED",
            u"  )"})},
    // Identity columns with their sequence options, hidden columns and DEFAULT ON NULL keep the
    // column's one line, the data types still in one column.
    {"create_identity_invisible_default_on_null",
     u"create table t (id number generated always as identity (start with 1 increment by 1 cache 20), "
     u"name varchar2(30) invisible default 'x' not null, v number default on null 0, "
     u"k number generated by default on null as identity, w number invisible)",
     {},
     Lines({u"CREATE TABLE t", u"  (", u"     id   NUMBER GENERATED ALWAYS AS IDENTITY (START WITH 1 INCREMENT BY 1 CACHE 20),",
            u"     name VARCHAR2(30) INVISIBLE DEFAULT 'x' NOT NULL,", u"     v    NUMBER DEFAULT ON NULL 0,",
            u"     k    NUMBER GENERATED BY DEFAULT ON NULL AS IDENTITY,", u"     w    NUMBER INVISIBLE", u"  )"})},
    // The form the database's own DDL export writes: SEGMENT CREATION opens the physical
    // properties, which then stand one a line as any others.
    {"create_segment_creation_first",
     u"CREATE TABLE \"HR\".\"T\" (\"ID\" NUMBER(6,0)) SEGMENT CREATION IMMEDIATE PCTFREE 10 NOCOMPRESS LOGGING "
     u"STORAGE (INITIAL 65536 BUFFER_POOL DEFAULT) TABLESPACE \"USERS\"",
     {},
     Lines({u"CREATE TABLE \"HR\".\"T\"", u"  (", u"     \"ID\" NUMBER(6, 0)", u"  )", u"SEGMENT CREATION IMMEDIATE",
            u"PCTFREE 10", u"NOCOMPRESS", u"LOGGING", u"STORAGE (INITIAL 65536", u"         BUFFER_POOL DEFAULT)",
            u"TABLESPACE \"USERS\""})},
    {"create_segment_creation_alone",
     u"create table t (a number) segment creation deferred",
     {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"SEGMENT CREATION DEFERRED"})},
};

INSTANTIATE_TEST_SUITE_P(CreateTable, DdlGolden, ::testing::ValuesIn(kCreate), GoldenName);

// Table organization, LOB storage and partitioning follow the column list, each clause starting
// a line: the index-organized items one per line, the external clause's parts under its "(" (the
// access parameters keeping their lines and letter case), every LOB clause on a line, each
// partition on a line of its own under the first.
const Golden kCreateStorage[] = {
    {"create_index_organized",
     u"create table t (id number primary key, name varchar2(30)) organization index tablespace users "
     u"pctthreshold 20 including name overflow tablespace ovf",
     {},
     Lines({u"CREATE TABLE t", u"  (", u"     id   NUMBER PRIMARY KEY,", u"     name VARCHAR2(30)", u"  )",
            u"ORGANIZATION INDEX TABLESPACE users", u"PCTTHRESHOLD 20", u"INCLUDING name OVERFLOW TABLESPACE ovf"})},
    {"create_external",
     u"create table ext (id number) organization external (type oracle_loader default directory d "
     u"access parameters (records delimited by newline\nfields terminated by ',') location ('a.txt', d:'b.txt')) "
     u"reject limit 10",
     {},
     Lines({u"CREATE TABLE ext", u"  (", u"     id NUMBER", u"  )", u"ORGANIZATION EXTERNAL (TYPE oracle_loader",
            u"                       DEFAULT DIRECTORY d",
            u"                       ACCESS PARAMETERS (records delimited by newline",
            u"                         fields terminated by ','", u"                       )",
            u"                       LOCATION ('a.txt', d:'b.txt')", u"                      )",
            u"                      REJECT LIMIT 10"})},
    // Under tabs a body line's indent beyond the least is measured as the tabs show it, and a
    // comment holds its place: the code after it keeps its distance from the comment, and one on
    // a line of its own is written where the code after it starts.
    {"create_external_tabbed_body",
     u"create table ext (id number) organization external (default directory d access parameters (\n"
     u"\t\t records delimited by newline\n\t\t\tfields terminated by ','\n  ) location ('a.txt'))",
     {{"IndentationUseTab", "1"}},
     Lines({u"CREATE TABLE ext", u"\t(", u"\t\t id NUMBER", u"\t)", u"ORGANIZATION EXTERNAL (",
            u"\t\t\t\t\t\t\t\t\t\t\t DEFAULT DIRECTORY d", u"\t\t\t\t\t\t\t\t\t\t\t ACCESS PARAMETERS (",
            u"\t\t\t\t\t\t\t\t\t\t\t\t records delimited by newline",
            u"\t\t\t\t\t\t\t\t\t\t\t\t\tfields terminated by ','", u"\t\t\t\t\t\t\t\t\t\t\t )",
            u"\t\t\t\t\t\t\t\t\t\t\t LOCATION ('a.txt')", u"\t\t\t\t\t\t\t\t\t\t\t)"})},
    {"create_external_body_comments",
     u"create table ext (id number) organization external (default directory d access parameters (\n"
     u"  badfile/*x*/\t'b.bad' /* one\n    two */ logfile 'l'\n/* own */\n   nologfile) location ('a.txt'))",
     {},
     Lines({u"CREATE TABLE ext", u"  (", u"     id NUMBER", u"  )", u"ORGANIZATION EXTERNAL (",
            u"                       DEFAULT DIRECTORY d", u"                       ACCESS PARAMETERS (",
            u"                         badfile /*x*/ 'b.bad' /* one",
            u"                                               two */ logfile 'l'",
            u"                          /* own */", u"                          nologfile", u"                       )",
            u"                       LOCATION ('a.txt')", u"                      )"})},
    {"create_lob_storage",
     u"create table docs (id number, body clob, pic blob) lob (body) store as body_seg (tablespace lobs chunk 8192 "
     u"nocache) lob (pic) store as (disable storage in row) nologging",
     {},
     Lines({u"CREATE TABLE docs", u"  (", u"     id   NUMBER,", u"     body CLOB,", u"     pic  BLOB", u"  )",
            u"LOB (body) STORE AS body_seg (TABLESPACE lobs CHUNK 8192 NOCACHE)",
            u"LOB (pic) STORE AS (DISABLE STORAGE IN ROW)", u"NOLOGGING"})},
    {"create_range_partitions",
     u"create table s (id number, d date) tablespace users partition by range (d) (partition p1 values less than "
     u"(date '2020-01-01') tablespace t1, partition p2 values less than (maxvalue)) enable row movement",
     {},
     Lines({u"CREATE TABLE s", u"  (", u"     id NUMBER,", u"     d  DATE", u"  )", u"TABLESPACE users",
            u"PARTITION BY RANGE (d)", u"(PARTITION p1 VALUES LESS THAN (DATE '2020-01-01') TABLESPACE t1,",
            u" PARTITION p2 VALUES LESS THAN (MAXVALUE))", u"ENABLE ROW MOVEMENT"})},
    {"create_composite_partitions",
     u"create table h (id number) partition by hash (id) subpartition by list (id) subpartition template "
     u"(subpartition a values (1), subpartition b values (default)) partitions 4",
     {},
     Lines({u"CREATE TABLE h", u"  (", u"     id NUMBER", u"  )", u"PARTITION BY HASH (id)", u"SUBPARTITION BY LIST (id)",
            u"SUBPARTITION TEMPLATE (SUBPARTITION a VALUES (1), SUBPARTITION b VALUES (DEFAULT))", u"PARTITIONS 4"})},
    {"create_key_using_its_own_index",
     u"create table u (id number, constraint u_pk primary key (id) using index (create unique index u_ix on u (id)))",
     {},
     Lines({u"CREATE TABLE u", u"  (", u"     id NUMBER,",
            u"     CONSTRAINT u_pk PRIMARY KEY (id) USING INDEX (CREATE UNIQUE INDEX u_ix ON u (id))", u"  )"})},
};

INSTANTIATE_TEST_SUITE_P(CreateTableStorage, DdlGolden, ::testing::ValuesIn(kCreateStorage), GoldenName);

// ALTER TABLE: each action on its own line under the table name.
const Golden kAlter[] = {
    {"alter_add_modify_drop",
     u"alter table emp add (bonus number(7,2) default 0, note varchar2(100)) modify (ename varchar2(30) not null) "
     u"drop column comm",
     {},
     Lines({u"ALTER TABLE emp", u"  ADD (bonus NUMBER(7, 2) DEFAULT 0, note VARCHAR2(100))",
            u"  MODIFY (ename VARCHAR2(30) NOT NULL)", u"  DROP COLUMN comm"})},
    {"alter_add_foreign_key",
     u"alter table emp add constraint fk_dept foreign key (deptno) references dept (deptno) on delete cascade "
     u"enable novalidate",
     {},
     Lines({u"ALTER TABLE emp",
            u"  ADD CONSTRAINT fk_dept FOREIGN KEY (deptno) REFERENCES dept (deptno) ON DELETE CASCADE ENABLE NOVALIDATE"})},
    {"alter_disable_constraint",
     u"alter table emp disable constraint fk_dept",
     {},
     Lines({u"ALTER TABLE emp", u"  DISABLE CONSTRAINT fk_dept"})},
    {"alter_rename_column_and_table",
     u"alter table emp rename column sal to salary",
     {},
     Lines({u"ALTER TABLE emp", u"  RENAME COLUMN sal TO salary"})},
    {"alter_physical_attributes",
     u"alter table emp pctfree 20 storage (next 1 m) nologging",
     {},
     Lines({u"ALTER TABLE emp", u"  PCTFREE 20", u"  STORAGE (NEXT 1 m)", u"  NOLOGGING"})},
    {"alter_table_properties",
     u"alter table emp parallel 8",
     {},
     Lines({u"ALTER TABLE emp", u"  PARALLEL 8"})},
    {"alter_drop_columns_cascade",
     u"alter table emp drop (a, b) cascade constraints",
     {},
     Lines({u"ALTER TABLE emp", u"  DROP (a, b) CASCADE CONSTRAINTS"})},
    {"alter_set_unused_and_drop_unused",
     u"alter table emp set unused (a, b) cascade constraints drop unused columns checkpoint 250",
     {},
     Lines({u"ALTER TABLE emp", u"  SET UNUSED (a, b) CASCADE CONSTRAINTS", u"  DROP UNUSED COLUMNS CHECKPOINT 250"})},
    {"alter_move",
     u"alter table emp move online tablespace users nologging",
     {},
     Lines({u"ALTER TABLE emp", u"  MOVE ONLINE TABLESPACE users NOLOGGING"})},
    {"alter_split_partition",
     u"alter table s split partition p2 at (date '2021-01-01') into (partition p2a, partition p2b) "
     u"update global indexes",
     {},
     Lines({u"ALTER TABLE s",
            u"  SPLIT PARTITION p2 AT (DATE '2021-01-01') INTO (PARTITION p2a, PARTITION p2b) UPDATE GLOBAL INDEXES"})},
    {"alter_exchange_partition",
     u"alter table s exchange partition p1 with table s_stage including indexes without validation",
     {},
     Lines({u"ALTER TABLE s", u"  EXCHANGE PARTITION p1 WITH TABLE s_stage INCLUDING INDEXES WITHOUT VALIDATION"})},
    // A move keeps the table's indexes usable with UPDATE INDEXES; a partition moves ONLINE.
    {"alter_move_updating_indexes",
     u"alter table emp move tablespace users2 update indexes",
     {},
     Lines({u"ALTER TABLE emp", u"  MOVE TABLESPACE users2 UPDATE INDEXES"})},
    {"alter_move_partition_online",
     u"alter table s move partition p1 tablespace archive update indexes online",
     {},
     Lines({u"ALTER TABLE s", u"  MOVE PARTITION p1 TABLESPACE archive UPDATE INDEXES ONLINE"})},
    {"alter_read_only",
     u"alter table emp read only",
     {},
     Lines({u"ALTER TABLE emp", u"  READ ONLY"})},
    {"alter_read_write",
     u"alter table emp read write",
     {},
     Lines({u"ALTER TABLE emp", u"  READ WRITE"})},
};

INSTANTIATE_TEST_SUITE_P(AlterTable, DdlGolden, ::testing::ValuesIn(kAlter), GoldenName);

// The options with no ini key, set on the global options: the names right-aligned with one
// blank before each type, and the columns kept on the line of "(".
std::u16string FormatWithOptions(const std::u16string& text, void (*set)(TLzFmtOpt&))
{
    FormatOracle(u"select 1 from dual");  // the defaults of the ini keys
    TLzFmtOpt& o = *GlobalFmtOpt;
    const TAlignStyle style = o.Createtable_Fieldlist_Style();
    const TAlignOption align = o.Createtable_Fieldlist_Align_option();
    const bool inNewLine = o.Createtable_ListitemInNewLine();
    const bool left = o.BEStyle_createtable_leftBEOnNewline();
    const bool right = o.BEStyle_createtable_rightBEOnNewline();
    set(o);
    std::vector<std::u16string> lines;
    EXPECT_EQ(FormatWithFacade(text, DbVOracle, lines), 0);
    // Options without an ini key would stay set for the next test.
    o.SetCreatetable_Fieldlist_Style(style);
    o.SetCreatetable_Fieldlist_Align_option(align);
    o.SetCreatetable_ListitemInNewLine(inNewLine);
    o.SetBEStyle_createtable_leftBEOnNewline(left);
    o.SetBEStyle_createtable_rightBEOnNewline(right);
    std::u16string s;
    for (const std::u16string& l : lines)
        s += l + u"\r\n";
    return s;
}

TEST(DdlOptions, RightAlignedNamesAndColumnsOnTheParenthesisLine)
{
    const std::u16string text = u"create table t (id int, description varchar2(20))";
    EXPECT_EQ(Utf8(FormatWithOptions(text, [](TLzFmtOpt& o) { o.SetCreatetable_Fieldlist_Align_option(aloRight); })),
              Utf8(Lines({u"CREATE TABLE t", u"  (", u"              id INT,", u"     description VARCHAR2(20)",
                          u"  )"})));
    EXPECT_EQ(Utf8(FormatWithOptions(text, [](TLzFmtOpt& o) {
                  o.SetCreatetable_Fieldlist_Align_option(aloRight);
                  o.SetCreatetable_Fieldlist_Style(asWrapped);
              })),
              Utf8(Lines({u"CREATE TABLE t", u"  (", u"     id INT,description VARCHAR2(20)", u"  )"})));
    EXPECT_EQ(Utf8(FormatWithOptions(text, [](TLzFmtOpt& o) {
                  o.SetCreatetable_ListitemInNewLine(false);
                  o.SetBEStyle_createtable_leftBEOnNewline(false);
                  o.SetBEStyle_createtable_rightBEOnNewline(false);
              })),
              Utf8(Lines({u"CREATE TABLE t (id          INT,", u"                description VARCHAR2(20))"})));
}

// Table options after the column list that the grammar reads: the table formats whole.
TEST(DdlNotBuilt, OptionsAfterTheColumnsAreRead)
{
    for (const char16_t* text :
         {u"create table t (a number primary key) organization index",
          u"create table t (a number) partition by range (a) (partition p1 values less than (10))",
          u"create table t (a clob) lob (a) store as securefile"}) {
        SCOPED_TRACE(Utf8(text));
        ExpectFormatsWhole(text, {});
    }
}

// A tail after the column list that the grammar does not read (a table property followed by a
// word of none, a query after typed columns) is not passed over: the not-valid form with the input unchanged.
TEST(DdlNotBuilt, AnswersTheNotValidForm)
{
    for (const char16_t* text :
         {u"create table t (a, b number) as select 1, 2 from dual", u"create table t (a number) cache foobar 4",
          u"create table t (a number) as select 1 from dual"}) {
        SCOPED_TRACE(Utf8(text));
        EXPECT_EQ(Utf8(FormatOracle(text)), Utf8(NotValid(text)));
    }
}

}  // namespace
