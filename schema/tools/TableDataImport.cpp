/*
 * Reads delimited text in one forward pass and turns its records into a single string of INSERT
 * statements. ImportStatements has the whole text parsed first, matches the header fields to the
 * table's columns, then walks the remaining records and has each field written as a literal that
 * suits its column's type. The column list built from the header fixes the order of names and
 * values in every statement. A bad header or value raises an exception, so the text gathered up to
 * then is lost.
 */
#include "schema/tools/TableDataImport.h"

#include "schema/tools/TableDataText.h"

QList<TDelimitedRecord> ParseDelimitedText(const QString& Text, const QString& Delimiter) {
  QList<TDelimitedRecord> Records;
  const qsizetype N = Text.size();
  qsizetype P = 0;
  int Line = 1;
  // The end of the text counts as a line end, so the scanning loops need no test of their own for
  // it.
  auto AtLineEnd = [&](qsizetype At) { return At >= N || Text[At] == QLatin1Char('\r') || Text[At] == QLatin1Char('\n'); };
  // Takes CR, LF or the pair CR LF as one line end, so a CR LF file is not counted twice.
  auto SkipLineEnd = [&](qsizetype& At) {
    if (At < N && Text[At] == QLatin1Char('\r')) ++At;
    if (At < N && Text[At] == QLatin1Char('\n')) ++At;
    ++Line;
  };
  while (P < N) {
    TDelimitedRecord R;
    R.Line = Line;
    if (AtLineEnd(P)) {
      R.Blank = true;
      Records << R;
      SkipLineEnd(P);
      continue;
    }
    while (true) {
      TDelimitedField F;
      const QChar Q = Text[P];
      if (Q == QLatin1Char('"') || Q == QLatin1Char('\'')) {
        // A quoted field: up to the closing quote; then up to the delimiter.
        qsizetype At = P + 1;
        // Kept because the quoted reading is only an attempt: if it fails, the same characters are
        // read again as a plain field and the line count must go back.
        const int LineBefore = Line;
        QString V;
        bool Closed = false;
        while (At < N) {
          if (Text[At] == Q) {
            if (At + 1 < N && Text[At + 1] == Q) {
              V += Q;
              At += 2;
              continue;
            }
            Closed = true;
            ++At;
            break;
          }
          if (Text[At] == QLatin1Char('\n')) ++Line;
          V += Text[At++];
        }
        // A closing quote counts only when a delimiter or line end follows. With the delimiter
        // ";", the text "a;b";c gives the fields a;b and c, but "a"b;c gives "a"b with its quotes
        // kept, and c. An unclosed quote is read as plain text too.
        const bool EndsHere = Closed && (AtLineEnd(At) || Text.mid(At, Delimiter.size()) == Delimiter);
        if (EndsHere) {
          F.Text = V;
          F.Quoted = true;
          P = At;
        } else {
          Line = LineBefore;
        }
      }
      if (!F.Quoted) {
        // A plain field: up to the delimiter or the end of the line.
        qsizetype End = P;
        while (!AtLineEnd(End) && Text.mid(End, Delimiter.size()) != Delimiter) ++End;
        F.Text = Text.mid(P, End - P);
        P = End;
      }
      R.Fields << F;
      if (P < N && Text.mid(P, Delimiter.size()) == Delimiter && !Delimiter.isEmpty()) {
        P += Delimiter.size();
        continue;
      }
      break;
    }
    Records << R;
    if (P < N) SkipLineEnd(P);
  }
  return Records;
}

namespace {

bool IsNumberType(oradb::TFieldType T) {
  return T == oradb::ftInteger || T == oradb::ftLargeint || T == oradb::ftFloat;
}

QString ValueLiteral(const TImportColumn& C, const TDelimitedField* F, int Line, const QString& DateTimeFormat) {
  if (!F) return QStringLiteral("NULL");  // a short row: the missing values are NULL
  const QString V = F->Text;
  // Text columns come before the NULL tests: an empty field becomes '' and the word NULL becomes
  // the string 'NULL'.
  if (C.Type == oradb::ftString || C.Type == oradb::ftOraClob) return SqlStringLiteral(V);
  // Quotes make a blank value count as data, so for a number column a quoted blank goes on to the
  // number check and raises the error.
  if (V.trimmed().isEmpty() && !F->Quoted) return QStringLiteral("NULL");
  if (IsNumberType(C.Type)) {
    QString S = V.trimmed();
    // Only the first comma becomes a point: 3,14 gives 3.14, while 1,234,5 gives 1.234,5 and is
    // refused.
    const qsizetype Comma = S.indexOf(QLatin1Char(','));
    if (Comma >= 0) S[Comma] = QLatin1Char('.');
    if (!IsNumberLiteral(S))
      throw EImportError(QStringLiteral("Line %1: the value '%2' of column %3 is not a number.").arg(Line).arg(V, C.Name));
    return S;
  }
  if (C.Type == oradb::ftDateTime || C.Type == oradb::ftOraTimeStamp) {
    // Only date and timestamp columns take the bare word NULL, in capitals, as a null; in a number
    // column it raises the error.
    if (V.trimmed() == QStringLiteral("NULL")) return QStringLiteral("NULL");
    return DateTimeLiteral(V.trimmed(), C.Type == oradb::ftOraTimeStamp, DateTimeFormat);
  }
  return SqlStringLiteral(V);
}

}  // namespace

std::optional<QString> ImportStatements(const TImportJob& Job, const std::function<bool(int, int)>& Progress) {
  const QList<TDelimitedRecord> Records = ParseDelimitedText(Job.Text, Job.Delimiter);
  // Empty input gives an empty string, since no value at all means that Progress cancelled.
  if (Records.isEmpty()) return QString();
  // The header: every name must be a column of the table.
  QList<TImportColumn> Columns;
  QList<TDelimitedField> Header = Records[0].Fields;
  // "Include Delimiter After Last Column": the header ends with an empty
  // field, which names no column (the rows' last empty field is then beyond
  // the columns and not read).
  if (Header.size() > 1 && !Header.last().Quoted && Header.last().Text.trimmed().isEmpty()) Header.removeLast();
  for (const TDelimitedField& F : Header) {
    const QString Name = F.Text.trimmed();
    // Letter case is ignored, and the column is copied from the job, so the statements use the
    // job's spelling and type and not the header's.
    auto It = std::find_if(Job.Columns.begin(), Job.Columns.end(),
                           [&Name](const TImportColumn& C) { return C.Name.compare(Name, Qt::CaseInsensitive) == 0; });
    if (It == Job.Columns.end())
      throw EImportError(QStringLiteral("Header row in the file must have correct field names. Can't find: %1").arg(Name));
    Columns << *It;
  }
  QStringList Names;
  for (const TImportColumn& C : Columns) Names << C.Name;
  const int Lines = Records.last().Line;
  const QString DateTimeFormat = Job.DateFormat + QLatin1Char(' ') + Job.TimeFormat;
  QString Out;
  int LastRow = -1;
  // Finds the last row with data, so that blank lines at the end do not keep the final COMMIT from
  // being written. The header at index 0 is left out; with no data rows LastRow stays -1.
  for (int I = int(Records.size()) - 1; I > 0 && LastRow < 0; --I)
    if (!Records[I].Blank) LastRow = I;
  for (int I = 1; I < Records.size(); ++I) {
    const TDelimitedRecord& R = Records[I];
    if (Progress && !Progress(R.Line, Lines)) return std::nullopt;
    if (R.Blank) continue;
    QStringList Values;
    for (int C = 0; C < Columns.size(); ++C)
      Values << ValueLiteral(Columns[C], C < R.Fields.size() ? &R.Fields[C] : nullptr, R.Line, DateTimeFormat);
    Out += InsertStatement(Job.Schema, Job.Table, Names, Values, Job.RightMargin, false);
    if (Job.CommitInterval > 0 && (R.Line % Job.CommitInterval == 0 || I == LastRow))
      Out += QStringLiteral("COMMIT;\r\n");
  }
  return Out;
}
