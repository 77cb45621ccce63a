// The engine's text of the final tokens, with the map of its offsets to the source.
#include "db/translate/Emit.h"

#include "db/OraNumber.h"

#include <optional>

namespace oradb::translate {

// A number literal the engine's REAL would round (more than 15 significant
// digits, beyond 64-bit whole numbers): read exactly by TO_NUMBER, with a
// unary minus before it taken in.
static std::optional<QString> exactLiteral(const Toks& v, size_t i, bool& signTaken) {
  signTaken = false;
  const bool sign = v[i].op("-") && i + 1 < v.size() && v[i + 1].kind == K::Number &&
                    (i == 0 || !(isOperand(v[i - 1]) || v[i - 1].kind == K::RParen || v[i - 1].word("END")));
  const OTok& t = sign ? v[i + 1] : v[i];
  if (t.kind != K::Number) return std::nullopt;
  const std::optional<OraDecimal> d = OraDecimal::FromText(t.text);
  if (!d || d->FitsInteger() || d->FitsDouble()) return std::nullopt;
  signTaken = sign;
  return QStringLiteral("(TO_NUMBER('%1%2'))").arg(sign ? QStringLiteral("-") : QString(), t.text);
}

void EmitSql(const Toks& v, Translation& tr) {
  int utf8 = 0;
  QString sql;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) sql += u' ', ++utf8;
    tr.map.push_back({utf8, v[i].src});
    bool signTaken = false;
    const std::optional<QString> exact = exactLiteral(v, i, signTaken);
    const QString& text = exact ? *exact : v[i].text;
    sql += text;
    utf8 += int(text.toUtf8().size());
    if (signTaken) ++i;
  }
  tr.sql = sql;
}

}  // namespace oradb::translate
