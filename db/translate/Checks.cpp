// What the server refuses in a statement's shape and its query blocks, refused
// with the server's errors before any rewrite.
#include "db/translate/Checks.h"

#include "db/ReservedWords.h"
#include "db/StandaloneWords.h"

#include <QSet>

#include <algorithm>

namespace oradb::translate {

void RefuseUnbuilt(const Toks& v) {
  auto refuse = [](const OTok& t, const QString& what) {
    throw EOraError(3001, QStringLiteral("unimplemented feature: %1 in the embedded database").arg(what), t.src);
  };
  if (v.size() > 1 && v[0].word("MERGE") && v[1].word("INTO")) refuse(v[0], QStringLiteral("MERGE"));
  if (v.size() > 1 && v[0].word("INSERT") && (v[1].word("ALL") || v[1].word("FIRST"))) refuse(v[1], QStringLiteral("multi-table INSERT"));
  for (size_t i = 0; i + 2 < v.size(); ++i)
    if (v[i].word("GROUP") && v[i + 1].word("BY") &&
        (v[i + 2].word("ROLLUP") || v[i + 2].word("CUBE") || (v[i + 2].word("GROUPING") && i + 3 < v.size() && v[i + 3].word("SETS"))))
      refuse(v[i + 2], QStringLiteral("GROUP BY ") + v[i + 2].text);
  // CREATE and ALTER TABLE's handlers take a constraint's state words out of
  // the text and the session answers SET CONSTRAINTS; a text that reaches the
  // translation with them is none the engine's tables or statements hold.
  if (v.size() > 2 && (v[0].word("CREATE") || v[0].word("ALTER")) && v[1].word("TABLE"))
    for (size_t i = 2; i + 1 < v.size(); ++i)
      if (v[i].word("INITIALLY") && v[i + 1].word("DEFERRED")) refuse(v[i], QStringLiteral("deferred constraints"));
  if (v.size() > 1 && v[0].word("SET") && (v[1].word("CONSTRAINT") || v[1].word("CONSTRAINTS")))
    refuse(v[0], QStringLiteral("SET CONSTRAINTS"));
  // CREATE TABLE's handler writes an identity column as the default of its
  // system sequence; one left (a text no handler read) is refused.
  if (v.size() > 2 && (v[0].word("CREATE") || v[0].word("ALTER")) && v[1].word("TABLE"))
    for (size_t i = 2; i + 1 < v.size(); ++i)
      if (v[i].word("AS") && v[i + 1].word("IDENTITY")) refuse(v[i + 1], QStringLiteral("identity columns"));
  // The engine keeps no change number of a row's last change, nor one it could
  // stand in with without claiming an order of changes it does not know.
  const bool definesTable = v.size() > 2 && (v[0].word("CREATE") || v[0].word("ALTER")) && v[1].word("TABLE");
  for (size_t i = 0; i < v.size() && !definesTable; ++i)
    if (v[i].word("ORA_ROWSCN")) refuse(v[i], QStringLiteral("ORA_ROWSCN"));
  // Nor a time zone with a time: TIMESTAMP WITH [LOCAL] TIME ZONE values
  // (written as a type outside a table's definition), AT TIME ZONE, AT LOCAL,
  // a time zone's fields, and LISTAGG's ON OVERFLOW clause.
  const bool query = !v.empty() && (v[0].word("SELECT") || v[0].word("WITH") || v[0].word("INSERT") || v[0].word("UPDATE") ||
                                    v[0].word("DELETE") || v[0].word("MERGE") || v[0].kind == K::LParen ||
                                    (v[0].word("CREATE") && std::any_of(v.begin(), v.end(), [](const OTok& t) { return t.word("VIEW"); })));
  for (size_t i = 0; query && i + 2 < v.size(); ++i) {
    const bool local = v[i + 1].word("LOCAL");
    if (v[i].word("WITH") && (local ? i + 3 < v.size() && v[i + 2].word("TIME") && v[i + 3].word("ZONE") : v[i + 1].word("TIME") && v[i + 2].word("ZONE")))
      refuse(v[i], QStringLiteral("TIMESTAMP WITH TIME ZONE values"));
    if (v[i].word("AT") && ((v[i + 1].word("TIME") && v[i + 2].word("ZONE")) || local)) refuse(v[i], QStringLiteral("AT TIME ZONE"));
    if (v[i].word("EXTRACT") && v[i + 1].kind == K::LParen && v[i + 2].text.startsWith(QLatin1String("TIMEZONE_")))
      refuse(v[i + 2], v[i + 2].text);
    if (v[i].word("ON") && v[i + 1].word("OVERFLOW")) refuse(v[i], QStringLiteral("LISTAGG ... ON OVERFLOW"));
  }
  // Nor the past states of a table's rows: a flashback query (AS OF, or VERSIONS
  // BETWEEN right after a table's name: after a keyword, WHEN or a dot VERSIONS
  // is a column a condition reads).
  for (size_t i = 1; i + 2 < v.size(); ++i) {
    const bool point = v[i + 2].word("SCN") || v[i + 2].word("TIMESTAMP");
    const bool afterName = v[i - 1].quoted() || (v[i - 1].kind == K::Ident && !IsReservedWord(v[i - 1].text) &&
                                                 !v[i - 1].word("WHEN") && !v[i - 1].word("NOCYCLE"));
    if (point && ((v[i].word("AS") && v[i + 1].word("OF")) || (v[i].word("VERSIONS") && v[i + 1].word("BETWEEN") && afterName)))
      refuse(v[i], QStringLiteral("flashback query"));
  }
}

static bool reservedWord(const OTok& t) { return t.kind == K::Ident && IsReservedWord(t.text); }

// Pseudo-columns and words that stand as operands without naming a column.
static bool pseudoColumn(const OTok& t) {
  for (const char* w : {"SYSDATE", "SYSTIMESTAMP", "USER", "ROWNUM", "LEVEL", "ROWID", "NULL", "CURRENT_DATE",
                        "CURRENT_TIMESTAMP", "UID", "TRUE", "FALSE"})
    if (t.word(w)) return true;
  return false;
}

// A VALUES item that is a column's name (ORA-00984). SQL's own functions
// written without parentheses are values there: a column of their name has
// gone on quoted.
static void checkValueItem(const Toks& v, int a, int b) {
  if (b == a + 1 && v[a].kind == K::Ident && !pseudoColumn(v[a]) && !reservedWord(v[a]) &&
      StandaloneWordOf(v[a].text, false) != StandaloneWord::Function)
    throw EOraError(984, QStringLiteral("column not allowed here"), v[a].src);
}

// The keywords and commas of a write the grammar does not read, found from its tokens.
static void checkWriteTokens(const Toks& v) {
  const int n = int(v.size());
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
      checkValueItem(v, a, b);
    }
    break;
  }
}

void CheckStatementShape(const Toks& v, const StatementOutline* outline) {
  const int n = int(v.size());
  if (n < 2) return;
  // A statement the grammar read has its INTO, its SET, the commas between its
  // values and FROM after its select lists; of its shape only a column among
  // an INSERT's values is refused here.
  if (outline) {
    if (outline->write)
      for (const StatementOutline::Span& item : outline->write->valueItems)
        if (const std::optional<std::pair<int, int>> r = spanTokens(v, 0, item)) checkValueItem(v, r->first, r->second);
    return;
  }
  checkWriteTokens(v);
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

namespace {

// The server takes no AS before a table's alias (AS OF is a flashback query),
// and no empty IN list.
void checkAliasesAndLists(const Toks& v) {
  const int n = int(v.size());
  for (int f = 0; f + 1 < n; ++f) {
    if (v[f].word("IN") && v[f + 1].kind == K::LParen && f + 2 < n && v[f + 2].kind == K::RParen)
      throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[f + 2].src);
    if (!v[f].word("FROM") && !v[f].word("JOIN")) continue;
    for (int k = f + 1; k < n;) {
      if (v[k].kind == K::LParen) k = matchForward(v, k, n) + 1;
      else if (nameTok(v[k])) {
        ++k;
        while (k + 1 < n && v[k].kind == K::Dot && nameTok(v[k + 1])) k += 2;
        if (k < n && v[k].kind == K::Op && v[k].text == u"@") k += 2;  // a database link
        if (k < n && v[k].kind == K::LParen) break;                     // a call: EXTRACT(... FROM f(x))
      } else break;
      if (k + 1 < n && v[k].word("AS") && !v[k + 1].word("OF") && nameTok(v[k + 1]))
        throw v[f].word("JOIN") ? EOraError(905, QStringLiteral("missing keyword"), v[k].src)
                                : EOraError(oraNotProperlyEnded, QStringLiteral("SQL command not properly ended"), v[k].src);
      if (k < n && nameTok(v[k]) && !IsReservedWord(v[k].text)) ++k;  // the alias
      if (k < n && v[k].kind == K::Comma && v[f].word("FROM")) ++k;
      else break;
    }
  }
}

}  // namespace

// The conditions written as a call: a WHERE may hold one alone.
static bool conditionCall(const OTok& t) {
  for (const char* w : {"REGEXP_LIKE", "LNNVL", "XMLEXISTS", "JSON_EXISTS", "JSON_TEXTCONTAINS", "UPDATING", "INSERTING", "DELETING"})
    if (t.word(w)) return true;
  return false;
}

void CheckJoinsAndConditions(const Toks& v) {
  const int n = int(v.size());
  auto reserved = [](const OTok& t) { return t.kind == K::Ident && IsReservedWord(t.text); };
  checkAliasesAndLists(v);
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
        if (v[k].kind == K::RParen) k = matchBackward(v, k, 0);  // a bound that is a call or in parentheses
        else if (v[k].word("BETWEEN")) between = true;
        if (v[k].kind == K::RParen || v[k].word("WHERE") || v[k].word("AND") || v[k].word("OR") || v[k].word("WHEN")) break;
      }
      if (between) continue;
    }
    // A lone column, pseudo-column, text or function's value up to the end of
    // the condition (numbers, NULL and TRUE/FALSE stand for truth values the
    // engine's own callers write; a condition written as a call is one).
    int k = w + 1;
    const bool truthWord = k < n && (v[k].word("NULL") || v[k].word("TRUE") || v[k].word("FALSE"));
    const bool pseudoValue = k < n && pseudoColumn(v[k]) && !truthWord;
    const bool lone = k < n && (nameTok(v[k]) || v[k].kind == K::String) && !reserved(v[k]) && !pseudoColumn(v[k]);
    if ((lone || pseudoValue) && !conditionCall(v[k])) {
      ++k;
      while (k + 1 < n && v[k].kind == K::Dot && nameTok(v[k + 1])) k += 2;
      if (k < n && v[k].kind == K::LParen && v[k - 1].kind != K::String) k = matchForward(v, k, n) + 1;
      const bool ends = k >= n || v[k].kind == K::RParen || v[k].word("AND") || v[k].word("OR") || v[k].word("ORDER") ||
                        v[k].word("GROUP") || v[k].word("HAVING") || v[k].word("UNION") || v[k].word("MINUS") ||
                        v[k].word("INTERSECT") || v[k].word("CONNECT") || v[k].word("START") || v[k].word("THEN");
      if (ends) throw EOraError(920, QStringLiteral("invalid relational operator"), k < n ? v[k].src : v[n - 1].srcEnd);
    }
  }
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

// Where the alias of the select item [a, b) starts (b when it has none).
static int aliasStart(const Toks& v, int a, int b) {
  if (b - a < 2 || !nameTok(v[b - 1]) || groupingKeyword(v[b - 1])) return b;
  const OTok& p = v[b - 2];
  if (p.word("AS")) return b - 2;
  if (p.kind == K::Dot) return b;
  if (p.kind == K::RParen || p.kind == K::String || p.kind == K::Number || p.kind == K::Bind || p.word("END") || nameTok(p)) return b - 1;
  return b;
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
      int close = callTail(v, matchForward(v, k + 1, b), b) - 1;
      if (close + 2 < b && v[close + 1].word("OVER") && v[close + 2].kind == K::LParen) close = matchForward(v, close + 2, b);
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

namespace {

using Range = std::pair<int, int>;

// One query block's parts the grouping checks read: each select item's value
// and alias, GROUP BY's items, HAVING's condition and ORDER BY's keys.
struct BlockParts {
  std::vector<Range> values;
  std::vector<QString> aliases;  // empty for an item without one
  int group = -1;                // the GROUP keyword
  Range groupItems{-1, -1}, having{-1, -1};
  std::vector<Range> orderKeys;
};

// Whether the values call an aggregate on the block's own level (window
// functions do not); an aggregate of aggregates is refused.
bool aggregates(const Toks& v, const std::vector<Range>& values) {
  bool aggregate = false;
  for (auto [a, b] : values)
    for (int k = a; k < b; ++k) {
      if (v[k].kind == K::LParen) k = matchForward(v, k, b);
      else if (aggregateName(v[k]) && k + 1 < b && v[k + 1].kind == K::LParen) {
        const int close = matchForward(v, k + 1, b);
        // WITHIN GROUP (...) and KEEP (...) belong to the aggregate; OVER (...) makes it a window function.
        const int after = callTail(v, close, b);
        aggregate = aggregate || !(after < b && v[after].word("OVER"));
        // An aggregate of aggregates (MAX(COUNT(*)) over groups) is not run here.
        if (!(after < b && v[after].word("OVER")))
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
  return aggregate;
}

// With aggregates or GROUP BY, only grouped plain columns in the select list,
// HAVING and ORDER BY (ORA-00937, ORA-00979).
void checkGrouping(const Toks& v, const BlockParts& b) {
  if (!aggregates(v, b.values) && b.group < 0) return;
  const int first = b.groupItems.first;
  if (b.group >= 0 && (v[first].word("ROLLUP") || v[first].word("CUBE") || v[first].word("GROUPING"))) return;
  QSet<QString> grouped;  // every name the GROUP BY clause mentions
  for (int k = b.groupItems.first; b.group >= 0 && k < b.groupItems.second; ++k)
    if (nameTok(v[k])) grouped.insert(nameOf(v[k]));
  const int errorCode = b.group < 0 ? 937 : 979;
  const QString errorText = b.group < 0 ? QStringLiteral("not a single-group group function") : QStringLiteral("not a GROUP BY expression");
  // A column read outside an aggregate that the GROUP BY clause does not name.
  auto checkExpression = [&](Range r, const QSet<QString>& alsoAllowed, int code, const QString& text) {
    for (int k : freeColumns(v, r.first, r.second)) {
      const QString name = nameOf(v[k]);
      if (!grouped.contains(name) && !alsoAllowed.contains(name)) throw EOraError(code, text, v[k].src);
    }
  };
  QSet<QString> aliases;
  for (size_t i = 0; i < b.values.size(); ++i) {
    if (!b.aliases[i].isEmpty()) aliases.insert(b.aliases[i]);
    checkExpression(b.values[i], {}, errorCode, errorText);
  }
  if (b.having.first >= 0) checkExpression(b.having, {}, 979, QStringLiteral("not a GROUP BY expression"));
  for (Range key : b.orderKeys) checkExpression(key, aliases, errorCode, errorText);
}

// The query blocks as the outline places them; false when the tokens no
// longer stand where it says (nothing is checked then).
bool treeBlocks(const Toks& v, const StatementOutline& o, std::vector<BlockParts>& blocks) {
  const int n = int(v.size());
  for (const StatementOutline::Query& q : o.queries) {
    // Every query block of the server names its rows' source.
    if (q.from < 0) throw EOraError(923, QStringLiteral("FROM keyword not found where expected"), q.span.second);
    // ORDER BY sorts the whole set operation only, after its last branch.
    const int after = indexAt(v, 0, q.span.second);
    const OTok& next = v[after];
    if (!q.orderKeys.empty() && v[indexAt(v, 0, q.span.first)].kind != K::LParen &&
        setOperator(next))
      throw EOraError(933, QStringLiteral("SQL command not properly ended"), next.src);
    BlockParts b;
    for (const StatementOutline::Query::Item& item : q.items) {
      const std::optional<Range> r = spanTokens(v, 0, item.span);
      if (!r) return false;
      int e = r->second;
      if (item.alias.first >= 0) {
        e = indexAt(v, r->first, item.alias.first);
        if (e >= n || v[e].src != item.alias.first) return false;
        if (v[e - 1].word("AS") && e - 1 > r->first) --e;
      }
      b.values.push_back({r->first, e});
      b.aliases.push_back(item.aliasName);
    }
    if (q.group >= 0) {
      const std::optional<Range> r = spanTokens(v, 0, q.groupBy);
      if (!r) return false;
      b.group = r->first - 2;
      b.groupItems = *r;
    }
    if (q.having.first >= 0) {
      const std::optional<Range> r = spanTokens(v, 0, q.having);
      if (!r) return false;
      b.having = *r;
    }
    for (const StatementOutline::Span& key : q.orderKeys) {
      const std::optional<Range> r = spanTokens(v, 0, key);
      if (!r) return false;
      b.orderKeys.push_back(*r);
    }
    blocks.push_back(std::move(b));
  }
  return true;
}

// The query block whose SELECT is at s, found from the tokens of a text the
// grammar does not read, with the server's errors for its shape; false for a
// block the grouping checks pass by.
bool tokenBlock(const Toks& v, int s, BlockParts& b) {
  const int n = int(v.size());
  int depth = 0, from = -1, group = -1, having = -1, order = -1, end = n, intoAt = -1;
  std::vector<Range> items;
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
      else if (setOperator(t)) {
        // ORDER BY sorts the whole set operation only, after its last branch.
        if (order >= 0) throw EOraError(933, QStringLiteral("SQL command not properly ended"), t.src);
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
    if (n > 1 && v[0].word("WITH") && v[1].word("RECURSIVE")) return false;
    throw EOraError(923, QStringLiteral("FROM keyword not found where expected"), v[qMax(s, end - 1)].srcEnd);
  }
  for (auto [a, e] : items)
    if (a >= e) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[qMin(a, n - 1)].src);
  for (auto [a, e] : items) {
    if (intoAt >= 0 && a > intoAt) break;  // PL/SQL's INTO targets
    const int value = aliasStart(v, a, e);
    b.values.push_back({a, value});
    b.aliases.push_back(value < e ? nameOf(v[e - 1]) : QString());
  }
  // The clauses after ORDER BY that are no ordering keys.
  int orderEnd = end;
  if (order >= 0)
    for (int k = order + 2, d = 0; k < end; ++k) {
      if (v[k].kind == K::LParen) ++d;
      else if (v[k].kind == K::RParen) --d;
      else if (d == 0 && (v[k].word("FETCH") || v[k].word("OFFSET") || v[k].word("FOR") || v[k].word("LIMIT"))) {
        orderEnd = k;
        break;
      }
    }
  b.group = group;
  if (group >= 0) b.groupItems = {group + 2, having > group ? having : order > group ? order : end};
  if (having >= 0) b.having = {having + 1, order > having ? order : end};
  if (order >= 0)
    for (auto [a, e] : splitCommas(v, order + 2, orderEnd)) {
      while (e > a && (v[e - 1].word("ASC") || v[e - 1].word("DESC") || v[e - 1].word("FIRST") || v[e - 1].word("LAST") ||
                       v[e - 1].word("NULLS")))
        --e;
      b.orderKeys.push_back({a, e});
    }
  return true;
}

}  // namespace

void CheckQueryBlocks(const Toks& v, const StatementOutline* outline) {
  if (std::vector<BlockParts> blocks; outline && treeBlocks(v, *outline, blocks)) {
    for (const BlockParts& b : blocks) checkGrouping(v, b);
    return;
  }
  for (int s = 0; s < int(v.size()); ++s) {
    BlockParts b;
    if (v[s].word("SELECT") && tokenBlock(v, s, b)) checkGrouping(v, b);
  }
}

// Words that make a select item a condition: a comparison, LIKE, BETWEEN,
// IS [NOT] NULL and the like, IN (...).
static bool conditionWord(const Toks& v, int k) {
  const OTok& t = v[k];
  if (comparison(t)) return true;
  for (const char* w : {"LIKE", "LIKEC", "LIKE2", "LIKE4", "BETWEEN", "IS"})
    if (t.word(w)) return true;
  return t.word("IN") && k + 1 < int(v.size()) && v[k + 1].kind == K::LParen;
}

void CheckSelectItems(const Toks& v) {
  const int n = int(v.size());
  for (int s = 0; s < n; ++s) {
    if (v[s].word("IN") && s + 2 < n && v[s + 1].kind == K::LParen && (v[s + 2].word("SELECT") || v[s + 2].word("WITH"))) {
      // (an ORDER BY that a row limit reads is the limit's)
      const int close = matchForward(v, s + 1, n);
      int order = -1;
      for (int k = s + 2, depth = 0; k + 1 < close; ++k) {
        if (v[k].kind == K::LParen) ++depth;
        else if (v[k].kind == K::RParen) --depth;
        else if (depth == 0 && v[k].word("ORDER") && v[k + 1].word("BY")) order = k;
        else if (depth == 0 && order >= 0 && (v[k].word("FETCH") || v[k].word("OFFSET"))) order = -2;
      }
      if (order >= 0) throw EOraError(907, QStringLiteral("missing right parenthesis"), v[order].src);
    }
    if (!v[s].word("SELECT")) continue;
    for (int k = s + 1, depth = 0; k < n; ++k) {
      const OTok& t = v[k];
      if (t.kind == K::LParen) ++depth;
      else if (t.kind == K::RParen && --depth < 0) break;
      if (depth > 0 || t.kind == K::LParen) continue;
      if (t.word("FROM") || t.word("INTO") || t.word("BULK")) break;
      if (t.word("CASE")) k = caseForward(v, k, n);
      // A condition is no select item: neither a comparison nor AND or OR between items.
      else if (conditionWord(v, k) || t.word("AND") || t.word("OR"))
        throw EOraError(923, QStringLiteral("FROM keyword not found where expected"), t.src);
      // REGEXP_LIKE is a condition, not a function the select list can call.
      else if (t.word("REGEXP_LIKE") && k + 1 < n && v[k + 1].kind == K::LParen)
        throw EOraError(oraInvalidIdentifier, QStringLiteral("\"REGEXP_LIKE\": invalid identifier"), t.src);
    }
  }
}

void CheckInsertColumns(const Toks& v, const StatementOutline* outline) {
  QSet<QString> seen;
  if (outline && outline->write) {
    for (const StatementOutline::Write::Column& c : outline->write->columns) {
      if (c.name.isEmpty()) continue;
      if (seen.contains(c.name)) throw EOraError(957, QStringLiteral("duplicate column name"), c.nameAt);
      seen.insert(c.name);
    }
    return;
  }
  // A text the grammar does not read: the column list found from its tokens.
  const int n = int(v.size());
  if (n < 4 || !v[0].word("INSERT") || !v[1].word("INTO")) return;
  int k = 2;
  while (k < n && (nameTok(v[k]) || v[k].kind == K::Dot) && !v[k].word("VALUES") && !v[k].word("SELECT")) ++k;
  if (!(k < n && v[k].kind == K::LParen) || (k + 1 < n && (v[k + 1].word("SELECT") || v[k + 1].word("WITH")))) return;
  const int close = matchForward(v, k, n);
  for (auto [a, b] : splitCommas(v, k + 1, close)) {
    if (a >= b) continue;
    const OTok& last = v[b - 1];  // t.col names col
    if (!nameTok(last)) continue;
    const QString name = nameOf(last);
    if (seen.contains(name)) throw EOraError(957, QStringLiteral("duplicate column name"), last.src);
    seen.insert(name);
  }
}

}  // namespace oradb::translate
