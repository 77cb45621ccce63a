#pragma once
// What the tree planners share: the source text under nodes and between
// tokens of a parsed statement, neighbouring tokens, and the refusal of forms
// the engine cannot run exactly. Internal to db/tree.
#include "db/tree/OracleTree.h"

#include <QString>

#include <functional>
#include <optional>

class TCustomSqlStatement;
class TLz_Node;
class TSourceToken;

namespace oradb::tree {

// The text of tokens from..to (both included) as written, trimmed.
QString Slice(TSourceToken* from, TSourceToken* to);
// The text a node covers; empty for nil.
QString NodeText(TLz_Node* node);
// The text strictly between two tokens.
QString Between(TSourceToken* after, TSourceToken* before);
// The next / previous token that is no blank and no comment (nil at the ends).
TSourceToken* NextSolid(TSourceToken* t);
TSourceToken* PrevSolid(TSourceToken* t);
// The last token of the statement t belongs to that is no blank, comment or ";".
TSourceToken* LastSolid(TSourceToken* t);
// A token's index in its statement's token list (for ordering tokens).
int TokenPlace(TSourceToken* t);
// An unquoted word, case-insensitively.
bool IsWord(TSourceToken* t, const char* word);

// Parses a one-statement text with the grammar and hands its statement to
// `use` when the grammar accepts it (false otherwise). The grammar's parse
// path keeps state of its own (options, the component pool): sessions on
// other threads take turns here.
bool WithParsedStatement(const QString& sql, const std::function<void(TCustomSqlStatement*)>& use);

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

// The planners, each for a statement of its kind; nullopt when the form is not covered.
std::optional<TreePlan> PlanMerge(TCustomSqlStatement* statement);
std::optional<TreePlan> PlanMultiTableInsert(TCustomSqlStatement* statement);
std::optional<TreePlan> PlanGroupingSets(TCustomSqlStatement* statement);

}  // namespace oradb::tree
