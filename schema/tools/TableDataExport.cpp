#include "schema/tools/TableDataExport.h"

#include "db/OraDataSet.h"
#include "db/OraFormat.h"
#include "texttools/SQLTokenizer.h"

bool FindTableNameInSQL(const QString& SQL, QString& Schema, QString& Table) {
  TSQLTokenizer T(SQL);
  const TSQLTokenList& L = *T.SQLTokenList();
  auto Skippable = [&L](int I) {
    const TSQLTokenType K = L[I].TokenType();
    return K == ttWhiteSpace || K == ttPeriod || K == ttOpenParens;
  };
  auto Is = [&L](int I, const char* Word) { return L[I].Value().compare(QLatin1String(Word), Qt::CaseInsensitive) == 0; };
  for (int I = 0; I < L.Count(); ++I) {
    if (!Is(I, "FROM")) continue;
    int N = I + 1;
    while (N < L.Count() && Skippable(N)) ++N;
    if (N >= L.Count()) return false;
    if (Is(N, "SELECT")) {
      I = N;  // a subquery: the search goes on at its own FROM
      continue;
    }
    if (N + 1 < L.Count() && L[N + 1].TokenType() == ttPeriod && N + 2 < L.Count()) {
      Schema = L[N].Value();
      Table = L[N + 2].Value();
    } else {
      Table = L[N].Value();
    }
    return true;
  }
  return false;
}

namespace {

bool IsStringField(oradb::TFieldType T) { return T == oradb::ftString || T == oradb::ftOraClob; }
bool IsDateField(oradb::TFieldType T) { return T == oradb::ftDateTime || T == oradb::ftOraTimeStamp; }

struct TColumn {
  QString Name;
  int Index = 0;
  const oradb::TOraField* Field = nullptr;
};

// The text of a value as both formats write it before quoting: dates in the
// options' date and time format, a decimal comma as a point.
QString ValueText(const TColumn& C, const QVariant& V, const QString& DateTimeFormat) {
  const oradb::TFieldType T = C.Field->DataType();
  if (IsDateField(T)) {
    QString Fmt = DateTimeFormat;
    if (T == oradb::ftOraTimeStamp) Fmt += QStringLiteral(".FF6");
    return oradb::FormatOraDate(V.toDateTime(), Fmt);
  }
  QString S = C.Field->TextOf(V);
  if (T == oradb::ftFloat) {
    const qsizetype Comma = S.indexOf(QLatin1Char(','));
    if (Comma >= 0) S[Comma] = QLatin1Char('.');
  }
  return S;
}

// One delimited field (RFC 4180): string columns quoted on request; any value
// holding the delimiter, a quote or a line break quoted anyway; the quote
// character doubled inside.
QString DelimitedField(const QString& Text, bool QuoteIt, QChar Quote, const QString& Delimiter) {
  if (!QuoteIt && !Text.contains(Delimiter) && !Text.contains(QLatin1Char('"')) && !Text.contains(QLatin1Char('\r')) &&
      !Text.contains(QLatin1Char('\n')) && !Text.startsWith(QLatin1Char('\'')))
    return Text;
  QString T = Text;
  T.replace(Quote, QString(2, Quote));
  return Quote + T + Quote;
}

QString JoinDelimited(const QStringList& Fields, const QString& Delimiter, bool AfterLast) {
  return Fields.join(Delimiter) + (AfterLast && !Fields.isEmpty() ? Delimiter : QString());
}

}  // namespace

std::optional<QStringList> ExportTableRows(const TExportSettings& Settings, const TExportJob& Job,
                                           const std::function<bool(int, int)>& Progress) {
  oradb::TOraDataSet& D = *Job.DataSet;
  QList<TColumn> Columns;
  for (const QString& Name : Job.Columns) {
    const oradb::TOraField* F = D.FieldByName(Name);
    Columns.append({Name, F->Index(), F});
  }
  const bool Insert = Settings.Format == 1;
  const QString Delimiter = DelimiterOf(Settings.Delimiter);
  const QChar Quote = Settings.QuoteStringColumns && Settings.SingleQuote ? QLatin1Char('\'') : QLatin1Char('"');
  const QString DateTimeFormat = Job.DateFormat + QLatin1Char(' ') + Job.TimeFormat;
  QStringList Out;
  // The header line stands even when no row is exported, so the file still names its columns.
  if (!Insert && Settings.IncludeColumnHeaders) {
    QStringList Head;
    for (const TColumn& C : Columns) Head << DelimitedField(C.Name, false, QLatin1Char('"'), Delimiter);
    Out << JoinDelimited(Head, Delimiter, Settings.DelimiterAfterLastColumn);
  }
  const int Count = int(Job.RecNos.size());
  for (int I = 0; I < Count; ++I) {
    if (Progress && !Progress(I, Count)) return std::nullopt;
    const int RecNo = Job.RecNos[I];
    if (Insert) {
      QStringList Names, Values;
      for (const TColumn& C : Columns) {
        const QVariant V = D.RecordValue(RecNo, C.Index);
        const bool Null = !V.isValid() || V.isNull();
        if (Null && !Settings.IncludeNullColumns) continue;
        const oradb::TFieldType T = C.Field->DataType();
        Names << C.Name;
        if (Null) Values << (IsStringField(T) ? QStringLiteral("''") : QStringLiteral("NULL"));
        else if (IsStringField(T)) Values << SqlStringLiteral(ValueText(C, V, DateTimeFormat));
        else if (IsDateField(T))
          Values << DateTimeLiteral(ValueText(C, V, DateTimeFormat), T == oradb::ftOraTimeStamp, DateTimeFormat);
        else {
          // A number goes in as written; anything else that is not one goes in as a string.
          const QString S = ValueText(C, V, DateTimeFormat).trimmed();
          Values << (IsNumberLiteral(S) ? S : SqlStringLiteral(S));
        }
      }
      Out << InsertStatement(Job.Schema, Job.Table, Names, Values, Job.RightMargin, true);
      if (Settings.CommitInterval > 0 && ((I + 1) % Settings.CommitInterval == 0 || I + 1 == Count))
        Out << QStringLiteral("COMMIT;");
    } else {
      // A NULL is an empty field, so the columns never shift.
      QStringList Fields;
      for (const TColumn& C : Columns) {
        const QVariant V = D.RecordValue(RecNo, C.Index);
        if (!V.isValid() || V.isNull()) {
          Fields << QString();
          continue;
        }
        const bool QuoteIt = Settings.QuoteStringColumns && IsStringField(C.Field->DataType());
        Fields << DelimitedField(ValueText(C, V, DateTimeFormat), QuoteIt, Quote, Delimiter);
      }
      Out << JoinDelimited(Fields, Delimiter, Settings.DelimiterAfterLastColumn);
    }
  }
  return Out;
}

QString ExportText(const QStringList& Entries, int Format) {
  if (Format == 1) return Entries.join(QStringLiteral("\r\n"));
  QString Text;
  for (const QString& L : Entries) Text += L + QStringLiteral("\r\n");
  return Text;
}
