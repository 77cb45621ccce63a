/*
 * Derives the declared type of a virtual column from its expression, and turns stored or written
 * expression text into the forms shown to users. DerivedColumnType first takes the type named by a
 * CAST around the whole expression, else the kind ExpressionTypeName gives; numbers, dates and
 * intervals keep that kind, while character results get a length from LengthReader. LengthReader
 * recurses over word ranges [a, b) and passes nullopt up when a length it needs is unknown, which
 * ends as VARCHAR2(4000). The last two functions stand apart: one cuts the expression out of the
 * GENERATED clause, the other rewrites an expression word by word.
 */
#include "db/dictionary/VirtualColumnTypes.h"

#include "db/ExpressionTypes.h"
#include "db/SqlWords.h"
#include "db/dictionary/TableDdlParser.h"

#include <algorithm>
#include <optional>

namespace oradb {
namespace {

constexpr int kLongestVarchar = 4000;

// The character length of the value of words [a, b) of an expression: the
// server's rules for the forms whose length is known from their operands;
// nullopt otherwise.
class LengthReader {
public:
  LengthReader(const WordText& t, const std::vector<std::pair<QString, QString>>& columns) : t(t), columns(columns) {}

  std::optional<int> Of(int a, int b, int depth = 0) const {
    // Past 64 levels the reading gives up, so a deeply nested expression ends with the largest
    // length instead of using up the stack.
    if (a >= b || depth > 64) return std::nullopt;
    while (t.IsSymbol(a, "(") && t.Closing(a) == b - 1) ++a, --b;
    if (a >= b) return std::nullopt;
    // a || b || ...: the sum of the operands' lengths.
    std::vector<std::pair<int, int>> parts;
    int from = a, level = 0;
    // Only a || outside brackets splits the range. It may arrive as one symbol or as two | words,
    // and then the second is skipped too.
    for (int k = a; k < b; ++k) {
      level += t.IsSymbol(k, "(") ? 1 : t.IsSymbol(k, ")") ? -1 : 0;
      if (level == 0 && t.IsSymbol(k, "|") && t.IsSymbol(k + 1, "|")) parts.push_back({from, k}), from = k + 2, ++k;
      else if (level == 0 && t.IsSymbol(k, "||")) parts.push_back({from, k}), from = k + 1;
    }
    if (!parts.empty()) {
      parts.push_back({from, b});
      int sum = 0;
      for (const auto& [x, y] : parts) {
        const std::optional<int> n = Of(x, y, depth + 1);
        if (!n) return std::nullopt;
        sum += *n;
      }
      // A VARCHAR2(10) column || 'abc' gives 13; two operands of 3000 give 4000, not 6000.
      return std::min(sum, kLongestVarchar);
    }
    if (b == a + 1) return single(a);
    // q.column: the column of that name (a name two row sources share with different types is none of `columns`).
    if (b == a + 3 && t.IsName(a) && t.IsSymbol(a + 1, ".") && t.IsName(a + 2)) return single(a + 2);
    // The bracket must close at the range's last word, or F(a) * G(b) would be read as one call of
    // F.
    if (t.Kind(a) == WordKind::Name && t.IsSymbol(a + 1, "(") && t.Closing(a + 1) == b - 1) return call(a, b, depth);
    if (t.IsWord(a, "CASE") && t.IsWord(b - 1, "END")) return caseOf(a, b, depth);
    return std::nullopt;
  }

private:
  std::optional<int> single(int k) const {
    if (t.Kind(k) == WordKind::String) {
      const QString s = t.Str(k);
      if (!s.startsWith(u'\'')) return std::nullopt;
      // The outer quotes do not count and a doubled quote counts once: 'it''s' is 4 long.
      return int(s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")).size());
    }
    if (t.Kind(k) == WordKind::Number) return int(t.Length(k));
    if (!t.IsName(k)) return std::nullopt;
    const QString name = t.Name(k);
    for (const auto& [column, declared] : columns)
      if (column == name) {
        const OraTypeInfo info = DescribeDeclaredType(declared);
        if (info.charLength > 0) return info.charLength;
        if (info.dataType == u"NUMBER" || info.dataType == u"FLOAT") return 40;  // its longest text
        return std::nullopt;
      }
    return std::nullopt;
  }

  // CASE ... END: its longest result (a NULL one has none).
  std::optional<int> caseOf(int a, int b, int depth) const {
    int most = 0, from = -1, level = 0;
    bool any = false;
    for (int k = a + 1; k < b; ++k) {
      // Taken before this word changes the level, so the WHEN, THEN, ELSE and END of a nested CASE
      // are passed over and only this CASE's own words end a result.
      const bool top = level == 0;
      level += t.IsSymbol(k, "(") || t.IsWord(k, "CASE") ? 1 : t.IsSymbol(k, ")") || (t.IsWord(k, "END") && k < b - 1) ? -1 : 0;
      if (!top || !(t.IsWord(k, "WHEN") || t.IsWord(k, "THEN") || t.IsWord(k, "ELSE") || k == b - 1)) continue;
      // `from` is -1 while a condition is being read. A result of the single word NULL is skipped,
      // so THEN 'ab' ELSE NULL gives 2.
      if (from >= 0 && !(k == from + 1 && t.IsWord(from, "NULL"))) {
        const std::optional<int> n = Of(from, k, depth + 1);
        if (!n) return std::nullopt;
        most = std::max(most, *n), any = true;
      }
      from = t.IsWord(k, "THEN") || t.IsWord(k, "ELSE") ? k + 1 : -1;
    }
    return any ? std::optional<int>(most) : std::nullopt;
  }

  std::optional<int> literal(int a, int b) const {
    // Just one unsigned whole number is accepted; a computed length or 2.5 gives nullopt.
    if (b != a + 1 || t.Kind(a) != WordKind::Number) return std::nullopt;
    bool ok = false;
    const int n = t.Str(a).toInt(&ok);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
  }

  std::optional<int> call(int a, int b, int depth) const {
    const QString f = t.Name(a);
    std::vector<std::pair<int, int>> args;
    int from = a + 2, level = 0;
    for (int k = a + 2; k < b - 1; ++k) {
      level += t.IsSymbol(k, "(") ? 1 : t.IsSymbol(k, ")") ? -1 : 0;
      if (level == 0 && t.IsSymbol(k, ",")) args.push_back({from, k}), from = k + 1;
    }
    // The last argument has no comma after it. A call without arguments still gets one empty range
    // here, for which Of gives nullopt.
    args.push_back({from, b - 1});
    static const char* const same[] = {"UPPER", "LOWER", "INITCAP", "NLS_UPPER", "NLS_LOWER", "NLS_INITCAP", "TRIM", "LTRIM", "RTRIM"};
    if (std::any_of(std::begin(same), std::end(same), [&](const char* s) { return f == QLatin1String(s); }))
      return Of(args[0].first, args[0].second, depth + 1);
    if (f == u"SUBSTR" && !args.empty()) {
      const std::optional<int> whole = Of(args[0].first, args[0].second, depth + 1);
      if (args.size() < 3) return whole;
      const std::optional<int> n = literal(args[2].first, args[2].second);
      // SUBSTR(x, 1, 3) is 3 long for a VARCHAR2(14) column and 2 for a VARCHAR2(2) one. When only
      // one of the two lengths is known, that one is used.
      if (n && whole) return std::min(*n, *whole);
      return n ? n : whole;
    }
    if ((f == u"LPAD" || f == u"RPAD") && args.size() >= 2) return literal(args[1].first, args[1].second);
    // A number's text without a format: as long as its longest.
    if (f == u"TO_CHAR" && args.size() == 1 && args[0].first < args[0].second) {
      // q.name is read by its name.
      const int from = args[0].second == args[0].first + 3 && t.IsSymbol(args[0].first + 1, ".") ? args[0].first + 2 : args[0].first;
      const QString value = t.Text().mid(t.Begin(from), t.End(args[0].second - 1) - t.Begin(from));
      if (ExpressionTypeName(value, columns) == u"NUMBER") return 40;
    }
    if ((f == u"NVL" || f == u"COALESCE") && !args.empty()) {
      int most = 0;
      for (const auto& [x, y] : args) {
        const std::optional<int> n = Of(x, y, depth + 1);
        // One argument of unknown length makes the whole unknown, since it might be the longest.
        if (!n) return std::nullopt;
        most = std::max(most, *n);
      }
      return most;
    }
    return std::nullopt;
  }

  // Held by reference: the split text and the column list must outlive the reader.
  const WordText& t;
  const std::vector<std::pair<QString, QString>>& columns;
};

}  // namespace

QString DerivedColumnType(const QString& expression, const std::vector<std::pair<QString, QString>>& columns) {
  // CAST(x AS type): the type written.
  const WordText w(expression);
  int a = 0, b = w.Count();
  while (w.IsSymbol(a, "(") && w.Closing(a) == b - 1) ++a, --b;
  // The CAST must span the whole expression; in CAST(a AS CHAR(3)) || 'x' it is only an operand
  // and does not decide the type.
  if (w.IsWord(a, "CAST") && w.IsSymbol(a + 1, "(") && w.Closing(a + 1) == b - 1) {
    const int as = w.TopLevelWord(a + 2, "AS");
    if (as < b - 1) {
      // A single quoted name goes through Name; any other type is cut from the source text, so
      // VARCHAR2(10) keeps its brackets and length.
      const QString type = as + 2 == b - 1 && w.Kind(as + 1) == WordKind::QuotedName ? w.Name(as + 1)
                                                                                    : expression.mid(w.Begin(as + 1), w.End(b - 2) - w.Begin(as + 1));
      // A type DescribeDeclaredType cannot name is not returned; the expression's kind decides
      // instead.
      if (!DescribeDeclaredType(type).dataType.isEmpty()) return type;
    }
  }
  return DerivedColumnType(expression, ExpressionTypeName(expression, columns), columns);
}

QString DerivedColumnType(const QString& expression, const QString& kind, const std::vector<std::pair<QString, QString>>& columns) {
  if (kind == u"NUMBER" || kind == u"DATE" || kind.startsWith(u"TIMESTAMP") || kind.startsWith(u"INTERVAL")) return kind;
  const WordText t(expression);
  const std::optional<int> length = LengthReader(t, columns).Of(0, t.Count());
  // CHAR holds at most 2000: 'abc' gives CHAR(3), but a CHAR kind of length 2500 becomes
  // VARCHAR2(2500). An unknown or zero length falls to VARCHAR2(4000).
  if (kind == u"CHAR" && length && *length > 0 && *length <= 2000) return QStringLiteral("CHAR(%1)").arg(*length);
  return QStringLiteral("VARCHAR2(%1)").arg(length && *length > 0 ? *length : kLongestVarchar);
}

QString VirtualExpressionAsWritten(const QString& generated) {
  const WordText t(generated);
  const int as = t.TopLevelWord(0, "AS");
  // TopLevelWord gives a place at or past the end when there is no AS outside brackets; that, or
  // an AS without a bracket after it, gives an empty result.
  if (as >= t.Count() || !t.IsSymbol(as + 1, "(")) return QString();
  const int close = t.Closing(as + 1);
  if (close < 0) return QString();
  return DefaultAsWritten(generated.mid(t.End(as + 1), t.Begin(close) - t.End(as + 1)).trimmed());
}

QString ShownExpression(const QString& expression, const std::vector<std::pair<QString, QString>>& columns) {
  const WordText t(expression);
  QString out;
  bool afterWord = false;
  for (int k = 0; k < t.Count(); ++k) {
    const bool word = t.Kind(k) != WordKind::Symbol;
    QString text = t.Str(k);
    if (t.IsName(k)) {
      const QString name = t.Name(k);
      // A name with a bracket after it is a function's, even when a column has the same name, and
      // so is not quoted.
      const bool column = !t.IsSymbol(k + 1, "(") &&
                          std::any_of(columns.begin(), columns.end(), [&](const auto& c) { return c.first == name; });
      // Quotes inside the name are doubled, as a quoted name needs: a"b is shown as "a""b". A
      // quoted name that is no column keeps its text as written.
      if (column) text = u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
      else if (t.Kind(k) == WordKind::Name) text = name;
    }
    if (word && afterWord) out += u' ';
    out += text;
    afterWord = word;
  }
  return out;
}

}  // namespace oradb
