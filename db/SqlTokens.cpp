#include "db/SqlTokens.h"

#include "db/SqlWords.h"

namespace oradb {

bool SqlToken::isWord(const char* word) const {
  return kind == Ident && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool SqlToken::isOp(const char* op) const {
  return kind == Op && text == QLatin1String(op);
}

QString SqlToken::name() const {
  if (kind == QuotedIdent) return text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return text.toUpper();
}

namespace {

SqlToken::Kind KindOf(WordKind kind, QStringView text) {
  switch (kind) {
  case WordKind::Name: return SqlToken::Ident;
  case WordKind::QuotedName: return SqlToken::QuotedIdent;
  case WordKind::String: return SqlToken::String;
  case WordKind::Number: return SqlToken::Number;
  case WordKind::Bind: return SqlToken::Bind;
  case WordKind::Symbol: break;
  }
  if (text.size() == 1) switch (text.front().unicode()) {
    case u'(': return SqlToken::LParen;
    case u')': return SqlToken::RParen;
    case u',': return SqlToken::Comma;
    case u';': return SqlToken::Semicolon;
    case u'.': return SqlToken::Dot;
    default: break;
    }
  return SqlToken::Op;
}

// Where the scan stopped before the end (a string, quoted name or comment
// left open), the rest of the text: blanks and comments skipped, an open
// string or quoted name kept as one token to the end, anything else as the
// symbols it starts with, one character each.
void ReadTail(const QString& s, int i, SqlTokens& out) {
  const int n = int(s.size());
  while (i < n) {
    const QChar c = s.at(i);
    const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
    if (c.isSpace()) {
      ++i;
    } else if (c == u'-' && next == u'-') {
      while (i < n && s.at(i) != u'\n') ++i;
    } else if (c == u'/' && next == u'*') {
      const int end = int(s.indexOf(QStringLiteral("*/"), i + 2));
      i = end < 0 ? n : end + 2;
    } else if (c == u'\'' || c == u'"' || ((c == u'n' || c == u'N' || c == u'q' || c == u'Q') && next == u'\'') ||
               ((c == u'n' || c == u'N') && (next == u'q' || next == u'Q') && i + 2 < n && s.at(i + 2) == u'\'')) {
      const int from = (c == u'n' || c == u'N') && next == u'\'' ? i + 1 : i;
      out.push_back({c == u'"' ? SqlToken::QuotedIdent : SqlToken::String, s.mid(from), from, n - from});
      return;
    } else {
      // Only reached when the scan gave up on something other than an open
      // quote: keep going word by word through the library's scan.
      const std::vector<SyntaxWord> words = WordsOf(s.mid(i + 1));
      out.push_back({SqlToken::Op, QString(c), i, 1});
      const int base = i + 1;
      for (const SyntaxWord& w : words) {
        const QStringView t = QStringView(s).mid(base + w.span.begin, w.span.end - w.span.begin);
        out.push_back({KindOf(w.kind, t), t.toString(), base + w.span.begin, int(t.size())});
      }
      i = words.empty() ? base : base + words.back().span.end;
      if (i == base) ++i;
    }
  }
}

// One word of the scan as the readers' tokens. The scan reads a few things as
// one word that the readers take apart: the outer-join mark "(+)" (blanks
// inside it too), a bind written with a blank after its colon, two quoted names
// that touch ("a""b", which is no name with a quote in it), and "..".
void Add(const QString& text, WordKind kind, int begin, int end, SqlTokens& out) {
  const QStringView t = QStringView(text).mid(begin, end - begin);
  auto one = [&](SqlToken::Kind k, int b, int e) { out.push_back({k, text.mid(b, e - b), b, e - b}); };
  if (kind == WordKind::Symbol && t.size() > 1 && t.front() == u'(' && t.back() == u')') {
    one(SqlToken::LParen, begin, begin + 1);
    for (int i = begin + 1; i < end - 1; ++i)
      if (!text.at(i).isSpace()) one(SqlToken::Op, i, i + 1);
    one(SqlToken::RParen, end - 1, end);
  } else if (kind == WordKind::Symbol && t == u"..") {
    one(SqlToken::Dot, begin, begin + 1);
    one(SqlToken::Dot, begin + 1, end);
  } else if (kind == WordKind::Bind && t.size() > 1 && t.at(1).isSpace()) {
    one(SqlToken::Op, begin, begin + 1);
    int i = begin + 1;
    while (i < end && text.at(i).isSpace()) ++i;
    if (i < end) one(text.at(i).isDigit() ? SqlToken::Number : text.at(i) == u'"' ? SqlToken::QuotedIdent : SqlToken::Ident, i, end);
  } else if (kind == WordKind::QuotedName) {
    // Each closing quote ends a name; a quote right after it opens the next.
    int from = begin;
    for (int i = begin + 1; i < end; ++i)
      if (text.at(i) == u'"') {
        one(SqlToken::QuotedIdent, from, i + 1);
        from = i + 1;
        if (from < end) i = from;  // the next name's opening quote
      }
    if (from < end) one(SqlToken::QuotedIdent, from, end);
  } else if (kind == WordKind::Number && t.size() > 1 && QStringLiteral("dDfF").contains(t.back())) {
    // 1.5d, 2f: a binary floating-point literal is its number to the engine,
    // which has no binary type; the token still covers the suffix.
    out.push_back({SqlToken::Number, t.chopped(1).toString(), begin, end - begin});
  } else {
    out.push_back({KindOf(kind, t), t.toString(), begin, end - begin});
  }
}

}  // namespace

SqlTokens TokensOf(const WordText& words) {
  const QString& text = words.Text();
  SqlTokens out;
  out.reserve(words.size());
  for (int k = 0; k < words.Count(); ++k) {
    int begin = words.Begin(k);
    const int end = words.End(k);
    // N'...' is read as the string it marks.
    if (words.Kind(k) == WordKind::String && end - begin > 2 && (text.at(begin) == u'n' || text.at(begin) == u'N') &&
        text.at(begin + 1) == u'\'')
      ++begin;
    Add(text, words.Kind(k), begin, end, out);
  }
  ReadTail(text, words.Empty() ? 0 : words.End(words.Count() - 1), out);
  return out;
}

SqlTokens SignificantTokens(const QString& text) { return TokensOf(WordText(text)); }

size_t ClosingParen(const SqlTokens& t, size_t open) {
  int depth = 0;
  for (size_t k = open; k < t.size(); ++k) {
    if (t[k].kind == SqlToken::LParen) ++depth;
    else if (t[k].kind == SqlToken::RParen && --depth == 0) return k;
  }
  return t.size();
}

}  // namespace oradb

