/*
 * Turns statements the engine cannot run as one into a plan of steps, and runs that plan as a
 * single unit. PlanFromTree parses the text, pairs it with its tokens in a ViewText and passes it
 * to the planner for its kind; RunTreeSteps then executes the steps in order under one savepoint.
 * Planners work with token indexes, which ViewText maps to character offsets. A part that does not
 * fit raises std::logic_error, which PlanFromTree turns into no plan. Finished plans are shared
 * between threads behind a mutex.
 */
#include "db/tree/OracleTree.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/ddl/OraExtension.h"
#include "db/tree/TreeText.h"

#include "tidewell/SyntaxView.h"

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>

namespace oradb {

namespace tree {

ViewText::ViewText(const QString& sql, std::vector<tidewell::SyntaxSpan> tokens) : fSql(sql), fTokens(std::move(tokens)) {
  for (const tidewell::SyntaxSpan& t : fTokens)
    if (t.begin < 0 || t.end < t.begin || t.end > int(sql.size())) throw std::logic_error("token outside the text");
}

// A null node gives an empty string, so the result of Child can be passed in untested; a node that
// exists but spans nothing throws.
QString ViewText::Of(const SyntaxNode* node) const {
  if (!node) return QString();
  if (node->span.empty() || node->span.end > int(fSql.size())) throw std::logic_error("part without its text");
  return fSql.mid(node->span.begin, node->span.end - node->span.begin).trimmed();
}

QString ViewText::Slice(int from, int to) const {
  if (from < 0 || to >= Count() || to < from) throw std::logic_error("tokens out of order");
  return fSql.mid(fTokens[size_t(from)].begin, fTokens[size_t(to)].end - fTokens[size_t(from)].begin).trimmed();
}

QString ViewText::Between(int after, int before) const {
  if (after < 0 || before >= Count() || before < after) throw std::logic_error("tokens out of order");
  const int a = fTokens[size_t(after)].end, b = fTokens[size_t(before)].begin;
  return fSql.mid(a, b - a).trimmed();
}

// Binary search, so the tokens must be in text order. Only an exact hit counts: with tokens
// beginning at 0, 6 and 11, offset 6 gives index 1 and offset 7 throws.
int ViewText::beginning(int offset) const {
  const auto it = std::lower_bound(fTokens.begin(), fTokens.end(), offset,
                                   [](const tidewell::SyntaxSpan& t, int at) { return t.begin < at; });
  if (it == fTokens.end() || it->begin != offset) throw std::logic_error("no token begins there");
  return int(it - fTokens.begin());
}

int ViewText::ending(int offset) const {
  const auto it = std::lower_bound(fTokens.begin(), fTokens.end(), offset,
                                   [](const tidewell::SyntaxSpan& t, int at) { return t.end < at; });
  if (it == fTokens.end() || it->end != offset) throw std::logic_error("no token ends there");
  return int(it - fTokens.begin());
}

int ViewText::First(const SyntaxNode& node) const { return beginning(node.span.begin); }
int ViewText::Last(const SyntaxNode& node) const { return ending(node.span.end); }
// A node without a keyword gives -1, which IsWord answers with false but Token and Begin reject.
int ViewText::Keyword(const SyntaxNode& node) const { return node.keyword.empty() ? -1 : beginning(node.keyword.begin); }

// Trailing semicolons must stay out, because planners place this text inside parentheses of a
// larger statement. The result is -1 if there is nothing else.
int ViewText::LastSolid() const {
  for (int i = Count() - 1; i >= 0; --i)
    if (Token(i) != QLatin1String(";")) return i;
  return -1;
}

bool ViewText::IsWord(int t, const char* word) const {
  return t >= 0 && t < Count() && Token(t).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString ViewText::Token(int t) const {
  if (t < 0 || t >= Count()) throw std::logic_error("no such token");
  return fSql.mid(fTokens[size_t(t)].begin, fTokens[size_t(t)].end - fTokens[size_t(t)].begin);
}

int ViewText::Begin(int t) const {
  if (t < 0 || t >= Count()) throw std::logic_error("no such token");
  return fTokens[size_t(t)].begin;
}

int ViewText::End(int t) const {
  if (t < 0 || t >= Count()) throw std::logic_error("no such token");
  return fTokens[size_t(t)].end;
}

// Takes character offsets, not token indexes, and does not trim. The {-1, -1} of an absent part
// throws, so callers test for it first.
QString ViewText::Text(std::pair<int, int> span) const {
  if (span.first < 0 || span.second < span.first || span.second > int(fSql.size())) throw std::logic_error("span outside the text");
  return fSql.mid(span.first, span.second - span.first);
}

// Looks at direct children only and returns the first match; the pointer is valid only as long as
// the tree it points into.
const SyntaxNode* Child(const SyntaxNode& node, SyntaxKind kind) {
  for (const SyntaxNode& c : node.children)
    if (c.kind == kind) return &c;
  return nullptr;
}

std::vector<const SyntaxNode*> Children(const SyntaxNode& node, SyntaxKind kind) {
  std::vector<const SyntaxNode*> out;
  for (const SyntaxNode& c : node.children)
    if (c.kind == kind) out.push_back(&c);
  return out;
}

const SyntaxNode& Needed(const SyntaxNode& node, SyntaxKind kind) {
  const SyntaxNode* c = Child(node, kind);
  if (!c) throw std::logic_error("part missing");
  return *c;
}

QString LastName(const QString& dotted) {
  const std::vector<SyntaxWord> t = WordsOf(dotted);
  return t.empty() ? QString() : NameOf(TextOf(dotted, t.back().span));
}

// Puts back opening parentheses missing at the front. The lowest depth counts, not the last:
// "SELECT 1) UNION (SELECT 2)" goes -1, 0, -1, so one is added. An unclosed "(" is left as it is.
QString Balanced(const QString& text) {
  int depth = 0, lowest = 0;
  for (const SyntaxWord& k : WordsOf(text)) {
    if (IsSymbol(text, k, "(")) ++depth;
    else if (IsSymbol(text, k, ")")) lowest = std::min(lowest, --depth);
  }
  return QString(-lowest, u'(') + text;
}

void Refuse(const QString& what) {
  throw EOraError(3001, QStringLiteral("unimplemented feature: %1 in the embedded database").arg(what));
}

}  // namespace tree

bool MayNeedTreePlan(const QString& sql) {
  // Most statements are told apart without reading their tokens.
  const auto has = [&](const char* w) { return sql.contains(QLatin1String(w), Qt::CaseInsensitive); };
  // May let too much through, which the word test below corrects: INSERT INTO t ... UNION ALL
  // passes here but fails there, its second word being INTO.
  const bool any = has("MERGE") || has("ROLLUP") || has("CUBE") || has("GROUPING") ||
                   (has("INSERT") && (has("ALL") || has("FIRST") || has("WHEN")));
  if (!any) return false;
  const std::vector<SyntaxWord> t = WordsOf(sql);
  auto is = [&](size_t k, const char* word) { return k < t.size() && IsWord(sql, t[k], word); };
  if (is(0, "MERGE")) return true;
  if (is(0, "INSERT") && (is(1, "ALL") || is(1, "FIRST") || is(1, "WHEN"))) return true;
  // Grouping words may stand at any depth of a query, so every word is looked at. A true answer is
  // only a hint; PlanFromTree may still find no plan.
  for (size_t k = 0; k < t.size(); ++k)
    if (is(k, "ROLLUP") || is(k, "CUBE") || is(k, "GROUPING")) return true;
  return false;
}

namespace {

std::optional<TreePlan> planParsed(const QString& sql, const tidewell::SyntaxTree& view) {
  if (view.root.children.size() != 1) return std::nullopt;
  const tree::ViewText text(sql, view.tokens);
  const tidewell::SyntaxNode& part = view.root.children.front();
  switch (part.kind) {
    case tidewell::SyntaxKind::Merge: return tree::PlanMerge(text, part);
    case tidewell::SyntaxKind::Insert: return tree::PlanMultiTableInsert(text, part);
    case tidewell::SyntaxKind::Query: return tree::PlanGroupingSets(text, part);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<TreePlan> PlanFromTree(const QString& sql) {
  // Plans are kept per text.
  static std::mutex mutex;
  // An empty entry records that a text has no plan, which saves parsing it again.
  static std::map<QString, std::optional<TreePlan>> plans;
  {
    // The hit is copied out under the lock, since another thread may clear the map. Parsing
    // happens unlocked, so two threads may plan the same text and the later one overwrites the
    // entry.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto hit = plans.find(sql); hit != plans.end()) return hit->second;
  }
  const std::optional<tidewell::SyntaxTree> view = tidewell::ParseOracleStatement(sql.toStdU16String());
  if (!view) return std::nullopt;
  std::optional<TreePlan> plan;
  try {
    plan = planParsed(sql, *view);
  } catch (const std::logic_error&) {  // a shape the planners do not know: the token road
    plan = std::nullopt;
  }
  std::lock_guard<std::mutex> lock(mutex);
  if (plans.size() >= 128) plans.clear();
  plans[sql] = plan;
  return plan;
}

namespace {

std::vector<QVariant> firstRow(OraCursor& c) {
  std::vector<std::vector<QVariant>> rows;
  c.Fetch(1, rows);
  return rows.empty() ? std::vector<QVariant>() : rows.front();
}

}  // namespace

// Leaves the transaction open on success and on failure; ending it is up to the caller.
std::unique_ptr<OraCursor> RunTreeSteps(const TreePlan& plan, const TreeHost& host) {
  if (!host.inTransaction()) host.begin();
  const QString savepoint = QStringLiteral("\"ORA$STATEMENT\"");
  host.exec(QStringLiteral("SAVEPOINT ") + savepoint);
  qint64 rows = 0;
  std::optional<QString> captured;
  try {
    for (const TreeStep& step : plan.steps) {
      QString sql = step.sql;
      if (step.usesCapture) {
        // Nothing was captured because the table had no rows before the insert, so every row now
        // in it is new and the step has nothing to act on.
        if (!captured) continue;
        sql.replace(QLatin1String(CapturedValue), *captured);
      }
      std::unique_ptr<OraCursor> c = host.run(sql);
      switch (step.kind) {
        case TreeStep::Run:
          if (step.counts) rows += c->RowsProcessed();
          break;
        case TreeStep::FailIfRows:
          // Thrown inside the try block, so steps already run are undone as well.
          if (!firstRow(*c).empty()) throw EOraError(step.error, step.message);
          break;
        case TreeStep::CaptureMax: {
          const std::vector<QVariant> row = firstRow(*c);
          captured.reset();
          if (!row.empty() && !row.front().isNull()) {
            const qint64 v = row.front().toLongLong();
            // New rows are numbered after the largest; at the top the engine numbers them at random.
            if (v == std::numeric_limits<qint64>::max()) tree::Refuse(QStringLiteral("MERGE into a table whose row numbers are used up"));
            captured = QString::number(v);
          }
          break;
        }
      }
    }
  } catch (...) {
    // Rolling back to a savepoint does not remove it, hence the release. A failure here is
    // swallowed so that the caller gets the step's own error.
    try {
      host.exec(QStringLiteral("ROLLBACK TO ") + savepoint);
      host.exec(QStringLiteral("RELEASE ") + savepoint);
    } catch (const EOraError&) {  // the engine ended the transaction itself (an interrupt)
    }
    throw;
  }
  host.exec(QStringLiteral("RELEASE ") + savepoint);
  return std::make_unique<OraDoneCursor>(rows);
}

}  // namespace oradb
