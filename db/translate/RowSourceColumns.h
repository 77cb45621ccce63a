#pragma once
// The columns a row source of a statement gives, by the names the server
// gives them, read from the library's syntax view of the statement: a table's
// or view's from its shape, a WITH query's from its column list or its select
// items, a subquery's from its select items (an alias, a column's own name; a
// star stands for the columns of the sources it names), a join's from both
// sides. The lowering of PIVOT and UNPIVOT reads them: the columns a pivot
// does not name are those it groups by or carries through.
#include "db/SqlTranslator.h"

#include "tidewell/SyntaxView.h"

#include <QString>

#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace oradb::translate {

class RowSourceColumns {
public:
  RowSourceColumns(const QString& sql, const tidewell::SyntaxNode& root, const TranslateOptions& options);

  // The columns of a row source (Table, Subquery or Join), of the table a
  // row change writes (Target) or of a query (Query or SetOperation) in order; nullopt when they are not known here (an
  // unnamed expression, a join by USING, a table function). Raises
  // ORA-00942 for a table the server does not have.
  std::optional<std::vector<QString>> Of(const tidewell::SyntaxNode& node) const;

private:
  std::optional<std::vector<QString>> query(const tidewell::SyntaxNode& q) const;
  std::optional<std::vector<QString>> table(const tidewell::SyntaxNode& t) const;
  std::optional<std::vector<QString>> join(const tidewell::SyntaxNode& j) const;
  // The select item that begins at offset `at` of the query, by its name.
  std::optional<QString> itemName(const tidewell::SyntaxNode& q, int at) const;
  // The columns of the WITH query `name` in scope at node `at`; false when no WITH query has that name.
  bool withQuery(const tidewell::SyntaxNode& at, const QString& name, std::optional<std::vector<QString>>& out) const;
  // The row source of a query's FROM a qualifier names (nil when none).
  const tidewell::SyntaxNode* named(const tidewell::SyntaxNode& q, const QString& qualifier) const;
  QString text(const tidewell::SyntaxNode& n) const;

  const QString& fSql;
  const TranslateOptions& fOptions;
  std::unordered_map<const tidewell::SyntaxNode*, const tidewell::SyntaxNode*> fParent;
  mutable std::set<const tidewell::SyntaxNode*> fReading;  // a WITH query that reads itself is not known here
};

}  // namespace oradb::translate
