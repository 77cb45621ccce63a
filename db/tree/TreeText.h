#pragma once
// What the tree planners share: the library's detailed view of a statement
// read against its text (the text under a part, between tokens, neighbouring
// tokens), and the refusal of forms the engine cannot run exactly. Internal
// to db/tree. A view shape the planners do not expect throws
// std::logic_error, which PlanFromTree takes as "no plan".
#include "db/tree/MergeOutline.h"
#include "db/tree/OracleTree.h"

#include "tidewell/SyntaxView.h"

#include <QString>

#include <optional>
#include <vector>

namespace oradb::tree {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

// A statement's text with the tokens of its view. Tokens are numbered from 0
// in the order of the text; -1 is "none".
class ViewText {
 public:
  ViewText(const QString& sql, std::vector<tidewell::SyntaxSpan> tokens);

  // The text a part covers, trimmed; empty for nil.
  QString Of(const SyntaxNode* node) const;
  // The text of tokens from..to (both included) as written, trimmed.
  QString Slice(int from, int to) const;
  // The text strictly between two tokens, trimmed.
  QString Between(int after, int before) const;
  // The token a part begins / ends with, the token of its keyword (-1 without one).
  int First(const SyntaxNode& node) const;
  int Last(const SyntaxNode& node) const;
  int Keyword(const SyntaxNode& node) const;
  // The neighbouring token, -1 at the ends.
  int Next(int t) const { return t >= 0 && t + 1 < Count() ? t + 1 : -1; }
  int Prev(int t) const { return t > 0 ? t - 1 : -1; }
  // The last token other than a closing ";".
  int LastSolid() const;
  int Count() const { return int(fTokens.size()); }
  // An unquoted word, case-insensitively.
  bool IsWord(int t, const char* word) const;
  QString Token(int t) const;
  // Where a token begins and ends in the text.
  int Begin(int t) const;
  int End(int t) const;
  // The text of a span of the text, as written.
  QString Text(std::pair<int, int> span) const;

 private:
  int beginning(int offset) const;
  int ending(int offset) const;

  const QString& fSql;
  std::vector<tidewell::SyntaxSpan> fTokens;
};

// The first child of a kind (nil when none) and every child of a kind.
const SyntaxNode* Child(const SyntaxNode& node, SyntaxKind kind);
std::vector<const SyntaxNode*> Children(const SyntaxNode& node, SyntaxKind kind);
// The child of a kind that must be there.
const SyntaxNode& Needed(const SyntaxNode& node, SyntaxKind kind);

// ORA-03001 naming what the engine does not run.
[[noreturn]] void Refuse(const QString& what);
// The last part of a dotted name as the engine names it (upper case unless quoted).
QString LastName(const QString& dotted);
// Parentheses added in front until the text's parentheses balance.
QString Balanced(const QString& text);

// A step of a plan.
inline TreeStep Step(TreeStep::Kind kind, const QString& sql, bool counts = true) {
  TreeStep s;
  s.kind = kind;
  s.sql = sql;
  s.counts = counts;
  return s;
}

// The parts of a MERGE from its part of the view (see MergeOutline.h).
MergeOutline ReadMerge(const ViewText& text, const SyntaxNode& merge);

// The planners, each for a statement part of its kind; nullopt when the form is not covered.
std::optional<TreePlan> PlanMerge(const ViewText& text, const SyntaxNode& merge);
std::optional<TreePlan> PlanMultiTableInsert(const ViewText& text, const SyntaxNode& insert);
std::optional<TreePlan> PlanGroupingSets(const ViewText& text, const SyntaxNode& query);

}  // namespace oradb::tree
