// The node-building helpers of the MySQL grammar's own forms: LIMIT, the query tails, the select
// options, INTERVAL values and the MySQL shapes of INSERT, UPDATE and DELETE. The forms MySQL
// shares with the other dialects are built by the shared helpers (OracleGrammarActions.h,
// OracleDmlActions.h).
#pragma once

#include <initializer_list>
#include <string_view>

#include "model/Parser.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// LIMIT count | LIMIT offset , count | LIMIT count OFFSET offset.
TLz_Node* MySQLLimit(TLzCustomParser* p, TSourceToken* limit, TSourceToken* first, TSourceToken* separator,
                     TSourceToken* second);
// A query's ORDER BY, LIMIT and locking tail, attached to the query it follows.
void MySQLQueryTail(TLz_Node* query, TLz_DummyNode* sort, TLz_Node* limit, TLz_Node* locking);
// FOR UPDATE (type 3) and LOCK IN SHARE MODE (type 4), the words among the raw tokens.
TLz_Node* MySQLLocking(TLzCustomParser* p, int type, TSourceToken* w1, TSourceToken* w2, TSourceToken* w3,
                       TSourceToken* w4);
// The words after DISTINCT that steer the query (HIGH_PRIORITY, STRAIGHT_JOIN, ...): a select
// hints node of their tokens in list order (made for the first), filed in the query block.
TLz_Node* MySQLSelectHint(TLzCustomParser* p, TLz_Node* hints, TSourceToken* word);
void SetSelectHints(TLz_Node* query, TLz_Node* hints);
// A GROUP BY item with its ASC or DESC (or none).
TLz_Node* MySQLGroupItem(TLzCustomParser* p, TLz_Node* expr, TSourceToken* order);
// Gives a group item the alias written after it.
TLz_Node* MySQLGroupAlias(TLz_Node* item, TLz_Node* alias);
// A key part with a prefix length, col(10): the column in node1, "(" length ")" in token2..token4.
TLz_DummyNode* MySQLIndexPrefix(TLzCustomParser* p, TLz_Node* column, TSourceToken* lparen, TSourceToken* length,
                                TSourceToken* rparen);
// Gives a key part its ASC or DESC.
void SetIndexColumnOrder(TLz_DummyNode* column, TSourceToken* order);
// Named windows. A window (an analytic node made by MakeOver) that names another: OVER name,
// or the name first inside the parentheses. Answers the window.
TLz_Node* MySQLNamedWindow(TLz_Node* window, TSourceToken* name);
// The word before a parenthesised window (OVER after a call, AS in a WINDOW clause) filed as the
// window's first word. Answers the window.
TLz_Node* MySQLWindow(TSourceToken* word, TLz_Node* window);
// The WINDOW clause of a query block.
void SetMySQLWindowClause(TLz_Node* query, TLz_DummyNode* clause);
// USE | IGNORE | FORCE INDEX | KEY [scope] (names): an index hint node; the scope holder has FOR,
// JOIN | ORDER | GROUP and BY in token1..token3.
TLz_Node* MySQLIndexHint(TLzCustomParser* p, TSourceToken* verb, TSourceToken* indexOrKey, TLz_DummyNode* scope,
                         TSourceToken* lparen, TLz_List* names, TSourceToken* rparen);
// A table reference with its index hints; answers the reference.
TLz_Node* MySQLHintedTableRef(TLz_Node* ref, TLz_List* hints);
// LATERAL ( query ) alias: a derived table that may read the columns of the tables before it;
// the word and the parentheses stand around the query as TABLE ( ... ) does.
TLz_Node* MySQLLateralRef(TLzCustomParser* p, TSourceToken* lateral, TSourceToken* lparen, TLz_Node* query,
                          TSourceToken* rparen, TLz_Node* alias);
// INTO before or after FROM.
void SetIntoAfterFrom(TLz_Node* query, TLz_DummyNode* into);
// The word is one of `words` (compared without case).
bool MySQLIsOneOf(const TSourceToken* word, std::initializer_list<const char16_t*> words);
// How INTO OUTFILE writes the rows (FIELDS TERMINATED BY ',' ..., LINES ...): MySQLExportWords
// makes a run of an option's words, MySQLExportJoin puts the next option's run after it. A run
// writes its words in order, one blank apart.
TLz_Node* MySQLExportWords(TLzCustomParser* p, std::initializer_list<TSourceToken*> words);
TLz_Node* MySQLExportJoin(TLz_Node* run, TLz_Node* next);
// A name standing alone in an expression: when it is one of the date and time words that MySQL
// reads as a call without parentheses (CURRENT_TIMESTAMP, CURRENT_DATE, LOCALTIME ...), its word
// is laid out as the keyword it is. Answers the name.
TLz_Attr* MySQLNiladicWord(TLz_Attr* name);
// GROUP_CONCAT ( [DISTINCT] values [ORDER BY items] [SEPARATOR 's'] ): a call whose one argument
// holds the parts; order holds ORDER and BY in token1 and token2 and the items in list1,
// separator the word and the string in token1 and token2.
TLz_Node* MySQLGroupConcat(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TSourceToken* distinct,
                           TLz_List* values, TLz_DummyNode* order, TLz_DummyNode* separator, TSourceToken* rparen);
// The target type of CAST and CONVERT; the parts a type does not have are null.
TLz_Node* MySQLCastType(TLzCustomParser* p, TSourceToken* sign, TSourceToken* type, TSourceToken* lparen = nullptr,
                        TSourceToken* precision = nullptr, TSourceToken* comma = nullptr, TSourceToken* scale = nullptr,
                        TSourceToken* rparen = nullptr);
// CHARSET name or CHARACTER SET name (set null for CHARSET) filed into a CAST's CHAR type.
// ARRAY after a CAST's type; answers the type.
TLz_Node* MySQLCastArray(TLz_Node* type, TSourceToken* array);
TLz_Node* MySQLCastCharset(TLz_Node* type, TSourceToken* charset, TSourceToken* set, TSourceToken* name);
// CAST ( value AS type ): one argument holding the value, AS and the type.
TLz_Node* MySQLCast(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* value, TSourceToken* as,
                    TLz_Node* type, TSourceToken* rparen);
// CONVERT ( value , type ): the value and the type are the two arguments.
TLz_Node* MySQLConvert(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* value,
                       TSourceToken* comma, TLz_Node* type, TSourceToken* rparen);
// INTERVAL value unit.
TLz_Node* MySQLInterval(TLzCustomParser* p, TSourceToken* interval, TLz_Node* value, TSourceToken* unit);
// True when a query's DISTINCT node holds no word (no ALL, DISTINCT or DISTINCTROW).
bool MySQLNoDistinct(TLz_Node* distinct);
// TIMESTAMPADD(unit, a, b) or TIMESTAMPDIFF(unit, a, b): a call of three arguments, the unit
// first as a keyword constant.
TLz_Node* MySQLTimestampCall(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TSourceToken* unit,
                             TSourceToken* comma1, TLz_Node* a, TSourceToken* comma2, TLz_Node* b, TSourceToken* rparen);
// INSERT [INTO] target source: the rows of a VALUES list after the first stand in the same list.
TLz_Node* MySQLInsertRows(TLzCustomParser* p, TSourceToken* values, TLz_List* rows);
// INSERT or REPLACE, its modifiers, INTO and the target, held until the statement is made: token1
// the verb, token2 LOW_PRIORITY, DELAYED or HIGH_PRIORITY, token3 IGNORE, token4 INTO, node1 the
// target.
TLz_DummyNode* MySQLInsertHead(TLzCustomParser* p, TSourceToken* verb, TSourceToken* priority, TSourceToken* ignore,
                               TSourceToken* into, TLz_Node* target);
// AS row: token1 AS, token2 the row's name.
TLz_DummyNode* MySQLRowAlias(TLzCustomParser* p, TSourceToken* as, TSourceToken* name);
// Whether a word the parser reads as a name is DELAYED.
// MATCH ( columns ) AGAINST ( search [modifier] ): an expression, MATCH a call over the columns
// and AGAINST the operator between it and the parenthesised search; the
// modifier's words (holder raw tokens: IN NATURAL LANGUAGE MODE [WITH QUERY EXPANSION], IN BOOLEAN
// MODE, WITH QUERY EXPANSION) follow the search. Null when AGAINST or a word of the modifier
// that is no keyword here is another word.
TLz_Node* MySQLMatchAgainst(TLzCustomParser* p, TSourceToken* match, TSourceToken* lparen, TLz_List* columns,
                            TSourceToken* rparen, TSourceToken* against, TSourceToken* lparen2, TLz_Node* search,
                            TLz_DummyNode* modifier, TSourceToken* rparen2);
// Whether a word read as a name is the given word (any case).
bool IsMySQLWord(const TSourceToken* word, std::u16string_view text);
// NOWAIT, or SKIP LOCKED, after a locking read; RECURSIVE after WITH. True (and the words laid
// out as keywords) when the names are those words.
bool MySQLLockWait(TSourceToken* first, TSourceToken* second);
bool MySQLRecursiveWord(TSourceToken* word);
// WITH and its entries before an UPDATE or a DELETE: they belong to that statement.
void MySQLDmlWith(TLz_Node* statement, TSourceToken* with, TLz_List* entries);
bool IsMySQLDelayed(const TSourceToken* word);
// The statement of a head, with a source or (INSERT ... SET a = 1, ...) the SET word and the
// assignments, and the ON DUPLICATE KEY UPDATE clause when there is one.
TLz_Node* MySQLInsert(TLzCustomParser* p, TLz_DummyNode* head, TLz_Node* source, TSourceToken* set,
                      TLz_List* assignments, TLz_DummyNode* onDuplicate);
// UPDATE tables SET assignments [WHERE c] [ORDER BY ...] [LIMIT n].
TLz_Node* MySQLUpdate(TLzCustomParser* p, TSourceToken* update, TLz_List* tables, TSourceToken* set,
                      TLz_List* assignments, TLz_DummyNode* where, TLz_DummyNode* sort, TLz_Node* limit);
// DELETE [FROM] tables [FROM | USING tables] [WHERE c] [ORDER BY ...] [LIMIT n].
TLz_Node* MySQLDelete(TLzCustomParser* p, TSourceToken* del, TSourceToken* from, TLz_List* deleted,
                      TSourceToken* fromOrUsing, TLz_List* referenced, TLz_DummyNode* where, TLz_DummyNode* sort,
                      TLz_Node* limit);
// DROP [TEMPORARY] TABLE [IF EXISTS] names [RESTRICT | CASCADE].
// The LOW_PRIORITY, QUICK and IGNORE words after UPDATE or DELETE filed into its node.
TLz_Node* MySQLModifiers(TLz_Node* statement, TLz_DummyNode* modifiers);
// A parenthesised join with an alias: the alias on the nested join node.
TLz_Node* MySQLAliasedJoin(TLz_Node* join, TLz_Node* alias);
// A join without a condition, t JOIN <right>, whose right side was read as a chain of joins
// (the parser holds off ending it, so that a later ON can close it around a nested join):
// regrouped to the left, (t JOIN a) JOIN b ..., down the chain's left edge. The order of the
// tokens does not change; parenthesised joins are kept as they are.
TLz_Node* MySQLConditionlessJoin(TLz_Node* join);
TLz_Node* MySQLDropTable(TLzCustomParser* p, TSourceToken* drop, TSourceToken* temporary, TSourceToken* table,
                         TLz_DummyNode* ifExists, TLz_List* names, TSourceToken* behavior);
