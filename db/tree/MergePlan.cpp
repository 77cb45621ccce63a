// MERGE and the multi-table INSERT as series of single-table statements with
// the server's meaning:
// - MERGE: a target row matched by two source rows is ORA-30926; matched rows
//   are updated from their one source row (UPDATE ... WHERE EXISTS), source
//   rows matching no target row are inserted (INSERT ... SELECT ... WHERE NOT
//   EXISTS, which the engine evaluates before it inserts), and DELETE WHERE
//   removes updated rows only, never rows this statement inserted (those are
//   numbered after the largest row number the table had before the insert).
//   A column of the ON condition cannot be updated (ORA-38104), so which rows
//   match stays the same from step to step.
// - INSERT ALL / FIRST: one INSERT ... SELECT per INTO clause over the query,
//   filtered by its WHEN condition (and, for FIRST and ELSE, by no earlier
//   condition holding). The query is read once per INTO clause, so a query
//   reading a table the statement inserts into is refused.
#include "db/tree/TreeText.h"

#include "db/OraError.h"
#include "db/SqlLexer.h"

#include "tree/Node.h"
#include "core/SourceToken.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"
#include "tree/ValueNodes.h"

#include <QStringList>

namespace oradb::tree {

namespace {

// "WHERE condition" right after `after`, up to the nearest of `stops` or the statement's end.
QString ArmCondition(TSourceToken* after, const std::vector<TSourceToken*>& stops) {
  TSourceToken* where = after ? NextSolid(after) : nullptr;
  if (!IsWord(where, "WHERE")) return QString();
  TSourceToken* stop = nullptr;
  for (TSourceToken* s : stops)
    if (s && TokenPlace(s) > TokenPlace(where) && (!stop || TokenPlace(s) < TokenPlace(stop))) stop = s;
  if (stop) return Between(where, stop);
  TSourceToken* first = NextSolid(where);
  TSourceToken* last = LastSolid(where);
  if (!first || !last || TokenPlace(last) < TokenPlace(first)) throw std::logic_error("empty condition");
  return Slice(first, last);
}

QString AliasText(TLz_AliasClause* alias) {
  if (!alias) return QString();
  TSourceToken* t = alias->AliasToken();
  return t ? Slice(t, t) : QString();
}

// Target columns the ON condition names through the target's qualifier.
QStringList QualifiedColumns(const QString& condition, const QString& qualifier) {
  QStringList out;
  const SqlTokens t = SignificantTokens(condition);
  for (size_t i = 2; i < t.size(); ++i)
    if (t[i - 1].kind == SqlToken::Dot && (t[i].kind == SqlToken::Ident || t[i].kind == SqlToken::QuotedIdent) &&
        (t[i - 2].kind == SqlToken::Ident || t[i - 2].kind == SqlToken::QuotedIdent) && t[i - 2].name() == qualifier &&
        (i + 1 >= t.size() || t[i + 1].kind != SqlToken::Dot))
      out << t[i].name();
  return out;
}

QString And(const QString& a, const QString& b) {
  return b.isEmpty() ? u'(' + a + u')' : u'(' + a + QStringLiteral(") AND (") + b + u')';
}

}  // namespace

std::optional<TreePlan> PlanMerge(TCustomSqlStatement* statement) {
  auto* merge = dynamic_cast<TMergeSqlStatement*>(statement);
  TLz_MergeStmt* root = merge ? merge->MergeRoot() : nullptr;
  if (!root || root->_lstCommon_table_expressions || !root->_ndTableRef1 || !root->_kwInto || !root->_kwUsing || !root->_kwOn)
    return std::nullopt;
  const QString targetName = NodeText(root->_ndTableRef1->name);
  const QString target = Between(root->_kwInto, root->_kwUsing);  // with its alias
  const QString qualifier = root->_ndTableRef1->_newalias ? LastName(AliasText(root->_ndTableRef1->_newalias)) : LastName(targetName);
  const QString source = Between(root->_kwUsing, root->_kwOn);  // a table or a query, with its alias
  const QString on = NodeText(root->_NdConditionExpr);

  TLz_DummyNode* matchedArm = root->_NdWhenMatchedThan && root->_NdWhenMatchedThan->token1 ? root->_NdWhenMatchedThan : nullptr;
  TLz_DummyNode* insertArm = root->_NdWhenNotMatchedThen && root->_NdWhenNotMatchedThen->token1 ? root->_NdWhenNotMatchedThen : nullptr;
  auto* update = matchedArm ? dynamic_cast<TLz_DummyNode*>(matchedArm->node1) : nullptr;
  auto* insert = insertArm ? dynamic_cast<TLz_DummyNode*>(insertArm->node1) : nullptr;
  if ((matchedArm && (!update || !update->list1)) || (insertArm && (!insert || !insert->list1 || !insert->list2)))
    return std::nullopt;

  TreePlan plan;
  TreeStep capture, insertStep, deleteStep;
  bool hasDelete = false;
  if (update) {
    TSourceToken* setEnd = update->list1->EndToken();
    const QString where = ArmCondition(setEnd, {update->token3, insertArm ? insertArm->token1 : nullptr});
    const QString matched = And(on, where);
    const QStringList onColumns = QualifiedColumns(on, qualifier);
    QStringList sets;
    for (int i = 0; i < update->list1->Count(); ++i) {
      auto* assign = dynamic_cast<TLzCustomExpression*>(update->list1->NodeAt(i));
      if (!assign || assign->oper != Expr_Assign || !assign->lexpr || !assign->rexpr) return std::nullopt;
      const QString column = NodeText(assign->lexpr);
      if (onColumns.contains(LastName(column)))
        throw EOraError(38104, QStringLiteral("Columns referenced in the ON Clause cannot be updated: \"%1\".\"%2\"")
                                   .arg(qualifier, LastName(column)));
      sets << QStringLiteral("%1 = (SELECT %2 FROM %3 WHERE %4)").arg(column, NodeText(assign->rexpr), source, matched);
    }
    TreeStep stable = Step(TreeStep::FailIfRows, QStringLiteral("SELECT 1 FROM %1, %2 WHERE %3 GROUP BY %4.ROWID HAVING COUNT(*) > 1")
                                                     .arg(target, source, matched, qualifier), false);
    stable.error = 30926;
    stable.message = QStringLiteral("unable to get a stable set of rows in the source tables");
    plan.steps.push_back(stable);
    plan.steps.push_back(Step(TreeStep::Run, QStringLiteral("UPDATE %1 SET %2 WHERE EXISTS (SELECT 1 FROM %3 WHERE %4)")
                                                 .arg(target, sets.join(QStringLiteral(", ")), source, matched)));
    if (update->token3) {
      // DELETE WHERE sees the updated values; rows the update's own WHERE left
      // alone are not deleted, which the engine could only tell apart before the update.
      if (!where.isEmpty()) Refuse(QStringLiteral("MERGE with both an update condition and DELETE WHERE"));
      const QString del = NodeText(update->node1);
      if (del.isEmpty()) return std::nullopt;
      hasDelete = true;
      deleteStep = Step(TreeStep::Run,
                        QStringLiteral("DELETE FROM %1 WHERE %2EXISTS (SELECT 1 FROM %3 WHERE %4)")
                            .arg(target,
                                 insert ? qualifier + QStringLiteral(".ROWID <= ") + QLatin1String(CapturedValue) + QStringLiteral(" AND ")
                                        : QString(),
                                 source, And(on, del)),
                        false);
      deleteStep.usesCapture = insert != nullptr;
    }
  }
  if (insert && !update) {
    // names the server finds ambiguous between target and source are refused as it does
    plan.steps.push_back(Step(TreeStep::FailIfRows, QStringLiteral("SELECT 1 FROM %1, %2 WHERE 1 = 0 AND (%3)").arg(target, source, on), false));
  }
  if (insert) {
    if (!insert->token2 || !insert->token3 || !insert->token5 || !insert->token6) return std::nullopt;
    const QString columns = Between(insert->token2, insert->token3);
    const QString values = Between(insert->token5, insert->token6);
    const QString where = ArmCondition(insert->token6, {matchedArm ? matchedArm->token1 : nullptr});
    QString cond = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 WHERE (%2))").arg(target, on);
    if (!where.isEmpty()) cond += QStringLiteral(" AND (") + where + u')';
    insertStep = Step(TreeStep::Run, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5").arg(targetName, columns, values, source, cond));
    if (hasDelete) {
      capture = Step(TreeStep::CaptureMax, QStringLiteral("SELECT MAX(ROWID) FROM %1").arg(targetName), false);
      plan.steps.push_back(capture);
    }
    plan.steps.push_back(insertStep);
  }
  if (hasDelete) plan.steps.push_back(deleteStep);
  if (plan.steps.empty()) return std::nullopt;
  return plan;
}

std::optional<TreePlan> PlanMultiTableInsert(TCustomSqlStatement* statement) {
  auto* insert = dynamic_cast<TInsertSqlStatement*>(statement);
  TLz_InsertStmt* root = insert ? insert->InsertRoot() : nullptr;
  if (!root || root->WithInto || !root->selectStmt) return std::nullopt;
  const bool first = IsWord(root->_stAll_OR_First, "FIRST");

  struct Into {
    TLz_InsertIntoValue* clause;
    int when;  // index of its WHEN condition, -1 unconditional, -2 under ELSE
  };
  std::vector<Into> intos;
  QStringList conditions;
  auto addIntos = [&](TLz_List* list, int when) {
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) {
      auto* c = dynamic_cast<TLz_InsertIntoValue*>(list->NodeAt(i));
      if (!c || !c->_ndInsertTarget) throw std::logic_error("INTO clause without a target");
      intos.push_back({c, when});
    }
  };
  if (root->_lstInsert_clause_when_then_list) {
    for (int i = 0; i < root->_lstInsert_clause_when_then_list->Count(); ++i) {
      auto* w = dynamic_cast<TLz_InsertCondition*>(root->_lstInsert_clause_when_then_list->NodeAt(i));
      if (!w || !w->_ndCondition) return std::nullopt;
      conditions << NodeText(w->_ndCondition);
      addIntos(w->_lstInsertIntoValues, i);
    }
    addIntos(root->_lstInsertIntoValues, -2);
  } else {
    addIntos(root->_lstInsertIntoValues, -1);
  }
  if (intos.empty()) return std::nullopt;

  TSourceToken* queryStart = root->selectStmt->StartToken();
  TSourceToken* queryEnd = queryStart ? LastSolid(queryStart) : nullptr;
  if (!queryStart || !queryEnd) return std::nullopt;
  const QString query = Balanced(Slice(queryStart, queryEnd));

  QStringList targets;
  for (const Into& into : intos) {
    targets << LastName(NodeText(into.clause->_ndInsertTarget->name));
    // the server takes one sequence value per row of the query, shared by every INTO clause
    auto* rest = dynamic_cast<TLzinsert_rest*>(into.clause->_ndValue);
    if (rest && NodeText(rest->targetList).contains(QLatin1String("NEXTVAL"), Qt::CaseInsensitive))
      Refuse(QStringLiteral("multi-table INSERT with sequence values"));
  }
  for (const SqlToken& t : SignificantTokens(query))
    if ((t.kind == SqlToken::Ident || t.kind == SqlToken::QuotedIdent) && targets.contains(t.name()))
      Refuse(QStringLiteral("multi-table INSERT whose query reads a table it inserts into"));

  // "no condition up to k holds", NULL counting as not holding
  auto noneOf = [&](int upTo) {
    QStringList parts;
    for (int j = 0; j < upTo; ++j) parts << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END = 0").arg(conditions[j]);
    return parts;
  };
  TreePlan plan;
  for (const Into& into : intos) {
    TLz_TableRef* ref = into.clause->_ndInsertTarget;
    QString columns;
    if (ref->_lstInsertColumns) columns = QStringLiteral(" (") + NodeText(ref->_lstInsertColumns) + u')';
    auto* rest = dynamic_cast<TLzinsert_rest*>(into.clause->_ndValue);
    if (into.clause->_ndValue && (!rest || !rest->targetList)) return std::nullopt;
    const QString values = rest ? NodeText(rest->targetList) : QStringLiteral("*");
    QStringList filter;
    if (into.when >= 0) {
      if (first) filter = noneOf(into.when);
      filter << u'(' + conditions[into.when] + u')';
    } else if (into.when == -2) {
      filter = noneOf(int(conditions.size()));
    }
    QString sql = QStringLiteral("INSERT INTO %1%2 SELECT %3 FROM (%4)").arg(NodeText(ref->name), columns, values, query);
    if (!filter.isEmpty()) sql += QStringLiteral(" WHERE ") + filter.join(QStringLiteral(" AND "));
    plan.steps.push_back(Step(TreeStep::Run, sql));
  }
  return plan;
}

}  // namespace oradb::tree
