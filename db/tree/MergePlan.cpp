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
#include "db/SqlWords.h"

#include <QStringList>

namespace oradb::tree {

namespace {

// Target columns the ON condition names through the target's qualifier.
QStringList QualifiedColumns(const QString& condition, const QString& qualifier) {
  QStringList out;
  const std::vector<SyntaxWord> t = WordsOf(condition);
  auto name = [&](size_t k) { return NameOf(TextOf(condition, t[k].span)); };
  for (size_t i = 2; i < t.size(); ++i)
    if (IsSymbol(condition, t[i - 1], ".") && IsName(t[i]) && IsName(t[i - 2]) && name(i - 2) == qualifier &&
        (i + 1 >= t.size() || !IsSymbol(condition, t[i + 1], ".")))
      out << name(i);
  return out;
}

QString And(const QString& a, const QString& b) {
  return b.isEmpty() ? u'(' + a + u')' : u'(' + a + QStringLiteral(") AND (") + b + u')';
}

// The steps of WHEN MATCHED THEN UPDATE [DELETE WHERE]: the stability check and
// the update go into the plan, the delete (run last) is returned.
struct MatchedSteps {
  bool covered = true;
  std::optional<TreeStep> deleteStep;
};

// The MERGE's texts the steps are made of.
struct MergeParts {
  QString targetName, target, qualifier, source, on;
  bool inserts = false;
};

// The text of a span; empty for none.
QString SpanText(const ViewText& text, MergeOutline::Span s) { return s.first < 0 ? QString() : text.Text(s); }

MatchedSteps PlanMatched(const ViewText& text, const MergeOutline::Matched& update, const MergeParts& m, TreePlan& plan) {
  MatchedSteps out;
  if (update.assignments.empty()) return {false, std::nullopt};
  const QString where = SpanText(text, update.where);
  const QString matched = And(m.on, where);
  const QStringList onColumns = QualifiedColumns(m.on, m.qualifier);
  QStringList sets;
  for (const MergeOutline::Assignment& assign : update.assignments) {
    const QString column = text.Text(assign.column);
    if (onColumns.contains(assign.name))
      throw EOraError(38104, QStringLiteral("Columns referenced in the ON Clause cannot be updated: \"%1\".\"%2\"")
                                 .arg(m.qualifier, assign.name));
    sets << QStringLiteral("%1 = (SELECT %2 FROM %3 WHERE %4)").arg(column, text.Text(assign.value), m.source, matched);
  }
  TreeStep stable = Step(TreeStep::FailIfRows, QStringLiteral("SELECT 1 FROM %1, %2 WHERE %3 GROUP BY %4.ROWID HAVING COUNT(*) > 1")
                                                   .arg(m.target, m.source, matched, m.qualifier), false);
  stable.error = 30926;
  stable.message = QStringLiteral("unable to get a stable set of rows in the source tables");
  plan.steps.push_back(stable);
  plan.steps.push_back(Step(TreeStep::Run, QStringLiteral("UPDATE %1 SET %2 WHERE EXISTS (SELECT 1 FROM %3 WHERE %4)")
                                               .arg(m.target, sets.join(QStringLiteral(", ")), m.source, matched)));
  if (update.deleteWord >= 0) {
    // DELETE WHERE sees the updated values; rows the update's own WHERE left
    // alone are not deleted, which the engine could only tell apart before the update.
    if (!where.isEmpty()) Refuse(QStringLiteral("MERGE with both an update condition and DELETE WHERE"));
    const QString condition = SpanText(text, update.deleteWhere);
    if (condition.isEmpty()) return {false, std::nullopt};
    TreeStep step = Step(TreeStep::Run,
                         QStringLiteral("DELETE FROM %1 WHERE %2EXISTS (SELECT 1 FROM %3 WHERE %4)")
                             .arg(m.target,
                                  m.inserts ? m.qualifier + QStringLiteral(".ROWID <= ") + QLatin1String(CapturedValue) + QStringLiteral(" AND ")
                                            : QString(),
                                  m.source, And(m.on, condition)),
                         false);
    step.usesCapture = m.inserts;
    out.deleteStep = step;
  }
  return out;
}

}  // namespace

std::optional<TreePlan> PlanMerge(const ViewText& text, const SyntaxNode& root) {
  const MergeOutline merge = ReadMerge(text, root);
  if (merge.with || merge.unread) return std::nullopt;
  MergeParts m;
  m.targetName = text.Text(merge.target.name);
  m.target = text.Text(merge.target.span);  // with its alias
  m.qualifier = LastName(merge.target.alias.first >= 0 ? text.Text(merge.target.alias) : m.targetName);
  m.source = text.Text(merge.source.span);  // a table or a query, with its alias
  m.on = text.Text(merge.on);
  m.inserts = merge.notMatched.has_value();

  TreePlan plan;
  MatchedSteps matched;
  if (merge.matched) {
    matched = PlanMatched(text, *merge.matched, m, plan);
    if (!matched.covered) return std::nullopt;
  }
  if (merge.notMatched && !merge.matched) {
    // names the server finds ambiguous between target and source are refused as it does
    plan.steps.push_back(Step(TreeStep::FailIfRows, QStringLiteral("SELECT 1 FROM %1, %2 WHERE 1 = 0 AND (%3)").arg(m.target, m.source, m.on), false));
  }
  if (const std::optional<MergeOutline::NotMatched>& insert = merge.notMatched) {
    // Without a column list the values fill the table's columns in order, as
    // the row change's own INSERT ... SELECT without one does.
    if (insert->values.empty()) return std::nullopt;
    const QString columns =
        insert->columns.empty() ? QString() : u'(' + text.Text({insert->columns.front().first, insert->columns.back().second}) + QStringLiteral(") ");
    const QString values = text.Text({insert->values.front().first, insert->values.back().second});
    const QString where = SpanText(text, insert->where);
    QString cond = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 WHERE (%2))").arg(m.target, m.on);
    if (!where.isEmpty()) cond += QStringLiteral(" AND (") + where + u')';
    if (matched.deleteStep)
      plan.steps.push_back(Step(TreeStep::CaptureMax, QStringLiteral("SELECT MAX(ROWID) FROM %1").arg(m.targetName), false));
    plan.steps.push_back(Step(TreeStep::Run, QStringLiteral("INSERT INTO %1 %2SELECT %3 FROM %4 WHERE %5")
                                                 .arg(m.targetName, columns, values, m.source, cond)));
  }
  if (matched.deleteStep) plan.steps.push_back(*matched.deleteStep);
  if (plan.steps.empty()) return std::nullopt;
  return plan;
}

std::optional<TreePlan> PlanMultiTableInsert(const ViewText& text, const SyntaxNode& root) {
  const bool first = text.IsWord(text.Keyword(root), "FIRST");

  struct Into {
    const SyntaxNode* clause;
    int when;  // index of its WHEN condition, -1 unconditional, -2 under ELSE
  };
  std::vector<Into> intos;
  QStringList conditions;
  const std::vector<const SyntaxNode*> whens = Children(root, SyntaxKind::When);
  for (size_t i = 0; i < whens.size(); ++i) {
    conditions << text.Of(&Needed(*whens[i], SyntaxKind::Condition));
    for (const SyntaxNode* c : Children(*whens[i], SyntaxKind::Into)) intos.push_back({c, int(i)});
  }
  if (const SyntaxNode* otherwise = Child(root, SyntaxKind::Else))
    for (const SyntaxNode* c : Children(*otherwise, SyntaxKind::Into)) intos.push_back({c, -2});
  if (whens.empty())
    for (const SyntaxNode* c : Children(root, SyntaxKind::Into)) intos.push_back({c, -1});
  if (intos.empty()) return std::nullopt;

  const int queryStart = text.First(Needed(root, SyntaxKind::Query));
  const int queryEnd = text.LastSolid();
  if (queryEnd < queryStart) return std::nullopt;
  const QString query = Balanced(text.Slice(queryStart, queryEnd));

  QStringList targets;
  for (const Into& into : intos) {
    targets << LastName(text.Of(&Needed(*into.clause, SyntaxKind::Target)));
    // the server takes one sequence value per row of the query, shared by every INTO clause
    if (text.Of(Child(*into.clause, SyntaxKind::Values)).contains(QLatin1String("NEXTVAL"), Qt::CaseInsensitive))
      Refuse(QStringLiteral("multi-table INSERT with sequence values"));
  }
  for (const SyntaxWord& w : WordsOf(query))
    if (IsName(w) && targets.contains(NameOf(TextOf(query, w.span))))
      Refuse(QStringLiteral("multi-table INSERT whose query reads a table it inserts into"));

  // "no condition up to k holds", NULL counting as not holding
  auto noneOf = [&](int upTo) {
    QStringList parts;
    for (int j = 0; j < upTo; ++j) parts << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END = 0").arg(conditions[j]);
    return parts;
  };
  TreePlan plan;
  for (const Into& into : intos) {
    QString columns;
    if (const SyntaxNode* c = Child(*into.clause, SyntaxKind::Columns)) columns = QStringLiteral(" (") + text.Of(c) + u')';
    const SyntaxNode* valuesPart = Child(*into.clause, SyntaxKind::Values);
    const QString values = valuesPart ? text.Of(valuesPart) : QStringLiteral("*");
    QStringList filter;
    if (into.when >= 0) {
      if (first) filter = noneOf(into.when);
      filter << u'(' + conditions[into.when] + u')';
    } else if (into.when == -2) {
      filter = noneOf(int(conditions.size()));
    }
    QString sql = QStringLiteral("INSERT INTO %1%2 SELECT %3 FROM (%4)")
                      .arg(text.Of(&Needed(*into.clause, SyntaxKind::Target)), columns, values, query);
    if (!filter.isEmpty()) sql += QStringLiteral(" WHERE ") + filter.join(QStringLiteral(" AND "));
    plan.steps.push_back(Step(TreeStep::Run, sql));
  }
  return plan;
}

}  // namespace oradb::tree
