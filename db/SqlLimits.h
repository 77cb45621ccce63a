#pragma once
// The server's limits on what one SQL statement may be written with, checked
// on its tokens before it is translated: names of at most 128 bytes that are
// never empty and hold no double quote (ORA-00972, ORA-01741, ORA-00904),
// string literals of at most 4,000 bytes (ORA-01704) and lists of at most
// 1,000 expressions after IN (ORA-01795). The engine would take each of them.
// Nesting is bounded too: every reader of the engine recurses into brackets,
// subqueries and CASE, and a deep enough text would overflow its stack, so
// more than kMaxNesting open levels are refused before any reader starts.
// A long run of operators is bounded too: a chain of arithmetic operators,
// though the engine computes it in one call per hundred operators, is held to
// the height of its operators, so the height of an expression (its runs of
// operators and its levels together) is bounded as well. A run of AND or of
// OR counts as high as the engine writes it: a long one in nested brackets
// (db/translate/LogicRuns.h), so generated conditions of thousands of arms
// are taken.
namespace oradb {

class WordText;

// Open parentheses and CASE expressions at most, together, at any point of a statement.
constexpr int kMaxNesting = 255;
// The height of one expression at most: each level of brackets or CASE counts
// one and each + - * / (a sign too) one more where it stands, a run of AND
// or OR its LogicRunHeight. SQLite takes no deeper condition either, so no
// text it could run is refused.
constexpr int kMaxExpressionHeight = 1000;
// A run of AND or of OR of this many operators or more is written with the
// operands between its first and last operator in nested brackets of at most
// kLogicRunFanOut operands each; a shorter run is written as it is.
constexpr int kLongLogicRun = 64;
constexpr int kLogicRunFanOut = 8;
// The height of a run of that many ANDs or ORs as the engine writes it.
int LogicRunHeight(int operators);
// Operators || in one part of an expression at most: a run of || is one call
// of at most 126 calls of 100 operands each, which the engine takes.
constexpr int kMaxConcatRun = 126 * 100 - 1;

// The deepest level a hierarchical query (CONNECT BY) may reach: the server
// keeps a stack entry per level of the walk and ends a walk that never stops
// with ORA-30009 when its memory runs out; the engine ends it here. A server
// may set it lower (tests do, to reach it quickly).
constexpr long long kDefaultHierarchyLevels = 10'000'000;
long long HierarchyLevelLimit();
void SetHierarchyLevelLimit(long long levels);
// Raises ORA-30009 when a walk at level is to go one level deeper than the limit.
void CheckHierarchyLevel(long long level);

// Raises EOraError (oraNestingTooDeep) at the word that opens one level too
// many, or that makes an expression higher or a run of || longer than the bounds.
void CheckNesting(const WordText& words);
// The nesting check and the limits above; raises EOraError at the offending word.
void CheckSqlLimits(const WordText& words);

}  // namespace oradb
