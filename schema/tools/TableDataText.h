#pragma once
// The text forms shared by the table-data export and import: the delimiters,
// the INSERT statement layout with its right-margin wrapping, the names and
// literals that go into it, and the settings both dialogs keep in the ini file.

#include <QString>
#include <QStringList>

class TBigIniFile;

// "Comma", "Pipe", "Semicolon", "Tab"; any other index gives a space.
QString DelimiterOf(int Index);
QStringList DelimiterNames();

// A schema, table or column name (as the dictionary holds it, or already in
// double quotes) as the generated statements write it: a name that needs no
// quotes in lower case, a quoted one as written, anything else (lower or mixed
// case, blanks, reserved words) quoted by QuoteName.
QString InsertNameText(const QString& Name);
// A text as an SQL string literal: single quotes, inner single quotes doubled.
QString SqlStringLiteral(const QString& Text);
// "TO_DATE('<text>', '<format>')".
QString ToDateLiteral(const QString& Text, const QString& Format);
// A DATE value as TO_DATE in DateTimeFormat; a TIMESTAMP value (Timestamp) as
// TO_TIMESTAMP in DateTimeFormat with six fractional digits (".FF6"), the
// form the export writes it in.
QString DateTimeLiteral(const QString& Text, bool Timestamp, const QString& DateTimeFormat);
// True when Text is a plain decimal number (sign, digits, one point, exponent).
bool IsNumberLiteral(const QString& Text);

// One INSERT statement, each line ended by CR LF:
//   INSERT INTO schema.table
//               (a, b,
//                c)
//        VALUES (1, 'x',
//                NULL);
// A line is wrapped after ", " when its length plus the measured text exceeds
// RightMargin. The names wrap measuring the next name; the values measure the
// next value (MeasureNextValue) or the one just written.
QString InsertStatement(const QString& Schema, const QString& Table, const QStringList& Columns,
                        const QStringList& Values, int RightMargin, bool MeasureNextValue);

// The settings of the export dialog (ini section "ExportSettings").
struct TExportSettings {
  int Format = 0;  // 0 delimited text, 1 INSERT statements
  int Delimiter = 2;
  bool IncludeColumnHeaders = true;
  bool QuoteStringColumns = false;
  bool SingleQuote = false;
  bool DoubleQuote = false;
  bool IncludeNullColumns = true;
  bool DelimiterAfterLastColumn = false;
  bool FileOutput = true;
  bool ClipboardOutput = false;
  bool LoadInEditorOutput = true;
  int CommitInterval = 0;
  bool LaunchAfterCreation = false;
  QString Filename;
  void Read(const TBigIniFile& Ini);
  void Write(TBigIniFile& Ini) const;
};

// The settings of the import dialog (ini section "ImportSettings").
struct TImportSettings {
  int CommitInterval = 0;
  bool LaunchAfterCreation = false;
  QString OpenFilename;
  QString SaveFilename;
  bool FileOutput = true;
  bool ClipboardOutput = false;
  bool LoadInEditorOutput = true;
  void Read(const TBigIniFile& Ini);
  void Write(TBigIniFile& Ini) const;
};

// The radio button an ini's three output keys leave chosen when applied in
// the order File, Clipboard, Load in Editor: 0 File, 1 Clipboard, 2 Load in Editor.
int ChosenOutput(bool FileOutput, bool ClipboardOutput, bool LoadInEditorOutput);

// Opens a written file with the program the desktop associates with it.
void LaunchFile(const QString& FileName);
