// Expressions in the engine's terms: Oracle functions and special forms and
// binds; the operators OperatorCalls left written go through its token road.
#include "db/translate/Expressions.h"

#include "db/translate/CallPlaces.h"
#include "db/translate/OperatorCalls.h"
#include "db/translate/Operands.h"
#include "db/translate/ValuePlaces.h"

#include "db/OraFormat.h"
#include "db/OraNumber.h"

#include <QSet>

#include <algorithm>
#include <unordered_map>

namespace oradb::translate {
namespace {

class ExpressionPass : TranslatePass {
public:
  // The calls are placed by the outline when it holds the whole statement.
  // So are the binds and pseudo-columns.
  ExpressionPass(TranslateState& state, const StatementOutline* outline)
      : TranslatePass(state), FCalls(outline), FValues(outline, state.text) {
    FWhole = outline != nullptr;
    for (size_t k = 0; k < FBinds.size(); ++k) FBindAt.emplace(FBinds[k], int(k));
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
    const std::optional<PlacedCall> at = plainCall(v, i, b);
    const int j = at ? at->close : matchForward(v, i + 1, b);
    const auto args = at ? at->arguments : splitCommas(v, i + 2, j);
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
        append(out, rewrite(v, i + 1, j));
        out.push_back(v[j]);
        i = j;
        continue;
      }
      if (call && t.word("OVER") && placedWindow(v, i, b, out)) continue;
      if (FTextCalls && t.kind == K::Ident && call && !afterDot && readsText(t) && firstArgumentAsText(v, i, b, out)) continue;
      if (FTextCalls && t.word("LIKE") && !out.empty() && !knownText(t)) likeAsText(t, out);
      if (t.kind == K::Ident && call && !afterDot && callForm(v, i, b, out)) continue;
      if (pseudoColumn(v, i, a, b, out)) continue;
      if (t.kind == K::Ident && !afterDot && !call && t.text == u"MINUS") {
        out.push_back(word("EXCEPT", t));
        continue;
      }
      if (t.kind == K::Bind) {
        bindVariable(t, out);
        continue;
      }
      out.push_back(t);
    }
    return OperatorTokens(FTypes, std::move(out));
  }

  // x [NOT] LIKE pattern with the LIKE at t: x, the operand last written to
  // out, as text, as firstArgumentAsText converts it.
  static void likeAsText(const OTok& t, Toks& out) {
    const int e = out.back().word("NOT") ? int(out.size()) - 2 : int(out.size()) - 1;
    const int s = e >= 0 ? sideStart(out, e) : -1;
    if (s < 0) return;
    Toks side(out.begin() + s, out.begin() + e + 1);
    Toks wrapped = snippet("ORA_TEXT(", t);
    append(wrapped, side);
    wrapped.push_back(make(K::RParen, QStringLiteral(")"), t));
    out.erase(out.begin() + s, out.begin() + e + 1);
    out.insert(out.begin() + s, wrapped.begin(), wrapped.end());
  }

  // The call named at i rewritten into out when it is one of the forms the
  // engine writes otherwise (special forms, ordered calls, DECODE, NVL2); i
  // then at the last token it took. False leaves the call as it is.
  bool callForm(const Toks& v, int& i, int b, Toks& out) {
    const OTok& t = v[i];
    int next = i;
    Toks r;
    if (t.text == u"EXTRACT" || t.text == u"TRIM" || t.text == u"LISTAGG" || t.text == u"CAST" || t.text == u"RATIO_TO_REPORT")
      r = specialForm(v, i, b, next);
    if (r.empty()) r = orderedForm(v, i, b, next);
    if (r.empty() && (t.text == u"DECODE" || t.text == u"NVL2")) r = choice(v, i, b, next);
    if (r.empty()) return false;
    append(out, r);
    i = next;
    return true;
  }

  // DECODE(x, s1, r1, ..., [default]) and NVL2(x, a, b) as CASE; next at the
  // closing parenthesis.
  Toks choice(const Toks& v, int i, int b, int& next) {
    const OTok& t = v[i];
    const std::optional<PlacedCall> at = plainCall(v, i, b);
    const int j = at ? at->close : matchForward(v, i + 1, b);
    std::vector<Toks> args;
    const auto ranges = at ? at->arguments : splitCommas(v, i + 2, j);
    for (auto [s, e] : ranges) args.push_back(paren(rewrite(v, s, e), t));
    const bool decode = t.text == u"DECODE";
    if ((decode && args.size() < 3) || (!decode && args.size() != 3))
      throw EOraError(decode ? 938 : 909,
                      decode ? QStringLiteral("not enough arguments for function") : QStringLiteral("invalid number of arguments"),
                      t.src);
    Toks r{word("CASE", t)};
    auto add = [&](const Toks& x) { r.insert(r.end(), x.begin(), x.end()); };
    auto words = [&](std::initializer_list<const char*> ws) {
      for (const char* w : ws) r.push_back(word(w, t));
    };
    if (decode) {
      // DECODE compares character values without padding, whatever their types.
      size_t k = 1;
      for (; k + 1 < args.size(); k += 2) {
        words({"WHEN"});
        add(args[0]);
        words({"COLLATE", "BINARY", "IS"});
        add(searchValue(v, ranges[k], args[0], args[k], t));
        words({"THEN"});
        add(args[k + 1]);
      }
      if (k < args.size()) words({"ELSE"}), add(args[k]);
    } else {
      words({"WHEN"});
      add(args[0]);
      words({"IS", "NOT", "NULL", "THEN"});
      add(args[1]);
      words({"ELSE"});
      add(args[2]);
    }
    r.push_back(word("END", t));
    next = j;
    return r;
  }

  // A DECODE search value written as a date text is read as a date when the
  // expression is one: ORA_DATE_TEXT(x, 'text'). Else the value as rewritten.
  Toks searchValue(const Toks& v, std::pair<int, int> range, const Toks& expression, const Toks& rewritten, const OTok& t) const {
    const auto [s, e] = range;
    if (e - s != 1 || v[s].kind != K::String) return rewritten;
    try {
      ParseOraDate(v[s].text.mid(1, v[s].text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")), FOptions.dateFormat);
    } catch (const EOraError&) {
      return rewritten;
    }
    Toks x = snippet("ORA_DATE_TEXT(", t);
    append(x, expression);
    x.push_back(make(K::Comma, QStringLiteral(","), t));
    x.push_back(v[s]);
    x.push_back(make(K::RParen, QStringLiteral(")"), t));
    return x;
  }

  // A pseudo-column the engine answers with a call: SYSDATE, SYSTIMESTAMP,
  // USER, UID, the time zones, and ROWNUM as the rows' numbers as they come. Where the
  // outline reads the word as the pseudo-column; by the tokens where it
  // places none there: the word alone (not part of a dotted name, not a
  // call's name, USER and UID not after AS).
  bool pseudoColumn(const Toks& v, int i, int a, int b, Toks& out) const {
    const OTok& t = v[i];
    QString name = FValues.PseudoColumn(t);
    if (name.isEmpty() && t.kind == K::Ident) {
      const bool alone = !(i > a && v[i - 1].kind == K::Dot) && !(i + 1 < b && (v[i + 1].kind == K::LParen || v[i + 1].kind == K::Dot));
      const bool named = (t.text == u"USER" || t.text == u"UID") && i > a && v[i - 1].word("AS");
      if (alone && !named) name = t.text;
    }
    static const std::pair<const char16_t*, const char*> calls[] = {
        {u"SYSDATE", "ORA_SYSDATE"}, {u"SYSTIMESTAMP", "ORA_SYSTIMESTAMP"}, {u"USER", "ORA_USER"}, {u"UID", "ORA_UID"}, {u"ROWNUM", "ROW_NUMBER"},
        {u"SESSIONTIMEZONE", "ORA_SESSIONTIMEZONE"}, {u"DBTIMEZONE", "ORA_DBTIMEZONE"},
        // the session's time zone is the machine's: its clock reads as SYSDATE's
        {u"CURRENT_DATE", "ORA_SYSDATE"}, {u"CURRENT_TIMESTAMP", "ORA_SYSTIMESTAMP"}, {u"LOCALTIMESTAMP", "ORA_SYSTIMESTAMP"}};
    const auto it = std::find_if(std::begin(calls), std::end(calls), [&](const auto& c) { return name == QStringView(c.first); });
    if (it == std::end(calls)) return false;
    for (const OTok& x : {make(K::Ident, QString::fromLatin1(it->second), t), make(K::LParen, QStringLiteral("("), t),
                          make(K::RParen, QStringLiteral(")"), t)})
      out.push_back(x);
    if (name == u"ROWNUM")
      for (const OTok& x : {word("OVER", t), make(K::LParen, QStringLiteral("("), t), make(K::RParen, QStringLiteral(")"), t)})
        out.push_back(x);
    return true;
  }

  // A bind variable as the engine's numbered parameter: the same name, the
  // same number. The outline's binds are the text's own; a bind it does not
  // place (one an earlier pass wrote, or one the grammar reads as no value)
  // is numbered by its token alike.
  void bindVariable(const OTok& t, Toks& out) {
    const QString name = (FValues.Bind(t) ? FText.mid(t.src + 1, t.srcEnd - t.src - 1) : t.text.mid(1)).toUpper();
    // Looked up by name: a generated text may hold tens of thousands of them.
    const auto [at, added] = FBindAt.emplace(name, int(FBinds.size()));
    if (added) FBinds.push_back(name);
    out.push_back(make(K::Bind, QStringLiteral("?%1").arg(at->second + 1), t));
  }

  // OVER ( ... ) at i, its inside placed by the outline, into out; i then at
  // its closing parenthesis. False when the outline does not place it.
  bool placedWindow(const Toks& v, int& i, int b, Toks& out) {
    const std::optional<PlacedClause> over = FCalls.PlaceOver(v, i, b);
    if (!over) return false;
    out.push_back(v[i]);
    out.push_back(v[over->open]);
    append(out, window(v, *over, over->close));
    out.push_back(v[over->close]);
    i = over->close;
    return true;
  }

  // What stands inside OVER's parentheses up to end: where the outline placed
  // its parts, each PARTITION BY expression and ORDER BY key rewritten on its
  // own, the words between them as written and the frame from its first word;
  // else the tokens between the parentheses read as one.
  Toks window(const Toks& v, const PlacedClause& c, int end) {
    if (!c.outlined) return rewrite(v, c.open + 1, end);
    Toks r;
    size_t p = 0, key = 0;
    for (int k = c.open + 1; k < end;) {
      if (p < c.partition.size() && k == c.partition[p].first) {
        append(r, rewrite(v, k, std::min(end, c.partition[p].second)));
        k = c.partition[p++].second;
      } else if (key < c.keys.size() && k == c.keys[key].first) {
        append(r, rewrite(v, k, std::min(end, c.keys[key].end)));
        k = c.keys[key++].end;
      } else if (k == c.frame) {
        append(r, rewrite(v, k, end));
        k = end;
      } else {
        r.push_back(v[k++]);
      }
    }
    return r;
  }

  // EXTRACT(f FROM x) → ORA_EXTRACT('F', x); TRIM([LEADING|TRAILING|BOTH] [c] FROM s)
  // → LTRIM/RTRIM/TRIM(s, c); LISTAGG(x[, sep]) WITHIN GROUP (ORDER BY k...)
  // → ORA_LISTAGG(x, sep, 'A|D per key', k...). Empty when v[i] is none of these forms.
  Toks specialForm(const Toks& v, int i, int b, int& next) {
    const OTok& t = v[i];
    // The parenthesis, CAST's AS, the FROM of EXTRACT and TRIM and LISTAGG's
    // arguments where the outline places them.
    std::optional<PlacedCall> at = FCalls.Place(v, i, b);
    if (at && t.text == u"CAST" && at->separator < 0) at.reset();
    const int close = at ? at->close : matchForward(v, i + 1, b);
    auto fromAt = [&]() {
      if (at) return at->separator;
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
      const std::optional<PlacedClause> over = clauseAt(at, v, close + 1, b);
      if (!over || over->kind != PlacedClause::Over) return {};
      const int overClose = over->close;
      const Toks arg = rewrite(v, i + 2, close);
      r = {make(K::Ident, QStringLiteral("ORA_DIV"), t), make(K::LParen, QStringLiteral("("), t)};
      append(r, arg);
      append(r, snippet(", SUM(", t));
      append(r, arg);
      append(r, snippet(") OVER (", t));
      append(r, window(v, *over, overClose));
      append(r, snippet("))", t));
      next = overClose;
      return r;
    }
    if (t.text == u"CAST") {
      // CAST(x AS type) converts as a column of that type stores: NUMBER(p,s) and
      // INTEGER round, CHAR(n) pads, a text too long fails, a text that is no
      // number fails. Other types are left to the engine.
      int as = at ? at->separator : -1;
      for (int k = i + 2, depth = 0; k < close && !at; ++k) {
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
      const std::optional<PlacedClause> group = clauseAt(at, v, close + 1, b);
      if (!group || group->kind != PlacedClause::WithinGroup) return {};
      const int groupClose = group->close;
      if (!(v[group->open + 1].word("ORDER") && v[group->open + 2].word("BY")))
        throw EOraError(924, QStringLiteral("missing BY keyword"), v[group->open + 1].src);
      const auto args = at && at->plain() ? at->arguments : splitCommas(v, i + 2, close);
      r = {make(K::Ident, QStringLiteral("ORA_LISTAGG"), t), make(K::LParen, QStringLiteral("("), t)};
      // LISTAGG(DISTINCT x, ...) lists each value once: the aggregate is told
      // by a U after the keys' directions.
      const bool distinct = v[args[0].first].word("DISTINCT") || v[args[0].first].word("UNIQUE");
      append(r, rewrite(v, args[0].first + (distinct ? 1 : 0), args[0].second));
      r.push_back(make(K::Comma, QStringLiteral(","), t));
      if (args.size() > 1) append(r, rewrite(v, args[1].first, args[1].second));
      else r.push_back(word("NULL", t));
      QString dirs;
      Toks keys;
      for (const PlacedKey& k : group->keys) {  // where the outline placed them
        dirs += k.descending ? u'D' : u'A';
        keys.push_back(make(K::Comma, QStringLiteral(","), t));
        append(keys, rewrite(v, k.first, k.end));
      }
      for (auto [a, e] : group->outlined ? std::vector<std::pair<int, int>>{} : splitCommas(v, group->open + 3, groupClose)) {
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
      if (distinct) dirs += u'U';
      r.push_back(make(K::Comma, QStringLiteral(","), t));
      r.push_back(make(K::String, sqlString(dirs), t));
      append(r, keys);
      r.push_back(make(K::RParen, QStringLiteral(")"), t));
      next = overClause(v, at, groupClose + 1, b, r, nullptr, true);  // a window of the whole partition only
      if (next < groupClose) next = groupClose;
      return r;
    }
    r.push_back(make(K::RParen, QStringLiteral(")"), t));
    next = close;
    return r;
  }

  // The clause whose first word is at k after the call's parenthesis: one of
  // those the outline placed where it placed the call's analytic part. In a
  // statement the outline holds whole, a call it does not place is one an
  // earlier pass wrote (the engine's own COUNT(*) OVER (...) of a row limit,
  // MAX(ROWID) of a key's bound), which no clause asks to rewrite: nothing is
  // read after it. Only a text the outline does not hold whole has its
  // clauses read from the tokens.
  std::optional<PlacedClause> clauseAt(const std::optional<PlacedCall>& at, const Toks& v, int k, int b) const {
    if (!FWhole) return CallPlaces::ReadClause(v, k, b, true);
    if (!at || !at->analytic) return std::nullopt;
    for (const PlacedClause& c : at->clauses)
      if (c.first == k) return c;
    return std::nullopt;
  }

  // OVER (...) at k (after a call's parenthesis), rewritten into r with
  // `frame` before its closing parenthesis; the index of that parenthesis
  // (k - 1 when no OVER follows). A window of a function that takes no
  // order (refusesOrder) refuses one (ORA-30487).
  int overClause(const Toks& v, const std::optional<PlacedCall>& at, int k, int b, Toks& r, const char* frame, bool refusesOrder) {
    const std::optional<PlacedClause> over = clauseAt(at, v, k, b);
    if (!over || over->kind != PlacedClause::Over) return k - 1;
    const int close = over->close;
    if (over->outlined && refusesOrder && over->order >= 0)
      throw EOraError(30487, QStringLiteral("ORDER BY not allowed here"), v[over->order].src);
    if (over->outlined && frame && over->frame >= 0)
      throw EOraError(933, QStringLiteral("SQL command not properly ended"), v[over->frame].src);
    for (int j = k + 2, depth = 0; j < close && !over->outlined; ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && v[j].word("ORDER") && refusesOrder)
        throw EOraError(30487, QStringLiteral("ORDER BY not allowed here"), v[j].src);
      else if (depth == 0 && frame && (v[j].word("ROWS") || v[j].word("RANGE")))
        throw EOraError(933, QStringLiteral("SQL command not properly ended"), v[j].src);
    }
    r.push_back(v[k]);
    r.push_back(v[k + 1]);
    append(r, window(v, *over, close));
    if (frame) append(r, snippet(frame, v[k]));
    r.push_back(v[close]);
    return close;
  }

  // The keys of the ORDER BY of clause c, where the outline placed them, else
  // read from the tokens in [a, e) as orderKeys does.
  void clauseKeys(const Toks& v, const PlacedClause& c, int a, int e, Toks& keys, QString& order) {
    if (!c.outlined) return orderKeys(v, a, e, keys, order);
    for (const PlacedKey& k : c.keys) {
      order += k.descending ? u'D' : u'A';
      order += (k.nullsFirst < 0 ? k.descending : k.nullsFirst == 1) ? u'F' : u'L';
      keys.push_back(make(K::Comma, QStringLiteral(","), v[k.first]));
      append(keys, rewrite(v, k.first, k.end));
    }
  }

  // The keys of ORDER BY k [ASC|DESC] [NULLS FIRST|LAST], ... in [a, e): each
  // rewritten after a comma, and per key A or D and then F or L for where its
  // NULLs go (the server puts them last ascending, first descending).
  void orderKeys(const Toks& v, int a, int e, Toks& keys, QString& order) {
    for (auto [s, k] : splitCommas(v, a, e)) {
      bool descending = false;
      std::optional<bool> nullsFirst;
      while (k > s && (v[k - 1].word("ASC") || v[k - 1].word("DESC") || v[k - 1].word("FIRST") || v[k - 1].word("LAST") ||
                       v[k - 1].word("NULLS"))) {
        --k;
        if (v[k].word("DESC")) descending = true;
        if (v[k].word("FIRST") || v[k].word("LAST")) nullsFirst = v[k].word("FIRST");
      }
      if (k <= s) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[s].src);
      order += descending ? u'D' : u'A';
      order += nullsFirst.value_or(descending) ? u'F' : u'L';
      keys.push_back(make(K::Comma, QStringLiteral(","), v[s]));
      append(keys, rewrite(v, s, k));
    }
  }

  // PERCENT_RANK() and CUME_DIST() OVER (p ORDER BY o) as exact quotients of
  // counts (the engine's own answer doubles): (RANK() - 1) / (rows - 1), 0
  // for a partition of one row, and the rows up to the current one's peers /
  // rows, written as the engine's calls (no later pass places operators this
  // one writes). Empty for other forms (with arguments: the aggregates of a
  // hypothetical row).
  Toks rankShare(const Toks& v, const std::optional<PlacedCall>& at, int i, int b, int& next) {
    const OTok& t = v[i];
    const int close = i + 2;
    if (!(close < b && v[close].kind == K::RParen)) return {};
    const std::optional<PlacedClause> overAt = clauseAt(at, v, close + 1, b);
    if (!overAt || overAt->kind != PlacedClause::Over) return {};
    const int overClose = overAt->close;
    int order = overAt->outlined && overAt->order >= 0 ? overAt->order : overClose;
    for (int j = overAt->open + 1, depth = 0; j < overClose && order == overClose && !overAt->outlined; ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && v[j].word("ORDER")) order = j;
    }
    const Toks whole = window(v, *overAt, overClose), partition = window(v, *overAt, order);
    auto over = [&](const char* call, const Toks& w) {
      Toks r = snippet(call, t);
      append(r, snippet(" OVER (", t));
      append(r, w);
      r.push_back(make(K::RParen, QStringLiteral(")"), t));
      return r;
    };
    Toks r;
    if (t.text == u"CUME_DIST") {
      r = snippet("ORA_DIV(", t);
      append(r, over("COUNT(*)", whole));
      r.push_back(make(K::Comma, QStringLiteral(","), t));
      append(r, over("COUNT(*)", partition));
    } else {
      r = snippet("CASE WHEN", t);
      append(r, over("COUNT(*)", partition));
      append(r, snippet("= 1 THEN 0 ELSE ORA_DIV(ORA_SUB(", t));
      append(r, over("RANK()", whole));
      append(r, snippet(", 1), ORA_SUB(", t));
      append(r, over("COUNT(*)", partition));
      append(r, snippet(", 1)) END", t));
      next = overClose;
      return r;
    }
    r.push_back(make(K::RParen, QStringLiteral(")"), t));
    next = overClose;
    return r;
  }

  // The calls that read their rows in an order: PERCENTILE_CONT(p) and
  // PERCENTILE_DISC(p) WITHIN GROUP (ORDER BY x) → ORA_PERCENTILE(x, p, how);
  // agg(x) KEEP (DENSE_RANK FIRST|LAST ORDER BY k...) → ORA_KEEP('AGG:F|L',
  // order, x, k...); FIRST_VALUE, LAST_VALUE, NTH_VALUE, LAG and LEAD with
  // IGNORE NULLS → ORA_NONNULL over the window (LAG and LEAD over the rows
  // before or after the current one). RESPECT NULLS is the default and is dropped. What
  // follows the parenthesis and the words within it are read where the
  // outline places them, else from the tokens. Empty
  // when v[i] is none of these.
  Toks orderedForm(const Toks& v, int i, int b, int& next) {
    const OTok& t = v[i];
    static const QSet<QString> names = {QStringLiteral("PERCENTILE_CONT"), QStringLiteral("PERCENTILE_DISC"),
                                        QStringLiteral("FIRST_VALUE"), QStringLiteral("LAST_VALUE"), QStringLiteral("NTH_VALUE"),
                                        QStringLiteral("LAG"),
                                        QStringLiteral("LEAD"), QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("SUM"),
                                        QStringLiteral("AVG"), QStringLiteral("COUNT"), QStringLiteral("VARIANCE"),
                                        QStringLiteral("STDDEV"), QStringLiteral("MEDIAN"), QStringLiteral("LISTAGG"),
                                        QStringLiteral("PERCENT_RANK"), QStringLiteral("CUME_DIST")};
    if (!names.contains(t.text)) return {};
    const std::optional<PlacedCall> at = FCalls.Place(v, i, b);
    const int close = at ? at->close : matchForward(v, i + 1, b);
    if (t.text == u"PERCENT_RANK" || t.text == u"CUME_DIST") return rankShare(v, at, i, b, next);
    // DISTINCT or UNIQUE stays the start of the first argument, as the checks below read it.
    // FIRST_VALUE, LAST_VALUE, NTH_VALUE, LAG and LEAD may have IGNORE | RESPECT NULLS after their value.
    const bool nth = t.text == u"NTH_VALUE";
    const bool valueNulls = t.text == u"FIRST_VALUE" || t.text == u"LAST_VALUE" || nth || t.text == u"LAG" || t.text == u"LEAD";
    const bool placedArgs = at && (valueNulls ? at->listed() : at->plain());
    const auto args = placedArgs ? at->arguments : splitCommas(v, i + 2, close);
    Toks r;
    auto lit = [&](const QString& text) { r.push_back(make(K::String, sqlString(text), t)); };
    auto comma = [&] { r.push_back(make(K::Comma, QStringLiteral(","), t)); };
    if (t.text == u"PERCENTILE_CONT" || t.text == u"PERCENTILE_DISC") {
      const std::optional<PlacedClause> group = clauseAt(at, v, close + 1, b);
      if (!group || group->kind != PlacedClause::WithinGroup)
        throw EOraError(30491, QStringLiteral("missing ORDER BY clause"), v[qMin(close + 1, b - 1)].src);
      const int groupClose = group->close;
      if (!(group->open + 2 < groupClose && v[group->open + 1].word("ORDER") && v[group->open + 2].word("BY")))
        throw EOraError(30491, QStringLiteral("missing ORDER BY clause"), v[group->open + 1].src);
      Toks keys;
      QString order;
      clauseKeys(v, *group, group->open + 3, groupClose, keys, order);
      if (args.size() != 1 || order.size() != 2) throw EOraError(909, QStringLiteral("invalid number of arguments"), t.src);
      r = snippet("ORA_PERCENTILE(", t);
      append(r, Toks(keys.begin() + 1, keys.end()));
      comma();
      append(r, rewrite(v, args[0].first, args[0].second));
      comma();
      lit(QString(t.text == u"PERCENTILE_CONT" ? u'C' : u'D') + order[0]);
      r.push_back(make(K::RParen, QStringLiteral(")"), t));
      next = overClause(v, at, groupClose + 1, b, r, nullptr, true);
      if (next < groupClose) next = groupClose;
      return r;
    }
    const std::optional<PlacedClause> after = clauseAt(at, v, close + 1, b);  // the first clause after the parenthesis
    const int rank = after ? after->open + 1 : -1;  // DENSE_RANK FIRST | LAST ORDER BY
    if (after && after->kind == PlacedClause::Keep && rank + 3 < b && v[rank].word("DENSE_RANK") &&
        (v[rank + 1].word("FIRST") || v[rank + 1].word("LAST")) && v[rank + 2].word("ORDER") && v[rank + 3].word("BY")) {
      if (t.text == u"MEDIAN" || t.text == u"LISTAGG" || args.size() != 1 || v[args[0].first].word("DISTINCT") || v[args[0].first].word("UNIQUE"))
        throw EOraError(3001, QStringLiteral("unimplemented feature: %1 ... KEEP in the embedded database").arg(t.text), t.src);
      const int keepClose = after->close;
      Toks keys;
      QString order;
      clauseKeys(v, *after, rank + 4, keepClose, keys, order);
      r = snippet("ORA_KEEP(", t);
      lit(t.text + (v[rank + 1].word("FIRST") ? QStringLiteral(":F") : QStringLiteral(":L")));
      comma();
      lit(order);
      comma();
      if (args[0].second - args[0].first == 1 && v[args[0].first].op("*")) r.push_back(make(K::Number, QStringLiteral("1"), t));
      else append(r, rewrite(v, args[0].first, args[0].second));
      append(r, keys);
      r.push_back(make(K::RParen, QStringLiteral(")"), t));
      next = overClause(v, at, keepClose + 1, b, r, nullptr, true);
      if (next < keepClose) next = keepClose;
      return r;
    }
    const bool lag = t.text == u"LAG", lead = t.text == u"LEAD";
    if (!valueNulls || args.empty()) return {};
    // IGNORE | RESPECT NULLS after the value or after the parenthesis.
    auto nullsWords = [&](int k) { return k + 1 < b && (v[k].word("IGNORE") || v[k].word("RESPECT")) && v[k + 1].word("NULLS"); };
    int valueEnd = args[0].second, rest = args[0].second, over = close + 1;  // rest: what follows the value and its words
    bool ignore = false, respect = false;
    if (placedArgs && at->nulls >= 0) {
      (v[at->nulls].word("IGNORE") ? ignore : respect) = true;
      rest = at->nulls + 2;
    } else if (!placedArgs && valueEnd - 2 > args[0].first && nullsWords(valueEnd - 2)) {
      (v[valueEnd - 2].word("IGNORE") ? ignore : respect) = true;
      valueEnd -= 2;
    }
    if (after && after->kind == PlacedClause::Nulls) {
      (v[close + 1].word("IGNORE") ? ignore : respect) = true;
      over = close + 3;
    }
    if (!ignore && !respect) return {};
    // The OVER that must follow; the tokens read a lone OVER word as one too.
    const std::optional<PlacedClause> window = clauseAt(at, v, over, b);
    const bool overed = window ? window->kind == PlacedClause::Over : !(at && at->analytic) && over + 1 < b && v[over].word("OVER");
    if (!overed) throw EOraError(30484, QStringLiteral("missing OVER clause for this function"), t.src);
    if (!ignore) {  // the function as it is, without the words
      Toks plain(v.begin() + i, v.begin() + valueEnd);
      plain.insert(plain.end(), v.begin() + rest, v.begin() + close + 1);
      const int overClose = window && window->kind == PlacedClause::Over ? window->close : matchForward(v, over + 1, b);
      plain.insert(plain.end(), v.begin() + over, v.begin() + overClose + 1);
      next = overClose;
      return rewrite(plain, 0, int(plain.size()));
    }
    if (args.size() > (lag || lead ? 3u : nth ? 2u : 1u) || (nth && args.size() != 2))
      throw EOraError(909, QStringLiteral("invalid number of arguments"), t.src);
    const bool withDefault = args.size() == 3;
    if (withDefault) r = snippet("COALESCE(", t);
    append(r, snippet("ORA_NONNULL(", t));
    append(r, rewrite(v, args[0].first, valueEnd));
    comma();
    lit(lead || nth || t.text == u"FIRST_VALUE" ? QStringLiteral("F") : QStringLiteral("L"));
    comma();
    if (args.size() > 1) append(r, rewrite(v, args[1].first, args[1].second));
    else r.push_back(make(K::Number, QStringLiteral("1"), t));
    r.push_back(make(K::RParen, QStringLiteral(")"), t));
    const char* frame = lag ? " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING"
                        : lead ? " ROWS BETWEEN 1 FOLLOWING AND UNBOUNDED FOLLOWING" : nullptr;
    next = overClause(v, at, over, b, r, frame, false);
    if (withDefault) {
      comma();
      append(r, rewrite(v, args[2].first, args[2].second));
      r.push_back(make(K::RParen, QStringLiteral(")"), t));
    }
    return r;
  }

  // The call at i placed by the outline when it is a plain one (arguments
  // between commas, no word of a special form); nullopt reads the tokens.
  std::optional<PlacedCall> plainCall(const Toks& v, int i, int b) const {
    std::optional<PlacedCall> at = FCalls.Place(v, i, b);
    if (at && !at->plain()) at.reset();
    return at;
  }

  bool FWhole = false;  // the outline holds the whole statement
  CallPlaces FCalls;
  ValuePlaces FValues;
  std::unordered_map<QString, int> FBindAt;  // each name of FBinds, with its place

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
};

}  // namespace

Toks RewriteExpressions(TranslateState& state, const Toks& v) { return RewriteExpressions(state, v, state.WholeOutline(v)); }

Toks RewriteExpressions(TranslateState& state, const Toks& v, const StatementOutline* outline) {
  return ExpressionPass(state, outline).rewrite(v, 0, int(v.size()));
}

}  // namespace oradb::translate
