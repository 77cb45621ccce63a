// GROUP BY ROLLUP, CUBE and GROUPING SETS as the UNION ALL of one plain
// GROUP BY per grouping set. In each branch the grouping expressions outside
// the set read NULL (outside aggregate arguments, where the rows' values are
// meant), GROUPING(x) is 1 for them and 0 for the set's own, and GROUPING_ID
// is the bit vector of those. Every select item keeps the heading the server
// gives it. DISTINCT and ORDER BY apply to the whole result, as they do on the
// server; ORDER BY items are matched to select items and become their
// positions (an item that names no select item is not covered).
#include "db/SqliteUtil.h"
#include "db/tree/TreeText.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/SqlTranslator.h"

#include <QStringList>

#include <set>

namespace oradb::tree {

namespace {

using Set = std::vector<int>;  // indexes into the distinct grouping expressions
using Sets = std::vector<Set>;

// A grouping expression as words, for matching its occurrences.
struct Grouped {
  QString key;                    // the words' texts, names upper-cased
  WordText words;                 // as written
};

// Words [from, to) of a text, unquoted names upper-cased.
QString KeyOf(const WordText& t, int from, int to) {
  QStringList parts;
  for (int k = from; k < to; ++k) parts << (t.Kind(k) == WordKind::Name ? t.At(k).toString().toUpper() : t.At(k).toString());
  return parts.join(u' ');
}
QString KeyOf(const WordText& t) { return KeyOf(t, 0, t.Count()); }

class GroupingPlanner {
public:
  // The expression's index among the distinct grouping expressions.
  explicit GroupingPlanner(const ViewText& text) : fText(text) {}

  int expression(const SyntaxNode* node) {
    WordText t(fText.Of(node));
    if (t.Empty()) throw std::logic_error("empty grouping expression");
    const QString key = KeyOf(t);
    for (size_t i = 0; i < grouped.size(); ++i)
      if (grouped[i].key == key) return int(i);
    grouped.push_back({key, std::move(t)});
    return int(grouped.size()) - 1;
  }

  // An element of ROLLUP or CUBE: one expression or a parenthesised composite.
  Set composite(const SyntaxNode* node) {
    if (node->kind == SyntaxKind::Rollup || node->kind == SyntaxKind::Cube || node->kind == SyntaxKind::GroupingSets)
      throw std::logic_error("nested grouping operator");
    if (node->kind == SyntaxKind::Parenthesis) {
      Set s;  // () is the grand total's empty set
      if (!node->children.empty())
        for (const SyntaxNode* x : flatten(&node->children.front())) s.push_back(expression(x));
      return s;
    }
    return {expression(node)};
  }

  // The items of a parenthesised list: one node, or the items of a list.
  static std::vector<const SyntaxNode*> flatten(const SyntaxNode* node) {
    std::vector<const SyntaxNode*> out;
    if (node->kind != SyntaxKind::List) return {node};
    for (const SyntaxNode& c : node->children) out.push_back(&c);
    return out;
  }

  static std::vector<const SyntaxNode*> elements(const SyntaxNode* op) {
    if (op->children.size() != 1 || op->children.front().kind != SyntaxKind::Parenthesis)
      throw std::logic_error("grouping operator without its list");
    const SyntaxNode& paren = op->children.front();
    if (paren.children.empty()) return {};
    return flatten(&paren.children.front());
  }

  static Set join(const Set& a, const Set& b) {
    Set s = a;
    for (int x : b)
      if (std::find(s.begin(), s.end(), x) == s.end()) s.push_back(x);
    return s;
  }

  Sets item(const SyntaxNode* node) {
    if (node->kind == SyntaxKind::Rollup) {
      std::vector<Set> parts;
      for (const SyntaxNode* el : elements(node)) parts.push_back(composite(el));
      Sets out;
      for (size_t k = parts.size() + 1; k-- > 0;) {
        Set s;
        for (size_t i = 0; i < k; ++i) s = join(s, parts[i]);
        out.push_back(s);
      }
      operators = true;
      return out;
    }
    if (node->kind == SyntaxKind::Cube) {
      std::vector<Set> parts;
      for (const SyntaxNode* el : elements(node)) parts.push_back(composite(el));
      if (parts.size() > 10) Refuse(QStringLiteral("CUBE of more than ten elements"));
      Sets out;
      const unsigned n = unsigned(parts.size());
      for (unsigned mask = (1u << n); mask-- > 0;) {  // all first, as ROLLUP's order begins
        Set s;
        for (unsigned i = 0; i < n; ++i)
          if (mask & (1u << (n - 1 - i))) s = join(s, parts[i]);
        out.push_back(s);
      }
      operators = true;
      return out;
    }
    if (node->kind == SyntaxKind::GroupingSets) {
      Sets out;
      for (const SyntaxNode* el : elements(node)) {
        if (el->kind == SyntaxKind::Rollup || el->kind == SyntaxKind::Cube) {
          const Sets inner = item(el);
          out.insert(out.end(), inner.begin(), inner.end());
        } else {
          out.push_back(composite(el));
        }
      }
      operators = true;
      return out;
    }
    return {composite(node)};
  }

  // The text with grouping expressions outside `set` as NULL and GROUPING / GROUPING_ID as numbers.
  QString branchText(const QString& text, const Set& set) const {
    const WordText t(text);
    auto inSet = [&](int g) { return std::find(set.begin(), set.end(), g) != set.end(); };
    QString out;
    int copiedTo = 0;
    auto put = [&](int from, int to, const QString& replacement) {  // words [from, to) replaced
      out += text.mid(copiedTo, t.Begin(from) - copiedTo) + replacement;
      copiedTo = t.End(to - 1);
    };
    const int n = t.Count();
    auto closeOf = [&](int open) {
      int depth = 0;
      for (int k = open; k < n; ++k) {
        if (t.IsSymbol(k, "(")) ++depth;
        else if (t.IsSymbol(k, ")") && --depth == 0) return k;
      }
      throw std::logic_error("unbalanced parentheses");
    };
    for (int i = 0; i < n; ++i) {
      const bool call = t.Kind(i) == WordKind::Name && t.IsSymbol(i + 1, "(") && !t.IsSymbol(i - 1, ".");
      if (call && (t.IsWord(i, "GROUPING") || t.IsWord(i, "GROUPING_ID"))) {
        const int close = closeOf(i + 1);
        std::vector<int> args;
        int start = i + 2, depth = 0;
        for (int k = i + 2; k <= close; ++k) {
          if (t.IsSymbol(k, "(")) ++depth;
          else if (t.IsSymbol(k, ")") && depth > 0) --depth;
          else if (depth == 0 && (t.IsSymbol(k, ",") || k == close)) {
            const QString key = KeyOf(t, start, k);
            const auto it = std::find_if(grouped.begin(), grouped.end(), [&](const Grouped& g) { return g.key == key; });
            if (it == grouped.end()) throw std::logic_error("GROUPING of an expression not grouped");
            args.push_back(int(it - grouped.begin()));
            start = k + 1;
          }
        }
        if (args.empty() || (t.IsWord(i, "GROUPING") && args.size() != 1)) throw std::logic_error("GROUPING arguments");
        qint64 v = 0;
        for (int g : args) v = v * 2 + (inSet(g) ? 0 : 1);
        put(i, close + 1, QString::number(v));
        i = close;
        continue;
      }
      if (call && aggregate(t, i)) {  // the rows' own values inside
        i = closeOf(i + 1);
        continue;
      }
      if (t.IsSymbol(i - 1, ".")) continue;
      const int len = match(t, i);
      if (len > 0) {
        int g = -1;
        for (size_t k = 0; k < grouped.size() && g < 0; ++k)
          if (matchesAt(t, i, grouped[k]) == len) g = int(k);
        if (!inSet(g)) put(i, i + len, QStringLiteral("NULL"));
        i += len - 1;
      }
    }
    return out + text.mid(copiedTo);
  }

  std::vector<Grouped> grouped;
  bool operators = false;

private:
  const ViewText& fText;

  static bool aggregate(const WordText& t, int i) {
    for (const char* w : {"COUNT", "SUM", "AVG", "MIN", "MAX", "LISTAGG", "STDDEV", "VARIANCE", "MEDIAN", "COLLECT"})
      if (t.IsWord(i, w)) return true;
    return false;
  }

  // Words of `g` matched at i: the same words, or for a column the same
  // column written with or without its qualifier. 0 when none.
  static int matchesAt(const WordText& t, int i, const Grouped& g) {
    const WordText& e = g.words;
    const int n = t.Count(), m = e.Count();
    auto same = [&](int a, int b) {  // t's word a, e's word b
      if (t.IsName(a) && e.IsName(b)) return t.Name(a) == e.Name(b);
      return t.Kind(a) == e.Kind(b) && t.At(a) == e.At(b);
    };
    auto nextIsPartOfName = [&](int k) { return k < n && (t.IsSymbol(k, ".") || t.IsSymbol(k, "(")); };
    if (i + m <= n && !nextIsPartOfName(i + m)) {
      bool all = true;
      for (int k = 0; k < m && all; ++k) all = same(i + k, k);
      if (all) return m;
    }
    // "q.c" where the grouping names "c", and "c" where it names "q.c"
    if (m == 1 && e.IsName(0) && i + 2 < n && t.IsName(i) && t.IsSymbol(i + 1, ".") && t.IsName(i + 2) &&
        !nextIsPartOfName(i + 3) && same(i + 2, 0))
      return 3;
    if (m == 3 && e.IsName(2) && e.IsSymbol(1, ".") && t.IsName(i) && !nextIsPartOfName(i + 1) && same(i, 2))
      return 1;
    return 0;
  }

  int match(const WordText& t, int i) const {
    int best = 0;
    for (const Grouped& g : grouped) best = std::max(best, matchesAt(t, i, g));
    return best;
  }
};

// The heading the server gives an unnamed select item.
QString Heading(const QString& text) {
  const WordText t(text);
  bool plain = t.Count() % 2 == 1;
  for (int i = 0; i < t.Count() && plain; ++i) plain = i % 2 == 0 ? t.IsName(i) : t.IsSymbol(i, ".");
  return plain ? t.Name(t.Count() - 1) : ItemHeading(text);
}

}  // namespace

namespace {

// A select item: its text and the heading the server gives it.
struct Item {
  QString value, heading;
};

// The select items; nullopt when one is not covered (a star, an analytic function).
std::optional<std::vector<Item>> SelectItems(const ViewText& text, const SyntaxNode& root) {
  std::vector<Item> items;
  for (const SyntaxNode* target : Children(root, SyntaxKind::SelectItem)) {
    if (target->children.empty()) throw std::logic_error("select item without its value");
    const QString value = text.Of(&target->children.front());
    if (value.endsWith(u'*') || value.contains(QLatin1String(" OVER"), Qt::CaseInsensitive)) return std::nullopt;
    QString heading;
    if (const SyntaxNode* alias = Child(*target, SyntaxKind::Alias)) {
      const WordText t(text.Of(alias));
      if (t.Count() != 1 || !t.IsName(0)) return std::nullopt;
      heading = t.Name(0);
    } else {
      heading = Heading(value);
    }
    items.push_back({value, heading});
  }
  if (items.empty()) return std::nullopt;
  return items;
}

// ORDER BY items as positions of select items with their direction and NULLS
// placement; nullopt when something other than ORDER BY follows the grouping.
std::optional<QStringList> OrderPositions(const ViewText& text, const SyntaxNode& root, const std::vector<Item>& items) {
  const SyntaxNode& group = Needed(root, SyntaxKind::GroupBy);
  const SyntaxNode* having = Child(root, SyntaxKind::Having);
  int tailEnd = text.Last(group);
  if (having) tailEnd = std::max(tailEnd, text.Last(*having));
  int after = text.Next(tailEnd);
  if (after >= 0 && text.Token(after) == QLatin1String(";")) after = -1;
  QStringList order;
  if (after < 0) return order;
  const SyntaxNode* sortHolder = Child(root, SyntaxKind::OrderBy);
  if (!sortHolder || text.Keyword(*sortHolder) != after || sortHolder->children.empty()) return std::nullopt;
  for (const SyntaxNode& sort : sortHolder->children) {
    if (sort.children.empty()) return std::nullopt;
    const QString expr = text.Of(&sort.children.front());
    const WordText et(expr);
    int position = -1;
    if (et.Count() == 1 && et.Kind(0) == WordKind::Number) {
      position = et.At(0).toInt();
      if (position < 1 || position > int(items.size()))
        throw EOraError(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
    }
    for (size_t k = 0; k < items.size() && position < 0; ++k)
      if (KeyOf(WordText(items[k].value)) == KeyOf(et) || (et.Count() == 1 && et.IsName(0) && et.Name(0) == items[k].heading))
        position = int(k) + 1;
    if (position < 0) Refuse(QStringLiteral("ORDER BY an expression outside the select list of a grouping-set query"));
    const QString all = text.Of(&sort);
    // The item's direction and NULLS placement, as written after the expression.
    const QString rest = all.mid(all.indexOf(expr) + expr.size());
    order << QString::number(position) + rest;
  }
  return order;
}

}  // namespace

std::optional<TreePlan> PlanGroupingSets(const ViewText& text, const SyntaxNode& root) {
  const SyntaxNode* group = Child(root, SyntaxKind::GroupBy);
  const SyntaxNode* from = Child(root, SyntaxKind::From);
  if (!group || !from || Child(root, SyntaxKind::Other)) return std::nullopt;

  GroupingPlanner planner(text);
  Sets sets{{}};
  for (const SyntaxNode& item : group->children) {
    const Sets mine = planner.item(&item);
    Sets next;
    for (const Set& a : sets)
      for (const Set& b : mine) next.push_back(GroupingPlanner::join(a, b));
    sets = std::move(next);
    if (sets.size() > 256) Refuse(QStringLiteral("more than 256 grouping sets"));
  }
  if (!planner.operators) return std::nullopt;  // a plain GROUP BY: the token road

  const std::optional<std::vector<Item>> items = SelectItems(text, root);
  if (!items) return std::nullopt;

  // FROM up to GROUP BY / HAVING, whichever comes first.
  const SyntaxNode* havingPart = Child(root, SyntaxKind::Having);
  const int groupTok = text.Keyword(*group);
  const int havingTok = havingPart ? text.Keyword(*havingPart) : -1;
  const int firstTail = havingTok >= 0 && havingTok < groupTok ? havingTok : groupTok;
  const QString body = text.Slice(text.Keyword(*from), text.Prev(firstTail));
  const QString having = text.Of(havingPart);

  const std::optional<QStringList> order = OrderPositions(text, root, *items);
  if (!order) return std::nullopt;

  QStringList branches;
  for (const Set& set : sets) {
    QStringList cols;
    for (const Item& item : *items) {
      QString value = planner.branchText(item.value, set);
      // The grand total is one row, aggregate or not: its branch is made a
      // query of aggregates whatever its items are.
      if (set.empty() && cols.isEmpty()) value = QStringLiteral("CASE WHEN COUNT(*) >= 0 THEN ") + value + QStringLiteral(" END");
      cols << value + QStringLiteral(" AS ") + QuoteName(item.heading);
    }
    QString branch = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + u' ' + body;
    if (!set.empty()) {
      QStringList keys;
      for (int g : set) keys << planner.grouped[size_t(g)].words.Text();
      branch += QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", "));
    }
    if (!having.isEmpty()) branch += QStringLiteral(" HAVING ") + planner.branchText(having, set);
    branches << branch;
  }
  const int select = text.Keyword(root);
  // WITH ... before the query block
  const QString prefix = select > 0 ? text.Slice(0, select - 1) + u' ' : QString();
  QString sql = prefix + QStringLiteral("SELECT ") + (root.distinct ? QStringLiteral("DISTINCT ") : QString()) + QStringLiteral("* FROM (") +
                branches.join(QStringLiteral(" UNION ALL ")) + u')';
  if (!order->isEmpty()) sql += QStringLiteral(" ORDER BY ") + order->join(QStringLiteral(", "));
  TreePlan plan;
  plan.query = sql;
  return plan;
}

}  // namespace oradb::tree
