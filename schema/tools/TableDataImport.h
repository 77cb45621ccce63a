#pragma once
// Delimited text (first record: the column names) turned into INSERT
// statements for a table whose column types are known. Nothing is executed.

#include "db/OraTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

// A problem with the input that stops the import; nothing is produced.
class EImportError : public std::runtime_error {
 public:
  explicit EImportError(const QString& Message) : std::runtime_error(Message.toStdString()), FMessage(Message) {}
  const QString& Message() const { return FMessage; }

 private:
  QString FMessage;
};

struct TDelimitedField {
  QString Text;
  bool Quoted = false;  // was enclosed in double or single quotes
};

struct TDelimitedRecord {
  int Line = 0;  // the 1-based line where the record starts
  QList<TDelimitedField> Fields;
  bool Blank = false;  // an empty line
};

// Records of a delimited text. A field that starts with a double or a single
// quote runs to the matching closing quote (the quote doubled inside stands
// for itself; delimiters and line breaks inside are data). A line break at
// the very end ends the last record and makes no record of its own.
QList<TDelimitedRecord> ParseDelimitedText(const QString& Text, const QString& Delimiter);

struct TImportColumn {
  QString Name;
  oradb::TFieldType Type = oradb::ftString;
};

struct TImportJob {
  QString Text;                  // the whole input
  QString Delimiter = QStringLiteral(";");
  QList<TImportColumn> Columns;  // the table's columns
  QString Schema, Table;         // as SQL names: plain or double-quoted
  int CommitInterval = 0;
  int RightMargin = 80;
  QString DateFormat = QStringLiteral("DD.MM.YYYY");
  QString TimeFormat = QStringLiteral("HH24:MI:SS");
};

// The statements of the job, "COMMIT;" lines included, each ended by CR LF.
// Progress(line, lines) runs before each record and answers false to cancel
// (no result). Raises EImportError for a header name that is no column and
// for a value that cannot go into its column.
std::optional<QString> ImportStatements(const TImportJob& Job, const std::function<bool(int, int)>& Progress = {});
