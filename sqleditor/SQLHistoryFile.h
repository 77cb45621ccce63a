#pragma once
// The SQL history file shared by every SQL editor page: "sqlhistory.log"
// beside the executable, newest record first. A record is
//   date ";" schema@server ";" the document's whole text "#!SQLEND!#"
// stored through the stored-string encoding as one line (a TAB or form feed in
// the text is encoded as a line break and so splits the record; the reader
// joins the pieces with a blank). The file keeps the encoding it was read in;
// a new file is UTF-8. It is readable and writable by its owner only.

#include "editor/InkEditStringList.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct TSQLHistoryRecord {
  QString Date;    // locale text of the run's date and time
  QString Schema;  // display form of schema@server
  QString SQL;     // the whole text, line breaks included
};

inline const QString SQLHistoryEndMarker = QStringLiteral("#!SQLEND!#");

// The executable's folder followed by "sqlhistory.log".
QString GetSQLHistoryFilename();

// The date and time format of records: the locale's short date (with a
// four-digit year) and its long time without the zone.
QString SQLHistoryDateTimeFormat();
QString SQLHistoryDateTimeToStr(const QDateTime& DateTime);
// Invalid when the text does not parse in that format.
QDateTime SQLHistoryStrToDateTime(const QString& Text);

// The text with every password of an IDENTIFIED BY clause (also BY VALUES and
// a following REPLACE) masked, so no password is written to the history.
QString MaskSQLPasswords(const QString& SQL);

// Lines of a text file in the encoding of its byte-order mark, else UTF-8
// when the bytes read as UTF-8 (plain ASCII included), else code page 1252.
// A missing file gives no lines and UTF-8.
QStringList ReadHistoryLines(const QString& FileName, TInkTextEncoding& Encoding);
// Replaces the file with the lines, each ended by CR LF, in Encoding (code
// page 1252 falls back to UTF-8 with a mark when a character does not fit, so
// nothing is lost); the file is left readable by its owner only. Raises
// std::runtime_error (EFileSaveError) when it cannot be written; the file
// is then as it was.
void WriteHistoryLines(const QString& FileName, const QStringList& Lines, TInkTextEncoding Encoding);

// Puts one record for the run of Text on the schema@server connection before
// the first line of the file (the writer behind AddToSQLHistory). Call it once
// per run, with the document's whole text. Raises std::runtime_error when the
// file cannot be read or written.
void AddSQLHistoryRecord(const QString& FileName, const QString& SchemaAtServer, const QString& Text,
                         const QDateTime& When = QDateTime::currentDateTime());

bool operator==(const TSQLHistoryRecord& A, const TSQLHistoryRecord& B);

// The records of the file in file order (the reader of the history page).
QList<TSQLHistoryRecord> LoadSQLHistory(const QString& FileName);
// The page's rewriter. Loaded are the records the page read; Records what it
// keeps of them, edited. The file is read again first: records written since
// Loaded was read stay in front, then come Records. The file keeps its
// encoding; with nothing left it is deleted.
void SaveSQLHistory(const QString& FileName, const QList<TSQLHistoryRecord>& Records,
                    const QList<TSQLHistoryRecord>& Loaded);
// The SQL column of the grid: the first 200 characters, "..." when longer.
QString SQLHistoryDisplayText(const QString& SQL);
