// The type pass's outline road: the grammar's operands found among the tokens.
#include "db/ExpressionPlaces.h"

#include <algorithm>
#include <map>
#include <optional>

namespace oradb {
namespace {

using Span = StatementOutline::Span;
constexpr TokenRange kNone{-1, -1};

// The tokens by where they begin and end in the text.
class TokenAt {
public:
  explicit TokenAt(const SqlTokens& v) : v(v) {
    for (int i = 0; i < int(v.size()); ++i) {
      begins.emplace(v[i].pos, i);
      ends.emplace(v[i].pos + v[i].len, i + 1);
    }
  }

  // The tokens that cover the span exactly.
  std::optional<TokenRange> range(Span s) const {
    const auto b = begins.find(s.first), e = ends.find(s.second);
    if (s.first < 0 || b == begins.end() || e == ends.end() || b->second >= e->second) return std::nullopt;
    return TokenRange{b->second, e->second};
  }
  // The one token the span is; -1 when it is not one token.
  int token(Span s) const {
    const std::optional<TokenRange> r = range(s);
    return r && r->second == r->first + 1 ? r->first : -1;
  }
  // The token of the word `w` at the span, or right after it when the span is
  // a NOT before it; -1 otherwise.
  int wordAt(Span s, const char* w) const {
    const int k = token(s);
    if (k >= 0 && v[k].isWord(w)) return k;
    return k >= 0 && k + 1 < int(v.size()) && v[k].isWord("NOT") && v[k + 1].isWord(w) ? k + 1 : -1;
  }

  const SqlTokens& v;

private:
  std::unordered_map<int, int> begins, ends;
};

// Every span as tokens; nullopt when one of them does not stand on the tokens.
template <size_t N>
std::optional<std::array<TokenRange, N>> rangesOf(const TokenAt& at, const std::vector<Span>& spans, size_t from = 0) {
  if (spans.size() != from + N) return std::nullopt;
  std::array<TokenRange, N> out;
  for (size_t i = 0; i < N; ++i) {
    const std::optional<TokenRange> r = at.range(spans[from + i]);
    if (!r) return std::nullopt;
    out[i] = *r;
  }
  return out;
}

std::optional<std::vector<TokenRange>> listOf(const TokenAt& at, const std::vector<Span>& spans) {
  std::vector<TokenRange> out;
  for (const Span& s : spans) {
    const std::optional<TokenRange> r = at.range(s);
    if (!r) return std::nullopt;
    out.push_back(*r);
  }
  return out;
}

void placeCompared(const TokenAt& at, const StatementOutline::Compared& c, ExpressionPlaces& p) {
  using C = StatementOutline::Compared;
  if (c.kind == C::Comparison) {
    const int op = at.token(c.keyword);
    const auto sides = rangesOf<2>(at, c.operands);
    if (op >= 0 && IsComparisonOperator(at.v[op]) && sides) p.comparisons.emplace(op, *sides);
  } else if (c.kind == C::Between) {
    const int between = at.wordAt(c.keyword, "BETWEEN");
    const auto parts = rangesOf<3>(at, c.operands);
    if (between >= 0 && parts) p.betweens.emplace(between, *parts);
  } else {
    const int in = at.wordAt(c.keyword, "IN");
    const auto parts = listOf(at, c.operands);
    if (in >= 0 && parts && !parts->empty()) p.ins.emplace(in, *parts);
  }
}

void placeCall(const TokenAt& at, const StatementOutline::Call& c, ExpressionPlaces& p) {
  const std::optional<TokenRange> name = at.range(c.name);
  if (!name) return;
  const int k = name->second - 1;
  const QString word = at.v[k].name();
  const bool listed = c.prefix.first < 0 && c.separator.first < 0 && !c.arguments.empty();
  const std::optional<std::vector<TokenRange>> arguments = listOf(at, c.arguments);
  if (!arguments) return;
  if (listed) p.arguments.emplace(k, *arguments);
  if (word == u"TRIM" && !arguments->empty()) p.trims.emplace(k, arguments->back());
  if (c.separator.first < 0 || arguments->size() != 2) return;
  if (word == u"CAST") p.casts.emplace(k, std::array<TokenRange, 2>{(*arguments)[0], (*arguments)[1]});
  if (word == u"EXTRACT") p.extracts.emplace(k, std::array<TokenRange, 2>{(*arguments)[0], (*arguments)[1]});
}

// An operand with a sign of its own in front is a number, whatever it signs.
TokenRange unsigned_(const TokenAt& at, Span s) {
  const std::optional<TokenRange> r = at.range(s);
  return r && !at.v[r->first].isOp("-") && !at.v[r->first].isOp("+") ? *r : kNone;
}

void placeChain(const TokenAt& at, const StatementOutline::OperatorChain& c, ExpressionPlaces& p) {
  if (c.operands.size() != c.operators.size() + 1) return;
  bool joinedLeft = true;  // the operand before the operator is all it has on its left
  for (size_t i = 0; i < c.operators.size(); ++i) {
    const int op = at.token(c.operators[i]);
    const bool concat = op >= 0 && at.v[op].isOp("||");
    if (concat) p.concatenated.emplace(op, std::array<TokenRange, 2>{joinedLeft ? unsigned_(at, c.operands[i]) : kNone, unsigned_(at, c.operands[i + 1])});
    joinedLeft = concat;
  }
}

// A query block's select items, each alias standing after its value (an AS between them).
void placeItems(const TokenAt& at, const StatementOutline::Query& q, ExpressionPlaces& p) {
  const int select = at.token({q.select, q.select + 6});
  if (select < 0 || !at.v[select].isWord("SELECT") || q.items.empty()) return;
  std::vector<ExpressionPlaces::SelectItem> items;
  for (const StatementOutline::Query::Item& i : q.items) {
    const std::optional<TokenRange> item = at.range(i.span);
    if (!item) return;
    ExpressionPlaces::SelectItem placedItem{*item, *item, QString()};
    if (i.alias.first >= 0) {
      const std::optional<TokenRange> alias = at.range(i.alias);
      if (!alias || alias->second != item->second) return;
      placedItem.value.second = alias->first - (at.v[alias->first - 1].isWord("AS") ? 1 : 0);
      placedItem.alias = i.aliasName;
      if (placedItem.value.second <= item->first) return;
    }
    items.push_back(std::move(placedItem));
  }
  p.selectItems.emplace(select, std::move(items));
}

// The SELECT tokens of the query blocks that make up a set operation's
// operand (not those of queries within them): the first and the last.
std::optional<std::array<int, 2>> outerSelects(const TokenAt& at, const StatementOutline& o, Span operand) {
  const auto inside = [&](Span s) { return operand.first <= s.first && s.second <= operand.second; };
  std::optional<std::array<int, 2>> found;
  for (const StatementOutline::Query& q : o.queries) {
    if (!inside(q.span) || (q.parent >= 0 && inside(o.queries[size_t(q.parent)].span))) continue;
    const int select = at.token({q.select, q.select + 6});
    if (select < 0) return std::nullopt;
    if (!found) found = std::array<int, 2>{select, select};
    (*found)[0] = std::min((*found)[0], select), (*found)[1] = std::max((*found)[1], select);
  }
  return found;
}

// An ORDER BY's keys and items, by the ORDER before its first item.
void placeOrder(const TokenAt& at, const std::vector<Span>& keys, const std::vector<Span>& items, int select, bool compound,
                ExpressionPlaces& p) {
  ExpressionPlaces::OrderList list{{}, {}, select, compound};
  if (keys.empty() || keys.size() != items.size()) return;
  const std::optional<std::vector<TokenRange>> k = listOf(at, keys), i = listOf(at, items);
  if (!k || !i) return;
  const int order = i->front().first - 2;
  if (order < 0 || !at.v[order].isWord("ORDER") || !at.v[order + 1].isWord("BY")) return;
  list.keys = *k, list.items = *i;
  p.orders.emplace(order, std::move(list));
}

void placeSetOperation(const TokenAt& at, const StatementOutline& o, const StatementOutline::SetOperation& s, ExpressionPlaces& p) {
  const int word = at.token(s.word);
  if (word < 0 || s.operands.size() != 2) return;
  const std::optional<std::array<int, 2>> left = outerSelects(at, o, s.operands[0]), right = outerSelects(at, o, s.operands[1]);
  if (!left || !right) return;
  p.setOperands.emplace(word, std::array<int, 2>{(*left)[1], (*right)[0]});
  placeOrder(at, s.orderKeys, s.orderItems, (*left)[0], true, p);
}

// A query block's row sources; none when one of them does not stand on the tokens.
void placeSources(const TokenAt& at, int select, const StatementOutline::Query& q, ExpressionPlaces& p) {
  using Source = StatementOutline::Query::Source;
  std::vector<ExpressionPlaces::RowSource> sources;
  for (const Source& s : q.joined) {
    const std::optional<TokenRange> r = at.range(s.span);
    if (!r) return;
    ExpressionPlaces::RowSource placedSource{s.name, s.schema, s.table, -1};
    if (s.kind == Source::Query) {
      const int open = r->first;
      if (!(at.v[open].kind == SqlToken::Kind::LParen && open + 1 < r->second)) return;
      if (at.v[open + 1].isWord("SELECT") || at.v[open + 1].isWord("WITH")) placedSource.query = open + 1;
    }
    sources.push_back(std::move(placedSource));
  }
  p.sources.emplace(select, std::move(sources));
}

void placeClauses(const TokenAt& at, const StatementOutline::Query& q, ExpressionPlaces& p) {
  const int select = at.token({q.select, q.select + 6});
  if (select < 0) return;
  if (q.from >= 0) placeSources(at, select, q, p);
  if (q.order >= 0) placeOrder(at, q.orderKeys, q.orderItems, select, false, p);
  const int group = at.token({q.group, q.group + 5});
  if (group >= 0 && at.v[group].isWord("GROUP"))
    if (const std::optional<std::vector<TokenRange>> keys = listOf(at, q.groupKeys); keys && !keys->empty()) p.groupKeys.emplace(group, *keys);
}

void placeCallOrders(const TokenAt& at, const StatementOutline::Call& c, ExpressionPlaces& p) {
  for (const StatementOutline::CallClause& clause : c.clauses) {
    std::vector<Span> keys, items;
    for (const StatementOutline::CallKey& k : clause.keys) keys.push_back(k.expression), items.push_back(k.item);
    placeOrder(at, keys, items, -1, false, p);
  }
}

bool within(Span inner, Span outer) {
  return outer.first >= 0 && outer.first <= inner.first && inner.second <= outer.second;
}

// Each query block's bounds and the block whose names it sees. A set
// operation's clauses after its operands close its last operand's block, so
// that block runs to where the set operation's text ends (and on, when the
// set operation is itself the last operand of another).
void placeBlocks(const TokenAt& at, const StatementOutline& o, ExpressionPlaces& p) {
  // A block's text may hold the parentheses around it; the block ends inside them.
  std::vector<int> opening(at.v.size(), -1), open;
  for (int i = 0; i < int(at.v.size()); ++i) {
    if (at.v[i].kind == SqlToken::Kind::LParen) open.push_back(i);
    else if (at.v[i].kind == SqlToken::Kind::RParen && !open.empty()) opening[size_t(i)] = open.back(), open.pop_back();
  }
  std::map<Span, int> ends;  // a set operation's or its last operand's end, by its span
  for (const StatementOutline::SetOperation& s : o.setOperations) {  // outer ones first
    if (s.operands.empty()) continue;
    const auto own = ends.find(s.span);
    ends[s.operands.back()] = own == ends.end() ? s.span.second : own->second;
  }
  for (const StatementOutline::Query& q : o.queries) {
    const int select = at.token({q.select, q.select + 6});
    if (select < 0 || !at.v[select].isWord("SELECT")) continue;
    const auto extended = ends.find(q.span);
    const std::optional<TokenRange> text = at.range({q.select, extended == ends.end() ? q.span.second : extended->second});
    if (!text) continue;
    int end = text->second;
    while (end > select + 1 && at.v[end - 1].kind == SqlToken::Kind::RParen && opening[size_t(end - 1)] < select) --end;
    int parent = q.parent;
    while (parent >= 0 && within(q.span, o.queries[size_t(parent)].with)) parent = o.queries[size_t(parent)].parent;
    const int parentSelect = parent < 0 ? -1 : at.token({o.queries[size_t(parent)].select, o.queries[size_t(parent)].select + 6});
    if (parent >= 0 && parentSelect < 0) continue;
    p.blocks.emplace(select, ExpressionPlaces::Bounds{end, parentSelect});
  }
}

// The items of an UPDATE's SET list, each by its =.
void placeAssignments(const TokenAt& at, const StatementOutline& o, ExpressionPlaces& p) {
  std::unordered_map<int, TokenRange> placed;
  if (o.write && o.write->kind == StatementOutline::Write::Update)
    for (const StatementOutline::Write::Assignment& a : o.write->assignments) {
      const std::optional<TokenRange> value = at.range(a.value);
      if (!value || value->first < 1 || !at.v[value->first - 1].isOp("=")) return;
      placed.emplace(value->first - 1, *value);
    }
  p.assignments = std::move(placed);
}

// The table the statement's UPDATE or DELETE writes into.
void placeTarget(const TokenAt& at, const StatementOutline& o, ExpressionPlaces& p) {
  if (!o.write || o.write->kind == StatementOutline::Write::Insert || !o.target || o.target->table.isEmpty()) return;
  if (at.v.empty() || !(at.v[0].isWord("UPDATE") || at.v[0].isWord("DELETE")) || !at.range(o.target->name)) return;
  const StatementOutline::Target& t = *o.target;
  p.written = 0;
  p.target = {t.aliasName.isEmpty() ? t.table : t.aliasName, t.schema, t.table, -1};
}

// A MERGE's target and source, its SET items and the values its INSERT
// writes; none when a part does not stand on the tokens.
void placeMerge(const TokenAt& at, const MergeOutline& m, ExpressionPlaces& p) {
  if (at.v.empty() || !at.v[0].isWord("MERGE") || m.target.table.isEmpty() || !at.range(m.target.name)) return;
  TokenRange apart{-1, -1};
  const std::optional<TokenRange> source = at.range(m.source.span);
  if (!source) return;
  ExpressionPlaces::RowSource s{m.source.Name(), m.source.schema, m.source.table, -1};
  if (m.source.query.first >= 0) {
    const std::optional<TokenRange> query = at.range(m.source.query);
    if (!query) return;
    int first = query->first;
    while (first + 1 < query->second && at.v[first].kind == SqlToken::Kind::LParen) ++first;
    if (at.v[first].isWord("SELECT") || at.v[first].isWord("WITH")) s.query = first;
    apart = *query;
  }
  std::unordered_map<int, TokenRange> assigned;
  std::vector<ExpressionPlaces::Written> written;
  if (m.matched)
    for (const MergeOutline::Assignment& a : m.matched->assignments) {
      const std::optional<TokenRange> value = at.range(a.value);
      if (!value || value->first < 1 || !at.v[value->first - 1].isOp("=")) return;
      assigned.emplace(value->first - 1, *value);
      written.push_back({a.name, *value});
    }
  if (m.notMatched && m.notMatched->columns.size() == m.notMatched->values.size())
    for (size_t i = 0; i < m.notMatched->values.size(); ++i) {
      const std::optional<TokenRange> value = at.range(m.notMatched->values[i]);
      if (!value) return;
      written.push_back({m.notMatched->columnNames[i], *value});
    }
  p.written = 0;
  p.target = {m.target.Name(), m.target.schema, m.target.table, -1};
  p.mergeSource = std::move(s);
  p.apart = apart;
  p.assignments = std::move(assigned);
  p.writtenValues = std::move(written);
}

// The WITH entries, each with the first word of its query past the
// parentheses around it; none when one does not stand on the tokens.
void placeWithEntries(const TokenAt& at, const StatementOutline& outline, ExpressionPlaces& p) {
  std::vector<ExpressionPlaces::WithEntry> entries;
  for (const StatementOutline::WithEntry& w : outline.withEntries) {
    const std::optional<TokenRange> query = at.range(w.query);
    if (!query || at.token(w.name) < 0) return;
    int first = query->first;
    while (first + 1 < query->second && at.v[first].kind == SqlToken::Kind::LParen) ++first;
    entries.push_back({w.table, w.columns, first});
  }
  p.withEntries = std::move(entries);
}

}  // namespace

ExpressionPlaces PlacesFromOutline(const StatementOutline& outline, const SqlTokens& tokens) {
  const TokenAt at(tokens);
  ExpressionPlaces p;
  for (const StatementOutline::Compared& c : outline.compared) placeCompared(at, c, p);
  for (const StatementOutline::Escape& e : outline.escapes) {
    const std::optional<TokenRange> value = at.range(e.value);
    if (!value) continue;
    const int like = value->second;
    const int word = like < int(tokens.size()) && tokens[like].isWord("LIKE") ? like
                   : like + 1 < int(tokens.size()) && tokens[like].isWord("NOT") && tokens[like + 1].isWord("LIKE") ? like + 1 : -1;
    if (word >= 0) p.likes.emplace(word, *value);
  }
  for (const StatementOutline::Call& c : outline.calls) placeCall(at, c, p), placeCallOrders(at, c, p);
  for (const StatementOutline::SetOperation& s : outline.setOperations) placeSetOperation(at, outline, s, p);
  for (const StatementOutline::OperatorChain& c : outline.operatorChains) placeChain(at, c, p);
  for (const StatementOutline::Query& q : outline.queries) placeItems(at, q, p), placeClauses(at, q, p);
  for (const StatementOutline::PseudoColumn& c : outline.pseudoColumns)
    if (const int k = at.token(c.span); k >= 0 && !c.names.empty()) p.pseudoColumns.emplace(k, c.names.front());
  placeBlocks(at, outline, p);
  placeTarget(at, outline, p);
  placeAssignments(at, outline, p);
  if (outline.merge) placeMerge(at, *outline.merge, p);
  placeWithEntries(at, outline, p);
  return p;
}

}  // namespace oradb
