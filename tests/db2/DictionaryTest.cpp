#include "DictionaryFixture.h"

#include "db/OraError.h"

using namespace oradb;

namespace {

struct ViewCase {
  const char* name;
  const char* sql;
  QStringList rows;
};

}  // namespace

TEST_F(DictionaryTest, ViewsAnswerTheFixtureAsTheServerWould) {
  BuildFixture();
  const ViewCase cases[] = {
      {"tables", "SELECT table_name, tablespace_name, degree FROM all_tables WHERE owner = 'SCOTT' ORDER BY 1",
       {"DEPT|USERS|1", "EMP|USERS|1"}},
      {"columns",
       "SELECT column_name, data_type, data_length, data_precision, data_scale, nullable, data_default, column_id"
       " FROM all_tab_columns WHERE owner = 'SCOTT' AND table_name = 'DEPT' ORDER BY column_id",
       {"DEPTNO|NUMBER|22|2|0|N|~|1", "DNAME|VARCHAR2|14|~|~|N|~|2", "LOC|VARCHAR2|13|~|~|Y|'NY'|3"}},
      {"constraints",
       "SELECT constraint_name, constraint_type, table_name, search_condition, r_constraint_name, delete_rule, status"
       " FROM all_constraints WHERE owner = 'SCOTT' AND constraint_name NOT LIKE 'SYS%' ORDER BY 1",
       {"CK_EMP_SAL|C|EMP|SAL > 0|~|~|ENABLED", "FK_EMP_DEPT|R|EMP|~|PK_DEPT|CASCADE|ENABLED",
        "PK_DEPT|P|DEPT|~|~|~|ENABLED", "PK_EMP|P|EMP|~|~|~|ENABLED", "UK_DEPT_DNAME|U|DEPT|~|~|~|ENABLED"}},
      {"not null constraint",
       "SELECT constraint_type, search_condition FROM all_constraints WHERE owner = 'SCOTT' AND constraint_name LIKE 'SYS_C%'",
       {"C|\"DNAME\" IS NOT NULL"}},
      {"constraint columns",
       "SELECT constraint_name, table_name, column_name, position FROM all_cons_columns WHERE owner = 'SCOTT'"
       " AND constraint_name NOT LIKE 'SYS%' ORDER BY 1, 4",
       {"CK_EMP_SAL|EMP|SAL|~", "FK_EMP_DEPT|EMP|DEPTNO|1", "PK_DEPT|DEPT|DEPTNO|1", "PK_EMP|EMP|EMPNO|1",
        "UK_DEPT_DNAME|DEPT|DNAME|1"}},
      {"indexes", "SELECT index_name, table_name, uniqueness FROM all_indexes WHERE owner = 'SCOTT' ORDER BY 1",
       {"EMP_NAME_IX|EMP|NONUNIQUE", "PK_DEPT|DEPT|UNIQUE", "PK_EMP|EMP|UNIQUE", "UK_DEPT_DNAME|DEPT|UNIQUE"}},
      {"index columns",
       "SELECT index_name, column_name, column_position, descend FROM all_ind_columns WHERE index_owner = 'SCOTT'"
       " AND table_name = 'EMP' ORDER BY 1, 3",
       {"EMP_NAME_IX|ENAME|1|ASC", "EMP_NAME_IX|SAL|2|DESC", "PK_EMP|EMPNO|1|ASC"}},
      {"table comments", "SELECT table_name, table_type, comments FROM all_tab_comments WHERE owner = 'SCOTT' ORDER BY 1",
       {"DEPT|TABLE|~", "EMP|TABLE|Employees", "EMP_V|VIEW|~"}},
      {"column comments",
       "SELECT column_name, comments FROM all_col_comments WHERE owner = 'SCOTT' AND table_name = 'EMP' AND comments IS NOT NULL",
       {"ENAME|Name of the employee"}},
      {"views", "SELECT view_name, text FROM all_views WHERE owner = 'SCOTT'", {"EMP_V|SELECT empno, ename FROM emp"}},
      {"source", "SELECT type, line, text FROM all_source WHERE owner = 'SCOTT' AND name = 'PKG' ORDER BY type, line",
       {"PACKAGE|1|PACKAGE pkg AS\n", "PACKAGE|2|  PROCEDURE p;\n", "PACKAGE|3|END pkg;",
        "PACKAGE BODY|1|PACKAGE BODY pkg AS\n", "PACKAGE BODY|2|  PROCEDURE p IS\n", "PACKAGE BODY|3|  BEGIN\n",
        "PACKAGE BODY|4|    NULL;\n", "PACKAGE BODY|5|  END;\n", "PACKAGE BODY|6|END pkg;"}},
      {"triggers",
       "SELECT trigger_name, trigger_type, triggering_event, table_owner, table_name, status, trigger_body FROM all_triggers",
       {"EMP_BI|BEFORE EACH ROW|INSERT|SCOTT|EMP|ENABLED|BEGIN\n  NULL;\nEND;"}},
      {"sequences", "SELECT sequence_owner, sequence_name, min_value, increment_by, last_number FROM all_sequences",
       {"SCOTT|EMP_SEQ|1|1|10"}},
      {"synonyms", "SELECT owner, synonym_name, table_owner, table_name FROM all_synonyms ORDER BY 1",
       {"PUBLIC|PUB_DEPT|SCOTT|DEPT", "SCOTT|EMPLOYEES|SCOTT|EMP"}},
      {"links", "SELECT owner, db_link, username, host FROM all_db_links", {"SCOTT|REMOTE|BOB|remote_db"}},
      {"users", "SELECT username FROM all_users ORDER BY 1", {"ADAMS", "SCOTT"}},
      {"dba users", "SELECT username, account_status, default_tablespace FROM dba_users ORDER BY 1",
       {"ADAMS|EXPIRED|USERS", "SCOTT|OPEN|USERS"}},
      {"role grants", "SELECT grantee, granted_role, admin_option, default_role FROM dba_role_privs", {"ADAMS|CLERK|YES|YES"}},
      {"object grants", "SELECT grantee, owner, table_name, grantor, privilege, grantable FROM dba_tab_privs ORDER BY 1",
       {"ADAMS|SCOTT|DEPT|SCOTT|UPDATE|YES", "CLERK|SCOTT|EMP|SCOTT|SELECT|NO"}},
      {"all_tab_privs", "SELECT table_schema, table_name, grantee FROM all_tab_privs ORDER BY 2", {"SCOTT|DEPT|ADAMS", "SCOTT|EMP|CLERK"}},
      {"dependencies", "SELECT name, type, referenced_name, referenced_type FROM all_dependencies WHERE owner = 'SCOTT'",
       {"EMP_V|VIEW|EMP|TABLE", "EMP_BI|TRIGGER|EMP|TABLE"}},
      {"objects",
       "SELECT object_name, object_type, status FROM all_objects WHERE owner IN ('SCOTT', 'PUBLIC') ORDER BY 2, 1",
       {"REMOTE|DATABASE LINK|VALID", "EMP_NAME_IX|INDEX|VALID", "PK_DEPT|INDEX|VALID", "PK_EMP|INDEX|VALID",
        "UK_DEPT_DNAME|INDEX|VALID", "PKG|PACKAGE|VALID", "PKG|PACKAGE BODY|VALID", "EMP_SEQ|SEQUENCE|VALID",
        "EMPLOYEES|SYNONYM|VALID", "PUB_DEPT|SYNONYM|VALID", "DEPT|TABLE|VALID", "EMP|TABLE|VALID",
        "EMP_BI|TRIGGER|VALID", "EMP_V|VIEW|VALID"}},
      {"user forms", "SELECT table_name FROM user_tables ORDER BY 1", {"DEPT", "EMP"}},
      {"no errors", "SELECT name FROM user_errors", {}},
      {"empty recycle bin", "SELECT original_name FROM user_recyclebin", {}},
      {"dual", "SELECT dummy FROM dual", {"X"}},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      EXPECT_EQ(Query(QString::fromUtf8(c.sql)), c.rows);
    } catch (const EOraError& e) {
      ADD_FAILURE() << e.Message().toStdString();
    }
  }
}
