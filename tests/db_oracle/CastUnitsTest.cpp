// CAST to a type whose length is in characters or bytes, wherever a
// definition holds it: a virtual column, a CHECK, a view's query and the
// query of CREATE TABLE ... AS.
#include "OracleFixture.h"

namespace {

TEST_F(OracleTest, CastWithLengthUnitsInDefinitions) {
  Check({{"CREATE TABLE t_cu (a VARCHAR2(6), v VARCHAR2(3 CHAR) GENERATED ALWAYS AS (CAST(SUBSTR(a, 1, 3) AS VARCHAR2(3 CHAR)))"
          " VIRTUAL, CONSTRAINT t_cu_c CHECK (CAST(a AS VARCHAR2(6 BYTE)) <> 'bad'))", ""},
         {"INSERT INTO t_cu (a) VALUES ('abcdef')", ""},
         {"INSERT INTO t_cu (a) VALUES ('bad')", "ORA-02290"},
         {"SELECT a, v FROM t_cu", "abcdef|abc"},
         {"CREATE VIEW v_cu AS SELECT CAST(a AS VARCHAR2(6 CHAR)) c, v FROM t_cu", ""},
         {"SELECT c || '/' || v FROM v_cu", "abcdef/abc"},
         {"CREATE TABLE t_cu2 AS SELECT CAST(v AS VARCHAR2(4 CHAR)) c FROM t_cu", ""},
         {"SELECT c FROM t_cu2", "abc"},
         // the virtual column is one of the table's columns, its length in characters
         {"SELECT column_id, column_name, data_type, char_length, char_used FROM user_tab_columns WHERE table_name = 'T_CU'"
          " ORDER BY column_id", "1|A|VARCHAR2|6|B;2|V|VARCHAR2|3|C"},
         {"CREATE TABLE t_cu3 (n NUMBER, d NUMBER(6, 1) GENERATED ALWAYS AS (n * 2) VIRTUAL, m NUMBER)", ""},
         {"SELECT column_id, column_name, data_type, NVL(TO_CHAR(data_precision), '-') FROM user_tab_columns"
          " WHERE table_name = 'T_CU3' ORDER BY column_id", "1|N|NUMBER|-;2|D|NUMBER|6;3|M|NUMBER|-"}});
}

}  // namespace
