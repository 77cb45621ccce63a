/*
 * Tests the export of table rows to delimited text or INSERT statements, and the import that turns
 * delimited text back into INSERT statements. The fixture creates people and an empty people_copy
 * once; Job describes an export of the whole people query, and a test adjusts it and its settings.
 * The round trips run the resulting script and compare Copy with Original. The last tests use no
 * fixture and work on text, names and column lists alone.
 */
#include "ToolServer.h"

#include "common/FileSave.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "schema/tools/ImportTableDataDialog.h"
#include "schema/tools/TableDataExport.h"
#include "schema/tools/TableDataImport.h"
#include "schema/tools/TableDataText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class TableDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static QTemporaryDir Root;
    CreateToolServers(Root.path());
    auto S = ToolSession(QStringLiteral("SRV.A"));
    S->ExecSQL(QStringLiteral("CREATE TABLE people (id NUMBER(6), name VARCHAR2(60), amount NUMBER(10,2), born DATE)"));
    S->ExecSQL(QStringLiteral("CREATE TABLE people_copy (id NUMBER(6), name VARCHAR2(60), amount NUMBER(10,2), born DATE)"));
    // Between them the rows cover doubled quotes, NULLs in different columns, midnight and the
    // last second of a day, a leap day, UTF-8 text, and delimiter characters inside values.
    const char* Rows[] = {
        "1, 'Plain', 10.5, TO_DATE('01.02.2020 03:04:05', 'DD.MM.YYYY HH24:MI:SS')",
        "2, 'O''Brien', NULL, NULL",
        "3, NULL, -2, TO_DATE('31.12.1999 23:59:59', 'DD.MM.YYYY HH24:MI:SS')",
        "4, 'say \"hi\"; twice', 0.25, TO_DATE('29.02.2024 00:00:00', 'DD.MM.YYYY HH24:MI:SS')",
        "5, 'Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC', 7, NULL",
        "6, 'comma, pipe | tab\tend', 1000000, NULL",
        "7, '''quoted''', 3.75, TO_DATE('15.06.2010 12:00:00', 'DD.MM.YYYY HH24:MI:SS')",
    };
    for (const char* R : Rows) S->ExecSQL(QStringLiteral("INSERT INTO people VALUES (%1)").arg(QString::fromUtf8(R)));
    S->Commit();
  }

  void SetUp() override {
    FSession = ToolSession(QStringLiteral("SRV.A"));
    // The copy table is shared by the suite, so rows left by an earlier test are removed first.
    FSession->ExecSQL(QStringLiteral("DELETE FROM people_copy"));
    FSession->Commit();
    FQuery.SetSession(FSession.get());
    FQuery.SetSQLText(QStringLiteral("SELECT * FROM people ORDER BY id"));
    FQuery.Open();
    // Job numbers its records from 1 up to RecordCount, so the whole result is fetched before.
    FQuery.FetchAllRows();
  }

  // The result points at FQuery, so it is of use only while the fixture lives. Table changes just
  // the name in the statements; the rows still come from people.
  TExportJob Job(const QString& Table = QStringLiteral("PEOPLE")) {
    TExportJob J;
    J.DataSet = &FQuery;
    for (int R = 1; R <= FQuery.RecordCount(); ++R) J.RecNos << R;
    J.Columns = {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("AMOUNT"), QStringLiteral("BORN")};
    J.Schema = QStringLiteral("HR");
    J.Table = Table;
    return J;
  }

  QStringList Original() { return QueryRows(*FSession, QStringLiteral("SELECT * FROM people ORDER BY id")); }
  QStringList Copy() { return QueryRows(*FSession, QStringLiteral("SELECT * FROM people_copy ORDER BY id")); }

  // Declared before FQuery, so the query is destroyed first, while its session still exists.
  std::unique_ptr<oradb::TOraSession> FSession;
  oradb::TOraQuery FQuery;
};

TEST_F(TableDataTest, CommitIntervalPutsCommitAfterEveryNthAndTheLastRow) {
  TExportSettings S;
  S.Format = 1;
  // With seven rows, interval 3 commits after rows 3, 6 and 7; interval 0 commits nowhere;
  // interval 7 commits once, though row 7 is both the seventh and the last.
  for (const auto& [Interval, Expected] : std::vector<std::pair<int, QList<int>>>{{3, {3, 6, 7}}, {0, {}}, {7, {7}}, {1, {1, 2, 3, 4, 5, 6, 7}}}) {
    S.CommitInterval = Interval;
    const QStringList Entries = *ExportTableRows(S, Job());
    QList<int> After;
    int Rows = 0;
    for (const QString& E : Entries) {
      if (E == QStringLiteral("COMMIT;")) After << Rows;
      else ++Rows;
    }
    EXPECT_EQ(Rows, 7);
    EXPECT_EQ(After, Expected) << "interval " << Interval;
  }
}

TEST_F(TableDataTest, InsertExportRunsAndReproducesTheTable) {
  TExportSettings S;
  S.Format = 1;
  S.CommitInterval = 3;
  const QString Script = ExportText(*ExportTableRows(S, Job(QStringLiteral("PEOPLE_COPY"))), 1);
  // NULLs: '' for a string, NULL for the rest; quotes doubled; dates through TO_DATE.
  EXPECT_TRUE(Script.contains(QStringLiteral("INSERT INTO hr.people_copy\r\n            (id, name, amount, born)\r\n")));
  EXPECT_TRUE(Script.contains(QStringLiteral("VALUES (2, 'O''Brien', NULL, NULL);")));
  // Oracle stores '' in a VARCHAR2 column as NULL, so this row still equals its source after the
  // script has run.
  EXPECT_TRUE(Script.contains(QStringLiteral("VALUES (3, '', -2, TO_DATE('31.12.1999 23:59:59', 'DD.MM.YYYY HH24:MI:SS'));")));
  RunScript(*FSession, Script);
  EXPECT_EQ(Copy(), Original());
}

TEST_F(TableDataTest, WithoutNullColumnsAStatementNamesOnlyItsValues) {
  TExportSettings S;
  S.Format = 1;
  S.IncludeNullColumns = false;
  const QStringList Entries = *ExportTableRows(S, Job());
  // Row 2 has neither amount nor born, so both disappear from the column list as well as from the
  // values.
  EXPECT_EQ(Entries[1], QStringLiteral("INSERT INTO hr.people\r\n            (id, name)\r\n     VALUES (2, 'O''Brien');\r\n"));
}

TEST_F(TableDataTest, LongStatementsWrapAtTheRightMargin) {
  TExportSettings S;
  S.Format = 1;
  TExportJob J = Job();
  // Narrow enough to put each column and each value on a line of its own. The first line has 21
  // characters and is left whole, and so is the TO_DATE call in spite of its comma.
  J.RightMargin = 20;
  J.RecNos = {1};
  EXPECT_EQ(ExportTableRows(S, J)->first(),
            QStringLiteral("INSERT INTO hr.people\r\n            (id, \r\n             name, \r\n             amount, \r\n"
                           "             born)\r\n     VALUES (1, \r\n             'Plain', \r\n             10.5, \r\n"
                           "             TO_DATE('01.02.2020 03:04:05', 'DD.MM.YYYY HH24:MI:SS'));\r\n"));
}

TEST_F(TableDataTest, DelimitedLinesQuoteAsRfc4180AndKeepEmptyFieldsForNull) {
  // Delimiter is an index: 0 comma, 1 pipe, 2 semicolon. Row is the record number from 1; the case
  // with a header reads the header line instead, since that comes first.
  struct Case {
    int Delimiter;
    bool Quote, Single, Header, AfterLast;
    int Row;
    const char* Expected;
  } Cases[] = {
      {2, false, false, false, false, 2, "2;O'Brien;;"},
      {2, true, true, false, false, 2, "2;'O''Brien';;"},
      {2, true, false, false, false, 2, "2;\"O'Brien\";;"},
      {2, false, false, false, false, 4, "4;\"say \"\"hi\"\"; twice\";0.25;29.02.2024 00:00:00"},
      {0, false, false, false, true, 3, "3,,-2,31.12.1999 23:59:59,"},
      {1, false, false, false, false, 6, "6|\"comma, pipe | tab\tend\"|1000000|"},
      {2, false, false, false, false, 7, "7;\"'quoted'\";3.75;15.06.2010 12:00:00"},
      {2, false, false, true, false, 1, "ID;NAME;AMOUNT;BORN"},
  };
  // With quoting off, a value still gets double quotes when it holds the delimiter or a double
  // quote, as in rows 6 and 4. Row 7, wrapped in single quotes, gets them too, while the single
  // quote inside O'Brien changes nothing.
  for (const Case& C : Cases) {
    TExportSettings S;
    S.Delimiter = C.Delimiter;
    S.QuoteStringColumns = C.Quote;
    S.SingleQuote = C.Single;
    S.DoubleQuote = C.Quote && !C.Single;
    S.IncludeColumnHeaders = C.Header;
    S.DelimiterAfterLastColumn = C.AfterLast;
    TExportJob J = Job();
    J.RecNos = {C.Row};
    EXPECT_EQ(ExportTableRows(S, J)->first(), QString::fromUtf8(C.Expected)) << C.Expected;
  }
}

TEST_F(TableDataTest, AnEmptyResultStillExportsItsHeaderLine) {
  TExportSettings S;
  S.Delimiter = 2;
  S.IncludeColumnHeaders = true;
  TExportJob J = Job();
  J.RecNos.clear();
  EXPECT_EQ(*ExportTableRows(S, J), QStringList{QStringLiteral("ID;NAME;AMOUNT;BORN")});
  S.IncludeColumnHeaders = false;
  EXPECT_TRUE(ExportTableRows(S, J)->isEmpty());
}

TEST_F(TableDataTest, ExportedCsvReadsBackThroughPythonsCsvModule) {
  const QString Python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (Python.isEmpty()) GTEST_SKIP() << "python3 not found: the csv module check is skipped";
  QTemporaryDir Dir;
  // IncludeColumnHeaders is left alone: the header expected below comes from the defaults.
  TExportSettings S;
  S.Delimiter = 0;
  const QString File = Dir.filePath(QStringLiteral("people.csv"));
  SaveFileBytes(File, ExportText(*ExportTableRows(S, Job()), 0).toUtf8());
  QProcess P;
  // The script opens the file with newline='' so that the csv module sees the line breaks itself,
  // and writes bytes, which keeps the output UTF-8 whatever the locale. Its output takes the form
  // in which QueryRows gives its rows.
  P.start(Python, {QStringLiteral("-c"),
                   QStringLiteral("import csv,sys\n"
                                  "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                  "  for r in csv.reader(f): sys.stdout.buffer.write(('|'.join(c if c else '<null>' for c in r) + '\\n').encode('utf-8'))\n"),
                   File});
  ASSERT_TRUE(P.waitForFinished(30000));
  ASSERT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
  QStringList Lines = QString::fromUtf8(P.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(Lines.isEmpty());
  EXPECT_EQ(Lines.takeFirst(), QStringLiteral("ID|NAME|AMOUNT|BORN"));
  // The server's rows with dates in the export's format.
  const QStringList Expected = QueryRows(
      *FSession, QStringLiteral("SELECT id, name, amount, TO_CHAR(born, 'DD.MM.YYYY HH24:MI:SS') FROM people ORDER BY id"));
  EXPECT_EQ(Lines, Expected);
}

TEST_F(TableDataTest, ExportedCsvImportsBackToTheSameRows) {
  for (int Delimiter : {0, 1, 2, 3}) {
    // Each round starts from an empty copy, or the rows of the round before would still be there.
    FSession->ExecSQL(QStringLiteral("DELETE FROM people_copy"));
    TExportSettings S;
    S.Delimiter = Delimiter;
    TImportJob J;
    J.Text = ExportText(*ExportTableRows(S, Job()), 0);
    J.Delimiter = DelimiterOf(Delimiter);
    // The types decide how a field becomes a literal: bare number, quoted string or TO_DATE call.
    // The names must match the header line that the export wrote.
    J.Columns = {{"ID", oradb::ftFloat}, {"NAME", oradb::ftString}, {"AMOUNT", oradb::ftFloat}, {"BORN", oradb::ftDateTime}};
    J.Schema = QStringLiteral("HR");
    J.Table = QStringLiteral("PEOPLE_COPY");
    RunScript(*FSession, *ImportStatements(J));
    EXPECT_EQ(Copy(), Original()) << "delimiter " << Delimiter;
  }
}

TEST_F(TableDataTest, ExportedFileImportsBackThroughTheDialog) {
  // Timestamps with fractions, a CR LF inside a value, a delimiter after the
  // last column, and the first non-ASCII text past the file's first 16 KB.
  FSession->ExecSQL(QStringLiteral("CREATE TABLE events (id NUMBER(6), note VARCHAR2(400), at TIMESTAMP)"));
  FSession->ExecSQL(QStringLiteral("CREATE TABLE events_copy (id NUMBER(6), note VARCHAR2(400), at TIMESTAMP)"));
  // 300 rows of at least 60 characters make 18,000 bytes, which puts the non-ASCII text of row 302
  // past the first 16,384.
  for (int I = 1; I <= 300; ++I)
    FSession->ExecSQL(QStringLiteral("INSERT INTO events VALUES (%1, '%2', NULL)").arg(I).arg(QString(60, QLatin1Char('x'))));
  FSession->ExecSQL(QStringLiteral("INSERT INTO events VALUES (301, 'line one' || CHR(13) || CHR(10) || 'line two', "
                                   "TO_TIMESTAMP('01.02.2020 03:04:05.123000', 'DD.MM.YYYY HH24:MI:SS.FF6'))"));
  FSession->ExecSQL(QStringLiteral("INSERT INTO events VALUES (302, 'Zo\u00EB \u6771\u4EAC', "
                                   "TO_TIMESTAMP('31.12.1999 23:59:59', 'DD.MM.YYYY HH24:MI:SS'))"));
  FSession->Commit();
  oradb::TOraQuery Q;
  Q.SetSession(FSession.get());
  Q.SetSQLText(QStringLiteral("SELECT * FROM events ORDER BY id"));
  Q.Open();
  Q.FetchAllRows();
  TExportJob J;
  J.DataSet = &Q;
  for (int R = 1; R <= Q.RecordCount(); ++R) J.RecNos << R;
  J.Columns = {QStringLiteral("ID"), QStringLiteral("NOTE"), QStringLiteral("AT")};
  TExportSettings S;
  S.DelimiterAfterLastColumn = true;
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("events.csv"));
  const QByteArray Bytes = ExportText(*ExportTableRows(S, J), 0).toUtf8();
  // Guards the test's own premise; a missing character gives -1 and fails as well.
  ASSERT_GT(Bytes.indexOf("\xC3\xAB"), 16384);
  ASSERT_TRUE(Bytes.contains("01.02.2020 03:04:05.123000"));
  SaveFileBytes(File, Bytes);

  QStringList Messages;
  SetMessageBoxHook([&Messages](QMessageBox& Box) -> QAbstractButton* {
    Messages << Box.text();
    return nullptr;
  });
  // Set to the form in which the export wrote the dates, such as 01.02.2020 03:04:05.
  OptionsContainer()->DateFormat = QStringLiteral("DD.MM.YYYY");
  OptionsContainer()->TimeFormat = QStringLiteral("HH24:MI:SS");
  auto* D = new TImportTableDataDialog();
  D->Prepare(FSession.get());
  D->SchemaEdit->setText(QStringLiteral("HR"));
  D->TableEdit->setText(QStringLiteral("EVENTS_COPY"));
  D->OpenFilenameEdit->setText(File);
  D->DelimiterComboBox->setCurrentIndex(S.Delimiter);
  D->ClipboardRadioButton->setChecked(true);
  const bool Imported = D->Import();
  // The dialog and the hook go before the ASSERT, which returns at once on failure. The hook holds
  // a reference to Messages and must not outlive it.
  delete D;
  SetMessageBoxHook(nullptr);
  ASSERT_TRUE(Imported) << Messages.join('\n').toStdString();
  const QString Script = QApplication::clipboard()->text();
  // Each statement ends with ");" and its line break; values keep theirs.
  for (const QString& Statement : Script.split(QRegularExpression(QStringLiteral(";\r\n(?=INSERT|COMMIT|$)")), Qt::SkipEmptyParts))
    ASSERT_NO_THROW(FSession->ExecSQL(Statement)) << Statement.toStdString();
  // FF6 brings the fraction into the comparison; a format without it would hide its loss.
  const QString Rows = QStringLiteral("SELECT id, note, TO_CHAR(at, 'DD.MM.YYYY HH24:MI:SS.FF6') FROM %1 ORDER BY id");
  const QStringList Copied = QueryRows(*FSession, Rows.arg(QStringLiteral("events_copy")));
  EXPECT_EQ(Copied, QueryRows(*FSession, Rows.arg(QStringLiteral("events"))));
  // Index 300 is the row with id 301, because the list starts at 0.
  EXPECT_TRUE(Copied.value(300).contains(QStringLiteral("line one\r\nline two"))) << Copied.value(300).toStdString();
  FSession->ExecSQL(QStringLiteral("DROP TABLE events"));
  FSession->ExecSQL(QStringLiteral("DROP TABLE events_copy"));
}

TEST(TableDataImport, RowsBlankLinesShortRowsAndCommits) {
  TImportJob J;
  J.Columns = {{"ID", oradb::ftInteger}, {"NAME", oradb::ftString}, {"BORN", oradb::ftDateTime}};
  J.Schema = QStringLiteral("HR");
  J.Table = QStringLiteral("T");
  // Wide enough to keep each VALUES clause on one line; the filter below looks at the start of
  // lines and would miss wrapped values.
  J.RightMargin = 200;
  // Runs an import of Text and keeps just the VALUES and COMMIT lines. J is held by reference, so
  // columns and commit interval changed later apply to the calls after that.
  auto Values = [&J](const QString& Text) {
    J.Text = Text;
    QStringList R;
    for (const QString& L : ImportStatements(J)->split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      if (L.startsWith(QStringLiteral("     VALUES")) || L == QStringLiteral("COMMIT;")) R << L.trimmed();
    return R;
  };
  // A final line break makes no row; a blank line is skipped; a short row gets NULLs.
  EXPECT_EQ(Values("ID;NAME\n1;a\n2;b\n3;c\n"), Values("ID;NAME\n1;a\n2;b\n3;c"));
  EXPECT_EQ(Values("ID;NAME\n1;a\n\n2;b\n"), (QStringList{"VALUES (1, 'a');", "VALUES (2, 'b');"}));
  EXPECT_EQ(Values("ID;NAME;BORN\n1\n"), (QStringList{"VALUES (1, NULL, NULL);"}));
  // Header names match without regard to case or surrounding blanks, and the file's order of
  // columns is kept. Both quote styles are undone and doubled quotes halved, a delimiter inside
  // quotes belongs to the value, and the empty field at the end becomes NULL.
  EXPECT_EQ(Values("name ; id\n\"x;\"\"y\"\"\";\n'it''s';5\n"),
            (QStringList{"VALUES ('x;\"y\"', NULL);", "VALUES ('it''s', 5);"}));
  // The bare word NULL in a date field is read as no value, not as a bad date.
  EXPECT_EQ(Values("ID;BORN\n1;01.02.2020 03:04:05\n2;NULL\n"),
            (QStringList{"VALUES (1, TO_DATE('01.02.2020 03:04:05', 'DD.MM.YYYY HH24:MI:SS'));", "VALUES (2, NULL);"}));
  // A TIMESTAMP column reads its fraction; a delimiter after the last column names none.
  J.Columns << TImportColumn{"AT", oradb::ftOraTimeStamp};
  EXPECT_EQ(Values("ID;AT;\n1;01.02.2020 03:04:05.123000;\n"),
            (QStringList{"VALUES (1, TO_TIMESTAMP('01.02.2020 03:04:05.123000', 'DD.MM.YYYY HH24:MI:SS.FF6'));"}));
  // The header is line 1: with interval 2 the rows of lines 2 and 4 and the last are followed by COMMIT.
  J.CommitInterval = 2;
  // Each value equals its line number: 2 and 4 are multiples of the interval, and 5 is committed
  // as the last row.
  EXPECT_EQ(Values("ID\n2\n3\n4\n5\n"),
            (QStringList{"VALUES (2);", "COMMIT;", "VALUES (3);", "VALUES (4);", "COMMIT;", "VALUES (5);", "COMMIT;"}));
}

TEST(TableDataImport, BadInputIsReportedAndProducesNothing) {
  TImportJob J;
  J.Columns = {{"ID", oradb::ftInteger}, {"NAME", oradb::ftString}};
  J.Schema = QStringLiteral("HR");
  J.Table = QStringLiteral("T");
  const struct {
    const char* Text;
    const char* Message;
  } Cases[] = {
      {"ID;NAEM\n1;a\n", "Header row in the file must have correct field names. Can't find: NAEM"},
      {"ID;NAME\n1) OR (1=1;a\n", "Line 2: the value '1) OR (1=1' of column ID is not a number."},
      {"ID\n12abc\n", "Line 2: the value '12abc' of column ID is not a number."},
  };
  for (const auto& C : Cases) {
    J.Text = QString::fromUtf8(C.Text);
    try {
      ImportStatements(J);
      ADD_FAILURE() << C.Text;
    } catch (const EImportError& E) {
      EXPECT_EQ(E.Message(), QString::fromUtf8(C.Message));
    }
  }
}

TEST(TableDataImport, NamesAreLowerCasedOrQuotedNeverPastedRaw) {
  // Dictionary names: only those that need no quotes change their case.
  const struct {
    const char* Name;
    const char* Expected;
  } Cases[] = {{"EMP", "emp"},         {"emp", "\"emp\""},        {"Mixed", "\"Mixed\""},
               {"lowerId", "\"lowerId\""}, {"DATE", "\"DATE\""},     {"LEVEL", "\"LEVEL\""},
               {"\"My Table\"", "\"My Table\""}, {"A B", "\"A B\""}, {"X\"Y", "\"X\"\"Y\""}};
  // EMP, a plain upper-case name, can be written bare as emp. Lower-case letters, a reserved word
  // or a blank call for quotes, a quote inside is doubled, and a name that is already quoted stays
  // as it is.
  for (const auto& C : Cases) EXPECT_EQ(InsertNameText(QString::fromUtf8(C.Name)), QString::fromUtf8(C.Expected)) << C.Name;
}

// The name is returned as written in the query, with its case and quotes, and an unnamed schema
// comes back empty. For a subquery in FROM the inner table is found, here dept.
TEST(TableDataExport, TableNameFromTheQueryText) {
  const struct {
    const char* SQL;
    const char* Schema;
    const char* Table;
  } Cases[] = {
      {"SELECT * FROM emp", "", "emp"},
      {"select a from HR.EMP e where 1=1", "HR", "EMP"},
      {"SELECT * FROM (SELECT x FROM dept) d", "", "dept"},
      {"SELECT * FROM \"Odd Name\"", "", "\"Odd Name\""},
      {"SELECT 1 FROM\n  scott.bonus", "scott", "bonus"},
  };
  for (const auto& C : Cases) {
    QString Schema, Table;
    EXPECT_TRUE(FindTableNameInSQL(QString::fromUtf8(C.SQL), Schema, Table)) << C.SQL;
    EXPECT_EQ(Schema, QString::fromUtf8(C.Schema)) << C.SQL;
    EXPECT_EQ(Table, QString::fromUtf8(C.Table)) << C.SQL;
  }
  QString Schema, Table;
  EXPECT_FALSE(FindTableNameInSQL(QStringLiteral("BEGIN NULL; END;"), Schema, Table));
}

}  // namespace
