// The table ALTER TABLE's ADD and MODIFY leave, as the dictionary shows it:
// each column's type, length unit, nullability and default, and the
// constraints added with their kinds, names, columns, conditions and
// references; and the errors the server gives for what it refuses. The
// column parts are read from the grammar's outline where it reads the
// statement (AlterColumnRoadsTest, in db_tests, shows the words give the same).
#include "OracleFixture.h"

namespace {

const char* const kColumns =
    "SELECT column_name, data_type, char_used, nullable, data_default FROM user_tab_columns WHERE table_name = 'T_AL' ORDER BY column_id";
// Named constraints by name; the unnamed ones by their kind and column.
const char* const kConstraints =
    "SELECT CASE WHEN c.constraint_name LIKE 'SYS%' THEN '-' ELSE c.constraint_name END, c.constraint_type, cc.column_name,"
    " c.search_condition, c.delete_rule FROM user_constraints c JOIN user_cons_columns cc ON cc.constraint_name = c.constraint_name"
    " WHERE c.table_name = 'T_AL' AND c.constraint_type <> 'C' OR c.table_name = 'T_AL' AND c.search_condition NOT LIKE '%IS NOT NULL'"
    " ORDER BY 2, 3, 1";

TEST_F(OracleTest, AlterTableAddsAndModifiesColumnsAsWritten) {
  Exec({"CREATE TABLE t_al (id NUMBER CONSTRAINT t_al_pk PRIMARY KEY, n NUMBER)", "INSERT INTO t_al VALUES (1, 5)", "COMMIT"});
  Check({{"ALTER TABLE t_al ADD (c VARCHAR2(10 CHAR) DEFAULT 'x' NOT NULL, \"Mixed\" CHAR(2 BYTE) CONSTRAINT \"mx_ck\" CHECK "
          "(\"Mixed\" <> 'zz'))", ""},
         {"ALTER TABLE t_al ADD (d NUMBER DEFAULT NVL(NULL, 0) NULL, e NUMBER DEFAULT CASE WHEN USER IS NOT NULL THEN 1 END NOT NULL)", ""},
         {"ALTER TABLE t_al ADD (u NUMBER UNIQUE, r NUMBER CONSTRAINT t_al_fk REFERENCES t_al ON DELETE CASCADE)", ""},
         {"ALTER TABLE t_al MODIFY (n NOT NULL, c VARCHAR2(20 CHAR) DEFAULT 'a' || 'b', d DEFAULT ON NULL 7)", ""},
         {"ALTER TABLE t_al ADD CONSTRAINT t_al_ck CHECK (c IS NOT NULL AND n > 0)", ""},
         {kColumns,
          "ID|NUMBER|NULL|N|NULL;N|NUMBER|NULL|N|NULL;C|VARCHAR2|C|N|'a' || 'b';Mixed|CHAR|B|Y|NULL;D|NUMBER|NULL|N|7;"
          "E|NUMBER|NULL|N|CASE WHEN USER IS NOT NULL THEN 1 END;U|NUMBER|NULL|Y|NULL;R|NUMBER|NULL|Y|NULL"},
         {kConstraints,
          "T_AL_CK|C|C|c IS NOT NULL AND n > 0|NULL;mx_ck|C|Mixed|\"Mixed\" <> 'zz'|NULL;T_AL_CK|C|N|c IS NOT NULL AND n > 0|NULL;"
          "T_AL_PK|P|ID|NULL|NULL;T_AL_FK|R|R|NULL|CASCADE;-|U|U|NULL|NULL"},
         {"INSERT INTO t_al (id, n, u) VALUES (2, 1, 9)", ""},
         {"SELECT c, \"Mixed\", d, e FROM t_al WHERE id = 2", "ab|NULL|7|1"},
         {"INSERT INTO t_al (id, n, \"Mixed\") VALUES (3, 1, 'zz')", "ORA-02290"},
         {"INSERT INTO t_al (id, n, u) VALUES (4, 1, 9)", "ORA-00001"},
         {"INSERT INTO t_al (id, n, r) VALUES (5, 1, 42)", "ORA-02291"}});
}

// A NOT NULL after another constraint of the column is kept, and the errors
// are the server's.
TEST_F(OracleTest, AlterTableColumnConstraintsInAnyOrder) {
  Exec({"CREATE TABLE t_al (id NUMBER)"});
  Check({{"ALTER TABLE t_al ADD (u NUMBER UNIQUE NOT NULL, v NUMBER CHECK (v > 0) CONSTRAINT t_al_v_nn NOT NULL)", ""},
         {"SELECT column_name, nullable FROM user_tab_columns WHERE table_name = 'T_AL' ORDER BY column_id", "ID|Y;U|N;V|N"},
         {"SELECT constraint_name FROM user_constraints WHERE table_name = 'T_AL' AND constraint_name NOT LIKE 'SYS%'", "T_AL_V_NN"},
         {"ALTER TABLE t_al ADD (u NUMBER)", "ORA-01430"},
         {"ALTER TABLE t_al ADD (w)", "ORA-00902"},
         {"ALTER TABLE t_al ADD (w NUMBER DEFAULT ON NULL 1 NULL)", "ORA-30665"},
         {"ALTER TABLE t_al MODIFY (nowhere NUMBER)", "ORA-00904"},
         {"ALTER TABLE t_al MODIFY (u NOT NULL)", "ORA-01442"},
         {"ALTER TABLE t_al MODIFY (id NULL)", "ORA-01451"},
         {"ALTER TABLE t_al ADD CONSTRAINT t_al_v_nn UNIQUE (id)", "ORA-02264"},
         {"ALTER TABLE t_al ADD CONSTRAINT t_al_fk FOREIGN KEY (nowhere) REFERENCES dept", "ORA-00904"}});
}

// DROP COLUMN, SET UNUSED, DROP CONSTRAINT and RENAME COLUMN with the
// options the grammar reads after them; a text it refuses gets the words' error.
TEST_F(OracleTest, AlterTableDropsAndRenames) {
  Exec({"CREATE TABLE t_al (id NUMBER CONSTRAINT t_al_pk PRIMARY KEY, a NUMBER, \"Mixed\" NUMBER, c NUMBER, d NUMBER,"
        " e NUMBER CONSTRAINT t_al_e_nn NOT NULL, f NUMBER, g NUMBER, CONSTRAINT t_al_uk UNIQUE (a, c), CONSTRAINT t_al_ck CHECK (f > 0))"});
  Check({{"ALTER TABLE t_al DROP COLUMN d CASCADE CONSTRAINTS INVALIDATE", ""},
         {"ALTER TABLE t_al DROP COLUMN d EXTRA", "ORA-00933"},
         {"ALTER TABLE t_al SET UNUSED (g)", ""},
         {"ALTER TABLE t_al RENAME COLUMN \"Mixed\" TO plain", ""},
         {"ALTER TABLE t_al DROP UNIQUE (a, c) KEEP INDEX", ""},
         {"ALTER TABLE t_al DROP UNIQUE (a, c)", "ORA-02443"},
         {"ALTER TABLE t_al DROP CONSTRAINT \"T_AL_CK\" CASCADE", ""},
         {"ALTER TABLE t_al DROP CONSTRAINT t_al_e_nn", ""},
         {"ALTER TABLE t_al DROP CONSTRAINT nosuch", "ORA-02443"},
         {"ALTER TABLE t_al DROP PRIMARY KEY DROP INDEX", ""},
         {"ALTER TABLE t_al DROP PRIMARY KEY", "ORA-02443"},
         {"ALTER TABLE t_al DROP CONSTRAINT t_al_pk EXTRA", "ORA-00933"},
         {"SELECT column_name, nullable FROM user_tab_columns WHERE table_name = 'T_AL' AND column_id > 1 ORDER BY column_id",
          "A|Y;PLAIN|Y;C|Y;E|Y;F|Y"},
         {"SELECT COUNT(*) FROM user_constraints WHERE table_name = 'T_AL' AND constraint_type <> 'C'", "0"},
         {"ALTER TABLE t_al SET UNUSED COLUMN nowhere", "ORA-00904"},
         {"ALTER TABLE t_al DROP (id, a, plain, c, e, f)", "ORA-12983"}});
}

// A virtual column stays through every change that makes the table again
// (its rows copied, its expression computed anew), and one ALTER TABLE adds
// is translated as CREATE TABLE's is, a CAST's length unit included.
TEST_F(OracleTest, AlterTableKeepsAndAddsVirtualColumns) {
  Exec({"CREATE TABLE t_av (id NUMBER(6) CONSTRAINT t_av_pk PRIMARY KEY, x VARCHAR2(6),"
        " v VARCHAR2(3 CHAR) GENERATED ALWAYS AS (SUBSTR(x, 1, 3)) VIRTUAL CHECK (v <> 'zzz'), n NUMBER)",
        "INSERT INTO t_av (id, x, n) VALUES (1, 'abcdef', 5)", "COMMIT"});
  Check({{"ALTER TABLE t_av ADD (w AS (CAST(SUBSTR(x, 1, 2) AS VARCHAR2(2 BYTE))))", ""},
         {"ALTER TABLE t_av ADD (c NUMBER DEFAULT 0, u VARCHAR2(9) GENERATED ALWAYS AS (CASE WHEN n IS NOT NULL THEN NVL(x, '-') END))", ""},
         {"ALTER TABLE t_av MODIFY (n NOT NULL)", ""},
         {"ALTER TABLE t_av ADD CONSTRAINT t_av_ck CHECK (n > 0)", ""},
         {"ALTER TABLE t_av DROP COLUMN c", ""},
         {"ALTER TABLE t_av DROP PRIMARY KEY", ""},
         {"CREATE TRIGGER t_av_tr BEFORE INSERT ON t_av FOR EACH ROW BEGIN NULL; END;", ""},
         {"SELECT id, x, v, w, u, n FROM t_av", "1|abcdef|abc|ab|abcdef|5"},
         {"INSERT INTO t_av (id, x, n) VALUES (2, 'xyz12', 1)", ""},
         {"SELECT v, w, u FROM t_av WHERE id = 2", "xyz|xy|xyz12"},
         {"INSERT INTO t_av (id, x, n) VALUES (3, 'zzz', 1)", "ORA-02290"},
         {"INSERT INTO t_av (id, x, n) VALUES (3, 'abc', 0)", "ORA-02290"},
         {"SELECT column_name, data_type, char_used FROM user_tab_columns WHERE table_name = 'T_AV' ORDER BY column_id",
          "ID|NUMBER|NULL;X|VARCHAR2|B;V|VARCHAR2|C;N|NUMBER|NULL;W|VARCHAR2|B;U|VARCHAR2|B"}});
}

// A key's column takes NULL again when the key goes, unless NOT NULL was
// written for it (then it stays, listed as its own constraint), whether the
// key came with the table, with ALTER TABLE, or the table was made again since.
TEST_F(OracleTest, DropPrimaryKeyKeepsOnlyAWrittenNotNull) {
  struct Case {
    std::vector<const char*> setup;
    const char* nullable;     // after DROP PRIMARY KEY, ID then N
    const char* notNulls;     // the NOT NULL constraints then listed (unnamed ones as "-")
    const char* nullKey;      // inserting a NULL key then
  };
  const Case cases[] = {
      {{"CREATE TABLE t_dk (id NUMBER(6) PRIMARY KEY, n NUMBER)"}, "Y|Y", "", ""},
      {{"CREATE TABLE t_dk (id VARCHAR2(5) CONSTRAINT t_dk_pk PRIMARY KEY, n NUMBER)", "ALTER TABLE t_dk ADD (c NUMBER)"},
       "Y|Y", "", ""},
      {{"CREATE TABLE t_dk (id NUMBER, n NUMBER)", "ALTER TABLE t_dk ADD PRIMARY KEY (id, n)"}, "Y|Y", "", ""},
      {{"CREATE TABLE t_dk (id NUMBER NOT NULL PRIMARY KEY, n NUMBER)", "ALTER TABLE t_dk ADD (c NUMBER)"}, "N|Y", "-|ID", "ORA-01400"},
      {{"CREATE TABLE t_dk (id NUMBER CONSTRAINT t_dk_nn NOT NULL, n NUMBER, CONSTRAINT t_dk_pk PRIMARY KEY (id, n))"},
       "N|Y", "T_DK_NN|ID", "ORA-01400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup.front());
    for (const char* sql : c.setup) ASSERT_EQ(Run(QString::fromUtf8(sql)), "");
    Check({{"SELECT nullable FROM user_tab_columns WHERE table_name = 'T_DK' AND column_name = 'ID'", "N"},
           {"ALTER TABLE t_dk MODIFY (id NOT NULL)", "ORA-01442"},
           {"ALTER TABLE t_dk DROP PRIMARY KEY", ""},
           {"SELECT LISTAGG(nullable, '|') WITHIN GROUP (ORDER BY column_id) FROM user_tab_columns WHERE table_name = 'T_DK'"
            " AND column_name IN ('ID', 'N')", c.nullable},
           {"SELECT CASE WHEN c.constraint_name LIKE 'SYS%' THEN '-' ELSE c.constraint_name END, cc.column_name FROM user_constraints c"
            " JOIN user_cons_columns cc ON cc.constraint_name = c.constraint_name WHERE c.table_name = 'T_DK' ORDER BY 2", c.notNulls},
           {"INSERT INTO t_dk (id, n) VALUES (NULL, 1)", c.nullKey},
           {"DROP TABLE t_dk PURGE", ""}});
  }
}

}  // namespace
