// The node-building helpers of the T-SQL grammar's rule actions that the shared ones (the
// query, join, alias, call and expression helpers) do not cover. Every node is made through
// the parser's node factory.
#pragma once

#include "model/Parser.h"
#include "model/ParserValue.h"
#include "tree/SmallNodes.h"

class TLz_DummyNode;
class TLz_Attr;
class TLz_TypeName;

// A non-reserved word the grammar took as a keyword (GO as the batch separator) is laid out as
// a keyword. Answers the token.
TSourceToken* Keyword(TSourceToken* word);
// Marks a method name after "." or "::" as a function name that keeps its written letter case.
TSourceToken* KeepsCase(TSourceToken* method);
// Marks one of the xml method keywords standing as a name: as a function name it is written in
// small letters.
void MarkXmlMethodWord(TSourceToken* word);
// The absent NULLS FIRST/LAST part of a sort item (T-SQL has none).
TLz_DummyNode* NoNulls(TLzCustomParser* p);
// A set operation; ALL after INTERSECT, EXCEPT or MINUS is kept in _all.
TLz_Node* MssqlSetOp(TLzCustomParser* p, TSourceToken* op, TSourceToken* all, TLz_Node* left, TLz_Node* right);
// COMPUTE, FOR and OPTION after a query: node1, node2 and node3 of the holder.
TLz_DummyNode* MssqlTrailing(TLzCustomParser* p, TLz_Node* compute, TLz_Node* forClause, TLz_Node* option);
void MssqlAttachTrailing(TLz_Node* query, TLz_DummyNode* trailing);
// OFFSET value ROW|ROWS [FETCH FIRST|NEXT value ROW|ROWS ONLY] after ORDER BY: one holder of all
// its tokens (the values' too, comments aside), in text order; fetch is a holder of FETCH's part.
TLz_DummyNode* MssqlOffsetFetch(TLzCustomParser* p, TSourceToken* offset, TLz_Node* value, TSourceToken* rows,
                                TLz_DummyNode* fetch);
TLz_DummyNode* MssqlFetchPart(TLzCustomParser* p, TSourceToken* fetch, TSourceToken* first, TLz_Node* value,
                              TSourceToken* rows, TSourceToken* only);
// TRIM ( characters FROM value ): a call whose one argument is the two values joined by FROM;
// nullptr (and a syntax error) when the called name is not TRIM.
TLz_Node* MssqlTrimFrom(TLzCustomParser* p, TLz_Attr* name, TSourceToken* lparen, TLz_Node* characters, TSourceToken* from,
                        TLz_Node* value, TSourceToken* rparen);
// value << count, value >> count: the scanner reads the operators as a label's brackets; they
// are laid out as the operators they are here.
TLz_Node* MssqlShift(TLzCustomParser* p, TLz_Node* value, TSourceToken* shift, TLz_Node* count);
// TRIM ( side argument ): side LEADING, TRAILING or BOTH, argument the value or "characters FROM
// value"; nil (with a syntax error) when the call is no TRIM.
TLz_Node* MssqlTrimSide(TLzCustomParser* p, TLz_Attr* name, TSourceToken* lparen, TSourceToken* side, TLz_Node* argument,
                        TSourceToken* rparen);
// PARSE / TRY_PARSE ( value AS type [USING culture] ): a cast whose argument carries the culture.
TLz_Node* MssqlParseCall(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* value, TSourceToken* asTok,
                         TLz_TypeName* type, TSourceToken* usingTok, TLz_Node* culture, TSourceToken* rparen);
// ORDER BY of a query, with the OFFSET clause the sort holder carries (node1) made the query's
// row-limiting clause.
void MssqlAttachSort(TLz_Node* query, TLz_DummyNode* sort);
// ";" WITH ...: the semicolon that T-SQL asks for before a WITH query.
void SetSemicolonBeforeWith(TLz_Node* query, TSourceToken* semicolon);

TLz_Node* MakeTop(TLzCustomParser* p, TSourceToken* top, TSourceToken* lparen, TLz_Node* operand, TSourceToken* rparen,
                  TSourceToken* percent, TLz_DummyNode* withTies);
void SetTop(TLz_Node* query, TLz_Node* top);

TLz_Node* MakeCompute(TLzCustomParser* p, TSourceToken* compute, TLz_List* aggregates, TSourceToken* by, TLz_List* byList);
TLz_Node* MakeComputeClause(TLzCustomParser* p, TLz_Node* clause, TLz_Node* item);
TLz_Node* MakeForClause(TLzCustomParser* p, TSourceToken* forTok, TSourceToken* word, TLz_DummyNode* xmlMode);
void AddXmlDirectives(TLz_Node* forClause, TLz_List* directives);
// A word of a window frame that the scanner reads as a name (RANGE, UNBOUNDED, ROW): true, and
// the word is then a keyword, when the token is that word.
bool MssqlFrameWord(TSourceToken* word, const std::u16string& expected);
// PRECEDING or FOLLOWING after a frame's start, made a keyword; false for any other word.
bool MssqlFrameDirection(TSourceToken* word);
// FOR JSON AUTO | PATH [, option ...]: nullptr when the word after FOR is not JSON.
TLz_Node* MakeForJsonClause(TLzCustomParser* p, TSourceToken* forTok, TSourceToken* json, TLz_DummyNode* mode,
                            TLz_List* options);
// A FOR JSON option that the scanner reads as a name (INCLUDE_NULL_VALUES, WITHOUT_ARRAY_WRAPPER):
// nullptr for any other word.
TLz_DummyNode* MakeJsonOption(TLzCustomParser* p, TSourceToken* word);
TLz_Node* MakeOptionClause(TLzCustomParser* p, TSourceToken* option, TSourceToken* lparen, TLz_List* hints,
                           TSourceToken* rparen);
TLz_Node* MakeQueryHint(TLzCustomParser* p, TSourceToken* word1, TSourceToken* word2);

// Table sources.
void SetJoinHint(TLz_Node* join, TSourceToken* hint);
TLz_Node* MakeTableHint(TLzCustomParser* p, TSourceToken* word, TSourceToken* second, TLz_List* values,
                        TSourceToken* rparen, TSourceToken* value);
void SetHints(TLzCustomParser* p, TLz_Node* tableRef, TSourceToken* with, TSourceToken* lparen, TLz_List* hints,
              TSourceToken* rparen);
TLz_Node* MakeMssqlSample(TLzCustomParser* p, TSourceToken* tablesample, TSourceToken* system, TSourceToken* lparen,
                          TSourceToken* number, TSourceToken* unit, TSourceToken* rparen);
void SetSampleRepeat(TLz_Node* sample, TSourceToken* repeatable, TSourceToken* lparen, TSourceToken* seed,
                     TSourceToken* rparen);
void SetSample(TLzCustomParser* p, TLz_Node* tableRef, TLz_Node* sample);
void SetTableAlias(TLz_Node* tableRef, TLz_Node* alias);
void SetAliasColumns(TLz_Node* alias, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen);
TLz_Node* MakeValuesTable(TLzCustomParser* p, TSourceToken* lparen, TSourceToken* values, TLz_List* rows,
                          TSourceToken* rparen);
TLz_Node* MakePivot(TLzCustomParser* p, TSourceToken* pivot, TSourceToken* lparen, TLz_Node* func, TSourceToken* valueColumn,
                    TSourceToken* forTok, TSourceToken* pivotColumn, TSourceToken* in, TSourceToken* lparen2,
                    TLz_List* values, TSourceToken* rparen2, TSourceToken* rparen, TLz_Node* alias);
// PIVOT or UNPIVOT after the table reference (one more after the first applies to its result).
void SetPivot(TLz_Node* tableRef, TLz_Node* pivot);

// Rowset functions (values as the grammar hands them on).
using V = TLzYYSType;
TLz_Node* MakeOpenRowSet(TLzCustomParser* p, const V& kw, const V& lp, const V& provider, const V& c1, const V& source,
                         const V& s1, const V& user, const V& s2, const V& password, const V& c2, const V& object,
                         const V& rp);
TLz_Node* MakeOpenRowSetProvider(TLzCustomParser* p, const V& kw, const V& lp, const V& provider, const V& c1,
                                 const V& providerString, const V& c2, const V& object, const V& rp);
TLz_Node* MakeOpenRowSetBulk(TLzCustomParser* p, const V& kw, const V& lp, const V& bulk, const V& file, const V& c1,
                             const V& single, TLz_DummyNode* formatFile, const V& rp);
void AppendBulkOptions(TLz_Node* openRowSet, TLz_List* options);
TLz_Node* MakeOpenXml(TLzCustomParser* p, const V& kw, const V& lp, const V& doc, const V& c1, const V& pattern,
                      const V& c2, const V& flags, const V& rp, TLz_DummyNode* with);
TLz_Node* MakeSchemaItem(TLzCustomParser* p, TSourceToken* column, TLz_TypeName* type, TSourceToken* pattern);
TLz_Node* MakeChangeTable(TLzCustomParser* p, const V& kw, const V& lp, const V& changes, TLz_Attr* table, const V& comma,
                          TLz_Node* version, const V& rp);
TLz_Node* MakeFullTextTable(TLzCustomParser* p, const V& kw, const V& lp, TLz_Attr* table, const V& c1, TLz_Node* columns,
                            const V& c2, TLz_Node* search);
// Ends a CONTAINSTABLE or FREETEXTTABLE reference with its ")", after any optional arguments.
void CloseFullTextTable(TLz_Node* fullText, TSourceToken* rparen);
void AddFullTextTail(TLzCustomParser* p, TLz_Node* fullText, TSourceToken* comma, TSourceToken* language, TSourceToken* value);

// Calls.
TLz_Node* MakeMethodCall(TLzCustomParser* p, TLz_Node* call, TSourceToken* dot, TSourceToken* method, TSourceToken* lparen,
                         TLz_List* args, TSourceToken* rparen);
// A method of a query in parentheses, (SELECT ... FOR XML PATH(''), TYPE).value('.', ...): an
// object access whose object is the query, so the query is read and laid out as any subquery.
TLz_Node* MakeQueryMethodCall(TLzCustomParser* p, TLz_Node* query, TSourceToken* dot, TSourceToken* method,
                              TSourceToken* lparen, TLz_List* args, TSourceToken* rparen);
// A further method after a method call: appended to a query's object access, or a call of its own.
TLz_Node* AppendMethodCall(TLzCustomParser* p, TLz_Node* call, TSourceToken* dot, TSourceToken* method, TSourceToken* lparen,
                           TLz_List* args, TSourceToken* rparen);
// A method call as an operand: an object access is already an expression.
TLz_Node* MethodCallOperand(TLzCustomParser* p, TLz_Node* call);
// CONTAINS ( columns , search ) and FREETEXT ( ... ): full-text predicates, conditions of their own.
TLz_Node* MakeFullTextPredicate(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* columns,
                                TSourceToken* comma, TLz_Node* search, TSourceToken* rparen);
// The LANGUAGE argument of CONTAINS or FREETEXT: a carrier of the word and its value, the third argument.
void AddFullTextLanguage(TLzCustomParser* p, TLz_Node* predicate, TSourceToken* comma, TSourceToken* language, TSourceToken* value);
// A data type: its kind from the type word (NATIONAL and VARYING as written); text, ntext, image
// and smallmoney have kinds of their own only when written bare.
TLz_TypeName* MssqlTypeName(TLzCustomParser* p, TSourceToken* national, TSourceToken* word, TSourceToken* varying,
                            bool bare);
// schema.name of a user-defined type.
TLz_TypeName* MssqlUserType(TLzCustomParser* p, TLz_Attr* schema, TSourceToken* dot, TSourceToken* name);
// XML ( [CONTENT | DOCUMENT] collection ); nullptr when the type word is not XML.
TLz_TypeName* MssqlXmlType(TLzCustomParser* p, TSourceToken* word, TSourceToken* lparen, TSourceToken* form,
                           TLz_Attr* collection, TSourceToken* rparen);
// NEXT VALUE FOR sequence: the sequence's name, holding the three words before it.
TLz_Attr* MssqlNextValueFor(TSourceToken* next, TSourceToken* value, TSourceToken* kwFor, TLz_Attr* sequence);
TLz_Node* MakeConvert(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_TypeName* type, TSourceToken* comma,
                      TLz_Node* expr, TSourceToken* comma2, TLz_Node* style, TSourceToken* rparen);
