// Where in a table's definition the grammar stopped, as the server's error.
#include "db/tree/DefinitionStop.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/tree/GrammarStop.h"
#include "tidewell/SyntaxView.h"

namespace oradb {
namespace {

// The word the grammar stopped at (Count() where the text ran out or no word begins there).
int stopWord(const WordText& t, const tidewell::SyntaxError& stop) {
  if (stop.textRanOut) return t.Count();
  for (int k = 0; k < t.Count(); ++k)
    if (t.Begin(k) >= stop.at.begin) return k;
  return t.Count();
}

// The word after [schema.]name at k.
int afterName(const WordText& t, int k) { return t.IsSymbol(k + 1, ".") ? k + 3 : k + 1; }

bool startsConstraint(const WordText& t, int k) {
  for (const char* w : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN", "SUPPLEMENTAL", "PERIOD"})
    if (t.IsWord(k, w)) return true;
  return false;
}

// A stop inside a list of definitions whose items begin after `open` (the
// list's "(", or the word before a lone item, `bracketed` false): the item's
// name, its type or its other words.
[[noreturn]] void throwInList(const WordText& t, int open, int s, const tidewell::SyntaxError& stop, const QString& text,
                              bool bracketed = true) {
  int item = open + 1, depth = 0;
  for (int k = open + 1; k < s && k < t.Count(); ++k) {
    if (t.IsSymbol(k, "(")) ++depth;
    else if (t.IsSymbol(k, ")")) --depth;
    else if (depth == 0 && t.IsSymbol(k, ",")) item = k + 1;
  }
  const int at = s < t.Count() ? t.Begin(s) : int(text.size());
  // (A lone item the text ends before is no list left open.)
  if (depth > 0 || stop.expressionDue || (!bracketed && stop.textRanOut)) ThrowGrammarStop(stop, int(text.size()));
  if (s == item) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), at);
  if (s == item + 1 && t.IsName(item) && !startsConstraint(t, item)) throw EOraError(902, QStringLiteral("invalid datatype"), at);
  if (!bracketed) ThrowGrammarStop(stop, int(text.size()));
  throw EOraError(907, QStringLiteral("missing right parenthesis"), at);
}

[[noreturn]] void throwInCreate(const WordText& t, int s, const tidewell::SyntaxError& stop, const QString& text) {
  int table = 1;
  while (table < t.Count() && table < 5 && !t.IsWord(table, "TABLE")) ++table;
  const int at = s < t.Count() ? t.Begin(s) : int(text.size());
  if (s <= table) throw EOraError(901, QStringLiteral("invalid CREATE command"), at);
  const int after = afterName(t, table + 1);
  if (s < after) throw EOraError(903, QStringLiteral("invalid table name"), at);
  if (s == after) {
    if (stop.textRanOut) throw EOraError(906, QStringLiteral("missing left parenthesis"), at);
    throw EOraError(922, QStringLiteral("missing or invalid option"), at);
  }
  const int close = t.IsSymbol(after, "(") ? t.Closing(after) : -1;
  if (t.IsSymbol(after, "(") && (close < 0 || s < close)) throwInList(t, after, s, stop, text);
  // At the list's ")" an item was left short; CREATE TABLE ... AS query: the query's own errors.
  if (s == close || t.TopLevelWord(after, "AS") < s) ThrowGrammarStop(stop, int(text.size()));
  throw EOraError(922, QStringLiteral("missing or invalid option"), at);
}

}  // namespace

void ThrowDefinitionStop(const tidewell::SyntaxError& stop, const QString& text) {
  const WordText t(text);
  const int s = stopWord(t, stop);
  if (t.IsWord(0, "CREATE")) throwInCreate(t, s, stop, text);
  // ALTER TABLE name ADD | MODIFY ( definitions ) or a lone definition.
  const int action = t.IsWord(0, "ALTER") && t.IsWord(1, "TABLE") ? afterName(t, 2) : t.Count();
  if ((t.IsWord(action, "ADD") || t.IsWord(action, "MODIFY")) && s > action) {
    const int close = t.IsSymbol(action + 1, "(") ? t.Closing(action + 1) : -1;
    if (!t.IsSymbol(action + 1, "(")) throwInList(t, action, s, stop, text, false);
    if (close < 0 || s < close) throwInList(t, action + 1, s, stop, text);
  }
  ThrowGrammarStop(stop, int(text.size()));
}

}  // namespace oradb
