// The layout of administrative statements read as their words (databases, logins, users and
// roles, partitioning, index maintenance, backups, events, prepared statements, aliases ...):
// the grammars take their first words and keep the rest as a run of tokens, and this gives
// the run the shape of the statements read word by word. The dialect names the words; the
// rules here are the same for every dialect.
#pragma once

#include <initializer_list>
#include <vector>

class TSourceToken;

struct TLzAdminWords {
    // Words that begin a clause line of their own (when they stand outside parentheses, not
    // after "=" or "," and not right after another clause word).
    std::initializer_list<const char16_t*> clauses;
    // Words after which no clause word breaks again (WITH of the option tail: RESTORE ... WITH
    // MOVE 'a' TO 'b' keeps its TO on the WITH line).
    std::initializer_list<const char16_t*> tail;
    // Option words written as keywords (the keyword case option applies to them).
    std::initializer_list<const char16_t*> options;
    // Clause words that make a clause alone (an event's ENABLE): a clause word right after one
    // still starts its own line, where after any other it stays on the line (FOR VALUES).
    std::initializer_list<const char16_t*> alone = {};
};

// The solid words of a statement's run, without a final ";".
std::vector<TSourceToken*> LzAdminSolidWords(const std::vector<TSourceToken*>& tokens);

// Lays the statement out: its option words (bare words, not quoted nor part of a dotted name,
// whose text is one of `rules.options`) become keywords, and each clause word after the first
// `head` words starts a line one indent (the layout's indent option) in.
void LzLayOutAdminStatement(const std::vector<TSourceToken*>& words, const TLzAdminWords& rules, std::size_t head);

// The statement has its head words (verb, kind and name) and its parentheses close in order:
// a run that is not is kept as typed rather than laid out as if it were whole.
bool LzAdminWordsAreWhole(const std::vector<TSourceToken*>& words, std::size_t head);

// True when the word's text is one of `words` (letter case aside).
bool LzIsOneOfWords(const TSourceToken* t, std::initializer_list<const char16_t*> words);
