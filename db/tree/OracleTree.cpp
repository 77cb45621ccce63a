#include "db/tree/OracleTree.h"

#include "db/OraError.h"
#include "db/SqlLexer.h"
#include "db/ddl/OraExtension.h"
#include "db/tree/TreeText.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/SelectStatement.h"

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>

namespace oradb {

namespace tree {

namespace {

// A token's place in the list it belongs to; throws when the token is not where it says.
int Place(TSourceToken* t) {
  if (!t || !t->Container || t->posinlist < 0 || t->posinlist >= t->Container->Count() ||
      (*t->Container)[t->posinlist] != t)
    throw std::logic_error("token outside its list");
  return t->posinlist;
}

}  // namespace

QString Slice(TSourceToken* from, TSourceToken* to) {
  const int a = Place(from), b = Place(to);
  if (from->Container != to->Container || b < a) throw std::logic_error("tokens out of order");
  QString s;
  for (int i = a; i <= b; ++i) s += QString::fromStdU16String((*from->Container)[i]->SourceCode);
  return s.trimmed();
}

QString NodeText(TLz_Node* node) {
  if (!node) return QString();
  TSourceToken* a = node->StartToken();
  TSourceToken* b = node->EndToken();
  if (!a || !b) throw std::logic_error("node without tokens");
  return Slice(a, b);
}

QString Between(TSourceToken* after, TSourceToken* before) {
  const int a = Place(after), b = Place(before);
  if (after->Container != before->Container || b < a) throw std::logic_error("tokens out of order");
  if (b == a + 1) return QString();
  return Slice((*after->Container)[a + 1], (*after->Container)[b - 1]);
}

TSourceToken* NextSolid(TSourceToken* t) {
  for (int i = Place(t) + 1; i < t->Container->Count(); ++i)
    if (TSourceToken* n = (*t->Container)[i]; IsSolidTokenType(n->TokenType)) return n;
  return nullptr;
}

TSourceToken* PrevSolid(TSourceToken* t) {
  for (int i = Place(t) - 1; i >= 0; --i)
    if (TSourceToken* n = (*t->Container)[i]; IsSolidTokenType(n->TokenType)) return n;
  return nullptr;
}

TSourceToken* LastSolid(TSourceToken* t) {
  Place(t);
  for (int i = t->Container->Count() - 1; i >= 0; --i) {
    TSourceToken* n = (*t->Container)[i];
    if (IsSolidTokenType(n->TokenType) && n->SourceCode != u";") return n;
  }
  return nullptr;
}

int TokenPlace(TSourceToken* t) { return Place(t); }

QString LastName(const QString& dotted) {
  const SqlTokens t = SignificantTokens(dotted);
  return t.empty() ? QString() : t.back().name();
}

QString Balanced(const QString& text) {
  int depth = 0, lowest = 0;
  for (const SqlToken& k : SignificantTokens(text)) {
    if (k.kind == SqlToken::LParen) ++depth;
    else if (k.kind == SqlToken::RParen) lowest = std::min(lowest, --depth);
  }
  return QString(-lowest, u'(') + text;
}

bool IsWord(TSourceToken* t, const char* word) {
  return t && QString::fromStdU16String(t->SourceCode).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

void Refuse(const QString& what) {
  throw EOraError(3001, QStringLiteral("unimplemented feature: %1 in the embedded database").arg(what));
}

}  // namespace tree

bool MayNeedTreePlan(const QString& sql) {
  // Most statements are told apart without reading their tokens.
  const auto has = [&](const char* w) { return sql.contains(QLatin1String(w), Qt::CaseInsensitive); };
  const bool any = has("MERGE") || has("ROLLUP") || has("CUBE") || has("GROUPING") ||
                   (has("INSERT") && (has("ALL") || has("FIRST") || has("WHEN")));
  if (!any) return false;
  const SqlTokens t = SignificantTokens(sql);
  if (t.empty()) return false;
  if (t[0].isWord("MERGE")) return true;
  if (t.size() > 1 && t[0].isWord("INSERT") && (t[1].isWord("ALL") || t[1].isWord("FIRST") || t[1].isWord("WHEN"))) return true;
  for (const SqlToken& k : t)
    if (k.isWord("ROLLUP") || k.isWord("CUBE") || k.isWord("GROUPING")) return true;
  return false;
}

namespace {

std::optional<TreePlan> planParsed(TCustomSqlStatement* s) {
  if (auto* merge = dynamic_cast<TMergeSqlStatement*>(s)) return tree::PlanMerge(merge);
  if (auto* insert = dynamic_cast<TInsertSqlStatement*>(s)) return tree::PlanMultiTableInsert(insert);
  if (auto* select = dynamic_cast<TSelectSqlStatement*>(s)) return tree::PlanGroupingSets(select);
  return std::nullopt;
}

}  // namespace

void EnsureOracleGrammars() {
  static const bool registered = (RegisterOracleSqlGrammar(), RegisterPlsqlGrammar(), true);
  (void)registered;
}

namespace tree {

bool WithParsedStatement(const QString& sql, const std::function<void(TCustomSqlStatement*)>& use) {
  EnsureOracleGrammars();
  TKorvel korvel(DbVOracle);
  // The statement's parse and the caller's reading of its tree run in the
  // facade's run, which holds their state; sessions on other threads have theirs.
  const TLzRunScope run(korvel.RunContext());
  korvel.SetSqlTextFromString(sql.toStdU16String());
  korvel.GetRawSqlStatements();
  TLzStatementList* list = korvel.SqlStatements();
  TCustomSqlStatement* s = list && list->Count() == 1 ? list->GetStatement(0) : nullptr;
  if (!s || s->Parse() != 0 || s->ErrorCount() > 0) return false;
  use(s);
  return true;
}

}  // namespace tree

std::optional<TreePlan> PlanFromTree(const QString& sql) {
  // Plans are kept per text.
  static std::mutex mutex;
  static std::map<QString, std::optional<TreePlan>> plans;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto hit = plans.find(sql); hit != plans.end()) return hit->second;
  }
  std::optional<TreePlan> plan;
  const bool parsed = tree::WithParsedStatement(sql, [&](TCustomSqlStatement* s) {
    try {
      plan = planParsed(s);
    } catch (const std::logic_error&) {  // a tree shape the planners do not know: the token road
      plan = std::nullopt;
    }
  });
  if (!parsed) return std::nullopt;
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
        if (!captured) continue;
        sql.replace(QLatin1String(CapturedValue), *captured);
      }
      std::unique_ptr<OraCursor> c = host.run(sql);
      switch (step.kind) {
        case TreeStep::Run:
          if (step.counts) rows += c->RowsProcessed();
          break;
        case TreeStep::FailIfRows:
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
