// A column's DEFAULT stores the value the server computes: + - and || at one
// level read left to right, * and / above them, || passing NULL over, the
// functions and date arithmetic the engine answers; the dictionary keeps the
// default as written.
#include "OracleFixture.h"

namespace {

// Runs CREATE TABLE and ALTER TABLE with computed defaults, inserts rows that leave the columns
// out or give NULL, then reads back both the stored values and the dictionary's text. For column
// a, 1 || 2 gives 12, + 3 - 4 gives 11, and || 5 gives 115. Row 1 passes NULL for k and still gets
// -10 through ON NULL. The sequence advances per row, hence 11 then 21 in n, while m and p depend
// on the user and the clock and are compared with expressions instead of literals.
TEST_F(OracleTest, CreateTableDefaultsStoreTheServersValues) {
  Check({{"CREATE SEQUENCE s_dv", ""},
         {"CREATE TABLE t_dv (id NUMBER, a NUMBER DEFAULT 1 || 2 + 3 - 4 || 5, b VARCHAR2(20) DEFAULT 'x' || NULL || 'y',"
          " c NUMBER DEFAULT 2 + 3 * 4 - 10 / 4, d VARCHAR2(20) DEFAULT 1 + 2 || 3, e VARCHAR2(20) DEFAULT 2 || 3 * 4,"
          " f VARCHAR2(20) DEFAULT NVL(NULL, 1) + 2 || UPPER('x'),"
          " g VARCHAR2(20) DEFAULT TO_CHAR(DATE '2020-02-28' + 1, 'YYYY-MM-DD') || '!', h DATE DEFAULT DATE '2020-01-31' + 1,"
          " k NUMBER DEFAULT ON NULL 0 - 1 || 0, m VARCHAR2(20) DEFAULT LENGTH(USER) + 1 || 'x',"
          " n NUMBER DEFAULT s_dv.NEXTVAL * 10 + 1 || '', p DATE DEFAULT SYSDATE + 1 - 1, q VARCHAR2(10) DEFAULT 12 + 1)", ""},
         {"INSERT INTO t_dv (id, k) VALUES (1, NULL)", ""},
         {"INSERT INTO t_dv (id) VALUES (2)", ""},
         {"SELECT id, a, b, c, d, e, f, g, TO_CHAR(h, 'YYYY-MM-DD'), k, n, q FROM t_dv ORDER BY id",
          "1|115|xy|11.5|33|212|3X|2020-02-29!|2020-02-01|-10|11|13;2|115|xy|11.5|33|212|3X|2020-02-29!|2020-02-01|-10|21|13"},
         {"SELECT COUNT(*) FROM t_dv WHERE m = LENGTH(USER) + 1 || 'x' AND p BETWEEN SYSDATE - 1 AND SYSDATE + 1", "2"},
         {"SELECT column_name, data_default FROM user_tab_columns WHERE table_name = 'T_DV' AND column_name IN ('A', 'C', 'K', 'N')"
          " ORDER BY column_id",
          "A|1 || 2 + 3 - 4 || 5;C|2 + 3 * 4 - 10 / 4;K|0 - 1 || 0;N|s_dv.NEXTVAL * 10 + 1 || ''"}});
}

// ADD fills the row already there, so row 1 reads 15 and 0a, but MODIFY only affects later
// inserts: row 1 keeps c = 1, and row 2 gets 2 || 0 = 20, less 1 = 19. Row 2's explicit NULL for s
// is replaced because of ON NULL.
TEST_F(OracleTest, AlteredDefaultsStoreTheServersValues) {
  Check({{"CREATE TABLE t_dw (id NUMBER, c NUMBER DEFAULT 1)", ""},
         {"INSERT INTO t_dw (id) VALUES (1)", ""},
         {"ALTER TABLE t_dw ADD (r NUMBER DEFAULT 1 || 2 + 3)", ""},
         {"ALTER TABLE t_dw ADD (s VARCHAR2(9) DEFAULT ON NULL 1 - 1 || 'a' || NULL)", ""},
         {"ALTER TABLE t_dw MODIFY (c DEFAULT 2 || 0 - 1)", ""},
         {"INSERT INTO t_dw (id, s) VALUES (2, NULL)", ""},
         {"SELECT id, c, r, s FROM t_dw ORDER BY id", "1|1|15|0a;2|19|15|0a"},
         {"SELECT column_name, data_default FROM user_tab_columns WHERE table_name = 'T_DW' ORDER BY column_id",
          "ID|NULL;C|2 || 0 - 1;R|1 || 2 + 3;S|1 - 1 || 'a' || NULL"}});
}

}  // namespace
