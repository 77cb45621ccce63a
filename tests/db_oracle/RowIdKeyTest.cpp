// A primary key of one whole-number NUMBER column is kept as the engine's row
// id. What a user sees stays the server's answer: NULL keys, conversions,
// duplicates, ROWID, table changes, the dictionary, foreign keys and the ways
// rows arrive (queries, MERGE, sequences, triggers).
#include "OracleFixture.h"

#include "db/OraDataSet.h"
#include "db/OraServer.h"
#include "db/SqliteUtil.h"

#include <QRegularExpression>

using namespace oradb;

namespace {

// Checks that tables whose primary key is kept as the row id answer like tables with an ordinary
// key. SetUp makes two such tables, k and ks, and a view over k; the tests write to them by many
// routes and read back rows, error texts and dictionary entries. KeyIsRowId tells which layout a
// table has at that moment, since inserts out of key order and table changes can switch it.
// Statements build on the rows left by earlier ones, so their order matters, as does the place of
// COMMIT and ROLLBACK.
class RowIdKeyTest : public OracleTest {
protected:
  // The base set-up runs first, because Exec needs its session.
  void SetUp() override {
    OracleTest::SetUp();
    // k names its constraint and ks leaves the name to the server and declares the key at table
    // level, so errors and dictionary rows can be checked for both forms.
    Exec({"CREATE TABLE k (id NUMBER(10) CONSTRAINT pk_k PRIMARY KEY, name VARCHAR2(20))",
          "CREATE TABLE ks (id NUMBER(5, 0), name VARCHAR2(20), PRIMARY KEY (id))",
          "CREATE VIEW kv AS SELECT * FROM k"});  // a view over it goes along through every change
  }
  // Whether the table's rows are numbered by their key (ids far from the
  // insertion numbers 1, 2, ... tell the layouts apart).
  bool KeyIsRowId(const char* table, const char* key = "id") {
    // Counts the rows whose ROWID equals the key and compares that with the count of the whole
    // table. Keys 10 and 20 in an ordinary table sit at row ids 1 and 2, so the counts are 0 and 2
    // and the answer is false. The table needs rows for the answer to tell anything: an empty one
    // gives 0 and 0, hence true.
    return Run(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ROWID = %2").arg(QLatin1String(table), QLatin1String(key))) ==
           Run(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
  }
};

TEST_F(RowIdKeyTest, ANullKeyIsRefusedHoweverItComes) {
  // The routes are an explicit NULL, a column left out, and a query that delivers NULL or omits
  // the key. MAX over no rows yields NULL, so the second UPDATE is refused like the first. An
  // engine that treats a missing row id as a request to number the row would accept the inserts,
  // so the final SELECT must show row 7 alone.
  Check({{"INSERT INTO k VALUES (NULL, 'a')", "ORA-01400"},
         {"INSERT INTO k (name) VALUES ('a')", "ORA-01400"},
         {"INSERT INTO k (name, id) VALUES ('a', NULL)", "ORA-01400"},
         {"INSERT INTO k (name) SELECT ename FROM emp", "ORA-01400"},
         {"INSERT INTO k SELECT NULL, ename FROM emp", "ORA-01400"},
         {"INSERT INTO k (name) SELECT ename FROM emp WHERE 1 = 0", ""},  // no row, nothing to refuse
         {"INSERT INTO ks (name) VALUES ('a')", "ORA-01400"},
         {"INSERT INTO k VALUES (7, 'seven')", ""},
         {"UPDATE k SET id = NULL", "ORA-01407"},
         {"UPDATE k SET id = (SELECT MAX(empno) FROM emp WHERE 1 = 0)", "ORA-01407"},
         {"SELECT id, name FROM k", "7|seven"}});
  EXPECT_EQ(ErrorText(QStringLiteral("INSERT INTO k (name) VALUES ('a')")), QStringLiteral("ORA-01400: cannot insert NULL into (\"SCOTT\".\"K\".\"ID\")"));
  // ks is still empty, so the update reaches no row and has nothing to refuse; after the insert
  // below, the same statement fails.
  EXPECT_EQ(ErrorText(QStringLiteral("UPDATE ks SET id = NULL")), QString());  // no rows
  Exec({"INSERT INTO ks VALUES (1, 'one')"});
  EXPECT_EQ(ErrorText(QStringLiteral("UPDATE ks SET id = NULL")), QStringLiteral("ORA-01407: cannot update (\"SCOTT\".\"KS\".\"ID\") to NULL"));
  // A bound NULL is a NULL too.
  std::vector<OraBind> binds{{QStringLiteral("ID"), QVariant(), ptInput}};
  // An empty QVariant is passed as the key, so the value is not visible in the statement's text
  // and must be checked when it runs.
  EXPECT_EQ(Run(QStringLiteral("INSERT INTO k VALUES (:id, 'b')"), binds), QStringLiteral("ORA-01400"));
  // The row left in k has key 7 although it was the first one stored, so true here means that the
  // key numbers it.
  EXPECT_TRUE(KeyIsRowId("k"));
  EXPECT_TRUE(KeyIsRowId("ks"));
}

TEST_F(RowIdKeyTest, ValuesAreConvertedAndCheckedAsForAnyNumberColumn) {
  // Values are rounded to a whole number first, halves away from zero (2.5 to 3, -2.5 to -3), and
  // the digits are counted afterwards: 9999999999.5 becomes 10000000000, eleven digits, and is
  // refused. The update to 42.4 rounds back to 42. A comparison does not round, so id = 2.9 finds
  // nothing although 3 is there, while the text '3' is converted and matches.
  Check({{"INSERT INTO k VALUES (1.4, 'rounds down')", ""},
         {"INSERT INTO k VALUES (2.5, 'half up')", ""},
         {"INSERT INTO k VALUES (-2.5, 'half away')", ""},
         {"INSERT INTO k VALUES ('42', 'text')", ""},
         {"INSERT INTO k VALUES (' 43 ', 'text blanks')", ""},
         {"INSERT INTO k VALUES ('abc', 'not a number')", "ORA-01722"},
         {"INSERT INTO k VALUES (12345678901, 'eleven digits')", "ORA-01438"},
         {"INSERT INTO k VALUES (9999999999, 'ten digits')", ""},
         {"INSERT INTO k VALUES (9999999999.5, 'rounds to eleven')", "ORA-01438"},
         {"INSERT INTO ks VALUES (123456, 'six digits')", "ORA-01438"},
         {"UPDATE k SET id = id + 0.4 WHERE id = 42", ""},
         {"UPDATE k SET id = 'x' WHERE id = 42", "ORA-01722"},
         {"SELECT id, name FROM k ORDER BY id", "-3|half away;1|rounds down;3|half up;42|text;43|text blanks;9999999999|ten digits"},
         {"SELECT name FROM k WHERE id = '3'", "half up"},
         {"SELECT name FROM k WHERE id = 2.9", ""}});
  // A bound double follows the same rounding, 7.6 to 8, which the lookup by 8 at the end confirms.
  std::vector<OraBind> binds{{QStringLiteral("ID"), 7.6, ptInput}};
  EXPECT_EQ(Run(QStringLiteral("INSERT INTO k VALUES (:id, 'bound')"), binds), QString());
  // The same bind now carries text that is no number, so the conversion has to fail with the bound
  // value as it does with a literal.
  binds[0].value = QStringLiteral("nine");
  EXPECT_EQ(Run(QStringLiteral("INSERT INTO k VALUES (:id, 'bound')"), binds), QStringLiteral("ORA-01722"));
  EXPECT_EQ(Run(QStringLiteral("SELECT name FROM k WHERE id = 8")), QStringLiteral("bound"));
}

TEST_F(RowIdKeyTest, DuplicatesNameTheirConstraint) {
  Exec({"INSERT INTO k VALUES (1, 'a')", "INSERT INTO ks VALUES (1, 'a')", "INSERT INTO k VALUES (2, 'b')"});
  // The message must give the constraint's declared name for an INSERT as well as for an UPDATE
  // that moves a key onto a taken one.
  EXPECT_EQ(ErrorText(QStringLiteral("INSERT INTO k VALUES (1, 'again')")), QStringLiteral("ORA-00001: unique constraint (SCOTT.PK_K) violated"));
  EXPECT_EQ(ErrorText(QStringLiteral("UPDATE k SET id = 1 WHERE id = 2")), QStringLiteral("ORA-00001: unique constraint (SCOTT.PK_K) violated"));
  // 1.2 is rounded to 1 before uniqueness is tested. ks has no named constraint, so the message
  // carries a generated name.
  const QString system = ErrorText(QStringLiteral("INSERT INTO ks VALUES (1.2, 'rounds onto 1')"));
  // Fixes the form of the generated name, SYS_C and seven digits, without depending on the number
  // itself.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^ORA-00001: unique constraint \\(SCOTT\\.SYS_C\\d{7}\\) violated$")).match(system).hasMatch())
      << system.toStdString();
  // The name in the message must also be the one the dictionary lists, so that a user can look it
  // up.
  EXPECT_EQ(system, QStringLiteral("ORA-00001: unique constraint (SCOTT.%1) violated")
                        .arg(Run(QStringLiteral("SELECT constraint_name FROM user_constraints WHERE table_name = 'KS' AND constraint_type = 'P'"))));
  Check({{"SELECT id, name FROM k ORDER BY id", "1|a;2|b"}});
}

TEST_F(RowIdKeyTest, TheDictionaryShowsTheKeyAsDeclared) {
  // NUMBER(19) is a key type that stays in the ordinary layout, so the same dictionary queries
  // cover both layouts.
  Exec({"CREATE TABLE o (id NUMBER(19) CONSTRAINT pk_o PRIMARY KEY, name VARCHAR2(20))"});
  // The rows come as ID and NAME for K, KS and O in turn, with precisions 10, 5 and 19, a scale of
  // 0 and a key that is not nullable. The index carries the constraint's name; for KS, where that
  // name is generated, the join on index_name checks the link instead of the text.
  Check({{"SELECT column_name, data_type, data_length, data_precision, data_scale, nullable FROM user_tab_columns"
          " WHERE table_name IN ('K', 'KS', 'O') ORDER BY table_name, column_id",
          "ID|NUMBER|22|10|0|N;NAME|VARCHAR2|20|NULL|NULL|Y;ID|NUMBER|22|5|0|N;NAME|VARCHAR2|20|NULL|NULL|Y;"
          "ID|NUMBER|22|19|0|N;NAME|VARCHAR2|20|NULL|NULL|Y"},
         {"SELECT data_type, data_precision FROM all_tab_columns WHERE owner = 'SCOTT' AND table_name = 'EMP' AND column_name = 'EMPNO'",
          "NUMBER|4"},
         {"SELECT constraint_name, constraint_type FROM user_constraints WHERE table_name = 'K'", "PK_K|P"},
         {"SELECT constraint_name, column_name, position FROM user_cons_columns WHERE table_name = 'K'", "PK_K|ID|1"},
         {"SELECT index_name, uniqueness FROM user_indexes WHERE table_name IN ('K', 'O') ORDER BY index_name", "PK_K|UNIQUE;PK_O|UNIQUE"},
         {"SELECT index_name, column_name, column_position FROM user_ind_columns WHERE table_name = 'K'", "PK_K|ID|1"},
         {"SELECT COUNT(*) FROM user_indexes i JOIN user_constraints c ON c.index_name = i.index_name WHERE c.table_name = 'KS'", "1"}});
  EXPECT_TRUE(KeyIsRowId("k"));
  // A lookup by key reads the key's index, then the row.
  Exec({"EXPLAIN PLAN FOR SELECT name FROM k WHERE id = 1"});
  // id > 0 leaves out the plan's top row. The index step has the greater depth because it feeds
  // the table access.
  Check({{"SELECT operation, options, object_name, depth FROM plan_table WHERE id > 0 ORDER BY id",
          "TABLE ACCESS|BY INDEX ROWID|K|1;INDEX|UNIQUE SCAN|PK_K|2"}});
  // A query's columns are described with the declared type.
  std::vector<OraBind> none;
  // Executed on the connection directly, because Run returns text and the column descriptions are
  // wanted here.
  auto cursor = s->Connection().Execute(QStringLiteral("SELECT id, name FROM k"), none, {});
  EXPECT_EQ(cursor->Columns().at(0).declaredType, QStringLiteral("NUMBER ( 10 )"));
  EXPECT_EQ(cursor->Columns().at(0).precision, 10);
}

TEST_F(RowIdKeyTest, RowIdFindsUpdatesAndDeletesRows) {
  Exec({"INSERT INTO k VALUES (10, 'ten')", "INSERT INTO k VALUES (20, 'twenty')", "INSERT INTO k VALUES (30, 'thirty')"});
  // The ROWID comes from a subquery, so these cases do not depend on what its value looks like.
  Check({{"SELECT name FROM k WHERE ROWID = (SELECT ROWID FROM k WHERE id = 20)", "twenty"},
         {"UPDATE k SET name = 'TEN' WHERE ROWID = (SELECT ROWID FROM k WHERE id = 10)", ""},
         {"DELETE FROM k WHERE ROWID = (SELECT ROWID FROM k WHERE id = 30)", ""},
         {"SELECT id, name FROM k ORDER BY id", "10|TEN;20|twenty"}});
  // The heading of a selected ROWID stays ROWID.
  std::vector<OraBind> none;
  EXPECT_EQ(s->Connection().Execute(QStringLiteral("SELECT ROWID, name FROM k"), none, {})->Columns().at(0).name, QStringLiteral("ROWID"));
  // A key changed through the row's ROWID moves the row, in one statement.
  std::vector<OraBind> binds{{QStringLiteral("R"), QVariant(), ptInput}};
  {
    // The block closes this cursor before the update, so no read of k is pending when the key
    // changes.
    auto c = s->Connection().Execute(QStringLiteral("SELECT ROWID FROM k WHERE id = 20"), none, {});
    std::vector<std::vector<QVariant>> rows;
    c->Fetch(1, rows);
    // Must stop the test here on failure, as rows[0][0] below would reach into an empty list.
    ASSERT_EQ(rows.size(), 1u);
    binds[0].value = rows[0][0];
  }
  // The bind holds the ROWID read while the key was 20. The update changes key and name together,
  // and the last check uses the same bind again to find the row whose key is now 25.
  EXPECT_EQ(Run(QStringLiteral("UPDATE k SET id = 25, name = 'moved' WHERE ROWID = :r"), binds), QString());
  Check({{"SELECT id, name FROM k ORDER BY id", "10|TEN;25|moved"}});
  // As on the server, the row keeps its ROWID when its key changes.
  EXPECT_EQ(Run(QStringLiteral("SELECT name FROM k WHERE ROWID = :r"), binds), QStringLiteral("moved"));
}

TEST_F(RowIdKeyTest, AKeyChangedWhileACursorReadsTheTableIsWrittenAllTheSame) {
  Exec({"INSERT INTO k VALUES (10, 'ten')", "INSERT INTO k VALUES (20, 'twenty')", "INSERT INTO k VALUES (30, 'thirty')"});
  std::vector<OraBind> none;
  // Keeps a read of k pending while the statements below change it. The variable has to stay alive
  // until the reset, or the case is not tested.
  auto open = s->Connection().Execute(QStringLiteral("SELECT id FROM k"), none, {});  // not fetched to its end
  // Key 5 is below the stored ones, which is the kind of insert that changes the table's layout,
  // and 30 moving to 15 changes a key in place. Both must succeed with the cursor open, and a
  // missing key must still be refused.
  Check({{"UPDATE k SET id = 15 WHERE id = 30", ""}, {"INSERT INTO k VALUES (5, 'five')", ""}, {"INSERT INTO k (name) VALUES ('x')", "ORA-01400"}});
  // Closes the cursor before the result is read back.
  open.reset();
  Check({{"SELECT id, name FROM k ORDER BY id", "5|five;10|ten;15|thirty;20|twenty"}});
}

TEST_F(RowIdKeyTest, RowsKeepTheOrderTheyWereWrittenIn) {
  // Ascending keys: the key is the row id and the rows come in written order.
  Exec({"INSERT INTO k VALUES (10, 'a')", "INSERT INTO k VALUES (20, 'b')", "INSERT INTO k VALUES (30, 'c')", "COMMIT"});
  EXPECT_TRUE(KeyIsRowId("k"));
  // A lower key turns the table ordinary within the transaction; a rollback undoes that too.
  Check({{"INSERT INTO k VALUES (5, 'd')", ""},
         {"SELECT id, name FROM k", "10|a;20|b;30|c;5|d"},
         {"SELECT id, name FROM kv", "10|a;20|b;30|c;5|d"},
         {"ROLLBACK", ""},
         {"SELECT id, name FROM k", "10|a;20|b;30|c"}});
  // The row ids equal the keys again, so the rollback restored the layout and not just the rows.
  EXPECT_TRUE(KeyIsRowId("k"));
  // The queries have no ORDER BY: 5 must come after 30 because it was written later, and ROWNUM <=
  // 4 must cut after it. A missing key is tried before the layout changes and again after the
  // COMMIT, since both layouts have to refuse it.
  Check({{"INSERT INTO k (name) VALUES ('no key')", "ORA-01400"},
         {"INSERT INTO k VALUES (NULL, 'no key')", "ORA-01400"},
         {"INSERT INTO k VALUES (5, 'd')", ""},
         {"INSERT INTO k VALUES (40, 'e')", ""},
         {"SELECT id, name FROM k", "10|a;20|b;30|c;5|d;40|e"},
         {"SELECT id, name FROM k WHERE ROWNUM <= 4", "10|a;20|b;30|c;5|d"},
         {"COMMIT", ""},
         {"INSERT INTO k (name) VALUES ('no key')", "ORA-01400"}});
  // After the COMMIT the change stays, and the later key 40, higher than the others, did not turn
  // it back.
  EXPECT_FALSE(KeyIsRowId("k"));
  // Rows of one statement the same.
  Exec({"INSERT INTO ks SELECT deptno, dname FROM dept WHERE deptno < 30"});
  EXPECT_TRUE(KeyIsRowId("ks"));
  // 100 - deptno gives 70 for SALES and then 60 for OPERATIONS, so the keys fall within a single
  // statement, and 60 has to be listed after 70.
  Check({{"INSERT INTO ks SELECT 100 - deptno, dname FROM dept WHERE deptno >= 30", ""},
         {"SELECT id, name FROM ks", "10|ACCOUNTING;20|RESEARCH;70|SALES;60|OPERATIONS"}});
  EXPECT_FALSE(KeyIsRowId("ks"));
}

TEST_F(RowIdKeyTest, TheGridSavesRowsWhoseKeyItChanges) {
  Exec({"INSERT INTO k VALUES (10, 'ten')", "INSERT INTO k VALUES (20, 'twenty')", "COMMIT"});
  TOraQuery q;
  // The query gets a plain pointer; s is a member of the fixture and outlives the local q.
  q.SetSession(s.get());
  q.SetSQLText(QStringLiteral("SELECT id, name FROM k ORDER BY id"));
  // With cached updates, Post keeps an edit in the data set and ApplyUpdates writes it to the
  // table, so the checks come after ApplyUpdates.
  q.CachedUpdates = true;
  q.Open();
  // The edits below act on the current row, so the test stops if the row is not found.
  ASSERT_TRUE(q.Locate(QStringLiteral("ID"), 20));
  q.Edit();
  // The key changes in the same edit as the name, so the row has to be found by its old identity
  // and written with the new one.
  q.FieldByName(QStringLiteral("ID"))->SetAsInteger(21);
  q.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("twenty-one"));
  q.Post();
  q.ApplyUpdates();
  Check({{"SELECT id, name FROM k ORDER BY id", "10|ten;21|twenty-one"}});
  // The saved row is found again by its new identity: a second edit and a delete reach it.
  q.Edit();
  q.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("again"));
  q.Post();
  q.ApplyUpdates();
  Check({{"SELECT id, name FROM k ORDER BY id", "10|ten;21|again"}});
  // Acts on the row as saved twice before: still current in the data set, now with key 21.
  q.Delete();
  q.ApplyUpdates();
  Check({{"SELECT id, name FROM k ORDER BY id", "10|ten"}});
  // A row added in the grid without its key is refused as the server refuses it.
  q.Append();
  q.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("no key"));
  q.Post();
  // Post accepts the row without its key; the refusal arrives as an exception when the row is sent
  // to the table.
  EXPECT_THROW(q.ApplyUpdates(), EOraError);
}

TEST_F(RowIdKeyTest, TableChangesKeepTheRowsAndFollowTheKey) {
  Exec({"INSERT INTO k VALUES (10, 'ten')", "INSERT INTO k VALUES (20, 'twenty')", "INSERT INTO k VALUES (30, 'thirty')"});
  // One table change with what must hold after it. The steps run in order on the same table, so a
  // step starts from the rows and layout the one before left.
  struct Step {
    const char* sql;
    const char* expected;  // "" or the error
    // Whether the key numbers the rows once the step is done, including after a step that was
    // refused.
    bool rowIdAfter;
    const char* rows;  // SELECT * FROM k ORDER BY 1 afterwards
    // The key column's name after the step; it differs just while the column is renamed to kid.
    const char* key = "id";
  };
  // Dropping the key makes the table ordinary, which lets a second 10 in; adding the key then
  // fails with ORA-02437 until the duplicate is deleted, and later with ORA-01449 while a NULL is
  // there. A refused step must leave both rows and layout as they were. Adding the key again
  // brings the row id layout back, whereas disabling and enabling the constraint does not change
  // it.
  const std::vector<Step> steps{
      {"ALTER TABLE k ADD (qty NUMBER(5))", "", true, "10|ten|NULL;20|twenty|NULL;30|thirty|NULL"},
      {"ALTER TABLE k MODIFY (name VARCHAR2(30))", "", true, "10|ten|NULL;20|twenty|NULL;30|thirty|NULL"},
      {"ALTER TABLE k DROP COLUMN qty", "", true, "10|ten;20|twenty;30|thirty"},
      {"ALTER TABLE k RENAME COLUMN id TO kid", "", true, "10|ten;20|twenty;30|thirty", "kid"},
      {"ALTER TABLE k RENAME COLUMN kid TO id", "", true, "10|ten;20|twenty;30|thirty"},
      {"ALTER TABLE k MODIFY (id NUMBER(12))", "", true, "10|ten;20|twenty;30|thirty"},
      {"ALTER TABLE k MODIFY (id VARCHAR2(10))", "ORA-01439", true, "10|ten;20|twenty;30|thirty"},
      {"ALTER TABLE k DISABLE CONSTRAINT pk_k", "", true, "10|ten;20|twenty;30|thirty"},
      {"ALTER TABLE k ENABLE CONSTRAINT pk_k", "", true, "10|ten;20|twenty;30|thirty"},
      {"ALTER TABLE k DROP PRIMARY KEY", "", false, "10|ten;20|twenty;30|thirty"},
      {"INSERT INTO k VALUES (10, 'ten again')", "", false, "10|ten;10|ten again;20|twenty;30|thirty"},
      {"ALTER TABLE k ADD CONSTRAINT pk_k PRIMARY KEY (id)", "ORA-02437", false, "10|ten;10|ten again;20|twenty;30|thirty"},
      {"DELETE FROM k WHERE name = 'ten again'", "", false, "10|ten;20|twenty;30|thirty"},
      {"ALTER TABLE k ADD CONSTRAINT pk_k PRIMARY KEY (id)", "", true, "10|ten;20|twenty;30|thirty"},
      {"ALTER TABLE k DROP CONSTRAINT pk_k", "", false, "10|ten;20|twenty;30|thirty"},
      // the key's own NOT NULL went with it: the column takes NULL already
      {"ALTER TABLE k MODIFY (id NULL)", "ORA-01451", false, "10|ten;20|twenty;30|thirty"},
      {"INSERT INTO k VALUES (NULL, 'no key')", "", false, "10|ten;20|twenty;30|thirty;NULL|no key"},
      {"ALTER TABLE k ADD PRIMARY KEY (id)", "ORA-01449", false, "10|ten;20|twenty;30|thirty;NULL|no key"},
      {"DELETE FROM k WHERE id IS NULL", "", false, "10|ten;20|twenty;30|thirty"},
      {"ALTER TABLE k ADD PRIMARY KEY (id)", "", true, "10|ten;20|twenty;30|thirty"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(Run(QString::fromUtf8(step.sql)), QString::fromUtf8(step.expected)) << step.sql;
    EXPECT_EQ(KeyIsRowId("k", step.key), step.rowIdAfter) << step.sql;
    // Sorting by the second column too gives the two rows with key 10 a fixed order.
    EXPECT_EQ(Run(QStringLiteral("SELECT * FROM k ORDER BY 1, 2")), QString::fromUtf8(step.rows)) << step.sql;
    // The view was created with SELECT *, and it must show the same columns and rows as the table
    // after each step, a renamed key and an added column included.
    EXPECT_EQ(Run(QStringLiteral("SELECT * FROM kv ORDER BY 1, 2")), QString::fromUtf8(step.rows)) << step.sql;
  }
  // The precision 12 set by MODIFY has to survive the later dropping and adding of the key.
  Check({{"SELECT data_type, data_precision, data_scale, nullable FROM user_tab_columns WHERE table_name = 'K' AND column_name = 'ID'",
          "NUMBER|12|0|N"},
         {"INSERT INTO k (name) VALUES ('x')", "ORA-01400"}});
  // Another type makes an ordinary key.
  Exec({"DELETE FROM k", "ALTER TABLE k MODIFY (id VARCHAR2(10))", "INSERT INTO k VALUES ('A1', 'text key')"});
  // With values in the column, the change to VARCHAR2 was refused with ORA-01439 in the steps;
  // emptied first, the table accepts it. The text key must still be unique.
  Check({{"SELECT id, name FROM k", "A1|text key"}, {"INSERT INTO k VALUES ('A1', 'again')", "ORA-00001"}});
}

TEST_F(RowIdKeyTest, ForeignKeysReferenceTheKey) {
  // REFERENCES k without a column means the primary key, so the key has to be found as such in the
  // row id layout. The three children differ in what a delete of the parent does.
  Exec({"INSERT INTO k VALUES (10, 'ten')", "INSERT INTO k VALUES (20, 'twenty')", "INSERT INTO k VALUES (30, 'thirty')",
        "CREATE TABLE c1 (id NUMBER(10) PRIMARY KEY, kid NUMBER(10) REFERENCES k ON DELETE CASCADE)",
        "CREATE TABLE c2 (id NUMBER(10) PRIMARY KEY, kid NUMBER(10) REFERENCES k (id) ON DELETE SET NULL)",
        "CREATE TABLE c3 (id NUMBER(10) PRIMARY KEY, kid NUMBER(10) CONSTRAINT fk_c3 REFERENCES k)",
        "INSERT INTO c1 VALUES (1, 10)", "INSERT INTO c1 VALUES (2, 20)", "INSERT INTO c2 VALUES (1, 10)",
        "INSERT INTO c2 VALUES (2, 20)", "INSERT INTO c3 VALUES (1, 30)"});
  // Deleting 10 removes the first row of c1 and sets kid to NULL in the first row of c2. Deleting
  // 30 fails because c3 still refers to it and has no delete rule, so 20 and 30 remain.
  Check({{"INSERT INTO c1 VALUES (3, 99)", "ORA-02291"},
         {"DELETE FROM k WHERE id = 10", ""},
         {"SELECT id, kid FROM c1 ORDER BY id", "2|20"},
         {"SELECT id, kid FROM c2 ORDER BY id", "1|NULL;2|20"},
         {"DELETE FROM k WHERE id = 30", "ORA-02292"},
         {"SELECT id FROM k ORDER BY id", "20;30"}});
  EXPECT_EQ(ErrorText(QStringLiteral("INSERT INTO c3 VALUES (2, 99)")),
            QStringLiteral("ORA-02291: integrity constraint (SCOTT.FK_C3) violated - parent key not found"));
  // The foreign key was declared without naming the parent's constraint; the dictionary must still
  // resolve it to PK_K.
  Check({{"SELECT r_constraint_name, delete_rule FROM user_constraints WHERE constraint_name = 'FK_C3'", "PK_K|NO ACTION"}});
}

TEST_F(RowIdKeyTest, OtherKeysKeepTheOrdinaryLayout) {
  // Keys outside the row id layout: two columns, text, 19 digits, decimals, no stated precision,
  // INTEGER, and a NUMBER(10) that has a default.
  Exec({"CREATE TABLE cp (a NUMBER(5), b NUMBER(5), n VARCHAR2(5), PRIMARY KEY (a, b))",
        "CREATE TABLE vk (id VARCHAR2(5) PRIMARY KEY, n VARCHAR2(5))",
        "CREATE TABLE big (id NUMBER(19) PRIMARY KEY, n VARCHAR2(5))",
        "CREATE TABLE dk (id NUMBER(10, 2) PRIMARY KEY, n VARCHAR2(5))",
        "CREATE TABLE num (id NUMBER PRIMARY KEY, n VARCHAR2(5))",
        "CREATE TABLE whole (id INTEGER PRIMARY KEY, n VARCHAR2(5))",
        "CREATE TABLE dflt (id NUMBER(10) DEFAULT 5 PRIMARY KEY, n VARCHAR2(5))"});
  // cp has three columns and vk a text key, so they do not fit these statements and are checked in
  // the list below.
  for (const char* t : {"big", "dk", "num", "whole", "dflt"}) {
    const QString table = QString::fromLatin1(t);
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO %1 VALUES (10, 'a')").arg(table)), QString()) << t;
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO %1 VALUES (20, 'b')").arg(table)), QString()) << t;
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO %1 VALUES (10, 'c')").arg(table)), QStringLiteral("ORA-00001")) << t;
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO %1 VALUES (NULL, 'd')").arg(table)), QStringLiteral("ORA-01400")) << t;
    // The stored keys are 10 and 20 while the insertion numbers are 1 and 2, so a table numbered
    // by its key would show here.
    EXPECT_FALSE(KeyIsRowId(t)) << t;
  }
  // The row without a key takes the default 5 instead of being refused. INTEGER here allows 24
  // digits, more than a 64-bit row id can hold, which is why such a key needs the ordinary layout;
  // the dictionary shows it with scale 0 and no precision.
  Check({{"INSERT INTO dflt (n) VALUES ('dflt')", ""},
         {"SELECT id FROM dflt WHERE n = 'dflt'", "5"},
         {"INSERT INTO whole VALUES (123456789012345678901234, 'wide')", ""},
         {"SELECT COUNT(*) FROM whole WHERE id > 1E23", "1"},
         {"INSERT INTO cp VALUES (1, 1, 'a')", ""},
         {"INSERT INTO cp VALUES (1, 1, 'b')", "ORA-00001"},
         {"INSERT INTO cp VALUES (1, NULL, 'c')", "ORA-01400"},
         {"INSERT INTO vk VALUES ('x', 'a')", ""},
         {"INSERT INTO vk VALUES (NULL, 'a')", "ORA-01400"},
         {"SELECT data_type, data_precision, data_scale FROM user_tab_columns WHERE table_name = 'WHOLE' AND column_name = 'ID'",
          "NUMBER|NULL|0"}});
}

TEST_F(RowIdKeyTest, RowsArriveByEveryWay) {
  // The sequence starts at 100, away from the department numbers and the small keys used below.
  Exec({"CREATE SEQUENCE k_seq START WITH 100", "CREATE TABLE kc AS SELECT empno id, ename name FROM emp WHERE deptno = 10"});
  // The 11 rows are 3 employees, 4 departments, 1 from the sequence, 2 from INSERT ALL and 1
  // inserted by MERGE, whose other source row updates 7369. The refused statements add nothing. kc
  // gets its key after it was filled by a query, and from then on a missing key is refused there
  // too.
  Check({{"INSERT INTO k SELECT empno, ename FROM emp WHERE deptno = 20", ""},
         {"INSERT INTO k (name, id) SELECT dname, deptno FROM dept", ""},
         {"INSERT INTO k VALUES (k_seq.NEXTVAL, 'from a sequence')", ""},
         {"INSERT ALL INTO k VALUES (1, 'first') INTO k (id, name) VALUES (2, 'second') SELECT * FROM dual", ""},
         {"INSERT ALL INTO k (name) VALUES ('keyless') SELECT * FROM dual", "ORA-01400"},
         {"MERGE INTO k USING (SELECT 7369 id, 'SMITH2' name FROM dual UNION ALL SELECT 3, 'third' FROM dual) src ON (k.id = src.id)"
          " WHEN MATCHED THEN UPDATE SET k.name = src.name WHEN NOT MATCHED THEN INSERT (id, name) VALUES (src.id, src.name)",
          ""},
         {"MERGE INTO k USING (SELECT 'nokey' name FROM dual) src ON (k.name = src.name)"
          " WHEN NOT MATCHED THEN INSERT (name) VALUES (src.name)",
          "ORA-01400"},
         {"SELECT id, name FROM k WHERE id < 200 ORDER BY id",
          "1|first;2|second;3|third;10|ACCOUNTING;20|RESEARCH;30|SALES;40|OPERATIONS;100|from a sequence"},
         {"SELECT name FROM k WHERE id = 7369", "SMITH2"},
         {"SELECT COUNT(*) FROM k", "11"},
         {"SELECT COUNT(*) FROM kc", "2"},
         {"ALTER TABLE kc ADD CONSTRAINT pk_kc PRIMARY KEY (id)", ""},
         {"INSERT INTO kc (name) VALUES ('x')", "ORA-01400"},
         {"SELECT id, name FROM kc ORDER BY id", "7782|CLARK;7839|KING"}});
  // A trigger that fills the key in: the key is checked after it ran.
  Exec({"CREATE OR REPLACE TRIGGER k_bi BEFORE INSERT ON k FOR EACH ROW BEGIN IF :NEW.id IS NULL THEN :NEW.id := k_seq.NEXTVAL; END IF; END;"});
  // The sequence stood at 100, so the two keyless rows get 101 and 102, and the row with its own
  // key 5 draws no number. The 11 rows become 14.
  Check({{"INSERT INTO k (name) VALUES ('by trigger')", ""},
         {"INSERT INTO k VALUES (NULL, 'by trigger too')", ""},
         {"INSERT INTO k VALUES (5, 'own key')", ""},
         {"SELECT id, name FROM k WHERE name LIKE 'by trigger%' OR id = 5 ORDER BY id", "5|own key;101|by trigger;102|by trigger too"},
         {"SELECT COUNT(*) FROM k", "14"},
         {"INSERT INTO k VALUES (5, 'duplicate')", "ORA-00001"}});
  // This trigger leaves the key alone, so having a BEFORE INSERT trigger must not by itself let a
  // missing key through.
  Exec({"CREATE OR REPLACE TRIGGER ks_bi BEFORE INSERT ON ks FOR EACH ROW BEGIN :NEW.name := UPPER(:NEW.name); END;"});
  Check({{"INSERT INTO ks (name) VALUES ('still no key')", "ORA-01400"},
         {"INSERT INTO ks VALUES (1, 'upper')", ""},
         {"SELECT id, name FROM ks", "1|UPPER"}});
}

TEST_F(RowIdKeyTest, SchemaFilesMadeBeforeKeepWorking) {
  // The session is closed first, because the schema's file is opened directly below.
  s.reset();
  {
    // The block ends this direct connection before the engine connects to the same file again.
    SqliteDb db(OraServerCatalog::SchemaFile(ServerFolder(), QStringLiteral("SCOTT")), SQLITE_OPEN_READWRITE);
    // SQLite makes a primary key the row id just when its type is exactly INTEGER, so OLDN gets a
    // separate key index, and OLDI below is numbered by its key.
    db.Exec(QStringLiteral("CREATE TABLE \"OLDN\" ( \"ID\" NUMBER ( 10 ) NOT NULL PRIMARY KEY , \"NAME\" VARCHAR2 ( 10 ) )"));
    db.Exec(QStringLiteral("CREATE TABLE \"OLDI\" ( \"ID\" INTEGER NOT NULL PRIMARY KEY , \"NAME\" VARCHAR2 ( 10 ) )"));
    db.Exec(QStringLiteral("INSERT INTO \"OLDN\" VALUES (10, 'a'), (20, 'b')"));
    db.Exec(QStringLiteral("INSERT INTO \"OLDI\" VALUES (10, 'a'), (20, 'b')"));
  }
  s = Connect();
  EXPECT_FALSE(KeyIsRowId("oldn"));
  EXPECT_TRUE(KeyIsRowId("oldi"));
  // For an INTEGER primary key SQLite itself would answer a NULL by choosing a number, so the
  // ORA-01400 cases on oldi show that the key is checked before it gets there. The dictionary
  // reports both types as NUMBER, with precision 10 for OLDN alone.
  Check({{"INSERT INTO oldn VALUES (30, 'c')", ""},
         {"INSERT INTO oldn VALUES (30, 'c')", "ORA-00001"},
         {"INSERT INTO oldn (name) VALUES ('d')", "ORA-01400"},
         {"INSERT INTO oldi (name) VALUES ('d')", "ORA-01400"},
         {"INSERT INTO oldi VALUES (NULL, 'd')", "ORA-01400"},
         {"UPDATE oldi SET id = NULL", "ORA-01407"},
         {"INSERT INTO oldi VALUES (30, 'c')", ""},
         {"SELECT data_type, data_precision, data_scale FROM user_tab_columns WHERE table_name IN ('OLDI', 'OLDN') AND column_name = 'ID'"
          " ORDER BY table_name",
          "NUMBER|NULL|0;NUMBER|10|0"}});
  // A change rebuilds them in today's layout, rows kept.
  Exec({"ALTER TABLE oldn ADD (qty NUMBER(3))", "ALTER TABLE oldi ADD (qty NUMBER(3))"});
  // The rebuild turns both answers round: NUMBER(10) is now kept as the row id and INTEGER is not.
  EXPECT_TRUE(KeyIsRowId("oldn"));
  EXPECT_FALSE(KeyIsRowId("oldi"));
  // The third row, written through the session before the change, has to come along as well as the
  // two put into the file directly.
  Check({{"SELECT id, name FROM oldn ORDER BY id", "10|a;20|b;30|c"}, {"SELECT id, name FROM oldi ORDER BY id", "10|a;20|b;30|c"}});
}

}  // namespace
