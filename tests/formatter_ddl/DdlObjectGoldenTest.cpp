// Golden texts of the DDL on schema objects other than tables, formatted through the library
// entry: views, indexes, sequences, synonyms, comments, drops, truncate, materialized views and
// their logs, and the transaction and lock statements.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "DdlTestSupport.h"
#include "statements/CreateIndexStatement.h"
#include "statements/CreateViewStatement.h"
#include "statements/DropStatements.h"
#include "statements/MaterializedViewStatements.h"
#include "statements/OracleObjectStatements.h"

namespace {

// Every statement kind of these tests is made as its own class (which also links the makers).
TEST(DdlObjectClasses, EachKindIsMadeAsItsClass)
{
    auto made = [](TLzStmtClass kind) { return std::unique_ptr<TCustomSqlStatement>(NewStatement(kind, DbVOracle)); };
    EXPECT_TRUE(dynamic_cast<TCreateViewSqlStatement*>(made(TLzStmtClass::CreateView).get()));
    EXPECT_TRUE(dynamic_cast<TCreateIndexSqlStatement*>(made(TLzStmtClass::CreateIndex).get()));
    EXPECT_TRUE(dynamic_cast<TDropTableSqlStatement*>(made(TLzStmtClass::DropTable).get()));
    EXPECT_TRUE(dynamic_cast<TDropIndexSqlStatement*>(made(TLzStmtClass::DropIndex).get()));
    EXPECT_TRUE(dynamic_cast<TDropViewSqlStatement*>(made(TLzStmtClass::DropView).get()));
    EXPECT_TRUE(dynamic_cast<TTruncateTable*>(made(TLzStmtClass::TruncateTable).get()));
    EXPECT_TRUE(dynamic_cast<TCreateDatabaseSqlStatement*>(made(TLzStmtClass::CreateDatabase).get()));
    EXPECT_TRUE(dynamic_cast<TOracleCommentOnSqlStmt*>(made(TLzStmtClass::OracleCommentOn).get()));
    EXPECT_TRUE(dynamic_cast<TOracleCreateSequenceStmt*>(made(TLzStmtClass::OracleCreateSequence).get()));
    EXPECT_TRUE(dynamic_cast<TOracleCreateSynonymStmt*>(made(TLzStmtClass::OracleCreateSynonym).get()));
    EXPECT_TRUE(dynamic_cast<TOracleCreateMaterializedViewStmt*>(made(TLzStmtClass::OracleCreateMaterializedView).get()));
    EXPECT_TRUE(
        dynamic_cast<TOracleCreateMaterializedViewLogStmt*>(made(TLzStmtClass::OracleCreateMaterializedViewLog).get()));
}

class DdlObjectGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(DdlObjectGolden, FormatsAsExpected)
{
    ExpectGolden(GetParam());
}

// CREATE VIEW: AS on a line of its own, the query indented below it, the restriction on its
// own line. CREATE INDEX: ON on its own indented line, the columns below it, the index
// properties on a line after them. Sequence options one a line; the materialized view's
// clauses one a line and its query after AS; the log's options, WITH list and new-values
// clause one a line.
const Golden kObjects[] = {
    {"view_as_on_its_own_line_query_indented",
     u"create or replace force view v (a, b) as select x, y from t where x > 1 with read only",
     {},
     Lines({u"CREATE OR REPLACE FORCE VIEW v", u"(a, b)", u"AS", u"  SELECT x,", u"         y", u"  FROM   t", u"  WHERE  x > 1", u"WITH READ ONLY"})},
    {"view_check_option_constraint",
     u"create view emp_v as select empno, ename from emp where deptno = 10 with check option constraint emp_v_ck",
     {},
     Lines({u"CREATE VIEW emp_v", u"AS", u"  SELECT empno,", u"         ename", u"  FROM   emp", u"  WHERE  deptno = 10", u"WITH CHECK OPTION CONSTRAINT emp_v_ck"})},
    {"index_function_based_unique",
     u"create unique index emp_uk on emp (upper(ename), deptno desc) tablespace users",
     {},
     Lines({u"CREATE UNIQUE INDEX emp_uk", u"  ON emp (", u"  Upper(ename), deptno DESC)", u"TABLESPACE users"})},
    {"index_local_partitioned",
     u"create index sales_ix on sales (sold_on) local (partition p1 tablespace ts1, partition p2 tablespace ts2) nologging parallel 4",
     {},
     Lines({u"CREATE INDEX sales_ix", u"  ON sales (", u"  sold_on)", u"LOCAL (PARTITION p1 TABLESPACE ts1, PARTITION p2 TABLESPACE ts2) NOLOGGING PARALLEL 4"})},
    {"index_global_range",
     u"create index ix on t (a, b) global partition by range (a, b) (partition p values less than (10, maxvalue))",
     {},
     Lines({u"CREATE INDEX ix", u"  ON t (", u"  a, b)", u"GLOBAL PARTITION BY RANGE (a, b) (PARTITION p VALUES LESS THAN (10, MAXVALUE))"})},
    {"index_domain",
     u"create index doc_ix on docs (body) indextype is ctxsys.context parameters ('sync (on commit)')",
     {},
     Lines({u"CREATE INDEX doc_ix", u"  ON docs (", u"  body)", u"INDEXTYPE IS ctxsys.context PARAMETERS ('sync (on commit)')"})},
    {"sequence_options_one_a_line",
     u"create sequence hr.emp_seq start with 10 increment by -1 maxvalue 999 nocycle cache 20",
     {},
     Lines({u"CREATE SEQUENCE hr.emp_seq", u"  START WITH 10", u"  INCREMENT BY -1", u"  MAXVALUE 999", u"  NOCYCLE", u"  CACHE 20"})},
    {"synonym_public",
     u"create or replace public synonym emp for hr.employees@prod",
     {},
     Lines({u"CREATE OR REPLACE PUBLIC SYNONYM emp FOR hr.employees@prod"})},
    {"comment_on_table_and_column",
     u"comment on table emp is 'Employees';\ncomment on column emp.sal is 'Monthly pay';",
     {},
     Lines({u"COMMENT ON TABLE emp IS 'Employees';", u"", u"COMMENT ON COLUMN emp.sal IS 'Monthly pay';"})},
    {"drop_table_cascade_constraints_purge",
     u"drop table t cascade constraints purge;\ndrop index emp_uk force;\ndrop view emp_v cascade constraints;",
     {},
     Lines({u"DROP TABLE t CASCADE CONSTRAINTS PURGE;", u"", u"DROP INDEX emp_uk FORCE;", u"", u"DROP VIEW emp_v CASCADE CONSTRAINTS;"})},
    {"truncate_table",
     u"truncate table sales purge materialized view log reuse storage",
     {},
     Lines({u"TRUNCATE TABLE sales PURGE MATERIALIZED VIEW LOG REUSE STORAGE"})},
    {"truncate_table_cascade",
     u"truncate table sales drop all storage cascade",
     {},
     Lines({u"TRUNCATE TABLE sales DROP ALL STORAGE CASCADE"})},
    {"materialized_view_with_refresh",
     u"create materialized view sales_mv build immediate refresh fast on commit enable query rewrite as select region, sum(amount) total from sales group by region",
     {},
     Lines({u"CREATE MATERIALIZED VIEW sales_mv", u"BUILD IMMEDIATE", u"REFRESH FAST ON COMMIT", u"ENABLE QUERY REWRITE", u"AS SELECT region,", u"          Sum(amount) total", u"   FROM   sales", u"   GROUP  BY region"})},
    {"materialized_view_log",
     u"create materialized view log on sales tablespace users nocache with rowid, sequence (region, amount) including new values",
     {},
     Lines({u"CREATE MATERIALIZED VIEW LOG ON sales", u"TABLESPACE users", u"NOCACHE", u"WITH ROWID, SEQUENCE (region, amount)", u"INCLUDING NEW VALUES"})},
    // EDITIONABLE and NONEDITIONABLE synonyms, as the dictionary's DDL export writes them.
    {"synonym_editionable",
     u"create or replace editionable synonym app.emp_syn for hr.employees",
     {},
     Lines({u"CREATE OR REPLACE EDITIONABLE SYNONYM app.emp_syn FOR hr.employees"})},
    {"synonym_noneditionable_public",
     u"create noneditionable public synonym dept for hr.departments",
     {},
     Lines({u"CREATE NONEDITIONABLE PUBLIC SYNONYM dept FOR hr.departments"})},
    // Statements kept as typed: their words are written one blank apart.
    {"edition_create_and_drop",
     u"create edition release_2 as child of release_1;\ndrop edition e2 cascade;",
     {},
     Lines({u"CREATE EDITION release_2 AS child OF release_1;", u"", u"DROP EDITION e2 CASCADE;"})},
    {"administer_key_management",
     u"administer key management set keystore open identified by \"secret\" container = all;",
     {},
     Lines({u"ADMINISTER KEY MANAGEMENT SET keystore OPEN IDENTIFIED BY \"secret\" container = ALL;"})},
    {"truncate_cluster",
     u"truncate cluster emp_dept_cluster reuse storage",
     {},
     Lines({u"TRUNCATE CLUSTER emp_dept_cluster REUSE STORAGE"})},
    {"lock_table",
     u"lock table emp, dept in row exclusive mode nowait",
     {},
     Lines({u"LOCK TABLE emp, dept IN ROW EXCLUSIVE MODE NOWAIT"})},
};

INSTANTIATE_TEST_SUITE_P(Objects, DdlObjectGolden, ::testing::ValuesIn(kObjects), GoldenName);

}  // namespace
