// The names read as values that the server calls, found by the scopes of the
// grammar's view: a query block sees its own row sources and those of the
// blocks around it, ORDER BY its select list's aliases too; an UPDATE's or
// DELETE's condition, values and RETURNING see the table written into, an
// INSERT's RETURNING does (its VALUES see no column).
#include "db/translate/BareCalls.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/StandaloneWords.h"
#include "db/translate/RowSourceColumns.h"
#include "db/translate/SyntaxParts.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace oradb::translate {
namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

// Whether a name is a column where it stands; Unknown when a scope's columns are not all known here.
enum class Found { No, Yes, Unknown };

Found either(Found a, Found b) {
  if (a == Found::Yes || b == Found::Yes) return Found::Yes;
  return a == Found::Unknown || b == Found::Unknown ? Found::Unknown : Found::No;
}

bool within(const SyntaxNode& inner, const SyntaxNode* outer) {
  return outer && outer->span.begin <= inner.span.begin && inner.span.end <= outer->span.end;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The parts within which the view does not show every column a name may read
// (a MERGE's arms, a definition's DEFAULT and CHECK): a name there stays a column.
bool unscoped(SyntaxKind k) {
  return k == SyntaxKind::Merge || k == SyntaxKind::Source || k == SyntaxKind::ColumnDefinition || k == SyntaxKind::Check ||
         k == SyntaxKind::Default || k == SyntaxKind::Pivot || k == SyntaxKind::Unpivot || k == SyntaxKind::Identity;
}


class Resolver {
public:
  Resolver(const QString& text, const SyntaxNode& root, const TranslateOptions& options)
      : fText(text), fOptions(options), fColumns(text, root, options) {}

  void walk(const SyntaxNode& n, std::vector<const SyntaxNode*>& path) {
    if (n.kind == SyntaxKind::Column) {
      visit(n, path);
      return;
    }
    path.push_back(&n);
    for (const SyntaxNode& c : n.children) walk(c, path);
    path.pop_back();
  }

  BareNames bare;

private:
  QString text(const SyntaxSpan& s) const { return TextOf(fText, s).toString().trimmed(); }

  void visit(const SyntaxNode& column, const std::vector<const SyntaxNode*>& path) {
    std::vector<const SyntaxNode*> words;
    for (const SyntaxNode& c : column.children)
      if (c.kind == SyntaxKind::Name) words.push_back(&c);
    if (words.empty() || words.size() > 3 || text(column.span).startsWith(u':')) return;
    const QString last = text(words.back()->span);
    switch (StandaloneWordOf(last, words.size() > 1)) {
      case StandaloneWord::None: break;
      // The engine answers the word itself, unless a column of its name is
      // surely there (where a scope's columns are not all known it stays the value).
      case StandaloneWord::Function:
        if (words.size() == 1 && !written(column, path))
          (columnInScope(NameOf(last), column, path) == Found::Yes ? bare.columns : bare.values).insert(words.back()->span.begin);
        return;
      case StandaloneWord::Value:
      case StandaloneWord::RowPseudoColumn: return;
    }
    QStringList names;
    for (const SyntaxNode* w : words) names.push_back(NameOf(text(w->span)));
    // A qualifier that names a row source makes a column of it, whatever follows.
    if (names.size() == 1 ? !isFunction(names.front()) || columnInScope(names.front(), column, path) != Found::No
                          : qualifierInScope(names, column, path) != Found::No || !isFunction(names.join(u'.')))
      return;
    bare.calls[words.back()->span.end] = words.back()->span.begin;
  }

  // Whether the column is one a row change writes into: no value there.
  static bool written(const SyntaxNode& column, const std::vector<const SyntaxNode*>& path) {
    if (path.empty()) return false;
    const SyntaxNode& parent = *path.back();
    return parent.kind == SyntaxKind::Columns || (parent.kind == SyntaxKind::Assignment && &parent.children.front() == &column);
  }

  bool isFunction(const QString& dotted) {
    if (!fOptions.storedFunction) return false;
    const auto known = fFunctions.find(dotted);
    if (known != fFunctions.end()) return known->second;
    return fFunctions[dotted] = fOptions.storedFunction(dotted);
  }

  // The scopes a name at `at` reads, the nearest first, each given to `each`
  // with the part whose sources it holds; Unknown when a part around the name
  // hides some.
  template <typename Each>
  Found scopes(const SyntaxNode& at, const std::vector<const SyntaxNode*>& path, Each each) const {
    Found found = Found::No;
    bool scoped = false;
    // A query that is a row source or a WITH entry does not see the sources
    // of the block whose FROM or WITH it stands in.
    bool nested = false, rowSource = false;
    for (auto p = path.rbegin(); p != path.rend(); ++p) {
      const SyntaxNode& n = **p;
      if (unscoped(n.kind)) return Found::Unknown;
      if ((n.kind == SyntaxKind::From || n.kind == SyntaxKind::With) && nested) rowSource = true;
      if (n.kind == SyntaxKind::Query || n.kind == SyntaxKind::Update || n.kind == SyntaxKind::Delete ||
          n.kind == SyntaxKind::Insert) {
        scoped = nested = true;
        if (std::exchange(rowSource, false)) continue;
        if (n.kind == SyntaxKind::Insert && !within(at, ChildOf(n, SyntaxKind::Returning))) continue;
        found = either(found, each(n));
        if (found == Found::Yes) return found;
      }
    }
    return scoped ? found : Found::Unknown;
  }

  Found columnInScope(const QString& name, const SyntaxNode& at, const std::vector<const SyntaxNode*>& path) const {
    return scopes(at, path, [&](const SyntaxNode& n) {
      if (n.kind != SyntaxKind::Query) return hasColumn(ChildOf(n, SyntaxKind::Target), name);
      Found found = Found::No;
      if (within(at, ChildOf(n, SyntaxKind::OrderBy)))
        for (const SyntaxNode& item : n.children)
          if (const SyntaxNode* alias = item.kind == SyntaxKind::SelectItem ? ChildOf(item, SyntaxKind::Alias) : nullptr)
            if (sameName(NameOf(text(alias->span)), name)) return Found::Yes;
      for (const SyntaxNode* s : FromSources(n)) found = either(found, hasColumn(s, name));
      return found;
    });
  }

  // Whether a row source (a Target of a row change too) has a column of that name.
  Found hasColumn(const SyntaxNode* source, const QString& name) const {
    if (!source) return Found::Unknown;
    if (source->kind == SyntaxKind::Join) {
      Found found = Found::No;
      for (const SyntaxNode& c : source->children)
        if (IsRowSource(c.kind)) found = either(found, hasColumn(&c, name));
      return found;
    }
    std::optional<std::vector<QString>> columns;
    try {
      if (source->kind == SyntaxKind::Target || source->kind == SyntaxKind::Table || source->kind == SyntaxKind::Subquery)
        columns = fColumns.Of(*source);
    } catch (const EOraError&) {
      // A table the server does not have: the engine refuses it in its turn.
    }
    // The public DUAL is each connection's own view, which no schema's shape shows.
    if (!columns && source->kind == SyntaxKind::Table && tableNamed(*source, QStringLiteral("SYS"), QStringLiteral("DUAL")))
      columns = std::vector<QString>{QStringLiteral("DUMMY")};
    if (!columns) return Found::Unknown;
    for (const QString& c : *columns)
      if (sameName(c, name)) return Found::Yes;
    return Found::No;
  }

  // Whether the first name of a dotted name names a row source in scope (its
  // alias, or a table's name without one), or its first two a table.
  Found qualifierInScope(const QStringList& names, const SyntaxNode& at, const std::vector<const SyntaxNode*>& path) const {
    return scopes(at, path, [&](const SyntaxNode& n) {
      std::vector<const SyntaxNode*> open;
      if (n.kind == SyntaxKind::Query) {
        open = FromSources(n);
      } else if (const SyntaxNode* target = ChildOf(n, SyntaxKind::Target)) {
        if (const SyntaxNode* alias = ChildOf(n, SyntaxKind::Alias)) return sameName(NameOf(text(alias->span)), names[0]) ? Found::Yes : Found::No;
        open.push_back(target);
      }
      for (const SyntaxNode* s : LeafRowSources(std::move(open))) {
        if (names.size() == 3) {
          if (tableNamed(*s, names[0], names[1])) return Found::Yes;
        }
        if (const SyntaxNode* alias = ChildOf(*s, SyntaxKind::Alias)) {
          if (sameName(NameOf(text(alias->span)), names[0])) return Found::Yes;
        } else if (tableNamed(*s, QString(), names[0])) {
          return Found::Yes;
        }
      }
      return Found::No;
    });
  }

  // Whether a row source is the table [schema.]table (any schema when `schema` is empty).
  bool tableNamed(const SyntaxNode& s, const QString& schema, const QString& table) const {
    QStringList names;
    for (const SyntaxNode& c : s.children)
      if (c.kind == SyntaxKind::Name) names.push_back(NameOf(text(c.span)));
    if (names.isEmpty() || !sameName(names.back(), table)) return false;
    return schema.isEmpty() || (names.size() == 2 && sameName(names.front(), schema)) || names.size() == 1;
  }

  const QString& fText;
  const TranslateOptions& fOptions;
  RowSourceColumns fColumns;
  std::map<QString, bool> fFunctions;
};

}  // namespace

BareNames BareFunctionCalls(const QString& text, const SyntaxNode& root, const TranslateOptions& options) {
  // Without stored functions only SQL's own bare functions may meet a column.
  if (!options.storedFunction && !text.contains(QLatin1StringView("TIMEZONE"), Qt::CaseInsensitive)) return {};
  Resolver r(text, root, options);
  std::vector<const SyntaxNode*> path;
  r.walk(root, path);
  return std::move(r.bare);
}

}  // namespace oradb::translate
