/*
 * Builds the pieces of SQL text that the import puts together, and moves the dialog settings to
 * and from the ini file. InsertStatement passes every schema, table and column name through
 * InsertNameText but takes its values as finished literals, so callers must first run them through
 * the literal functions here. Those rest on SqlStringLiteral, which does the escaping. The
 * settings structs read and write the same keys, each in its own section, and ChosenOutput reduces
 * their three output flags to one choice.
 */
#include "schema/tools/TableDataText.h"

#include "common/IniFile.h"
#include "schema/SchemaLib.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

#include <stdexcept>

// The order must match the cases of DelimiterOf, because the position in this list is the index
// that function takes.
QStringList DelimiterNames() {
  return {QStringLiteral("Comma"), QStringLiteral("Pipe"), QStringLiteral("Semicolon"), QStringLiteral("Tab")};
}

QString DelimiterOf(int Index) {
  switch (Index) {
    case 0: return QStringLiteral(",");
    case 1: return QStringLiteral("|");
    case 2: return QStringLiteral(";");
    case 3: return QStringLiteral("\t");
    default: return QStringLiteral(" ");
  }
}

namespace {

// Lower case for the letters A to Z only.
QString LowerAZ(QString Text) {
  // Text is a copy, so the caller's string stays as it is. Letters outside A to Z keep their case
  // whatever the locale.
  for (QChar& C : Text)
    if (C >= QLatin1Char('A') && C <= QLatin1Char('Z')) C = QChar(C.unicode() + 32);
  return Text;
}

}  // namespace

QString InsertNameText(const QString& Name) {
  const QString N = Name.trimmed();
  // The length test keeps a lone double quote from passing as a quoted name, since it both starts
  // and ends with one.
  if (N.size() >= 2 && N.startsWith(QLatin1Char('"')) && N.endsWith(QLatin1Char('"'))) return N;
  // Only a name that needs no quotes may change its letter case.
  const QString Q = QuoteName(N);
  return Q == N ? LowerAZ(N) : Q;
}

QString SqlStringLiteral(const QString& Text) {
  QString T = Text;
  // The replacement works in place, hence the copy T. O'Brien becomes 'O''Brien'.
  return QLatin1Char('\'') + T.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString ToDateLiteral(const QString& Text, const QString& Format) {
  // Both values go into one arg call, which fills the two places in a single pass. With chained
  // calls, a "%2" inside the text would be taken for a place to fill.
  return QStringLiteral("TO_DATE(%1, %2)").arg(SqlStringLiteral(Text), SqlStringLiteral(Format));
}

// The text is not checked against the format here; a mismatch shows only when the database runs
// the statement.
QString DateTimeLiteral(const QString& Text, bool Timestamp, const QString& DateTimeFormat) {
  if (!Timestamp) return ToDateLiteral(Text, DateTimeFormat);
  return QStringLiteral("TO_TIMESTAMP(%1, %2)")
      .arg(SqlStringLiteral(Text), SqlStringLiteral(DateTimeFormat + QStringLiteral(".FF6")));
}

bool IsNumberLiteral(const QString& Text) {
  // Accepts 5, 5., .5 and -1.2e10; refuses an empty text, a lone sign, 1,5 and leading blanks, so
  // callers trim first. Being static, the pattern is built once.
  static const QRegularExpression Number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
  return Number.match(Text).hasMatch();
}

QString InsertStatement(const QString& Schema, const QString& Table, const QStringList& Columns,
                        const QStringList& Values, int RightMargin, bool MeasureNextValue) {
  const QString CRLF = QStringLiteral("\r\n");
  QString Out = QStringLiteral("INSERT INTO ") + InsertNameText(Schema) + QLatin1Char('.') + InsertNameText(Table) + CRLF;
  // Thirteen blanks, the width of both line openings up to and including the bracket, so wrapped
  // names and values line up under the first one.
  const QString Wrap = QString(13, QLatin1Char(' '));
  QString Line = QStringLiteral("            (");
  for (int I = 0; I < Columns.size(); ++I) {
    Line += InsertNameText(Columns[I]);
    if (I + 1 < Columns.size()) {
      Line += QStringLiteral(", ");
      // Line already holds the ", " here. With a margin of 80, 75 characters and a next name of 5
      // stay on the line, while a name of 6 wraps. A name too long for the margin is still written
      // whole, on a line of its own.
      if (Line.size() + InsertNameText(Columns[I + 1]).size() > RightMargin) {
        Out += Line + CRLF;
        Line = Wrap;
      }
    }
  }
  Out += Line + QLatin1Char(')') + CRLF;
  Line = QStringLiteral("     VALUES (");
  for (int I = 0; I < Values.size(); ++I) {
    Line += Values[I];
    if (I + 1 < Values.size()) {
      Line += QStringLiteral(", ");
      // Without MeasureNextValue the value just written is counted a second time. At a margin of
      // 80, a line of 60 characters ending in a value of 25 gives 85 and wraps, even if the next
      // value is one character long; measuring that next value gives 61 and stays.
      const int Measured = MeasureNextValue ? Values[I + 1].size() : Values[I].size();
      if (Line.size() + Measured > RightMargin) {
        Out += Line + CRLF;
        Line = Wrap;
      }
    }
  }
  return Out + Line + QStringLiteral(");") + CRLF;
}

namespace {
const QString KExport = QStringLiteral("ExportSettings");
const QString KImport = QStringLiteral("ImportSettings");
}  // namespace

// The fallback for each missing key equals the member's initial value in the struct, so an empty
// ini gives the same settings as a new object. Change both together. Numbers are taken as stored,
// with no range check here.
void TExportSettings::Read(const TBigIniFile& Ini) {
  Format = Ini.ReadInteger(KExport, QStringLiteral("Format"), 0);
  Delimiter = Ini.ReadInteger(KExport, QStringLiteral("Delimiter"), 2);
  IncludeColumnHeaders = Ini.ReadBool(KExport, QStringLiteral("IncludeColumnHeaders"), true);
  QuoteStringColumns = Ini.ReadBool(KExport, QStringLiteral("QuoteStringColumns"), false);
  SingleQuote = Ini.ReadBool(KExport, QStringLiteral("SingleQuote"), false);
  DoubleQuote = Ini.ReadBool(KExport, QStringLiteral("DoubleQuote"), false);
  IncludeNullColumns = Ini.ReadBool(KExport, QStringLiteral("IncludeNullColumns"), true);
  DelimiterAfterLastColumn = Ini.ReadBool(KExport, QStringLiteral("DelimiterAfterLastColumn"), false);
  FileOutput = Ini.ReadBool(KExport, QStringLiteral("FileOutput"), true);
  ClipboardOutput = Ini.ReadBool(KExport, QStringLiteral("ClipboardOutput"), false);
  LoadInEditorOutput = Ini.ReadBool(KExport, QStringLiteral("LoadInEditorOutput"), true);
  CommitInterval = Ini.ReadInteger(KExport, QStringLiteral("CommitInterval"), 0);
  LaunchAfterCreation = Ini.ReadBool(KExport, QStringLiteral("LaunchAfterCreation"), false);
  Filename = Ini.ReadString(KExport, QStringLiteral("Filename"), QString());
}

// Section, key and value type must stay in step with Read, or a saved setting comes back as its
// default. UpdateFile is not called here.
void TExportSettings::Write(TBigIniFile& Ini) const {
  Ini.WriteInteger(KExport, QStringLiteral("Format"), Format);
  Ini.WriteInteger(KExport, QStringLiteral("Delimiter"), Delimiter);
  Ini.WriteBool(KExport, QStringLiteral("IncludeColumnHeaders"), IncludeColumnHeaders);
  Ini.WriteBool(KExport, QStringLiteral("QuoteStringColumns"), QuoteStringColumns);
  Ini.WriteBool(KExport, QStringLiteral("SingleQuote"), SingleQuote);
  Ini.WriteBool(KExport, QStringLiteral("DoubleQuote"), DoubleQuote);
  Ini.WriteBool(KExport, QStringLiteral("IncludeNullColumns"), IncludeNullColumns);
  Ini.WriteBool(KExport, QStringLiteral("DelimiterAfterLastColumn"), DelimiterAfterLastColumn);
  Ini.WriteBool(KExport, QStringLiteral("FileOutput"), FileOutput);
  Ini.WriteBool(KExport, QStringLiteral("ClipboardOutput"), ClipboardOutput);
  Ini.WriteBool(KExport, QStringLiteral("LoadInEditorOutput"), LoadInEditorOutput);
  Ini.WriteInteger(KExport, QStringLiteral("CommitInterval"), CommitInterval);
  Ini.WriteBool(KExport, QStringLiteral("LaunchAfterCreation"), LaunchAfterCreation);
  Ini.WriteString(KExport, QStringLiteral("Filename"), Filename);
}

// Several keys have the same names as in the export settings; only the section keeps the two
// dialogs' values apart.
void TImportSettings::Read(const TBigIniFile& Ini) {
  CommitInterval = Ini.ReadInteger(KImport, QStringLiteral("CommitInterval"), 0);
  LaunchAfterCreation = Ini.ReadBool(KImport, QStringLiteral("LaunchAfterCreation"), false);
  OpenFilename = Ini.ReadString(KImport, QStringLiteral("OpenFilename"), QString());
  SaveFilename = Ini.ReadString(KImport, QStringLiteral("SaveFilename"), QString());
  FileOutput = Ini.ReadBool(KImport, QStringLiteral("FileOutput"), true);
  ClipboardOutput = Ini.ReadBool(KImport, QStringLiteral("ClipboardOutput"), false);
  LoadInEditorOutput = Ini.ReadBool(KImport, QStringLiteral("LoadInEditorOutput"), true);
}

void TImportSettings::Write(TBigIniFile& Ini) const {
  Ini.WriteInteger(KImport, QStringLiteral("CommitInterval"), CommitInterval);
  Ini.WriteBool(KImport, QStringLiteral("LaunchAfterCreation"), LaunchAfterCreation);
  Ini.WriteString(KImport, QStringLiteral("OpenFilename"), OpenFilename);
  Ini.WriteString(KImport, QStringLiteral("SaveFilename"), SaveFilename);
  Ini.WriteBool(KImport, QStringLiteral("FileOutput"), FileOutput);
  Ini.WriteBool(KImport, QStringLiteral("ClipboardOutput"), ClipboardOutput);
  Ini.WriteBool(KImport, QStringLiteral("LoadInEditorOutput"), LoadInEditorOutput);
}

// Later tests overwrite earlier ones, so the defaults (File and Load in Editor both true) give 2.
// With no flag set the result is -1, which stands for no choice.
int ChosenOutput(bool FileOutput, bool ClipboardOutput, bool LoadInEditorOutput) {
  int Chosen = -1;
  if (FileOutput) Chosen = 0;
  if (ClipboardOutput) Chosen = 1;
  if (LoadInEditorOutput) Chosen = 2;
  return Chosen;
}


// fromLocalFile makes a file URL from the path, so a character such as "#" in the name is not read
// as part of URL syntax. The result of openUrl is dropped, so a failed launch is not reported.
void LaunchFile(const QString& FileName) { QDesktopServices::openUrl(QUrl::fromLocalFile(FileName)); }
