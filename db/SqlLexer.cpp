/*
 * Turns SQL text into a flat token list in one left-to-right pass, choosing each token's kind from
 * the current character and the one after it. The order of the tests matters, since comments,
 * q-quotes and N-quotes must be recognised before their first character can pass as an operator or
 * a name. Nothing is rejected here: an unterminated string, comment or quoted name runs to the end
 * of the text. The significant-token variant filters that same list, so positions still index the
 * original source.
 */
#include "db/SqlLexer.h"

namespace oradb {

bool SqlToken::isWord(const char* word) const {
  // A quoted name never matches, so "SELECT" in double quotes is not taken for the keyword.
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

bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

}  // namespace

SqlTokens TokenizeSql(const QString& s) {
  SqlTokens out;
  const int n = s.size();
  int i = 0;
  auto add = [&](SqlToken::Kind k, int start, int end) { out.push_back({k, s.mid(start, end - start), start, end - start}); };
  while (i < n) {
    const int start = i;
    const QChar c = s.at(i);
    // At the last character this is a null QChar, which matches none of the lookahead tests below.
    const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
    if (c.isSpace()) {
      while (i < n && s.at(i).isSpace()) ++i;
      add(SqlToken::Space, start, i);
    } else if (c == u'-' && next == u'-') {
      while (i < n && s.at(i) != u'\n') ++i;
      add(SqlToken::Comment, start, i);
    } else if (c == u'/' && next == u'*') {
      const int end = s.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? n : end + 2;
      add(SqlToken::Comment, start, i);
    } else if (c == u'\'') {
      ++i;
      while (i < n) {
        if (s.at(i) == u'\'') {
          // A doubled quote is stepped over as a pair: 'a''b' stays one token of six characters.
          if (i + 1 < n && s.at(i + 1) == u'\'') i += 2;
          else break;
        } else
          ++i;
      }
      i = qMin(n, i + 1);
      add(SqlToken::String, start, i);
    } else if ((c == u'q' || c == u'Q' || ((c == u'n' || c == u'N') && (next == u'q' || next == u'Q'))) &&
               i + 2 + (c == u'n' || c == u'N' ? 1 : 0) < n && s.at(i + 1 + (c == u'n' || c == u'N' ? 1 : 0)) == u'\'') {
      // q'[...]', nq'{...}': the closing delimiter is the bracket's pair or the same character.
      const int open = i + 2 + (c == u'n' || c == u'N' ? 1 : 0);
      const QChar d = s.at(open);
      const QChar close = d == u'[' ? u']' : d == u'{' ? u'}' : d == u'<' ? u'>' : d == u'(' ? u')' : d;
      int end = open + 1;
      while (end + 1 < n && !(s.at(end) == close && s.at(end + 1) == u'\'')) ++end;
      // In q'[it's]' the inner quote does not end the literal, because only ] directly before a
      // quote does.
      i = end + 1 < n ? end + 2 : n;
      add(SqlToken::String, start, i);
    } else if ((c == u'n' || c == u'N') && next == u'\'') {  // N'...': a national character literal
      // The N gets no token; the next pass starts the String at the quote.
      ++i;
      continue;
    } else if (c == u'"') {
      const int end = s.indexOf(u'"', i + 1);
      i = end < 0 ? n : end + 1;
      add(SqlToken::QuotedIdent, start, i);
    } else if (identStart(c)) {
      while (i < n && identPart(s.at(i))) ++i;
      add(SqlToken::Ident, start, i);
    } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
      while (i < n && s.at(i).isDigit()) ++i;
      // A dot followed by another dot is left out, so the number in 1..10 ends at 1.
      if (i < n && s.at(i) == u'.' && !(i + 1 < n && s.at(i + 1) == u'.')) {
        ++i;
        while (i < n && s.at(i).isDigit()) ++i;
      }
      if (i < n && (s.at(i) == u'e' || s.at(i) == u'E')) {
        int j = i + 1;
        if (j < n && (s.at(j) == u'+' || s.at(j) == u'-')) ++j;
        // Without a digit the e is not consumed: 2em gives Number 2, then Ident em.
        if (j < n && s.at(j).isDigit()) {
          i = j;
          while (i < n && s.at(i).isDigit()) ++i;
        }
      }
      add(SqlToken::Number, start, i);
    } else if (c == u':' && (identStart(next) || next.isDigit())) {
      ++i;
      while (i < n && identPart(s.at(i))) ++i;
      add(SqlToken::Bind, start, i);
    } else if (c == u'(') {
      ++i, add(SqlToken::LParen, start, i);
    } else if (c == u')') {
      ++i, add(SqlToken::RParen, start, i);
    } else if (c == u',') {
      ++i, add(SqlToken::Comma, start, i);
    } else if (c == u';') {
      ++i, add(SqlToken::Semicolon, start, i);
    } else if (c == u'.') {
      ++i, add(SqlToken::Dot, start, i);
    } else {
      // Pairs are tried first, so <= is one Op; any other character becomes a one-character Op,
      // which keeps the loop advancing.
      static const char* const two[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", "**", "~="};
      bool done = false;
      for (const char* t : two)
        if (c == QLatin1Char(t[0]) && next == QLatin1Char(t[1])) {
          i += 2, add(SqlToken::Op, start, i), done = true;
          break;
        }
      if (!done) ++i, add(SqlToken::Op, start, i);
    }
  }
  return out;
}

SqlTokens SignificantTokens(const QString& text) {
  SqlTokens all = TokenizeSql(text), out;
  out.reserve(all.size());
  for (auto& t : all)
    if (t.kind != SqlToken::Space && t.kind != SqlToken::Comment) out.push_back(std::move(t));
  return out;
}

}  // namespace oradb
