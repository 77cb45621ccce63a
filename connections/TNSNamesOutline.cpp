#include "connections/TNSNamesOutline.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A line break, optional white space, one character that is not "(", then
// name characters and white space: the start of a line naming an alias.
const QRegularExpression& AliasExpression() {
  static const QRegularExpression E(QStringLiteral("[\\n][\\s]*[^\\(][a-zA-Z0-9._-]+[\\s]*"));
  return E;
}

QString Short(const QString& S) { return S.left(255); }

}  // namespace

QList<TTNSNamesNode> TNSNamesAliases(const QString& Text) {
  QList<TTNSNamesNode> R;
  // The search runs as if a line break stood before the text, so an alias on
  // the very first line is listed too; offsets stay those of the text.
  const QString Search = QLatin1Char('\n') + Text;
  auto It = AliasExpression().globalMatch(Search);
  while (It.hasNext()) {
    const QRegularExpressionMatch M = It.next();
    const QString Name = M.captured(0).trimmed();
    if (Name.isEmpty() || Name.startsWith(QLatin1Char('#'))) continue;
    const qsizetype Start = std::max<qsizetype>(0, M.capturedStart(0) - 1);
    const qsizetype At = Text.indexOf(Name, Start);
    R << TTNSNamesNode{0, int(At < 0 ? Start : At), Short(Name), 16};
  }
  std::stable_sort(R.begin(), R.end(), [](const TTNSNamesNode& A, const TTNSNamesNode& B) {
    return QString::localeAwareCompare(A.Name.toLower(), B.Name.toLower()) < 0;
  });
  return R;
}

QList<TTNSNamesNode> TNSNamesChildren(const QString& Text, const QString& Alias, int Position) {
  QList<TTNSNamesNode> R;
  qsizetype P = Text.indexOf(Alias, std::max(0, Position));
  if (Alias.isEmpty() || P < 0) return R;
  QString Block = Text.mid(P);
  // The description ends where the next alias line starts.
  const QRegularExpressionMatch Next = AliasExpression().match(Block, Alias.size());
  if (Next.hasMatch()) Block.truncate(Next.capturedStart(0) + 1);
  for (const char* Key : {"PROTOCOL", "HOST", "PORT", "SID", "SERVICE_NAME"}) {
    const qsizetype At = Block.indexOf(QLatin1String(Key));
    if (At < 0) continue;
    P += At;
    Block = Block.mid(At);
    const qsizetype Close = Block.indexOf(QLatin1Char(')'));
    R << TTNSNamesNode{1, int(P), Short(Close < 0 ? Block : Block.left(Close)), 17};
  }
  return R;
}
