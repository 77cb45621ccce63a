// The first pass: the statement's tokens as the later passes read them (names upper-cased,
// '' as NULL, date literals as the engine's texts, sequences as calls, named
// arguments in place), and the type conversions the expressions ask for read.
// The grammar's reading of the statement places the names (functions' included), the DATE, TIMESTAMP and
// INTERVAL literals, the character literals, the sequences' values and the
// named arguments where it has them and their tokens stand where it says; the
// tokens place them otherwise (a text the grammar does not read, or a form it
// does not show there).
#include "db/translate/Normalize.h"

#include "db/ExpressionTypes.h"
#include "db/StandaloneWords.h"
#include "db/translate/BareCalls.h"
#include "db/translate/IntervalLiterals.h"
#include "db/OraFormat.h"
#include "db/SqliteUtil.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <set>

namespace oradb::translate {
namespace {

// Whether a character literal's token is closed: the scan runs one left open
// to the end of the text, so only its end tells. A q-quote ends with the
// partner of its opening delimiter and a quote; in '...' the quotes after the
// opening one come in pairs, so the run of them it ends with is odd.
bool StringClosed(const QString& s) {
  const int open = int(s.indexOf(u'\''));
  if (open < 0 || !s.endsWith(u'\'')) return false;
  if (open > 0) {
    if (s.size() < open + 4) return false;
    static const QString opening = QStringLiteral("[{(<"), closing = QStringLiteral("]})>");
    const QChar delimiter = s.at(open + 1);
    const int pair = int(opening.indexOf(delimiter));
    return s.at(s.size() - 2) == (pair < 0 ? delimiter : closing.at(pair));
  }
  int run = 0;
  while (run < s.size() - 1 && s.at(s.size() - 1 - run) == u'\'') ++run;
  return run % 2 == 1;
}

// The forms of the statement the grammar's reading places, by the offset of their first word.
struct PlacedForms {
  explicit PlacedForms(const StatementOutline* outline) {
    if (!outline) return;
    for (const StatementOutline::DatetimeLiteral& l : outline->datetimeLiterals) literals.emplace(l.word.first, &l);
    for (const StatementOutline::IntervalLiteral& l : outline->intervalLiterals) intervals.emplace(l.word.first, &l);
    for (const StatementOutline::StringLiteral& l : outline->stringLiterals) strings.emplace(l.span.second, &l);
    for (const StatementOutline::SequenceValue& s : outline->sequenceValues) sequences.emplace(s.span.first, &s);
    for (const StatementOutline::Call& c : outline->calls)
      for (const StatementOutline::Span& a : c.arguments) arguments.emplace(a.first, a.second);
    for (const StatementOutline::Name& n : outline->names) names.emplace(n.span.first, &n);
    for (const StatementOutline::Name& n : outline->functionNames) names.emplace(n.span.first, &n);
    for (const StatementOutline::ColumnDefinition& c : outline->columnDefinitions) definedColumns.insert(c.name);
  }
  std::map<int, const StatementOutline::DatetimeLiteral*> literals;
  std::map<int, const StatementOutline::IntervalLiteral*> intervals;
  std::map<int, const StatementOutline::StringLiteral*> strings;  // by where each ends
  std::map<int, const StatementOutline::SequenceValue*> sequences;
  std::map<int, int> arguments;  // where a call's argument begins → where it ends
  std::map<int, const StatementOutline::Name*> names;  // a function's name words among them
  std::set<StatementOutline::Span> definedColumns;  // the names of a definition's columns
};

class NormalizePass : TranslatePass {
public:
  NormalizePass(TranslateState& state, const StatementOutline* outline) : TranslatePass(state), FPlaced(outline) {
    if (const tidewell::SyntaxNode* view = outline ? state.View() : nullptr) {
      FCalled = BareFunctionCalls(FText, *view, FOptions);
      FViewRead = true;
    }
  }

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
      if (t.kind == K::Ident) {
        // A name the grammar places (a function's among them) goes on as the
        // engine names it; any other word (a keyword, a name it does not show)
        // upper-cased.
        const StatementOutline::Name* placed = placedName(t);
        o.text = placed ? placed->name : t.text.toUpper();
        if (SqliteReservesName(o.text) && (placed || FPlaced.definedColumns.count({t.pos, t.pos + t.len})))
          o = make(K::QuotedIdent, QuoteName(o.text), o);
        if (bareNameOfColumn(t, placed)) o = make(K::QuotedIdent, QuoteName(o.text), o);
      }
      if (t.kind == K::String) o.text = stringText(t);
      if (o.kind == K::String && o.text == u"''") o = make(K::Ident, QStringLiteral("NULL"), o);
      if (t.kind == K::Ident && (o.text == u"DATE" || o.text == u"TIMESTAMP") && i + 1 < sig.size() &&
          sig[i + 1].kind == K::String) {
        const StatementOutline::Span lit = datetimeText(sig, i);
        const QString inner = FText.mid(lit.first + 1, lit.second - lit.first - 2);
        QDateTime dt;
        if (!IsoToDateTime(inner.trimmed(), dt)) {
          // A time zone after the time ("... 10:00:00 +02:00", "... UTC"): the
          // engine keeps no TIMESTAMP WITH TIME ZONE value.
          static const QRegularExpression zone(QStringLiteral("^([+-]\\d{1,2}(:\\d{2})?|[A-Za-z][A-Za-z_/+-]*)$"));
          const QStringList parts = inner.split(u' ', Qt::SkipEmptyParts);
          if (o.text == u"TIMESTAMP" && parts.size() >= 3 && parts[1].contains(u':') && zone.match(parts[2]).hasMatch() &&
              IsoToDateTime(parts[0] + u' ' + parts[1], dt))
            throw EOraError(3001, QStringLiteral("unimplemented feature: TIMESTAMP WITH TIME ZONE values in the embedded database"), t.pos);
          throw EOraError(oraLiteralMismatch, QStringLiteral("literal does not match format string"), lit.first);
        }
        const QString iso = o.text == u"DATE" ? DateToIso(dt) : TimestampToIso(dt);
        v.push_back({K::String, u'\'' + iso + u'\'', t.pos, lit.second});
        ++i;
        continue;
      }
      if (t.kind == K::Ident && o.text == u"INTERVAL" && i + 1 < sig.size() && sig[i + 1].kind == K::String) {
        const auto placed = FPlaced.intervals.find(t.pos);
        std::optional<IntervalShape> shape;
        if (placed != FPlaced.intervals.end()) shape = IntervalFromOutline(*placed->second, FText, sig, i);
        if (!shape) shape = IntervalFromTokens(sig, i);
        AppendInterval(*shape, sig, i, v);
        i = shape->last;
        continue;
      }
      v.push_back(o);
      // A stored function named without parentheses where no column has its name: its call.
      if (const auto called = FCalled.calls.find(t.pos + t.len); called != FCalled.calls.end() && called->second == t.pos && o.kind != K::String) {
        v.push_back(make(K::LParen, QStringLiteral("("), o));
        v.push_back(make(K::RParen, QStringLiteral(")"), o));
      }
    }
    for (; !openWraps.empty(); openWraps.pop_back()) v.push_back(make(K::RParen, QStringLiteral(")"), v.back()));
    return sequences(v);
  }

  // Whether a function SQL writes without parentheses (SESSIONTIMEZONE) is a
  // column's name here: read as a column in scope, or standing where the
  // grammar places a name and reads no value. It then goes on quoted, out of
  // the expression pass's reach.
  bool bareNameOfColumn(const SqlToken& t, const StatementOutline::Name* placed) const {
    if (!FViewRead || StandaloneWordOf(t.text, false) != StandaloneWord::Function) return false;
    if (FCalled.columns.count(t.pos)) return true;
    return !FCalled.values.count(t.pos) && (placed || FPlaced.definedColumns.count({t.pos, t.pos + t.len}));
  }

  const StatementOutline::Name* placedName(const SqlToken& t) const {
    const auto placed = FPlaced.names.find(t.pos);
    return placed != FPlaced.names.end() && placed->second->span.second == t.pos + t.len ? placed->second : nullptr;
  }

  // Words the server takes as names but the engine's own parser does not:
  // where the grammar reads one as a name it goes on quoted, as the same
  // name written in quotes would.
  static bool SqliteReservesName(const QString& name) {
    static const QSet<QString> words = {
        QStringLiteral("AUTOINCREMENT"), QStringLiteral("COMMIT"),   QStringLiteral("CROSS"),     QStringLiteral("DEFERRABLE"),
        QStringLiteral("ESCAPE"),        QStringLiteral("EXCEPT"),   QStringLiteral("FOREIGN"),   QStringLiteral("FULL"),
        QStringLiteral("GLOB"),          QStringLiteral("INDEXED"),  QStringLiteral("INNER"),     QStringLiteral("ISNULL"),
        QStringLiteral("JOIN"),          QStringLiteral("LEFT"),     QStringLiteral("LIMIT"),     QStringLiteral("NATURAL"),
        QStringLiteral("NOTHING"),       QStringLiteral("NOTNULL"),  QStringLiteral("OUTER"),     QStringLiteral("PRIMARY"),
        QStringLiteral("RAISE"),         QStringLiteral("REFERENCES"), QStringLiteral("RETURNING"), QStringLiteral("RIGHT"),
        QStringLiteral("ROLLBACK"),      QStringLiteral("TRANSACTION"), QStringLiteral("USING")};
    return words.contains(name);
  }

  // A character literal as the engine writes it: '...' as written (N'...' is
  // its string), a q-quote's text between plain quotes. The grammar's literal
  // gives a q-quote's text; the tokens do for one it does not place, refusing
  // one left open (ORA-01756).
  QString stringText(const SqlToken& t) const {
    const auto placed = FPlaced.strings.find(t.pos + t.len);
    if (placed != FPlaced.strings.end() && placed->second->span.first <= t.pos && t.pos < placed->second->text.first) {
      const StatementOutline::StringLiteral& l = *placed->second;
      return l.qQuoted ? sqlString(FText.mid(l.text.first, l.text.second - l.text.first)) : t.text;
    }
    if (!StringClosed(t.text)) throw EOraError(1756, QStringLiteral("quoted string not properly terminated"), t.pos);
    const int open = int(t.text.indexOf(u'\''));
    return open == 0 ? t.text : sqlString(t.text.mid(open + 2, t.text.size() - open - 4));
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
  BareNames FCalled;  // the names called, and where SQL's own bare functions stand as values
  bool FViewRead = false;  // whether FCalled was read from the grammar's view
};

}  // namespace

Toks Normalize(TranslateState& state, SqlTokens tokens, const StatementOutline* placed) {
  NormalizePass pass(state, placed);
  return pass.namedArguments(pass.normalize(std::move(tokens)));
}

Toks Normalize(TranslateState& state, SqlTokens tokens) {
  // The grammar reads a statement with a query block or a row change once for
  // all the passes (the translation asks for it too); its names place every
  // such statement's.
  auto is = [&](size_t k, const char* w) { return k < tokens.size() && tokens[k].isWord(w); };
  const bool writes = tokens.size() > 1 && (is(0, "INSERT") || is(0, "UPDATE") || is(0, "DELETE"));
  const bool defines = is(0, "CREATE") || is(0, "ALTER");
  const bool queries = std::any_of(tokens.begin(), tokens.end(), [](const SqlToken& t) { return t.isWord("SELECT"); });
  return Normalize(state, std::move(tokens), writes || queries || defines ? state.Outline(true) : nullptr);
}

}  // namespace oradb::translate
