#include "sqleditor/VXOraInkEdit.h"

#include "db/OraDataSet.h"
#include "db/OraSession.h"

#include <QFile>
#include <QRegularExpression>

TVXOraInkEdit::TVXOraInkEdit(QWidget* AOwner) : TVXInkEdit(AOwner) { resize(0, 0); }

void TVXOraInkEdit::LoadFromFile(const QString& FileName) {
  TVXInkEdit::LoadFromFile(FileName);
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly)) return;
  const QByteArray Bytes = File.read(1 << 20);
  QString Text;
  switch (Encoding().value_or(TInkTextEncoding::Ansi)) {
    case TInkTextEncoding::UTF16LE:
    case TInkTextEncoding::UTF16BE: {
      const bool Big = Encoding() == TInkTextEncoding::UTF16BE;
      for (qsizetype I = 0; I + 1 < Bytes.size(); I += 2)
        Text += QChar(Big ? (uchar(Bytes[I]) << 8 | uchar(Bytes[I + 1])) : (uchar(Bytes[I + 1]) << 8 | uchar(Bytes[I])));
      break;
    }
    default: Text = QString::fromLatin1(Bytes); break;  // line breaks are ASCII in the 8-bit encodings
  }
  const qsizetype Break = Text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
  if (Break < 0) return;
  if (Text.at(Break) == QLatin1Char('\n')) Lines().SetFileFormat(sffUnix);
  else if (Break + 1 < Text.size() && Text.at(Break + 1) == QLatin1Char('\n')) Lines().SetFileFormat(sffDos);
  else Lines().SetFileFormat(sffMac);
}

TVXOraInkEdit::~TVXOraInkEdit() {
  // The queries go before the sessions they run on (children of this control).
  FOraQuery.reset();
  FPlanQuery.reset();
}

void TVXOraInkEdit::SetOraQuery(std::unique_ptr<oradb::TOraQuery> Query) { FOraQuery = std::move(Query); }
void TVXOraInkEdit::SetPlanQuery(std::unique_ptr<oradb::TOraQuery> Query) { FPlanQuery = std::move(Query); }

bool TVXOraInkEdit::QueryOpened() const {
  return !FInThread && FOraQuery && FOraQuery->Session() && FOraQuery->Session()->Connected() && FOraQuery->Active();
}
