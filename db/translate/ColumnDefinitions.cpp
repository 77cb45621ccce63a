// Table definitions: column types checked, primary keys NOT NULL, length
// semantics, and the DEFAULT and CHECK texts kept as written.
#include "db/translate/ColumnDefinitions.h"

#include "db/SqlWords.h"
#include "db/ddl/RowIdKey.h"
#include "db/dictionary/TableDdlParser.h"
#include "db/translate/OutlineSpans.h"

#include <QSet>

#include <algorithm>
#include <climits>

#include <map>
#include <set>
#include <tuple>

namespace oradb::translate {

namespace {

// Whether the tokens at t are a type with a length in units: name ( n CHAR | BYTE ).
bool unitType(const Toks& v, int t) {
  return t >= 0 && t + 4 < int(v.size()) && v[t].kind == K::Ident && v[t + 1].kind == K::LParen && v[t + 2].kind == K::Number &&
         (v[t + 3].word("CHAR") || v[t + 3].word("BYTE")) && v[t + 4].kind == K::RParen;
}

// The token that begins at `at` with the text's length `length`; -1 when none does.
int tokenAt(const Toks& v, int at, int length) {
  for (int k = 0; k < int(v.size()); ++k)
    if (v[k].src == at && v[k].srcEnd - v[k].src == length) return k;
  return -1;
}

// The first words of the types with units the outline places: its column
// types and CAST's types, each where the tokens still read name ( n unit )
// with the outline's unit; nullopt when one does not stand or the tokens hold
// such a type the outline does not place.
std::optional<std::set<int>> placedUnits(const Toks& v, const StatementOutline* o) {
  if (!o) return std::nullopt;
  std::vector<int> typed;  // every type with units of the tokens
  for (int t = 0; t < int(v.size()); ++t)
    if (unitType(v, t)) typed.push_back(t);
  const auto placedAt = [&](StatementOutline::Span s) {
    for (int t : typed)
      if (v[t].src == s.first && v[t + 4].srcEnd == s.second) return t;
    return -1;
  };
  std::set<int> at;
  const auto place = [&](StatementOutline::Span type, StatementOutline::Span unit) {
    if (unit.first < 0) return true;
    const int t = placedAt(type);
    if (t < 0 || v[t + 3].src != unit.first) return false;
    at.insert(t);
    return true;
  };
  for (const StatementOutline::ColumnDefinition& c : o->columnDefinitions)
    if (!place(c.type, c.unit)) return std::nullopt;
  for (const StatementOutline::CastType& c : o->castTypes)
    if (!place(c.type, c.unit)) return std::nullopt;
  if (at.size() != typed.size()) return std::nullopt;
  return at;
}

}  // namespace

Toks LengthSemantics(const Toks& v, const StatementOutline* outline) {
  const std::optional<std::set<int>> placed = placedUnits(v, outline);
  Toks out;
  const int n = int(v.size());
  for (int i = 0; i < n; ++i) {
    if (placed ? !placed->count(i) : !unitType(v, i)) {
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

namespace {

// A column definition of the outline placed on the tokens: its name at a,
// its type's first word at type (-1 without a type), the comma or closing
// parenthesis after it at end.
struct Defined {
  int a = -1, type = -1, end = -1;
  const StatementOutline::ColumnDefinition* column = nullptr;
};

// Whether the table's columns are its query's alone: CREATE TABLE name AS
// query, no list of columns (nor anything in brackets) before its AS.
bool columnsOfQuery(const Toks& v, const StatementOutline& o) {
  if (o.queries.empty()) return false;
  int k = 1;
  while (k < int(v.size()) && !v[k].word("TABLE")) ++k;
  for (++k; k < int(v.size()) && !v[k].word("AS"); ++k)
    if (v[k].kind == K::LParen) return false;
  return k < int(v.size());
}

// The outline's column definitions on the tokens (none for a table whose
// query gives its columns); nullopt when there are none or a span does not
// stand where the tokens do (the token road then).
std::optional<std::vector<Defined>> definedColumns(const Toks& v, const StatementOutline* o) {
  if (o && o->columnDefinitions.empty() && columnsOfQuery(v, *o)) return std::vector<Defined>{};
  if (!o || o->columnDefinitions.empty()) return std::nullopt;
  std::vector<Defined> out;
  for (const StatementOutline::ColumnDefinition& c : o->columnDefinitions) {
    Defined d;
    d.column = &c;
    d.a = tokenAt(v, c.name.first, c.name.second - c.name.first);
    if (d.a < 0 || !(v[d.a].kind == K::Ident || v[d.a].quoted())) return std::nullopt;
    d.end = d.a + 1;
    while (d.end < int(v.size()) && v[d.end].src < c.span.second) ++d.end;
    if (d.end >= int(v.size()) || !(v[d.end].kind == K::Comma || v[d.end].kind == K::RParen)) return std::nullopt;
    if (c.typeWord.first >= 0) {
      d.type = tokenAt(v, c.typeWord.first, c.typeWord.second - c.typeWord.first);
      if (d.type <= d.a || d.type >= d.end) return std::nullopt;
    }
    out.push_back(d);
  }
  return out;
}

const QSet<QString>& notTypes() {
  static const QSet<QString> words{
      QStringLiteral("AS"), QStringLiteral("GENERATED"), QStringLiteral("DEFAULT"), QStringLiteral("NOT"),
      QStringLiteral("NULL"), QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
      QStringLiteral("REFERENCES"), QStringLiteral("CHECK"), QStringLiteral("INVISIBLE"), QStringLiteral("VISIBLE"),
      QStringLiteral("SORT"), QStringLiteral("COLLATE")};
  return words;
}

// The type at v[t] of a column definition ending before `end`: a server type of sizes it allows.
void checkType(const Toks& v, int t, int end) {
  const OTok& type = v[t];
  if (type.kind == K::QuotedIdent || (t + 1 < end && v[t + 1].kind == K::Dot)) return;  // a type of a schema
  if (type.kind != K::Ident || notTypes().contains(type.text)) return;
  if (!IsBuiltinTypeWord(type.text)) throw EOraError(902, QStringLiteral("invalid datatype"), type.src);
  checkTypeSize(v, t, end);
}

}  // namespace

const StatementOutline* TableOutline(const Toks& v, const StatementOutline* read) {
  bool table = false;
  for (int i = 1; i < int(v.size()) && i < 8 && !table; ++i) table = v[i].word("TABLE");
  const bool alter = v.size() > 1 && v[0].word("ALTER") && v[1].word("TABLE");
  if (!alter && (!table || v.empty() || !v[0].word("CREATE"))) return nullptr;
  return read;
}

void RefuseDefinitionQueries(const StatementOutline* outline) {
  if (!outline) return;
  const auto within = [](int at, StatementOutline::Span s) { return s.first <= at && at < s.second; };
  for (const StatementOutline::Query& q : outline->queries) {
    const int at = q.select;
    if (std::any_of(outline->checkConditions.begin(), outline->checkConditions.end(), [&](StatementOutline::Span c) { return within(at, c); }))
      throw EOraError(2251, QStringLiteral("subquery not allowed here"), at);
    if (std::any_of(outline->columnDefinitions.begin(), outline->columnDefinitions.end(),
                    [&](const StatementOutline::ColumnDefinition& c) { return within(at, c.span); }))
      throw EOraError(22818, QStringLiteral("subquery expressions not allowed here"), at);
  }
}

void CheckColumnTypes(const Toks& v, const StatementOutline* outline) {
  if (const auto defined = definedColumns(v, outline)) {
    if (outline->primaryKeyWords.size() > 1)
      throw EOraError(2260, QStringLiteral("table can have only one primary key"), outline->primaryKeyWords[1]);
    for (const Defined& d : *defined)
      if (d.type >= 0) checkType(v, d.type, d.end);
    return;
  }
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
  int keys = 0;
  for (int k = open + 1; k + 1 < close; ++k)
    if (v[k].word("PRIMARY") && v[k + 1].word("KEY") && ++keys > 1)
      throw EOraError(2260, QStringLiteral("table can have only one primary key"), v[k].src);
  for (auto [a, b] : splitCommas(v, open + 1, close)) {
    if (a + 1 >= b || !(v[a].kind == K::Ident || v[a].quoted())) continue;
    if (v[a].word("CONSTRAINT") || v[a].word("PRIMARY") || v[a].word("UNIQUE") || v[a].word("FOREIGN") || v[a].word("CHECK") ||
        v[a].word("SUPPLEMENTAL") || v[a].word("PERIOD"))
      continue;
    checkType(v, a + 1, b);
  }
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

// NOT NULL added at addAt, COLLATE RTRIM at rtrimAt, and the engine's row id
// type for a key of one whole-number column.
static Toks keysRewritten(const Toks& v, const std::set<int>& addAt, const std::set<int>& rtrimAt,
                          const std::vector<std::pair<int, int>>& keyParts, int tableKeyColumns) {
  const int n = int(v.size());
  const auto [typeAt, typeEnd, keyType] = rowIdKeyType(v, keyParts, tableKeyColumns);
  if (addAt.empty() && rtrimAt.empty() && typeAt < 0) return v;
  Toks out;
  for (int i = 0; i < n; ++i) {
    if (rtrimAt.count(i)) out.push_back(word("COLLATE", v[i - 1])), out.push_back(word("RTRIM", v[i - 1]));
    if (addAt.count(i))
      out.push_back(word("NOT", v[i - 1])), out.push_back(word("NULL", v[i - 1])), out.push_back(make(K::Comment, KeyNotNullNote(), v[i - 1]));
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

// CHAR, NCHAR and CHARACTER (not VARYING) compare blank-padded: where
// COLLATE RTRIM goes after the type at v[t] of a definition ending before end.
static int rtrimAfter(const Toks& v, int t, int end) {
  const OTok& type = v[t];
  if (!(type.word("CHAR") || type.word("NCHAR") || type.word("CHARACTER"))) return -1;
  if (t + 1 < end && v[t + 1].word("VARYING")) return -1;
  return t + 1 < end && v[t + 1].kind == K::LParen ? matchForward(v, t + 1, end) + 1 : t + 1;
}

static Toks keysNotNullByTokens(const Toks& v);

Toks PrimaryKeysNotNull(const Toks& v, const StatementOutline* outline) {
  const auto defined = definedColumns(v, outline);
  if (!defined) return keysNotNullByTokens(v);
  QSet<QString> pkColumns;
  for (const StatementOutline::Span& c : outline->keyColumns) {
    const int k = tokenAt(v, c.first, c.second - c.first);
    if (k < 0) return keysNotNullByTokens(v);
    pkColumns.insert(nameOf(v[k]));
  }
  std::set<int> addAt, rtrimAt;
  std::vector<std::pair<int, int>> keyParts;
  for (const Defined& d : *defined) {
    if (d.type >= 0)
      if (const int at = rtrimAfter(v, d.type, d.end); at >= 0) rtrimAt.insert(at);
    const bool key = d.column->primaryKey || pkColumns.contains(nameOf(v[d.a]));
    if (key) keyParts.push_back({d.a, d.end});
    if (key && !d.column->notNull) addAt.insert(d.end);
  }
  return keysRewritten(v, addAt, rtrimAt, keyParts, int(pkColumns.size()));
}

static Toks keysNotNullByTokens(const Toks& v) {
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
    if (const int at = rtrimAfter(v, a + 1, b); at >= 0) rtrimAt.insert(at);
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
  return keysRewritten(v, addAt, rtrimAt, keyParts, int(pkColumns.size()));
}

// Which tokens of v stand inside one of the outline's CHECK conditions, by
// their place in the text (what an earlier pass wrote within a condition,
// an operator's call, among them); none without an outline.
static std::vector<bool> insideChecks(const Toks& v, const StatementOutline* outline) {
  std::vector<bool> inside(v.size(), false);
  if (!outline) return inside;
  for (size_t k = 0; k < v.size(); ++k)
    inside[k] = std::any_of(outline->checkConditions.begin(), outline->checkConditions.end(), [&](const StatementOutline::Span& c) {
      return c.first <= v[k].src && v[k].srcEnd <= c.second;
    });
  return inside;
}

void KeepConditionCase(const QString& text, Toks& v, const StatementOutline* outline) {
  const std::vector<bool> inside = insideChecks(v, outline);
  for (size_t k = 0; k < v.size(); ++k) {
    if (!inside[k] || v[k].kind != K::Ident) continue;
    const QString written = text.mid(v[k].src, v[k].srcEnd - v[k].src);
    if (written.compare(v[k].text, Qt::CaseInsensitive) == 0) v[k].text = written;
  }
}

void NoteConditionLiterals(const QString& text, Toks& v, const StatementOutline* outline) {
  const std::vector<bool> inside = insideChecks(v, outline);
  for (size_t k = v.size(); k-- > 0;) {
    if (!inside[k] || v[k].kind != K::String) continue;
    // The literal's source starts with its DATE or TIMESTAMP word (a text's with a quote, N or Q).
    const QString written = text.mid(v[k].src, v[k].srcEnd - v[k].src);
    int letters = 0;
    while (letters < written.size() && written[letters].isLetter()) ++letters;
    const QStringView word = QStringView(written).left(letters);
    if (word.compare(u"DATE", Qt::CaseInsensitive) != 0 && word.compare(u"TIMESTAMP", Qt::CaseInsensitive) != 0) continue;
    v.insert(v.begin() + k + 1, make(K::Comment, QStringLiteral("/*ORA$LITERAL ") + QString(written).replace(QStringLiteral("*/"), QStringLiteral("* /")) +
                                                  QStringLiteral(" */"), v[k]));
  }
}

void NoteConditionTexts(const QString& text, Toks& v) {
  if (std::none_of(v.begin(), v.end(), [](const OTok& t) { return t.word("CHECK"); })) return;
  const WordText source(text);
  for (int i = int(v.size()) - 2; i >= 0; --i) {
    if (!v[i].word("CHECK") || v[i + 1].kind != K::LParen) continue;
    // The condition's text between the source's parentheses of this CHECK.
    int w = 0;
    while (w < source.Count() && source.Begin(w) < v[i + 1].src) ++w;
    const int close = source.IsSymbol(w, "(") && source.Begin(w) == v[i + 1].src ? source.Closing(w) : -1;
    if (close < 0) continue;
    const QString written = text.mid(source.End(w), source.Begin(close) - source.End(w)).trimmed();
    const int at = matchForward(v, i + 1, int(v.size()));
    v.insert(v.begin() + at, make(K::Comment, CheckTextNote(written), v[at]));
  }
}

// Whether the column definition going on at v[from] (to its top-level comma
// or the list's closing parenthesis) says NOT NULL.
static bool saysNotNull(const Toks& v, int from) {
  for (int k = from, depth = 0; k < int(v.size()); ++k) {
    if (v[k].kind == K::LParen) ++depth;
    else if (v[k].kind == K::RParen && --depth < 0) return false;
    else if (depth == 0 && v[k].kind == K::Comma) return false;
    else if (depth == 0 && v[k].word("NOT") && k + 1 < int(v.size()) && v[k + 1].word("NULL")) return true;
  }
  return false;
}

namespace {

// A DEFAULT's value: its tokens [from, end), and whether ON NULL is written.
struct DefaultText {
  int from = -1, end = -1;
  bool onNull = false;
};

// The values of the DEFAULTs the outline places, by their DEFAULT's token,
// each where the tokens still stand for the value's span (what an earlier
// pass wrote within it included). One whose tokens an earlier pass moved is
// refused (ORA-03001) rather than written otherwise than the grammar reads it.
std::map<int, DefaultText> placedDefaults(const Toks& v, const StatementOutline& o) {
  const int n = int(v.size());
  std::map<int, DefaultText> placed;
  for (const StatementOutline::ColumnDefinition& c : o.columnDefinitions) {
    if (c.defaultWord < 0) continue;
    int i = 0;
    while (i < n && !(v[i].src == c.defaultWord && v[i].word("DEFAULT"))) ++i;
    DefaultText d;
    d.onNull = c.defaultOnNull;
    d.from = d.onNull ? i + 3 : i + 1;
    const bool words = i < n && (!d.onNull || (i + 2 < n && v[i + 1].word("ON") && v[i + 2].word("NULL")));
    d.end = words ? spanRunFrom(v, d.from, c.defaultValue) : -1;
    if (d.end < 0) throw EOraError(3001, QStringLiteral("unimplemented feature: this DEFAULT in the embedded database"), c.defaultWord);
    placed[i] = d;
  }
  return placed;
}

// Whether the column whose DEFAULT is v[i] is declared of a character type:
// its type is the word after its name, after the list's "(" or a top-level ",".
bool characterColumn(const Toks& v, int i) {
  int k = i - 1;
  for (int depth = 0; k >= 0; --k) {
    if (v[k].kind == K::RParen) ++depth;
    else if (v[k].kind == K::LParen && depth-- == 0) break;
    else if (v[k].kind == K::Comma && depth == 0) break;
  }
  const int type = k + 2;
  if (type >= i) return false;
  for (const char* w : {"VARCHAR2", "VARCHAR", "NVARCHAR2", "CHAR", "NCHAR", "CHARACTER"})
    if (v[type].word(w)) return true;
  return false;
}

// Writes the value d of the DEFAULT at v[i] to out, which holds the tokens
// up to that DEFAULT; false when it goes over as written (a literal, or no value).
// A character column's default is made text as a value written there is
// (a number in the server's form: 1/4 is .25).
bool writeDefault(const QString& text, const Toks& v, int i, const DefaultText& d, Toks& out) {
  const int from = d.from, e = d.end;
  const bool asText = e > from && characterColumn(v, i) && !(e == from + 1 && (v[from].kind == K::String || v[from].word("NULL")));
  const bool literal = e == from + 1 && (v[from].kind == K::String || v[from].kind == K::Number || v[from].word("NULL"));
  if ((literal && !d.onNull && !asText) || e == from) return false;
  // The user's text spans the tokens' sources (an operator the earlier passes made a call of starts at its operator).
  int lo = INT_MAX, hi = -1;
  for (int x = from; x < e; ++x)
    if (v[x].srcEnd > v[x].src) lo = std::min(lo, v[x].src), hi = std::max(hi, v[x].srcEnd);
  const QString written = hi > lo ? text.mid(lo, hi - lo) : QString();
  const OTok note = make(K::Comment, QStringLiteral("/*ORA$DEFAULT ") + QString(written).replace(QStringLiteral("*/"), QStringLiteral("* /")) +
                                         QStringLiteral(" */") + (d.onNull ? QStringLiteral(" /*ORA$ON NULL*/") : QString()),
                         v[e - 1]);
  if (asText) {
    out.push_back(make(K::LParen, QStringLiteral("("), v[i]));
    out.push_back(make(K::Ident, QStringLiteral("TO_CHAR"), v[i]));
    out.push_back(make(K::LParen, QStringLiteral("("), v[i]));
    out.insert(out.end(), v.begin() + from, v.begin() + e);
    out.push_back(make(K::RParen, QStringLiteral(")"), v[e - 1]));
    out.push_back(note);
    out.push_back(make(K::RParen, QStringLiteral(")"), v[e - 1]));
  } else if (v[from].kind == K::LParen && matchForward(v, from, int(v.size())) == e - 1) {
    out.insert(out.end(), v.begin() + from, v.begin() + e - 1);
    out.push_back(note);
    out.push_back(v[e - 1]);
  } else {
    out.push_back(make(K::LParen, QStringLiteral("("), v[i]));
    out.insert(out.end(), v.begin() + from, v.begin() + e);
    out.push_back(note);
    out.push_back(make(K::RParen, QStringLiteral(")"), v[e - 1]));
  }
  // DEFAULT ON NULL: an insert's NULL takes the default too, which keeps
  // the column NOT NULL; the note ORA$ON NULL in the default says so.
  if (d.onNull && !saysNotNull(v, e)) out.push_back(word("NOT", v[e - 1])), out.push_back(word("NULL", v[e - 1]));
  return true;
}

}  // namespace

Toks DefaultExpressions(const QString& text, const Toks& v, const StatementOutline* outline) {
  if (!outline) return v;
  const std::map<int, DefaultText> placed = placedDefaults(v, *outline);
  const int n = int(v.size());
  Toks out;
  for (int i = 0; i < n; ++i) {
    out.push_back(v[i]);
    const auto d = placed.find(i);
    if (d != placed.end() && writeDefault(text, v, i, d->second, out)) i = d->second.end - 1;
  }
  return out;
}

}  // namespace oradb::translate
