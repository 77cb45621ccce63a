// What FormatSQL answers for Oracle text that real scripts hold: forms the grammar gives up on
// are refused, words the scanner reads apart but the server reads as one stay together, SQL*Plus
// lines between statements and units are command lines, and the forms of the DDL statements
// scripts write are read.
#include <gtest/gtest.h>

#include <string>

#include "DdlTestSupport.h"

namespace {

// Not valid: the answer is the input, marked.
class RefusedText : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(RefusedText, AnswersNotValid)
{
    const std::u16string input = GetParam();
    EXPECT_EQ(Utf8(FormatOracle(input)), Utf8(NotValid(input)));
}

INSTANTIATE_TEST_SUITE_P(
    Oracle, RefusedText,
    ::testing::Values(
        // A rule that checks a word and gives up, or an action the grammar has no form for.
        u"ALTER TABLE t SHRINK", u"ALTER TABLE t FOOBAR", u"ALTER TABLE t ENABLE ROW FOO",
        u"CREATE TABLE t (a NUMBER GENERATED ALWAYS AS FOO)", u"ALTER TABLE customer INMEMORY",
        // A CREATE TABLE tail is read whole or not at all.
        u"CREATE TABLE t (a NUMBER) CACHE FOOBAR 4", u"CREATE TABLE t (a NUMBER) AS SELECT 1 FROM dual",
        u"CREATE TABLE t (a NUMBER) TABLESPACE x FOOBAR 3",
        // Export forms with a word that is none of theirs.
        u"CREATE TABLE t (a NUMBER) STORAGE (FLASH_CACHE FOO)", u"CREATE TABLE t (a NUMBER GENERATED ALWAYS AS IDENTITY FOO)",
        u"CREATE SEQUENCE s NOKEEP FOO", u"CREATE TABLE t (a NUMBER) RESULT_CACHE (MODE FOO)",
        // Two defaults for one column.
        u"CREATE TABLE t (a NUMBER DEFAULT 1 NOT NULL DEFAULT 2)",
        // MERGE without its WHEN branches.
        u"MERGE INTO a USING b ON (a.id = b.id) DELETE WHERE c = 3",
        // A PL/SQL unit with a statement its grammar cannot read.
        u"BEGIN\n  UPDATE t SET WHERE;\nEND;\n/\n",
        // A LOB's level without its COMPRESS or RETENTION, or of the other one; a compression or
        // a list partitioning of no such kind.
        u"CREATE TABLE t (a CLOB) LOB (a) STORE AS (HIGH)", u"ALTER TABLE t MODIFY LOB (a) (RETENTION HIGH)",
        u"CREATE TABLE t (a NUMBER) COMPRESS FOR FOO",
        u"CREATE TABLE t (a VARCHAR2(3)) PARTITION BY LIST (a) MANUAL (PARTITION p1 VALUES ('N'))"),
    [](const ::testing::TestParamInfo<const char16_t*>& info) { return "case" + std::to_string(info.index); });

class OracleAnswer : public ::testing::TestWithParam<Golden> {};

TEST_P(OracleAnswer, FormatsAsExpected)
{
    const Golden& g = GetParam();
    const std::u16string answer = FormatOracle(g.input, g.settings);
    EXPECT_EQ(Utf8(answer), Utf8(g.expected));
    EXPECT_EQ(Words(answer), Words(g.input));
    EXPECT_EQ(Utf8(FormatOracle(answer, g.settings)), Utf8(answer));
}

// Words written together that the server reads as one token: a number with its size or literal
// suffix, a substitution variable with the characters of its name.
const Golden kGlued[] = {
    {"storage_sizes", u"CREATE TABLE t (a NUMBER) STORAGE (INITIAL 64K NEXT 1M)", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"STORAGE (INITIAL 64K", u"         NEXT 1M)"})},
    {"double_literal_and_alias", u"SELECT 1dm FROM dual", {}, Lines({u"SELECT 1dm", u"FROM   dual"})},
    {"longest_suffix_match", u"SELECT 2dm, 99.5fx FROM dual", {},
     Lines({u"SELECT 2dm,", u"       99.5fx", u"FROM   dual"})},
    {"hex_keeps_its_letters", u"select 0x1F from dual", {}, Lines({u"SELECT 0x1F", u"FROM   dual"})},
    {"substitution_name_with_hash", u"SELECT * FROM &vscri#t", {}, Lines({u"SELECT *", u"FROM   &vscri#t"})},
    {"substitution_ending_in_point", u"SELECT &var. FROM dual", {}, Lines({u"SELECT &var.", u"FROM   dual"})},
    {"national_q_quote", u"SELECT nq'!y!' FROM dual", {}, Lines({u"SELECT nq'!y!'", u"FROM   dual"})},
    {"quoted_bind_name", u"SELECT :\"x y\" FROM dual", {}, Lines({u"SELECT :\"x y\"", u"FROM   dual"})},
};
INSTANTIATE_TEST_SUITE_P(Glued, OracleAnswer, ::testing::ValuesIn(kGlued), GoldenName);

// SQL*Plus lines after a "/" line that ends a unit or a statement, and before ALTER TABLE.
const Golden kCommandLines[] = {
    {"set_after_unit", u"BEGIN NULL; END;\n/\nSET SERVEROUTPUT OFF\n", {},
     Lines({u"BEGIN", u"  NULL;", u"END;", u"", u"/", u"SET SERVEROUTPUT OFF"})},
    {"rem_after_unit", u"BEGIN NULL; END;\n/\nREM x\n", {},
     Lines({u"BEGIN", u"  NULL;", u"END;", u"", u"/", u"REM x"})},
    {"prompt_after_unit", u"BEGIN NULL; END;\n/\nPROMPT x\n", {},
     Lines({u"BEGIN", u"  NULL;", u"END;", u"", u"/", u"PROMPT x"})},
    {"lower_case_set_after_unit", u"BEGIN NULL; END;\n/\nset verify off\n", {},
     Lines({u"BEGIN", u"  NULL;", u"END;", u"", u"/", u"set verify off"})},
    {"connect_with_substitution", u"BEGIN NULL; END;\n/\nconn u/&p\n", {},
     Lines({u"BEGIN", u"  NULL;", u"END;", u"", u"/", u"conn u/&p"})},
    {"rem_after_query", u"SELECT 1 FROM dual\n/\nREM a b\n", {},
     Lines({u"SELECT 1", u"FROM   dual", u"", u"/", u"REM a b"})},
    {"disable_constraint_after_rem", u"REM x\nALTER TABLE t DISABLE CONSTRAINT c;\n", {},
     Lines({u"REM x", u"ALTER TABLE t", u"  DISABLE CONSTRAINT c;"})},
    {"disable_constraint_after_set", u"SET ECHO ON\nALTER TABLE t DISABLE CONSTRAINT c;\n", {},
     Lines({u"SET ECHO ON", u"ALTER TABLE t", u"  DISABLE CONSTRAINT c;"})},
    {"enable_constraint_after_rem", u"REM x\nALTER TABLE t ENABLE CONSTRAINT c;\n", {},
     Lines({u"REM x", u"ALTER TABLE t", u"  ENABLE CONSTRAINT c;"})},
    {"disable_primary_key_after_rem", u"REM x\nALTER TABLE t DISABLE PRIMARY KEY;\n", {},
     Lines({u"REM x", u"ALTER TABLE t", u"  DISABLE PRIMARY KEY;"})},
    {"disable_triggers_after_rem", u"REM x\nALTER TABLE t DISABLE ALL TRIGGERS;\n", {},
     Lines({u"REM x", u"ALTER TABLE t", u"  DISABLE ALL TRIGGERS;"})},
    // EXECUTE is SQL*Plus's call line, as EXEC is; EXECUTE IMMEDIATE stays a PL/SQL statement.
    {"execute_call_line", u"EXECUTE dbms_output.put_line('x');\nSELECT 1 FROM dual;\n", {},
     Lines({u"EXECUTE dbms_output.put_line('x');", u"SELECT 1", u"FROM   dual;"})},
    {"execute_immediate_at_top", u"execute immediate 'drop table t';", {}, Lines({u"EXECUTE IMMEDIATE 'drop table t';"})},
    // "!" is HOST on Unix: the rest of its line is the command's.
    {"host_bang_line", u"SPOOL OFF\n!ls -l /tmp\nSELECT 1 FROM dual;\n", {},
     Lines({u"SPOOL OFF", u"!ls -l /tmp", u"SELECT 1", u"FROM   dual;"})},
    // FLASHBACK TABLE is kept as typed, not refused with the script around it.
    {"flashback_table_between_statements", u"FLASHBACK TABLE t TO BEFORE DROP;\nSELECT 1 FROM dual;\n", {},
     Lines({u"FLASHBACK TABLE t TO BEFORE DROP;", u"", u"SELECT 1", u"FROM   dual;"})},
};
INSTANTIATE_TEST_SUITE_P(CommandLines, OracleAnswer, ::testing::ValuesIn(kCommandLines), GoldenName);

// DDL forms scripts write.
const Golden kDdl[] = {
    {"create_filesystem_like_logging", u"CREATE TABLE t (a NUMBER) FILESYSTEM_LIKE_LOGGING", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"FILESYSTEM_LIKE_LOGGING"})},
    {"alter_filesystem_like_logging", u"ALTER TABLE t FILESYSTEM_LIKE_LOGGING", {},
     Lines({u"ALTER TABLE t", u"  FILESYSTEM_LIKE_LOGGING"})},
    {"using_index_filesystem_like_logging",
     u"ALTER TABLE t ADD CONSTRAINT c PRIMARY KEY (a) USING INDEX FILESYSTEM_LIKE_LOGGING", {},
     Lines({u"ALTER TABLE t", u"  ADD CONSTRAINT c PRIMARY KEY (a) USING INDEX FILESYSTEM_LIKE_LOGGING"})},
    {"nomonitoring_with_logging", u"ALTER TABLE t NOMONITORING LOGGING", {},
     Lines({u"ALTER TABLE t", u"  NOMONITORING", u"  LOGGING"})},
    {"rename_with_nocache", u"ALTER TABLE t RENAME TO u NOCACHE", {},
     Lines({u"ALTER TABLE t", u"  RENAME TO u", u"  NOCACHE"})},
    {"noforce_editioning_view", u"CREATE NOFORCE EDITIONING VIEW v AS SELECT 1 a FROM dual", {},
     Lines({u"CREATE NOFORCE EDITIONING VIEW v", u"AS", u"  SELECT 1 a", u"  FROM   dual"})},
    {"replace_noforce_editioning_view", u"CREATE OR REPLACE NOFORCE EDITIONING VIEW v AS SELECT 1 a FROM dual", {},
     Lines({u"CREATE OR REPLACE NOFORCE EDITIONING VIEW v", u"AS", u"  SELECT 1 a", u"  FROM   dual"})},
    {"default_after_not_null", u"CREATE TABLE t (a NUMBER NOT NULL DEFAULT 0, b DATE)", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER NOT NULL DEFAULT 0,", u"     b DATE", u"  )"})},
    {"merge_delete_where",
     u"MERGE INTO a USING b ON (a.id = b.id) WHEN MATCHED THEN UPDATE SET a.x = b.x DELETE WHERE a.x = 3", {},
     Lines({u"MERGE INTO a", u"USING b", u"ON (a.id = b.id)", u"WHEN MATCHED THEN", u"  UPDATE SET a.x = b.x",
            u"  DELETE WHERE a.x = 3"})},
};
INSTANTIATE_TEST_SUITE_P(Ddl, OracleAnswer, ::testing::ValuesIn(kDdl), GoldenName);

// Storage and partitioning forms of release scripts: SecureFile LOB words, table compression,
// the degree of parallelism, nested tables, automatic list partitions and their ALTER steps. A
// materialized view's COMPRESS stays apart from its FOR UPDATE.
const Golden kStorageForms[] = {
    {"securefile_words", u"CREATE TABLE t (a CLOB) LOB (a) STORE AS SECUREFILE (NOCOMPRESS KEEP_DUPLICATES RETENTION MIN 600)", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a CLOB", u"  )",
            u"LOB (a) STORE AS SECUREFILE (NOCOMPRESS KEEP_DUPLICATES RETENTION MIN 600)"})},
    {"securefile_compress_level", u"CREATE TABLE t (a CLOB) LOB (a) STORE AS SECUREFILE (DEDUPLICATE COMPRESS HIGH CACHE)", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a CLOB", u"  )", u"LOB (a) STORE AS SECUREFILE (DEDUPLICATE COMPRESS HIGH CACHE)"})},
    {"compress_for_oltp", u"CREATE TABLE t (a NUMBER) COMPRESS FOR OLTP", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"COMPRESS FOR OLTP"})},
    {"parallel_degree", u"CREATE TABLE t (a NUMBER) PARALLEL (DEGREE 4)", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"PARALLEL (DEGREE 4)"})},
    {"nested_table_store", u"CREATE TABLE t (a ids_t) NESTED TABLE a STORE AS t_a_nt", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a IDS_T", u"  )", u"NESTED TABLE a STORE AS t_a_nt"})},
    {"list_automatic", u"CREATE TABLE t (a VARCHAR2(3)) PARTITION BY LIST (a) AUTOMATIC (PARTITION p1 VALUES ('N'))", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a VARCHAR2(3)", u"  )", u"PARTITION BY LIST (a) AUTOMATIC",
            u"(PARTITION p1 VALUES ('N'))"})},
    {"modify_lob", u"ALTER TABLE t MODIFY LOB (a) (RETENTION NOCACHE)", {},
     Lines({u"ALTER TABLE t", u"  MODIFY LOB (a) (RETENTION NOCACHE)"})},
    {"set_interval", u"ALTER TABLE t SET INTERVAL (NUMTOYMINTERVAL(1, 'MONTH'))", {},
     Lines({u"ALTER TABLE t", u"  SET INTERVAL (Numtoyminterval(1, 'MONTH'))"})},
    {"set_interval_off", u"ALTER TABLE t SET INTERVAL ()", {}, Lines({u"ALTER TABLE t", u"  SET INTERVAL ()"})},
    {"mview_compress_for_update", u"CREATE MATERIALIZED VIEW mv COMPRESS FOR UPDATE AS SELECT 1 a FROM dual", {},
     Lines({u"CREATE MATERIALIZED VIEW mv", u"COMPRESS", u"FOR UPDATE", u"AS SELECT 1 a", u"   FROM   dual"})},
};
INSTANTIATE_TEST_SUITE_P(Storage, OracleAnswer, ::testing::ValuesIn(kStorageForms), GoldenName);

// Maintenance statements of install and clean-up scripts: read (or, for the verbs the grammar has
// no form of, kept as typed with their words cased as keywords), never the whole script refused.
const Golden kMaintenance[] = {
    {"drop_index_online_force", u"drop index app.orders_ix online force;\nselect 1 from dual;", {},
     Lines({u"DROP INDEX app.orders_ix ONLINE FORCE;", u"", u"SELECT 1", u"FROM   dual;"})},
    {"drop_index_deferred_invalidation", u"DROP INDEX ix DEFERRED INVALIDATION", {},
     Lines({u"DROP INDEX ix DEFERRED INVALIDATION"})},
    {"purge_forms", u"purge recyclebin;\npurge dba_recyclebin;\npurge table t;\npurge index ix;", {},
     Lines({u"PURGE RECYCLEBIN;", u"", u"PURGE DBA_RECYCLEBIN;", u"", u"PURGE TABLE t;", u"", u"PURGE INDEX ix;"})},
    {"shrink_space", u"alter table t shrink space compact cascade", {},
     Lines({u"ALTER TABLE t", u"  SHRINK SPACE COMPACT CASCADE"})},
    {"truncate_drop_all_storage_cascade", u"truncate table t drop all storage cascade", {},
     Lines({u"TRUNCATE TABLE t DROP ALL STORAGE CASCADE"})},
    {"explain_plan", u"explain plan for select 1 from dual", {}, Lines({u"EXPLAIN PLAN FOR SELECT 1 FROM dual"})},
};
INSTANTIATE_TEST_SUITE_P(Maintenance, OracleAnswer, ::testing::ValuesIn(kMaintenance), GoldenName);

// Statement starts of administration scripts that begin a statement of their own (kept as typed):
// the script around them is formatted, not refused.
TEST(OracleAnswers, AdministrationStatementsDoNotRefuseTheScript)
{
    for (const char16_t* start :
         {u"CREATE TEMPORARY TABLESPACE tmp TEMPFILE 'tmp01.dbf' SIZE 100M", u"CREATE UNDO TABLESPACE u DATAFILE 'u.dbf' SIZE 1G",
          u"CREATE BIGFILE TABLESPACE b DATAFILE 'b.dbf' SIZE 10G", u"CREATE OR REPLACE DIRECTORY d AS '/exports'",
          u"CREATE OR REPLACE CONTEXT c USING p", u"CREATE PUBLIC DATABASE LINK l USING 'hq'",
          u"CREATE SHARED PUBLIC DATABASE LINK l USING 'hq'", u"DROP PUBLIC SYNONYM s", u"DROP PUBLIC DATABASE LINK l"}) {
        const std::u16string input = std::u16string(start) + u";\nselect 1 from dual;";
        const std::u16string answer = FormatOracle(input);
        EXPECT_NE(Utf8(answer), Utf8(NotValid(input)));
        EXPECT_EQ(Words(answer), Words(input));
        EXPECT_NE(answer.find(u"SELECT 1"), std::u16string::npos) << Utf8(answer);
    }
}

// The forms an export (DBMS_METADATA, Data Pump) writes; the words they take stay names elsewhere.
const Golden kExportForms[] = {
    {"flash_cache_storage", u"CREATE TABLE t (a NUMBER) STORAGE (INITIAL 64K FLASH_CACHE KEEP CELL_FLASH_CACHE NONE)", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"STORAGE (INITIAL 64K", u"         FLASH_CACHE KEEP",
            u"         CELL_FLASH_CACHE NONE)"})},
    {"using_index_compute_statistics",
     u"CREATE TABLE t (a NUMBER, CONSTRAINT pk PRIMARY KEY (a) USING INDEX COMPUTE STATISTICS ENABLE)", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER,", u"     CONSTRAINT pk PRIMARY KEY (a) USING INDEX COMPUTE STATISTICS ENABLE",
            u"  )"})},
    {"index_compute_statistics", u"CREATE INDEX ix ON t (a) COMPUTE STATISTICS", {},
     Lines({u"CREATE INDEX ix", u"  ON t (", u"  a)", u"COMPUTE STATISTICS"})},
    {"table_properties_in_a_row", u"CREATE TABLE t (a NUMBER) NOCACHE NOPARALLEL MONITORING ENABLE ROW MOVEMENT", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"NOCACHE", u"NOPARALLEL", u"MONITORING",
            u"ENABLE ROW MOVEMENT"})},
    {"cache_then_parallel", u"CREATE TABLE t (a NUMBER) CACHE PARALLEL 4", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"CACHE", u"PARALLEL 4"})},
    {"result_cache_after_tablespace", u"CREATE TABLE t (a NUMBER) TABLESPACE users RESULT_CACHE (MODE DEFAULT) NOMONITORING", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER", u"  )", u"TABLESPACE users", u"RESULT_CACHE (MODE DEFAULT)",
            u"NOMONITORING"})},
    {"words_as_column_names",
     u"CREATE TABLE t (monitoring NUMBER, nokeep NUMBER, compute NUMBER) NOMONITORING DISABLE ROW MOVEMENT", {},
     Lines({u"CREATE TABLE t", u"  (", u"     monitoring NUMBER,", u"     nokeep     NUMBER,", u"     compute    NUMBER",
            u"  )", u"NOMONITORING", u"DISABLE ROW MOVEMENT"})},
    {"identity_options_unparenthesised",
     u"CREATE TABLE t (a NUMBER GENERATED BY DEFAULT ON NULL AS IDENTITY START WITH 1 CACHE 20 NOORDER NOCYCLE NOKEEP "
     u"NOSCALE NOT NULL ENABLE)",
     {},
     Lines({u"CREATE TABLE t", u"  (",
            u"     a NUMBER GENERATED BY DEFAULT ON NULL AS IDENTITY START WITH 1 CACHE 20 NOORDER NOCYCLE NOKEEP NOSCALE "
            u"NOT NULL ENABLE",
            u"  )"})},
    {"identity_options_parenthesised", u"CREATE TABLE t (a NUMBER GENERATED ALWAYS AS IDENTITY (START WITH 1 KEEP SCALE EXTEND))",
     {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER GENERATED ALWAYS AS IDENTITY (START WITH 1 KEEP SCALE EXTEND)", u"  )"})},
    {"sequence_keep_scale", u"CREATE SEQUENCE s CACHE 20 NOKEEP NOSCALE", {},
     Lines({u"CREATE SEQUENCE s", u"  CACHE 20", u"  NOKEEP", u"  NOSCALE"})},
};
INSTANTIATE_TEST_SUITE_P(Export, OracleAnswer, ::testing::ValuesIn(kExportForms), GoldenName);

// Key and reference column lists take qualified names; a constraint between two columns stands in
// the columns' column; the columns of DROP UNIQUE are columns to the case options.
const Golden kKeys[] = {
    {"references_qualified_column", u"CREATE TABLE t (a NUMBER REFERENCES p (s.a))", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER REFERENCES p (s.a)", u"  )"})},
    {"unique_qualified_column", u"CREATE TABLE t (a NUMBER, UNIQUE (s.a))", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER,", u"     UNIQUE (s.a)", u"  )"})},
    {"add_primary_key_qualified_column", u"ALTER TABLE t ADD PRIMARY KEY (s.a)", {},
     Lines({u"ALTER TABLE t", u"  ADD PRIMARY KEY (s.a)"})},
    {"references_mixed_columns", u"CREATE TABLE t (a NUMBER REFERENCES t(a, s.b))", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER REFERENCES t(a, s.b)", u"  )"})},
    {"foreign_key_qualified_both_sides",
     u"CREATE TABLE t (a NUMBER, b NUMBER, FOREIGN KEY (a, s.b) REFERENCES s.p (s.x, y))", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER,", u"     b NUMBER,",
            u"     FOREIGN KEY (a, s.b) REFERENCES s.p (s.x, y)", u"  )"})},
    {"named_constraint_between_columns",
     u"CREATE TABLE t (a NUMBER, CONSTRAINT fk FOREIGN KEY (a) REFERENCES p (x) ON DELETE CASCADE, b DATE)", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER,",
            u"     CONSTRAINT fk FOREIGN KEY (a) REFERENCES p (x) ON DELETE CASCADE,", u"     b DATE", u"  )"})},
    {"constraints_between_and_after_columns",
     u"CREATE TABLE t (a NUMBER, b NUMBER, CONSTRAINT u UNIQUE (a, b), c DATE, PRIMARY KEY (a))", {},
     Lines({u"CREATE TABLE t", u"  (", u"     a NUMBER,", u"     b NUMBER,", u"     CONSTRAINT u UNIQUE (a, b),",
            u"     c DATE,", u"     PRIMARY KEY (a)", u"  )"})},
    {"drop_unique_columns_in_column_case", u"ALTER TABLE t DROP UNIQUE (a, b) KEEP INDEX",
     {{"CapitalizationColumnName", "0"}}, Lines({u"ALTER TABLE t", u"  DROP UNIQUE (A, B) KEEP INDEX"})},
    {"added_columns_in_column_case", u"ALTER TABLE t ADD (c NUMBER, CONSTRAINT u UNIQUE (c, s.d))",
     {{"CapitalizationColumnName", "0"}}, Lines({u"ALTER TABLE t", u"  ADD (C NUMBER, CONSTRAINT u UNIQUE (C, s.D))"})},
};
INSTANTIATE_TEST_SUITE_P(Keys, OracleAnswer, ::testing::ValuesIn(kKeys), GoldenName);

// The access parameters of an external table are not SQL: their words keep their letters under
// any case option, their blanks and their lines as typed (indented by the clause).
const Golden kAccessParameters[] = {
    {"access_parameters_as_typed",
     u"CREATE TABLE ext (a NUMBER) ORGANIZATION EXTERNAL (TYPE oracle_loader DEFAULT DIRECTORY d "
     u"ACCESS PARAMETERS (RECORDS Delimited BY NEWLINE\n    FIELDS TERMINATED BY ','   OPTIONALLY ENCLOSED BY '\"'\n"
     u"      MISSING FIELD VALUES ARE NULL\n    (a CHAR(10))) LOCATION ('a.csv')) REJECT LIMIT UNLIMITED",
     {{"CapitalizationIdentifier", "1"}, {"CapitalizationKeywords", "1"}},
     Lines({u"create table ext", u"  (", u"     a number", u"  )", u"organization external (type oracle_loader",
            u"                       default directory d",
            u"                       access parameters (RECORDS Delimited BY NEWLINE",
            u"                         FIELDS TERMINATED BY ','   OPTIONALLY ENCLOSED BY '\"'",
            u"                           MISSING FIELD VALUES ARE NULL", u"                         (a CHAR(10))",
            u"                       )", u"                       location ('a.csv')", u"                      )",
            u"                      reject limit unlimited"})},
};
INSTANTIATE_TEST_SUITE_P(External, OracleAnswer, ::testing::ValuesIn(kAccessParameters), GoldenName);

// A literal left open at the end runs to the end of the text: nothing is added inside it.
TEST(OracleAnswers, OpenLiteralAtTheEndGainsNothing)
{
    for (const std::u16string input : {u"SELECT a FROM t WHERE b = 'x;\n", u"SELECT a FROM t WHERE b = 'x;\r\n",
                                       u"SELECT a FROM t WHERE b = 'x;"}) {
        SCOPED_TRACE(Utf8(input));
        const std::u16string answer = FormatOracle(input);
        const std::u16string literal = input.substr(input.find(u'\''));
        ASSERT_GE(answer.size(), literal.size());
        EXPECT_EQ(Utf8(answer.substr(answer.size() - literal.size())), Utf8(literal));
        EXPECT_EQ(Utf8(FormatOracle(answer)), Utf8(answer));
    }
}

// The description text of MERGE keeps the WHERE of DELETE WHERE.
TEST(OracleAnswers, MergeDeleteWhereText)
{
    ParsedStatement p(u"merge into a using b on (a.id = b.id) when matched then update set a.x = b.x "
                      u"delete where a.x = 3");
    auto* m = p.As<TMergeSqlStatement>();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(p.result, 0);
    const std::string text = Utf8(m->AsText());
    EXPECT_NE(text.find("delete where a.x = 3"), std::string::npos) << text;
}

}  // namespace
