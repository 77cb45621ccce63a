// A MERGE's parts from the grammar's detailed view. The view places the
// target, its alias, the text between USING and ON, the ON condition, each
// SET item and DELETE WHERE, and the INSERT's lists; the rest is read off the
// tokens between those parts (the source's alias, the WHERE after the SET
// list or the VALUES, the items of the lists), never from a search of the
// whole text. A shape the view does not give throws std::logic_error.
#include "db/tree/MergeOutline.h"

#include "db/SqlWords.h"
#include "db/tree/TreeText.h"

#include <initializer_list>
#include <stdexcept>

namespace oradb {

namespace tree {

namespace {

using Span = MergeOutline::Span;

Span Tokens(const ViewText& text, int first, int last) {
  if (first < 0 || last < first) throw std::logic_error("empty part");
  return {text.Begin(first), text.End(last)};
}

// A dotted name's [schema.]table as the engine names them; both left empty for
// a link or a longer name.
void NamesOf(const ViewText& text, Span name, QString& schema, QString& table) {
  const QString written = text.Text(name);
  const std::vector<SyntaxWord> w = WordsOf(written);
  if (w.size() == 1 && IsName(w[0])) {
    table = NameOf(TextOf(written, w[0].span));
  } else if (w.size() == 3 && IsName(w[0]) && IsSymbol(written, w[1], ".") && IsName(w[2])) {
    schema = NameOf(TextOf(written, w[0].span));
    table = NameOf(TextOf(written, w[2].span));
  }
}

// The source: the tokens first..last between USING and ON.
MergeOutline::RowSource ReadSource(const ViewText& text, int first, int last) {
  MergeOutline::RowSource s;
  s.span = Tokens(text, first, last);
  int end = first;  // the table's or the query's last token
  if (text.Token(first) == u"(") {
    for (int depth = 0, t = first; t <= last; ++t) {
      if (text.Token(t) == u"(") ++depth;
      else if (text.Token(t) == u")" && --depth == 0) {
        end = t;
        break;
      }
    }
    if (text.Token(end) != u")") throw std::logic_error("source query left open");
    s.query = Tokens(text, first, end);
  } else {
    // [schema.]table[@link], each name of a link dotted too
    while (end + 2 <= last && (text.Token(end + 1) == u"." || text.Token(end + 1) == u"@")) end += 2;
    s.name = Tokens(text, first, end);
    NamesOf(text, s.name, s.schema, s.table);
  }
  if (end < last) {
    if (end + 1 != last) throw std::logic_error("source");
    s.alias = Tokens(text, last, last);
    s.aliasName = NameOf(text.Token(last));
  }
  return s;
}

// A condition after token `after` opened by WHERE, up to the nearest of
// `stops` after it or the statement's end; none without a WHERE.
Span ArmCondition(const ViewText& text, int after, std::initializer_list<int> stops) {
  const int where = text.Next(after);
  if (!text.IsWord(where, "WHERE")) return {-1, -1};
  int stop = -1;
  for (int s : stops)
    if (s > where && (stop < 0 || s < stop)) stop = s;
  return Tokens(text, where + 1, stop >= 0 ? stop - 1 : text.LastSolid());
}

// The items of a parenthesised list, split at its own commas.
std::vector<Span> ListItems(const ViewText& text, const SyntaxNode& list) {
  const int open = text.First(list), close = text.Last(list);
  if (text.Token(open) != u"(" || text.Token(close) != u")") throw std::logic_error("list without its parentheses");
  std::vector<Span> items;
  int start = open + 1, depth = 0;
  for (int t = open + 1; t < close; ++t) {
    const QString w = text.Token(t);
    if (w == u"(") ++depth;
    else if (w == u")") --depth;
    else if (w == u"," && depth == 0) items.push_back(Tokens(text, start, t - 1)), start = t + 1;
  }
  items.push_back(Tokens(text, start, close - 1));
  return items;
}

MergeOutline::Matched ReadMatched(const ViewText& text, const SyntaxNode& arm, const SyntaxNode& update, int insertWhen) {
  MergeOutline::Matched m;
  m.when = text.Begin(text.Keyword(arm));
  for (const SyntaxNode* assign : Children(update, SyntaxKind::Assignment)) {
    if (assign->children.size() != 2) throw std::logic_error("SET item");
    MergeOutline::Assignment a;
    a.column = Tokens(text, text.First(assign->children[0]), text.Last(assign->children[0]));
    a.value = Tokens(text, text.First(assign->children[1]), text.Last(assign->children[1]));
    const QString column = text.Text(a.column);
    const std::vector<SyntaxWord> w = WordsOf(column);
    a.name = LastName(column);
    if (w.size() >= 3 && IsSymbol(column, w[w.size() - 2], ".")) a.qualifier = NameOf(TextOf(column, w[w.size() - 3].span));
    m.assignments.push_back(std::move(a));
  }
  const SyntaxNode* del = Child(update, SyntaxKind::Delete);
  const int deleteWord = del ? text.Keyword(*del) : -1;
  if (const std::vector<const SyntaxNode*> sets = Children(update, SyntaxKind::Assignment); !sets.empty())
    m.where = ArmCondition(text, text.Last(*sets.back()), {deleteWord, insertWhen});
  if (del) {
    m.deleteWord = text.Begin(deleteWord);
    if (const SyntaxNode* condition = Child(*del, SyntaxKind::Condition))
      m.deleteWhere = Tokens(text, text.First(*condition), text.Last(*condition));
  }
  return m;
}

MergeOutline::NotMatched ReadNotMatched(const ViewText& text, const SyntaxNode& arm, const SyntaxNode& insert, int matchedWhen) {
  MergeOutline::NotMatched m;
  m.when = text.Begin(text.Keyword(arm));
  if (const SyntaxNode* columns = Child(insert, SyntaxKind::Columns)) {
    m.columnList = Tokens(text, text.First(*columns), text.Last(*columns));
    m.columns = ListItems(text, *columns);
    for (const Span& c : m.columns) m.columnNames.push_back(LastName(text.Text(c)));
  }
  if (const SyntaxNode* values = Child(insert, SyntaxKind::Values)) {
    m.valueList = Tokens(text, text.First(*values), text.Last(*values));
    m.values = ListItems(text, *values);
    m.where = ArmCondition(text, text.Last(*values), {matchedWhen});
  }
  return m;
}

}  // namespace

MergeOutline ReadMerge(const ViewText& text, const SyntaxNode& root) {
  MergeOutline m;
  m.with = Child(root, SyntaxKind::With) != nullptr;
  const SyntaxNode& target = Needed(root, SyntaxKind::Target);
  const SyntaxNode& source = Needed(root, SyntaxKind::Source);
  const SyntaxNode& on = Needed(root, SyntaxKind::On);
  m.target.name = Tokens(text, text.First(target), text.Last(target));
  NamesOf(text, m.target.name, m.target.schema, m.target.table);
  m.target.span = m.target.name;
  if (const SyntaxNode* alias = Child(root, SyntaxKind::Alias)) {
    m.target.alias = Tokens(text, text.First(*alias), text.Last(*alias));
    m.target.aliasName = NameOf(text.Text(m.target.alias));
    m.target.span.second = m.target.alias.second;
  }
  m.source = ReadSource(text, text.Keyword(source) + 1, text.Keyword(on) - 1);
  m.on = Tokens(text, text.First(on), text.Last(on));

  const SyntaxNode* matchedArm = Child(root, SyntaxKind::WhenMatched);
  const SyntaxNode* insertArm = Child(root, SyntaxKind::WhenNotMatched);
  const SyntaxNode* update = matchedArm ? Child(*matchedArm, SyntaxKind::Update) : nullptr;
  const SyntaxNode* insert = insertArm ? Child(*insertArm, SyntaxKind::Insert) : nullptr;
  m.unread = (matchedArm && !update) || (insertArm && !insert);
  if (update) m.matched = ReadMatched(text, *matchedArm, *update, insertArm ? text.Keyword(*insertArm) : -1);
  if (insert) m.notMatched = ReadNotMatched(text, *insertArm, *insert, matchedArm ? text.Keyword(*matchedArm) : -1);
  return m;
}

}  // namespace tree

std::optional<MergeOutline> MergeOutlineOf(const QString& sql) {
  const std::optional<tidewell::SyntaxTree> view = tidewell::ParseOracleStatement(sql.toStdU16String());
  if (!view || view->root.children.size() != 1 || view->root.children.front().kind != tidewell::SyntaxKind::Merge) return std::nullopt;
  try {
    return tree::ReadMerge(tree::ViewText(sql, view->tokens), view->root.children.front());
  } catch (const std::logic_error&) {  // a shape the reader does not know
    return std::nullopt;
  }
}

}  // namespace oradb
