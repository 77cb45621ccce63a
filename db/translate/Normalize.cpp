// The first pass: the statement's tokens as the later passes read them (names upper-cased,
// '' as NULL, date literals as the engine's texts, sequences as calls, named
// arguments in place), and the type conversions the expressions ask for read.
// The grammar's reading of the statement places the DATE and TIMESTAMP
// literals, the sequences' values and the named arguments where it has them
// and their tokens stand where it says; the tokens place them otherwise (a
// text the grammar does not read, or a form it does not show there).
#include "db/translate/Normalize.h"

#include "db/ExpressionTypes.h"
#include "db/OraFormat.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace oradb::translate {
namespace {

// The forms of the statement the grammar's reading places, by the offset of their first word.
struct PlacedForms {
  explicit PlacedForms(const StatementOutline* outline) {
    if (!outline) return;
    for (const StatementOutline::DatetimeLiteral& l : outline->datetimeLiterals) literals.emplace(l.word.first, &l);
    for (const StatementOutline::SequenceValue& s : outline->sequenceValues) sequences.emplace(s.span.first, &s);
    for (const StatementOutline::Call& c : outline->calls)
      for (const StatementOutline::Span& a : c.arguments) arguments.emplace(a.first, a.second);
  }
  std::map<int, const StatementOutline::DatetimeLiteral*> literals;
  std::map<int, const StatementOutline::SequenceValue*> sequences;
  std::map<int, int> arguments;  // where a call's argument begins → where it ends
};

class NormalizePass : TranslatePass {
public:
  NormalizePass(TranslateState& state, const StatementOutline* outline) : TranslatePass(state), FPlaced(outline) {}

  // Tokens without blanks and comments; names upper-cased; '' becomes NULL;
  // DATE and TIMESTAMP literals become the engine's date texts; sequences
  // become calls. A final ";" is dropped, another ";" is an error.
  Toks normalize(SqlTokens sig) {
    while (!sig.empty() && sig.back().kind == K::Semicolon) sig.pop_back();
    // Conversions the expressions' types ask for go in as calls here, so that
    // every later pass sees them as if the user had written them.
    const bool single = std::none_of(sig.begin(), sig.end(), [](const SqlToken& t) { return t.kind == K::Semicolon; });
    FTypes = single ? FindTypeConversions(sig, FOptions, [this] { return outline(true); }) : TypeConversions{};
    std::vector<TypeConversions::Wrap> wraps = FTypes.wraps;
    std::sort(wraps.begin(), wraps.end(), [](const auto& x, const auto& y) { return x.begin != y.begin ? x.begin < y.begin : x.end > y.end; });
    size_t nextWrap = 0;
    std::vector<int> openWraps;  // ends of the conversions opened
    Toks v;
    v.reserve(sig.size());
    for (size_t i = 0; i < sig.size(); ++i) {
      const SqlToken& t = sig[i];
      OTok o{t.kind, t.text, t.pos, t.pos + t.len};
      for (; !openWraps.empty() && openWraps.back() <= t.pos; openWraps.pop_back()) v.push_back(make(K::RParen, QStringLiteral(")"), v.back()));
      for (; nextWrap < wraps.size() && wraps[nextWrap].begin <= t.pos; ++nextWrap) {
        if (wraps[nextWrap].begin < t.pos) continue;
        v.push_back(make(K::Ident, wraps[nextWrap].function, o));
        v.push_back(make(K::LParen, QStringLiteral("("), o));
        openWraps.push_back(wraps[nextWrap].end);
      }
      if (t.kind == K::Semicolon) throw EOraError(911, QStringLiteral("invalid character"), t.pos);
      if (t.kind == K::Ident) o.text = t.text.toUpper();
      if (t.kind == K::String && !t.text.startsWith(u'\'')) {  // q'[...]' and nq'[...]' quoting
        const int open = t.text.indexOf(u'\'');
        if (t.text.size() < open + 4 || !t.text.endsWith(u'\''))
          throw EOraError(1756, QStringLiteral("quoted string not properly terminated"), t.pos);
        o.text = sqlString(t.text.mid(open + 2, t.text.size() - open - 4));
      }
      if (o.kind == K::String && o.text == u"''") o = make(K::Ident, QStringLiteral("NULL"), o);
      if (t.kind == K::String && !t.text.endsWith(u'\'') )
        throw EOraError(1756, QStringLiteral("quoted string not properly terminated"), t.pos);
      if (t.kind == K::Ident && (o.text == u"DATE" || o.text == u"TIMESTAMP") && i + 1 < sig.size() &&
          sig[i + 1].kind == K::String) {
        const StatementOutline::Span lit = datetimeText(sig, i);
        const QString inner = FText.mid(lit.first + 1, lit.second - lit.first - 2);
        QDateTime dt;
        if (!IsoToDateTime(inner.trimmed(), dt))
          throw EOraError(oraLiteralMismatch, QStringLiteral("literal does not match format string"), lit.first);
        const QString iso = o.text == u"DATE" ? DateToIso(dt) : TimestampToIso(dt);
        v.push_back({K::String, u'\'' + iso + u'\'', t.pos, lit.second});
        ++i;
        continue;
      }
      if (t.kind == K::Ident && o.text == u"INTERVAL" && i + 1 < sig.size() && sig[i + 1].kind == K::String) {
        i = intervalLiteral(sig, i, v);
        continue;
      }
      v.push_back(o);
    }
    for (; !openWraps.empty(); openWraps.pop_back()) v.push_back(make(K::RParen, QStringLiteral(")"), v.back()));
    return sequences(v);
  }

  // The quoted text of the DATE or TIMESTAMP literal whose word is at i:
  // where the grammar's literal has it when its word and text stand on these
  // tokens; the string token after the word otherwise.
  StatementOutline::Span datetimeText(const SqlTokens& sig, size_t i) const {
    const SqlToken& lit = sig[i + 1];
    const StatementOutline::Span token{lit.pos, lit.pos + lit.len};
    const auto it = FPlaced.literals.find(sig[i].pos);
    if (it == FPlaced.literals.end() || it->second->word.second != sig[i].pos + sig[i].len || it->second->text != token) return token;
    return it->second->text;
  }

  // date ± INTERVAL '...' unit [(p)] [TO unit [(p)]], with the server's checks
  // of the text: years and months become the interval's text, which ORA_ADD
  // adds by calendar months; days to seconds a number of days, which the
  // engine adds to a date. An interval anywhere else is refused, not misread.
  // Returns the index of the literal's last token.
  size_t intervalLiteral(const SqlTokens& sig, size_t i, Toks& v) {
    const SqlToken& t = sig[i];
    const SqlToken& lit = sig[i + 1];
    auto unitAt = [&](size_t k) { return k < sig.size() && sig[k].kind == K::Ident ? sig[k].text.toUpper() : QString(); };
    // A field's precision in brackets after it: k moved past them.
    auto precisionAfter = [&](size_t& k, int fallback) {
      if (k + 3 < sig.size() && sig[k + 1].kind == K::LParen && sig[k + 2].kind == K::Number && sig[k + 3].kind == K::RParen) {
        k += 3;
        return sig[k - 1].text.toInt();
      }
      return fallback;
    };
    static const QStringList units{QStringLiteral("YEAR"), QStringLiteral("MONTH"), QStringLiteral("DAY"),
                                   QStringLiteral("HOUR"), QStringLiteral("MINUTE"), QStringLiteral("SECOND")};
    const QString lead = unitAt(i + 2);
    size_t last = i + 2;
    const int leadPrecision = precisionAfter(last, 2);
    QString trail = lead;
    if (unitAt(last + 1) == u"TO" && units.contains(unitAt(last + 2))) {
      trail = unitAt(last + 2);
      last += 2;
      precisionAfter(last, 6);
    }
    const bool added = !v.empty() && (v.back().op("+") || v.back().op("-"));
    const int from = int(units.indexOf(lead)), to = int(units.indexOf(trail));
    const bool yearMonth = to <= 1;
    if (!added || from < 0 || to < from || (yearMonth != (from <= 1)))
      throw EOraError(3001, QStringLiteral("unimplemented feature: this INTERVAL value in the embedded database"), t.pos);
    // The fields of the text: [+-]Y-M, or [+-]D HH:MI:SS.ff from the leading to the trailing one.
    QString text = lit.text.mid(1, lit.text.size() - 2).trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) text.remove(0, 1);
    static const QString separators = QStringLiteral("-  ::");  // before MONTH, (DAY), HOUR, MINUTE, SECOND
    QStringList fields;
    int start = 0;
    for (int u = from + 1; u <= to; ++u) {
      const int at = text.indexOf(separators[u - 1], start);
      if (at < 0) throw EOraError(1867, QStringLiteral("the interval is invalid"), lit.pos);
      fields << text.mid(start, at - start);
      start = at + 1;
    }
    fields << text.mid(start);
    const int fractionField = to == 5 ? int(fields.size()) - 1 : -1;
    for (int f = 0; f < fields.size(); ++f) {
      const QStringList parts = fields[f].split(u'.');
      const bool digits = std::all_of(parts.begin(), parts.end(), [](const QString& p) {
        return !p.isEmpty() && std::all_of(p.begin(), p.end(), [](QChar ch) { return ch.isDigit(); });
      });
      if (!digits || parts.size() > (f == fractionField ? 2 : 1)) throw EOraError(1867, QStringLiteral("the interval is invalid"), lit.pos);
    }
    if (fields[0].section(u'.', 0, 0).size() > leadPrecision)
      throw EOraError(1873, QStringLiteral("the leading precision of the interval is too small"), lit.pos);
    // The fields after the leading one stay within their unit.
    static const int limits[] = {0, 11, 0, 23, 59, 59};
    static const int errors[] = {0, 1843, 0, 1850, 1851, 1852};
    static const char* const messages[] = {"", "not a valid month", "", "hour must be between 0 and 23",
                                           "minutes must be between 0 and 59", "seconds must be between 0 and 59"};
    for (int f = 1; f < fields.size(); ++f)
      if (fields[f].section(u'.', 0, 0).toInt() > limits[from + f])
        throw EOraError(errors[from + f], QString::fromLatin1(messages[from + f]), lit.pos);
    const int end = sig[last].pos + sig[last].len;
    if (yearMonth) {
      const qint64 months = fields[0].toLongLong() * (from == 0 ? 12 : 1) + (fields.size() > 1 ? fields[1].toLongLong() : 0);
      v.push_back({K::String, u'\'' + YmIntervalText(negative ? -months : months) + u'\'', t.pos, end});
      return last;
    }
    // Days to seconds: the seconds over a day's, as exact as the text.
    static const qint64 perUnit[] = {0, 0, 86400, 3600, 60, 1};
    qint64 seconds = 0;
    for (int f = 0; f < fields.size(); ++f) seconds += fields[f].section(u'.', 0, 0).toLongLong() * perUnit[from + f];
    // (The engine adds whole seconds to a date or timestamp: a fraction of one is refused.)
    if (fractionField >= 0 && fields[fractionField].contains(u'.'))
      throw EOraError(3001, QStringLiteral("unimplemented feature: this INTERVAL value in the embedded database"), t.pos);
    const QString amount = (negative ? QStringLiteral("-") : QString()) + QString::number(seconds);
    v.push_back({K::LParen, QStringLiteral("("), t.pos, end});
    v.push_back({K::Number, amount, lit.pos, end});
    v.push_back({K::Op, QStringLiteral("/"), lit.pos, end});
    v.push_back({K::Number, QStringLiteral("86400"), lit.pos, end});
    v.push_back({K::RParen, QStringLiteral(")"), lit.pos, end});
    return last;
  }

  // f(b => 5, a => 1): the engine's calls take values by position, so each
  // value passed by name goes in after a marker carrying its parameter's name
  // (see kArgumentNameType), which the stored function's call reads.
  // The grammar's calls place each argument written by name (the argument
  // begins with the name and its =>); the tokens do for a => in none of them:
  // a name after a parenthesis or comma.
  Toks namedArguments(Toks v) const {
    for (size_t i = 1; i + 2 < v.size(); ++i) {
      if (!v[i + 1].op("=>") || !(v[i].kind == K::Ident || v[i].quoted())) continue;
      const auto argument = FPlaced.arguments.find(v[i].src);
      const bool placed = argument != FPlaced.arguments.end() && v[i + 1].srcEnd <= argument->second;
      if (!placed && !(v[i - 1].kind == K::LParen || v[i - 1].kind == K::Comma)) continue;
      const OTok at = v[i];
      const QString name = at.quoted() ? nameOf(at) : at.text.toUpper();
      const Toks marker{make(K::Ident, QStringLiteral("ORA_ARG_NAME"), at), make(K::LParen, QStringLiteral("("), at),
                        make(K::String, sqlString(name), at), make(K::RParen, QStringLiteral(")"), at),
                        make(K::Comma, QStringLiteral(","), at)};
      v.erase(v.begin() + i, v.begin() + i + 2);
      v.insert(v.begin() + i, marker.begin(), marker.end());
      i += marker.size() - 1;
    }
    return v;
  }

  // [schema.]sequence.NEXTVAL / CURRVAL → ORA_NEXTVAL('schema', 'sequence').
  // A row takes one value of a sequence however often the statement names
  // its NEXTVAL: later mentions read that value (ORA_CURRVAL), as the engine
  // computes a row's values left to right.
  // The grammar's names read as values place each one (its names standing
  // on the tokens, dot by dot); the tokens do for one the grammar does not show.
  Toks sequences(const Toks& v) const {
    Toks out;
    QSet<QString> taken;
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) {
      auto isName = [&](int k) { return k < n && (v[k].kind == K::Ident || v[k].kind == K::QuotedIdent); };
      auto isDot = [&](int k) { return k < n && v[k].kind == K::Dot; };
      auto pseudo = [&](int k) { return k < n && (v[k].word("NEXTVAL") || v[k].word("CURRVAL")); };
      if (isName(i) && (i == 0 || v[i - 1].kind != K::Dot)) {
        QString schema, seq;
        int last = placedSequence(v, i, schema, seq);
        if (last < 0 && isDot(i + 1) && isName(i + 2) && isDot(i + 3) && pseudo(i + 4))
          schema = nameOf(v[i]), seq = nameOf(v[i + 2]), last = i + 4;
        else if (last < 0 && isDot(i + 1) && pseudo(i + 2))
          seq = nameOf(v[i]), last = i + 2;
        if (last >= 0) {
          const OTok& o = v[i];
          const bool next = v[last].word("NEXTVAL") && !taken.contains(schema + u'.' + seq);
          if (next) taken.insert(schema + u'.' + seq);
          out.push_back(make(K::Ident, next ? QStringLiteral("ORA_NEXTVAL") : QStringLiteral("ORA_CURRVAL"), o));
          out.push_back(make(K::LParen, QStringLiteral("("), o));
          out.push_back(make(schema.isEmpty() ? K::Ident : K::String, schema.isEmpty() ? QStringLiteral("NULL") : sqlString(schema), o));
          out.push_back(make(K::Comma, QStringLiteral(","), o));
          out.push_back(make(K::String, sqlString(seq), o));
          out.push_back(make(K::RParen, QStringLiteral(")"), o));
          out.back().srcEnd = v[last].srcEnd;
          i = last;
          continue;
        }
      }
      out.push_back(v[i]);
    }
    return out;
  }

private:
  // The grammar's sequence value whose first name is the token at i, its
  // names and dots standing on the tokens from i: the index of the
  // pseudo-column's token, with the schema (empty when none is written) and
  // the sequence as the grammar names them; -1 when there is none.
  int placedSequence(const Toks& v, int i, QString& schema, QString& seq) const {
    const auto it = FPlaced.sequences.find(v[i].src);
    if (it == FPlaced.sequences.end()) return -1;
    const StatementOutline::SequenceValue& s = *it->second;
    const int names = int(s.names.size()), last = i + 2 * (names - 1);
    if (last >= int(v.size())) return -1;
    for (int k = 0; k < names; ++k) {
      const OTok& name = v[i + 2 * k];
      if (name.src != s.nameSpans[size_t(k)].first || name.srcEnd != s.nameSpans[size_t(k)].second) return -1;
      if (k > 0 && v[i + 2 * k - 1].kind != K::Dot) return -1;
    }
    if (!v[last].word("NEXTVAL") && !v[last].word("CURRVAL")) return -1;
    schema = names == 3 ? s.names[0] : QString();
    seq = s.names[size_t(names - 2)];
    return last;
  }

  PlacedForms FPlaced;
};

}  // namespace

Toks Normalize(TranslateState& state, SqlTokens tokens, const StatementOutline* placed) {
  NormalizePass pass(state, placed);
  return pass.namedArguments(pass.normalize(std::move(tokens)));
}

Toks Normalize(TranslateState& state, SqlTokens tokens) {
  // The grammar reads a statement with a query block or a row change once for
  // all the passes; this pass asks for that reading only when the tokens hold
  // a form it places.
  auto is = [&](size_t k, const char* w) { return k < tokens.size() && tokens[k].isWord(w); };
  const bool writes = tokens.size() > 1 && (is(0, "INSERT") || is(0, "UPDATE") || is(0, "DELETE"));
  bool queries = false, forms = false;
  for (size_t k = 0; k < tokens.size(); ++k) {
    queries = queries || is(k, "SELECT");
    forms = forms || is(k, "NEXTVAL") || is(k, "CURRVAL") || tokens[k].isOp("=>") ||
            ((is(k, "DATE") || is(k, "TIMESTAMP")) && k + 1 < tokens.size() && tokens[k + 1].kind == K::String);
  }
  return Normalize(state, std::move(tokens), forms && (writes || queries) ? state.Outline(true) : nullptr);
}

}  // namespace oradb::translate
