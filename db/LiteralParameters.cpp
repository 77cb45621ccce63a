#include "db/LiteralParameters.h"

#include <QStringView>

#include <algorithm>
#include <unordered_map>

namespace oradb {

namespace {

const QString kPrefix = QStringLiteral("ORA$LIT");

enum class Tok { None, Word, Quoted, String, Number, Bind, Open, Close, Comma, Compare, Minus, Semicolon, Other };

struct Lexeme {
  Tok kind = Tok::None;
  int pos = 0, len = 0;
};

bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Words whose translation reads the literals around them, or places where
// SQLite takes only a constant: a statement with any of them keeps its text.
bool keepsLiterals(QStringView w) {
  static const char* const words[] = {"CONNECT", "PRIOR",  "LEVEL",   "ROWNUM", "FETCH",   "OFFSET",           "LIMIT",
                                      "SAMPLE",  "PIVOT",  "UNPIVOT", "MODEL",  "RETURNING", "RETURN",         "INTERVAL",
                                      "CAST",    "OVER",   "KEEP",    "MATCH_RECOGNIZE", "SIBLINGS", "XMLCAST", "TREAT"};
  for (const char* word : words) {
    const QLatin1String k(word);
    if (w.size() == k.size() && w.compare(k, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// (Lengths first: the scan asks this of every word, and most differ in length.)
bool isWord(const QString& s, const Lexeme& t, const char* word) {
  const QLatin1String k(word);
  return t.kind == Tok::Word && t.len == k.size() && QStringView(s).mid(t.pos, t.len).compare(k, Qt::CaseInsensitive) == 0;
}

// The tokens of a text, one at a time; kind None at the end, Other for what
// ends the scan (an unfinished string, a prefixed or suffixed literal).
class Scanner {
public:
  explicit Scanner(const QString& s) : s(s), n(int(s.size())) {}
  bool failed = false;

  Lexeme next() {
    skipBlanks();
    if (i >= n) return {Tok::None, n, 0};
    const int start = i;
    const QChar c = s.at(i);
    const QChar c2 = i + 1 < n ? s.at(i + 1) : QChar();
    if (c == u'\'') return quoted(u'\'', Tok::String);
    if (c == u'"') return quoted(u'"', Tok::Quoted);
    if (identStart(c)) {
      while (i < n && identPart(s.at(i))) ++i;
      // N'...', Q'[...]', X'...': prefixed texts keep their statement as written.
      if (i < n && s.at(i) == u'\'') failed = true;
      return {Tok::Word, start, i - start};
    }
    if (c.isDigit() || (c == u'.' && c2.isDigit())) return number();
    if (c == u':' && (identStart(c2) || c2.isDigit())) {
      ++i;
      while (i < n && identPart(s.at(i))) ++i;
      return {Tok::Bind, start, i - start};
    }
    ++i;
    switch (c.unicode()) {
      case u'(': return {Tok::Open, start, 1};
      case u')': return {Tok::Close, start, 1};
      case u',': return {Tok::Comma, start, 1};
      case u';': return {Tok::Semicolon, start, 1};
      case u'-': return {Tok::Minus, start, 1};
      case u'=': return {c2 == u'>' ? (++i, Tok::Other) : Tok::Compare, start, i - start};
      case u'<':
      case u'>':
      case u'!':
      case u'^': {
        if (c2 == u'=' || (c == u'<' && c2 == u'>')) ++i;
        const bool compare = i - start == 2 || c == u'<' || c == u'>';
        return {compare ? Tok::Compare : Tok::Other, start, i - start};
      }
      default: return {Tok::Other, start, 1};
    }
  }

private:
  void skipBlanks() {
    while (i < n) {
      if (s.at(i).isSpace()) {
        ++i;
      } else if (s.at(i) == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
        while (i < n && s.at(i) != u'\n') ++i;
      } else if (s.at(i) == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
        const int end = int(s.indexOf(QLatin1String("*/"), i + 2));
        if (end < 0) failed = true;
        i = end < 0 ? n : end + 2;
      } else {
        return;
      }
    }
  }
  Lexeme quoted(QChar q, Tok kind) {
    const int start = i++;
    for (;;) {
      if (i >= n) {
        failed = true;
        return {Tok::Other, start, n - start};
      }
      if (s.at(i) == q) {
        if (i + 1 < n && s.at(i + 1) == q) {
          i += 2;
          continue;
        }
        ++i;
        return {kind, start, i - start};
      }
      ++i;
    }
  }
  Lexeme number() {
    const int start = i;
    while (i < n && s.at(i).isDigit()) ++i;
    if (i < n && s.at(i) == u'.') {
      ++i;
      while (i < n && s.at(i).isDigit()) ++i;
    }
    // Exponents, BINARY_FLOAT/DOUBLE suffixes and ranges stay as written.
    if (i < n && (identPart(s.at(i)) || s.at(i) == u'.')) failed = true;
    return {Tok::Number, start, i - start};
  }

  const QString& s;
  const int n;
  int i = 0;
};

// The value a number literal stands for, as SQLite reads the literal: a
// 64-bit integer for whole numbers, a double for decimals; invalid when
// either would not hold it exactly (it keeps its text).
QVariant numberValue(QStringView text, bool negative) {
  const int point = int(text.indexOf(u'.'));
  QString digits = text.toString();
  if (point < 0) {
    int first = 0;
    while (first < digits.size() - 1 && digits.at(first) == u'0') ++first;
    if (digits.size() - first > 18) return {};
    const qlonglong v = digits.toLongLong();
    return QVariant(negative ? -v : v);
  }
  digits.remove(point, 1);
  int first = 0, last = int(digits.size());
  while (first < last && digits.at(first) == u'0') ++first;
  while (last > first && digits.at(last - 1) == u'0') --last;
  if (last - first > 15) return {};
  bool ok = false;
  const double v = text.toString().toDouble(&ok);
  if (!ok) return {};
  return QVariant(negative ? -v : v);
}

QString stringValue(QStringView quoted) {
  return quoted.mid(1, quoted.size() - 2).toString().replace(QLatin1String("''"), QLatin1String("'"));
}

// Where literals keep their text: a select list (it names and types its
// columns) and ORDER BY / GROUP BY lists (a number is a column position),
// each from its paren depth until its clause ends.
class KeptRegions {
public:
  bool inside() const { return !FRegions.empty(); }
  void word(const QString& s, const Lexeme& t, const Lexeme& prev, int depth) {
    if (isWord(s, t, "SELECT")) {
      FRegions.push_back({depth, true});
    } else if (isWord(s, t, "BY") && (isWord(s, prev, "ORDER") || isWord(s, prev, "GROUP"))) {
      FRegions.push_back({depth, false});
    } else if (!FRegions.empty() && FRegions.back().depth == depth) {
      static const char* const ends[] = {"FROM", "INTO", "HAVING", "UNION", "INTERSECT", "MINUS", "EXCEPT", "FOR", "WHERE"};
      const bool select = FRegions.back().select;
      for (const char* end : ends)
        if (isWord(s, t, end) && (select ? (std::string_view(end) == "FROM" || std::string_view(end) == "INTO") : true)) {
          FRegions.pop_back();
          break;
        }
    }
  }
  void close(int depth) {
    while (!FRegions.empty() && FRegions.back().depth > depth) FRegions.pop_back();
  }

private:
  struct Region {
    int depth;
    bool select;
  };
  std::vector<Region> FRegions;
};

bool valueBefore(Tok k) { return k == Tok::Open || k == Tok::Comma || k == Tok::Compare; }

bool valueAfter(const QString& s, const Lexeme& t) {
  if (t.kind == Tok::Close || t.kind == Tok::Comma || t.kind == Tok::Semicolon || t.kind == Tok::None) return true;
  static const char* const words[] = {"AND",   "OR",     "THEN",  "ELSE",      "END",   "WHEN",   "WHERE",
                                      "ORDER", "GROUP",  "HAVING", "UNION",    "INTERSECT", "MINUS", "EXCEPT"};
  for (const char* word : words)
    if (isWord(s, t, word)) return true;
  return false;
}

}  // namespace

int LiteralForm::SourceOffset(int textOffset) const {
  int shift = 0;
  for (const Taken& t : taken) {
    if (textOffset < t.textPos) break;
    if (textOffset < t.textPos + t.textLen) return t.sourcePos;
    shift = (t.sourcePos + t.sourceLen) - (t.textPos + t.textLen);
  }
  return textOffset + shift;
}

bool IsLiteralParameter(const QString& upperName) { return upperName.startsWith(kPrefix); }

std::optional<LiteralForm> TakeOutLiterals(const QString& sql) {
  if (sql.contains(u'$') && sql.contains(kPrefix, Qt::CaseInsensitive)) return std::nullopt;
  Scanner scan(sql);
  Lexeme t = scan.next();
  if (!(isWord(sql, t, "SELECT") || isWord(sql, t, "INSERT") || isWord(sql, t, "UPDATE") || isWord(sql, t, "DELETE") ||
        isWord(sql, t, "WITH")))
    return std::nullopt;
  LiteralForm form;
  KeptRegions kept;
  Lexeme before2, before;  // the two significant tokens before t
  int depth = 0;
  int valuesDepth = -1;  // the depth inside the parentheses of VALUES (...)
  struct Candidate {
    Lexeme literal;
    int from;  // where its text starts (its sign, if any)
    bool negative;
    bool listItem;  // in a VALUES list: only a comma or the list's end may follow
  };
  std::optional<Candidate> pending;  // a literal waiting for the token after it
  std::vector<Candidate> chosen;
  for (; t.kind != Tok::None; before2 = before, before = t, t = scan.next()) {
    if (scan.failed) return std::nullopt;
    if (pending) {
      if (pending->listItem ? (t.kind == Tok::Comma || t.kind == Tok::Close) : valueAfter(sql, t)) chosen.push_back(*pending);
      pending.reset();
    }
    switch (t.kind) {
      case Tok::Word:
        if (keepsLiterals(QStringView(sql).mid(t.pos, t.len))) return std::nullopt;
        kept.word(sql, t, before, depth);
        break;
      case Tok::Open:
        ++depth;
        if (isWord(sql, before, "VALUES")) valuesDepth = depth;
        break;
      case Tok::Close:
        kept.close(--depth);
        if (depth < valuesDepth) valuesDepth = -1;
        if (depth < 0) return std::nullopt;
        break;
      case Tok::String:
        // A text is taken out only as an item of a VALUES list: elsewhere the
        // translator reads a text that looks like a date as one ('' is NULL).
        if (!kept.inside() && t.len > 2 && depth == valuesDepth && (before.kind == Tok::Open || before.kind == Tok::Comma))
          pending = Candidate{t, t.pos, false, true};
        break;
      case Tok::Number: {
        if (kept.inside()) break;
        const bool negative = before.kind == Tok::Minus && valueBefore(before2.kind);
        if (negative || valueBefore(before.kind))
          pending = Candidate{t, negative ? before.pos : t.pos, negative, depth == valuesDepth};
        break;
      }
      default: break;
    }
  }
  if (scan.failed) return std::nullopt;
  if (pending && !pending->listItem) chosen.push_back(*pending);  // the statement's last token
  int copied = 0;
  form.text.reserve(sql.size() + 16 * qsizetype(chosen.size()));
  for (const Candidate& c : chosen) {
    const QStringView text = QStringView(sql).mid(c.literal.pos, c.literal.len);
    const QVariant value = c.literal.kind == Tok::String ? QVariant(stringValue(text)) : numberValue(text, c.negative);
    if (!value.isValid()) continue;
    form.text += QStringView(sql).mid(copied, c.from - copied);
    // The kind in the name: a text, a whole number and a decimal each make a text of their own to translate.
    const char kind = value.typeId() == QMetaType::QString ? 'S' : value.typeId() == QMetaType::Double ? 'D' : 'I';
    const QString name = kPrefix + QLatin1Char(kind) + QString::number(form.values.size() + 1);
    form.taken.push_back({c.from, c.literal.pos + c.literal.len - c.from, int(form.text.size()), int(name.size()) + 1,
                          c.literal.pos, c.negative});
    form.text += u':';
    form.text += name;
    form.values.push_back({name, value, ptInput});
    copied = c.literal.pos + c.literal.len;
  }
  if (form.values.empty()) return std::nullopt;
  form.text += QStringView(sql).mid(copied);
  return form;
}

bool SameTranslation(const QString& source, const Translation& ofSource, const LiteralForm& form, const Translation& ofForm) {
  if (ofSource.isQuery != ofForm.isQuery || ofSource.rowIdAdded != ofForm.rowIdAdded || ofSource.firstWord != ofForm.firstWord ||
      ofSource.intoParams != ofForm.intoParams || ofSource.textColumns != ofForm.textColumns ||
      ofSource.qualifiers != ofForm.qualifiers ||
      ofSource.binds.size() + form.values.size() != ofForm.binds.size())
    return false;
  std::unordered_map<QString, size_t> sourceBind;  // each bind of the source's text, with its place
  for (size_t k = ofSource.binds.size(); k-- > 0;) sourceBind[ofSource.binds[k]] = k;
  const QString& s = ofForm.sql;
  QString back;
  back.reserve(ofSource.sql.size());
  const qsizetype n = s.size();
  qsizetype copied = 0;
  for (qsizetype i = 0; i < n;) {
    const QChar c = s.at(i);
    if (c == u'\'' || c == u'"') {  // a text or quoted name: no parameter inside
      const qsizetype end = s.indexOf(c, i + 1);
      if (end < 0) return false;
      i = end + 1;
      continue;
    }
    if (c != u'?' || i + 1 >= n || !s.at(i + 1).isDigit()) {
      ++i;
      continue;
    }
    qsizetype j = i + 1;
    while (j < n && s.at(j).isDigit()) ++j;
    const int number = QStringView(s).mid(i + 1, j - i - 1).toInt();
    if (number < 1 || number > int(ofForm.binds.size())) return false;
    const QString& name = ofForm.binds[size_t(number - 1)];
    back += QStringView(s).mid(copied, i - copied);
    if (IsLiteralParameter(name)) {
      const int k = QStringView(name).mid(kPrefix.size() + 1).toInt() - 1;
      if (k < 0 || k >= int(form.taken.size())) return false;
      // As the translator writes a literal: a sign as a token of its own.
      const LiteralForm::Taken& t = form.taken[size_t(k)];
      if (t.negative) back += QLatin1String("- ");
      back += QStringView(source).mid(t.literalPos, t.sourcePos + t.sourceLen - t.literalPos);
    } else {
      const auto it = sourceBind.find(name);
      if (it == sourceBind.end()) return false;
      back += u'?' + QString::number(it->second + 1);
    }
    copied = i = j;
  }
  back += QStringView(s).mid(copied);
  return back == ofSource.sql;
}

}  // namespace oradb
