// The texts of the table and view dialogs built from plain rows: the create
// table layout, every kind of in-place change, the recreate script and the
// view column list, with the names quoted where the server needs it.
#include <gtest/gtest.h>

#include "TextLines.h"

#include "schema/dialogs/DdlNames.h"
#include "schema/dialogs/TableDdl.h"
#include "schema/dialogs/ViewDialogs.h"

namespace {

// Builds one grid row from plain text, the form in which every field of the row is kept, flags
// included. The defaults stand for an empty cell, so a case spells out just the columns it is
// about.
TColumnRow Col(const char* Id, const char* Name, const char* Type, const char* Size = "", const char* Precision = "",
               const char* Scale = "", bool NotNull = false, const char* Default = "", const char* Comment = "",
               bool Key = false) {
  TColumnRow R;
  // An empty id marks a column the table does not have yet: the add case appends two such rows and
  // gets ADD clauses. A filled id ties a row to its original even after a rename or a move.
  R.ColumnId = Id;
  R.ColumnName = Name;
  R.DataType = Type;
  R.ColumnSize = Size;
  R.ColumnPrecision = Precision;
  R.Scale = Scale;
  // The field reads the opposite of its name: "True" here means the column is NOT NULL.
  // CreateTableSQL writes NOT NULL for such a row, and setting the field to "False" in the alter
  // cases yields NULL.
  R.Nullable = NotNull ? "True" : "False";
  R.ColumnDefault = Default;
  R.ColumnComment = Comment;
  R.PrimaryKey = Key ? "True" : "False";
  return R;
}

}  // namespace

TEST(TableDdl, NamesAreQuotedOnlyWhereNeeded) {
  // Unquoted input is folded to upper case, and quoted if it is a word like COMMENT. Names with a
  // space or an apostrophe keep their case inside quotes. A name already in quotes stays as typed,
  // but one with a stray quote inside comes back empty.
  const struct {
    const char* Typed;
    const char* SQL;
  } Cases[] = {{"emp", "EMP"},          {"Emp_2", "EMP_2"},       {"My Table", "\"My Table\""},
               {"\"mixed\"", "\"mixed\""}, {"comment", "\"COMMENT\""}, {"O'Brien", "\"O'Brien\""},
               {"", ""},                {"\"a\"b\"", ""}};
  for (const auto& C : Cases) EXPECT_EQ(TypedName(QString::fromUtf8(C.Typed)), QString::fromUtf8(C.SQL)) << C.Typed;
  // Unlike TypedName, this takes the name as stored, so an inner quote is doubled instead of
  // making the name invalid.
  EXPECT_EQ(QualifiedName("HR", "A\"B"), "HR.\"A\"\"B\"");
  // The dot in a link name is part of the name and does not cause quoting.
  EXPECT_EQ(LinkName("remote.world"), "REMOTE.WORLD");
  EXPECT_EQ(QuoteLiteral("it's"), "'it''s'");
}

TEST(TableDdl, DataTypeTextFollowsTheType) {
  // A missing length still leaves the parentheses, so the gap stays visible in the text.
  EXPECT_EQ(DataTypeText(Col("", "A", "VARCHAR2", "")), "VARCHAR2()");
  EXPECT_EQ(DataTypeText(Col("", "A", "RAW", "16")), "RAW(16)");
  EXPECT_EQ(DataTypeText(Col("", "A", "NUMBER", "", "10", "0")), "NUMBER(10, 0)");
  // A scale counts only together with a precision; alone it is dropped.
  EXPECT_EQ(DataTypeText(Col("", "A", "NUMBER", "", "", "2")), "NUMBER");
  // DATE takes no arguments, so a size or precision left in the row is ignored.
  EXPECT_EQ(DataTypeText(Col("", "A", "DATE", "7", "3")), "DATE");
  // The text is trimmed first, then padded to the width plus one separating space: AB becomes five
  // characters for width 4.
  EXPECT_EQ(PadRight(" AB ", 4), "AB   ");
}

TEST(TableDdl, CreateTableLaysOutColumnsCommentsAndKey) {
  const QList<TColumnRow> Rows = {Col("", "ID", "NUMBER", "", "10", "", true, "", "", true),
                                  Col("", "NAME", "VARCHAR2", "50", "", "", true, "'x'", "Full name"),
                                  Col("", "NOTE", "VARCHAR2", "200")};
  // Names are padded to the longest name plus a space and types to the longest type plus a space.
  // VARCHAR2(200) has 13 characters, so NUMBER(10) is filled up to 14 before NOT NULL. The last
  // part of a line gets no trailing blanks, and a column without a comment gets no COMMENT
  // statement.
  EXPECT_EQ(CreateTableSQL("HR", "EMP", "Employees", Rows),
            Lines({"CREATE TABLE HR.EMP", "(", "  ID   NUMBER(10)    NOT NULL,", "  NAME VARCHAR2(50)  DEFAULT 'x' NOT NULL,",
                   "  NOTE VARCHAR2(200)", ");", "", "COMMENT ON TABLE HR.EMP IS 'Employees';",
                   "COMMENT ON COLUMN HR.EMP.NAME IS 'Full name';", "", "ALTER TABLE HR.EMP ADD (", "PRIMARY KEY (ID));"}));
  // No comments and no key: the text ends with the closing parenthesis.
  EXPECT_EQ(CreateTableSQL("HR", "T", "", {Col("", "A", "DATE")}), Lines({"CREATE TABLE HR.T", "(", "  A DATE", ");"}));
  // A key without comments: one blank line; two key columns in row order; quotes doubled; odd names quoted.
  EXPECT_EQ(CreateTableSQL("HR", "my t", "it's", {Col("", "b", "DATE", "", "", "", false, "", "", true),
                                                 Col("", "a", "DATE", "", "", "", false, "", "", true)}),
            Lines({"CREATE TABLE HR.\"my t\"", "(", "  B DATE,", "  A DATE", ");", "",
                   "COMMENT ON TABLE HR.\"my t\" IS 'it''s';", "", "ALTER TABLE HR.\"my t\" ADD (",
                   "PRIMARY KEY (B, A));"}));
}

namespace {

// Type is a one-letter code: P is written as PRIMARY KEY, C as CHECK and R as FOREIGN KEY. The
// condition, owner and referenced columns are left for the caller to fill.
TTableConstraint Constraint(const QString& Type, const QString& Name, const QStringList& Columns) {
  TTableConstraint C;
  C.Type = Type;
  C.Name = Name;
  C.Columns = Columns;
  return C;
}

// The starting point of the alter and recreate tests: a table whose edited rows equal its
// originals, so that any statement beyond COMMIT comes from the edit a test makes. "Old Col" is
// there to force quoting, and the key is described twice, by the flag on ID and by the constraint
// T_PK.
TAlterTableInput Fixture() {
  TAlterTableInput In;
  In.Schema = "APP";
  In.Table = "T";
  In.Originals = {Col("1", "ID", "NUMBER", "", "10", "", true, "", "", true),
                  Col("2", "NAME", "VARCHAR2", "20", "", "", true, "'a'"),
                  Col("3", "CODE", "VARCHAR2", "5"),
                  Col("4", "Old Col", "NUMBER")};
  // The rows are copied once the originals are complete; later edits to the rows leave the
  // originals alone, and the script is the difference between the two.
  In.Rows = In.Originals;
  In.Constraints = {Constraint("P", "T_PK", {"ID"})};
  return In;
}

}  // namespace

TEST(TableDdl, AlterWritesExactlyTheDifferences) {
  // The whole script is compared, so an extra statement fails a case as surely as a missing one. A
  // cleared default must be written as DEFAULT NULL, since a MODIFY that omits the default keeps
  // the old one. NOT NULL is not repeated for an unchanged column, because Oracle rejects setting
  // it twice.
  const struct {
    const char* Case;
    std::function<void(TAlterTableInput&)> Edit;
    QString Expected;
  } Cases[] = {
      {"nothing", [](TAlterTableInput&) {}, "COMMIT;"},
      {"rename",
       [](TAlterTableInput& In) { In.Rows[2].ColumnName = "code2"; },
       Lines({"-- rename columns", "ALTER TABLE APP.T RENAME COLUMN CODE TO CODE2;", "", "COMMIT;"})},
      {"comment under the new name",
       [](TAlterTableInput& In) { In.Rows[3].ColumnComment = "x"; },
       Lines({"-- set column comments", "COMMENT ON COLUMN APP.T.\"Old Col\" IS 'x';", "", "COMMIT;"})},
      {"drop",
       [](TAlterTableInput& In) { In.Rows.removeAt(3); },
       Lines({"-- drop columns", "ALTER TABLE APP.T DROP COLUMN \"Old Col\";", "", "COMMIT;"})},
      {"default alone on a not-null column",
       [](TAlterTableInput& In) { In.Rows[1].ColumnDefault = "b"; },
       Lines({"-- modify column", "ALTER TABLE APP.T MODIFY ", "  NAME VARCHAR2(20) DEFAULT 'b';", "COMMIT;"})},
      {"default cleared",
       [](TAlterTableInput& In) { In.Rows[1].ColumnDefault = ""; },
       Lines({"-- modify column", "ALTER TABLE APP.T MODIFY ", "  NAME VARCHAR2(20) DEFAULT NULL;", "COMMIT;"})},
      {"not null dropped",
       [](TAlterTableInput& In) { In.Rows[1].Nullable = "False"; },
       Lines({"-- modify column", "ALTER TABLE APP.T MODIFY ", "  NAME VARCHAR2(20) NULL;", "COMMIT;"})},
      {"two type changes",
       [](TAlterTableInput& In) {
         // The size "5" from VARCHAR2(5) stays in the row, but NUMBER ignores it and the result is
         // NUMBER(10, 2).
         In.Rows[2].DataType = "NUMBER";
         In.Rows[2].ColumnPrecision = "10";
         In.Rows[2].Scale = "2";
         In.Rows[3].ColumnPrecision = "10";
         In.Rows[3].Scale = "2";
       },
       Lines({"-- modify column type", "ALTER TABLE APP.T MODIFY ", "  CODE NUMBER(10, 2);", "ALTER TABLE APP.T MODIFY ",
              "  \"Old Col\" NUMBER(10, 2);", "COMMIT;"})},
      {"add",
       [](TAlterTableInput& In) {
         // New columns share one ADD list, aligned among themselves: N is padded to the width of
         // NEW_ONE.
         In.Rows << Col("", "new_one", "VARCHAR2", "30", "", "", false, "z") << Col("", "N", "DATE");
       },
       Lines({"-- add columns", "ALTER TABLE APP.T ADD (", "  NEW_ONE VARCHAR2(30)  DEFAULT 'z', ", "  N       DATE", ");",
              "COMMIT;"})},
      {"unused without drop",
       [](TAlterTableInput& In) {
         In.Rows[3].Unused = "True";
         // The next case does not touch this flag and still gets DROP UNUSED COLUMNS, so dropping
         // is the default.
         In.DropUnusedColumns = false;
       },
       Lines({"-- set unused columns", "ALTER TABLE APP.T SET UNUSED COLUMN \"Old Col\";", "", "COMMIT;"})},
      {"unused and dropped",
       [](TAlterTableInput& In) { In.Rows[3].Unused = "True"; },
       Lines({"-- set unused columns", "ALTER TABLE APP.T SET UNUSED COLUMN \"Old Col\";", "", "-- drop unused columns",
              "ALTER TABLE APP.T DROP UNUSED COLUMNS;", "", "COMMIT;"})},
      {"key moved",
       [](TAlterTableInput& In) {
         // The flags on the rows decide the new key, while its name comes from the existing
         // constraint. The drop has to precede the create, as a table holds one primary key and
         // T_PK is taken until then.
         In.Rows[0].PrimaryKey = "False";
         In.Rows[2].PrimaryKey = "True";
       },
       Lines({"-- drop primary key", "ALTER TABLE APP.T DROP CONSTRAINT T_PK;", "", "-- create primary key",
              "ALTER TABLE APP.T", "  ADD CONSTRAINT T_PK", "  PRIMARY KEY (CODE);", "", "", "COMMIT;"})},
  };
  for (const auto& C : Cases) {
    TAlterTableInput In = Fixture();
    // A new fixture for each case keeps one edit from leaking into the next.
    C.Edit(In);
    EXPECT_EQ(AlterTableSQL(In), C.Expected) << C.Case;
  }
}

TEST(TableDdl, DefaultChangesSwitchTriggersOffAndOn) {
  TAlterTableInput In = Fixture();
  // With a trigger present, a changed default is wrapped in DISABLE and ENABLE statements; the
  // default cases above have no triggers and so show no such block. The headings mention
  // constraints too, but T_PK is left enabled.
  In.Triggers = {{"T_BI", "", ""}};
  In.Rows[2].ColumnDefault = "'q'";
  EXPECT_EQ(AlterTableSQL(In),
            Lines({"-- disable constraints and triggers", "ALTER TRIGGER APP.T_BI DISABLE;", "", "/", "-- modify column",
                   "ALTER TABLE APP.T MODIFY ", "  CODE VARCHAR2(5) DEFAULT 'q';", "-- enable constraints and triggers",
                   "ALTER TRIGGER APP.T_BI ENABLE;", "", "/", "COMMIT;"}));
}

TEST(TableDdl, RecreateKeepsDictionaryDefaultsAndRenamesToOld) {
  TAlterTableInput In = Fixture();
  In.Recreate = true;
  // A 30-character name leaves no room for the _OLD suffix, so the old table's name is cut to 26
  // characters before the suffix and again has 30.
  In.Table = QString(30, QLatin1Char('T'));
  In.Rows[2].ColumnName = "CODE2";
  // Moving the last row to the front shows that the new table takes its column order from the
  // rows.
  In.Rows.move(3, 0);
  // Privileges are gathered per grantee, so BOB's two rows become one GRANT.
  In.Grants = {{"BOB", "SELECT"}, {"BOB", "INSERT"}, {"ANN", "SELECT"}};
  const QString T = In.Table, O = QString(26, QLatin1Char('T')) + "_OLD";
  // The order matters: the old constraint and table give up their names before the new table
  // claims them, and the data is copied before the key is created. INSERT lists the new names and
  // SELECT the old ones in the same order, which is how CODE lands in CODE2.
  EXPECT_EQ(AlterTableSQL(In),
            Lines({"-- rename current constraints and triggers",
                   qPrintable("ALTER TABLE APP." + T + " RENAME CONSTRAINT T_PK TO T_PK_OLD;"), "",
                   "-- rename current table", qPrintable("ALTER TABLE APP." + T + " RENAME TO " + O + ";"), "",
                   "-- create new table", qPrintable("CREATE TABLE APP." + T), "(", "  \"Old Col\" NUMBER,",
                   "  ID        NUMBER(10)   NOT NULL,", "  NAME      VARCHAR2(20)  DEFAULT 'a' NOT NULL,",
                   "  CODE2     VARCHAR2(5)", ");", "", "-- copy data to the new table",
                   qPrintable("INSERT INTO APP." + T + " ("), "  \"Old Col\", ID, NAME, CODE2)",
                   "  SELECT \"Old Col\", ID, NAME, CODE", qPrintable("    FROM APP." + O + ";"), "", "COMMIT;",
                   "-- create constraints", qPrintable("ALTER TABLE APP." + T), "  ADD CONSTRAINT T_PK",
                   "  PRIMARY KEY (ID);", "", "-- grant privileges",
                   qPrintable("GRANT SELECT, INSERT ON APP." + T + " TO BOB;"),
                   qPrintable("GRANT SELECT ON APP." + T + " TO ANN;")}));
}

TEST(TableDdl, RecreateRefusesWhatItCannotCarryOver) {
  const struct {
    const char* Case;
    std::function<void(TAlterTableInput&)> Edit;
    QStringList Blockers;
  } Cases[] = {
      {"everything carried",
       [](TAlterTableInput& In) {
         TTableConstraint Check = Constraint("C", "T_CK", {});
         // The check carries no column list, so the columns it depends on have to be found in the
         // text of its condition, quoted names included.
         Check.Condition = "CODE <> 'x' AND \"Old Col\" > 0";
         // A NOT NULL check on a removed column does not block, unlike the ordinary check in the
         // next case.
         In.Constraints << Check << Constraint("C", "SYS_C001", {"NAME"});
         In.Constraints.last().Condition = "\"NAME\" IS NOT NULL";
         In.Indexes = {{"T_I", false, {"CODE"}, {false}}};
         In.Rows.removeAt(1);  // NAME goes with its NOT NULL
       },
       {}},
      {"check on a dropped column",
       [](TAlterTableInput& In) {
         In.Constraints << Constraint("C", "T_CK", {});
         // The unquoted lower-case word is recognised as column CODE, and the message gives the
         // name in its stored form.
         In.Constraints.last().Condition = "code IN ('a', 'CODE')";
         In.Rows.removeAt(2);
       },
       {"Constraint T_CK: its column CODE is dropped."}},
      {"index on an expression", [](TAlterTableInput& In) { In.Indexes = {{"T_FI", false, {""}, {false}}}; },
       {"Index T_FI: it indexes an expression."}},
      {"unused key column",
       [](TAlterTableInput& In) {
         // A column marked unused counts as dropped here, because it is not carried into the new
         // table.
         In.Constraints << Constraint("U", "T_UK", {"CODE"});
         In.Rows[2].Unused = "True";
       },
       {"Constraint T_UK: its column CODE is dropped."}},
      {"referenced column dropped",
       [](TAlterTableInput& In) {
         // This key belongs to another table: its own column T_ID lies in CHILD, and what matters
         // for the recreate is the referenced column ID.
         TTableConstraint Key = Constraint("R", "C_FK", {"T_ID"});
         Key.Owner = "APP";
         Key.Table = "CHILD";
         Key.RefColumns = {"ID"};
         In.ReferencingKeys << Key;
         // Losing ID is reported twice, first for the table's own key and then for the foreign key
         // that points at it.
         In.Rows.removeAt(0);
       },
       {"Constraint T_PK: its column ID is dropped.", "Foreign key C_FK of APP.CHILD: the column ID it references is dropped."}},
  };
  for (const auto& C : Cases) {
    TAlterTableInput In = Fixture();
    In.Recreate = true;
    C.Edit(In);
    // An empty list means that the recreate may go ahead; otherwise there is one sentence per
    // obstacle, in a fixed order.
    EXPECT_EQ(RecreateBlockers(In), C.Blockers) << C.Case;
  }
}

TEST(TableDdl, RecreateMovesOtherTablesKeysAndIndexesToTheNewTable) {
  TAlterTableInput In = Fixture();
  In.Recreate = true;
  In.Rows[2].ColumnName = "CODE2";
  TTableConstraint Check = Constraint("C", "T_CK", {});
  // The rename must reach the column but not the string literal: the new check reads CODE2 <>
  // 'CODE'.
  Check.Condition = "CODE <> 'CODE'";
  In.Constraints << Check;
  // The first flag makes the index unique and the list of flags runs parallel to the columns, true
  // giving DESC.
  In.Indexes = {{"T_I", true, {"CODE", "ID"}, {true, false}}};
  TTableConstraint Key = Constraint("R", "C_FK", {"T_ID"});
  Key.Owner = "APP";
  Key.Table = "CHILD";
  Key.RefColumns = {"ID"};
  Key.DeleteRule = "CASCADE";
  In.ReferencingKeys << Key;
  const QString S = AlterTableSQL(In);
  // The child's key is dropped before the rename, as it would otherwise follow the table to T_OLD.
  // Dropping the index frees its name for the new one. The foreign key comes back last, pointing
  // at the new table.
  const QStringList Order = {"ALTER TABLE APP.CHILD DROP CONSTRAINT C_FK;", "DROP INDEX APP.T_I;",
                             "ALTER TABLE APP.T RENAME TO T_OLD;", "  CHECK (CODE2 <> 'CODE');",
                             "CREATE UNIQUE INDEX APP.T_I ON APP.T (CODE2 DESC, ID);",
                             "ALTER TABLE APP.CHILD\r\n  ADD CONSTRAINT C_FK\r\n  FOREIGN KEY (T_ID)\r\n"
                             "  REFERENCES APP.T (ID) ON DELETE CASCADE;"};
  qsizetype At = 0;
  for (const QString& Part : Order) {
    // Searching from the previous hit checks the order as well as the presence of the parts. After
    // a miss the position stays put, so the remaining parts are still tested.
    const qsizetype Found = S.indexOf(Part, At);
    EXPECT_GE(Found, 0) << Part.toStdString() << "\n" << S.toStdString();
    if (Found >= 0) At = Found;
  }
}

TEST(TableDdl, ViewColumnListBreaksAfterTheFifthColumn) {
  auto Columns = [](const QString& Names) {
    QList<TViewColumn> C;
    for (const QString& N : Names.split(',')) C << TViewColumn{N, QString(), false};
    return C;
  };
  EXPECT_EQ(ViewSQL("HR", "V", false, Columns("A,B"), "SELECT a, b FROM t", "", false),
            Lines({"CREATE OR REPLACE VIEW HR.V", "(A, B) AS", "SELECT a, b FROM t;"}));
  EXPECT_EQ(ViewSQL("HR", "V", false, Columns("A,B,C,D,E,F"), "SELECT 1;", "", false),
            Lines({"CREATE OR REPLACE VIEW HR.V", "(A, B, C, D, E, ", " F) AS", "SELECT 1;;"}));
  // With exactly five columns the break still follows the fifth, which puts the closing
  // parenthesis on a line of its own.
  EXPECT_EQ(ViewSQL("HR", "V", false, Columns("A,B,C,D,E"), "Q", "", false),
            Lines({"CREATE OR REPLACE VIEW HR.V", "(A, B, C, D, E", " ) AS", "Q;"}));
  QList<TViewColumn> Commented = {{"x y", "it's", true}};
  // A materialized view has no CREATE OR REPLACE in Oracle, so the script drops it and creates it
  // anew. Its own comment names the object kind, while column comments use the same form as for a
  // table.
  EXPECT_EQ(ViewSQL("HR", "MV", true, Commented, "Q", "c", true),
            Lines({"DROP MATERIALIZED VIEW HR.MV;", "CREATE MATERIALIZED VIEW HR.MV", "(\"x y\") AS", "Q;", "",
                   "COMMENT ON MATERIALIZED VIEW HR.MV IS 'c';", "COMMENT ON COLUMN HR.MV.\"x y\" IS 'it''s';"}));
}

TEST(TableDdl, RecreateWritesEachTriggerWithItsSlashAndSetsUnusedFirst) {
  TAlterTableInput In = Fixture();
  In.Recreate = true;
  // The heads name HR although the fixture's schema is APP, and the expected text keeps HR: a head
  // that already has a schema is not changed.
  In.Triggers = {{"T_BI", "HR.T_BI BEFORE INSERT ON HR.T\r\n", "BEGIN NULL; END;"},
                 {"T_BU", "HR.T_BU BEFORE UPDATE ON HR.T\r\n", "BEGIN NULL; END;"}};
  In.Rows[3].Unused = "True";
  const QString S = AlterTableSQL(In);
  // The column is set unused while the table still has its original name, ahead of all renames.
  EXPECT_TRUE(S.startsWith(Lines({"-- set unused columns", "ALTER TABLE APP.T SET UNUSED COLUMN \"Old Col\";"})));
  EXPECT_TRUE(S.contains(Lines({"ALTER TRIGGER APP.T_BI RENAME TO T_BI_OLD;", "ALTER TRIGGER APP.T_BU RENAME TO T_BU_OLD;"})));
  // A trigger body contains semicolons, so a slash on its own line has to end each one. Matching
  // the end of the script also shows that nothing follows the last slash.
  EXPECT_TRUE(S.endsWith(Lines({"-- create triggers", "CREATE OR REPLACE TRIGGER HR.T_BI BEFORE INSERT ON HR.T",
                                "BEGIN NULL; END;", "", "", "/", "CREATE OR REPLACE TRIGGER HR.T_BU BEFORE UPDATE ON HR.T",
                                "BEGIN NULL; END;", "", "", "/"})))
      << S.toStdString();
  // The unused column is neither created again nor copied.
  EXPECT_FALSE(S.contains("  \"Old Col\" NUMBER"));
  // The line break in the pattern pins the end of the list, so a further column after CODE would
  // fail the check.
  EXPECT_TRUE(S.contains("  SELECT ID, NAME, CODE\r\n"));
}

TEST(TableDdl, RecreatedTriggersNameTheTableSchema) {
  // Bare names get the schema, matched without regard to case: rc_bi becomes HR.RC_BI and "on rc"
  // becomes "ON HR.RC", while the words between stay as written. Names already qualified are left
  // alone. The last case guards against prefix matches: RCX is a different table from RC and stays
  // as it is.
  const struct {
    const char *Table, *Trigger, *Description, *Expected;
  } Cases[] = {{"RC", "RC_BI", "RC_BI BEFORE INSERT ON HR.RC FOR EACH ROW\n", "HR.RC_BI BEFORE INSERT ON HR.RC FOR EACH ROW\n"},
               {"RC", "RC_BI", "rc_bi before insert on rc\n", "HR.RC_BI before insert ON HR.RC\n"},
               {"RC", "RC_BI", "HR.RC_BI AFTER DELETE ON HR.RC", "HR.RC_BI AFTER DELETE ON HR.RC"},
               {"My T", "my trg", "\"my trg\" BEFORE UPDATE ON \"My T\" FOR EACH ROW",
                "HR.\"my trg\" BEFORE UPDATE ON HR.\"My T\" FOR EACH ROW"},
               {"RC", "RC_BI", "RC_BI BEFORE INSERT ON RCX\n", "HR.RC_BI BEFORE INSERT ON RCX\n"}};
  for (const auto& C : Cases)
    EXPECT_EQ(QualifiedTriggerHead("HR", C.Table, C.Trigger, C.Description), QString::fromUtf8(C.Expected)) << C.Description;
}
