#include "db/SqlTranslator.h"

#include "db/OraError.h"
#include "db/ReservedWords.h"
#include "db/SqlLimits.h"
#include "db/SqlTokens.h"
#include "db/SqlWords.h"
#include "db/translate/Checks.h"
#include "db/translate/ConditionOperands.h"
#include "db/translate/Clauses.h"
#include "db/translate/Collations.h"
#include "db/translate/ColumnDefinitions.h"
#include "db/translate/Emit.h"
#include "db/translate/Expressions.h"
#include "db/translate/GrammarRefusals.h"
#include "db/translate/Headings.h"
#include "db/translate/Hierarchies.h"
#include "db/translate/Literals.h"
#include "db/translate/LogicRuns.h"
#include "db/translate/Normalize.h"
#include "db/translate/OperatorCalls.h"
#include "db/translate/OuterJoins.h"
#include "db/translate/Pivots.h"
#include "db/translate/RowLimits.h"
#include "db/translate/RownumLimits.h"
#include "db/translate/SchemaNames.h"
#include "db/translate/StoredDual.h"
#include "db/translate/QueryParentheses.h"
#include "db/translate/Subqueries.h"
#include "db/translate/TranslatePass.h"
#include "db/translate/Writes.h"

#include <algorithm>
#include <climits>

namespace oradb {
namespace {

using namespace translate;

// The row sources and the written table named with their schema.
std::vector<std::pair<QString, QString>> SchemaTables(const StatementOutline& o) {
  std::vector<std::pair<QString, QString>> names;
  for (const StatementOutline::Query& q : o.queries)
    for (const StatementOutline::Query::Source& s : q.joined)
      if (s.kind == StatementOutline::Query::Source::Table && !s.schema.isEmpty()) names.push_back({s.schema, s.table});
  if (o.target && !o.target->schema.isEmpty()) names.push_back({o.target->schema, o.target->table});
  return names;
}

// The passes run one after the other over the statement's tokens, each in a
// file of its own under db/translate/; the order matters (each reads what the
// ones before it left).
Translation Translate(const QString& written, const TranslateOptions& options) {
  SqlTokens tokens;
  {
    const WordText words(written);
    RefuseQueryDeclarations(words);
    CheckSqlLimits(words);
    RefuseUnsoundDual(words, options);
    CheckReservedWords(words);
    tokens = TokensOf(words);
  }
  // PIVOT and UNPIVOT become the queries they stand for before any other pass reads the text.
  const QString text = LowerPivots(written, options);
  if (text != written) {
    const WordText words(text);
    CheckSqlLimits(words);
    tokens = TokensOf(words);
  }
  TranslateState state(text, options);
  Toks v = Normalize(state, std::move(tokens));
  Translation tr;
  if (v.empty()) throw EOraError(oraInvalidSql, QStringLiteral("invalid SQL statement"));
  RefuseBareWith(v, int(text.size()));
  // A statement with a query block or a row change is read by the grammar
  // once, for the checks and the passes that place their rewrites by it; null
  // when the grammar does not read the text.
  const bool writes = v.size() > 1 && (v[0].word("INSERT") || v[0].word("UPDATE") || v[0].word("DELETE"));
  const bool queries = std::any_of(v.begin(), v.end(), [](const OTok& t) { return t.word("SELECT"); });
  const StatementOutline* outline = writes || queries ? state.Outline(true) : nullptr;
  RefuseDualWrites(outline, options);
  if (outline) tr.schemaTables = SchemaTables(*outline);
  CheckQueryBlocks(v, outline);
  CheckSelectItems(v);
  if (outline && !options.plsqlExpression) RefuseConditionOperands(state.View(), text);
  CheckJoinsAndConditions(v);
  CheckStatementShape(v, outline);
  RefuseUnbuilt(v);
  CheckInsertColumns(v, outline);
  RefuseUnreadStatement(v, state.Refusal(), text);
  CollectQualifiers(v, tr);
  int first = 0;
  while (first < int(v.size()) && v[first].kind == K::LParen) ++first;
  if (first < int(v.size())) tr.firstWord = v[first].kind == K::Ident ? v[first].text : QString();
  tr.isQuery = tr.firstWord == u"SELECT" || tr.firstWord == u"WITH";
  if (tr.isQuery) tr.textColumns = state.types.textItems;
  // CREATE TABLE ... AS query names its columns as the query heads them: a
  // lone pseudo-column or function named without parentheses by its name.
  const bool createsFromQuery = tr.firstWord == u"CREATE" && std::any_of(v.begin() + 1, v.begin() + std::min<ptrdiff_t>(4, ptrdiff_t(v.size())),
                                                                           [](const OTok& t) { return t.word("TABLE"); });
  if (tr.isQuery || (createsFromQuery && outline && !outline->queries.empty())) v = Headings(state, v);
  if (tr.firstWord == u"DELETE" && v.size() > 1 && v[0].word("DELETE") && !v[1].word("FROM"))
    v.insert(v.begin() + 1, word("FROM", v[0]));  // the server's FROM is optional
  v = Writes(state, v);
  if (options.schemaName) SchemaNames(state, v);
  const bool defines = tr.firstWord == u"CREATE" || tr.firstWord == u"ALTER";
  // Normalize read the outline of every CREATE and ALTER already.
  const StatementOutline* table = defines ? TableOutline(v, state.Outline(true)) : nullptr;
  RefuseDefinitionQueries(table);
  if (tr.firstWord == u"CREATE") {
    CheckColumnTypes(v, table);
    v = PrimaryKeysNotNull(v, table);
  }
  if (defines) v = LengthSemantics(v, table ? table : outline);
  v = OuterJoins(state, v);
  v = Hierarchies(state, v);
  v = RownumLimits(state, v);
  v = NullsOrdering(state, v);
  v = EmptyGrouping(state, v);
  v = DateLiterals(state, v);
  v = ScalarSubqueries(state, v);
  v = DropForUpdate(state, v);
  v = ReturningInto(state, v, tr);
  if (options.addRowId && tr.isQuery) tr.rowIdAdded = AddRowId(state, v);
  v = RowLimits(state, v);
  v = Quantified(state, v);
  v = LikeEscapes(state, v);
  // Tables and indexes keep their expressions as written (an index expression
  // must be the same function of the row in every session).
  bool view = false;
  for (size_t k = 1; k < v.size() && k < 8 && !view; ++k) view = v[k].word("VIEW");
  state.textCalls = tr.firstWord != u"ALTER" && (tr.firstWord != u"CREATE" || view);
  v = OperatorCalls(state, v);
  v = RewriteExpressions(state, v);
  if (defines) {
    v = DefaultExpressions(text, v, table);
    KeepConditionCase(text, v, table);
  }
  if (!state.types.compares.empty() || !state.types.inLists.empty()) v = Collations(state, v);
  if (defines) NoteConditionLiterals(text, v, table), NoteConditionTexts(text, v);
  v = StoredDual(state, v);
  if (tr.isQuery || view) v = QueryParentheses(v);
  v = LogicRuns(v);
  CrossSchemaViewNames(options, v);
  EmitSql(v, tr);
  tr.binds = state.binds;
  tr.boundChecks = std::move(state.boundChecks);
  return tr;
}

}  // namespace

QString CheckedValuesParameter() {
  return QStringLiteral("ORA$VALUES CHECKED");
}

QString ItemHeading(const QString& src) {
  QString h;
  bool inDouble = false, inSingle = false;
  for (QChar c : src) {
    if (c == u'"' && !inSingle)
      inDouble = !inDouble;
    else if (c == u'\'' && !inDouble)
      inSingle = !inSingle;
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
  return Translate(text, options);
}

}  // namespace oradb
