/*
 * Reads, extends and rewrites the history file, and masks passwords in statements before they are
 * logged. Reading goes from bytes to lines in ReadHistoryLines, then through DecodeString to
 * records in LoadSQLHistory; writing takes the reverse way and ends in WriteHistoryLines. The
 * encoding found on reading is passed on to the write, so both writers read the file first. Every
 * write replaces the whole file, since new records go to the front.
 */
#include "sqleditor/SQLHistoryFile.h"

#include "common/FileSave.h"
#include "common/StringUtils.h"
#include "editor/InkTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <stdexcept>

namespace {

constexpr QFileDevice::Permissions KOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// CR LF, a lone CR and a lone LF each end a line. A break at the very end adds no empty line,
// while blank lines in between are kept: "a", CR LF, CR LF, "b" gives "a", "" and "b".
QStringList SplitLines(const QString& Text) {
  QStringList Lines;
  qsizetype Start = 0;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const QChar C = Text[I];
    if (C != u'\r' && C != u'\n') continue;
    Lines << Text.mid(Start, I - Start);
    if (C == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
    Start = I + 1;
  }
  if (Start < Text.size()) Lines << Text.mid(Start);
  return Lines;
}

}  // namespace

QString GetSQLHistoryFilename() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sqlhistory.log"));
}

// Writing and parsing both use this format, so a change of locale can make older dates unreadable
// to SQLHistoryStrToDateTime. The test for "yyyy" keeps a four-digit year from being doubled:
// "M/d/yy" becomes "M/d/yyyy", and "dd.MM.yyyy" stays. Removing "t" drops the zone, as in "h:mm:ss
// AP t".
QString SQLHistoryDateTimeFormat() {
  const QLocale L;
  QString Date = L.dateFormat(QLocale::ShortFormat);
  if (!Date.contains(QStringLiteral("yyyy"))) Date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  QString Time = L.timeFormat(QLocale::LongFormat);
  Time.remove(QLatin1Char('t'));
  return Date + QLatin1Char(' ') + Time.trimmed();
}

QString SQLHistoryDateTimeToStr(const QDateTime& DateTime) {
  return QLocale().toString(DateTime, SQLHistoryDateTimeFormat());
}

QDateTime SQLHistoryStrToDateTime(const QString& Text) {
  return QLocale().toDateTime(Text.trimmed(), SQLHistoryDateTimeFormat());
}

// Copies the text between the matches unchanged and puts eight asterisks in place of each
// password, whatever its length. For example, "IDENTIFIED BY x REPLACE y" becomes "IDENTIFIED BY
// ******** REPLACE ********".
QString MaskSQLPasswords(const QString& SQL) {
  // A password is a quoted name, a string or a run of characters up to white
  // space, ";", "," or ")".
  static const QString Token = QStringLiteral(R"(("(?:[^"]|"")*"?|'(?:[^']|'')*'?|[^\s;,)]+))");
  // Group 4 is the password and group 7 the one after REPLACE; the code below uses these numbers,
  // so a new capturing group in front would shift them. The closing quotes are optional, so an
  // unfinished quoted password is masked up to the end of the text.
  static const QRegularExpression Identified(
      QStringLiteral(R"(\bIDENTIFIED(\s+)BY(\s+)(VALUES\s+)?)") + Token +
          QStringLiteral(R"((?:(\s+)REPLACE(\s+))") + Token + QStringLiteral(")?"),
      QRegularExpression::CaseInsensitiveOption);
  QString Result;
  qsizetype Last = 0;
  auto It = Identified.globalMatch(SQL);
  while (It.hasNext()) {
    const QRegularExpressionMatch M = It.next();
    Result += SQL.mid(Last, M.capturedStart(4) - Last);
    Result += QStringLiteral("********");
    Last = M.capturedEnd(4);
    // The start is -1 when the optional REPLACE part did not match.
    if (M.capturedStart(7) >= 0) {
      Result += SQL.mid(Last, M.capturedStart(7) - Last);
      Result += QStringLiteral("********");
      Last = M.capturedEnd(7);
    }
  }
  Result += SQL.mid(Last);
  return Result;
}

// Byte-order marks are tested first and cut off, so they do not end up in the first record's date.
// Encoding is set on every path, also for a missing file, because the writers reuse it.
QStringList ReadHistoryLines(const QString& FileName, TInkTextEncoding& Encoding) {
  Encoding = TInkTextEncoding::UTF8;
  QFile File(FileName);
  if (!File.exists()) return {};
  if (!File.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, File.errorString()).toStdString());
  const QByteArray Bytes = File.readAll();
  QString Text;
  if (Bytes.startsWith("\xEF\xBB\xBF")) {
    Encoding = TInkTextEncoding::UTF8BOM;
    Text = QString::fromUtf8(Bytes.mid(3));
  } else if (Bytes.startsWith("\xFF\xFE")) {
    Encoding = TInkTextEncoding::UTF16LE;
    QStringDecoder D(QStringDecoder::Utf16LE);
    Text = D(Bytes.mid(2));
  } else if (Bytes.startsWith("\xFE\xFF")) {
    Encoding = TInkTextEncoding::UTF16BE;
    QStringDecoder D(QStringDecoder::Utf16BE);
    Text = D(Bytes.mid(2));
  } else {
    QStringDecoder D(QStringDecoder::Utf8);
    // The decoder does its work when the result is assigned to Text, so hasError has a meaning
    // only after this line.
    Text = D(Bytes);
    if (D.hasError()) {
      Encoding = TInkTextEncoding::Ansi;
      Text = AnsiToUnicodeCP(Bytes, 1252);
    }
  }
  return SplitLines(Text);
}

void WriteHistoryLines(const QString& FileName, const QStringList& Lines, TInkTextEncoding Encoding) {
  QString Text;
  for (const QString& L : Lines) Text += L + QStringLiteral("\r\n");
  // Has to come before the conversion, because Encoding may change here when the text does not
  // fit.
  Encoding = EncodingThatHolds(Text, Encoding);
  QByteArray Bytes;
  switch (Encoding) {
    case TInkTextEncoding::Ansi: Bytes = UnicodeToAnsiCP(Text, 1252); break;
    case TInkTextEncoding::UTF8: Bytes = Text.toUtf8(); break;
    case TInkTextEncoding::UTF8BOM: Bytes = "\xEF\xBB\xBF" + Text.toUtf8(); break;
    case TInkTextEncoding::UTF16LE: {
      // The mark is written so that ReadHistoryLines recognises the encoding next time.
      QStringEncoder E(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
      Bytes = E(Text);
      break;
    }
    case TInkTextEncoding::UTF16BE: {
      QStringEncoder E(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
      Bytes = E(Text);
      break;
    }
  }
  // The history holds the user's statements: a new file is made for its
  // owner alone, and an existing one is narrowed to that.
  SaveFileBytes(FileName, Bytes, KOwnerOnly);
  QFile::setPermissions(FileName, KOwnerOnly);
}

// Existing lines are carried over still encoded; only the new record is encoded here. Passwords
// are masked before that, while the clause is still plain text.
void AddSQLHistoryRecord(const QString& FileName, const QString& SchemaAtServer, const QString& Text,
                         const QDateTime& When) {
  TInkTextEncoding Encoding;
  QStringList Lines = ReadHistoryLines(FileName, Encoding);
  const QString Record = SQLHistoryDateTimeToStr(When) + QLatin1Char(';') + FormatConnectionName(SchemaAtServer) +
                         QLatin1Char(';') + MaskSQLPasswords(Text) + SQLHistoryEndMarker;
  Lines.prepend(EncodeString(Record));
  WriteHistoryLines(FileName, Lines, Encoding);
}

QString SQLHistoryDisplayText(const QString& SQL) {
  return SQL.size() > 200 ? SQL.left(200) + QStringLiteral("...") : SQL;
}

// Only the first two semicolons separate fields, so a statement may contain more of them. Lines
// are then joined with a blank until the end marker: "d;s;SELECT 1" followed by "FROM t#!SQLEND!#"
// gives the SQL "SELECT 1 FROM t". A last record without a marker is kept with what was read.
QList<TSQLHistoryRecord> LoadSQLHistory(const QString& FileName) {
  TInkTextEncoding Encoding;
  QStringList Lines = ReadHistoryLines(FileName, Encoding);
  for (QString& L : Lines) L = DecodeString(L);
  QList<TSQLHistoryRecord> Records;
  qsizetype I = 0;
  while (I < Lines.size()) {
    TSQLHistoryRecord R;
    QString Text = Lines[I];
    const qsizetype Semi1 = Text.indexOf(QLatin1Char(';'));
    R.Date = Semi1 < 0 ? Text : Text.left(Semi1);
    Text = Semi1 < 0 ? QString() : Text.mid(Semi1 + 1);
    const qsizetype Semi2 = Text.indexOf(QLatin1Char(';'));
    R.Schema = FormatConnectionName(Semi2 < 0 ? Text : Text.left(Semi2));
    Text = Semi2 < 0 ? QString() : Text.mid(Semi2 + 1);
    bool Ended = true;
    while (!Text.contains(SQLHistoryEndMarker)) {
      R.SQL += Text + QLatin1Char(' ');
      if (++I >= Lines.size()) {
        Ended = false;
        break;
      }
      Text = Lines[I];
    }
    if (Ended) R.SQL += Text.left(Text.indexOf(SQLHistoryEndMarker));
    Records << R;
    ++I;
  }
  return Records;
}

// SaveSQLHistory finds known records through this comparison, so a difference in any field makes a
// record count as unseen.
bool operator==(const TSQLHistoryRecord& A, const TSQLHistoryRecord& B) {
  return A.Date == B.Date && A.Schema == B.Schema && A.SQL == B.SQL;
}

void SaveSQLHistory(const QString& FileName, const QList<TSQLHistoryRecord>& Records,
                    const QList<TSQLHistoryRecord>& Loaded) {
  TInkTextEncoding Encoding = TInkTextEncoding::UTF8;
  QList<TSQLHistoryRecord> Kept;
  if (QFile::exists(FileName)) {
    ReadHistoryLines(FileName, Encoding);
    // Records that other pages wrote after Loaded was read are not the
    // caller's to drop: each one the caller never saw stays, in file order.
    QList<TSQLHistoryRecord> Seen = Loaded;
    // A match uses up one entry of Seen, so duplicates are counted: if the page loaded one copy
    // and the file now has two, one stays. With Loaded A, B, the file C, A, B and Records B, the
    // result is C, B.
    for (const TSQLHistoryRecord& R : LoadSQLHistory(FileName))
      if (const qsizetype At = Seen.indexOf(R); At >= 0) Seen.removeAt(At);
      else Kept << R;
  }
  Kept << Records;
  if (Kept.isEmpty()) {
    if (QFile::exists(FileName) && !QFile::remove(FileName))
      throw std::runtime_error(QStringLiteral("Cannot delete file \"%1\".").arg(FileName).toStdString());
    return;
  }
  QStringList Lines;
  for (const TSQLHistoryRecord& R : Kept)
    Lines << EncodeString(R.Date + QLatin1Char(';') + R.Schema + QLatin1Char(';') + R.SQL + SQLHistoryEndMarker);
  WriteHistoryLines(FileName, Lines, Encoding);
}
