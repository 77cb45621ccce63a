#include "db/tree/StatementOutline.h"

#include "db/SqlLexer.h"
#include "db/tree/TreeText.h"

#include "tree/DottedName.h"
#include "core/LzVisitedAbs.h"
#include "tree/Node.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

#include <map>
#include <set>
#include <stdexcept>

namespace oradb {

namespace {

// Offsets of the tokens of one statement's list, checked against the text.
class Offsets {
public:
  explicit Offsets(const QString& text) : FText(text) {}

  int begin(TSourceToken* t) {
    if (!t || !t->Container) throw std::logic_error("token outside a list");
    std::vector<int>& starts = FStarts[t->Container];
    if (starts.empty()) {
      int at = 0;
      for (int i = 0; i < t->Container->Count(); ++i) {
        starts.push_back(at);
        at += int((*t->Container)[i]->SourceCode.size());
      }
    }
    const int i = tree::TokenPlace(t);
    const int at = starts[size_t(i)];
    if (FText.mid(at, int(t->SourceCode.size())) != QString::fromStdU16String(t->SourceCode))
      throw std::logic_error("token not where the text has it");
    return at;
  }
  int end(TSourceToken* t) { return begin(t) + int(t->SourceCode.size()); }
  StatementOutline::Span span(TLz_Node* node) {
    if (!node || !node->StartToken() || !node->EndToken()) throw std::logic_error("node without tokens");
    return {begin(node->StartToken()), end(node->EndToken())};
  }

private:
  const QString& FText;
  std::map<TSourceTokenList*, std::vector<int>> FStarts;
};

// Every query block and the write statement's record of a parse tree.
class Collector : public TLzVisitorAbs {
public:
  std::vector<TLz_SelectStmt*> selects;
  TLz_Node* write = nullptr;

  void PreExecute(TLzVisitedAbs* visited) override {
    TLz_Node* node = visited ? visited->AsNode() : nullptr;
    if (!node) return;
    if (auto* s = dynamic_cast<TLz_SelectStmt*>(node)) selects.push_back(s);
    else if (!write && (dynamic_cast<TLz_UpdateStmt*>(node) || dynamic_cast<TLz_DeleteStmt*>(node))) write = node;
  }
};

// The terms of a top-level AND chain.
void Conjuncts(TLz_Node* node, Offsets& at, StatementOutline::Block& b) {
  auto* e = dynamic_cast<TLzCustomExpression*>(node);
  if (e && e->oper == Expr_AND && e->lexpr && e->rexpr) {
    Conjuncts(e->lexpr, at, b);
    Conjuncts(e->rexpr, at, b);
    return;
  }
  b.conjuncts.push_back(at.span(node));
  b.comparisons.push_back(e && (e->oper == Expr_Comparison || e->oper == Expr_Between));
}

std::optional<StatementOutline::Block> BlockOf(TLz_SelectStmt* s, Offsets& at, const std::set<TLz_Node*>& operands) {
  if (s->op != sltNone || !s->whereClause || !s->SelectToken || !s->fromClause) return std::nullopt;
  StatementOutline::Block b;
  b.select = at.begin(s->SelectToken);
  b.from = at.begin(tree::PrevSolid(s->fromClause->StartToken()));
  b.where = at.begin(tree::PrevSolid(s->whereClause->StartToken()));
  Conjuncts(s->whereClause, at, b);
  b.stop = at.span(s->whereClause).second;
  for (TLz_Node* clause : {s->hierarchial_query_clause, static_cast<TLz_Node*>(s->groupClause), s->havingClause,
                           static_cast<TLz_Node*>(s->sortClause)})
    if (clause) b.stop = std::max(b.stop, at.span(clause).second);
  b.distinct = s->SelectDistinct && s->SelectDistinct->DistinctType != dtNone && s->SelectDistinct->DistinctType != dtAll;
  b.groups = s->groupClause || s->havingClause;
  b.orders = s->sortClause;
  b.setOperand = operands.count(s) > 0;
  return b;
}

StatementOutline::Target TargetOf(TLz_Node* write, Offsets& at) {
  TLz_Node* name = nullptr;
  TLz_AliasClause* aliasClause = nullptr;
  TLz_Attr* alias = nullptr;
  if (auto* u = dynamic_cast<TLz_UpdateStmt*>(write)) {
    name = u->_tableref ? u->_tableref->name : u->UpdateStmt_expr;
    aliasClause = u->_tableref ? u->_tableref->_newalias : nullptr;
    alias = u->alias;
  } else if (auto* d = dynamic_cast<TLz_DeleteStmt*>(write)) {
    name = d->_tableref ? d->_tableref->name : d->DeleteStmt_expr;
    aliasClause = d->_tableref ? d->_tableref->_newalias : nullptr;
    alias = d->alias;
  }
  if (!name) throw std::logic_error("write without its table");
  StatementOutline::Target t;
  t.name = at.span(name);
  const SqlTokens parts = SignificantTokens(tree::NodeText(name));
  if (parts.size() == 1) t.table = parts[0].name();
  else if (parts.size() == 3 && parts[1].kind == SqlToken::Dot) t.schema = parts[0].name(), t.table = parts[2].name();
  else throw std::logic_error("target is no [schema.]table");
  TSourceToken* a = aliasClause ? aliasClause->AliasToken() : alias ? alias->StartToken() : nullptr;
  if (a) {
    t.alias = {at.begin(a), at.end(a)};
    t.aliasName = tree::LastName(QString::fromStdU16String(a->SourceCode));
  }
  return t;
}

}  // namespace

std::optional<StatementOutline> OutlineFromTree(const QString& sql) {
  std::optional<StatementOutline> outline;
  tree::WithParsedStatement(sql, [&](TCustomSqlStatement* statement) {
    TLz_Node* root = statement->Root();
    if (!root) return;
    Collector found;
    root->Iterate(&found);
    Offsets at(sql);
    try {
      StatementOutline o;
      std::set<TLz_Node*> operands;
      for (TLz_SelectStmt* s : found.selects)
        if (s->op != sltNone) operands.insert({s->larg, s->rarg});
      for (TLz_SelectStmt* s : found.selects)
        if (std::optional<StatementOutline::Block> b = BlockOf(s, at, operands)) o.blocks.push_back(std::move(*b));
      if (found.write) {
        o.target = TargetOf(found.write, at);
        TLz_Node* where = nullptr;
        if (auto* u = dynamic_cast<TLz_UpdateStmt*>(found.write)) where = u->whereClause;
        else if (auto* d = dynamic_cast<TLz_DeleteStmt*>(found.write)) where = d->whereClause;
        if (where) {  // the row change's own WHERE: a block without SELECT and FROM
          StatementOutline::Block b;
          b.where = at.begin(tree::PrevSolid(where->StartToken()));
          Conjuncts(where, at, b);
          b.stop = at.span(where).second;
          o.blocks.push_back(std::move(b));
        }
      }
      outline = std::move(o);
    } catch (const std::logic_error&) {  // a tree shape not known here: no outline
    }
  });
  return outline;
}

}  // namespace oradb
