/*
 * Works out the ordered column names a row source gives by walking the syntax tree. Of picks the
 * reader for a node's kind, and the readers for queries and joins call Of again for the sources
 * beneath them. One unknown part makes the whole list unknown, since a partial list would shift
 * the columns after it. The constructor records the parent links withQuery climbs to reach the
 * WITH clauses around a table, and fReading holds the WITH queries being read across these nested
 * calls.
 */
#include "db/translate/RowSourceColumns.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/translate/SyntaxParts.h"

namespace oradb::translate {

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

// [from, to) word ranges of a list, split at the commas outside parentheses.
std::vector<std::pair<int, int>> commaParts(const WordText& w, int from, int to) {
  // For a, f(b, c), d the comma inside the parentheses is at depth 1 and does not split, so three
  // parts come out.
  std::vector<std::pair<int, int>> parts;
  int start = from, depth = 0;
  for (int k = from; k < to; ++k) {
    if (w.IsSymbol(k, "(")) ++depth;
    else if (w.IsSymbol(k, ")")) --depth;
    else if (depth == 0 && w.IsSymbol(k, ",")) parts.push_back({start, k}), start = k + 1;
  }
  if (to > from) parts.push_back({start, to});
  return parts;
}

// Returns false and leaves `to` as it was when the columns are unknown; a known but empty list
// still succeeds.
bool append(std::vector<QString>& to, const std::optional<std::vector<QString>>& more) {
  if (!more) return false;
  to.insert(to.end(), more->begin(), more->end());
  return true;
}

}  // namespace

// The map is keyed by node address and the text and options are kept by reference, so the tree,
// the text and the options must outlive this object and the tree must not be changed or copied
// over meanwhile. The root gets no entry, which is what ends a climb.
RowSourceColumns::RowSourceColumns(const QString& sql, const SyntaxNode& root, const TranslateOptions& options)
    : fSql(sql), fOptions(options) {
  std::vector<const SyntaxNode*> open{&root};
  while (!open.empty()) {
    const SyntaxNode* n = open.back();
    open.pop_back();
    for (const SyntaxNode& c : n->children) {
      fParent[&c] = n;
      open.push_back(&c);
    }
  }
}

QString RowSourceColumns::text(const SyntaxNode& n) const {
  if (n.span.empty()) return QString();
  return fSql.mid(n.span.begin, n.span.end - n.span.begin);
}

std::optional<std::vector<QString>> RowSourceColumns::Of(const SyntaxNode& node) const {
  switch (node.kind) {
    case SyntaxKind::Table:
    case SyntaxKind::Target: return table(node);
    case SyntaxKind::Join: return join(node);
    case SyntaxKind::Query: return query(node);
    case SyntaxKind::Subquery:
    case SyntaxKind::SetOperation:
      // The first query found names the columns, so a set operation takes the names of its first
      // branch.
      for (const SyntaxNode& c : node.children)
        if (c.kind == SyntaxKind::Query || c.kind == SyntaxKind::SetOperation) return Of(c);
      return std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<std::vector<QString>> RowSourceColumns::query(const SyntaxNode& q) const {
  const SyntaxNode* from = ChildOf(q, SyntaxKind::From);
  // The select list is cut from the text between the two keywords, so both must be there and in
  // that order.
  if (q.keyword.empty() || !from || from->keyword.empty() || from->keyword.begin < q.keyword.end) return std::nullopt;
  // Word positions in `list` count from here; adding base turns them back into offsets of the
  // statement.
  const int base = q.keyword.end;
  const WordText list(fSql.mid(base, from->keyword.begin - base));
  int first = 0;
  if (list.IsWord(0, "DISTINCT") || list.IsWord(0, "UNIQUE") || list.IsWord(0, "ALL")) first = 1;
  std::vector<QString> columns;
  for (const auto& [x, y] : commaParts(list, first, list.Count())) {
    if (y - x == 1 && list.IsSymbol(x, "*")) {
      for (const SyntaxNode* s : FromSources(q))
        if (!append(columns, Of(*s))) return std::nullopt;
    } else if (y - x >= 3 && list.IsSymbol(y - 1, "*") && list.IsSymbol(y - 2, ".") && list.IsName(y - 3)) {
      // Only the word before the last dot is looked up, so s.t.* searches for t.
      const SyntaxNode* s = named(q, list.Name(y - 3));
      if (!s || !append(columns, Of(*s))) return std::nullopt;
    } else {
      // In SELECT a, b FROM t the list starts at offset 6 and b at 4 within it, so the item is
      // sought at offset 10.
      const std::optional<QString> name = itemName(q, base + list.Begin(x));
      if (!name) return std::nullopt;
      columns.push_back(*name);
    }
  }
  if (columns.empty()) return std::nullopt;
  return columns;
}

std::optional<QString> RowSourceColumns::itemName(const SyntaxNode& q, int at) const {
  for (const SyntaxNode& item : q.children) {
    if (item.kind != SyntaxKind::SelectItem || item.span.begin != at) continue;
    if (const SyntaxNode* alias = ChildOf(item, SyntaxKind::Alias)) return NameOf(text(*alias).trimmed());
    // A column named by itself keeps its name: [[schema.]table.]column.
    const WordText w(text(item));
    // A dotted path has names at even places and dots at odd ones, so its word count is odd: s.t.c
    // has five words and gives c.
    bool plain = w.Count() % 2 == 1;
    for (int k = 0; k < w.Count() && plain; ++k) plain = k % 2 == 0 ? w.IsName(k) : w.IsSymbol(k, ".");
    if (plain) return w.Name(w.Count() - 1);
    return std::nullopt;  // an unnamed expression: its heading is not a name the engine gives its column
  }
  return std::nullopt;
}

// Searches the leaves, so tables inside joins are found too. An alias replaces the table's name:
// emp e answers to e and not to emp. Without one, the last Name child counts, t for s.t.
const SyntaxNode* RowSourceColumns::named(const SyntaxNode& q, const QString& qualifier) const {
  for (const SyntaxNode* s : LeafRowSources(FromSources(q))) {
    QString name;
    if (const SyntaxNode* alias = ChildOf(*s, SyntaxKind::Alias)) name = NameOf(text(*alias).trimmed());
    else if (s->kind == SyntaxKind::Table)
      for (const SyntaxNode& c : s->children)
        if (c.kind == SyntaxKind::Name) name = NameOf(text(c).trimmed());
    if (name == qualifier) return s;
  }
  return nullptr;
}

std::optional<std::vector<QString>> RowSourceColumns::join(const SyntaxNode& j) const {
  // USING and NATURAL joins show their common columns once.
  const WordText w(text(j));
  // The scan covers the join's whole text, subqueries included, so a NATURAL deeper down also
  // makes the columns unknown.
  for (int k = 0; k < w.Count(); ++k)
    if (w.IsWord(k, "NATURAL")) return std::nullopt;
  if (ChildOf(j, SyntaxKind::Using)) return std::nullopt;
  std::vector<QString> columns;
  for (const SyntaxNode& c : j.children)
    if (IsRowSource(c.kind) && !append(columns, Of(c))) return std::nullopt;
  return columns;
}

std::optional<std::vector<QString>> RowSourceColumns::table(const SyntaxNode& t) const {
  std::vector<QString> names;
  for (const SyntaxNode& c : t.children)
    if (c.kind == SyntaxKind::Name) names.push_back(NameOf(text(c).trimmed()));
  if (names.empty() || names.size() > 2) return std::nullopt;  // a link, or a form the view does not name
  std::optional<std::vector<QString>> with;
  // Only an unqualified name can mean a WITH query, and it hides a table of the same name. A match
  // whose columns are unknown returns nullopt here and does not fall through to the table lookup.
  if (names.size() == 1 && withQuery(t, names.front(), with)) return with;
  if (!fOptions.tableShape) return std::nullopt;
  const QString schema = names.size() == 2 ? names.front() : QString();
  const std::optional<TableShape> shape = fOptions.tableShape(schema, names.back());
  // The lookup exists and finds nothing, which is an error at the table's position; having no
  // lookup at all merely leaves the columns unknown.
  if (!shape) throw EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), t.span.begin);
  std::vector<QString> columns;
  for (const auto& column : shape->columns) columns.push_back(column.first);
  return columns;
}

// The result tells whether the name was found, `out` whether its columns are known; true with an
// empty `out` is a valid answer.
bool RowSourceColumns::withQuery(const SyntaxNode& at, const QString& name, std::optional<std::vector<QString>>& out) const {
  // The WITH clauses before the path from the statement to `at`, the nearest first.
  for (auto p = fParent.find(&at); p != fParent.end(); p = fParent.find(p->second)) {
    const SyntaxNode* with = nullptr;
    for (const SyntaxNode& c : p->second->children)
      if (c.kind == SyntaxKind::With && c.span.end <= p->first->span.begin) with = &c;
    if (!with) continue;
    // WITH name [( columns )] AS ( query ) [, ...]
    const WordText w(text(*with));
    // Word 0 is WITH itself. For WITH a (x, y) AS (...), k goes from a at 1 to the list at 2, then
    // past its closing parenthesis at 6 to AS at 7.
    for (int k = 1; w.IsName(k);) {
      const QString entry = w.Name(k++);
      std::vector<QString> names;
      if (w.IsSymbol(k, "(")) {
        const int close = w.Closing(k);
        for (int c = k + 1; c < close; ++c)
          if (w.IsName(c)) names.push_back(w.Name(c));
        k = close < 0 ? w.Count() : close + 1;
      }
      if (!w.IsWord(k, "AS") || !w.IsSymbol(k + 1, "(")) break;
      const int open = k + 1, close = w.Closing(open);
      // Offsets in `w` are relative to the WITH, hence the added span start. The narrow range
      // picks this entry's query out from those of the other entries.
      if (entry == name) {
        // The entry's query begins at its parenthesis or at its first word.
        const int from = with->span.begin + w.Begin(open), to = with->span.begin + w.Begin(open + 1);
        out.reset();
        // The queries stand in the WITH itself, or in its entries where the view shows them.
        std::vector<const SyntaxNode*> queries;
        for (const SyntaxNode& c : with->children) {
          queries.push_back(&c);
          if (c.kind == SyntaxKind::WithEntry)
            for (const SyntaxNode& q : c.children) queries.push_back(&q);
        }
        for (const SyntaxNode* entry : queries) {
          const SyntaxNode& c = *entry;
          if ((c.kind != SyntaxKind::Query && c.kind != SyntaxKind::SetOperation) || c.span.begin < from || c.span.begin > to) continue;
          if (!fReading.insert(&c).second) return true;  // a recursive WITH query
          out = Of(c);
          fReading.erase(&c);
        }
        // The column list renames by position, so the counts must agree: (x, y) over three columns
        // gives nullopt.
        if (out && !names.empty()) out = names.size() == out->size() ? std::optional(names) : std::nullopt;
        return true;
      }
      // Without a comma after the entry the list is over, and the search goes on in the WITH
      // clauses further out.
      if (close < 0 || !w.IsSymbol(close + 1, ",")) break;
      k = close + 2;
    }
  }
  return false;
}

}  // namespace oradb::translate
