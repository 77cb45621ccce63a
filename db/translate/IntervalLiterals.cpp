// INTERVAL literals for the first pass: their fields, from the grammar's
// reading or from the tokens, and the engine's value of each.
#include "db/translate/IntervalLiterals.h"

#include "db/OraError.h"
#include "db/OraFormat.h"

#include <algorithm>

namespace oradb::translate {
namespace {

const QStringList& Units() {
  static const QStringList units{QStringLiteral("YEAR"), QStringLiteral("MONTH"), QStringLiteral("DAY"),
                                 QStringLiteral("HOUR"), QStringLiteral("MINUTE"), QStringLiteral("SECOND")};
  return units;
}

EOraError Invalid(int at) { return EOraError(1867, QStringLiteral("the interval is invalid"), at); }

}  // namespace

IntervalShape IntervalFromTokens(const SqlTokens& sig, size_t i) {
  auto unitAt = [&](size_t k) { return k < sig.size() && sig[k].kind == SqlToken::Ident ? sig[k].text.toUpper() : QString(); };
  auto is = [&](size_t k, SqlToken::Kind kind) { return k < sig.size() && sig[k].kind == kind; };
  // A field's precision in parentheses after it (a leading SECOND's with its
  // fraction's after a comma): k moved past them.
  auto precisionAfter = [&](size_t& k, int fallback, bool fraction) {
    if (is(k + 1, SqlToken::LParen) && is(k + 2, SqlToken::Number) && is(k + 3, SqlToken::RParen)) {
      k += 3;
      return sig[k - 1].text.toInt();
    }
    if (fraction && is(k + 1, SqlToken::LParen) && is(k + 2, SqlToken::Number) && is(k + 3, SqlToken::Comma) &&
        is(k + 4, SqlToken::Number) && is(k + 5, SqlToken::RParen)) {
      k += 5;
      return sig[k - 3].text.toInt();
    }
    return fallback;
  };
  IntervalShape shape;
  shape.lead = shape.trail = unitAt(i + 2);
  shape.last = i + 2;
  shape.leadPrecision = precisionAfter(shape.last, 2, shape.lead == u"SECOND");
  if (unitAt(shape.last + 1) == u"TO" && Units().contains(unitAt(shape.last + 2))) {
    shape.trail = unitAt(shape.last + 2);
    shape.last += 2;
    precisionAfter(shape.last, 6, false);
  }
  return shape;
}

std::optional<IntervalShape> IntervalFromOutline(const StatementOutline::IntervalLiteral& l, const QString& text,
                                                 const SqlTokens& sig, size_t i) {
  auto on = [&](size_t k, StatementOutline::Span s) { return k < sig.size() && sig[k].pos == s.first && sig[k].pos + sig[k].len == s.second; };
  if (!on(i, l.word) || !on(i + 1, l.text) || l.fields.empty() || l.fields.size() > 2 || !on(i + 2, l.fields[0].word)) return std::nullopt;
  IntervalShape shape;
  size_t k = i + 2;
  while (k + 1 < sig.size() && sig[k].pos + sig[k].len < l.span.second) ++k;
  if (sig[k].pos + sig[k].len != l.span.second) return std::nullopt;
  shape.last = k;
  auto word = [&](StatementOutline::Span s) { return text.mid(s.first, s.second - s.first).toUpper(); };
  shape.lead = shape.trail = word(l.fields[0].word);
  if (l.fields.size() > 1) shape.trail = word(l.fields[1].word);
  const std::vector<StatementOutline::Span>& precision = l.fields[0].precision;
  if (!precision.empty()) shape.leadPrecision = text.mid(precision[0].first, precision[0].second - precision[0].first).toInt();
  return shape;
}

void AppendInterval(const IntervalShape& shape, const SqlTokens& sig, size_t i, Toks& v) {
  const SqlToken& t = sig[i];
  const SqlToken& lit = sig[i + 1];
  const bool added = !v.empty() && (v.back().op("+") || v.back().op("-"));
  const int from = int(Units().indexOf(shape.lead)), to = int(Units().indexOf(shape.trail));
  const bool yearMonth = to <= 1;
  if (!added || from < 0 || to < from || (yearMonth != (from <= 1)))
    throw EOraError(3001, QStringLiteral("unimplemented feature: this INTERVAL value in the embedded database"), t.pos);
  // The fields of the text: [+-]Y-M, or [+-]D HH:MI:SS.ff from the leading to the trailing one.
  QString body = lit.text.mid(1, lit.text.size() - 2).trimmed();
  const bool negative = body.startsWith(u'-');
  if (negative || body.startsWith(u'+')) body.remove(0, 1);
  static const QString separators = QStringLiteral("-  ::");  // before MONTH, (DAY), HOUR, MINUTE, SECOND
  QStringList fields;
  int start = 0;
  for (int u = from + 1; u <= to; ++u) {
    const int at = body.indexOf(separators[u - 1], start);
    if (at < 0) throw Invalid(lit.pos);
    fields << body.mid(start, at - start);
    start = at + 1;
  }
  fields << body.mid(start);
  const int fractionField = to == 5 ? int(fields.size()) - 1 : -1;
  for (int f = 0; f < fields.size(); ++f) {
    const QStringList parts = fields[f].split(u'.');
    const bool digits = std::all_of(parts.begin(), parts.end(), [](const QString& p) {
      return !p.isEmpty() && std::all_of(p.begin(), p.end(), [](QChar ch) { return ch.isDigit(); });
    });
    if (!digits || parts.size() > (f == fractionField ? 2 : 1)) throw Invalid(lit.pos);
  }
  if (fields[0].section(u'.', 0, 0).size() > shape.leadPrecision)
    throw EOraError(1873, QStringLiteral("the leading precision of the interval is too small"), lit.pos);
  // The fields after the leading one stay within their unit.
  static const int limits[] = {0, 11, 0, 23, 59, 59};
  static const int errors[] = {0, 1843, 0, 1850, 1851, 1852};
  static const char* const messages[] = {"", "not a valid month", "", "hour must be between 0 and 23",
                                         "minutes must be between 0 and 59", "seconds must be between 0 and 59"};
  for (int f = 1; f < fields.size(); ++f)
    if (fields[f].section(u'.', 0, 0).toInt() > limits[from + f])
      throw EOraError(errors[from + f], QString::fromLatin1(messages[from + f]), lit.pos);
  const int end = sig[shape.last].pos + sig[shape.last].len;
  if (yearMonth) {
    const qint64 months = fields[0].toLongLong() * (from == 0 ? 12 : 1) + (fields.size() > 1 ? fields[1].toLongLong() : 0);
    v.push_back({K::String, u'\'' + YmIntervalText(negative ? -months : months) + u'\'', t.pos, end});
    return;
  }
  // Days to seconds: the seconds over a day's, as exact as the text.
  static const qint64 perUnit[] = {0, 0, 86400, 3600, 60, 1};
  qint64 seconds = 0;
  for (int f = 0; f < fields.size(); ++f) seconds += fields[f].section(u'.', 0, 0).toLongLong() * perUnit[from + f];
  // (The engine adds whole seconds to a date or timestamp: a fraction of one is refused.)
  if (fractionField >= 0 && fields[fractionField].contains(u'.'))
    throw EOraError(3001, QStringLiteral("unimplemented feature: this INTERVAL value in the embedded database"), t.pos);
  const QString amount = (negative ? QStringLiteral("-") : QString()) + QString::number(seconds);
  // Written as the engine's division (no later pass places the operators
  // this one writes); the call's name ends where the INTERVAL word does, so
  // the value's tokens still close where the literal's span ends.
  v.push_back({K::Ident, QStringLiteral("ORA_DIV"), t.pos, t.pos + t.len});
  v.push_back({K::LParen, QStringLiteral("("), t.pos, end});
  v.push_back({K::Number, amount, lit.pos, end});
  v.push_back({K::Comma, QStringLiteral(","), lit.pos, end});
  v.push_back({K::Number, QStringLiteral("86400"), lit.pos, end});
  v.push_back({K::RParen, QStringLiteral(")"), lit.pos, end});
}

}  // namespace oradb::translate
