#include "db/SqlTranslator.h"

#include "db/SqliteUtil.h"
#include "db/ExpressionTypes.h"
#include "db/LiteralParameters.h"
#include "db/OraError.h"
#include "db/OraFormat.h"
#include "db/OraNumber.h"
#include "db/SqlTokens.h"
#include "db/SqlLimits.h"
#include "db/SqlWords.h"
#include "db/ReservedWords.h"
#include "db/TokenList.h"
#include "db/ddl/RowIdKey.h"
#include "db/tree/StatementOutline.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace oradb {
namespace {

using K = SqlToken::Kind;

// A token on its way out: its text for the engine and where it came from.
struct OTok {
  K kind;
  QString text;
  int src;     // source offset of the token it stems from
  int srcEnd;  // end of that token in the source
  bool quoted() const { return kind == K::QuotedIdent; }
  bool word(const char* w) const { return kind == K::Ident && text == QLatin1String(w); }
  bool op(const char* o) const { return kind == K::Op && text == QLatin1String(o); }
  static OTok EdgeMark(const OTok* edge, bool before) {
    const int at = !edge ? 0 : before ? edge->src : edge->srcEnd;
    return {K::Space, QString(), at, at};
  }
};

using Toks = TokenList<OTok>;

// The most tokens a scalar subquery may have after its own rewrite.
constexpr size_t kMaxScalarTokens = 100000;

OTok make(K kind, const QString& text, const OTok& origin) { return {kind, text, origin.src, origin.srcEnd}; }
OTok word(const char* w, const OTok& origin) { return make(K::Ident, QString::fromLatin1(w), origin); }

int matchForward(const Toks& v, int i, int end) {
  int depth = 0;
  for (int k = i; k < end; ++k) {
    if (v[k].kind == K::LParen) ++depth;
    else if (v[k].kind == K::RParen && --depth == 0) return k;
  }
  throw EOraError(907, QStringLiteral("missing right parenthesis"), v[i].src);
}

int matchBackward(const Toks& v, int i, int begin) {
  int depth = 0;
  for (int k = i; k >= begin; --k) {
    if (v[k].kind == K::RParen) ++depth;
    else if (v[k].kind == K::LParen && --depth == 0) return k;
  }
  return begin;
}

int caseForward(const Toks& v, int i, int end) {
  int depth = 0;
  for (int k = i; k < end; ++k) {
    if (v[k].word("CASE")) ++depth;
    else if (v[k].word("END") && --depth == 0) return k;
  }
  return end - 1;
}

int caseBackward(const Toks& v, int i, int begin) {
  int depth = 0;
  for (int k = i; k >= begin; --k) {
    if (v[k].word("END")) ++depth;
    else if (v[k].word("CASE") && --depth == 0) return k;
  }
  return begin;
}

bool isOperand(const OTok& t) {
  switch (t.kind) {
    case K::QuotedIdent: case K::String: case K::Number: case K::Bind: return true;
    case K::Ident: return t.text == u"NULL" || !IsReservedWord(t.text);
    default: return false;
  }
}

// Top-level (depth 0) ranges between commas in [a, b).
std::vector<std::pair<int, int>> splitCommas(const Toks& v, int a, int b) {
  std::vector<std::pair<int, int>> parts;
  int depth = 0, start = a;
  for (int k = a; k < b; ++k) {
    if (v[k].kind == K::LParen) ++depth;
    else if (v[k].kind == K::RParen) --depth;
    else if (v[k].kind == K::Comma && depth == 0) parts.push_back({start, k}), start = k + 1;
  }
  parts.push_back({start, b});
  return parts;
}

class Rewriter {
public:
  Rewriter(const QString& text, const TranslateOptions& options) : FText(text), FOptions(options) {}

  Translation Run() {
    SqlTokens tokens;
    {
      const WordText words(FText);
      CheckSqlLimits(words);
      CheckReservedWords(words);
      tokens = TokensOf(words);
    }
    Toks v = namedArguments(normalize(std::move(tokens)));
    Translation tr;
    if (v.empty()) throw EOraError(oraInvalidSql, QStringLiteral("invalid SQL statement"));
    checkQueryBlocks(v);
    checkJoinsAndConditions(v);
    checkStatementShape(v);
    refuseUnbuilt(v);
    checkInsertColumns(v);
    collectQualifiers(v, tr);
    int first = 0;
    while (first < int(v.size()) && v[first].kind == K::LParen) ++first;
    if (first < int(v.size())) tr.firstWord = v[first].kind == K::Ident ? v[first].text : QString();
    tr.isQuery = tr.firstWord == u"SELECT" || tr.firstWord == u"WITH";
    if (tr.isQuery) tr.textColumns = FTypes.textItems;
    if (tr.isQuery) v = headings(v);
    if (tr.firstWord == u"DELETE" && v.size() > 1 && v[0].word("DELETE") && !v[1].word("FROM"))
      v.insert(v.begin() + 1, word("FROM", v[0]));  // the server's FROM is optional
    v = writes(v);
    if (FOptions.schemaName) storedFunctionCalls(v), mapSchemas(v);
    if (tr.firstWord == u"CREATE") checkColumnTypes(v);
    if (tr.firstWord == u"CREATE") v = primaryKeysNotNull(v);
    if (tr.firstWord == u"CREATE" || tr.firstWord == u"ALTER") v = lengthSemantics(v);
    v = outerJoins(v, 0, int(v.size()));
    v = hierarchies(v, 0, int(v.size()));
    v = rownumLimits(v);
    v = nullsOrdering(v);
    v = dateLiterals(v);
    v = scalarSubqueries(v);
    v = dropForUpdate(v);
    v = returningInto(v, tr);
    if (FOptions.addRowId && tr.isQuery) tr.rowIdAdded = addRowId(v);
    v = rowLimits(v);
    v = quantified(v);
    v = likeEscapes(v);
    // Tables and indexes keep their expressions as written (an index expression
    // must be the same function of the row in every session).
    bool view = false;
    for (size_t k = 1; k < v.size() && k < 8 && !view; ++k) view = v[k].word("VIEW");
    FTextCalls = tr.firstWord != u"ALTER" && (tr.firstWord != u"CREATE" || view);
    v = rewrite(v, 0, int(v.size()));
    if (tr.firstWord == u"CREATE" || tr.firstWord == u"ALTER") {
      v = defaultExpressions(v);
      keepConditionCase(v);
    }
    if (!FTypes.compares.empty() || !FTypes.inLists.empty()) v = collations(v);
    emitSql(v, tr);
    tr.binds = FBinds;
    tr.boundChecks = std::move(FBoundChecks);
    return tr;
  }

private:
  const QString& FText;
  TranslateOptions FOptions;
  std::vector<QString> FBinds;
  std::vector<Translation::BoundCheck> FBoundChecks;  // see Translation::boundChecks
  bool FTextCalls = true;  // character functions convert dates and numbers to text
  TypeConversions FTypes;  // what the expressions' types ask for
  mutable bool FOutlineRead = false;
  mutable std::optional<StatementOutline> FOutline;

  // Tokens without blanks and comments; names upper-cased; '' becomes NULL;
  // DATE and TIMESTAMP literals become the engine's date texts; sequences
  // become calls. A final ";" is dropped, another ";" is an error.
  Toks normalize(SqlTokens sig) {
    while (!sig.empty() && sig.back().kind == K::Semicolon) sig.pop_back();
    // Conversions the expressions' types ask for go in as calls here, so that
    // every later pass sees them as if the user had written them.
    const bool single = std::none_of(sig.begin(), sig.end(), [](const SqlToken& t) { return t.kind == K::Semicolon; });
    FTypes = single ? FindTypeConversions(sig, FOptions) : TypeConversions{};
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
        const SqlToken& lit = sig[i + 1];
        const QString inner = lit.text.mid(1, lit.text.size() - 2);
        QDateTime dt;
        if (!IsoToDateTime(inner.trimmed(), dt))
          throw EOraError(oraLiteralMismatch, QStringLiteral("literal does not match format string"), lit.pos);
        const QString iso = o.text == u"DATE" ? DateToIso(dt) : TimestampToIso(dt);
        v.push_back({K::String, u'\'' + iso + u'\'', t.pos, lit.pos + lit.len});
        ++i;
        continue;
      }
      // date ± INTERVAL 'n' DAY|HOUR|MINUTE|SECOND: a number of days, which the
      // engine adds to a date. Other interval values are refused, not misread.
      if (t.kind == K::Ident && o.text == u"INTERVAL" && i + 1 < sig.size() && sig[i + 1].kind == K::String) {
        const SqlToken& lit = sig[i + 1];
        const QString unit = i + 2 < sig.size() && sig[i + 2].kind == K::Ident ? sig[i + 2].text.toUpper() : QString();
        static const QMap<QString, int> perDay{{QStringLiteral("DAY"), 1}, {QStringLiteral("HOUR"), 24},
                                               {QStringLiteral("MINUTE"), 1440}, {QStringLiteral("SECOND"), 86400}};
        bool number = false;
        const QString amount = lit.text.mid(1, lit.text.size() - 2).trimmed();
        amount.toDouble(&number);
        const bool added = !v.empty() && (v.back().op("+") || v.back().op("-"));
        const bool to = i + 3 < sig.size() && sig[i + 3].kind == K::Ident && sig[i + 3].text.toUpper() == u"TO";
        // Months and years added to a date: the interval's text, which ORA_ADD adds by calendar months.
        if (added && !to && (unit == u"MONTH" || unit == u"YEAR") && !amount.isEmpty() && amount.size() <= 9 &&
            std::all_of(amount.begin(), amount.end(), [](QChar ch) { return ch.isDigit(); })) {
          size_t last = i + 2;
          if (last + 3 < sig.size() && sig[last + 1].kind == K::LParen && sig[last + 2].kind == K::Number && sig[last + 3].kind == K::RParen)
            last += 3;
          const qint64 months = amount.toLongLong() * (unit == u"YEAR" ? 12 : 1);
          v.push_back({K::String, u'\'' + YmIntervalText(months) + u'\'', t.pos, sig[last].pos + sig[last].len});
          i = last;
          continue;
        }
        if (!added || !number || !perDay.contains(unit) || to)
          throw EOraError(3001, QStringLiteral("unimplemented feature: this INTERVAL value in the embedded database"), t.pos);
        size_t last = i + 2;
        if (last + 3 < sig.size() && sig[last + 1].kind == K::LParen && sig[last + 2].kind == K::Number && sig[last + 3].kind == K::RParen)
          last += 3;  // DAY(2): the precision of the field
        const int end = sig[last].pos + sig[last].len;
        v.push_back({K::LParen, QStringLiteral("("), t.pos, end});
        v.push_back({K::Number, amount, lit.pos, end});
        v.push_back({K::Op, QStringLiteral("/"), lit.pos, end});
        v.push_back({K::Number, QString::number(perDay.value(unit)), lit.pos, end});
        v.push_back({K::RParen, QStringLiteral(")"), lit.pos, end});
        i = last;
        continue;
      }
      v.push_back(o);
    }
    for (; !openWraps.empty(); openWraps.pop_back()) v.push_back(make(K::RParen, QStringLiteral(")"), v.back()));
    return sequences(v);
  }

  // Comparisons whose padding the sides' types decide: the left side gets an
  // explicit collation, which the engine prefers over a CHAR column's RTRIM.
  Toks collations(const Toks& v) const {
    QHash<int, bool> padded;
    for (const auto& c : FTypes.compares) padded.insert(c.at, c.padded);
    Toks r;
    r.reserve(v.size() + 2 * padded.size());
    for (const OTok& t : v) {
      if (t.kind == K::Op && padded.contains(t.src) &&
          (t.text == u"=" || t.text == u"<>" || t.text == u"!=" || t.text == u"^=" || t.text == u"<" || t.text == u">" ||
           t.text == u"<=" || t.text == u">=")) {
        r.push_back(word("COLLATE", t));
        r.push_back(make(K::Ident, padded.value(t.src) ? QStringLiteral("RTRIM") : QStringLiteral("BINARY"), t));
      }
      r.push_back(t);
    }
    return inListCollations(r);
  }

  // x [NOT] IN (list) whose elements decide the padding: one padding for all
  // goes on x; elements of different paddings make the list a chain of "="
  // (x evaluated once per element, so not when it takes a sequence value).
  Toks inListCollations(Toks v) const {
    if (FTypes.inLists.empty()) return v;
    QHash<int, const TypeConversions::InList*> lists;
    for (const auto& l : FTypes.inLists) lists.insert(l.at, &l);
    using P = TypeConversions::InList;
    auto collation = [](P::Padding p) { return p == P::Padded ? QStringLiteral("RTRIM") : QStringLiteral("BINARY"); };
    for (int j = int(v.size()) - 1; j > 0; --j) {
      if (!v[j].word("IN") || !lists.contains(v[j].src) || j + 1 >= int(v.size()) || v[j + 1].kind != K::LParen) continue;
      const P& list = *lists.value(v[j].src);
      const int n = int(v.size());
      const int close = matchForward(v, j + 1, n);
      const bool subquery = v[j + 2].word("SELECT") || v[j + 2].word("WITH");
      const auto parts = subquery ? std::vector<std::pair<int, int>>{{j + 1, close + 1}} : splitCommas(v, j + 2, close);
      const int opStart = v[j - 1].word("NOT") ? j - 1 : j;
      const int s = sideStart(v, opStart - 1);
      if (close < 0 || parts.size() != list.elements.size() || s < 0) continue;
      const OTok& o = v[j];
      const bool uniform = std::all_of(list.elements.begin(), list.elements.end(), [&](P::Padding p) { return p == list.elements[0]; });
      if (uniform) {
        v.insert(v.begin() + opStart, {word("COLLATE", o), make(K::Ident, collation(list.elements[0]), o)});
        continue;
      }
      if (!repeatable(v, s, opStart)) continue;
      const Toks x(v.begin() + s, v.begin() + opStart);
      Toks chain;
      if (opStart < j) chain.push_back(word("NOT", o));
      chain.push_back(make(K::LParen, QStringLiteral("("), o));
      for (size_t e = 0; e < parts.size(); ++e) {
        if (e) chain.push_back(word("OR", o));
        append(chain, x);
        if (list.elements[e] != P::Default) chain.insert(chain.end(), {word("COLLATE", o), make(K::Ident, collation(list.elements[e]), o)});
        chain.push_back(make(K::Op, QStringLiteral("="), o));
        chain.insert(chain.end(), v.begin() + parts[e].first, v.begin() + parts[e].second);
      }
      chain.push_back(make(K::RParen, QStringLiteral(")"), o));
      v.erase(v.begin() + s, v.begin() + close + 1);
      v.insert(v.begin() + s, chain.begin(), chain.end());
      j = s;
    }
    return v;
  }

  static QString nameOf(const OTok& t) {
    return t.quoted() ? t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : t.text;
  }
  // f(b => 5, a => 1): the engine's calls take values by position, so each
  // value passed by name goes in after a marker carrying its parameter's name
  // (see kArgumentNameType), which the stored function's call reads.
  static Toks namedArguments(Toks v) {
    for (size_t i = 1; i + 2 < v.size(); ++i) {
      if (!v[i + 1].op("=>") || !(v[i].kind == K::Ident || v[i].quoted()) ||
          !(v[i - 1].kind == K::LParen || v[i - 1].kind == K::Comma))
        continue;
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
  static QString sqlString(const QString& s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }

  // [schema.]sequence.NEXTVAL / CURRVAL → ORA_NEXTVAL('schema', 'sequence').
  // A row takes one value of a sequence however often the statement names
  // its NEXTVAL: later mentions read that value (ORA_CURRVAL), as the engine
  // computes a row's values left to right.
  static Toks sequences(const Toks& v) {
    Toks out;
    QSet<QString> taken;
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) {
      auto isName = [&](int k) { return k < n && (v[k].kind == K::Ident || v[k].kind == K::QuotedIdent); };
      auto isDot = [&](int k) { return k < n && v[k].kind == K::Dot; };
      auto pseudo = [&](int k) { return k < n && (v[k].word("NEXTVAL") || v[k].word("CURRVAL")); };
      if (isName(i) && (i == 0 || v[i - 1].kind != K::Dot)) {
        QString schema, seq;
        int last = -1;
        if (isDot(i + 1) && isName(i + 2) && isDot(i + 3) && pseudo(i + 4))
          schema = nameOf(v[i]), seq = nameOf(v[i + 2]), last = i + 4;
        else if (isDot(i + 1) && pseudo(i + 2))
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

  // "SCOTT.EMP" → "main".EMP when SCOTT is the session's schema, or the
  // name under which the schema's database is attached.
  void mapSchemas(Toks& v) {
    int n = int(v.size());
    for (int i = 0; i + 2 < n; ++i) {
      if ((v[i].kind == K::Ident || v[i].quoted()) && v[i + 1].kind == K::Dot &&
          (v[i + 2].kind == K::Ident || v[i + 2].quoted()) && (i == 0 || v[i - 1].kind != K::Dot)) {
        const QString db = FOptions.schemaName(nameOf(v[i]));
        // schema.function(...) of the session's own schema: the function (stored functions are the schema's).
        if (db == u"main" && i + 3 < n && v[i + 3].kind == K::LParen && !(i > 0 && v[i - 1].word("FROM"))) {
          v.erase(v.begin() + i, v.begin() + i + 2);
          n -= 2;
          continue;
        }
        if (!db.isEmpty()) v[i] = make(K::QuotedIdent, u'"' + db + u'"', v[i]);
      }
    }
  }

  // pkg.f(...), owner.f(...) and owner.pkg.f(...) in an expression: a stored
  // function of a package or of another schema, one quoted name for the
  // engine, which asks the PL/SQL interpreter for it by that name (the
  // arguments stay the statement's own expressions). The session's own
  // schema.f(...) is left to mapSchemas, which drops the schema.
  void storedFunctionCalls(Toks& v) {
    static const char* const before[] = {"SELECT", "WHERE", "AND", "OR", "NOT", "THEN", "ELSE", "WHEN", "CASE", "HAVING",
                                         "BY", "DISTINCT", "ALL", "PRIOR", "LIKE", "BETWEEN", "IN", "RETURN"};
    auto isName = [&](int k) { return k < int(v.size()) && (v[k].kind == K::Ident || v[k].quoted()); };
    auto upperName = [&](int k) { return v[k].quoted() ? nameOf(v[k]) : v[k].text.toUpper(); };
    for (int i = 0; i + 3 < int(v.size()); ++i) {
      if (!isName(i) || v[i + 1].kind != K::Dot || !isName(i + 2)) continue;
      if (i > 0 && v[i - 1].kind == K::Dot) continue;
      // Only where an expression starts: never a table and its column list (INTO t.x(a, b), ON t(c)).
      bool expression = i > 0 && (v[i - 1].kind == K::Op || v[i - 1].kind == K::Comma || v[i - 1].kind == K::LParen);
      for (const char* w : before)
        if (i > 0 && v[i - 1].word(w)) expression = true;
      if (!expression) continue;
      int last = -1;
      if (v[i + 3].kind == K::LParen) last = i + 2;
      else if (v[i + 3].kind == K::Dot && isName(i + 4) && i + 5 < int(v.size()) && v[i + 5].kind == K::LParen) last = i + 4;
      if (last < 0) continue;
      if (last + 2 < int(v.size()) && v[last + 2].op("+")) continue;  // an outer-join column: t.c(+)
      if (last == i + 2 && FOptions.schemaName(upperName(i)) == u"main") continue;
      QString name = upperName(i) + u'.' + upperName(i + 2);
      if (last == i + 4) name += u'.' + upperName(i + 4);
      OTok fused = make(K::QuotedIdent, u'"' + name + u'"', v[i]);
      fused.srcEnd = v[last].srcEnd;
      v.erase(v.begin() + i + 1, v.begin() + last + 1);
      v[i] = fused;
    }
  }

  static void collectQualifiers(const Toks& v, Translation& tr) {
    for (size_t i = 0; i + 2 < v.size(); ++i) {
      if ((v[i].kind == K::Ident || v[i].quoted()) && v[i + 1].kind == K::Dot &&
          (v[i + 2].kind == K::Ident || v[i + 2].quoted()) && (i == 0 || v[i - 1].kind != K::Dot)) {
        const QString n = nameOf(v[i]);
        if (std::find(tr.qualifiers.begin(), tr.qualifiers.end(), n) == tr.qualifiers.end()) tr.qualifiers.push_back(n);
      }
    }
  }

  // The heading the server gives an unnamed select item: its text without
  // blanks, upper-cased outside double quotes.
  QString headingOf(const OTok& a, const OTok& b) const { return ItemHeading(FText.mid(a.src, b.srcEnd - a.src)); }

  Toks headings(const Toks& v) {
    std::map<int, QString> inserts;  // insert AS "heading" before index
    std::set<int> distinctAt;        // UNIQUE → DISTINCT
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) {
      if (!v[i].word("SELECT")) continue;
      int a = i + 1;
      if (a < n && (v[a].word("DISTINCT") || v[a].word("UNIQUE") || v[a].word("ALL"))) {
        if (v[a].word("UNIQUE")) distinctAt.insert(a);
        ++a;
      }
      int depth = 0, start = a, k = a;
      auto item = [&](int s, int e) {
        if (e <= s) return;
        const OTok& last = v[e - 1];
        if (last.op("*")) return;
        bool plain = true;  // name(.name)*
        for (int j = s; j < e; ++j) {
          const bool nameTok = v[j].kind == K::Ident || v[j].quoted();
          if ((j - s) % 2 == 0 ? !(nameTok && (v[j].quoted() || !IsReservedWord(v[j].text))) : v[j].kind != K::Dot) {
            plain = false;
            break;
          }
        }
        // A lone pseudo-column becomes a call: it needs its heading too.
        const bool pseudo = e - s == 1 && (last.word("SYSDATE") || last.word("SYSTIMESTAMP") || last.word("USER") ||
                                           last.word("ROWNUM"));
        // ROWID read from a table whose key is its row id (RowIdKey.h) would be headed by the key's name.
        if (plain && (e - s) % 2 == 1 && last.word("ROWID")) {
          inserts[e] = QStringLiteral("ROWID");
          return;
        }
        if (plain && (e - s) % 2 == 1 && !pseudo) return;
        if (e - s >= 2 && (last.quoted() || (last.kind == K::Ident && !IsReservedWord(last.text)))) {
          const OTok& prev = v[e - 2];
          if (prev.word("AS") || prev.kind == K::RParen || prev.kind == K::String || prev.kind == K::Number ||
              prev.kind == K::Bind || prev.quoted() || prev.kind == K::Ident)
            return;  // it already has an alias
        }
        inserts[e] = headingOf(v[s], v[e - 1]);
      };
      for (; k < n; ++k) {
        if (v[k].kind == K::LParen) ++depth;
        else if (v[k].kind == K::RParen) {
          if (depth == 0) break;
          --depth;
        } else if (depth == 0 && v[k].kind == K::Comma) item(start, k), start = k + 1;
        else if (depth == 0 && (v[k].word("FROM") || v[k].word("INTO") || v[k].word("UNION") ||
                                v[k].word("MINUS") || v[k].word("INTERSECT") || v[k].word("EXCEPT")))
          break;
      }
      item(start, k);
    }
    if (inserts.empty() && distinctAt.empty()) return v;
    Toks out;
    for (int i = 0; i <= n; ++i) {
      auto it = inserts.find(i);
      if (it != inserts.end()) {
        const OTok& o = v[i - 1];
        out.push_back(word("AS", o));
        out.push_back(make(K::QuotedIdent, u'"' + QString(it->second).replace(u'"', QStringLiteral("\"\"")) + u'"', o));
      }
      if (i < n) out.push_back(distinctAt.count(i) ? word("DISTINCT", v[i]) : v[i]);
    }
    return out;
  }

  static bool clauseEnd(const OTok& t) {
    for (const char* w : {"GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "EXCEPT", "CONNECT", "START",
                          "FOR", "RETURNING", "WINDOW", "LIMIT", "FETCH", "OFFSET"})
      if (t.word(w)) return true;
    return false;
  }
  static bool blockEnd(const OTok& t) {
    for (const char* w : {"UNION", "MINUS", "INTERSECT", "EXCEPT", "FOR"})
      if (t.word(w)) return true;
    return false;
  }

  static bool marker(const Toks& v, int k) {
    return k + 2 < int(v.size()) && v[k].kind == K::LParen && v[k + 1].op("+") && v[k + 2].kind == K::RParen;
  }

  // Old-style outer joins: "a.x = b.y(+)" makes b the optional side. Each
  // query block's FROM list becomes its inner tables followed by LEFT JOINs of
  // the optional ones, the conditions that carry (+) going into their ON
  // clause. Inner blocks are rewritten first.
  Toks outerJoins(const Toks& v, int a, int b) {
    Toks w;
    bool any = false;
    for (int i = a; i < b; ++i) {
      if (v[i].kind == K::LParen && !marker(v, i)) {
        const int j = matchForward(v, i, b);
        w.push_back(v[i]);
        Toks inner = outerJoins(v, i + 1, j);
        w.insert(w.end(), inner.begin(), inner.end());
        w.push_back(v[j]);
        i = j;
        continue;
      }
      w.push_back(v[i]);
    }
    for (int k = 0; k < int(w.size()) && !any; ++k) any = marker(w, k);
    // Markers inside an expression's parentheses belong to the enclosing block.
    bool query = false;
    for (int k = 0, d = 0; k < int(w.size()) && !query; ++k) {
      if (w[k].kind == K::LParen) ++d;
      else if (w[k].kind == K::RParen) --d;
      else query = d == 0 && w[k].word("SELECT");
    }
    if (!any || (!query && a > 0)) return w;
    // The blocks of this level: from each SELECT to the next set operator.
    Toks out;
    const int n = int(w.size());
    int depth = 0, start = 0;
    for (int i = 0; i <= n; ++i) {
      if (i < n && w[i].kind == K::LParen) ++depth;
      else if (i < n && w[i].kind == K::RParen) --depth;
      const bool setOp = i < n && depth == 0 &&
                         (w[i].word("UNION") || w[i].word("MINUS") || w[i].word("INTERSECT") || w[i].word("EXCEPT"));
      if (i == n || setOp) {
        Toks block = joinBlock(Toks(w.begin() + start, w.begin() + i));
        out.insert(out.end(), block.begin(), block.end());
        if (i < n) out.push_back(w[i]);
        start = i + 1;
      }
    }
    return out;
  }

  struct FromItem {
    int a, b;      // its tokens
    QString name;  // alias, else table name
  };

  static EOraError joinError(int code, const char* message, const OTok& at) {
    return EOraError(code, QString::fromLatin1(message), at.src);
  }

  // The tables of a block with (+) joins and the conditions that join them.
  struct JoinTables {
    std::vector<FromItem> items;
    std::vector<Toks> on;             // each optional table's ON condition
    std::vector<std::set<int>> needs;  // optional table → tables its ON clause reads
    std::vector<bool> optional;
    Toks rest;  // the conditions left in WHERE
    int itemOf(const QString& name) const {
      for (size_t t = 0; t < items.size(); ++t)
        if (items[t].name == name) return int(t);
      return -1;
    }
  };

  static int firstMarker(const Toks& v, int x, int y) {
    for (int k = x; k < y; ++k)
      if (marker(v, k)) return k;
    return -1;
  }

  // The FROM list's tables, each with the name the conditions call it by.
  std::vector<FromItem> joinItems(const Toks& v, int from, int fromEnd) {
    std::vector<FromItem> items;
    for (auto [s, e] : splitCommas(v, from + 1, fromEnd)) {
      if (e <= s) throw joinError(903, "invalid table name", v[from]);
      for (int k = s; k < e; ++k)
        if (v[k].word("JOIN") || v[k].word("ON") || v[k].word("USING"))
          throw joinError(25156, "old style outer join (+) cannot be used with ANSI joins", v[k]);
      const OTok& last = v[e - 1];
      items.push_back({s, e, nameOf(last.kind == K::RParen ? v[s] : last)});
    }
    return items;
  }

  // The conditions joined by AND on the WHERE clause's level.
  static std::vector<std::pair<int, int>> whereConjuncts(const Toks& v, int where, int whereEnd) {
    std::vector<std::pair<int, int>> conj;
    bool between = false;
    int s = where + 1, depth = 0;
    for (int i = where + 1; i < whereEnd; ++i) {
      if (v[i].kind == K::LParen) ++depth;
      else if (v[i].kind == K::RParen) --depth;
      else if (depth == 0 && v[i].word("BETWEEN")) between = true;
      else if (depth == 0 && v[i].word("AND")) {
        if (between) between = false;
        else conj.push_back({s, i}), s = i + 1;
      }
    }
    conj.push_back({s, whereEnd});
    return conj;
  }

  // One condition [ca, cb): left in WHERE, or the ON condition of the one table it marks (+).
  void joinCondition(const Toks& v, int ca, int cb, JoinTables& j) {
    if (firstMarker(v, ca, cb) < 0) {
      if (!j.rest.empty()) j.rest.push_back(word("AND", v[ca]));
      j.rest.insert(j.rest.end(), v.begin() + ca, v.begin() + cb);
      return;
    }
    for (int k = ca; k < cb; ++k)
      if (v[k].word("OR") || (v[k].word("IN") && k + 1 < cb && v[k + 1].kind == K::LParen))
        throw joinError(1719, "outer join operator (+) not allowed in operand of OR or IN", v[k]);
    int outerT = -1;
    std::set<int> reads;
    Toks cond;
    for (int k = ca; k < cb; ++k) {
      if (marker(v, k)) {
        const int q = k >= 3 && v[k - 2].kind == K::Dot ? j.itemOf(nameOf(v[k - 3])) : -1;
        if (q < 0) {
          if (j.items.size() != 1)
            throw joinError(904, "invalid identifier: a column marked (+) needs its table's name or alias", v[k]);
          outerT = 0;
        } else if (outerT >= 0 && outerT != q) {
          throw joinError(1468, "a predicate may reference only one outer-joined table", v[k]);
        } else {
          outerT = q;
        }
        k += 2;
        continue;
      }
      if ((v[k].kind == K::Ident || v[k].quoted()) && k + 2 < cb && v[k + 1].kind == K::Dot &&
          (k == ca || v[k - 1].kind != K::Dot)) {
        // The table of a.b.c is b when a names a schema.
        int q = j.itemOf(nameOf(v[k]));
        if (k + 4 < cb && v[k + 3].kind == K::Dot && j.itemOf(nameOf(v[k + 2])) >= 0) q = j.itemOf(nameOf(v[k + 2]));
        const bool marked = marker(v, k + 3) || (k + 5 < cb && v[k + 3].kind == K::Dot && marker(v, k + 5));
        if (q >= 0 && !marked) reads.insert(q);
      }
      cond.push_back(v[k]);
    }
    if (reads.count(outerT)) reads.erase(outerT);
    j.optional[outerT] = true;
    j.needs[outerT].insert(reads.begin(), reads.end());
    if (!j.on[outerT].empty()) j.on[outerT].push_back(word("AND", v[ca]));
    j.on[outerT].insert(j.on[outerT].end(), cond.begin(), cond.end());
  }

  // Inner tables first, in their order, then each optional table once all
  // the tables its ON clause reads are placed; out receives the FROM list.
  void placeJoinTables(const Toks& v, JoinTables& j, Toks& out) {
    std::vector<bool> placed(j.items.size(), false);
    bool firstItem = true;
    for (size_t t = 0; t < j.items.size(); ++t) {
      if (j.optional[t]) continue;
      if (!firstItem) out.push_back(make(K::Comma, QStringLiteral(","), v[j.items[t].a]));
      out.insert(out.end(), v.begin() + j.items[t].a, v.begin() + j.items[t].b);
      placed[t] = true;
      firstItem = false;
    }
    for (size_t round = 0; round < j.items.size(); ++round) {
      bool progress = false;
      for (size_t t = 0; t < j.items.size(); ++t) {
        if (placed[t]) continue;
        bool ready = true;
        for (int r : j.needs[t]) ready = ready && placed[r];
        if (!ready) continue;
        const OTok& o = v[j.items[t].a];
        placed[t] = true;
        progress = true;
        if (firstItem) {
          // Nothing to join to: the server ignores the marker.
          out.insert(out.end(), v.begin() + j.items[t].a, v.begin() + j.items[t].b);
          if (!j.rest.empty()) j.rest.push_back(word("AND", o));
          j.rest.insert(j.rest.end(), j.on[t].begin(), j.on[t].end());
          firstItem = false;
          continue;
        }
        out.push_back(word("LEFT", o));
        out.push_back(word("JOIN", o));
        out.insert(out.end(), v.begin() + j.items[t].a, v.begin() + j.items[t].b);
        out.push_back(word("ON", o));
        out.insert(out.end(), j.on[t].begin(), j.on[t].end());
      }
      if (!progress) break;
    }
    for (size_t t = 0; t < j.items.size(); ++t)
      if (!placed[t]) throw joinError(1416, "two tables cannot be outer-joined to each other", v[j.items[t].a]);
  }

  // One query block whose WHERE carries (+) markers on its own level.
  Toks joinBlock(const Toks& v) {
    const int n = int(v.size());
    int from = -1, where = -1, whereEnd = n, fromEnd = -1;
    int depth = 0;
    for (int i = 0; i < n; ++i) {
      if (v[i].kind == K::LParen) ++depth;
      else if (v[i].kind == K::RParen) --depth;
      else if (depth == 0 && v[i].word("FROM") && from < 0) from = i;
      else if (depth == 0 && v[i].word("WHERE") && from >= 0 && where < 0) where = i, fromEnd = i;
      else if (depth == 0 && from >= 0 && clauseEnd(v[i])) {
        if (where >= 0 && whereEnd == n) whereEnd = i;
        if (fromEnd < 0) fromEnd = i;
      }
    }
    if (from < 0 || where < 0) {
      const int k = firstMarker(v, 0, n);
      if (k < 0) return v;
      throw joinError(30563, "outer join operator (+) is not allowed here", v[k]);
    }
    if (const int k = std::max(firstMarker(v, 0, where), firstMarker(v, whereEnd, n)); k >= 0)
      throw joinError(30563, "outer join operator (+) is not allowed here", v[k]);
    JoinTables j;
    j.items = joinItems(v, from, fromEnd);
    j.on.resize(j.items.size());
    j.needs.resize(j.items.size());
    j.optional.assign(j.items.size(), false);
    for (auto [ca, cb] : whereConjuncts(v, where, whereEnd)) joinCondition(v, ca, cb, j);
    Toks out(v.begin(), v.begin() + from + 1);
    placeJoinTables(v, j, out);
    if (!j.rest.empty()) {
      out.push_back(v[where]);
      out.insert(out.end(), j.rest.begin(), j.rest.end());
    }
    out.insert(out.end(), v.begin() + whereEnd, v.end());
    return out;
  }

  // Tokens of a text written here (upper case), all pointing at origin.
  static Toks snippet(const char* text, const OTok& origin) {
    Toks out;
    for (const SqlToken& t : SignificantTokens(QString::fromLatin1(text))) out.push_back(make(t.kind, t.text, origin));
    return out;
  }
  static void append(Toks& to, const Toks& from) { to.insert(to.end(), from.begin(), from.end()); }

  static bool hasWordAtTop(const Toks& v, const char* w1, const char* w2) {
    for (int k = 0, d = 0; k + 1 < int(v.size()); ++k) {
      if (v[k].kind == K::LParen) ++d;
      else if (v[k].kind == K::RParen) --d;
      else if (d == 0 && v[k].word(w1) && v[k + 1].word(w2)) return true;
    }
    return false;
  }

  // START WITH ... CONNECT BY [NOCYCLE] ... blocks become a recursive common
  // table expression in their FROM clause, walked depth first.
  Toks hierarchies(const Toks& v, int a, int b) {
    Toks w;
    for (int i = a; i < b; ++i) {
      if (v[i].kind == K::LParen) {
        const int j = matchForward(v, i, b);
        w.push_back(v[i]);
        append(w, hierarchies(v, i + 1, j));
        w.push_back(v[j]);
        i = j;
        continue;
      }
      w.push_back(v[i]);
    }
    if (!hasWordAtTop(w, "CONNECT", "BY")) return w;
    Toks out;
    const int n = int(w.size());
    int depth = 0, start = 0;
    for (int i = 0; i <= n; ++i) {
      if (i < n && w[i].kind == K::LParen) ++depth;
      else if (i < n && w[i].kind == K::RParen) --depth;
      const bool setOp = i < n && depth == 0 &&
                         (w[i].word("UNION") || w[i].word("MINUS") || w[i].word("INTERSECT") || w[i].word("EXCEPT"));
      if (i == n || setOp) {
        Toks block(w.begin() + start, w.begin() + i);
        append(out, hasWordAtTop(block, "CONNECT", "BY") ? connectBlock(block) : block);
        if (i < n) out.push_back(w[i]);
        start = i + 1;
      }
    }
    return out;
  }

  static bool columnName(const Toks& v, int k, int end) {
    const OTok& t = v[k];
    if (!(t.quoted() || (t.kind == K::Ident && !IsReservedWord(t.text)))) return false;
    for (const char* w : {"SYSDATE", "SYSTIMESTAMP", "USER", "ROWNUM", "LEVEL", "NOCYCLE", "TRUE", "FALSE"})
      if (t.word(w)) return false;
    if (k > 0 && v[k - 1].kind == K::Dot) return false;
    if (k + 1 < end && (v[k + 1].kind == K::Dot || v[k + 1].kind == K::LParen)) return false;
    return true;
  }

  // The condition [a, b) with its columns read from the row source q: bare
  // names get q as qualifier, the alias's own qualifier becomes q; subqueries
  // stay as they are. LEVEL becomes level.
  static Toks qualify(const Toks& v, int a, int b, const QString& alias, const char* q, const Toks& level) {
    Toks out;
    const OTok qual{K::Ident, QString::fromLatin1(q), 0, 0};
    for (int k = a; k < b; ++k) {
      const OTok& t = v[k];
      if (t.kind == K::LParen && k + 1 < b && v[k + 1].word("SELECT")) {
        const int j = matchForward(v, k, b);
        out.insert(out.end(), v.begin() + k, v.begin() + j + 1);
        k = j;
        continue;
      }
      if (t.word("LEVEL") && !(k > 0 && v[k - 1].kind == K::Dot)) {
        for (const OTok& l : level) out.push_back(make(l.kind, l.text, t));
        continue;
      }
      if ((t.kind == K::Ident || t.quoted()) && k + 2 < b && v[k + 1].kind == K::Dot && nameOf(t) == alias &&
          !(k > 0 && v[k - 1].kind == K::Dot)) {
        out.push_back(make(K::Ident, qual.text, t));
        continue;
      }
      if (columnName(v, k, b)) {
        out.push_back(make(K::Ident, qual.text, t));
        out.push_back(make(K::Dot, QStringLiteral("."), t));
      }
      out.push_back(t);
    }
    return out;
  }

  // What the server's parser refuses in a hierarchy's clauses: START WITH or
  // CONNECT BY without a condition (ORA-00936), a CONNECT BY condition with
  // no relational operator ("CONNECT BY LEVEL", ORA-00920), ORDER SIBLINGS
  // without BY (ORA-00924).
  template <class EndOf>
  static void checkHierarchyClauses(const Toks& v, int startWith, int connect, int siblings, const EndOf& endOf) {
    if (startWith >= 0 && endOf(startWith) <= startWith + 2) throw joinError(oraMissingExpression, "missing expression", v[startWith + 1]);
    const int c = connect + 2 + (v[connect + 2].word("NOCYCLE") ? 1 : 0);
    const int connectEnd = endOf(connect);
    if (connectEnd <= c) throw joinError(oraMissingExpression, "missing expression", v[c - 1]);
    bool relational = false;
    for (int k = c; k < connectEnd && !relational; ++k) {
      const OTok& t = v[k];
      relational = (t.kind == K::Op && (t.text == u"=" || t.text == u"<" || t.text == u">" || t.text == u"<=" || t.text == u">=" ||
                                        t.text == u"<>" || t.text == u"!=" || t.text == u"^=")) ||
                   t.word("IS") || t.word("LIKE") || t.word("IN") || t.word("BETWEEN") || t.word("EXISTS") ||
                   t.word("REGEXP_LIKE") || t.word("LNNVL");
    }
    if (!relational) throw joinError(920, "invalid relational operator", v[connectEnd - 1]);
    if (siblings >= 0 && !v[siblings + 2].word("BY")) throw joinError(924, "missing BY keyword", v[siblings + 1]);
  }

  // A hierarchical query block: where its clauses stand, its one row source,
  // and what the walk of its rows carries.
  struct Hierarchy {
    struct Carried {
      Toks anchor, step;  // the value on a root row, and on a child row
    };
    int n = 0, from = -1, where = -1, startWith = -1, connect = -1, siblings = -1;
    std::vector<int> marks;  // clause starts at depth 0
    QString alias;           // the name the block reads the walked rows by
    int tableEnd = -1;
    bool nocycle = false;
    Toks cond, key, keyCall;  // the CONNECT BY condition over A$ and H$; the PRIOR operands' key
    std::vector<Carried> carried;
    bool leafTest = false;
    int endOf(int at) const {
      int e = n;
      for (int m : marks)
        if (m > at && m < e) e = m;
      return e;
    }
  };

  static Hierarchy hierarchyClauses(const Toks& v) {
    Hierarchy h;
    h.n = int(v.size());
    const int n = h.n;
    for (int i = 0, d = 0; i < n; ++i) {
      if (v[i].kind == K::LParen) ++d;
      else if (v[i].kind == K::RParen) --d;
      if (d != 0 || v[i].kind != K::Ident) continue;
      const bool next = i + 1 < n;
      if (v[i].word("FROM") && h.from < 0) h.from = i, h.marks.push_back(i);
      else if (v[i].word("WHERE") && h.from >= 0 && h.where < 0) h.where = i, h.marks.push_back(i);
      else if (v[i].word("START") && next && v[i + 1].word("WITH")) h.startWith = i, h.marks.push_back(i);
      else if (v[i].word("CONNECT") && next && v[i + 1].word("BY")) h.connect = i, h.marks.push_back(i);
      else if (v[i].word("ORDER") && next && v[i + 1].word("SIBLINGS")) h.siblings = i, h.marks.push_back(i);
      else if ((v[i].word("ORDER") || v[i].word("GROUP")) && next && v[i + 1].word("BY")) h.marks.push_back(i);
      else if (v[i].word("HAVING")) h.marks.push_back(i);
    }
    return h;
  }

  // One row source: a table or view, or a subquery, with its alias.
  void hierarchySource(const Toks& v, Hierarchy& h) {
    const int fromEnd = h.endOf(h.from);
    for (int k = h.from + 1, d = 0; k < fromEnd; ++k) {
      if (v[k].kind == K::LParen) ++d;
      else if (v[k].kind == K::RParen) --d;
      else if (d == 0 && (v[k].kind == K::Comma || v[k].word("JOIN")))
        throw joinError(3001, "unimplemented feature: a hierarchical query over a join", v[k]);
    }
    h.tableEnd = fromEnd;
    const OTok& last = v[fromEnd - 1];
    if (fromEnd - h.from > 2 && (last.quoted() || (last.kind == K::Ident && !IsReservedWord(last.text))) &&
        v[fromEnd - 2].kind != K::Dot)
      h.alias = nameOf(last), h.tableEnd = fromEnd - 1;
    else if (last.kind == K::RParen)
      h.alias = QStringLiteral("H$SRC");
    else
      h.alias = nameOf(last);
  }

  // The PRIOR operands name the parent's columns; their values on the child
  // row, along the path, tell a loop.
  void hierarchyCondition(const Toks& v, Hierarchy& h) {
    const OTok& o = v[h.connect];
    int c = h.connect + 2;
    h.nocycle = c < h.n && v[c].word("NOCYCLE");
    if (h.nocycle) ++c;
    const int connectEnd = h.endOf(h.connect);
    Toks parentLevel = snippet("(H$.LEVEL$ + 1)", o);
    int k = c;
    while (k < connectEnd) {
      int p = k;
      while (p < connectEnd && !v[p].word("PRIOR")) ++p;
      append(h.cond, qualify(v, k, p, h.alias, "A$", parentLevel));
      if (p >= connectEnd) break;
      const int e = operandEnd(Toks(v.begin(), v.begin() + connectEnd), p);
      if (e == p) throw joinError(oraMissingExpression, "missing expression", v[p]);
      append(h.cond, snippet("(", v[p]));
      append(h.cond, qualify(v, p + 1, e + 1, h.alias, "H$", snippet("H$.LEVEL$", o)));
      append(h.cond, snippet(")", v[p]));
      if (!h.key.empty()) append(h.key, snippet(", CHR(1),", v[p]));
      append(h.key, qualify(v, p + 1, e + 1, h.alias, "A$", snippet("1", o)));
      k = e + 1;
    }
    if (h.cond.empty()) throw joinError(oraMissingExpression, "missing expression", o);
    h.keyCall = snippet("ORA_CONCAT(", o);
    append(h.keyCall, h.key.empty() ? snippet("NULL", o) : h.key);
    append(h.keyCall, snippet(")", o));
  }

  // SYS_CONNECT_BY_PATH at k: a column the walk carries, grown on each level.
  int carriedPath(const Toks& v, Hierarchy& h, Toks& out, int k, int y, const QString& name) {
    const OTok& o = v[h.connect];
    const int close = matchForward(v, k + 1, y);
    const auto args = splitCommas(v, k + 2, close);
    if (args.size() != 2) throw joinError(909, "invalid number of arguments", v[k]);
    const Toks value = qualify(v, args[0].first, args[0].second, h.alias, "A$", snippet("1", o));
    const Toks sep(v.begin() + args[1].first, v.begin() + args[1].second);
    Hierarchy::Carried c{snippet("ORA_CONCAT(", v[k]), snippet("ORA_CONCAT(H$.", v[k])};
    append(c.anchor, sep);
    c.anchor.push_back(make(K::Comma, QStringLiteral(","), v[k]));
    append(c.anchor, value);
    c.anchor.push_back(make(K::RParen, QStringLiteral(")"), v[k]));
    c.step.push_back(make(K::Ident, name, v[k]));
    c.step.push_back(make(K::Comma, QStringLiteral(","), v[k]));
    append(c.step, sep);
    c.step.push_back(make(K::Comma, QStringLiteral(","), v[k]));
    append(c.step, qualify(v, args[0].first, args[0].second, h.alias, "A$", snippet("(H$.LEVEL$ + 1)", o)));
    c.step.push_back(make(K::RParen, QStringLiteral(")"), v[k]));
    h.carried.push_back(c);
    out.push_back(make(K::Ident, name, v[k]));
    return close;
  }

  // The block itself reads the walked rows under the source's alias;
  // SYS_CONNECT_BY_PATH, CONNECT_BY_ROOT and CONNECT_BY_ISLEAF read columns
  // the walk carries for them.
  void hierarchyRange(const Toks& v, Hierarchy& h, Toks& out, int x, int y) {
    const OTok& o = v[h.connect];
    const int n = h.n, from = h.from;
    for (int k = x; k < y; ++k) {
      if (v[k].word("LEVEL") && !(k > 0 && v[k - 1].kind == K::Dot) && !(k + 1 < n && v[k + 1].kind == K::LParen)) {
        out.push_back(make(K::Ident, QStringLiteral("LEVEL$"), v[k]));
        const bool lone = k > 0 && k < from && (v[k - 1].word("SELECT") || v[k - 1].kind == K::Comma || v[k - 1].word("DISTINCT")) &&
                          (v[k + 1].kind == K::Comma || k + 1 == from);
        if (lone) out.push_back(word("AS", v[k])), out.push_back(make(K::QuotedIdent, QStringLiteral("\"LEVEL\""), v[k]));
        continue;
      }
      if (v[k].word("CONNECT_BY_ISLEAF")) {
        h.leafTest = true;
        out.push_back(make(K::Ident, QStringLiteral("ISLEAF$"), v[k]));
        continue;
      }
      const QString name = QStringLiteral("CARRIED%1$").arg(h.carried.size());
      if (v[k].word("SYS_CONNECT_BY_PATH") && k + 1 < y && v[k + 1].kind == K::LParen) {
        k = carriedPath(v, h, out, k, y, name);
        continue;
      }
      if (v[k].word("CONNECT_BY_ROOT") && k + 1 < y && columnName(v, k + 1, y)) {
        int e = k + 2;
        if (e + 1 < y && v[e].kind == K::Dot) e += 2;
        h.carried.push_back({qualify(v, k + 1, e, h.alias, "A$", snippet("1", o)), snippet("H$.", v[k])});
        h.carried.back().step.push_back(make(K::Ident, name, v[k]));
        out.push_back(make(K::Ident, name, v[k]));
        k = e - 1;
        continue;
      }
      out.push_back(v[k]);
    }
  }

  // The carried columns of the walk's anchor or step.
  static void carry(const Hierarchy& h, Toks& cte, bool anchor, const OTok& o) {
    for (size_t i = 0; i < h.carried.size(); ++i) {
      cte.push_back(make(K::Comma, QStringLiteral(","), o));
      append(cte, anchor ? h.carried[i].anchor : h.carried[i].step);
      if (anchor) cte.push_back(word("AS", o)), cte.push_back(make(K::Ident, QStringLiteral("CARRIED%1$").arg(i), o));
    }
  }

  // Siblings leave the queue in this order; the engine names result columns here.
  void siblingsOrder(const Toks& v, const Hierarchy& h, Toks& cte) {
    const int se = h.endOf(h.siblings);
    for (auto [ia, ib] : splitCommas(v, h.siblings + 3, se)) {
      cte.push_back(make(K::Comma, QStringLiteral(","), v[ia]));
      int k = ia;
      if (k + 2 < ib && v[k + 1].kind == K::Dot && nameOf(v[k]) == h.alias) k += 2;
      if (!(v[k].kind == K::Ident || v[k].quoted()) || (k + 1 < ib && !(v[k + 1].word("ASC") || v[k + 1].word("DESC"))))
        throw joinError(3001, "unimplemented feature: ORDER SIBLINGS BY an expression", v[ia]);
      cte.insert(cte.end(), v.begin() + k, v.begin() + ib);
    }
  }

  // The walk: a recursive WITH from the anchor (START WITH rows, or every
  // row) down the CONNECT BY condition, deepest level first.
  Toks hierarchyWalk(const Toks& v, const Hierarchy& h) {
    const OTok& o = v[h.connect];
    const Toks table(v.begin() + h.from + 1, v.begin() + h.tableEnd);
    // The path of keys tells a loop; without PRIOR there is no key, and a path
    // of empty keys would only grow with every level (CONNECT BY LEVEL <= n
    // would cost the square of n).
    Toks cte = snippet("(WITH RECURSIVE H$ AS (SELECT A$.*, 1 AS LEVEL$,", o);
    if (h.key.empty()) {
      append(cte, snippet("NULL AS PATH$", o));
    } else {
      append(cte, snippet("ORA_CONCAT(CHR(2),", o));
      append(cte, h.keyCall);
      append(cte, snippet(", CHR(2)) AS PATH$", o));
    }
    carry(h, cte, true, o);
    append(cte, snippet("FROM", o));
    append(cte, table);
    append(cte, snippet("A$", o));
    if (h.startWith >= 0) {
      append(cte, snippet("WHERE", v[h.startWith]));
      append(cte, qualify(v, h.startWith + 2, h.endOf(h.startWith), h.alias, "A$", snippet("1", o)));
    }
    if (h.key.empty()) {
      append(cte, snippet("UNION ALL SELECT A$.*, H$.LEVEL$ + 1, NULL", o));
    } else {
      append(cte, snippet("UNION ALL SELECT A$.*, H$.LEVEL$ + 1, ORA_CONCAT(H$.PATH$,", o));
      append(cte, h.keyCall);
      append(cte, snippet(", CHR(2))", o));
    }
    carry(h, cte, false, o);
    append(cte, snippet("FROM H$,", o));
    append(cte, table);
    append(cte, snippet("A$ WHERE (", o));
    append(cte, h.cond);
    append(cte, snippet(") AND ORA_CONNECT_LEVEL(H$.LEVEL$) = 1", o));
    if (!h.key.empty()) {
      // A row that is its own ancestor: left out under NOCYCLE, an error otherwise.
      append(cte, snippet(h.nocycle ? "AND INSTR(H$.PATH$, ORA_CONCAT(CHR(2)," : "AND ORA_CONNECT_CHECK(H$.PATH$, ORA_CONCAT(CHR(2),", o));
      append(cte, h.keyCall);
      append(cte, snippet(h.nocycle ? ", CHR(2))) = 0" : ", CHR(2))) = 1", o));
    }
    append(cte, snippet("ORDER BY LEVEL$ DESC", o));
    if (h.siblings >= 0) siblingsOrder(v, h, cte);
    if (h.leafTest) {
      // A leaf is a walked row that no row of the source has as its parent.
      append(cte, snippet(") SELECT H$.*, CASE WHEN EXISTS (SELECT 1 FROM", o));
      append(cte, table);
      append(cte, snippet("A$ WHERE", o));
      append(cte, h.cond);
      append(cte, snippet(") THEN 0 ELSE 1 END AS ISLEAF$ FROM H$)", o));
    } else {
      append(cte, snippet(") SELECT * FROM H$)", o));
    }
    return cte;
  }

  Toks connectBlock(const Toks& v) {
    Hierarchy h = hierarchyClauses(v);
    if (h.from < 0) throw joinError(923, "FROM keyword not found where expected", v[h.connect]);
    checkHierarchyClauses(v, h.startWith, h.connect, h.siblings, [&h](int at) { return h.endOf(at); });
    hierarchySource(v, h);
    hierarchyCondition(v, h);
    Toks head, tail;
    hierarchyRange(v, h, head, 0, h.from + 1);
    for (int m : h.marks) {
      if (m == h.from || m == h.startWith || m == h.connect || m == h.siblings) continue;
      hierarchyRange(v, h, tail, m, h.endOf(m));
    }
    Toks out = head;
    append(out, hierarchyWalk(v, h));
    out.push_back(make(K::QuotedIdent, u'"' + QString(h.alias).replace(u'"', QStringLiteral("\"\"")) + u'"', v[h.from]));
    append(out, tail);
    return out;
  }

  // The parts of the query block whose WHERE is at index where.
  struct WhereParts {
    int end = -1;                            // the index after the condition
    std::vector<std::pair<int, int>> conj;   // the terms of its top-level AND chain
    std::vector<bool> comparison;            // whether each term is one comparison (empty: not known)
    bool unsure = false;                     // an OR whose level is not known
    int select = -1, from = -1;              // the block's SELECT and FROM (-1 when not found)
    int stop = -1;                           // the index a LIMIT of the block goes before
    bool groupsOrOrders = false;             // DISTINCT, GROUP BY, HAVING or ORDER BY, or a set operation's operand
  };

  // A statement's outline from the parse tree, read when a pass first needs it.
  const StatementOutline* outline() const {
    if (!FOutlineRead) {
      FOutlineRead = true;
      const QString head = FText.trimmed().left(6);
      if (FText.contains(QLatin1String("ROWNUM"), Qt::CaseInsensitive) || head.compare(u"UPDATE", Qt::CaseInsensitive) == 0 ||
          head.compare(u"DELETE", Qt::CaseInsensitive) == 0)
        FOutline = OutlineFromTree(FText);
    }
    return FOutline ? &*FOutline : nullptr;
  }

  // The first index from `from` on whose token is at or after source offset `at`.
  static int indexAt(const Toks& v, int from, int at) {
    while (from < int(v.size()) && v[from].src < at) ++from;
    return from;
  }

  // The block's parts as the parse tree has them; nullopt when the grammar did
  // not read the text or the earlier passes rewrote the block's WHERE.
  std::optional<WhereParts> treeWhere(const Toks& v, int where) const {
    const StatementOutline* o = outline();
    if (!o) return std::nullopt;
    const int n = int(v.size());
    for (const StatementOutline::Block& b : o->blocks) {
      if (b.where != v[where].src) continue;
      WhereParts w;
      int k = where + 1;
      for (size_t c = 0; c < b.conjuncts.size(); ++c) {
        if (c > 0) {
          if (k >= n || !v[k].word("AND")) return std::nullopt;
          ++k;
        }
        if (k >= n || v[k].src != b.conjuncts[c].first) return std::nullopt;
        const int e = indexAt(v, k, b.conjuncts[c].second);
        if (e <= k) return std::nullopt;
        w.conj.push_back({k, e});
        k = e;
      }
      w.end = k;
      w.comparison = b.comparisons;
      w.stop = indexAt(v, k, b.stop);
      for (int j = where - 1; j >= 0 && b.select >= 0 && (w.select < 0 || w.from < 0); --j) {
        if (w.from < 0 && v[j].src == b.from && v[j].word("FROM")) w.from = j;
        if (v[j].src == b.select && v[j].word("SELECT")) w.select = j;
      }
      if (b.select >= 0 && (w.select < 0 || w.from < 0)) return std::nullopt;
      w.groupsOrOrders = b.distinct || b.groups || b.orders || b.setOperand;
      return w;
    }
    return std::nullopt;
  }

  // The block's parts found from the tokens, for a text the grammar does not read.
  static WhereParts scannedWhere(const Toks& v, int where) {
    const int n = int(v.size());
    WhereParts w;
    int depth = 0, end = where + 1, start = where + 1;
    bool between = false;
    for (; end < n; ++end) {
      const OTok& t = v[end];
      if (t.kind == K::LParen) ++depth;
      else if (t.kind == K::RParen) {
        if (depth == 0) break;
        --depth;
      } else if (depth == 0 && clauseEnd(t)) break;
      else if (depth == 0 && t.word("BETWEEN")) between = true;
      else if (depth == 0 && t.word("AND")) {
        if (between) between = false;
        else w.conj.push_back({start, end}), start = end + 1;
      }
    }
    w.conj.push_back({start, end});
    w.end = end;
    for (int k = where + 1; k < end; ++k) w.unsure = w.unsure || v[k].word("OR");
    int stop = end;
    depth = 0;
    for (; stop < n; ++stop) {
      const OTok& t = v[stop];
      if (t.kind == K::LParen) ++depth;
      else if (t.kind == K::RParen) {
        if (depth == 0) break;
        --depth;
      } else if (depth == 0 && (blockEnd(t) || t.word("LIMIT"))) break;
    }
    w.stop = stop;
    std::tie(w.select, w.from) = blockHead(v, where);
    for (const char* op : {"UNION", "INTERSECT", "MINUS", "EXCEPT"})  // an operand of a set operation
      if ((stop < n && v[stop].word(op)) || (w.select > 0 && v[w.select - 1].word(op)) ||
          (w.select > 1 && v[w.select - 1].word("ALL") && v[w.select - 2].word(op)))
        w.groupsOrOrders = true;
    if (w.select >= 0 && (v[w.select + 1].word("DISTINCT") || v[w.select + 1].word("UNIQUE"))) w.groupsOrOrders = true;
    depth = 0;
    for (int j = end; j < stop; ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && (v[j].word("GROUP") || v[j].word("ORDER") || v[j].word("HAVING"))) w.groupsOrOrders = true;
    }
    return w;
  }

  // "WHERE ... AND ROWNUM <= n" → the same block with "LIMIT n". The block's
  // clauses are placed by the parse tree; only a text the grammar does not
  // read has them found from its tokens.
  Toks rownumLimits(Toks v) {
    for (int i = 0; i < int(v.size()); ++i) {
      if (!v[i].word("WHERE")) continue;
      const int n = int(v.size());
      std::optional<WhereParts> tree = treeWhere(v, i);
      const WhereParts w = tree ? std::move(*tree) : scannedWhere(v, i);
      const int end = w.end;
      const std::vector<std::pair<int, int>>& conj = w.conj;
      if (w.unsure) continue;  // ROWNUM under OR has no LIMIT form
      for (size_t c = 0; c < conj.size(); ++c) {
        auto [s, e] = conj[c];
        if (e - s < 3 || (c < w.comparison.size() && !w.comparison[c])) continue;
        Toks limit;
        const OTok& o = v[s];
        auto rel = [&](const OTok& op, bool rownumLeft) -> QString {
          const QString t = op.text;
          if (rownumLeft) return t == u"<=" ? QStringLiteral("LE") : t == u"<" ? QStringLiteral("LT") : t == u"=" ? QStringLiteral("EQ") : QString();
          return t == u">=" ? QStringLiteral("LE") : t == u">" ? QStringLiteral("LT") : t == u"=" ? QStringLiteral("EQ") : QString();
        };
        // ROWNUM > n and ROWNUM >= n: no row passes once n exceeds 1 (the first row would be number 1).
        auto lower = [&](const OTok& op, bool rownumLeft) -> QString {
          const QString t = op.text;
          if (rownumLeft) return t == u">" ? QStringLiteral("GT") : t == u">=" ? QStringLiteral("GE") : QString();
          return t == u"<" ? QStringLiteral("GT") : t == u"<=" ? QStringLiteral("GE") : QString();
        };
        QString kind;
        Toks expr, high;
        if (v[s].word("ROWNUM") && v[s + 1].word("BETWEEN")) {
          int between = -1;
          for (int j = s + 2, depth = 0; j < e && between < 0; ++j) {
            if (v[j].kind == K::LParen) ++depth;
            else if (v[j].kind == K::RParen) --depth;
            else if (depth == 0 && v[j].word("AND")) between = j;
          }
          if (between > s + 2 && between + 1 < e) {
            kind = QStringLiteral("BETWEEN");
            expr.assign(v.begin() + s + 2, v.begin() + between);
            high.assign(v.begin() + between + 1, v.begin() + e);
          }
        } else if (v[s].word("ROWNUM") && v[s + 1].kind == K::Op) {
          kind = rel(v[s + 1], true);
          if (kind.isEmpty()) kind = lower(v[s + 1], true);
          expr.assign(v.begin() + s + 2, v.begin() + e);
        } else if (v[e - 1].word("ROWNUM") && v[e - 2].kind == K::Op) {
          kind = rel(v[e - 2], false);
          if (kind.isEmpty()) kind = lower(v[e - 2], false);
          expr.assign(v.begin() + s, v.begin() + e - 2);
        }
        auto rownum = [](const OTok& t) { return t.word("ROWNUM"); };
        if (kind.isEmpty() || std::any_of(expr.begin(), expr.end(), rownum) || std::any_of(high.begin(), high.end(), rownum))
          continue;
        auto paren = [&](const Toks& x) {
          Toks r{make(K::LParen, QStringLiteral("("), o)};
          r.insert(r.end(), x.begin(), x.end());
          r.push_back(make(K::RParen, QStringLiteral(")"), o));
          return r;
        };
        // The number of rows ROWNUM <= n lets through: FLOOR(n), never below
        // zero (the engine reads a negative LIMIT as none, a fraction not at
        // all); for ROWNUM < n CEIL(n) - 1.
        auto count = [&](const Toks& n, bool below) {
          Toks r{word("MAX", o), make(K::LParen, QStringLiteral("("), o), make(K::Number, QStringLiteral("0"), o),
                 make(K::Comma, QStringLiteral(","), o), word(below ? "CEIL" : "FLOOR", o)};
          append(r, paren(n));
          if (below) r.insert(r.end(), {make(K::Op, QStringLiteral("-"), o), make(K::Number, QStringLiteral("1"), o)});
          r.push_back(make(K::RParen, QStringLiteral(")"), o));
          return r;
        };
        if (kind == u"LE") limit = count(expr, false);
        else if (kind == u"LT") limit = count(expr, true);
        else if (kind == u"BETWEEN") {
          // ROWNUM BETWEEN a AND b: the first b rows when a <= 1, else none.
          limit = {word("CASE", o), word("WHEN", o)};
          append(limit, paren(expr));
          limit.insert(limit.end(), {make(K::Op, QStringLiteral("<="), o), make(K::Number, QStringLiteral("1"), o), word("THEN", o)});
          append(limit, count(high, false));
          limit.insert(limit.end(), {word("ELSE", o), make(K::Number, QStringLiteral("0"), o), word("END", o)});
        } else {
          // EQ: one row when n = 1; GT/GE: all rows when n < 1 (n <= 1), else none.
          const char* test = kind == u"EQ" ? "=" : kind == u"GT" ? "<" : "<=";
          const char* pass = kind == u"EQ" ? "1" : "-1";
          limit = {word("CASE", o), word("WHEN", o)};
          Toks p = paren(expr);
          limit.insert(limit.end(), p.begin(), p.end());
          for (const OTok& t : {make(K::Op, QString::fromLatin1(test), o), make(K::Number, QStringLiteral("1"), o),
                                word("THEN", o), make(K::Number, QString::fromLatin1(pass), o), word("ELSE", o),
                                make(K::Number, QStringLiteral("0"), o), word("END", o)})
            limit.push_back(t);
        }
        // Where the block ends: the LIMIT goes there.
        const int blockStop = w.stop;
        if (blockStop < n && v[blockStop].word("LIMIT")) continue;
        if (numbersBeforeGrouping(v, w)) {
          // The server numbers rows as the FROM clause yields them, before
          // grouping, DISTINCT, aggregates and ORDER BY: the numbered rows
          // become the block's row source.
          std::vector<std::pair<int, int>> rest;
          for (size_t r = 0; r < conj.size(); ++r)
            if (r != c) rest.push_back(conj[r]);
          v = rownumSource(v, i, w, rest, limit);
          break;
        }
        Toks out(v.begin(), v.begin() + blockStop);
        out.push_back(word("LIMIT", o));
        out.insert(out.end(), limit.begin(), limit.end());
        // OFFSET keeps the engine from merging the block into a query around
        // it (a view, a subquery) and taking the first rows after that one sorts.
        if (!(blockStop < n && (v[blockStop].word("OFFSET") || v[blockStop].word("FETCH"))))
          out.insert(out.end(), {word("OFFSET", o), make(K::Number, QStringLiteral("0"), o)});
        out.insert(out.end(), v.begin() + blockStop, v.end());
        // Remove the conjunct (with its AND), or the whole WHERE when it was alone.
        if (conj.size() == 1) out.erase(out.begin() + i, out.begin() + end);
        else if (c + 1 < conj.size()) out.erase(out.begin() + s, out.begin() + e + 1);
        else out.erase(out.begin() + s - 1, out.begin() + e);
        v = std::move(out);
        break;
      }
    }
    return v;
  }

  // Forms the engine does not run: refused with the server's "unimplemented
  // feature" rather than handed on to be misread.
  static void refuseUnbuilt(const Toks& v) {
    auto refuse = [](const OTok& t, const QString& what) {
      throw EOraError(3001, QStringLiteral("unimplemented feature: %1 in the embedded database").arg(what), t.src);
    };
    if (v.size() > 1 && v[0].word("MERGE") && v[1].word("INTO")) refuse(v[0], QStringLiteral("MERGE"));
    if (v.size() > 1 && v[0].word("INSERT") && (v[1].word("ALL") || v[1].word("FIRST"))) refuse(v[1], QStringLiteral("multi-table INSERT"));
    for (size_t i = 0; i + 2 < v.size(); ++i)
      if (v[i].word("GROUP") && v[i + 1].word("BY") &&
          (v[i + 2].word("ROLLUP") || v[i + 2].word("CUBE") || (v[i + 2].word("GROUPING") && i + 3 < v.size() && v[i + 3].word("SETS"))))
        refuse(v[i + 2], QStringLiteral("GROUP BY ") + v[i + 2].text);
    for (size_t i = 0; i + 2 < v.size(); ++i)
      if (v[i].word("KEEP") && v[i + 1].kind == K::LParen && v[i + 2].word("DENSE_RANK")) refuse(v[i], QStringLiteral("KEEP (DENSE_RANK ...)"));
    // A read-only or serializable transaction, rows kept per session or
    // transaction, and numbers the table generates itself would all be
    // taken as plain statements and tables: refused rather than half kept.
    if (v.size() > 1 && v[0].word("SET") && v[1].word("TRANSACTION")) refuse(v[0], QStringLiteral("SET TRANSACTION"));
    if (v.size() > 1 && v[0].word("ALTER") && v[1].word("SEQUENCE")) refuse(v[0], QStringLiteral("ALTER SEQUENCE"));
    // A deferred constraint is checked at COMMIT on the server; the engine would check each statement.
    if (v.size() > 2 && (v[0].word("CREATE") || v[0].word("ALTER")) && v[1].word("TABLE"))
      for (size_t i = 2; i + 1 < v.size(); ++i)
        if (v[i].word("INITIALLY") && v[i + 1].word("DEFERRED")) refuse(v[i], QStringLiteral("deferred constraints"));
    if (v.size() > 1 && v[0].word("SET") && (v[1].word("CONSTRAINT") || v[1].word("CONSTRAINTS")))
      refuse(v[0], QStringLiteral("SET CONSTRAINTS"));
    if (!v.empty() && v[0].word("UPDATE"))
      for (size_t i = 1; i + 1 < v.size(); ++i)
        if (v[i].op("=") && v[i + 1].word("DEFAULT")) refuse(v[i + 1], QStringLiteral("SET column = DEFAULT"));
    if (v.size() > 2 && v[0].word("CREATE") && (v[1].word("GLOBAL") || v[1].word("PRIVATE")) && v[2].word("TEMPORARY"))
      refuse(v[1], QStringLiteral("temporary tables"));
    if (v.size() > 2 && (v[0].word("CREATE") || v[0].word("ALTER")) && v[1].word("TABLE"))
      for (size_t i = 2; i + 1 < v.size(); ++i)
        if (v[i].word("AS") && v[i + 1].word("IDENTITY")) refuse(v[i + 1], QStringLiteral("identity columns"));
  }

  // ---- what the server refuses in a query block ----

  // The keywords and commas of INSERT and UPDATE, and a select item followed
  // by a literal, refused with the server's words rather than the engine's
  // "not properly ended": INSERT without INTO (ORA-00925), UPDATE without SET
  // (ORA-00971), VALUES items without a comma between them (ORA-00917) or
  // naming a column (ORA-00984), "SELECT 1 2" (ORA-00923).
  static void checkStatementShape(const Toks& v) {
    const int n = int(v.size());
    if (n < 2) return;
    auto operand = [](const OTok& t) { return t.kind == K::Number || t.kind == K::String || t.kind == K::Ident || t.quoted(); };
    if (v[0].word("INSERT") && !(v[1].word("INTO") || v[1].word("ALL") || v[1].word("FIRST")))
      throw EOraError(925, QStringLiteral("missing INTO keyword"), v[1].src);
    if (v[0].word("UPDATE")) {
      int k = 1;
      QString schema, table;
      if (v[k].kind == K::LParen) k = matchForward(v, k, n) + 1;
      else if (!tableRef(v, k, schema, table)) return;
      if (k < n && v[k].kind != K::Op && nameTok(v[k]) && !v[k].word("SET")) ++k;  // the alias
      if (k >= n || !v[k].word("SET")) throw EOraError(971, QStringLiteral("missing SET keyword"), k < n ? v[k].src : v[n - 1].srcEnd);
    }
    for (int i = 0; i + 1 < n; ++i) {
      if (!(v[i].word("VALUES") && v[i + 1].kind == K::LParen) || !(v[0].word("INSERT"))) continue;
      const int close = matchForward(v, i + 1, n);
      for (auto [a, b] : splitCommas(v, i + 2, close)) {
        for (int k = a; k + 1 < b; ++k)
          if (operand(v[k]) && !reservedWord(v[k]) && (v[k + 1].kind == K::Number || v[k + 1].kind == K::String))
            throw EOraError(917, QStringLiteral("missing comma"), v[k + 1].src);
        if (b == a + 1 && v[a].kind == K::Ident && !pseudoColumn(v[a]) && !reservedWord(v[a]))
          throw EOraError(984, QStringLiteral("column not allowed here"), v[a].src);
      }
      break;
    }
    // SELECT 1 2 FROM ...: a literal where an alias or FROM belongs.
    for (int s = 0; s + 2 < n; ++s) {
      if (!v[s].word("SELECT")) continue;
      for (int k = s + 1, depth = 0; k + 1 < n; ++k) {
        if (v[k].kind == K::LParen) ++depth;
        else if (v[k].kind == K::RParen && --depth < 0) break;
        if (depth > 0) continue;
        if (v[k].word("FROM") || v[k].word("INTO")) break;
        if ((v[k].kind == K::Number || v[k].kind == K::String || v[k].kind == K::RParen) &&
            (v[k + 1].kind == K::Number || v[k + 1].kind == K::String))
          throw EOraError(923, QStringLiteral("FROM keyword not found where expected"), v[k + 1].src);
      }
    }
  }
  static bool reservedWord(const OTok& t) { return t.kind == K::Ident && IsReservedWord(t.text); }

  // A JOIN needs its ON or USING (ORA-00905), and a condition needs a
  // comparison: "WHERE ename" is ORA-00920, where the engine would read the
  // value as true or false.
  static void checkJoinsAndConditions(const Toks& v) {
    const int n = int(v.size());
    auto reserved = [](const OTok& t) { return t.kind == K::Ident && IsReservedWord(t.text); };
    for (int j = 0; j < n; ++j) {
      if (!v[j].word("JOIN") || (j > 0 && (v[j - 1].word("CROSS") || v[j - 1].word("NATURAL")))) continue;
      if (j > 1 && v[j - 1].word("OUTER") && v[j - 2].word("NATURAL")) continue;
      int k = j + 1;
      if (k < n && v[k].kind == K::LParen) k = matchForward(v, k, n) + 1;
      else {
        if (k < n && nameTok(v[k])) ++k;
        while (k + 1 < n && v[k].kind == K::Dot && nameTok(v[k + 1])) k += 2;
        if (k < n && v[k].kind == K::Op && v[k].text == u"@") k += 2;  // a database link
      }
      if (k < n && v[k].word("AS")) ++k;
      if (k < n && nameTok(v[k]) && !reserved(v[k])) ++k;  // the alias
      if (k >= n || !(v[k].word("ON") || v[k].word("USING")))
        throw EOraError(905, QStringLiteral("missing keyword"), k < n ? v[k].src : v[n - 1].srcEnd);
    }
    for (int w = 0; w < n; ++w) {
      if (!(v[w].word("WHERE") || v[w].word("HAVING") || v[w].word("AND") || v[w].word("OR"))) continue;
      if (v[w].word("AND") && w > 1) {
        // The AND of BETWEEN x AND y joins no conditions.
        bool between = false;
        for (int k = w - 1; k >= 0 && !between; --k) {
          if (v[k].word("BETWEEN")) between = true;
          if (v[k].kind == K::RParen || v[k].word("WHERE") || v[k].word("AND") || v[k].word("OR") || v[k].word("WHEN")) break;
        }
        if (between) continue;
      }
      // A lone column or text up to the end of the condition (numbers and
      // TRUE/FALSE stand for truth values the engine's own callers write).
      int k = w + 1;
      if (k < n && (nameTok(v[k]) || v[k].kind == K::String) && !reserved(v[k]) && !pseudoColumn(v[k])) {
        ++k;
        while (k + 1 < n && v[k].kind == K::Dot && nameTok(v[k + 1])) k += 2;
        const bool ends = k >= n || v[k].kind == K::RParen || v[k].word("AND") || v[k].word("OR") || v[k].word("ORDER") ||
                          v[k].word("GROUP") || v[k].word("HAVING") || v[k].word("UNION") || v[k].word("MINUS") ||
                          v[k].word("INTERSECT") || v[k].word("CONNECT") || v[k].word("START") || v[k].word("THEN");
        if (ends) throw EOraError(920, QStringLiteral("invalid relational operator"), k < n ? v[k].src : v[n - 1].srcEnd);
      }
    }
  }

  // Pseudo-columns and words that stand as operands without naming a column.
  static bool pseudoColumn(const OTok& t) {
    for (const char* w : {"SYSDATE", "SYSTIMESTAMP", "USER", "ROWNUM", "LEVEL", "ROWID", "NULL", "CURRENT_DATE",
                          "CURRENT_TIMESTAMP", "UID", "TRUE", "FALSE"})
      if (t.word(w)) return true;
    return false;
  }

  // A plain column reference (name or q.name) filling [a, b), ignoring an alias: its
  // last name, or empty.
  static QString plainColumn(const Toks& v, int a, int b) {
    if (b - a >= 2 && nameTok(v[b - 1]) && (v[b - 2].word("AS") || (nameTok(v[b - 2]) && b - a == 2) ||
                                            (b - a == 4 && v[b - 3].kind == K::Dot)))
      b -= v[b - 2].word("AS") ? 2 : 1;  // the alias
    if (b - a == 1 && nameTok(v[a]) && !pseudoColumn(v[a])) return nameOf(v[a]);
    if (b - a == 3 && nameTok(v[a]) && v[a + 1].kind == K::Dot && nameTok(v[a + 2])) return nameOf(v[a + 2]);
    return QString();
  }

  // Each query block: a select list without empty items (ORA-00936), a FROM
  // clause (ORA-00923), and with aggregates or GROUP BY only grouped plain
  // columns in the select list and ORDER BY (ORA-00937, ORA-00979).
  static void checkQueryBlocks(const Toks& v) {
    const int n = int(v.size());
    for (int s = 0; s < n; ++s) {
      if (!v[s].word("SELECT")) continue;
      int depth = 0, from = -1, group = -1, having = -1, order = -1, end = n, intoAt = -1;
      std::vector<std::pair<int, int>> items;
      int itemStart = s + 1;
      if (itemStart < n && (v[itemStart].word("DISTINCT") || v[itemStart].word("UNIQUE") || v[itemStart].word("ALL"))) ++itemStart;
      for (int k = s + 1; k < n; ++k) {
        const OTok& t = v[k];
        if (t.kind == K::LParen) ++depth;
        else if (t.kind == K::RParen) {
          if (--depth < 0) {
            end = k;
            break;
          }
        } else if (depth == 0) {
          if (from < 0 && (t.kind == K::Comma || t.word("FROM") || t.word("INTO"))) {
            items.push_back({itemStart, k});
            itemStart = k + 1;
            if (!t.word("FROM") && !t.word("INTO")) continue;
            if (t.word("INTO")) {
              intoAt = k;
              continue;
            }
            from = k;
          } else if (t.word("GROUP") && k + 1 < n && v[k + 1].word("BY")) group = k;
          else if (t.word("HAVING")) having = k;
          else if (t.word("ORDER") && k + 1 < n && v[k + 1].word("BY")) order = k;
          else if (t.word("UNION") || t.word("MINUS") || t.word("INTERSECT") || t.word("EXCEPT")) {
            end = k;
            break;
          }
        }
      }
      if (from < 0) {
        // "SELECT a FORM t": an alias followed by another word where FROM belongs.
        for (int k = s + 2; k + 1 < end; ++k)
          if (nameTok(v[k]) && nameTok(v[k + 1]) && (isOperand(v[k - 1]) || v[k - 1].kind == K::RParen) && !v[k - 1].word("SELECT") &&
              !v[k - 1].word("DISTINCT") && !v[k - 1].word("AS") && v[k - 1].kind != K::Dot)
            throw EOraError(923, QStringLiteral("FROM keyword not found where expected"), v[k].src);
        if (depth > 0) throw EOraError(907, QStringLiteral("missing right parenthesis"), v[n - 1].srcEnd);
        // Every query block of the server names its rows' source (the engine's
        // own WITH RECURSIVE form, which the server has not, keeps its rules).
        if (n > 1 && v[0].word("WITH") && v[1].word("RECURSIVE")) continue;
        throw EOraError(923, QStringLiteral("FROM keyword not found where expected"), v[qMax(s, end - 1)].srcEnd);
      }
      for (auto [a, b] : items)
        if (a >= b) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[qMin(a, n - 1)].src);
      // Aggregates on the block's own level (window functions are not).
      bool aggregate = false;
      for (auto [a, b] : items)
        for (int k = a; k < b; ++k) {
          if (v[k].kind == K::LParen) k = matchForward(v, k, b);
          else if (aggregateName(v[k]) && k + 1 < b && v[k + 1].kind == K::LParen) {
            const int close = matchForward(v, k + 1, b);
            if (!(close + 1 < b && (v[close + 1].word("OVER") || v[close + 1].word("WITHIN") || v[close + 1].word("KEEP"))) ||
                v[k].word("LISTAGG"))
              aggregate = aggregate || !(close + 1 < b && v[close + 1].word("OVER"));
            // An aggregate of aggregates (MAX(COUNT(*)) over groups) is not run here.
            if (!(close + 1 < b && v[close + 1].word("OVER")))
              for (int j = k + 2; j < close; ++j) {
                if (v[j].kind == K::LParen && j + 1 < close && v[j + 1].word("SELECT")) j = matchForward(v, j, close);
                else if (aggregateName(v[j]) && j + 1 < close && v[j + 1].kind == K::LParen) {
                  const int inner = matchForward(v, j + 1, close);
                  if (!(inner + 1 < close && v[inner + 1].word("OVER")))
                    throw EOraError(3001, QStringLiteral("unimplemented feature: an aggregate of aggregates in the embedded database"), v[j].src);
                }
              }
            k = close;
          }
        }
      if (!aggregate && group < 0) continue;
      if (group >= 0 && (v[group + 2].word("ROLLUP") || v[group + 2].word("CUBE") || v[group + 2].word("GROUPING"))) continue;
      // The clauses after ORDER BY that are no ordering keys.
      int orderEnd = end;
      if (order >= 0)
        for (int k = order + 2, depth = 0; k < end; ++k) {
          if (v[k].kind == K::LParen) ++depth;
          else if (v[k].kind == K::RParen) --depth;
          else if (depth == 0 && (v[k].word("FETCH") || v[k].word("OFFSET") || v[k].word("FOR") || v[k].word("LIMIT"))) {
            orderEnd = k;
            break;
          }
        }
      QSet<QString> grouped;  // every name the GROUP BY clause mentions
      if (group >= 0) {
        const int groupEnd = having > group ? having : order > group ? order : end;
        for (int k = group + 2; k < groupEnd; ++k)
          if (nameTok(v[k])) grouped.insert(nameOf(v[k]));
      }
      const int errorCode = group < 0 ? 937 : 979;
      const QString errorText = group < 0 ? QStringLiteral("not a single-group group function") : QStringLiteral("not a GROUP BY expression");
      // A column read outside an aggregate that the GROUP BY clause does not name.
      auto checkExpression = [&](int a, int b, const QSet<QString>& alsoAllowed, int code, const QString& text) {
        for (int k : freeColumns(v, a, b)) {
          const QString name = nameOf(v[k]);
          if (!grouped.contains(name) && !alsoAllowed.contains(name)) throw EOraError(code, text, v[k].src);
        }
      };
      QSet<QString> aliases;
      for (auto [a, b] : items) {
        if (intoAt >= 0 && a > intoAt) break;  // PL/SQL's INTO targets
        const int e = aliasStart(v, a, b);
        if (e < b) aliases.insert(nameOf(v[b - 1]));
        checkExpression(a, e, {}, errorCode, errorText);
      }
      if (having >= 0) checkExpression(having + 1, order > having ? order : end, {}, 979, QStringLiteral("not a GROUP BY expression"));
      if (order >= 0)
        for (auto [a, b] : splitCommas(v, order + 2, orderEnd)) {
          int e = b;
          while (e > a && (v[e - 1].word("ASC") || v[e - 1].word("DESC") || v[e - 1].word("FIRST") || v[e - 1].word("LAST") ||
                           v[e - 1].word("NULLS")))
            --e;
          checkExpression(a, e, aliases, errorCode, errorText);
        }
    }
  }

  // Where the alias of the select item [a, b) starts (b when it has none).
  static int aliasStart(const Toks& v, int a, int b) {
    if (b - a < 2 || !nameTok(v[b - 1]) || groupingKeyword(v[b - 1])) return b;
    const OTok& p = v[b - 2];
    if (p.word("AS")) return b - 2;
    if (p.kind == K::Dot) return b;
    if (p.kind == K::RParen || p.kind == K::String || p.kind == K::Number || p.kind == K::Bind || p.word("END") || nameTok(p)) return b - 1;
    return b;
  }

  // Words that stand inside an expression without naming a column: units of
  // EXTRACT and INTERVAL, TRIM's side, type names of CAST, time zone words.
  static bool groupingKeyword(const OTok& t) {
    if (t.quoted()) return false;
    if (pseudoColumn(t)) return true;
    static const QSet<QString> words = [] {
      QSet<QString> s;
      for (const char* w : {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "TIMEZONE_HOUR", "TIMEZONE_MINUTE",
                            "TIMEZONE_REGION", "TIMEZONE_ABBR", "LEADING", "TRAILING", "BOTH", "INTERVAL", "DATE", "TIMESTAMP",
                            "TO", "VARCHAR2", "VARCHAR", "CHAR", "NCHAR", "NVARCHAR2", "NUMBER", "INTEGER", "INT", "SMALLINT",
                            "DECIMAL", "NUMERIC", "FLOAT", "CLOB", "NCLOB", "BLOB", "RAW", "BYTE", "LOCAL", "TIME", "ZONE",
                            "AT", "IGNORE", "RESPECT", "CONNECT_BY_ISLEAF", "CONNECT_BY_ISCYCLE", "CONNECT_BY_ROOT",
                            "LOCALTIMESTAMP", "DBTIMEZONE", "SESSIONTIMEZONE", "MULTISET", "COLLATE", "MEMBER", "SUBMULTISET"})
        s.insert(QString::fromLatin1(w));
      return s;
    }();
    return t.kind == K::Ident && words.contains(t.text);
  }

  // The columns the expression [a, b) reads on its own query level (the index
  // of each one's last name): not inside an aggregate's arguments, a window
  // function or a subquery.
  static std::vector<int> freeColumns(const Toks& v, int a, int b) {
    std::vector<int> out;
    for (int k = a; k < b; ++k) {
      const OTok& t = v[k];
      if (t.kind == K::LParen) {
        if (k + 1 < b && (v[k + 1].word("SELECT") || v[k + 1].word("WITH"))) k = matchForward(v, k, b);
        continue;
      }
      // ROWNUM numbers the rows before they are grouped: it is no value of a group.
      if (t.word("ROWNUM") && !(k > a && v[k - 1].kind == K::Dot)) {
        out.push_back(k);
        continue;
      }
      if (!nameTok(t) || (k > a && v[k - 1].kind == K::Dot)) continue;
      if (k + 1 < b && v[k + 1].kind == K::LParen) {  // a call
        if (!aggregateName(t)) continue;  // its arguments are walked
        int close = matchForward(v, k + 1, b);
        while (close + 1 < b && (v[close + 1].word("OVER") || v[close + 1].word("KEEP") || v[close + 1].word("WITHIN"))) {
          int open = close + 2;
          if (v[close + 1].word("WITHIN")) ++open;  // WITHIN GROUP (...)
          if (open >= b || v[open].kind != K::LParen) break;
          close = matchForward(v, open, b);
        }
        k = close;
        continue;
      }
      if (k + 2 < b && v[k + 1].kind == K::Dot && nameTok(v[k + 2])) {
        if (!(k + 3 < b && v[k + 3].kind == K::LParen)) out.push_back(k + 2);  // q.column, not pkg.function(...)
        k += 2;
        continue;
      }
      if (!groupingKeyword(t)) out.push_back(k);
    }
    return out;
  }

  // A subquery standing for one value (compared, computed with, or a select
  // item) must yield at most one row: (q) → ORA_SCALAR((SELECT COUNT(*) FROM
  // (SELECT 1 FROM (q) LIMIT 2)), (q)), which raises ORA-01427 otherwise.
  Toks scalarSubqueries(const Toks& v) {
    const int n = int(v.size());
    Toks out;
    for (int i = 0; i < n; ++i) {
      const bool sub = v[i].kind == K::LParen && i + 1 < n && (v[i + 1].word("SELECT") || v[i + 1].word("WITH"));
      if (!sub || i == 0) {
        out.push_back(v[i]);
        continue;
      }
      const OTok& p = v[i - 1];
      bool scalar = (comparison(p) && !(i >= 2 && v[i - 2].kind == K::RParen && p.op("="))) || p.op("+") || p.op("-") ||
                    p.op("*") || p.op("/") || p.op("||") || p.word("SELECT");
      if (!scalar && p.kind == K::LParen) scalar = valueArgumentList(v, i - 1);
      if (!scalar && p.kind == K::Comma) {  // a select item, not a FROM list entry
        int depth = 0;
        for (int k = i - 1; k >= 0; --k) {
          if (v[k].kind == K::RParen) ++depth;
          else if (v[k].kind == K::LParen) {
            if (depth-- == 0) {
              scalar = valueArgumentList(v, k);
              break;
            }
          } else if (depth == 0 && (v[k].word("FROM") || v[k].word("BY") || v[k].word("VALUES") || v[k].word("IN"))) break;
          else if (depth == 0 && v[k].word("SELECT")) {
            scalar = true;
            break;
          }
        }
      }
      const int close = matchForward(v, i, n);
      Toks inner = scalarSubqueries(Toks(v.begin() + i + 1, v.begin() + close));
      // A scalar subquery is written twice below (its row count and its
      // value), so nested ones double at every level: past a size SQLite's
      // parser could never take, the text is refused before it grows further.
      if (scalar && inner.size() > kMaxScalarTokens)
        throw EOraError(oraNestingTooDeep, QStringLiteral("unimplemented feature: scalar subqueries nested this deep in the embedded database"),
                        v[i].src);
      if (!scalar) {
        out.push_back(v[i]);
        append(out, inner);
        out.push_back(v[close]);
        i = close;
        continue;
      }
      const OTok& o = v[i];
      auto lp = [&] { return make(K::LParen, QStringLiteral("("), o); };
      auto rp = [&] { return make(K::RParen, QStringLiteral(")"), o); };
      out.push_back(make(K::Ident, QStringLiteral("ORA_SCALAR"), o));
      out.push_back(lp());
      for (const OTok& t : {lp(), word("SELECT", o), make(K::Ident, QStringLiteral("COUNT"), o), lp(), make(K::Op, QStringLiteral("*"), o),
                            rp(), word("FROM", o), lp(), word("SELECT", o), make(K::Number, QStringLiteral("1"), o), word("FROM", o), lp()})
        out.push_back(t);
      append(out, inner);
      for (const OTok& t : {rp(), word("LIMIT", o), make(K::Number, QStringLiteral("2"), o), rp(), rp(),
                            make(K::Comma, QStringLiteral(","), o), lp()})
        out.push_back(t);
      append(out, inner);
      out.push_back(rp());
      out.push_back(make(K::RParen, QStringLiteral(")"), v[close]));
      i = close;
    }
    return out;
  }

  // The parenthesis at `open` holds values, each of them one value: a VALUES
  // row, the value a written column is checked through (ORA_FIT, ORA_KEY),
  // or the arguments of an everyday single-row function. A subquery there
  // must give at most one row, as one after "=" must.
  static bool valueArgumentList(const Toks& v, int open) {
    if (open < 1 || v[open].kind != K::LParen) return false;
    const OTok& f = v[open - 1];
    if (f.word("VALUES")) return true;
    if (f.kind != K::Ident || (open >= 2 && v[open - 2].kind == K::Dot)) return false;
    static const QSet<QString> names = [] {
      QSet<QString> s;
      for (const char* w : {"ORA_FIT", "ORA_KEY", "NVL", "NVL2", "COALESCE", "DECODE", "NULLIF", "TO_CHAR", "TO_NUMBER",
                            "TO_DATE", "ROUND", "TRUNC", "ABS", "UPPER", "LOWER", "LENGTH", "SUBSTR", "GREATEST", "LEAST",
                            "ORA_NUMBER_KEY"})
        s.insert(QString::fromLatin1(w));
      return s;
    }();
    return names.contains(f.text);
  }

  static bool comparison(const OTok& t) {
    return t.op("=") || t.op("<>") || t.op("!=") || t.op("^=") || t.op("<") || t.op(">") || t.op("<=") || t.op(">=");
  }

  // Character functions whose first argument the server converts to text.
  static bool readsText(const OTok& t) {
    static const QSet<QString> names = [] {
      QSet<QString> s;
      for (const char* w : {"SUBSTR", "INSTR", "LENGTH", "UPPER", "LOWER", "INITCAP", "LPAD", "RPAD", "LTRIM", "RTRIM",
                            "REPLACE", "TRANSLATE", "ASCII", "SOUNDEX", "REGEXP_LIKE", "REGEXP_SUBSTR", "REGEXP_REPLACE",
                            "REGEXP_INSTR", "REGEXP_COUNT"})
        s.insert(QString::fromLatin1(w));
      return s;
    }();
    return t.kind == K::Ident && names.contains(t.text);
  }

  // One side of a comparison: the expression that ends at j (or starts at j),
  // across arithmetic, ||, calls, parentheses and CASE, up to a keyword, a
  // comma, another comparison or the enclosing parenthesis. -1 when empty.
  static bool sideStop(const OTok& t) {
    return t.kind == K::Comma || t.kind == K::Semicolon || comparison(t) ||
           (t.kind == K::Ident && IsReservedWord(t.text) && !t.word("NULL"));
  }
  static int sideStart(const Toks& v, int j) {
    int k = j;
    while (k >= 0) {
      if (v[k].kind == K::RParen) k = matchBackward(v, k, 0) - 1;
      else if (v[k].word("END")) k = caseBackward(v, k, 0) - 1;
      else if (v[k].kind == K::LParen || sideStop(v[k])) break;
      else --k;
    }
    return k + 1 <= j ? k + 1 : -1;
  }
  static int sideEnd(const Toks& v, int j) {
    const int n = int(v.size());
    int k = j;
    while (k < n) {
      if (v[k].kind == K::LParen) k = matchForward(v, k, n) + 1;
      else if (v[k].word("CASE")) k = caseForward(v, k, n) + 1;
      else if (v[k].kind == K::RParen || sideStop(v[k])) break;
      else ++k;
    }
    return k > j ? k : -1;
  }
  // Whether [a, b) may be evaluated once more to learn its type: not when it
  // takes a sequence value (each evaluation would take another).
  static bool repeatable(const Toks& v, int a, int b) {
    for (int k = a; k < b; ++k)
      if (v[k].word("ORA_NEXTVAL")) return false;
    return true;
  }

  // A string literal compared with a value, written in the session's date
  // format, is read as a date when the value is a date (the server converts
  // the text to the other side's type), whatever expression yields the value:
  // a column, date arithmetic, TRUNC(...), NVL(...), the other side of
  // BETWEEN or of IN (...). 'lit' → ORA_DATE_TEXT(expression, 'lit').
  Toks dateLiterals(const Toks& v) {
    const int n = int(v.size());
    std::map<int, std::pair<int, int>> wrap;  // literal index → expression range
    auto before = [&](int j) -> std::pair<int, int> {  // the side ending at j
      const int s = j >= 0 ? sideStart(v, j) : -1;
      return s >= 0 ? std::pair{s, j + 1} : std::pair{-1, -1};
    };
    for (int i = 0; i < n; ++i) {
      if (v[i].kind != K::String) continue;
      const QString inner = v[i].text.mid(1, v[i].text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
      QDateTime dt;
      if (IsoToDateTime(inner, dt) && inner.size() >= 19) continue;  // already the engine's form
      try {
        ParseOraDate(inner, FOptions.dateFormat);
      } catch (const EOraError&) {
        continue;
      }
      // The literal must be a whole side, not an operand inside one ('01-DEC-80' + 30 is a number).
      const bool endsSide = i + 1 == n || v[i + 1].kind == K::RParen || sideStop(v[i + 1]);
      const bool startsSide = i == 0 || v[i - 1].kind == K::LParen || sideStop(v[i - 1]);
      std::pair<int, int> side{-1, -1};
      if (!endsSide || !startsSide) continue;
      if (i >= 2 && comparison(v[i - 1])) side = before(i - 2);
      else if (i + 2 < n && comparison(v[i + 1])) {
        const int e = sideEnd(v, i + 2);
        if (e >= 0) side = {i + 2, e};
      } else if (i >= 2 && v[i - 1].word("BETWEEN")) side = before(v[i - 2].word("NOT") ? i - 3 : i - 2);
      else if (i >= 4 && v[i - 1].word("AND") && v[i - 2].kind == K::String && v[i - 3].word("BETWEEN"))
        side = before(v[i - 4].word("NOT") ? i - 5 : i - 4);
      else if (i >= 1 && (v[i - 1].kind == K::LParen || v[i - 1].kind == K::Comma) && i + 1 < n &&
               (v[i + 1].kind == K::Comma || v[i + 1].kind == K::RParen)) {
        // An item of "x [NOT] IN (list)".
        int open = i - 1;
        while (open >= 0 && v[open].kind != K::LParen) {
          if (v[open].kind == K::RParen) open = matchBackward(v, open, 0);
          --open;
        }
        if (open >= 1 && v[open - 1].word("IN") && !v[open + 1].word("SELECT"))
          side = before(open >= 2 && v[open - 2].word("NOT") ? open - 3 : open - 2);
      }
      if (side.first >= 0 && repeatable(v, side.first, side.second)) wrap[i] = side;
    }
    if (wrap.empty()) return v;
    Toks out;
    for (int i = 0; i < n; ++i) {
      auto it = wrap.find(i);
      if (it == wrap.end()) {
        out.push_back(v[i]);
        continue;
      }
      const OTok& o = v[i];
      out.push_back(make(K::Ident, QStringLiteral("ORA_DATE_TEXT"), o));
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      out.insert(out.end(), v.begin() + it->second.first, v.begin() + it->second.second);
      out.push_back(make(K::Comma, QStringLiteral(","), o));
      out.push_back(o);
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
    }
    return out;
  }

  static bool aggregateName(const OTok& t) {
    for (const char* w : {"COUNT", "SUM", "AVG", "MIN", "MAX", "LISTAGG", "STDDEV", "VARIANCE", "MEDIAN", "ROW_NUMBER",
                          "RANK", "DENSE_RANK", "FIRST_VALUE", "LAST_VALUE", "LAG", "LEAD"})
      if (t.word(w)) return true;
    return false;
  }

  // The SELECT and FROM of the query block whose WHERE is at i (-1 when not found).
  static std::pair<int, int> blockHead(const Toks& v, int where) {
    int from = -1, depth = 0;
    for (int j = where - 1; j >= 0; --j) {
      if (v[j].kind == K::RParen) ++depth;
      else if (v[j].kind == K::LParen) {
        if (depth == 0) break;
        --depth;
      } else if (depth == 0 && from < 0 && v[j].word("FROM")) from = j;
      else if (depth == 0 && v[j].word("SELECT")) return {j, from};
    }
    return {-1, -1};
  }

  // Whether the block groups, aggregates, orders or removes duplicates, so
  // that a LIMIT at its end would count the wrong rows.
  static bool numbersBeforeGrouping(const Toks& v, const WhereParts& w) {
    if (w.select < 0 || w.from < 0) return false;
    if (w.groupsOrOrders) return true;
    int depth = 0;
    for (int j = w.select + 1; j < w.from; ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && aggregateName(v[j]) && j + 1 < w.from && v[j + 1].kind == K::LParen) return true;
    }
    return false;
  }

  // FROM src WHERE a AND ROWNUM <= n AND b ... → FROM (SELECT * FROM src WHERE a AND b LIMIT n) alias ...
  Toks rownumSource(const Toks& v, int where, const WhereParts& w, const std::vector<std::pair<int, int>>& rest, const Toks& limit) {
    const int whereEnd = w.end;
    const int a = w.from + 1, b = where;
    int depth = 0;
    for (int j = a; j < b; ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && (v[j].kind == K::Comma || v[j].word("JOIN"))) return rownumJoin(v, where, whereEnd, rest, limit, a, b);
    }
    const OTok& o = v[where];
    OTok alias;
    if (b - a == 1 && nameTok(v[a])) alias = v[a];                                              // t
    else if (b - a == 3 && v[a + 1].kind == K::Dot) alias = v[a + 2];                            // s.t
    else if (b - a >= 2 && nameTok(v[b - 1]) && v[b - 2].kind != K::Dot) alias = v[b - 1];      // src alias
    else alias = make(K::QuotedIdent, QStringLiteral("\"ORA$R\""), o);
    Toks out(v.begin(), v.begin() + a);
    out.push_back(make(K::LParen, QStringLiteral("("), o));
    out.push_back(word("SELECT", o));
    out.push_back(make(K::Op, QStringLiteral("*"), o));
    out.push_back(word("FROM", o));
    out.insert(out.end(), v.begin() + a, v.begin() + b);
    for (size_t r = 0; r < rest.size(); ++r) {
      out.push_back(r == 0 ? word("WHERE", o) : word("AND", o));
      out.insert(out.end(), v.begin() + rest[r].first, v.begin() + rest[r].second);
    }
    out.push_back(word("LIMIT", o));
    append(out, limit);
    // OFFSET keeps the engine from merging the numbered rows into the block
    // (it would then take the first n rows after the block's ORDER BY).
    out.push_back(word("OFFSET", o));
    out.push_back(make(K::Number, QStringLiteral("0"), o));
    out.push_back(make(K::RParen, QStringLiteral(")"), o));
    out.push_back(alias);
    out.insert(out.end(), v.begin() + whereEnd, v.end());
    return out;
  }

  // Over a join the numbered rows are combinations of the tables' rows: the
  // first n combinations the conditions let through are found by their row
  // identities, and the block reads only those (before it groups or orders):
  // FROM a x JOIN b y ON c WHERE p AND ROWNUM <= n →
  // FROM a x JOIN b y ON c WHERE (x.ROWID, y.ROWID) IN (SELECT x.ROWID, y.ROWID FROM a x JOIN b y ON c WHERE p LIMIT n) AND p.
  // Outer joins (a missing row has no identity) and subqueries in FROM are refused.
  Toks rownumJoin(const Toks& v, int where, int whereEnd, const std::vector<std::pair<int, int>>& rest, const Toks& limit, int a, int b) {
    const OTok& o = v[where];
    auto refuse = [&] {
      throw EOraError(3001, QStringLiteral("unimplemented feature: ROWNUM over this join with grouping or ordering in the embedded database"),
                      o.src);
    };
    std::vector<OTok> qualifiers;
    int j = a;
    while (j < b) {
      while (j < b && (v[j].word("INNER") || v[j].word("CROSS") || v[j].word("JOIN") || v[j].kind == K::Comma)) ++j;
      if (j >= b) break;
      if (v[j].word("LEFT") || v[j].word("RIGHT") || v[j].word("FULL") || v[j].word("OUTER") || v[j].word("NATURAL") ||
          v[j].kind == K::LParen)
        refuse();
      int e = j;  // the table reference runs to ON, USING, a comma or the next join
      while (e < b && !(v[e].word("ON") || v[e].word("USING") || v[e].kind == K::Comma || v[e].word("JOIN") || v[e].word("INNER") ||
                        v[e].word("CROSS") || v[e].word("LEFT") || v[e].word("RIGHT") || v[e].word("FULL") || v[e].word("NATURAL")))
        ++e;
      if (e - j == 1 && nameTok(v[j])) qualifiers.push_back(v[j]);
      else if (e - j == 3 && v[j + 1].kind == K::Dot && nameTok(v[j + 2])) qualifiers.push_back(v[j + 2]);
      else if ((e - j == 2 || (e - j == 4 && v[j + 1].kind == K::Dot)) && nameTok(v[e - 1])) qualifiers.push_back(v[e - 1]);
      else refuse();
      j = e;
      if (j < b && (v[j].word("ON") || v[j].word("USING"))) {  // the join condition, to the next join or comma
        for (int depth = 0; j < b; ++j) {
          if (v[j].kind == K::LParen) ++depth;
          else if (v[j].kind == K::RParen) --depth;
          else if (depth == 0 && (v[j].kind == K::Comma || v[j].word("JOIN") || v[j].word("INNER") || v[j].word("CROSS") ||
                                  v[j].word("LEFT") || v[j].word("RIGHT") || v[j].word("FULL") || v[j].word("NATURAL")))
            break;
        }
      }
    }
    if (qualifiers.size() < 2) refuse();
    Toks tuple{make(K::LParen, QStringLiteral("("), o)};
    for (size_t q = 0; q < qualifiers.size(); ++q) {
      if (q > 0) tuple.push_back(make(K::Comma, QStringLiteral(","), o));
      tuple.push_back(qualifiers[q]);
      tuple.push_back(make(K::Dot, QStringLiteral("."), o));
      tuple.push_back(word("ROWID", o));
    }
    tuple.push_back(make(K::RParen, QStringLiteral(")"), o));
    Toks conditions;
    for (size_t r = 0; r < rest.size(); ++r) {
      conditions.push_back(r == 0 ? word("WHERE", o) : word("AND", o));
      conditions.insert(conditions.end(), v.begin() + rest[r].first, v.begin() + rest[r].second);
    }
    Toks out(v.begin(), v.begin() + b);
    out.push_back(word("WHERE", o));
    append(out, tuple);
    out.push_back(word("IN", o));
    out.push_back(make(K::LParen, QStringLiteral("("), o));
    out.push_back(word("SELECT", o));
    out.insert(out.end(), tuple.begin() + 1, tuple.end() - 1);
    out.push_back(word("FROM", o));
    out.insert(out.end(), v.begin() + a, v.begin() + b);
    append(out, conditions);
    out.push_back(word("LIMIT", o));
    append(out, limit);
    out.push_back(make(K::RParen, QStringLiteral(")"), o));
    for (size_t r = 0; r < rest.size(); ++r) {
      out.push_back(word("AND", o));
      out.insert(out.end(), v.begin() + rest[r].first, v.begin() + rest[r].second);
    }
    out.insert(out.end(), v.begin() + whereEnd, v.end());
    return out;
  }

  // VARCHAR2(10 CHAR), CHAR(3 BYTE): a length with its unit is no type name
  // the engine reads, so the declared type goes over whole as one quoted name,
  // which the engine keeps as the column's declared type.
  static Toks lengthSemantics(const Toks& v) {
    Toks out;
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) {
      const bool typed = i + 4 < n && v[i].kind == K::Ident && v[i + 1].kind == K::LParen && v[i + 2].kind == K::Number &&
                         (v[i + 3].word("CHAR") || v[i + 3].word("BYTE")) && v[i + 4].kind == K::RParen;
      if (!typed) {
        out.push_back(v[i]);
        continue;
      }
      OTok t = make(K::QuotedIdent, QStringLiteral("\"%1(%2 %3)\"").arg(v[i].text, v[i + 2].text, v[i + 3].text), v[i]);
      t.srcEnd = v[i + 4].srcEnd;
      out.push_back(t);
      i += 4;
    }
    return out;
  }

  // CREATE TABLE columns of a type the server does not have are refused
  // (ORA-00902), where the engine would take any word for a type.
  static void checkColumnTypes(const Toks& v) {
    const int n = int(v.size());
    int open = -1;
    for (int i = 1; i < n && i < 8 && open < 0; ++i)
      if (v[i].word("TABLE"))
        for (int k = i + 1; k < n && open < 0; ++k) {
          if (v[k].word("AS")) return;
          if (v[k].kind == K::LParen) open = k;
        }
    if (open < 0) return;
    const int close = matchForward(v, open, n);
    if (close + 1 < n && v[close + 1].word("AS")) return;  // names for a query's columns
    static const QSet<QString> types{
        QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"), QStringLiteral("NVARCHAR2"), QStringLiteral("CHAR"),
        QStringLiteral("NCHAR"), QStringLiteral("CHARACTER"), QStringLiteral("NUMBER"), QStringLiteral("NUMERIC"),
        QStringLiteral("DECIMAL"), QStringLiteral("DEC"), QStringLiteral("INTEGER"), QStringLiteral("INT"),
        QStringLiteral("SMALLINT"), QStringLiteral("FLOAT"), QStringLiteral("REAL"), QStringLiteral("DOUBLE"),
        QStringLiteral("BINARY_FLOAT"), QStringLiteral("BINARY_DOUBLE"), QStringLiteral("DATE"), QStringLiteral("TIMESTAMP"),
        QStringLiteral("INTERVAL"), QStringLiteral("CLOB"), QStringLiteral("NCLOB"), QStringLiteral("BLOB"),
        QStringLiteral("BFILE"), QStringLiteral("RAW"), QStringLiteral("LONG"), QStringLiteral("ROWID"),
        QStringLiteral("UROWID"), QStringLiteral("XMLTYPE"), QStringLiteral("BOOLEAN"), QStringLiteral("JSON"),
        QStringLiteral("NATIONAL"), QStringLiteral("PLS_INTEGER"), QStringLiteral("BINARY_INTEGER")};
    static const QSet<QString> notTypes{
        QStringLiteral("AS"), QStringLiteral("GENERATED"), QStringLiteral("DEFAULT"), QStringLiteral("NOT"),
        QStringLiteral("NULL"), QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
        QStringLiteral("REFERENCES"), QStringLiteral("CHECK"), QStringLiteral("INVISIBLE"), QStringLiteral("VISIBLE"),
        QStringLiteral("SORT"), QStringLiteral("COLLATE")};
    int keys = 0;
    for (int k = open + 1; k + 1 < close; ++k)
      if (v[k].word("PRIMARY") && v[k + 1].word("KEY") && ++keys > 1)
        throw EOraError(2260, QStringLiteral("table can have only one primary key"), v[k].src);
    for (auto [a, b] : splitCommas(v, open + 1, close)) {
      if (a + 1 >= b || !(v[a].kind == K::Ident || v[a].quoted())) continue;
      if (v[a].word("CONSTRAINT") || v[a].word("PRIMARY") || v[a].word("UNIQUE") || v[a].word("FOREIGN") || v[a].word("CHECK") ||
          v[a].word("SUPPLEMENTAL") || v[a].word("PERIOD"))
        continue;
      const OTok& type = v[a + 1];
      if (type.kind == K::QuotedIdent || (a + 2 < b && v[a + 2].kind == K::Dot)) continue;  // a type of a schema
      if (type.kind != K::Ident || notTypes.contains(type.text)) continue;
      if (!types.contains(type.text)) throw EOraError(902, QStringLiteral("invalid datatype"), type.src);
      checkTypeSize(v, a + 1, b);
    }
  }

  // The sizes the server allows a column type: precision and scale of a
  // number, the length of a text or RAW (in the standard string size), the
  // fraction digits of a timestamp. The engine would take any.
  static void checkTypeSize(const Toks& v, int t, int end) {
    const OTok& type = v[t];
    const bool text = type.word("VARCHAR2") || type.word("VARCHAR") || type.word("NVARCHAR2") || type.word("RAW");
    const bool fixed = type.word("CHAR") || type.word("NCHAR") || type.word("CHARACTER");
    if (!(t + 1 < end && v[t + 1].kind == K::LParen)) {
      if (text) throw EOraError(906, QStringLiteral("missing left parenthesis"), t + 1 < end ? v[t + 1].src : type.src);
      return;
    }
    const int close = matchForward(v, t + 1, end);
    std::vector<std::pair<qint64, const OTok*>> sizes;  // the numbers, signed
    for (int k = t + 2; k < close; ++k) {
      const bool minus = v[k].op("-") && k + 1 < close && v[k + 1].kind == K::Number;
      if (minus) ++k;
      if (v[k].kind != K::Number) continue;
      bool ok = false;
      const qint64 value = v[k].text.toLongLong(&ok);
      if (ok) sizes.push_back({minus ? -value : value, &v[k]});
    }
    if (sizes.empty()) return;
    const qint64 first = sizes[0].first;
    const int at = sizes[0].second->src;
    if (type.word("NUMBER") || type.word("NUMERIC") || type.word("DECIMAL") || type.word("DEC")) {
      const bool star = v[t + 2].op("*");
      if (!star && (first < 1 || first > 38))
        throw EOraError(1727, QStringLiteral("numeric precision specifier is out of range (1 to 38)"), at);
      const qint64 scale = star ? first : sizes.size() > 1 ? sizes[1].first : 0;
      if ((star || sizes.size() > 1) && (scale < -84 || scale > 127))
        throw EOraError(1728, QStringLiteral("numeric scale specifier is out of range (-84 to 127)"), star ? at : sizes[1].second->src);
    } else if (type.word("FLOAT")) {
      if (first < 1 || first > 126) throw EOraError(1724, QStringLiteral("floating point precision is out of range (1 to 126)"), at);
    } else if (type.word("TIMESTAMP")) {
      if (first < 0 || first > 9) throw EOraError(30088, QStringLiteral("datetime/interval precision is out of range"), at);
    } else if (text || fixed) {
      const qint64 most = type.word("VARCHAR2") || type.word("VARCHAR") ? 4000 : type.word("NCHAR") ? 1000 : 2000;
      if (first == 0) throw EOraError(1723, QStringLiteral("zero-length columns are not allowed"), at);
      if (first < 0 || first > most) throw EOraError(910, QStringLiteral("specified length too long for its datatype"), at);
    }
  }

  // An INSERT's column list names each column once (ORA-00957).
  static void checkInsertColumns(const Toks& v) {
    const int n = int(v.size());
    if (n < 4 || !v[0].word("INSERT") || !v[1].word("INTO")) return;
    int k = 2;
    while (k < n && (nameTok(v[k]) || v[k].kind == K::Dot) && !v[k].word("VALUES") && !v[k].word("SELECT")) ++k;
    if (!(k < n && v[k].kind == K::LParen) || (k + 1 < n && (v[k + 1].word("SELECT") || v[k + 1].word("WITH")))) return;
    const int close = matchForward(v, k, n);
    QSet<QString> seen;
    for (auto [a, b] : splitCommas(v, k + 1, close)) {
      if (a >= b) continue;
      const OTok& last = v[b - 1];  // t.col names col
      if (!nameTok(last)) continue;
      const QString name = nameOf(last);
      if (seen.contains(name)) throw EOraError(957, QStringLiteral("duplicate column name"), last.src);
      seen.insert(name);
    }
  }

  // The server never stores NULL in a primary key; the engine does unless told.
  static Toks primaryKeysNotNull(const Toks& v) {
    const int n = int(v.size());
    int open = -1;
    for (int i = 1; i < n && i < 8; ++i)
      if (v[i].word("TABLE")) {
        for (int k = i + 1; k < n; ++k)
          if (v[k].kind == K::LParen) {
            open = k;
            break;
          } else if (v[k].word("AS")) {
            return v;
          }
        break;
      }
    if (open < 0) return v;
    const int close = matchForward(v, open, n);
    const auto parts = splitCommas(v, open + 1, close);
    auto hasPk = [&](int a, int b) {
      for (int k = a; k + 1 < b; ++k)
        if (v[k].word("PRIMARY") && v[k + 1].word("KEY")) return k;
      return -1;
    };
    QSet<QString> pkColumns;
    for (auto [a, b] : parts) {
      const bool constraint = v[a].word("CONSTRAINT") || v[a].word("PRIMARY") || v[a].word("UNIQUE") ||
                              v[a].word("FOREIGN") || v[a].word("CHECK");
      const int pk = hasPk(a, b);
      if (constraint && pk >= 0 && pk + 2 < b && v[pk + 2].kind == K::LParen) {
        const int e = matchForward(v, pk + 2, b);
        for (int k = pk + 3; k < e; ++k)
          if (v[k].kind == K::Ident || v[k].quoted()) pkColumns.insert(nameOf(v[k]));
      }
    }
    std::set<int> addAt;  // insert NOT NULL before these indexes
    std::set<int> rtrimAt;  // CHAR columns compare blank-padded: COLLATE RTRIM before these
    for (auto [a, b] : parts) {
      if (a + 1 >= b || !(v[a].kind == K::Ident || v[a].quoted())) continue;
      const OTok& type = v[a + 1];
      if (!(type.word("CHAR") || type.word("NCHAR") || type.word("CHARACTER"))) continue;
      if (a + 2 < b && (v[a + 2].word("VARYING"))) continue;
      rtrimAt.insert(a + 2 < b && v[a + 2].kind == K::LParen ? matchForward(v, a + 2, b) + 1 : a + 2);
    }
    std::vector<std::pair<int, int>> keyParts;  // the column definitions of the key
    for (auto [a, b] : parts) {
      if (v[a].kind != K::Ident && !v[a].quoted()) continue;
      if (v[a].word("CONSTRAINT") || v[a].word("PRIMARY") || v[a].word("UNIQUE") || v[a].word("FOREIGN") || v[a].word("CHECK"))
        continue;
      bool notNull = false;
      for (int k = a; k + 1 < b; ++k) notNull = notNull || (v[k].word("NOT") && v[k + 1].word("NULL"));
      const bool key = hasPk(a, b) >= 0 || pkColumns.contains(nameOf(v[a]));
      if (key) keyParts.push_back({a, b});
      if (!notNull && key) addAt.insert(b);
    }
    const auto [typeAt, typeEnd, keyType] = rowIdKeyType(v, keyParts, int(pkColumns.size()));
    if (addAt.empty() && rtrimAt.empty() && typeAt < 0) return v;
    Toks out;
    for (int i = 0; i < n; ++i) {
      if (rtrimAt.count(i)) out.push_back(word("COLLATE", v[i - 1])), out.push_back(word("RTRIM", v[i - 1]));
      if (addAt.count(i)) out.push_back(word("NOT", v[i - 1])), out.push_back(word("NULL", v[i - 1]));
      if (i == typeAt) {
        out.push_back(make(K::Ident, keyType.section(u' ', 0, 0), v[i]));
        out.push_back(make(K::Comment, keyType.section(u' ', 1), v[typeEnd - 1]));
        i = typeEnd - 1;
        continue;
      }
      out.push_back(v[i]);
    }
    return out;
  }

  // A key of one whole-number column is the engine's row id (RowIdKey.h):
  // where the key column's type tokens are [typeAt, typeEnd) and the engine's
  // text for them; typeAt -1 when the key keeps its type as written. A key
  // column with a default or computed value keeps the ordinary layout (the
  // engine would number the row itself instead).
  static std::tuple<int, int, QString> rowIdKeyType(const Toks& v, const std::vector<std::pair<int, int>>& keyParts, int tableKeyColumns) {
    const std::tuple<int, int, QString> none{-1, -1, QString()};
    if (keyParts.size() != 1 || tableKeyColumns > 1) return none;
    const auto [a, b] = keyParts.front();
    if (a + 1 >= b || v[a + 1].kind != K::Ident) return none;
    const int typeEnd = a + 2 < b && v[a + 2].kind == K::LParen ? matchForward(v, a + 2, b) + 1 : a + 2;
    if (typeEnd > b) return none;
    bool allowed = true;
    for (int k = typeEnd; k < b; ++k)
      if (v[k].word("DEFAULT") || v[k].word("GENERATED") || v[k].word("AS") || v[k].word("IDENTITY")) allowed = false;
    QStringList words;
    for (int k = a + 1; k < typeEnd; ++k) words << v[k].text;
    const QString declared = words.join(u' ');
    const QString engine = KeyColumnEngineType(declared, allowed);
    if (engine == declared) return none;
    return {a + 1, typeEnd, engine};
  }

  // The server sorts NULLs as the largest values: last ascending, first descending.
  static Toks nullsOrdering(const Toks& v) {
    const int n = int(v.size());
    std::map<int, bool> add;  // index after the item → NULLS FIRST (true) or LAST
    for (int i = 0; i + 1 < n; ++i) {
      if (!(v[i].word("ORDER") && v[i + 1].word("BY"))) continue;
      if (i > 0 && v[i - 1].word("SIBLINGS")) continue;
      int depth = 0, start = i + 2, k = i + 2;
      auto item = [&](int a, int b) {
        if (b <= a) return;
        for (int j = a; j < b; ++j)
          if (v[j].word("NULLS")) return;
        add[b] = v[b - 1].word("DESC");
      };
      for (; k < n; ++k) {
        const OTok& t = v[k];
        if (t.kind == K::LParen) ++depth;
        else if (t.kind == K::RParen) {
          if (depth == 0) break;
          --depth;
        } else if (depth == 0 && t.kind == K::Comma) item(start, k), start = k + 1;
        else if (depth == 0 && (t.word("LIMIT") || t.word("FOR") || t.word("OFFSET") || t.word("FETCH") ||
                                t.word("UNION") || t.word("MINUS") || t.word("INTERSECT") || t.word("EXCEPT") ||
                                t.word("ROWS") || t.word("RANGE")))
          break;
      }
      item(start, k);
    }
    if (add.empty()) return v;
    Toks out;
    for (int i = 0; i <= n; ++i) {
      auto it = add.find(i);
      if (it != add.end()) {
        out.push_back(word("NULLS", v[i - 1]));
        out.push_back(it->second ? word("FIRST", v[i - 1]) : word("LAST", v[i - 1]));
      }
      if (i < n) out.push_back(v[i]);
    }
    return out;
  }

  // The engine has no row locks: the session takes the schema's write lock for
  // FOR UPDATE [OF ...] [NOWAIT|WAIT n|SKIP LOCKED] before the query runs, and the clause goes.
  static Toks dropForUpdate(const Toks& v) {
    Toks out;
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) {
      if (v[i].word("FOR") && i + 1 < n && v[i + 1].word("UPDATE")) {
        int depth = 0, k = i;
        for (; k < n; ++k) {
          if (v[k].kind == K::LParen) ++depth;
          else if (v[k].kind == K::RParen && --depth < 0) break;
        }
        i = k - 1;
        continue;
      }
      out.push_back(v[i]);
    }
    return out;
  }

  static Toks returningInto(const Toks& v, Translation& tr) {
    int depth = 0;
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) {
      if (v[i].kind == K::LParen) ++depth;
      else if (v[i].kind == K::RParen) --depth;
      else if (depth == 0 && (v[i].word("RETURNING") || v[i].word("RETURN"))) {
        for (int k = i + 1; k < n; ++k) {
          if (v[k].kind == K::LParen) ++depth;
          else if (v[k].kind == K::RParen) --depth;
          else if (depth == 0 && v[k].word("INTO")) {
            for (int j = k + 1; j < n; ++j)
              if (v[j].kind == K::Bind) tr.intoParams.push_back(v[j].text.mid(1).toUpper());
              else if (v[j].kind != K::Comma)
                throw EOraError(oraInvalidSql, QStringLiteral("invalid SQL statement"), v[j].src);
            Toks out(v.begin(), v.begin() + k);
            out[i].text = QStringLiteral("RETURNING");
            return out;
          }
        }
        break;
      }
    }
    return v;
  }

  // Single-table queries carry their row identity as a last column.
  static bool addRowId(Toks& v) {
    const int n = int(v.size());
    if (n < 4 || !v[0].word("SELECT") || v[1].word("DISTINCT") || v[1].word("UNIQUE")) return false;
    int depth = 0, from = -1;
    static const char* const aggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX", "LISTAGG", "STDDEV",
                                             "VARIANCE", "MEDIAN", "GROUP_CONCAT", "TOTAL"};
    for (int i = 1; i < n; ++i) {
      const OTok& t = v[i];
      if (t.kind == K::LParen) ++depth;
      else if (t.kind == K::RParen) --depth;
      else if (depth == 0) {
        if (t.word("FROM") && from < 0) from = i;
        for (const char* w : {"GROUP", "HAVING", "UNION", "MINUS", "INTERSECT", "EXCEPT", "CONNECT", "JOIN"})
          if (t.word(w)) return false;
        if (t.kind == K::Comma && from >= 0) return false;
        if (from < 0 && i + 1 < n && v[i + 1].kind == K::LParen)
          for (const char* a : aggregates)
            if (t.word(a)) return false;
      }
    }
    if (from < 0 || from + 1 >= n) return false;
    // [schema.]table [alias]
    int k = from + 1;
    auto nameAt = [&](int j) { return j < n && (v[j].quoted() || (v[j].kind == K::Ident && !IsReservedWord(v[j].text))); };
    if (!nameAt(k)) return false;
    Toks ref{v[k]};
    ++k;
    if (k + 1 < n && v[k].kind == K::Dot && nameAt(k + 1)) ref = {v[k - 1], v[k], v[k + 1]}, k += 2;
    if (ref.back().word("DUAL")) return false;
    if (nameAt(k)) ref = {v[k]}, ++k;
    if (k < n && !(v[k].word("WHERE") || v[k].word("ORDER"))) return false;
    const OTok& o = v[from];
    Toks add{make(K::Comma, QStringLiteral(","), o)};
    for (const OTok& t : ref) add.push_back(make(t.kind, t.text, o));
    add.push_back(make(K::Dot, QStringLiteral("."), o));
    add.push_back(word("ROWID", o));
    add.push_back(word("AS", o));
    add.push_back(make(K::QuotedIdent, QStringLiteral("\"ROWID$\""), o));
    v.insert(v.begin() + from, add.begin(), add.end());
    return true;
  }

  // ---- writes into tables: aliases, value counts and column types ----

  static bool nameTok(const OTok& t) { return t.quoted() || (t.kind == K::Ident && !IsReservedWord(t.text)); }

  // [schema.]table at k: its names, k moved past them; false when there is none.
  static bool tableRef(const Toks& v, int& k, QString& schema, QString& table) {
    const int n = int(v.size());
    if (k >= n || !nameTok(v[k])) return false;
    table = nameOf(v[k]);
    if (k + 2 < n && v[k + 1].kind == K::Dot && nameTok(v[k + 2])) schema = table, table = nameOf(v[k + 2]), k += 3;
    else ++k;
    return true;
  }

  // A table alias written without AS (the engine needs the AS).
  static bool bareAlias(const Toks& v, int k) {
    if (k >= int(v.size()) || !nameTok(v[k])) return false;
    for (const char* w : {"SET", "WHERE", "VALUES", "SELECT", "WITH", "RETURNING", "RETURN", "LOG", "PARTITION", "AS"})
      if (v[k].word(w)) return false;
    return true;
  }

  static OraColumnFit fitOf(const TableShape& shape, const QString& column) {
    QString declared;
    for (const auto& [name, decl] : shape.columns)
      if (name.compare(column, Qt::CaseInsensitive) == 0) declared = decl;
    return OraColumnFit::FromDeclared(declared);
  }

  // expr → ORA_FIT(expr, kind, size, scale, '"OWNER"."TABLE"."COLUMN"') for
  // columns whose type checks or converts what they store.
  static Toks fitted(const Toks& expr, const TableShape& shape, const QString& column, const OTok& o) {
    const OraColumnFit f = fitOf(shape, column);
    if (f.kind == OraColumnFit::None || expr.empty()) return expr;
    Toks r{make(K::Ident, QStringLiteral("ORA_FIT"), o), make(K::LParen, QStringLiteral("("), o)};
    append(r, expr);
    for (const OTok& t : {make(K::Comma, QStringLiteral(","), o), make(K::String, sqlString(f.Code()), o),
                          make(K::Comma, QStringLiteral(","), o), make(K::Number, QString::number(f.size), o),
                          make(K::Comma, QStringLiteral(","), o), make(K::Number, QString::number(f.scale), o),
                          make(K::Comma, QStringLiteral(","), o),
                          make(K::String, sqlString(QuoteName(shape.owner) + u'.' + QuoteName(shape.table) + u'.' + QuoteName(column)), o),
                          make(K::RParen, QStringLiteral(")"), o)})
      r.push_back(t);
    return r;
  }


  // A parameter written into a column of one row inserted, which `checked`
  // checks: CASE WHEN :checked THEN :p ELSE checked END, its column's check
  // kept for the session (Translation::boundChecks), which binds :checked.
  // False, with nothing written, when the value is no parameter of the
  // caller's or its column checks nothing.
  bool boundUnchecked(const Toks& value, const Toks& checked, const TableShape& shape, const QString& column, Toks& out) {
    if (value.size() != 1 || value[0].kind != K::Bind || checked.size() <= 1) return false;
    const QString name = value[0].text.mid(1).toUpper();
    if (name.isEmpty() || IsLiteralParameter(name) || name == KeyBoundParameter() || name == CheckedValuesParameter()) return false;
    const OraColumnFit f = fitOf(shape, column);
    FBoundChecks.push_back({name, f.Code(), f.size, f.scale, !shape.rowIdKey.isEmpty() && column.compare(shape.rowIdKey, Qt::CaseInsensitive) == 0});
    const OTok& o = value[0];
    if (FOptions.valuesChecked) {
      out.push_back(o);
      return true;
    }
    for (const OTok& t : {word("CASE", o), word("WHEN", o), make(K::Bind, u':' + CheckedValuesParameter(), o), word("THEN", o), o, word("ELSE", o)})
      out.push_back(t);
    append(out, checked);
    out.push_back(word("END", o));
    return true;
  }

  // The value written into a row-id key → ORA_KEY(value, '"OWNER"."TABLE"."COLUMN"', mode, bound)
  // (db/ddl/RowIdKey.h): the engine would number a row given NULL there, the
  // server refuses it; the bound (the table's highest key for an insert, the
  // old key for an update) tells when the rows would leave the order they were written in.
  // (mode 0: one row inserted, 1: updated, 2: the rows of a query inserted, each above the one before).
  // For one row inserted the bound is the session's parameter KeyBoundParameter() when
  // it binds one, else the table's highest key read by the statement itself.
  static Toks keyChecked(const Toks& expr, const TableShape& shape, const QString& column, const OTok& o, bool updating,
                         const QString& schema = QString(), bool queryRows = false) {
    if (shape.rowIdKey.isEmpty() || column.compare(shape.rowIdKey, Qt::CaseInsensitive) != 0 || expr.empty()) return expr;
    Toks r{make(K::Ident, QStringLiteral("ORA_KEY"), o), make(K::LParen, QStringLiteral("("), o)};
    append(r, expr);
    for (const OTok& t : {make(K::Comma, QStringLiteral(","), o),
                          make(K::String, sqlString(QuoteName(shape.owner) + u'.' + QuoteName(shape.table) + u'.' + QuoteName(shape.rowIdKey)), o),
                          make(K::Comma, QStringLiteral(","), o),
                          make(K::Number, updating ? QStringLiteral("1") : queryRows ? QStringLiteral("2") : QStringLiteral("0"), o),
                          make(K::Comma, QStringLiteral(","), o)})
      r.push_back(t);
    // One row inserted: COALESCE(:bound, (SELECT MAX(ROWID) ...)), where the
    // session binds the highest key when it knows it, so the table is not read per row.
    const bool oneRow = !updating && !queryRows;
    if (oneRow)
      for (const OTok& t : {make(K::Ident, QStringLiteral("COALESCE"), o), make(K::LParen, QStringLiteral("("), o),
                            make(K::Bind, u':' + KeyBoundParameter(), o), make(K::Comma, QStringLiteral(","), o)})
        r.push_back(t);
    if (updating) {
      r.push_back(make(K::QuotedIdent, QuoteName(shape.rowIdKey), o));
    } else {
      for (const OTok& t : {make(K::LParen, QStringLiteral("("), o), word("SELECT", o), make(K::Ident, QStringLiteral("MAX"), o),
                            make(K::LParen, QStringLiteral("("), o), word("ROWID", o), make(K::RParen, QStringLiteral(")"), o), word("FROM", o)})
        r.push_back(t);
      if (!schema.isEmpty()) r.push_back(make(K::QuotedIdent, QuoteName(schema), o)), r.push_back(make(K::Dot, QStringLiteral("."), o));
      r.push_back(make(K::QuotedIdent, QuoteName(shape.table), o));
      r.push_back(make(K::RParen, QStringLiteral(")"), o));
    }
    if (oneRow) r.push_back(make(K::RParen, QStringLiteral(")"), o));
    r.push_back(make(K::RParen, QStringLiteral(")"), o));
    return r;
  }

  std::optional<TableShape> shapeOf(const QString& schema, const QString& table) const {
    return FOptions.tableShape ? FOptions.tableShape(schema, table) : std::nullopt;
  }

  Toks writes(Toks v) {
    const int n = int(v.size());
    if (n < 3) return v;
    if (v[0].word("INSERT") && v[1].word("INTO")) return insertInto(v, 2);
    if (v[0].word("UPDATE")) return updateSet(v);
    if (v[0].word("DELETE")) {
      int k = v[1].word("FROM") ? 2 : 1;
      QString schema, table;
      if (writeTarget(v, k, schema, table) >= 0) {
        returningUnqualified(v, nameOf(v[k]));
        v.insert(v.begin() + k, word("AS", v[k]));
      }
    }
    return v;
  }

  // The engine's RETURNING reads the row by the table's columns and knows no
  // alias of the table: alias.column → column there.
  static void returningUnqualified(Toks& v, const QString& alias) {
    int depth = 0, j = 0;
    for (; j < int(v.size()); ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && (v[j].word("RETURNING") || v[j].word("RETURN"))) break;
    }
    for (++j; j + 2 < int(v.size()); ++j)
      if (nameTok(v[j]) && nameOf(v[j]) == alias && v[j + 1].kind == K::Dot && !(j > 0 && v[j - 1].kind == K::Dot))
        v.erase(v.begin() + j, v.begin() + j + 2);
  }

  // The table an UPDATE or DELETE writes into, starting at k: its names, k
  // moved past them, and the index of its alias (-1 without one, -2 when
  // there is no table at k). Placed by the parse tree; a text the grammar
  // does not read has it found from its tokens.
  int writeTarget(const Toks& v, int& k, QString& schema, QString& table) const {
    const StatementOutline* o = outline();
    if (o && o->target && k < int(v.size()) && v[k].src == o->target->name.first) {
      const StatementOutline::Target& t = *o->target;
      const int after = indexAt(v, k, t.name.second);
      const bool aliasPlaced = t.alias.first < 0 || (after < int(v.size()) && v[after].src == t.alias.first);
      if (after > k && aliasPlaced) {
        schema = t.schema;
        table = t.table;
        k = after;
        return t.alias.first < 0 ? -1 : after;
      }
    }
    if (!tableRef(v, k, schema, table)) return -2;
    return bareAlias(v, k) ? k : -1;
  }

  // INSERT ... VALUES (..., DEFAULT, ...): the engine takes no DEFAULT among
  // values, so the columns given DEFAULT leave the column list (all of them:
  // DEFAULT VALUES) and get their defaults as columns left out do.
  static Toks defaultsLeftOut(const Toks& v, int k, const TableShape& shape) {
    const int n = int(v.size());
    std::vector<QString> cols;
    int values = k;
    if (k < n && v[k].kind == K::LParen) {
      if (k + 1 < n && (v[k + 1].word("SELECT") || v[k + 1].word("WITH"))) return v;
      const int close = matchForward(v, k, n);
      for (auto [a, b] : splitCommas(v, k + 1, close)) cols.push_back(b > a ? nameOf(v[b - 1]) : QString());
      values = close + 1;
    } else {
      for (const auto& c : shape.columns) cols.push_back(c.first);
    }
    if (!(values + 1 < n && v[values].word("VALUES") && v[values + 1].kind == K::LParen)) return v;
    const int close = matchForward(v, values + 1, n);
    const auto parts = splitCommas(v, values + 2, close);
    if (parts.size() != cols.size()) return v;  // too many or too few values: said later
    const auto isDefault = [&](std::pair<int, int> p) { return p.second == p.first + 1 && v[p.first].word("DEFAULT"); };
    if (std::none_of(parts.begin(), parts.end(), isDefault)) return v;
    const OTok& o = v[values];
    Toks out(v.begin(), v.begin() + k), names, items;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (isDefault(parts[i])) continue;
      if (!names.empty()) names.push_back(make(K::Comma, QStringLiteral(","), o)), items.push_back(make(K::Comma, QStringLiteral(","), o));
      names.push_back(make(K::QuotedIdent, QuoteName(cols[i]), o));
      items.insert(items.end(), v.begin() + parts[i].first, v.begin() + parts[i].second);
    }
    if (names.empty()) {
      out.push_back(word("DEFAULT", o));
      out.push_back(word("VALUES", o));
    } else {
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      append(out, names);
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
      out.push_back(word("VALUES", o));
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      append(out, items);
      out.push_back(make(K::RParen, QStringLiteral(")"), v[close]));
    }
    out.insert(out.end(), v.begin() + close + 1, v.end());
    return out;
  }

  Toks insertInto(Toks v, int k) {
    QString schema, table;
    if (!tableRef(v, k, schema, table)) return v;
    if (bareAlias(v, k)) v.insert(v.begin() + k, word("AS", v[k])), k += 2;
    else if (k + 1 < int(v.size()) && v[k].word("AS")) k += 2;
    const std::optional<TableShape> shape = shapeOf(schema, table);
    if (!shape) return v;
    v = defaultsLeftOut(v, k, *shape);
    int n = int(v.size());
    std::vector<QString> cols;
    // A row-id key the column list leaves out is written as NULL, which
    // ORA_KEY refuses as the server does (the engine would number the row).
    bool keyLeftOut = false;
    if (k < n && v[k].kind == K::LParen && !(k + 1 < n && (v[k + 1].word("SELECT") || v[k + 1].word("WITH")))) {
      int close = matchForward(v, k, n);
      for (auto [a, b] : splitCommas(v, k + 1, close)) cols.push_back(b > a ? nameOf(v[b - 1]) : QString());
      keyLeftOut = !shape->rowIdKey.isEmpty() &&
                   std::none_of(cols.begin(), cols.end(), [&](const QString& c) { return c.compare(shape->rowIdKey, Qt::CaseInsensitive) == 0; });
      if (keyLeftOut) {
        const OTok& o = v[close];
        v.insert(v.begin() + close, {make(K::Comma, QStringLiteral(","), o), make(K::QuotedIdent, QuoteName(shape->rowIdKey), o)});
        close += 2, n += 2;
      }
      k = close + 1;
    } else {
      for (const auto& c : shape->columns) cols.push_back(c.first);
      if (!shape->rowIdKey.isEmpty() && k + 1 < n && v[k].word("DEFAULT") && v[k + 1].word("VALUES")) {
        // DEFAULT VALUES names no key either.
        const OTok& o = v[k];
        Toks out(v.begin(), v.begin() + k);
        for (const OTok& t : {make(K::LParen, QStringLiteral("("), o), make(K::QuotedIdent, QuoteName(shape->rowIdKey), o),
                              make(K::RParen, QStringLiteral(")"), o), word("VALUES", o), make(K::LParen, QStringLiteral("("), o)})
          out.push_back(t);
        append(out, keyChecked({word("NULL", o)}, *shape, shape->rowIdKey, o, false));
        out.push_back(make(K::RParen, QStringLiteral(")"), o));
        out.insert(out.end(), v.begin() + k + 2, v.end());
        return out;
      }
    }
    const auto keyValue = [&](Toks& out, const OTok& o) {
      if (!keyLeftOut) return;
      out.push_back(make(K::Comma, QStringLiteral(","), o));
      append(out, keyChecked({word("NULL", o)}, *shape, shape->rowIdKey, o, false));
    };
    if (k + 1 < n && v[k].word("VALUES") && v[k + 1].kind == K::LParen) {
      const int close = matchForward(v, k + 1, n);
      const auto parts = splitCommas(v, k + 2, close);
      if (parts.size() > cols.size()) throw EOraError(913, QStringLiteral("too many values"), v[k].src);
      if (parts.size() < cols.size()) throw EOraError(947, QStringLiteral("not enough values"), v[k].src);
      Toks out(v.begin(), v.begin() + k + 2);
      for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.push_back(v[parts[i].first - 1]);
        const Toks value(v.begin() + parts[i].first, v.begin() + parts[i].second);
        const OTok& at = v[parts[i].first];
        const Toks checked = keyChecked(fitted(value, *shape, cols[i], at), *shape, cols[i], at, false, schema);
        if (!boundUnchecked(value, checked, *shape, cols[i], out)) append(out, checked);
      }
      keyValue(out, v[close]);
      out.insert(out.end(), v.begin() + close, v.end());
      return out;
    }
    if (k < n && (v[k].word("SELECT") || v[k].word("WITH") || v[k].kind == K::LParen)) {
      // WITH "ORA$ROWS" (c1, ...) AS (query) SELECT ORA_FIT(c1 ...), ... FROM "ORA$ROWS":
      // the engine checks the number of values against the column list.
      const OTok& o = v[k];
      Toks out(v.begin(), v.begin() + k);
      out.push_back(word("WITH", o));
      out.push_back(make(K::QuotedIdent, QStringLiteral("\"ORA$ROWS\""), o));
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      for (size_t i = 0; i < cols.size(); ++i) {
        if (i) out.push_back(make(K::Comma, QStringLiteral(","), o));
        out.push_back(make(K::QuotedIdent, QStringLiteral("\"C%1\"").arg(i + 1), o));
      }
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
      out.push_back(word("AS", o));
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      if (v[k].kind == K::LParen) out.push_back(word("SELECT", o)), out.push_back(make(K::Op, QStringLiteral("*"), o)), out.push_back(word("FROM", o));
      out.insert(out.end(), v.begin() + k, v.end());
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
      out.push_back(word("SELECT", o));
      for (size_t i = 0; i < cols.size(); ++i) {
        if (i) out.push_back(make(K::Comma, QStringLiteral(","), o));
        append(out, keyChecked(fitted({make(K::QuotedIdent, QStringLiteral("\"C%1\"").arg(i + 1), o)}, *shape, cols[i], o), *shape, cols[i],
                               o, false, schema, true));
      }
      keyValue(out, o);
      out.push_back(word("FROM", o));
      out.push_back(make(K::QuotedIdent, QStringLiteral("\"ORA$ROWS\""), o));
      return out;
    }
    return v;
  }

  Toks updateSet(Toks v) {
    int k = 1;
    QString schema, table, alias;
    const int aliasAt = writeTarget(v, k, schema, table);
    if (aliasAt == -2) return v;
    // The server takes no AS before the alias of the table written into.
    if (k < int(v.size()) && v[k].word("AS")) throw EOraError(971, QStringLiteral("missing SET keyword"), v[k].src);
    if (aliasAt >= 0) {
      alias = nameOf(v[k]);
      returningUnqualified(v, alias);
      v.insert(v.begin() + k, word("AS", v[k])), k += 2;
    }
    const int n = int(v.size());
    if (k >= n || !v[k].word("SET")) return v;
    int end = k + 1, depth = 0;
    for (; end < n; ++end) {
      if (v[end].kind == K::LParen) ++depth;
      else if (v[end].kind == K::RParen) --depth;
      else if (depth == 0 && (v[end].word("WHERE") || v[end].word("RETURNING") || v[end].word("RETURN") || v[end].word("LOG")))
        break;
    }
    const std::optional<TableShape> shape = shapeOf(schema, table);
    // With an alias only the alias names the target row; without one, the table's name.
    auto qualifier = [&](const OTok& t) { return nameOf(t) == (alias.isEmpty() ? table : alias); };
    Toks out(v.begin(), v.begin() + k + 1);
    const auto parts = splitCommas(v, k + 1, end);
    QSet<QString> assigned;
    auto target = [&](const Toks& lhs) {  // each column of the SET list once
      for (const OTok& t : lhs)
        if (nameTok(t)) {
          if (assigned.contains(nameOf(t))) throw EOraError(957, QStringLiteral("duplicate column name"), t.src);
          assigned.insert(nameOf(t));
        }
    };
    for (size_t i = 0; i < parts.size(); ++i) {
      auto [a, b] = parts[i];
      if (i) out.push_back(v[a - 1]);
      int eq = a;
      for (int d = 0; eq < b; ++eq) {
        if (v[eq].kind == K::LParen) ++d;
        else if (v[eq].kind == K::RParen) --d;
        else if (d == 0 && v[eq].op("=")) break;
      }
      Toks lhs;
      for (int j = a; j < eq; ++j) {
        if (j + 2 < eq && nameTok(v[j]) && v[j + 1].kind == K::Dot) {  // alias.column → column
          if (!qualifier(v[j]))
            throw EOraError(904, QStringLiteral("\"%1\".\"%2\": invalid identifier").arg(nameOf(v[j]), nameOf(v[j + 2])), v[j].src);
          ++j;
          continue;
        }
        lhs.push_back(v[j]);
      }
      target(lhs);
      append(out, lhs);
      if (eq >= b) continue;
      out.push_back(v[eq]);
      Toks rhs(v.begin() + eq + 1, v.begin() + b);
      if (lhs.size() > 1) rhs = singleRow(rhs);
      append(out, shape && lhs.size() == 1 && nameTok(lhs[0]) ? keyChecked(fitted(rhs, *shape, nameOf(lhs[0]), v[eq]), *shape, nameOf(lhs[0]), v[eq], true)
                                                              : rhs);
    }
    out.insert(out.end(), v.begin() + end, v.end());
    return out;
  }

  // SET (a, b) = (query): the query gives one row or none; a second row is
  // ORA-01427 as for one column (the engine would take the first):
  // (SELECT * FROM (q) WHERE ORA_SCALAR((SELECT COUNT(*) FROM (SELECT 1 FROM (q) LIMIT 2)), 1) = 1).
  static Toks singleRow(const Toks& rhs) {
    const int n = int(rhs.size());
    if (n < 3 || rhs[0].kind != K::LParen || !(rhs[1].word("SELECT") || rhs[1].word("WITH")) || matchForward(rhs, 0, n) != n - 1)
      return rhs;
    const Toks q(rhs.begin() + 1, rhs.end() - 1);
    const OTok& o = rhs[0];
    auto lp = [&] { return make(K::LParen, QStringLiteral("("), o); };
    auto rp = [&] { return make(K::RParen, QStringLiteral(")"), o); };
    Toks r{lp(), word("SELECT", o), make(K::Op, QStringLiteral("*"), o), word("FROM", o), lp()};
    append(r, q);
    for (const OTok& t : {rp(), word("WHERE", o), make(K::Ident, QStringLiteral("ORA_SCALAR"), o), lp(), lp(), word("SELECT", o),
                          make(K::Ident, QStringLiteral("COUNT"), o), lp(), make(K::Op, QStringLiteral("*"), o), rp(), word("FROM", o), lp(),
                          word("SELECT", o), make(K::Number, QStringLiteral("1"), o), word("FROM", o), lp()})
      r.push_back(t);
    append(r, q);
    for (const OTok& t : {rp(), word("LIMIT", o), make(K::Number, QStringLiteral("2"), o), rp(), rp(), make(K::Comma, QStringLiteral(","), o),
                          make(K::Number, QStringLiteral("1"), o), rp(), make(K::Op, QStringLiteral("="), o),
                          make(K::Number, QStringLiteral("1"), o), rp()})
      r.push_back(t);
    return r;
  }

  Toks paren(const Toks& x, const OTok& o) {
    Toks r{make(K::LParen, QStringLiteral("("), o)};
    r.insert(r.end(), x.begin(), x.end());
    r.push_back(make(K::RParen, QStringLiteral(")"), o));
    return r;
  }

  // Whether the character function or LIKE at t reads a value the type pass
  // found to be text already.
  bool knownText(const OTok& t) const {
    return std::find(FTypes.textArguments.begin(), FTypes.textArguments.end(), t.src) != FTypes.textArguments.end();
  }

  // A date or a number handed to the character function at i is first
  // converted to text as the server does: a date in the session's format, 0.5
  // as ".5". A character column or literal is text already. On true the call
  // is in `out` and i is at its closing parenthesis.
  bool firstArgumentAsText(const Toks& v, int& i, int b, Toks& out) {
    const OTok& t = v[i];
    if (knownText(t)) return false;
    const int j = matchForward(v, i + 1, b);
    const auto args = splitCommas(v, i + 2, j);
    if (args.front().first >= args.front().second) return false;
    out.push_back(t);
    out.push_back(v[i + 1]);
    append(out, snippet("ORA_TEXT(", t));
    append(out, rewrite(v, args.front().first, args.front().second));
    out.push_back(make(K::RParen, QStringLiteral(")"), t));
    for (size_t k = 1; k < args.size(); ++k) {
      out.push_back(v[args[k].first - 1]);
      append(out, rewrite(v, args[k].first, args[k].second));
    }
    out.push_back(v[j]);
    i = j;
    return true;
  }

  // Function rewrites, pseudo-columns, binds and || on one level, recursing
  // into parentheses.
  Toks rewrite(const Toks& v, int a, int b) {
    Toks out;
    for (int i = a; i < b; ++i) {
      const OTok& t = v[i];
      const bool afterDot = i > a && v[i - 1].kind == K::Dot;
      const bool call = i + 1 < b && v[i + 1].kind == K::LParen;
      if (t.kind == K::LParen) {
        const int j = matchForward(v, i, b);
        out.push_back(t);
        Toks inner = rewrite(v, i + 1, j);
        out.insert(out.end(), inner.begin(), inner.end());
        out.push_back(v[j]);
        i = j;
        continue;
      }
      if (FTextCalls && t.kind == K::Ident && call && !afterDot && readsText(t) && firstArgumentAsText(v, i, b, out)) continue;
      if (FTextCalls && t.word("LIKE") && !out.empty() && !knownText(t)) {
        // x [NOT] LIKE pattern: x as text, as above.
        const int e = out.back().word("NOT") ? int(out.size()) - 2 : int(out.size()) - 1;
        const int s = e >= 0 ? sideStart(out, e) : -1;
        if (s >= 0) {
          Toks side(out.begin() + s, out.begin() + e + 1);
          Toks wrapped = snippet("ORA_TEXT(", t);
          append(wrapped, side);
          wrapped.push_back(make(K::RParen, QStringLiteral(")"), t));
          out.erase(out.begin() + s, out.begin() + e + 1);
          out.insert(out.begin() + s, wrapped.begin(), wrapped.end());
        }
      }
      if (t.kind == K::Ident && call && !afterDot &&
          (t.text == u"EXTRACT" || t.text == u"TRIM" || t.text == u"LISTAGG" || t.text == u"CAST" || t.text == u"RATIO_TO_REPORT")) {
        int next = i;
        Toks r = specialForm(v, i, b, next);
        if (!r.empty()) {
          append(out, r);
          i = next;
          continue;
        }
      }
      if (t.kind == K::Ident && call && !afterDot && (t.text == u"DECODE" || t.text == u"NVL2")) {
        const int j = matchForward(v, i + 1, b);
        std::vector<Toks> args;
        const auto ranges = splitCommas(v, i + 2, j);
        for (auto [s, e] : ranges) args.push_back(paren(rewrite(v, s, e), t));
        const bool decode = t.text == u"DECODE";
        // A search value written as a date text is read as a date when the expression is one.
        auto searchValue = [&](size_t k) {
          const auto [s, e] = ranges[k];
          if (e - s != 1 || v[s].kind != K::String) return args[k];
          try {
            ParseOraDate(v[s].text.mid(1, v[s].text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")), FOptions.dateFormat);
          } catch (const EOraError&) {
            return args[k];
          }
          Toks x = snippet("ORA_DATE_TEXT(", t);
          append(x, args[0]);
          x.push_back(make(K::Comma, QStringLiteral(","), t));
          x.push_back(v[s]);
          x.push_back(make(K::RParen, QStringLiteral(")"), t));
          return x;
        };
        if ((decode && args.size() < 3) || (!decode && args.size() != 3))
          throw EOraError(decode ? 938 : 909,
                          decode ? QStringLiteral("not enough arguments for function")
                                 : QStringLiteral("invalid number of arguments"),
                          t.src);
        Toks r{word("CASE", t)};
        auto add = [&](const Toks& x) { r.insert(r.end(), x.begin(), x.end()); };
        if (decode) {
          // DECODE compares character values without padding, whatever their types.
          size_t k = 1;
          for (; k + 1 < args.size(); k += 2) {
            r.push_back(word("WHEN", t));
            add(args[0]);
            r.push_back(word("COLLATE", t));
            r.push_back(word("BINARY", t));
            r.push_back(word("IS", t));
            add(searchValue(k));
            r.push_back(word("THEN", t));
            add(args[k + 1]);
          }
          if (k < args.size()) r.push_back(word("ELSE", t)), add(args[k]);
        } else {
          r.push_back(word("WHEN", t));
          add(args[0]);
          r.push_back(word("IS", t));
          r.push_back(word("NOT", t));
          r.push_back(word("NULL", t));
          r.push_back(word("THEN", t));
          add(args[1]);
          r.push_back(word("ELSE", t));
          add(args[2]);
        }
        r.push_back(word("END", t));
        out.insert(out.end(), r.begin(), r.end());
        i = j;
        continue;
      }
      if (t.kind == K::Ident && !afterDot && !call) {
        auto fn = [&](const char* name) {
          out.push_back(make(K::Ident, QString::fromLatin1(name), t));
          out.push_back(make(K::LParen, QStringLiteral("("), t));
          out.push_back(make(K::RParen, QStringLiteral(")"), t));
        };
        const bool beforeDot = i + 1 < b && v[i + 1].kind == K::Dot;
        if (!beforeDot && t.text == u"SYSDATE") { fn("ORA_SYSDATE"); continue; }
        if (!beforeDot && t.text == u"SYSTIMESTAMP") { fn("ORA_SYSTIMESTAMP"); continue; }
        if (!beforeDot && t.text == u"USER" && !(i > a && v[i - 1].word("AS"))) { fn("ORA_USER"); continue; }
        if (!beforeDot && t.text == u"UID" && !(i > a && v[i - 1].word("AS"))) { fn("ORA_UID"); continue; }
        if (!beforeDot && t.text == u"ROWNUM") {
          fn("ROW_NUMBER");
          out.push_back(word("OVER", t));
          out.push_back(make(K::LParen, QStringLiteral("("), t));
          out.push_back(make(K::RParen, QStringLiteral(")"), t));
          continue;
        }
        if (t.text == u"MINUS") { out.push_back(word("EXCEPT", t)); continue; }
      }
      if (t.kind == K::Bind) {
        const QString name = t.text.mid(1).toUpper();
        auto it = std::find(FBinds.begin(), FBinds.end(), name);
        if (it == FBinds.end()) FBinds.push_back(name), it = FBinds.end() - 1;
        out.push_back(make(K::Bind, QStringLiteral("?%1").arg(it - FBinds.begin() + 1), t));
        continue;
      }
      out.push_back(t);
    }
    return arithmetic(concat(division(out)));
  }

  // v[s, k) op v[k + 1, e] → name(v[s, k), v[k + 1, e]) in place.
  static void callAround(Toks& v, int s, int k, int e, const QString& name) {
    const OTok& o = v[k];
    Toks r{make(K::Ident, name, o), make(K::LParen, QStringLiteral("("), o)};
    r.insert(r.end(), v.begin() + s, v.begin() + k);
    r.push_back(make(K::Comma, QStringLiteral(","), o));
    r.insert(r.end(), v.begin() + k + 1, v.begin() + e + 1);
    r.push_back(make(K::RParen, QStringLiteral(")"), o));
    Toks out(v.begin(), v.begin() + s);
    out.insert(out.end(), r.begin(), r.end());
    out.insert(out.end(), v.begin() + e + 1, v.end());
    v = std::move(out);
  }

  // a / b → ORA_DIV(a, b), a * b → ORA_MUL(a, b), left to right: the engine
  // would divide integers as integers and answer NULL for a zero divisor, and
  // its binary products miss the decimal ones (1.1 * 3 is 3.3 on the server).
  static Toks division(Toks v) {
    for (;;) {
      int k = -1;
      for (int i = 1; i + 1 < int(v.size()); ++i)
        if (v[i].op("/") || (v[i].op("*") && (isOperand(v[i - 1]) || v[i - 1].kind == K::RParen || v[i - 1].word("END")) &&
                             v[i + 1].kind != K::RParen && v[i + 1].kind != K::Comma && !v[i + 1].word("FROM"))) {
          k = i;
          break;
        }
      if (k < 0) return v;
      const bool times = v[k].op("*");
      int s = atomStart(v, k - 1);
      while (s >= 2 && v[s - 1].kind == K::Dot && (v[s - 2].kind == K::Ident || v[s - 2].quoted())) s -= 2;
      int e = atomEnd(v, k + 1);
      while (e >= 0 && e + 2 < int(v.size()) && v[e + 1].kind == K::Dot) e = atomEnd(v, e + 2);
      if (s < 0 || e < 0) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].src);
      callAround(v, s, k, e, times ? QStringLiteral("ORA_MUL") : QStringLiteral("ORA_DIV"));
    }
  }

  // EXTRACT(f FROM x) → ORA_EXTRACT('F', x); TRIM([LEADING|TRAILING|BOTH] [c] FROM s)
  // → LTRIM/RTRIM/TRIM(s, c); LISTAGG(x[, sep]) WITHIN GROUP (ORDER BY k...)
  // → ORA_LISTAGG(x, sep, 'A|D per key', k...). Empty when v[i] is none of these forms.
  Toks specialForm(const Toks& v, int i, int b, int& next) {
    const OTok& t = v[i];
    const int close = matchForward(v, i + 1, b);
    auto fromAt = [&]() {
      for (int k = i + 2, depth = 0; k < close; ++k) {
        if (v[k].kind == K::LParen) ++depth;
        else if (v[k].kind == K::RParen) --depth;
        else if (depth == 0 && v[k].word("FROM")) return k;
      }
      return -1;
    };
    Toks r;
    if (t.text == u"RATIO_TO_REPORT") {
      // RATIO_TO_REPORT(x) OVER (p) → x / SUM(x) OVER (p): the row's share of its partition.
      if (!(close + 2 < b && v[close + 1].word("OVER") && v[close + 2].kind == K::LParen)) return {};
      const int overClose = matchForward(v, close + 2, b);
      const Toks arg = rewrite(v, i + 2, close);
      r = {make(K::Ident, QStringLiteral("ORA_DIV"), t), make(K::LParen, QStringLiteral("("), t)};
      append(r, arg);
      append(r, snippet(", SUM(", t));
      append(r, arg);
      append(r, snippet(") OVER (", t));
      append(r, rewrite(v, close + 3, overClose));
      append(r, snippet("))", t));
      next = overClose;
      return r;
    }
    if (t.text == u"CAST") {
      // CAST(x AS type) converts as a column of that type stores: NUMBER(p,s) and
      // INTEGER round, CHAR(n) pads, a text too long fails, a text that is no
      // number fails. Other types are left to the engine.
      int as = -1;
      for (int k = i + 2, depth = 0; k < close; ++k) {
        if (v[k].kind == K::LParen) ++depth;
        else if (v[k].kind == K::RParen) --depth;
        else if (depth == 0 && v[k].word("AS")) as = k;
      }
      if (as < 0 || as + 1 >= close) return {};
      QString declared;
      for (int k = as + 1; k < close; ++k) declared += v[k].text + u' ';
      declared = declared.trimmed();
      OraColumnFit f;
      if (declared == u"INTEGER" || declared == u"INT" || declared == u"SMALLINT") f.kind = OraColumnFit::Number, f.size = 38;
      else f = OraColumnFit::FromDeclared(declared);
      if (f.kind == OraColumnFit::None) return {};
      r = {make(K::Ident, QStringLiteral("ORA_FIT"), t), make(K::LParen, QStringLiteral("("), t)};
      append(r, rewrite(v, i + 2, as));
      for (const OTok& x : {make(K::Comma, QStringLiteral(","), t), make(K::String, sqlString(f.Code()), t),
                            make(K::Comma, QStringLiteral(","), t), make(K::Number, QString::number(f.size), t),
                            make(K::Comma, QStringLiteral(","), t), make(K::Number, QString::number(f.scale), t),
                            make(K::Comma, QStringLiteral(","), t), make(K::String, QStringLiteral("''"), t)})
        r.push_back(x);
    } else if (t.text == u"EXTRACT") {
      const int from = fromAt();
      if (from != i + 3 || !(v[i + 2].kind == K::Ident)) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), t.src);
      r = {make(K::Ident, QStringLiteral("ORA_EXTRACT"), t), make(K::LParen, QStringLiteral("("), t),
           make(K::String, sqlString(v[i + 2].text), v[i + 2]), make(K::Comma, QStringLiteral(","), t)};
      append(r, rewrite(v, from + 1, close));
    } else if (t.text == u"TRIM") {
      // TRIM(s) trims blanks; a date or a number is first text, as for LTRIM.
      const int from = fromAt();
      if (from < 0 && close <= i + 2) return {};
      int k = i + 2;
      const char* fn = "TRIM";
      if (from >= 0 && v[k].word("LEADING")) fn = "LTRIM", ++k;
      else if (from >= 0 && v[k].word("TRAILING")) fn = "RTRIM", ++k;
      else if (from >= 0 && v[k].word("BOTH")) ++k;
      r = {make(K::Ident, QString::fromLatin1(fn), t), make(K::LParen, QStringLiteral("("), t)};
      const Toks source = rewrite(v, from < 0 ? i + 2 : from + 1, close);
      if (FTextCalls && !knownText(t)) {
        append(r, snippet("ORA_TEXT(", t));
        append(r, source);
        r.push_back(make(K::RParen, QStringLiteral(")"), t));
      } else {
        append(r, source);
      }
      r.push_back(make(K::Comma, QStringLiteral(","), t));
      if (from >= 0 && k < from) append(r, rewrite(v, k, from));
      else r.push_back(make(K::String, QStringLiteral("' '"), t));
    } else {  // LISTAGG
      if (!(close + 3 < b && v[close + 1].word("WITHIN") && v[close + 2].word("GROUP") && v[close + 3].kind == K::LParen)) return {};
      const int groupClose = matchForward(v, close + 3, b);
      if (!(v[close + 4].word("ORDER") && v[close + 5].word("BY")))
        throw EOraError(924, QStringLiteral("missing BY keyword"), v[close + 4].src);
      const auto args = splitCommas(v, i + 2, close);
      r = {make(K::Ident, QStringLiteral("ORA_LISTAGG"), t), make(K::LParen, QStringLiteral("("), t)};
      append(r, rewrite(v, args[0].first, args[0].second));
      r.push_back(make(K::Comma, QStringLiteral(","), t));
      if (args.size() > 1) append(r, rewrite(v, args[1].first, args[1].second));
      else r.push_back(word("NULL", t));
      QString dirs;
      Toks keys;
      for (auto [a, e] : splitCommas(v, close + 6, groupClose)) {
        bool desc = false;
        while (e > a && (v[e - 1].word("ASC") || v[e - 1].word("DESC") || v[e - 1].word("FIRST") || v[e - 1].word("LAST") ||
                         v[e - 1].word("NULLS"))) {
          desc = desc || v[e - 1].word("DESC");
          --e;
        }
        dirs += desc ? u'D' : u'A';
        keys.push_back(make(K::Comma, QStringLiteral(","), t));
        append(keys, rewrite(v, a, e));
      }
      r.push_back(make(K::Comma, QStringLiteral(","), t));
      r.push_back(make(K::String, sqlString(dirs), t));
      append(r, keys);
      r.push_back(make(K::RParen, QStringLiteral(")"), t));
      next = groupClose;
      return r;
    }
    r.push_back(make(K::RParen, QStringLiteral(")"), t));
    next = close;
    return r;
  }

  // OFFSET n ROWS / FETCH FIRST|NEXT n ROWS ONLY → LIMIT n OFFSET m. PERCENT
  // and WITH TIES are refused rather than answered differently.
  static Toks rowLimits(const Toks& v) {
    const int n = int(v.size());
    Toks out;
    for (int i = 0; i < n; ++i) {
      const bool offset = v[i].word("OFFSET") && i > 0;
      const bool fetch = v[i].word("FETCH") && i + 1 < n && (v[i + 1].word("FIRST") || v[i + 1].word("NEXT"));
      if (!offset && !fetch) {
        out.push_back(v[i]);
        continue;
      }
      auto until = [&](int k) {  // index of ROW/ROWS/PERCENT at this depth from k
        for (int depth = 0; k < n; ++k) {
          if (v[k].kind == K::LParen) ++depth;
          else if (v[k].kind == K::RParen && --depth < 0) break;
          else if (depth == 0 && (v[k].word("ROW") || v[k].word("ROWS") || v[k].word("PERCENT"))) return k;
        }
        return -1;
      };
      Toks skip, take;
      int k = i;
      if (offset) {
        const int r = until(k + 1);
        if (r < 0) {
          out.push_back(v[i]);
          continue;
        }
        skip.assign(v.begin() + k + 1, v.begin() + r);
        k = r + 1;
      }
      if (k + 1 < n && v[k].word("FETCH") && (v[k + 1].word("FIRST") || v[k + 1].word("NEXT"))) {
        const int r = until(k + 2);
        if (r < 0) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].src);
        const bool percent = v[r].word("PERCENT");
        const bool ties = (r + 2 < n && v[r + 1].word("WITH") && v[r + 2].word("TIES")) ||
                          (percent && r + 3 < n && v[r + 2].word("WITH") && v[r + 3].word("TIES"));
        take.assign(v.begin() + k + 2, v.begin() + r);
        if (take.empty()) take.push_back(make(K::Number, QStringLiteral("1"), v[k]));
        if (percent || ties) take = countedLimit(v, i, take, skip, percent, ties);
        k = r + 1;
        if (percent && k < n && (v[k].word("ROW") || v[k].word("ROWS"))) ++k;
        if (k < n && v[k].word("ONLY")) ++k;
        else if (k + 1 < n && v[k].word("WITH") && v[k + 1].word("TIES")) k += 2;
      }
      const OTok& o = v[i];
      out.push_back(word("LIMIT", o));
      if (take.empty()) out.push_back(make(K::Number, QStringLiteral("-1"), o));
      else out.push_back(make(K::LParen, QStringLiteral("("), o)), out.insert(out.end(), take.begin(), take.end()),
                       out.push_back(make(K::RParen, QStringLiteral(")"), o));
      if (!skip.empty()) {
        out.push_back(word("OFFSET", o));
        out.push_back(make(K::LParen, QStringLiteral("("), o));
        out.insert(out.end(), skip.begin(), skip.end());
        out.push_back(make(K::RParen, QStringLiteral(")"), o));
      }
      i = k - 1;
    }
    return out;
  }

  // FETCH ... PERCENT and WITH TIES: the LIMIT is counted by a query over the
  // rows of the block the clause ends (from its FROM on): COUNT(*) for a
  // share of the rows, and for ties the running count over the ORDER BY keys
  // up to the last rank taken, so the rows tied with the last one come too.
  // Blocks other than one plain query block, and a share after OFFSET, are refused.
  static Toks countedLimit(const Toks& v, int at, const Toks& count, const Toks& offset, bool percent, bool ties) {
    // Without ORDER BY no row ties with another: WITH TIES takes n rows.
    const OTok& o = v[at];
    auto refuse = [&] {
      throw EOraError(3001, QStringLiteral("unimplemented feature: FETCH ... PERCENT or WITH TIES of this query in the embedded database"), o.src);
    };
    if (percent && !offset.empty()) refuse();
    int start = at;
    for (int depth = 0; start > 0; --start) {
      const OTok& t = v[start - 1];
      if (t.kind == K::RParen) ++depth;
      else if (t.kind == K::LParen && depth-- == 0) break;
    }
    int from = -1, order = -1;
    for (int j = start, depth = 0; j < at; ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && (v[j].word("UNION") || v[j].word("MINUS") || v[j].word("INTERSECT") || v[j].word("EXCEPT") ||
                              v[j].word("DISTINCT") || v[j].word("UNIQUE")))
        refuse();
      else if (depth == 0 && from < 0 && v[j].word("FROM")) from = j;
      else if (depth == 0 && v[j].word("ORDER") && j + 1 < at && v[j + 1].word("BY")) order = j;
    }
    if (!v[start].word("SELECT") || from < 0) refuse();
    if (ties && order < 0) {
      if (!percent) return count;
      ties = false;
    }
    const Toks body(v.begin() + from, v.begin() + (order < 0 ? at : order));
    const Toks keys = order < 0 ? Toks() : Toks(v.begin() + order + 2, v.begin() + at);
    for (const OTok& key : keys)
      if (key.kind == K::Number) refuse();  // a position names a select item the count does not have
    auto lex = [&](const char* text) {
      Toks out;
      for (const SqlToken& t : SignificantTokens(QString::fromLatin1(text)))
        out.push_back(make(t.kind, t.kind == K::Ident ? t.text.toUpper() : t.text, o));
      return out;
    };
    auto paren = [&](const Toks& inner) {
      Toks out{make(K::LParen, QStringLiteral("("), o)};
      append(out, inner);
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
      return out;
    };
    Toks share = lex("CEIL(");  // CEIL(rows * (p) / 100)
    append(share, lex(ties ? "COUNT(*) OVER () *" : "COUNT(*) *"));
    append(share, paren(count));
    append(share, lex("/ 100)"));
    Toks r = lex("SELECT");
    if (!ties) {
      append(r, share);
      append(r, lex("FROM (SELECT 1"));
      append(r, body);
      append(r, lex(")"));
      return paren(r);
    }
    // the last rank taken: n after the offset, or the share
    Toks last = percent ? share : paren(count);
    if (!offset.empty()) {
      append(last, lex("+"));
      append(last, paren(offset));
    }
    append(r, lex("COALESCE(MAX(\"ORA$C\"), 0)"));
    if (!offset.empty()) {
      append(r, lex("-"));
      append(r, paren(offset));
    }
    append(r, lex("FROM (SELECT RANK() OVER (ORDER BY"));
    append(r, keys);
    append(r, lex(") \"ORA$R\", COUNT(*) OVER (ORDER BY"));
    append(r, keys);
    append(r, lex(") \"ORA$C\","));
    append(r, last);
    append(r, lex("\"ORA$N\""));
    append(r, body);
    append(r, lex(") WHERE \"ORA$R\" <= \"ORA$N\""));
    return paren(r);
  }

  // x op ANY|SOME|ALL (list or subquery). Lists become OR/AND chains; a
  // subquery's one column is named ORA$V and tested with [NOT] EXISTS.
  // x LIKE pattern ESCAPE e → ... ESCAPE ORA_LIKE_ESCAPE(e, pattern): the
  // server refuses an escape that is not one character (ORA-01425) and a
  // pattern where it is followed by anything but %, _ or itself (ORA-01424);
  // the engine would take the first or match nothing.
  static Toks likeEscapes(Toks v) {
    for (int i = 1; i + 1 < int(v.size()); ++i) {
      if (!v[i].word("ESCAPE") || v[i - 1].kind == K::Dot) continue;
      int k = i - 1;
      while (k >= 0 && !v[k].word("LIKE")) {
        if (v[k].kind == K::RParen) k = matchBackward(v, k, 0) - 1;
        else if (v[k].kind == K::LParen || v[k].kind == K::Comma || (sideStop(v[k]) && !v[k].op("||"))) k = -1;
        else --k;
      }
      const int e = sideEnd(v, i + 1);
      if (k < 0 || k + 1 >= i || e < 0) continue;
      const OTok& o = v[i];
      Toks r{make(K::Ident, QStringLiteral("ORA_LIKE_ESCAPE"), o), make(K::LParen, QStringLiteral("("), o)};
      r.insert(r.end(), v.begin() + i + 1, v.begin() + e);
      r.push_back(make(K::Comma, QStringLiteral(","), o));
      r.insert(r.end(), v.begin() + k + 1, v.begin() + i);
      r.push_back(make(K::RParen, QStringLiteral(")"), o));
      v.erase(v.begin() + i + 1, v.begin() + e);
      v.insert(v.begin() + i + 1, r.begin(), r.end());
      i += int(r.size());
    }
    return v;
  }

  Toks quantified(Toks v) {
    for (;;) {
      const int n = int(v.size());
      int q = -1;
      for (int i = 2; i + 1 < n; ++i)
        if ((v[i].word("ANY") || v[i].word("SOME") || v[i].word("ALL")) && comparison(v[i - 1]) && v[i + 1].kind == K::LParen) {
          q = i;
          break;
        }
      if (q < 0) return v;
      const bool all = v[q].word("ALL");
      const OTok& op = v[q - 1];
      int s = atomStart(v, q - 2);
      while (s >= 2 && v[s - 1].kind == K::Dot && nameTok(v[s - 2])) s -= 2;
      if (s < 0) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), op.src);
      const Toks x(v.begin() + s, v.begin() + q - 1);
      const int close = matchForward(v, q + 1, n);
      const OTok& o = v[q];
      Toks r{make(K::LParen, QStringLiteral("("), o)};
      if (v[q + 2].word("SELECT") || v[q + 2].word("WITH")) {
        Toks inner = namedSingleColumn(Toks(v.begin() + q + 2, v.begin() + close), o);
        if (all) r.push_back(word("NOT", o));
        for (const OTok& t : {word("EXISTS", o), make(K::LParen, QStringLiteral("("), o), word("SELECT", o), make(K::Number, QStringLiteral("1"), o),
                              word("FROM", o), make(K::LParen, QStringLiteral("("), o)})
          r.push_back(t);
        append(r, inner);
        r.push_back(make(K::RParen, QStringLiteral(")"), o));
        r.push_back(word("WHERE", o));
        r.push_back(make(K::LParen, QStringLiteral("("), o));
        append(r, x);
        r.push_back(op);
        r.push_back(make(K::QuotedIdent, QStringLiteral("\"ORA$V\""), o));
        r.push_back(make(K::RParen, QStringLiteral(")"), o));
        if (all) r.push_back(word("IS", o)), r.push_back(word("NOT", o)), r.push_back(make(K::Number, QStringLiteral("1"), o));
        r.push_back(make(K::RParen, QStringLiteral(")"), o));
      } else {
        const auto parts = splitCommas(v, q + 2, close);
        for (size_t p = 0; p < parts.size(); ++p) {
          if (p) r.push_back(word(all ? "AND" : "OR", o));
          append(r, x);
          r.push_back(op);
          r.push_back(make(K::LParen, QStringLiteral("("), o));
          r.insert(r.end(), v.begin() + parts[p].first, v.begin() + parts[p].second);
          r.push_back(make(K::RParen, QStringLiteral(")"), o));
        }
      }
      r.push_back(make(K::RParen, QStringLiteral(")"), o));
      Toks out(v.begin(), v.begin() + s);
      append(out, r);
      out.insert(out.end(), v.begin() + close + 1, v.end());
      v = std::move(out);
    }
  }

  // A subquery whose one select item is renamed "ORA$V" (ORA-00913 for more items).
  static Toks namedSingleColumn(Toks q, const OTok& o) {
    int sel = -1, depth = 0;
    for (int k = 0; k < int(q.size()); ++k) {
      if (q[k].kind == K::LParen) ++depth;
      else if (q[k].kind == K::RParen) --depth;
      else if (depth == 0 && q[k].word("SELECT")) {
        sel = k;
        break;
      }
    }
    if (sel < 0) return q;
    int from = -1;
    depth = 0;
    for (int k = sel + 1; k < int(q.size()); ++k) {
      if (q[k].kind == K::LParen) ++depth;
      else if (q[k].kind == K::RParen) --depth;
      else if (depth == 0 && q[k].kind == K::Comma) throw EOraError(913, QStringLiteral("too many values"), q[k].src);
      else if (depth == 0 && q[k].word("FROM")) {
        from = k;
        break;
      }
    }
    if (from < 0) return q;
    int end = from;
    if (end - sel >= 3 && q[end - 2].word("AS")) end -= 2;
    else if (end - sel >= 3 && q[end - 1].quoted() && q[end - 2].kind != K::Dot) end -= 1;
    Toks out(q.begin(), q.begin() + end);
    out.push_back(word("AS", o));
    out.push_back(make(K::QuotedIdent, QStringLiteral("\"ORA$V\""), o));
    out.insert(out.end(), q.begin() + from, q.end());
    return out;
  }

  // Names inside CHECK ( ... ) keep the letter case the user wrote (the
  // engine matches names without regard to case), so the dictionary shows
  // the condition as written.
  void keepConditionCase(Toks& v) const {
    const int n = int(v.size());
    for (int i = 0; i + 1 < n; ++i) {
      if (!v[i].word("CHECK") || v[i + 1].kind != K::LParen) continue;
      const int close = matchForward(v, i + 1, n);
      for (int k = i + 2; k < close; ++k) {
        if (v[k].kind != K::Ident || v[k].srcEnd <= v[k].src) continue;
        const QString written = FText.mid(v[k].src, v[k].srcEnd - v[k].src);
        if (written.compare(v[k].text, Qt::CaseInsensitive) == 0) v[k].text = written;
      }
      i = close;
    }
  }

  // DEFAULT expressions other than a literal go in parentheses, as the engine
  // requires, and carry the user's text in a comment the engine keeps with
  // the table's definition: the dictionary shows a default as it was written.
  Toks defaultExpressions(const Toks& v) const {
    const int n = int(v.size());
    Toks out;
    for (int i = 0; i < n; ++i) {
      out.push_back(v[i]);
      if (!v[i].word("DEFAULT") || i + 1 >= n) continue;
      int e = i + 1, depth = 0;
      for (; e < n; ++e) {
        if (v[e].kind == K::LParen) ++depth;
        else if (v[e].kind == K::RParen) {
          if (--depth < 0) break;
        } else if (depth == 0 && (v[e].kind == K::Comma || v[e].word("NOT") || v[e].word("NULL") || v[e].word("CONSTRAINT") ||
                                  v[e].word("PRIMARY") || v[e].word("UNIQUE") || v[e].word("CHECK") || v[e].word("REFERENCES") ||
                                  v[e].word("COLLATE")))
          break;
      }
      const bool literal = e == i + 2 && (v[i + 1].kind == K::String || v[i + 1].kind == K::Number || v[i + 1].word("NULL"));
      if (literal || e == i + 1) continue;
      const QString written = v[e - 1].srcEnd > v[i + 1].src ? FText.mid(v[i + 1].src, v[e - 1].srcEnd - v[i + 1].src) : QString();
      const OTok note = make(K::Comment, QStringLiteral("/*ORA$DEFAULT ") + QString(written).replace(QStringLiteral("*/"), QStringLiteral("* /")) +
                                             QStringLiteral(" */"), v[e - 1]);
      if (v[i + 1].kind == K::LParen && matchForward(v, i + 1, n) == e - 1) {
        out.insert(out.end(), v.begin() + i + 1, v.begin() + e - 1);
        out.push_back(note);
        out.push_back(v[e - 1]);
      } else {
        out.push_back(make(K::LParen, QStringLiteral("("), v[i]));
        out.insert(out.end(), v.begin() + i + 1, v.begin() + e);
        out.push_back(note);
        out.push_back(make(K::RParen, QStringLiteral(")"), v[e - 1]));
      }
      i = e - 1;
    }
    return out;
  }

  // Words after which a sign starts an operand rather than subtracting.
  static bool signLeadWord(const OTok& t) {
    for (const char* w : {"RETURN", "MINVALUE", "MAXVALUE", "INTERVAL", "LIMIT", "OFFSET"})
      if (t.word(w)) return true;
    return false;
  }

  // a + b, a - b → ORA_ADD(a, b), ORA_SUB(a, b), left to right. The engine
  // stores dates as texts, so only the values can tell date arithmetic
  // (date ± days, date - date) from numeric arithmetic.
  static Toks arithmetic(Toks v) {
    for (;;) {
      int k = -1;
      for (int i = 1; i < int(v.size()); ++i) {
        if (!(v[i].op("+") || v[i].op("-"))) continue;
        const OTok& prev = v[i - 1];
        const bool binary = prev.kind == K::RParen || prev.word("END") || (isOperand(prev) && !signLeadWord(prev));
        if (binary && i + 1 < int(v.size())) {
          k = i;
          break;
        }
      }
      if (k < 0) return v;
      const int s = operandStart(v, k);
      const int e = operandEnd(v, k);
      if (s == k || e == k) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].src);
      callAround(v, s, k, e, v[k].text == u"+" ? QStringLiteral("ORA_ADD") : QStringLiteral("ORA_SUB"));
    }
  }

  // Start of the atom that ends at j, or -1.
  static int atomStart(const Toks& v, int j) {
    if (j < 0) return -1;
    const OTok& t = v[j];
    if (t.kind == K::RParen) {
      int open = matchBackward(v, j, 0);
      if (open > 0 && v[open - 1].word("OVER")) {
        const int inner = atomStart(v, open - 2);
        return inner < 0 ? open : inner;
      }
      if (open > 0 && v[open - 1].kind == K::Ident && !IsReservedWord(v[open - 1].text)) --open;
      else if (open > 0 && v[open - 1].quoted()) --open;
      return open;
    }
    if (t.word("END")) return caseBackward(v, j, 0);
    return isOperand(t) ? j : -1;
  }

  // End of the atom that starts at j, or -1.
  static int atomEnd(const Toks& v, int j) {
    const int n = int(v.size());
    if (j >= n) return -1;
    const OTok& t = v[j];
    if ((t.op("-") || t.op("+")) && j + 1 < n) return atomEnd(v, j + 1);
    if (t.kind == K::LParen) return matchForward(v, j, n);
    if (t.word("CASE")) return caseForward(v, j, n);
    if ((t.kind == K::Ident || t.quoted()) && j + 1 < n && v[j + 1].kind == K::LParen) {
      int e = matchForward(v, j + 1, n);
      if (e + 2 < n && v[e + 1].word("OVER") && v[e + 2].kind == K::LParen) e = matchForward(v, e + 2, n);
      return e;
    }
    return isOperand(t) ? j : -1;
  }

  static int operandStart(const Toks& v, int k) {
    int begin = k, j = k - 1;
    while (j >= 0) {
      const int s = atomStart(v, j);
      if (s < 0) break;
      begin = s;
      j = s - 1;
      if (j >= 0 && (v[j].kind == K::Dot || v[j].op("*") || v[j].op("/"))) {
        --j;
        continue;
      }
      break;
    }
    // A unary sign belongs to the operand.
    if (begin > 0 && (v[begin - 1].op("-") || v[begin - 1].op("+")) &&
        (begin == 1 || !(isOperand(v[begin - 2]) || v[begin - 2].kind == K::RParen)))
      --begin;
    return begin;
  }

  static int operandEnd(const Toks& v, int k) {
    int end = k, j = k + 1;
    const int n = int(v.size());
    while (j < n) {
      const int e = atomEnd(v, j);
      if (e < 0) break;
      end = e;
      j = e + 1;
      if (j < n && (v[j].kind == K::Dot || v[j].op("*") || v[j].op("/"))) {
        ++j;
        continue;
      }
      break;
    }
    return end;
  }

  // a || b || c → ORA_CONCAT(a, b, c): NULL-tolerant, with the server's
  // precedence (|| binds like + and -). Where the type pass found operands
  // that are character values: ORA_CONCAT_AS('mask', a, b, c), whose mask
  // says per operand whether it joins as written (T) or converted (a date
  // in the session's format) like any other (X).
  Toks concat(Toks v) const {
    for (;;) {
      int k = -1;
      for (int i = 0; i < int(v.size()); ++i)
        if (v[i].op("||")) {
          k = i;
          break;
        }
      if (k < 0) return v;
      const int s = operandStart(v, k);
      if (s == k) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].src);
      std::vector<std::pair<int, int>> ops{{s, k}};
      int e = k;
      for (;;) {
        const int end = operandEnd(v, e);
        if (end == e) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[e].src);
        ops.push_back({e + 1, end + 1});
        e = end + 1;
        if (e >= int(v.size()) || !v[e].op("||")) break;
      }
      const OTok& o = v[k];
      QString mask;
      for (const auto& [a, b] : ops) {
        const std::pair<int, int> span{v[a].src, v[b - 1].src};
        const auto& known = FTypes.textOperands;
        mask += std::find(known.begin(), known.end(), span) != known.end() ? u'T' : u'X';
      }
      const bool masked = mask.contains(u'T');
      Toks r{make(K::Ident, masked ? QStringLiteral("ORA_CONCAT_AS") : QStringLiteral("ORA_CONCAT"), o),
             make(K::LParen, QStringLiteral("("), o)};
      if (masked) r.push_back(make(K::String, sqlString(mask), o));
      for (size_t p = 0; p < ops.size(); ++p) {
        if (p || masked) r.push_back(make(K::Comma, QStringLiteral(","), o));
        r.insert(r.end(), v.begin() + ops[p].first, v.begin() + ops[p].second);
      }
      r.push_back(make(K::RParen, QStringLiteral(")"), o));
      Toks out(v.begin(), v.begin() + s);
      out.insert(out.end(), r.begin(), r.end());
      out.insert(out.end(), v.begin() + e, v.end());
      v = std::move(out);
    }
  }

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

  static void emitSql(const Toks& v, Translation& tr) {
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
};

}  // namespace

QString CheckedValuesParameter() { return QStringLiteral("ORA$VALUES CHECKED"); }

QString ItemHeading(const QString& src) {
  QString h;
  bool inDouble = false, inSingle = false;
  for (QChar c : src) {
    if (c == u'"' && !inSingle) inDouble = !inDouble;
    else if (c == u'\'' && !inDouble) inSingle = !inSingle;
    if (c.isSpace() && !inSingle && !inDouble) continue;
    h += inDouble ? c : c.toUpper();
  }
  return h.remove(u'"');
}

int Translation::SourceOffset(int utf8Offset) const {
  if (utf8Offset < 0 || map.empty()) return -1;
  auto it = std::upper_bound(map.begin(), map.end(), std::make_pair(utf8Offset, INT_MAX));
  if (it == map.begin()) return map.front().second;
  return std::prev(it)->second;
}

Translation TranslateSql(const QString& text, const TranslateOptions& options) {
  return Rewriter(text, options).Run();
}

}  // namespace oradb
