#include "db/ExpressionTypes.h"
#include "db/ExpressionPlaces.h"
#include "db/OperandTokens.h"
#include "db/translate/Pivots.h"

#include "db/OraError.h"
#include "db/OraFormat.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

#include <optional>
#include <unordered_map>

namespace oradb {
namespace {

using K = SqlToken::Kind;

// Char: CHAR columns, string literals and binds given as CHAR (blank-padded);
// Text: a character value whose padding is not known here; Bind: any other
// bind variable (VARCHAR2 when it is text, of any type otherwise).
enum class T { Unknown, Null, Number, Char, Varchar, Text, Date, Timestamp, DsInterval, YmInterval, Bind };
enum class Family { None, Number, Text, Date, DsInterval, YmInterval };

bool isDate(T t) { return t == T::Date || t == T::Timestamp; }

Family familyOf(T t) {
  switch (t) {
    case T::Number: return Family::Number;
    case T::Char:
    case T::Varchar:
    case T::Text: return Family::Text;
    case T::Date:
    case T::Timestamp: return Family::Date;
    case T::DsInterval: return Family::DsInterval;
    case T::YmInterval: return Family::YmInterval;
    default: return Family::None;
  }
}

const char* familyName(Family f) {
  switch (f) {
    case Family::Number: return "NUMBER";
    case Family::Date: return "DATE";
    case Family::DsInterval: return "INTERVAL DAY TO SECOND";
    case Family::YmInterval: return "INTERVAL YEAR TO MONTH";
    default: return "CHAR";
  }
}

[[noreturn]] void inconsistent(Family expected, Family got, int at) {
  throw EOraError(932, QStringLiteral("inconsistent datatypes: expected %1 got %2")
                           .arg(QLatin1String(familyName(expected)), QLatin1String(familyName(got))),
                  at);
}

// The type a column's declaration gives its values.
T declaredType(const QString& declared) {
  const QString d = declared.trimmed().toUpper();
  auto starts = [&](const char* w) { return d.startsWith(QLatin1String(w)); };
  if (starts("VARCHAR") || starts("NVARCHAR") || starts("CHARACTER VARYING")) return T::Varchar;
  if (starts("CHAR") || starts("NCHAR")) return T::Char;
  if (starts("DATE")) return T::Date;
  if (starts("TIMESTAMP")) return T::Timestamp;
  if (starts("INTERVAL DAY")) return T::DsInterval;
  if (starts("INTERVAL YEAR")) return T::YmInterval;
  for (const char* w : {"NUMBER", "NUMERIC", "DECIMAL", "INTEGER", "INT", "SMALLINT", "FLOAT", "REAL", "DOUBLE", "BINARY_"})
    if (starts(w)) return T::Number;
  return T::Unknown;
}

using Column = std::pair<QString, T>;  // a row source's column: its name (empty when unnamed) and type

// A row source of a query block; a table's columns are read when first asked
// for, a subquery's or WITH query's from the types of its select items.
struct Source {
  QString name = {};  // the alias, or the table's name without one
  bool table = false;
  QString schemaName = {}, tableName = {};
  int query = -1;                   // the SELECT or WITH of a subquery or WITH query in the statement
  std::vector<QString> names = {};  // a WITH query's column list
  mutable std::optional<std::optional<TableShape>> shape = {};
  mutable std::optional<std::optional<std::vector<Column>>> columns = {};
};

struct Block {
  int begin, end, parent;
  std::vector<Source> sources;
};

// The names and types of the select items of the queries written as text (a
// view's query) that one statement reads, each read once for the statement.
using QueryItems = QHash<QString, std::optional<std::vector<Column>>>;

// The names and types of the select items of a query written as text (a
// view's query); nullopt when they are not known here.
std::optional<std::vector<Column>> QueryItemTypes(const QString& query, const TranslateOptions& options,
                                                  const std::shared_ptr<QueryItems>& known);

bool isComparison(const SqlToken& t) { return IsComparisonOperator(t); }

// The place the outline gives a part at token k; null when it gives none.
template <class Map>
const typename Map::mapped_type* placedAt(const ExpressionPlaces* placed, Map ExpressionPlaces::*map, int k) {
  if (!placed) return nullptr;
  const auto it = (placed->*map).find(k);
  return it == (placed->*map).end() ? nullptr : &it->second;
}

class Typer {
public:
  // `views`: the views' queries already typed for the statement (a view's own
  // Typer shares its statement's); null for a statement of its own.
  Typer(const SqlTokens& tokens, const TranslateOptions& options, std::shared_ptr<QueryItems> views = {})
      : v(tokens), opt(options), n(int(tokens.size())), toks(tokens, match, caseMatch),
        views(views ? std::move(views) : std::make_shared<QueryItems>()) {}

  // `outline`: the grammar's reading of the statement, asked for only when
  // its types are to be found; null or a null result reads every part from the tokens.
  TypeConversions Run(const std::function<const StatementOutline*()>& outline) {
    if (!dml()) return out;
    if (!matchParens()) return out;
    if (const StatementOutline* o = outline ? outline() : nullptr) places.emplace(PlacesFromOutline(*o, v));
    if (places) placed = &*places;
    collectWithNames();
    findBlocks();
    for (int k = 0; k < n; ++k) {
      if (v[k].isWord("LIKE")) textOperandOfLike(k);
      if (v[k].kind == K::Op && v[k].text == u"||") textOperandsOfConcat(k);
      // PIVOT and UNPIVOT still here after a row source are forms the lowering did not read: refused.
      if ((word(k, "PIVOT") || word(k, "UNPIVOT")) && k > 0 && (v[k - 1].kind == K::RParen || nameTok(k - 1)) &&
          (word(k + 1, "XML") || word(k + 1, "INCLUDE") || word(k + 1, "EXCLUDE") || (k + 1 < n && v[k + 1].kind == K::LParen)))
        throw EOraError(3001, QStringLiteral("unimplemented feature: %1 in the embedded database").arg(v[k].name()), v[k].pos);
      if (v[k].isWord("CASE")) {
        const int e = caseEnd(k);
        if (e > 0) checkCase(k, e);
      } else if (v[k].isWord("IN") && k + 1 < n && v[k + 1].kind == K::LParen) {
        if (match[k + 1] > 0) checkInList(k);
      } else if (v[k].kind == K::Ident && k + 1 < n && v[k + 1].kind == K::LParen && (k == 0 || v[k - 1].kind != K::Dot) &&
                 match[k + 1] > 0) {
        checkCall(k);
      } else if (isComparison(v[k]) && !assignment(k)) {
        checkComparison(k);
      } else if (word(k, "UNION") || word(k, "INTERSECT") || word(k, "MINUS") || word(k, "EXCEPT")) {
        checkSetOperands(k);
      } else if (word(k, "BETWEEN")) {
        checkBetween(k);
      } else if (word(k, "ORDER") && word(k + 1, "BY")) {
        checkOrderBy(k);
      } else if (word(k, "GROUP") && word(k + 1, "BY")) {
        checkGroupBy(k);
      } else if ((word(k, "NEXTVAL") || word(k, "CURRVAL")) && k > 0 && v[k - 1].kind == K::Dot) {
        checkSequence(k);
      } else if ((word(k, "IGNORE") || word(k, "RESPECT")) && word(k + 1, "NULLS") && !nullsOfValueFunction(k)) {
        throw EOraError(3001, QStringLiteral("unimplemented feature: %1 NULLS in the embedded database").arg(v[k].name()), v[k].pos);
      } else if (word(k, "PRIOR") && inSelectList(k)) {
        throw EOraError(3001, QStringLiteral("unimplemented feature: PRIOR in a select list in the embedded database"), v[k].pos);
      }
    }
    checkWrittenValues();
    checkAliasesInClauses();
    checkNameCase();
    checkTwiceNamedColumns();
    int q = 0;
    while (q < n && v[q].kind == K::LParen) ++q;
    if (word(q, "SELECT") || word(q, "WITH"))
      if (const std::optional<std::vector<Column>> items = itemsOf(q))
        for (const Column& c : *items) out.textItems.push_back(familyOf(c.second) == Family::Text);
    std::sort(out.textOperands.begin(), out.textOperands.end());
    return out;
  }

  // See ColumnNamesInScope.
  std::vector<bool> ColumnNames(const StatementOutline* outline) {
    std::vector<bool> columns(size_t(n), false);
    if (!dml() || !matchParens()) return columns;
    if (outline) places.emplace(PlacesFromOutline(*outline, v)), placed = &*places;
    collectWithNames();
    findBlocks();
    for (int k = 0; k < n; ++k) {
      if (!nameTok(k) || (k > 0 && v[k - 1].kind == K::Dot) || (k + 1 < n && v[k + 1].kind == K::LParen)) continue;
      if (k + 1 < n && v[k + 1].kind == K::Dot) {
        if (nameTok(k + 2)) columns[size_t(k)] = sourceInScope(k, v[k].name());
        continue;
      }
      columns[size_t(k)] = inScope(k, v[k].name()) || orderedByItem(k, v[k].name());
    }
    return columns;
  }

  // The select items of the statement, a query; `outline`: the grammar's
  // reading of it (null when it has none).
  std::optional<std::vector<Column>> Items(const StatementOutline* outline) {
    if (!matchParens()) return std::nullopt;
    if (outline) places.emplace(PlacesFromOutline(*outline, v)), placed = &*places;
    collectWithNames();
    findBlocks();
    int q = 0;
    while (q < n && v[q].kind == K::LParen) ++q;
    return itemsOf(q);
  }

private:
  using Range = std::pair<int, int>;
  const SqlTokens& v;
  const TranslateOptions& opt;
  const int n;
  std::vector<int> match;    // the matching parenthesis of each one
  std::vector<int> caseMatch;  // the matching END of each CASE and CASE of each END (-1: none)
  // Where the operands and arguments run: from the outline where it places
  // them (`placed`, null without an outline), from the tokens otherwise.
  const OperandTokens toks;
  std::optional<ExpressionPlaces> places;
  const ExpressionPlaces* placed = nullptr;
  mutable std::unordered_map<int, T> caseTypes;  // each CASE's type once known, by its CASE
  std::vector<Block> blocks;
  std::vector<int> blockOf;  // the innermost query block of each token, -1 outside any
  std::vector<Range> setClauses;
  // The SET items by their =, as the outline places them (null: the SET clauses' tokens decide).
  const std::unordered_map<int, Range>* assignments = nullptr;
  QSet<QString> withNames;
  struct WithQuery {
    int query;
    std::vector<QString> names;
  };
  QHash<QString, WithQuery> withQueries;
  std::shared_ptr<QueryItems> views;
  mutable QSet<int> typing;  // queries whose items are being typed (a recursive WITH reads itself)
  TypeConversions out;

  bool word(int i, const char* w) const { return i >= 0 && i < n && v[i].isWord(w); }

  // Queries, row changes (MERGE among them) and views: the statements whose expressions the server types.
  bool dml() const {
    int i = 0;
    while (i < n && v[i].kind == K::LParen) ++i;
    if (word(i, "SELECT") || word(i, "WITH") || word(i, "INSERT") || word(i, "UPDATE") || word(i, "DELETE") || word(i, "MERGE")) return true;
    if (!word(i, "CREATE")) return false;
    for (int k = i + 1; k < n && k < i + 8; ++k)
      if (v[k].isWord("VIEW")) return true;
    return false;
  }

  // IGNORE | RESPECT NULLS at k belongs to FIRST_VALUE, LAST_VALUE, NTH_VALUE,
  // LAG or LEAD: after its first argument or after its parenthesis.
  bool nullsOfValueFunction(int k) const {
    int open = -1;
    if (k > 0 && v[k - 1].kind == K::RParen) open = match[size_t(k - 1)];
    else
      for (int j = k - 1, depth = 0; j >= 0 && open < 0; --j) {
        if (v[j].kind == K::RParen) ++depth;
        else if (v[j].kind == K::LParen && depth-- == 0) open = j;
        else if (depth == 0 && v[j].kind == K::Comma) return false;
      }
    if (open < 1) return false;
    return word(open - 1, "FIRST_VALUE") || word(open - 1, "LAST_VALUE") || word(open - 1, "NTH_VALUE") || word(open - 1, "LAG") ||
           word(open - 1, "LEAD");
  }

  bool matchParens() {
    match.assign(size_t(n), -1);
    std::vector<int> open;
    for (int k = 0; k < n; ++k) {
      if (v[k].kind == K::LParen) open.push_back(k);
      else if (v[k].kind == K::RParen) {
        if (open.empty()) return false;
        match[size_t(open.back())] = k;
        match[size_t(k)] = open.back();
        open.pop_back();
      }
    }
    matchCases();
    return open.empty();
  }

  // Each CASE's END and each END's CASE, found once: nested CASEs are read
  // level by level, and a scan per level would cost the square of the depth.
  void matchCases() {
    caseMatch.assign(size_t(n), -1);
    std::vector<int> open;
    for (int k = 0; k < n; ++k) {
      if (v[k].isWord("CASE")) {
        open.push_back(k);
      } else if (v[k].isWord("END") && !open.empty()) {
        caseMatch[size_t(open.back())] = k;
        caseMatch[size_t(k)] = open.back();
        open.pop_back();
      }
    }
  }
  int caseEnd(int a) const { return toks.caseEnd(a); }
  std::vector<Range> splitCommas(int a, int b) const { return toks.splitCommas(a, b); }
  bool nameTok(int i) const { return IsNameToken(v, i); }

  // The arguments of the call whose name is at k, its parenthesis closing.
  std::vector<Range> argumentsOf(int k) const {
    if (const auto* args = placedAt(placed, &ExpressionPlaces::arguments, k)) return *args;
    return splitCommas(k + 2, match[size_t(k + 1)]);
  }
  // CAST ( x AS type ) with its name at k: x and the type.
  std::optional<std::array<Range, 2>> castOf(int k) const {
    if (const auto* parts = placedAt(placed, &ExpressionPlaces::casts, k)) return *parts;
    const std::vector<Range> args = splitCommas(k + 2, match[size_t(k + 1)]);
    return args.size() == 1 ? toks.castParts(args[0]) : std::nullopt;
  }

  // WITH names shadow tables; their queries give their columns. The
  // outline's entries when it places them all (none when the text has none);
  // the tokens' for a text the grammar does not read.
  void collectWithNames() {
    if (placed && placed->withEntries) {
      for (const ExpressionPlaces::WithEntry& w : *placed->withEntries) {
        withNames.insert(w.name);
        if (!withQueries.contains(w.name)) withQueries.insert(w.name, {w.query, w.columns});
      }
      return;
    }
    for (int k = 0; k + 1 < n; ++k) {
      if (!v[k].isWord("WITH")) continue;
      int i = k + 1;
      while (nameTok(i)) {
        const QString name = v[i].name();
        withNames.insert(name);
        ++i;
        std::vector<QString> names;
        if (i < n && v[i].kind == K::LParen) {
          for (int c = i + 1; c < match[i]; ++c)
            if (v[c].kind != K::Comma) names.push_back(v[c].name());
          i = match[i] + 1;
        }
        if (!word(i, "AS") || i + 1 >= n || v[i + 1].kind != K::LParen) break;
        if (!withQueries.contains(name)) withQueries.insert(name, {i + 2, names});
        i = match[i + 1] + 1;
        if (i >= n || v[i].kind != K::Comma) break;
        ++i;
      }
    }
  }

  void findBlocks() {
    blockOf.assign(size_t(n), -1);
    // A MERGE's parts are the outline's when it places them all, else the tokens'.
    const bool merge = word(0, "MERGE");
    const bool mergePlaced = merge && placed && placed->mergeSource;
    if (placed && placed->assignments && merge == mergePlaced) assignments = &*placed->assignments;
    else setClausesFromTokens();
    if (merge != mergePlaced || !placedBlocks()) blocksFromTokens();
  }

  // A value a MERGE writes into a column of its target converts to the
  // column's type as the server converts it (a text to a number or a date,
  // anything to a text); a number into a DATE, a DATE into a NUMBER, or an
  // interval beside either, is refused (ORA-00932).
  void checkWrittenValues() const {
    if (!placed || placed->writtenValues.empty() || blocks.empty() || !word(blocks.front().begin, "MERGE")) return;
    const std::optional<std::vector<Column>>& columns = columnsOf(blocks.front().sources.front());
    if (!columns) return;
    for (const ExpressionPlaces::Written& w : placed->writtenValues) {
      const auto column = std::find_if(columns->begin(), columns->end(), [&](const Column& c) { return c.first.compare(w.column, Qt::CaseInsensitive) == 0; });
      if (column == columns->end()) continue;
      const Family to = familyOf(column->second), from = familyOf(typeOf(w.value.first, w.value.second));
      if (to != Family::None && from != Family::None && to != from && to != Family::Text && from != Family::Text)
        inconsistent(to, from, v[w.value.first].pos);
    }
  }

  // The SET lists (an UPDATE's, a MERGE's), each to where a clause after it begins.
  void setClausesFromTokens() {
    for (int k = 0; k < n; ++k) {
      if (!word(k, "SET")) continue;
      int e = k + 1;
      for (; e < n; ++e) {
        if (v[e].kind == K::LParen) e = match[e];
        else if (v[e].kind == K::RParen || word(e, "WHERE") || word(e, "RETURNING") || word(e, "WHEN")) break;
      }
      setClauses.push_back({k, e});
    }
  }

  // The query blocks and the table an UPDATE, DELETE or MERGE writes (with
  // a MERGE's source), as the outline places them; false (and none found)
  // when it does not place every SELECT. The blocks of a MERGE's source query
  // see neither its target nor its source.
  bool placedBlocks() {
    if (!placed || (placed->blocks.empty() && placed->written < 0)) return false;
    std::vector<int> selects;
    for (int k = 0; k < n; ++k) {
      if (!word(k, "SELECT")) continue;
      if (!placed->blocks.count(k)) return false;
      selects.push_back(k);
    }
    std::unordered_map<int, int> blockAt;  // each block by its SELECT
    if (placed->written >= 0) blocks.push_back({placed->written, n, -1, {sourceOf(placed->target)}});
    if (placed->written >= 0 && placed->mergeSource) blocks.back().sources.push_back(sourceOf(*placed->mergeSource));
    const int top = placed->written >= 0 ? 0 : -1;
    for (int k : selects) {
      const ExpressionPlaces::Bounds& bounds = placed->blocks.at(k);
      const auto parent = blockAt.find(bounds.parent);
      const bool apart = k >= placed->apart.first && k < placed->apart.second;
      Block b{k, bounds.end, parent != blockAt.end() ? parent->second : apart ? -1 : top, {}};
      if (const auto* placedSources = placedAt(placed, &ExpressionPlaces::sources, k)) {
        for (const ExpressionPlaces::RowSource& s : *placedSources) b.sources.push_back(sourceOf(s));
      } else {
        for (int e = k + 1; e < b.end; ++e) {
          if (v[e].kind == K::LParen) e = match[e];
          else if (word(e, "FROM")) {
            readSources(e + 1, b.end, b.sources);
            break;
          }
        }
      }
      blockAt.emplace(k, int(blocks.size()));
      blocks.push_back(std::move(b));
    }
    // Blocks nest or stand apart, and an outer one begins first: the inner one marks its tokens last.
    for (size_t id = 0; id < blocks.size(); ++id)
      for (int e = blocks[id].begin; e < blocks[id].end; ++e) blockOf[size_t(e)] = int(id);
    return true;
  }

  // The query blocks as the brackets and words end them.
  void blocksFromTokens() {
    for (int k = 0; k < n; ++k) {
      if (word(k, "MERGE") && word(k + 1, "INTO")) {
        // MERGE INTO target [alias] USING source [alias] ON ...: both are in scope in the rest.
        Block b{k, n, -1, {}};
        int i = k + 2;
        readTable(i, n, b.sources);
        if (word(i, "USING")) readSources(i + 1, n, b.sources);
        blocks.push_back(std::move(b));
        for (int e = k; e < n; ++e) blockOf[size_t(e)] = int(blocks.size()) - 1;
        continue;
      }
      if (!word(k, "SELECT") && !word(k, "UPDATE") && !word(k, "DELETE")) continue;
      // A MERGE's THEN UPDATE and DELETE WHERE are its arms, no blocks of their own.
      if (word(k - 1, "THEN") || word(k + 1, "WHERE")) continue;
      Block b{k, n, k > 0 ? blockOf[size_t(k - 1)] : -1, {}};
      for (int e = k + 1; e < n; ++e) {
        if (v[e].kind == K::LParen) e = match[e];
        else if (v[e].kind == K::RParen || word(e, "UNION") || word(e, "INTERSECT") || word(e, "MINUS") || word(e, "EXCEPT")) {
          b.end = e;
          break;
        }
      }
      if (const auto* placedSources = word(k, "SELECT") ? placedAt(placed, &ExpressionPlaces::sources, k) : nullptr) {
        for (const ExpressionPlaces::RowSource& s : *placedSources) b.sources.push_back(sourceOf(s));
      } else if (word(k, "SELECT")) {
        for (int e = k + 1; e < b.end; ++e) {
          if (v[e].kind == K::LParen) e = match[e];
          else if (word(e, "FROM")) {
            readSources(e + 1, b.end, b.sources);
            break;
          }
        }
      } else {
        int i = word(k + 1, "FROM") ? k + 2 : k + 1;
        readTable(i, b.end, b.sources);
      }
      const int id = int(blocks.size());
      blocks.push_back(std::move(b));
      for (int e = k; e < blocks.back().end; ++e) blockOf[size_t(e)] = id;
    }
  }

  static bool clauseEnd(const SqlToken& t) {
    for (const char* w : {"WHERE", "GROUP", "HAVING", "ORDER", "CONNECT", "START", "FETCH", "OFFSET", "FOR", "MODEL", "WINDOW",
                          "RETURNING", "SET", "LOG", "INTO", "USING"})
      if (t.isWord(w)) return true;
    return false;
  }

  // A row source as the outline places it.
  Source sourceOf(const ExpressionPlaces::RowSource& placedSource) const {
    Source s{placedSource.name};
    s.query = placedSource.query;
    if (s.query >= 0 || placedSource.table.isEmpty()) return s;
    s.table = !(placedSource.schema.isEmpty() && withNames.contains(placedSource.table));
    s.schemaName = placedSource.schema, s.tableName = placedSource.table;
    if (!s.table && withQueries.contains(s.tableName)) s.query = withQueries.value(s.tableName).query, s.names = withQueries.value(s.tableName).names;
    return s;
  }

  // [schema.]table [[AS] alias] at i; i moved past it.
  void readTable(int& i, int end, std::vector<Source>& sources) {
    if (!nameTok(i) || v[i].isWord("TABLE") || v[i].isWord("LATERAL") || v[i].isWord("ONLY")) {
      sources.push_back({});
      return;
    }
    QString schema, table = v[i].name();
    ++i;
    if (i + 1 < end && v[i].kind == K::Dot && nameTok(i + 1)) schema = table, table = v[i + 1].name(), i += 2;
    if (i < end && v[i].kind == K::Op && v[i].text == u"@") {  // a database link: not a table here
      sources.push_back({table, false, {}, {}, {}});
      return;
    }
    QString alias = table;
    if (word(i, "AS") && nameTok(i + 1)) alias = v[i + 1].name(), i += 2;
    else if (nameTok(i) && !clauseEnd(v[i])) alias = v[i].name(), ++i;
    Source s{alias, !(schema.isEmpty() && withNames.contains(table)), schema, table};
    if (!s.table && withQueries.contains(table)) s.query = withQueries.value(table).query, s.names = withQueries.value(table).names;
    sources.push_back(std::move(s));
  }

  void readSources(int a, int end, std::vector<Source>& sources) {
    bool item = true;
    for (int k = a; k < end;) {
      const SqlToken& t = v[k];
      if (item && t.kind == K::LParen) {
        const int query = word(k + 1, "SELECT") || word(k + 1, "WITH") ? k + 1 : -1;
        k = match[k] + 1;
        QString alias;
        if (word(k, "AS")) ++k;
        if (nameTok(k) && !clauseEnd(v[k])) alias = v[k].name(), ++k;
        Source s{alias};
        s.query = query;
        sources.push_back(std::move(s));
        item = false;
      } else if (t.kind == K::LParen) {
        k = match[k] + 1;
      } else if (t.kind == K::Comma || t.isWord("JOIN")) {
        item = true;
        ++k;
      } else if (clauseEnd(t)) {
        return;
      } else if (item && (nameTok(k) || t.isWord("TABLE"))) {
        readTable(k, end, sources);
        item = false;
      } else {
        ++k;
      }
    }
  }

  const std::optional<TableShape>& shapeOf(const Source& s) const {
    if (!s.shape) s.shape.emplace(s.table && opt.tableShape ? opt.tableShape(s.schemaName, s.tableName) : std::optional<TableShape>());
    return *s.shape;
  }

  // The columns of a row source with their types; nullopt when not known here.
  const std::optional<std::vector<Column>>& columnsOf(const Source& s) const {
    if (s.columns) return *s.columns;
    std::optional<std::vector<Column>> cols;
    if (s.query >= 0) {
      cols = itemsOf(s.query);
      if (cols && !s.names.empty()) {  // WITH w (a, b) AS (...): the list names the items
        if (s.names.size() != cols->size()) cols.reset();
        else
          for (size_t i = 0; i < cols->size(); ++i) (*cols)[i].first = s.names[i];
      }
    } else if (const std::optional<TableShape>& shape = shapeOf(s)) {
      cols.emplace();
      for (const auto& [c, decl] : shape->columns) cols->push_back({c, declaredType(decl)});
      // A view's computed columns have no declared type: their query's items give it.
      const bool computed = std::any_of(cols->begin(), cols->end(), [](const Column& c) { return c.second == T::Unknown; });
      if (computed && !shape->query.isEmpty()) {
        const std::optional<std::vector<Column>> items = QueryItemTypes(shape->query, opt, views);
        if (items && items->size() == cols->size())
          for (size_t i = 0; i < cols->size(); ++i)
            if ((*cols)[i].second == T::Unknown) (*cols)[i].second = (*items)[i].second;
      }
    }
    s.columns.emplace(std::move(cols));
    return *s.columns;
  }

  // The select items of the query whose SELECT (or WITH) is at q, each named
  // by its alias or its column, typed as an expression of its own block; the
  // first branch of a set operation names and types the columns.
  std::optional<std::vector<Column>> itemsOf(int q) const {
    if (typing.contains(q)) return std::nullopt;
    typing.insert(q);
    struct Done {
      QSet<int>& typing;
      int q;
      ~Done() { typing.remove(q); }
    } done{typing, q};
    int select = q;
    if (word(q, "WITH")) {
      select = -1;
      for (int k = q + 1; k < n && select < 0; ++k) {
        if (v[k].kind == K::LParen) k = match[k];
        else if (v[k].kind == K::RParen) break;
        else if (word(k, "SELECT")) select = k;
      }
    }
    if (select < 0 || !word(select, "SELECT")) return std::nullopt;
    int a = select + 1;
    if (word(a, "DISTINCT") || word(a, "UNIQUE") || word(a, "ALL")) ++a;
    int from = -1;
    for (int k = a; k < n && from < 0; ++k) {
      if (v[k].kind == K::LParen) k = match[k];
      else if (v[k].kind == K::RParen) break;
      else if (word(k, "FROM")) from = k;
    }
    if (from < 0) return std::nullopt;
    const Block& block = blocks[size_t(blockOf[size_t(select)])];
    std::vector<Column> items;
    for (const SelectItem& item : selectList(select, a, from)) {
      const auto& [x, y] = item.item;
      const bool star = v[y - 1].kind == K::Op && v[y - 1].text == u"*";
      if (star && (y - x == 1 || (y - x == 3 && v[x + 1].kind == K::Dot))) {  // * or q.*: the sources' columns
        for (const Source& s : block.sources) {
          if (y - x == 3 && s.name != v[x].name()) continue;
          if (!columnsOf(s)) return std::nullopt;
          items.insert(items.end(), columnsOf(s)->begin(), columnsOf(s)->end());
        }
        continue;
      }
      const QString name = !item.alias.isEmpty() ? item.alias : nameTok(item.value.second - 1) ? v[item.value.second - 1].name() : QString();
      items.push_back({name, typeOf(x, item.value.second)});
    }
    return items;
  }

  // The select list of the query block at SELECT `select`, its items between
  // a and `end`: as the outline places them, else as their words end them
  // (an alias is a name after AS or after the end of an operand).
  using SelectItem = ExpressionPlaces::SelectItem;
  std::vector<SelectItem> selectList(int select, int a, int end) const {
    if (const auto* items = placedAt(placed, &ExpressionPlaces::selectItems, select)) return *items;
    std::vector<SelectItem> items;
    for (const auto& [x, y] : splitCommas(a, end)) {
      SelectItem item{{x, y}, {x, y}, QString()};
      if (y - x >= 2 && nameTok(y - 1) && (word(y - 2, "AS") || (v[y - 2].kind != K::Dot && operandEnd(v[y - 2])))) {
        item.alias = v[y - 1].name();
        item.value.second = word(y - 2, "AS") ? y - 2 : y - 1;
      }
      items.push_back(std::move(item));
    }
    return items;
  }

  T column(int at, const QString& qualifier, const QString& name) const {
    for (int b = at < 0 ? -1 : blockOf[size_t(at)]; b >= 0; b = blocks[size_t(b)].parent) {
      int found = 0;
      T type = T::Unknown;
      bool unknownSource = false;
      for (const Source& s : blocks[size_t(b)].sources) {
        if (!qualifier.isEmpty()) {
          if (s.name != qualifier) continue;
          if (!columnsOf(s)) return T::Unknown;
          for (const auto& [c, t] : *columnsOf(s))
            if (c.compare(name, Qt::CaseInsensitive) == 0) return t;
          return T::Unknown;
        }
        if (!columnsOf(s)) {
          unknownSource = true;
          continue;
        }
        for (const auto& [c, t] : *columnsOf(s))
          if (c.compare(name, Qt::CaseInsensitive) == 0) ++found, type = t;
      }
      if (qualifier.isEmpty()) {
        if (found == 1) return type;
        if (found > 1 || unknownSource) return T::Unknown;
      }
    }
    return T::Unknown;
  }

  // Whether a column of that name is in scope at token `at`.
  bool inScope(int at, const QString& name) const {
    for (int b = blockOf[size_t(at)]; b >= 0; b = blocks[size_t(b)].parent)
      for (const Source& s : blocks[size_t(b)].sources)
        if (const std::optional<std::vector<Column>>& cols = columnsOf(s))
          for (const Column& c : *cols)
            if (c.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  }

  // Whether the name at `at` stands in its query's ORDER BY and names one of
  // its select items (an alias there comes before the tables' columns).
  bool orderedByItem(int at, const QString& name) const {
    const int b = blockOf[size_t(at)];
    if (b < 0 || !word(blocks[size_t(b)].begin, "SELECT")) return false;
    int order = -1;
    for (int e = blocks[size_t(b)].begin + 1; e < at && order < 0; ++e) {
      if (v[e].kind == K::LParen) e = match[e];
      else if (word(e, "ORDER") && word(e + 1, "BY")) order = e;
    }
    if (order < 0) return false;
    const std::optional<std::vector<Column>> items = itemsOf(blocks[size_t(b)].begin);
    return items && std::any_of(items->begin(), items->end(), [&](const Column& c) { return c.first.compare(name, Qt::CaseInsensitive) == 0; });
  }

  // Whether a row source of that name (its alias, or the table's name without one) is in scope at token `at`.
  bool sourceInScope(int at, const QString& name) const {
    for (int b = blockOf[size_t(at)]; b >= 0; b = blocks[size_t(b)].parent)
      for (const Source& s : blocks[size_t(b)].sources)
        if (!s.name.isEmpty() && s.name == name) return true;
    return false;
  }

  // The server matches names exactly: "ename" is not the column ENAME, nor
  // the qualifier E the alias "e". The engine underneath matches them whatever
  // their letter case, so a name that finds its column or row source only so
  // is refused as the server refuses it. A column name in capitals still
  // finds a column named in small letters: tables made by earlier versions
  // have them for names written unquoted.
  void checkNameCase() const {
    const auto sameLetters = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (int k = 0; k < n; ++k) {
      if (!nameTok(k) || (k + 1 < n && v[k + 1].kind == K::LParen) || blockOf[size_t(k)] < 0) continue;
      const QString name = v[k].name();
      const bool qualified = k > 1 && v[k - 1].kind == K::Dot;
      const bool capitals = name == name.toUpper();
      if (k + 1 < n && v[k + 1].kind == K::Dot) {
        if (!qualified && !sourceInScope(k, name) && anySource(k, [&](const Source& s) { return sameLetters(s.name, name); }))
          invalidIdentifier(k);
      } else if (capitals) {
        continue;
      } else if (qualified) {
        const Source* src = nullptr;
        if (nameTok(k - 2))
          anySource(k, [&](const Source& s) {
            if (s.name != v[k - 2].name()) return false;
            src = &s;
            return true;
          });
        if (!src) continue;
        const std::optional<std::vector<Column>>& cols = columnsOf(*src);
        if (cols && !columnNamed(*cols, name, false) && columnNamed(*cols, name, true)) invalidIdentifier(k);
      } else if (!word(k - 1, "AS") && !(k > 0 && operandEnd(v[k - 1])) &&  // not an alias being given
                 !anySource(k, [&](const Source& s) { const auto& c = columnsOf(s); return c && columnNamed(*c, name, false); }) &&
                 inScope(k, name) && !orderedByItem(k, name)) {
        invalidIdentifier(k);
      }
    }
  }

  // A subquery or WITH query may give two columns one name, but a name that
  // reads such a column is ambiguous (ORA-00918), not its first column.
  void checkTwiceNamedColumns() const {
    auto twice = [](const Source& s, const std::optional<std::vector<Column>>& cols, const QString& name) {
      return s.query >= 0 && cols &&
             std::count_if(cols->begin(), cols->end(), [&](const Column& c) { return c.first.compare(name, Qt::CaseInsensitive) == 0; }) > 1;
    };
    for (int k = 0; k < n; ++k) {
      if (!nameTok(k) || (k + 1 < n && (v[k + 1].kind == K::LParen || v[k + 1].kind == K::Dot)) || blockOf[size_t(k)] < 0) continue;
      const QString name = v[k].name();
      bool ambiguous = false;
      if (k > 1 && v[k - 1].kind == K::Dot) {
        if (nameTok(k - 2))
          anySource(k, [&](const Source& s) { return s.name == v[k - 2].name() && (ambiguous = twice(s, columnsOf(s), name), true); });
      } else if (!word(k - 1, "AS") && !(k > 0 && operandEnd(v[k - 1]))) {
        // The nearest block with a source of that column decides.
        for (int b = blockOf[size_t(k)]; b >= 0 && !ambiguous; b = blocks[size_t(b)].parent) {
          bool found = false;
          for (const Source& s : blocks[size_t(b)].sources) {
            const std::optional<std::vector<Column>>& cols = columnsOf(s);
            if (cols && columnNamed(*cols, name, true)) found = true, ambiguous = ambiguous || twice(s, cols, name);
          }
          if (found) break;
        }
      }
      if (ambiguous) throw EOraError(918, QStringLiteral("column ambiguously defined"), v[k].pos);
    }
  }

  static bool columnNamed(const std::vector<Column>& cols, const QString& name, bool anyCase) {
    return std::any_of(cols.begin(), cols.end(), [&](const Column& c) {
      return anyCase ? c.first.compare(name, Qt::CaseInsensitive) == 0 : c.first == name;
    });
  }

  // Whether a row source in scope at token `at` passes the test.
  template <class Test>
  bool anySource(int at, Test test) const {
    for (int b = blockOf[size_t(at)]; b >= 0; b = blocks[size_t(b)].parent)
      for (const Source& s : blocks[size_t(b)].sources)
        if (test(s)) return true;
    return false;
  }

  static bool operandEnd(const SqlToken& t) {
    switch (t.kind) {
      case K::Number:
      case K::String:
      case K::Bind:
      case K::RParen:
      case K::QuotedIdent: return true;
      case K::Ident:
        for (const char* w : {"AND", "OR", "NOT", "WHEN", "THEN", "ELSE", "SELECT", "WHERE", "IN", "IS", "LIKE", "BETWEEN", "BY",
                              "ON", "SET", "RETURN", "PRIOR", "CASE", "DISTINCT", "ALL", "HAVING"})
          if (t.isWord(w)) return false;
        return true;
      default: return false;
    }
  }

  // The type of the expression [a, b).
  T typeOf(int a, int b) const {
    while (a < b && v[a].kind == K::LParen && match[a] == b - 1 && !word(a + 1, "SELECT") && !word(a + 1, "WITH")) ++a, --b;
    if (a >= b) return T::Unknown;
    std::vector<int> adds;  // the operators || + - on the expression's own level
    bool multiplied = false;
    for (int k = a; k < b; ++k) {
      const SqlToken& t = v[k];
      if (t.kind == K::LParen) {
        k = match[k];
        if (k >= b) return T::Unknown;
      } else if (t.isWord("CASE")) {
        k = caseEnd(k);
        if (k < 0 || k >= b) return T::Unknown;
      } else if (t.kind == K::Comma || isComparison(t) || t.isWord("AND") || t.isWord("OR") || t.isWord("IS") ||
                 t.isWord("LIKE") || t.isWord("IN") || t.isWord("BETWEEN") || t.isWord("EXISTS") ||
                 (t.isWord("NOT") && k > a)) {
        return T::Unknown;
      } else if (t.kind == K::Op && k > a && operandEnd(v[k - 1])) {
        if (t.text == u"||" || t.text == u"+" || t.text == u"-") adds.push_back(k);
        else if (t.text == u"*" || t.text == u"/") multiplied = true;
      }
    }
    if (!adds.empty()) {
      // ((a op b) op c) ...: the terms typed one by one from the left, so a
      // long chain costs its length, not as deep a recursion.
      T type = typeOf(a, adds.front());
      for (size_t i = 0; i < adds.size(); ++i)
        type = sumType(type, v[adds[i]].text, typeOf(adds[i] + 1, i + 1 < adds.size() ? adds[i + 1] : b));
      return type;
    }
    if (multiplied) return T::Number;
    if ((v[a].kind == K::Op && (v[a].text == u"-" || v[a].text == u"+")) || word(a, "PRIOR") || word(a, "CONNECT_BY_ROOT") ||
        word(a, "DISTINCT") || word(a, "ALL"))
      return typeOf(a + 1, b);
    return atom(a, b);
  }

  // The type of l op r for op one of || + -.
  static T sumType(T l, const QString& op, T r) {
    if (op == u"||") return l == T::Char && r == T::Char ? T::Char : T::Varchar;
    // Days between two dates; with a TIMESTAMP on either side an interval.
    if (isDate(l) && isDate(r) && op == u"-") return l == T::Timestamp || r == T::Timestamp ? T::DsInterval : T::Number;
    if (isDate(l)) return l;
    if (isDate(r)) return r;
    // Intervals of one kind add up to one; with anything else they are no number.
    if (l == T::DsInterval || l == T::YmInterval || r == T::DsInterval || r == T::YmInterval) return l == r ? l : T::Unknown;
    const Family fl = familyOf(l), fr = familyOf(r);
    return fl != Family::None && fr != Family::None ? T::Number : T::Unknown;
  }

  // A bind the caller gave a CHAR value.
  bool charBind(const SqlToken& t) const {
    if (opt.charBinds.empty()) return false;
    const QString name = t.text.mid(1).toUpper();
    return std::find(opt.charBinds.begin(), opt.charBinds.end(), name) != opt.charBinds.end();
  }

  T atom(int a, int b) const {
    const SqlToken& t = v[a];
    if (t.kind == K::LParen && match[a] == b - 1 && (word(a + 1, "SELECT") || word(a + 1, "WITH"))) {  // a scalar subquery
      const std::optional<std::vector<Column>> items = itemsOf(a + 1);
      return items && items->size() == 1 ? items->front().second : T::Unknown;
    }
    if (b - a == 1) {
      switch (t.kind) {
        case K::Number: return T::Number;
        case K::String: return t.text == u"''" ? T::Null : T::Char;
        case K::Bind: return charBind(t) ? T::Char : T::Bind;
        case K::QuotedIdent: return column(a, QString(), t.name());
        case K::Ident: {
          const QString w = t.name();
          if (w == u"NULL") return T::Null;
          if (w == u"SYSDATE" || w == u"CURRENT_DATE") return T::Date;
          if (w == u"SYSTIMESTAMP" || w == u"CURRENT_TIMESTAMP" || w == u"LOCALTIMESTAMP") return T::Timestamp;
          if (w == u"USER") return T::Char;  // compared blank-padded, as a literal
          if (w == u"ROWNUM" || w == u"LEVEL" || w == u"UID") return T::Number;
          // The hierarchy's flags are numbers where the grammar reads them as its pseudo-columns.
          if (const QString* pseudo = placedAt(placed, &ExpressionPlaces::pseudoColumns, a);
              pseudo && (*pseudo == u"CONNECT_BY_ISLEAF" || *pseudo == u"CONNECT_BY_ISCYCLE"))
            return T::Number;
          return nameTok(a) ? column(a, QString(), w) : T::Unknown;
        }
        default: return T::Unknown;
      }
    }
    if (b - a == 2 && (t.isWord("DATE") || t.isWord("TIMESTAMP")) && v[a + 1].kind == K::String)
      return t.isWord("DATE") ? T::Date : T::Timestamp;
    if ((b - a == 3 || b - a == 5) && nameTok(a) && v[a + 1].kind == K::Dot && v[b - 2].kind == K::Dot &&
        (nameTok(b - 1) || v[b - 1].kind == K::Ident)) {
      if (v[b - 1].isWord("NEXTVAL") || v[b - 1].isWord("CURRVAL")) return T::Number;
      return column(a, v[b - 3].name(), v[b - 1].name());
    }
    if (t.isWord("CASE") && caseEnd(a) == b - 1) return caseType(a, b - 1);
    if (t.kind == K::Ident && a + 1 < b && v[a + 1].kind == K::LParen) {
      const int j = match[a + 1];
      if (j == b - 1 || (j + 1 < b && (word(j + 1, "OVER") || word(j + 1, "WITHIN") || word(j + 1, "KEEP"))))
        return functionType(t.name(), a);
    }
    return T::Unknown;
  }

  struct CaseParts {
    Range operand{-1, -1};
    std::vector<Range> whens, results;
  };
  CaseParts caseParts(int a, int e) const {
    CaseParts p;
    int start = a + 1;
    enum { Operand, When, Result } part = Operand;
    auto close = [&](int k) {
      if (part == Operand) p.operand = {start, k};
      else if (part == When) p.whens.push_back({start, k});
      else p.results.push_back({start, k});
    };
    for (int k = a + 1; k < e; ++k) {
      if (v[k].kind == K::LParen) k = match[k];
      else if (v[k].isWord("CASE")) k = caseEnd(k);
      else if (v[k].isWord("WHEN") || v[k].isWord("THEN") || v[k].isWord("ELSE")) {
        close(k);
        part = v[k].isWord("WHEN") ? When : Result;
        start = k + 1;
      }
      if (k < 0) return CaseParts{};
    }
    close(e);
    return p;
  }

  // A CASE's type is worked out once (each enclosing CASE asks for it again).
  T caseType(int a, int e) const {
    if (auto known = caseTypes.find(a); known != caseTypes.end()) return known->second;
    T type = T::Unknown;
    for (const Range& r : caseParts(a, e).results) {
      const T t = typeOf(r.first, r.second);
      if (t != T::Null) {
        type = t;
        break;
      }
    }
    caseTypes.emplace(a, type);
    return type;
  }

  // Functions that read their first argument as text.
  static bool readsCharacters(const QString& f) {
    for (const char* w : {"SUBSTR", "INSTR", "LENGTH", "UPPER", "LOWER", "INITCAP", "LPAD", "RPAD", "LTRIM", "RTRIM", "REPLACE",
                          "TRANSLATE", "ASCII", "SOUNDEX", "REGEXP_LIKE", "REGEXP_SUBSTR", "REGEXP_REPLACE", "REGEXP_INSTR",
                          "REGEXP_COUNT"})
      if (f == QLatin1String(w)) return true;
    return false;
  }
  // An expression known to give a character value: a character column or
  // literal, or a call or operator whose result is text (SUBSTR(c, 1, 4),
  // TO_CHAR(d), a || b). Such a value is read as it is written, even when it
  // looks like a date; a bind, a date or an expression of unknown type is not.
  bool characterValue(const Range& r) const {
    if (r.first >= r.second) return false;
    try {
      return familyOf(typeOf(r.first, r.second)) == Family::Text;
    } catch (const EOraError&) {
      return false;  // the expression's own error comes where the statement reads it
    }
  }

  // The operands either side of the || at k that are all it joins there and
  // give a character value: they join as written.
  void textOperandsOfConcat(int k) {
    const auto* placedSides = placedAt(placed, &ExpressionPlaces::concatenated, k);
    for (const Range& r : placedSides ? *placedSides : toks.concatenated(k))
      if (r.first >= 0 && characterValue(r)) out.textOperands.push_back({v[r.first].pos, v[r.second - 1].pos});
  }

  // x [NOT] LIKE pattern with LIKE at k: x needs no conversion to text when
  // it is a character value.
  void textOperandOfLike(int k) {
    const auto* placedLeft = placedAt(placed, &ExpressionPlaces::likes, k);
    const std::optional<Range> left = placedLeft ? std::optional<Range>(*placedLeft) : toks.likeOperand(k);
    if (left && characterValue(*left)) out.textArguments.push_back(v[k].pos);
  }

  // A call's conversions and checks, its name at k: NVL, NVL2, DECODE and
  // COALESCE by their arguments' types, EXTRACT, DUMP, CAST, the character
  // functions' first argument, MIN and MAX of intervals.
  void checkCall(int k) {
    const QString f = v[k].name();
    const std::vector<Range> args = argumentsOf(k);
    if (f == u"NVL" && args.size() == 2) convertToFirst(args[0], args[1], k);
    else if (f == u"NVL2" && args.size() == 3) convertToFirst(args[1], args[2], k);
    else if (f == u"DECODE" && args.size() >= 3) checkDecode(args, k);
    else if (f == u"COALESCE") checkSame(args, k);
    else if (f == u"EXTRACT") checkExtract(k);
    else if (f == u"DUMP" && !args.empty()) markDumped(args[0]);
    else if (f == u"CAST") convertCast(k);
    if (!args.empty() && readsCharacters(f) && characterValue(args[0])) out.textArguments.push_back(v[k].pos);
    if (f == u"TRIM") {
      const auto* placedText = placedAt(placed, &ExpressionPlaces::trims, k);
      const std::optional<Range> text = placedText ? std::optional<Range>(*placedText) : args.size() == 1 ? std::optional<Range>(toks.trimmed(args[0])) : std::nullopt;
      if (text && characterValue(*text)) out.textArguments.push_back(v[k].pos);
    }
    if (!args.empty() && word(args[0].first, "DISTINCT") && word(match[k + 1] + 1, "OVER"))
      throw EOraError(3001, QStringLiteral("unimplemented feature: DISTINCT in an analytic function in the embedded database"),
                      v[args[0].first].pos);
    else if ((f == u"MIN" || f == u"MAX") && args.size() == 1) intervalExtreme(k, args[0]);
  }

  T functionType(const QString& f, int at) const {
    const auto args = argumentsOf(at);
    auto arg = [&](size_t i) { return i < args.size() ? typeOf(args[i].first, args[i].second) : T::Unknown; };
    static const QSet<QString> numbers{
        QStringLiteral("LENGTH"), QStringLiteral("LENGTHB"), QStringLiteral("INSTR"), QStringLiteral("INSTRB"),
        QStringLiteral("ABS"), QStringLiteral("CEIL"), QStringLiteral("FLOOR"), QStringLiteral("MOD"), QStringLiteral("REMAINDER"),
        QStringLiteral("POWER"), QStringLiteral("SQRT"), QStringLiteral("EXP"), QStringLiteral("LN"), QStringLiteral("LOG"),
        QStringLiteral("SIGN"), QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"), QStringLiteral("STDDEV"),
        QStringLiteral("VARIANCE"), QStringLiteral("TO_NUMBER"), QStringLiteral("MONTHS_BETWEEN"), QStringLiteral("ROW_NUMBER"),
        QStringLiteral("RANK"), QStringLiteral("DENSE_RANK"), QStringLiteral("NTILE"), QStringLiteral("PERCENT_RANK"),
        QStringLiteral("CUME_DIST"), QStringLiteral("ASCII"), QStringLiteral("BITAND"), QStringLiteral("REGEXP_INSTR"),
        QStringLiteral("REGEXP_COUNT"), QStringLiteral("EXTRACT"), QStringLiteral("VSIZE"), QStringLiteral("RATIO_TO_REPORT")};
    static const QSet<QString> varchars{
        QStringLiteral("TO_CHAR"), QStringLiteral("RTRIM"), QStringLiteral("LTRIM"), QStringLiteral("TRIM"), QStringLiteral("LPAD"),
        QStringLiteral("RPAD"), QStringLiteral("REPLACE"), QStringLiteral("TRANSLATE"), QStringLiteral("REGEXP_REPLACE"),
        QStringLiteral("REGEXP_SUBSTR"), QStringLiteral("SYS_CONTEXT"), QStringLiteral("LISTAGG"), QStringLiteral("CHR"),
        QStringLiteral("SYS_CONNECT_BY_PATH"), QStringLiteral("DUMP")};
    static const QSet<QString> dates{QStringLiteral("TO_DATE"), QStringLiteral("ADD_MONTHS"), QStringLiteral("LAST_DAY"),
                                     QStringLiteral("NEXT_DAY")};
    static const QSet<QString> firstArgument{QStringLiteral("MAX"), QStringLiteral("MIN"), QStringLiteral("FIRST_VALUE"),
                                             QStringLiteral("LAST_VALUE"), QStringLiteral("LAG"), QStringLiteral("LEAD"),
                                             QStringLiteral("NTH_VALUE"), QStringLiteral("GREATEST"), QStringLiteral("LEAST"),
                                             QStringLiteral("NULLIF")};
    if (numbers.contains(f)) return T::Number;
    if (varchars.contains(f)) return T::Varchar;
    if (dates.contains(f)) return T::Date;
    if (f == u"TO_TIMESTAMP") return T::Timestamp;
    if (f == u"NUMTODSINTERVAL") return T::DsInterval;
    if (f == u"NUMTOYMINTERVAL") return T::YmInterval;
    if (firstArgument.contains(f)) return arg(0);
    if (f == u"UPPER" || f == u"LOWER" || f == u"INITCAP") {
      const T t = arg(0);
      return t == T::Char || t == T::Varchar ? t : familyOf(t) != Family::None ? T::Varchar : T::Unknown;
    }
    if (f == u"SUBSTR" || f == u"CONCAT") return T::Text;
    if (f == u"ROUND" || f == u"TRUNC") {
      const T t = arg(0);
      return isDate(t) ? T::Date : familyOf(t) == Family::Number || familyOf(t) == Family::Text ? T::Number : T::Unknown;
    }
    if (f == u"NVL") return arg(0) == T::Null ? arg(1) : arg(0);
    if (f == u"NVL2") return arg(1) == T::Null ? arg(2) : arg(1);
    if (f == u"COALESCE") {
      for (size_t i = 0; i < args.size(); ++i)
        if (arg(i) != T::Null) return arg(i);
      return T::Null;
    }
    if (f == u"DECODE") {
      const T t = arg(2);
      return t == T::Char || t == T::Null ? T::Varchar : t;
    }
    if (f == u"CAST")
      if (const std::optional<std::array<Range, 2>> parts = castOf(at)) return declaredType(typeText((*parts)[1]));
    return T::Unknown;
  }

  // A computed number may hold more digits than the engine's REAL (an exact
  // text, which the engine would order after every number): compared and
  // ordered by its nearest REAL. A single column, literal or bind stays as it
  // is, so that indexes still serve it.
  bool columnOnly(Range r) const {
    bool name = true;
    for (int i = r.first; i < r.second && name; ++i) name = (i - r.first) % 2 ? v[i].kind == K::Dot : nameTok(i);
    return name;
  }
  bool computed(Range r) const { return r.second - r.first > 1 && !columnOnly(r); }
  void numberKey(Range r) {
    if (computed(r)) wrap(r, "ORA_NUMBER_KEY");
  }
  // Both sides of a comparison by their keys when either is computed (a
  // column stays itself: its index serves it).
  void numberKeys(Range left, Range right) {
    if (!computed(left) && !computed(right)) return;
    if (!columnOnly(left)) wrap(left, "ORA_NUMBER_KEY");
    if (!columnOnly(right)) wrap(right, "ORA_NUMBER_KEY");
  }

  void wrap(Range r, const char* function) {
    out.wraps.push_back({v[r.first].pos, v[r.second - 1].pos + v[r.second - 1].len, QString::fromLatin1(function)});
  }

  // NVL and NVL2: the second value is converted to the first one's type.
  void convertToFirst(Range first, Range second, int) {
    const Family f = familyOf(typeOf(first.first, first.second));
    const Family s = familyOf(typeOf(second.first, second.second));
    convert(f, s, second);
  }

  void convert(Family to, Family from, Range r) {
    if (to == Family::None || from == Family::None || to == from) return;
    if (to == Family::Text) return wrap(r, "TO_CHAR");
    if (from != Family::Text) inconsistent(to, from, v[r.first].pos);
    wrap(r, to == Family::Number ? "TO_NUMBER" : "TO_DATE");
  }

  // DECODE compares its expression and search values in the type of the
  // first search value, and returns its results in the type of the first
  // one (text when that one is NULL).
  void checkDecode(const std::vector<Range>& args, int) {
    const Family searched = familyOf(typeOf(args[1].first, args[1].second));
    convert(searched, familyOf(typeOf(args[0].first, args[0].second)), args[0]);
    for (size_t i = 3; i + 1 < args.size(); i += 2) convert(searched, familyOf(typeOf(args[i].first, args[i].second)), args[i]);
    const T first = typeOf(args[2].first, args[2].second);
    const Family to = first == T::Null ? Family::Text : familyOf(first);
    for (size_t i = 4; i < args.size(); i += 2) convert(to, familyOf(typeOf(args[i].first, args[i].second)), args[i]);
    if (args.size() % 2 == 0) convert(to, familyOf(typeOf(args.back().first, args.back().second)), args.back());
  }

  // COALESCE and CASE take no implicit conversion: all values of one type.
  void checkSame(const std::vector<Range>& values, int) {
    Family first = Family::None;
    for (const Range& r : values) {
      const Family f = familyOf(typeOf(r.first, r.second));
      if (f == Family::None) continue;
      if (first == Family::None) first = f;
      else if (f != first) inconsistent(first, f, v[r.first].pos);
    }
  }

  void checkCase(int a, int e) {
    const CaseParts p = caseParts(a, e);
    checkSame(p.results, a);
    if (p.operand.second > p.operand.first) {
      std::vector<Range> compared{p.operand};
      compared.insert(compared.end(), p.whens.begin(), p.whens.end());
      checkSame(compared, a);
    }
  }

  // Whether the comparison operator at k is the = of a SET item.
  bool assignment(int k) const {
    if (assignments) return assignments->count(k) > 0;
    return inSetList(k);
  }

  // Whether the token at k stands in a SET item's value, outside the brackets within it.
  bool inSetList(int k) const {
    if (assignments) {
      for (const auto& [op, value] : *assignments)
        if (k >= value.first && k < value.second) {
          int depth = 0;
          for (int i = value.first; i < k; ++i)
            if (v[i].kind == K::LParen) ++depth;
            else if (v[i].kind == K::RParen) --depth;
          return depth == 0;
        }
      return false;
    }
    for (const Range& r : setClauses)
      if (k > r.first && k < r.second) {
        // on the SET clause's own level, not inside a subquery of it
        int depth = 0;
        for (int i = r.first; i < k; ++i)
          if (v[i].kind == K::LParen) ++depth;
          else if (v[i].kind == K::RParen) --depth;
        if (depth == 0) return true;
      }
    return false;
  }

  // The select items of the query block that starts at SELECT s, without their aliases.
  std::vector<Range> selectItems(int s) const {
    if (const auto* placedItems = placedAt(placed, &ExpressionPlaces::selectItems, s)) {
      std::vector<Range> values;
      for (const SelectItem& item : *placedItems) values.push_back(item.value);
      return values;
    }
    int a = s + 1;
    if (word(a, "DISTINCT") || word(a, "UNIQUE") || word(a, "ALL")) ++a;
    int b = a;
    for (; b < n; ++b) {
      if (v[b].kind == K::LParen) b = match[b];
      else if (word(b, "FROM") || word(b, "INTO") || v[b].kind == K::RParen) break;
      if (b < 0) return {};
    }
    std::vector<Range> items = splitCommas(a, b);
    for (Range& r : items) {
      if (r.second - r.first >= 2 && nameTok(r.second - 1) && !word(r.second - 1, "END") &&
          (word(r.second - 2, "AS") || v[r.second - 2].kind == K::Ident || v[r.second - 2].kind == K::QuotedIdent ||
           v[r.second - 2].kind == K::Number || v[r.second - 2].kind == K::String || v[r.second - 2].kind == K::RParen) &&
          !(r.second - 3 >= r.first && v[r.second - 2].kind == K::Ident && v[r.second - 3].kind == K::Dot))
        r.second -= word(r.second - 2, "AS") ? 2 : 1;
    }
    return items;
  }

  // The blocks either side of UNION, INTERSECT or MINUS give each column one
  // type family (ORA-01790), where the engine would mix numbers and texts.
  void checkSetOperands(int k) {
    const auto* placedSelects = placedAt(placed, &ExpressionPlaces::setOperands, k);
    const std::optional<std::array<int, 2>> selects = placedSelects ? std::optional(*placedSelects) : setOperandTokens(k);
    if (!selects) return;
    const std::vector<Range> l = selectItems((*selects)[0]), r = selectItems((*selects)[1]);
    if (l.empty() || l.size() != r.size()) return;  // the engine reports a count that differs (ORA-01789)
    for (size_t i = 0; i < l.size(); ++i) {
      const Family fl = familyOf(typeOf(l[i].first, l[i].second)), fr = familyOf(typeOf(r[i].first, r[i].second));
      if (fl != Family::None && fr != Family::None && fl != fr)
        throw EOraError(1790, QStringLiteral("expression must have same datatype as corresponding expression"), v[r[i].first].pos);
    }
  }

  // The SELECTs either side of the set operator at k, found by the brackets:
  // the block just before it (not one in parentheses) and the first after it.
  std::optional<std::array<int, 2>> setOperandTokens(int k) const {
    int left = -1;
    for (int i = k - 1; i >= 0 && left < 0; --i) {
      if (v[i].kind == K::RParen) i = match[size_t(i)];
      if (i < 0) return std::nullopt;
      if (word(i, "SELECT")) left = i;
      else if (word(i, "UNION") || word(i, "INTERSECT") || word(i, "MINUS") || word(i, "EXCEPT") || v[i].kind == K::LParen) return std::nullopt;
    }
    int right = k + 1;
    if (word(right, "ALL")) ++right;
    while (right < n && v[right].kind == K::LParen) ++right;
    if (left < 0 || !word(right, "SELECT")) return std::nullopt;
    return std::array<int, 2>{left, right};
  }

  // x [NOT] IN (list or subquery): each element compares with x as in "=": a text
  // element beside a number is read as a number (a text x beside a number
  // element too), a date beside a number is refused, and CHAR values compare
  // blank-padded only with CHAR values and literals.
  void checkInList(int k) {
    const auto* placedParts = placedAt(placed, &ExpressionPlaces::ins, k);
    const std::optional<std::vector<Range>> parts = placedParts ? std::optional(*placedParts) : toks.in(k);
    if (!parts) return;
    const Range left = parts->front();
    const T l = typeOf(left.first, left.second);
    const Family fl = familyOf(l);
    TypeConversions::InList list{v[k].pos, {}};
    bool leftRead = false, explicitPadding = false;
    // IN over a query has no values of its own: the query stands for them.
    const bool subquery = parts->size() == 1;
    const std::vector<Range> elements = subquery ? std::vector<Range>{{k + 1, match[k + 1] + 1}} : std::vector<Range>(parts->begin() + 1, parts->end());
    for (const Range& e : elements) {
      const T r = typeOf(e.first, e.second);
      if (subquery && (familyOf(l) != familyOf(r) || familyOf(l) == Family::None)) return;  // its values convert as they come
      const Family fr = familyOf(r);
      if (fl == Family::Number && fr == Family::Text) wrap(e, "TO_NUMBER");
      else if (fr == Family::Number && fl == Family::Text && !leftRead) wrap(left, "TO_NUMBER"), leftRead = true;
      else if ((fl == Family::Date && fr == Family::Number) || (fl == Family::Number && fr == Family::Date))
        inconsistent(fl, fr, v[e.first].pos);
      else if (!dateFromText(l, r, e) && !leftRead && dateFromText(r, l, left)) leftRead = true;
      const bool varLeft = l == T::Varchar || l == T::Bind, varRight = r == T::Varchar || r == T::Bind;
      auto padding = TypeConversions::InList::Default;
      if (l == T::Char && r == T::Char) padding = TypeConversions::InList::Padded;
      else if ((l == T::Char && varRight) || (varLeft && r == T::Char)) padding = TypeConversions::InList::Unpadded;
      explicitPadding = explicitPadding || padding != TypeConversions::InList::Default;
      list.elements.push_back(padding);
    }
    if (explicitPadding) out.inLists.push_back(std::move(list));
  }

  static bool intervalFamily(Family f) { return f == Family::DsInterval || f == Family::YmInterval; }

  // Intervals are held as the server's texts of them, which do not order as
  // the intervals do (a negative one, a larger day count): they compare by
  // their length (ORA_INTERVAL_KEY), and only with intervals of their kind.
  bool compareIntervals(const std::vector<Range>& sides) {
    Family kind = Family::None;
    for (const Range& r : sides)
      if (const Family f = familyOf(typeOf(r.first, r.second)); intervalFamily(f)) kind = f;
    if (kind == Family::None) return false;
    for (const Range& r : sides) {
      const Family f = familyOf(typeOf(r.first, r.second));
      if (f != kind && f != Family::None && f != Family::Text) inconsistent(kind, f, v[r.first].pos);
    }
    for (const Range& r : sides) wrap(r, "ORA_INTERVAL_KEY");
    return true;
  }

  // x [NOT] BETWEEN a AND b over intervals.
  void checkBetween(int k) {
    const auto* placedParts = placedAt(placed, &ExpressionPlaces::betweens, k);
    const std::optional<std::array<Range, 3>> parts = placedParts ? std::optional(*placedParts) : toks.between(k);
    if (!parts) return;
    const auto& [x, lowEnd, highEnd] = *parts;
    if (compareIntervals({x, lowEnd, highEnd})) return;
    const T l = typeOf(x.first, x.second), low = typeOf(lowEnd.first, lowEnd.second), high = typeOf(highEnd.first, highEnd.second);
    const bool lowRead = dateFromText(l, low, lowEnd), highRead = dateFromText(l, high, highEnd);
    if (!lowRead && !highRead && !dateFromText(low, l, x)) dateFromText(high, l, x);
    sameDateForm({x, lowEnd, highEnd});
  }

  // A character value compared with a DATE is read as a date in the session's
  // date format (ORA-01843, ORA-01858, ... when it is none), not compared as
  // text. A literal in the engine's own date form is left to be taken as that
  // date (the program's own texts write dates so). Whether `text` was read so.
  bool dateFromText(T date, T text, Range textRange) {
    if (date != T::Date || familyOf(text) != Family::Text) return false;
    if (textRange.second == textRange.first + 1 && v[textRange.first].kind == K::String) {
      QDateTime iso;
      const QString& lit = v[textRange.first].text;
      if (IsoToDateTime(lit.mid(1, lit.size() - 2), iso)) return false;
    }
    wrap(textRange, "TO_DATE");
    return true;
  }

  // A DATE compared with a TIMESTAMP is compared as a TIMESTAMP, as the
  // server converts it. The engine's texts of the two differ in length (and
  // a TIMESTAMP column holds a date written into it in the shorter one), so
  // each side is brought to the one form of a TIMESTAMP.
  void sameDateForm(const std::vector<Range>& sides) {
    std::vector<T> types;
    for (const Range& r : sides) types.push_back(typeOf(r.first, r.second));
    if (std::find(types.begin(), types.end(), T::Timestamp) == types.end()) return;
    for (size_t i = 0; i < sides.size(); ++i)
      if (isDate(types[i])) wrap(sides[i], "ORA_AS_TIMESTAMP");
  }

  // MIN and MAX of intervals: taken over their lengths, shown as intervals again.
  void intervalExtreme(int k, Range arg) {
    const T t = typeOf(arg.first, arg.second);
    if (t != T::DsInterval && t != T::YmInterval) return;
    if (word(arg.first, "DISTINCT") || word(arg.first, "ALL")) ++arg.first;
    int end = match[k + 1] + 1;
    if (word(end, "OVER") && end + 1 < n && v[end + 1].kind == K::LParen) end = match[end + 1] + 1;
    wrap({k, end}, t == T::DsInterval ? "ORA_DS_INTERVAL" : "ORA_YM_INTERVAL");
    wrap(arg, "ORA_INTERVAL_KEY");
  }

  // Whether token k stands in the select list of its query block.
  bool inSelectList(int k) const {
    const int b = blockOf[size_t(k)];
    if (b < 0 || !word(blocks[size_t(b)].begin, "SELECT")) return false;
    for (int i = blocks[size_t(b)].begin + 1; i < k; ++i) {
      if (v[i].kind == K::LParen) i = match[i];
      else if (word(i, "FROM")) return false;
      if (i < 0) return false;
    }
    return true;
  }

  // The declared type of the column a bare name (or q.name) at [a, b) reads,
  // when it is a table's column; empty otherwise.
  QString declaredColumn(int a, int b) const {
    QString qualifier, name;
    if (b - a == 1 && nameTok(a)) name = v[a].name();
    else if (b - a == 3 && nameTok(a) && v[a + 1].kind == K::Dot && nameTok(a + 2)) qualifier = v[a].name(), name = v[a + 2].name();
    else return QString();
    for (int blk = blockOf[size_t(a)]; blk >= 0; blk = blocks[size_t(blk)].parent) {
      QString found;
      int count = 0;
      for (const Source& src : blocks[size_t(blk)].sources) {
        if (!qualifier.isEmpty() && src.name != qualifier) continue;
        if (const std::optional<TableShape>& shape = shapeOf(src); shape && src.query < 0)
          for (const auto& [c, decl] : shape->columns)
            if (c.compare(name, Qt::CaseInsensitive) == 0) found = decl, ++count;
      }
      if (count == 1) return found;
      if (count > 1 || !qualifier.isEmpty()) return QString();
    }
    return QString();
  }

  // DUMP shows the server's bytes of its argument, which depend on its type:
  // the argument is marked with it (ORA_DUMP_AS_<type>, see SqlFunctionsDump.cpp).
  void markDumped(Range r) {
    const T t = typeOf(r.first, r.second);
    const QString declared = declaredColumn(r.first, r.second).trimmed().toUpper();
    const bool column = !declared.isEmpty();
    int type = 255;
    switch (t) {
      case T::Char: type = declared.startsWith(u"NCHAR") ? 202 : 96; break;
      case T::Varchar: type = declared.startsWith(u"NVARCHAR") ? 201 : 1; break;
      case T::Number: type = declared.startsWith(u"BINARY_") ? 255 : 2; break;
      case T::Date: type = column ? 12 : 13; break;
      case T::Timestamp: type = column ? 180 : 255; break;
      case T::Null:
      case T::Bind: type = 0; break;
      default: break;
    }
    // A column of a view or subquery: a date there may be stored or computed.
    const bool name = (r.second - r.first == 1 && nameTok(r.first)) ||
                      (r.second - r.first == 3 && nameTok(r.first) && v[r.first + 1].kind == K::Dot && nameTok(r.first + 2));
    if (t == T::Date && !column && name && !word(r.first, "SYSDATE") && !word(r.first, "CURRENT_DATE"))
      type = 255;
    wrap(r, QStringLiteral("ORA_DUMP_AS_%1").arg(type).toLatin1().constData());
  }

  // CAST converts as the server's implicit conversions do: a DATE or a number
  // to a character type through the session's format (TO_CHAR), a text to a
  // DATE through the session's date format (TO_DATE).
  void convertCast(int k) {
    const std::optional<std::array<Range, 2>> parts = castOf(k);
    if (!parts) return;
    const Range value = (*parts)[0];
    const T to = declaredType(typeText((*parts)[1])), from = typeOf(value.first, value.second);
    if (familyOf(to) == Family::Text && (isDate(from) || from == T::Number)) wrap(value, "TO_CHAR");
    else if (to == T::Date && familyOf(from) == Family::Text) wrap(value, "TO_DATE");
  }

  // A type's words as written, to its first sign (its length or precision).
  QString typeText(Range r) const {
    QString type;
    for (int k = r.first; k < r.second && v[k].kind == K::Ident; ++k) type += v[k].name() + u' ';
    return type;
  }

  // A DATE has no time zone and the server reads no time fields from it.
  void checkExtract(int k) {
    const auto* placedParts = placedAt(placed, &ExpressionPlaces::extracts, k);
    const std::optional<std::array<Range, 2>> parts =
        placedParts ? std::optional(*placedParts) : toks.extractParts({k + 2, match[size_t(k + 1)]});
    if (!parts || (*parts)[0].second != (*parts)[0].first + 1) return;
    const auto& [field, value] = *parts;
    const QString name = v[field.first].name();
    if (name != u"HOUR" && name != u"MINUTE" && name != u"SECOND" && !name.startsWith(u"TIMEZONE")) return;
    if (typeOf(value.first, value.second) == T::Date)
      throw EOraError(30076, QStringLiteral("invalid extract field for extract source"), v[field.first].pos);
  }

  // The parenthesis that encloses token k (-1 at the top level).
  int enclosing(int k) const {
    for (int i = k - 1; i >= 0; --i) {
      if (v[i].kind == K::RParen) i = match[i];
      else if (v[i].kind == K::LParen) return i;
      if (i < 0) return -1;
    }
    return -1;
  }

  static bool setOperator(const SqlToken& t) {
    return t.isWord("UNION") || t.isWord("INTERSECT") || t.isWord("MINUS") || t.isWord("EXCEPT");
  }

  // The SELECT whose items an ORDER BY at k names: the first branch of a set
  // operation, else the query block's own; -1 when none. `compound`: whether
  // the ORDER BY orders a set operation.
  int orderedSelect(int k, bool& compound) const {
    compound = false;
    int first = -1;
    for (int i = k - 1; i >= 0; --i) {
      if (v[i].kind == K::RParen) {
        // a branch in parentheses: its SELECT counts as one at this level
        const int open = match[i];
        if (open < 0) return -1;
        if (word(open + 1, "SELECT") && (open == 0 || setOperator(v[open - 1]) || word(open - 1, "ALL") || v[open - 1].kind == K::LParen))
          first = open + 1;
        i = open;
        continue;
      }
      if (v[i].kind == K::LParen) break;
      if (setOperator(v[i])) compound = true;
      else if (word(i, "SELECT")) first = i;
    }
    return first;
  }

  // The items of an ORDER BY or GROUP BY list that starts at a, up to where the clause ends.
  std::vector<Range> listItems(int a) const {
    int e = a;
    for (; e < n; ++e) {
      if (v[e].kind == K::LParen) e = match[e];
      else if (v[e].kind == K::RParen || v[e].kind == K::Semicolon || setOperator(v[e]) || word(e, "HAVING") ||
               word(e, "ORDER") || word(e, "FETCH") || word(e, "OFFSET") || word(e, "FOR") || word(e, "ROWS") ||
               word(e, "RANGE") || word(e, "GROUPS") || word(e, "CONNECT") || word(e, "START") || word(e, "MODEL") ||
               word(e, "WINDOW") || word(e, "GROUP") || word(e, "LIMIT") || word(e, "SIBLINGS"))
        break;
      if (e < 0) return {};
    }
    return splitCommas(a, e);
  }

  // Whether every row source in scope at token `at` has columns known here.
  bool allSourcesKnown(int at) const {
    for (int b = blockOf[size_t(at)]; b >= 0; b = blocks[size_t(b)].parent)
      for (const Source& s : blocks[size_t(b)].sources)
        if (!columnsOf(s)) return false;
    return true;
  }

  [[noreturn]] void invalidIdentifier(int at) const {
    throw EOraError(904, QStringLiteral("\"%1\": invalid identifier").arg(v[at].name()), v[at].pos);
  }

  // ORDER BY: intervals order by their lengths; a position names a select item
  // (ORA-01785); a set operation is ordered by the names of its first branch
  // (ORA-00904); a DISTINCT query only by what it selects (ORA-01791).
  // The ORDER BY at k: its keys (without ASC, DESC, NULLS ...) and whole
  // items, the SELECT it may name and whether that begins a set operation, as
  // the outline places them, else as the brackets and words end them.
  ExpressionPlaces::OrderList orderList(int k) const {
    if (const auto* placedOrder = placedAt(placed, &ExpressionPlaces::orders, k)) return *placedOrder;
    ExpressionPlaces::OrderList list;
    list.items = listItems(k + 2);
    const int open = enclosing(k);
    const bool window = open >= 0 && (word(open - 1, "OVER") || word(open - 1, "GROUP") || word(open - 1, "KEEP"));
    list.select = window ? -1 : orderedSelect(k, list.compound);
    for (Range r : list.items) {
      while (r.second - r.first > 1 && (word(r.second - 1, "ASC") || word(r.second - 1, "DESC") || word(r.second - 1, "FIRST") ||
                                         word(r.second - 1, "LAST") || word(r.second - 1, "NULLS")))
        --r.second;
      list.keys.push_back(r);
    }
    return list;
  }

  void checkOrderBy(int k) {
    if (word(k + 2, "SIBLINGS")) return;
    const ExpressionPlaces::OrderList list = orderList(k);
    const int select = list.select;
    const bool window = select < 0, compound = list.compound;
    std::optional<std::vector<Column>> selected;
    if (select >= 0) selected = itemsOf(select);
    const bool distinct = select >= 0 && !compound && (word(select + 1, "DISTINCT") || word(select + 1, "UNIQUE"));
    // A RANGE frame measures a DATE key in days: the key is its day number (the engine's dates are texts).
    const bool range = window && !list.items.empty() && word(list.items.back().second, "RANGE");
    for (const Range& r : list.keys) {
      if (r.first >= r.second) continue;
      const T t = typeOf(r.first, r.second);
      if (t == T::DsInterval || t == T::YmInterval) {
        wrap(r, "ORA_INTERVAL_KEY");
        continue;
      }
      if (range && isDate(t)) wrap(r, "ORA_DAY_NUMBER");
      if (familyOf(t) == Family::Number) numberKey(r);
      if (!selected) continue;
      const bool one = r.second - r.first == 1;
      if (one && v[r.first].kind == K::Number) {
        bool ok = false;
        const int p = v[r.first].text.toInt(&ok);
        if (!ok) continue;
        if (p < 1 || p > int(selected->size()))
          throw EOraError(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"), v[r.first].pos);
        const T it = (*selected)[size_t(p - 1)].second;
        if (it == T::DsInterval || it == T::YmInterval)
          throw EOraError(3001, QStringLiteral("unimplemented feature: ordering by the position of an interval in the embedded database"),
                          v[r.first].pos);
        continue;
      }
      const bool qualified = r.second - r.first == 3 && nameTok(r.first) && v[r.first + 1].kind == K::Dot && nameTok(r.first + 2);
      if (!(one && nameTok(r.first)) && !qualified) continue;
      const QString name = v[r.second - 1].name();
      const auto item = std::find_if(selected->begin(), selected->end(),
                                     [&](const Column& c) { return c.first.compare(name, Qt::CaseInsensitive) == 0; });
      if (item != selected->end()) {
        if (one && (item->second == T::DsInterval || item->second == T::YmInterval)) wrap(r, "ORA_INTERVAL_KEY");
        continue;
      }
      if (compound && one) invalidIdentifier(r.first);
      if (distinct && allSourcesKnown(select))
        throw EOraError(1791, QStringLiteral("not a SELECTed expression"), v[r.first].pos);
    }
  }

  // GROUP BY takes expressions: a number is a constant (not a position, as
  // the engine would read it), and a select alias names nothing.
  void checkGroupBy(int k) {
    const auto* placedKeys = placedAt(placed, &ExpressionPlaces::groupKeys, k);
    for (const Range& r : placedKeys ? *placedKeys : listItems(k + 2)) {
      if (r.second - r.first != 1) continue;
      if (v[r.first].kind == K::Number) wrap(r, "TO_NUMBER");
    }
  }

  // The aliases the select items of the query block at SELECT s give themselves.
  QSet<QString> aliasesOf(int s) const {
    QSet<QString> names;
    int a = s + 1;
    if (word(a, "DISTINCT") || word(a, "UNIQUE") || word(a, "ALL")) ++a;
    int from = a;
    for (; from < n && !word(from, "FROM") && !word(from, "INTO") && v[from].kind != K::RParen; ++from)
      if (v[from].kind == K::LParen && (from = match[from]) < 0) return names;
    for (const SelectItem& item : selectList(s, a, from))
      if (!item.alias.isEmpty()) names.insert(item.alias);
    return names;
  }

  // A select alias is no name in the WHERE, GROUP BY, HAVING, START WITH and
  // CONNECT BY clauses of its query (the engine would take it for the item).
  void checkAliasesInClauses() {
    for (size_t b = 0; b < blocks.size(); ++b) {
      const int s = blocks[b].begin;
      if (!word(s, "SELECT")) continue;
      std::optional<QSet<QString>> aliases;
      bool checking = false;
      for (int k = s + 1; k < blocks[b].end; ++k) {
        if (blockOf[size_t(k)] != int(b)) continue;
        if (word(k, "FROM") || word(k, "ORDER") || word(k, "INTO")) checking = false;
        else if (word(k, "WHERE") || word(k, "HAVING") || ((word(k, "GROUP") || word(k, "CONNECT")) && word(k + 1, "BY")) ||
                 (word(k, "START") && word(k + 1, "WITH")))
          checking = true;
        if (!checking || !nameTok(k) || v[k].kind != K::Ident || (k > 0 && v[k - 1].kind == K::Dot) ||
            (k + 1 < n && (v[k + 1].kind == K::Dot || v[k + 1].kind == K::LParen)))
          continue;
        const QString name = v[k].name();
        if (inScope(k, name)) continue;
        if (!aliases) aliases = aliasesOf(s);
        if (aliases->contains(name) && allSourcesKnown(k)) invalidIdentifier(k);
      }
    }
  }

  // A sequence value belongs to a row the statement writes or returns: the
  // select list of the outermost query (without DISTINCT, GROUP BY, ORDER BY
  // or a set operation), an INSERT's values or query, an UPDATE's SET
  // clause. Anywhere else the server refuses it (ORA-02287).
  void checkSequence(int k) {
    auto refuse = [&] { throw EOraError(2287, QStringLiteral("sequence number not allowed here"), v[k].pos); };
    int first = 0;
    while (first < n && v[first].kind == K::LParen) ++first;
    if (word(first, "CREATE")) refuse();
    const int b = blockOf[size_t(k)];
    if (b < 0) return;  // an INSERT's VALUES
    const Block& block = blocks[size_t(b)];
    if (word(block.begin, "DELETE")) refuse();
    if (word(block.begin, "UPDATE")) {
      if (!inSetList(k)) refuse();
      return;
    }
    if (!word(block.begin, "SELECT")) return;
    if (block.parent >= 0) refuse();
    if (word(block.begin + 1, "DISTINCT") || word(block.begin + 1, "UNIQUE")) refuse();
    if (block.end < n && setOperator(v[block.end])) refuse();
    for (int i = block.begin - 1; i >= 0 && v[i].kind == K::LParen; --i)
      if (i > 0 && (setOperator(v[i - 1]) || word(i - 1, "ALL"))) refuse();
    if (block.begin > 0 && (setOperator(v[block.begin - 1]) || word(block.begin - 1, "ALL"))) refuse();
    bool inList = true;
    for (int i = block.begin + 1; i < block.end; ++i) {
      if (blockOf[size_t(i)] != b) continue;
      if (v[i].kind == K::LParen) {
        if (i < k && k < match[i] && (word(i - 1, "COUNT") || word(i - 1, "SUM") || word(i - 1, "MIN") || word(i - 1, "MAX") ||
                                      word(i - 1, "AVG")))
          refuse();
        continue;
      }
      if (word(i, "FROM") && i < k) inList = false;
      if ((word(i, "GROUP") || word(i, "ORDER")) && word(i + 1, "BY") && enclosing(i) == enclosing(block.begin)) refuse();
    }
    if (!inList) refuse();
  }

  void checkComparison(int k) {
    const auto* placedSides = placedAt(placed, &ExpressionPlaces::comparisons, k);
    const std::optional<std::array<Range, 2>> sides = placedSides ? std::optional(*placedSides) : toks.comparison(k);
    if (!sides) return;
    auto outerMark = [&](int e) {
      return e - 3 > 0 && v[e - 1].kind == K::RParen && v[e - 2].kind == K::Op && v[e - 2].text == u"+" && v[e - 3].kind == K::LParen;
    };
    Range left = (*sides)[0], right = (*sides)[1];
    if (outerMark(left.second)) left.second -= 3;
    if (outerMark(right.second)) right.second -= 3;
    if (left.first >= left.second || right.first >= right.second) return;
    const T l = typeOf(left.first, left.second), r = typeOf(right.first, right.second);
    const Family fl = familyOf(l), fr = familyOf(r);
    if ((intervalFamily(fl) || intervalFamily(fr)) && compareIntervals({left, right})) return;
    // A number compared with text reads the text as a number (ORA-01722 when it is none).
    if (fl == Family::Number && fr == Family::Text) return wrap(right, "TO_NUMBER");
    if (fr == Family::Number && fl == Family::Text) return wrap(left, "TO_NUMBER");
    if ((fl == Family::Date && fr == Family::Number) || (fl == Family::Number && fr == Family::Date))
      inconsistent(fl, fr, v[right.first].pos);
    if (dateFromText(l, r, right) || dateFromText(r, l, left)) return;
    if (fl == Family::Number && fr == Family::Number) numberKeys(left, right);
    sameDateForm({left, right});
    const bool charLeft = l == T::Char, charRight = r == T::Char;
    const bool varLeft = l == T::Varchar || l == T::Bind, varRight = r == T::Varchar || r == T::Bind;
    if (charLeft && charRight) out.compares.push_back({v[k].pos, true});
    else if ((charLeft && varRight) || (varLeft && charRight)) out.compares.push_back({v[k].pos, false});
  }
};

std::optional<std::vector<Column>> QueryItemTypes(const QString& query, const TranslateOptions& options,
                                                  const std::shared_ptr<QueryItems>& known) {
  if (const auto it = known->constFind(query); it != known->constEnd()) return *it;
  static thread_local int depth = 0;  // views over views, not without end
  if (depth >= 4) return std::nullopt;
  ++depth;
  struct Done {
    ~Done() { --depth; }
  } done;
  // A view's query is typed as the engine runs it: its PIVOT and UNPIVOT lowered.
  QString lowered;
  try {
    lowered = translate::LowerPivots(query, options);
  } catch (const EOraError&) {  // the view does not read: its columns are not known here
    known->insert(query, std::nullopt);
    return std::nullopt;
  }
  const SqlTokens tokens = SignificantTokens(lowered);
  const std::optional<StatementOutline> outline = OutlineFromTree(lowered);
  const std::optional<std::vector<Column>> items = Typer(tokens, options, known).Items(outline ? &*outline : nullptr);
  known->insert(query, items);
  return items;
}

}  // namespace

TypeConversions FindTypeConversions(const SqlTokens& tokens, const TranslateOptions& options,
                                    const std::function<const StatementOutline*()>& outline) {
  return Typer(tokens, options).Run(outline);
}

void CheckTypes(const QString& sql, const TranslateOptions& options) {
  SqlTokens tokens = SignificantTokens(sql);
  while (!tokens.empty() && tokens.back().kind == K::Semicolon) tokens.pop_back();
  if (std::any_of(tokens.begin(), tokens.end(), [](const SqlToken& t) { return t.kind == K::Semicolon; })) return;
  std::optional<StatementOutline> outline;
  FindTypeConversions(tokens, options, [&]() -> const StatementOutline* {
    outline = OutlineFromTree(sql);
    return outline ? &*outline : nullptr;
  });
}

std::vector<bool> ColumnNamesInScope(const SqlTokens& tokens, const TranslateOptions& options, const StatementOutline* outline) {
  return Typer(tokens, options).ColumnNames(outline);
}

namespace {

QString typeName(T t) {
  switch (t) {
    case T::Number: return QStringLiteral("NUMBER");
    case T::Char: return QStringLiteral("CHAR");
    case T::Varchar:
    case T::Text: return QStringLiteral("VARCHAR2");
    case T::Date: return QStringLiteral("DATE");
    case T::Timestamp: return QStringLiteral("TIMESTAMP");
    case T::DsInterval: return QStringLiteral("INTERVAL DAY TO SECOND");
    case T::YmInterval: return QStringLiteral("INTERVAL YEAR TO MONTH");
    default: return QString();
  }
}

}  // namespace

std::optional<std::vector<QString>> QueryItemTypeNames(const QString& query, const TranslateOptions& options) {
  std::optional<std::vector<Column>> items;
  try {
    items = QueryItemTypes(query, options, std::make_shared<QueryItems>());
  } catch (const EOraError&) {  // a query of inconsistent types has none (its own run refuses it)
    return std::nullopt;
  }
  if (!items) return std::nullopt;
  std::vector<QString> names;
  for (const Column& c : *items) names.push_back(typeName(c.second));
  return names;
}

QString ExpressionTypeName(const QString& expression, const std::vector<std::pair<QString, QString>>& columns) {
  TranslateOptions options;
  options.tableShape = [&](const QString&, const QString& table) -> std::optional<TableShape> {
    if (table != u"ORA$ROW") return std::nullopt;
    return TableShape{QString(), table, columns};
  };
  std::optional<std::vector<Column>> items;
  try {
    items = QueryItemTypes(QStringLiteral("SELECT (%1) FROM ORA$ROW").arg(expression), options,
                           std::make_shared<QueryItems>());
  } catch (const EOraError&) {  // an expression of inconsistent types has none
    return QString();
  }
  if (!items || items->size() != 1) return QString();
  return typeName(items->front().second);
}

}  // namespace oradb
