// The node-building helpers of the Oracle grammar's rule actions. Every node is made through
// the parser's node factory, so it belongs to the statement (or the parser) being parsed.
#pragma once

#include <cstddef>

#include "core/LzTypes.h"
#include "model/Parser.h"
#include "model/ParserValue.h"
#include "tree/SmallNodes.h"
#include "tree/TypeName.h"

class TLz_DummyNode;
class TLz_Attr;

// An operator token or an absent one.
struct TLzOpTok {
    TSourceToken* t;
    TLzOpTok(const TLzYYSType& v) : t(v.yyTSourceToken) {}
    TLzOpTok(std::nullptr_t) : t(nullptr) {}
};

// An operand node or an absent one.
struct TLzOperand {
    TLz_Node* n;
    TLzOperand(const TLzYYSType& v) : n(v.yyTLz_Node) {}
    TLzOperand(std::nullptr_t) : n(nullptr) {}
    TLzOperand(TLz_Node* p) : n(p) {}
};

TLz_Node* E(TLzCustomParser* p, TLzOpType oper, TLzOpTok op, TLzOperand left, TLzOperand right);

// Appends tokens to the raw tokens of the node a value carries.
void Raw(TLzYYSType& target, const TLzYYSType& a);
void Raw(TLzYYSType& target, const TLzYYSType& a, const TLzYYSType& b);
void Raw(TLzYYSType& target, const TLzYYSType& a, const TLzYYSType& b, const TLzYYSType& c);
void Raw(TLzYYSType& target, const TLzYYSType& a, const TLzYYSType& b, const TLzYYSType& c, const TLzYYSType& d);

TLz_DummyNode* MakeHolder(TLzCustomParser* p, TSourceToken* t1 = nullptr, TSourceToken* t2 = nullptr,
                          TSourceToken* t3 = nullptr);
TLz_List* AppendItem(TLzCustomParser* p, TLz_List* list, TSourceToken* comma, TLz_Node* item);
TLz_List* AppendItem(TLzCustomParser* p, TLz_List* list, TSourceToken* separator, TSourceToken* item);
// first, then the items of rest, the comma written between them before rest's first item.
TLz_List* PrependArgument(TLzCustomParser* p, TLz_Node* first, TSourceToken* comma, TLz_List* rest);

TLz_Node* MakeDistinct(TLzCustomParser* p, TDistinctType kind, TSourceToken* keyword);
TLz_Node* MakeQueryBlock(TLzCustomParser* p, TSourceToken* selectTok, TLz_Node* distinct, TLz_List* targets,
                         TLz_DummyNode* into, TLz_DummyNode* from, TLz_DummyNode* where);
// Trailing ORDER BY and locking clauses of a query term.
void AttachTrailing(TLz_Node* query, TLz_DummyNode* sortHolder, TLz_Node* forUpdate);
// A query's ORDER BY, row-limiting clause (OFFSET ... FETCH ...) and locking clause: tail is a
// holder with node1 the sort holder, node2 the row-limiting holder, node3 the locking clause.
void AttachRowLimit(TLz_Node* query, TLz_DummyNode* tail);
TLz_Node* MakeSortItem(TLzCustomParser* p, TLz_Node* expr, TSourceToken* order, TLz_DummyNode* nulls);
TLz_Node* MakeForUpdate(TLzCustomParser* p, int type, TLz_List* columns, TLz_DummyNode* wait);
TLz_Node* MakeHierarchy(TLzCustomParser* p, TSourceToken* start, TSourceToken* with, TSourceToken* connect,
                        TSourceToken* by, TSourceToken* nocycle, TLz_Node* connectBy, TLz_Node* startWith,
                        bool startFirst);
TLz_DummyNode* MakeGroupHaving(TLzCustomParser* p, TLz_DummyNode* group, TLz_DummyNode* having);
TLz_Node* MakeGroupItem(TLzCustomParser* p, TLz_Node* expr);
// Files the hierarchical clause and the GROUP BY / HAVING pair into a query block.
void SetQueryTail(TLz_Node* query, TLz_Node* hierarchy, TLz_DummyNode* groupHaving);
// The same with the two holders as they are (either may be null).
void SetQueryTail(TLz_Node* query, TLz_Node* hierarchy, TLz_DummyNode* group, TLz_DummyNode* having);
TLz_Node* MakeJoin(TLzCustomParser* p, TJoinType type, TLz_Node* left, TLz_Node* right, TLz_Node* qual,
                   TLz_DummyNode* typeHolder);
TLz_DummyNode* MakeJoinType(TLzCustomParser* p, TJoinType plain, TJoinType outer, TSourceToken* word,
                            TSourceToken* outerTok);
TLz_Node* MakeJoinQual(TLzCustomParser* p, int kind, TLz_List* names, TLz_Node* condition);
TLz_Node* MakeCte(TLzCustomParser* p, TLz_Attr* name, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen,
                  TSourceToken* asTok, TLz_Node* query);
void SetWith(TLz_Node* query, TSourceToken* with, TLz_List* entries);
// WITH followed by PL/SQL declarations (a statement of the PL/SQL grammar) and the entries, if any.
void SetWithDeclarations(TLzCustomParser* p, TLz_Node* query, TSourceToken* with, TLz_Node* declarations,
                         TLz_List* entries);
// With a restriction holder (WITH READ ONLY / WITH CHECK OPTION) the query keeps it.
void WrapQueryInParens(TLzCustomParser* p, TLz_Node* query, TSourceToken* lparen, TSourceToken* rparen,
                       TLz_DummyNode* restriction = nullptr);
// The restriction of a subquery: kind 1 WITH READ ONLY, 2 WITH CHECK OPTION; constraint is the
// CONSTRAINT name holder or nil.
TLz_DummyNode* MakeRestriction(TLzCustomParser* p, int kind, TSourceToken* with, TSourceToken* w2, TSourceToken* w3,
                               TLz_DummyNode* constraint);
// DISTINCT ON ( expressions ).
TLz_Node* MakeDistinctOn(TLzCustomParser* p, TSourceToken* distinct, TSourceToken* on, TSourceToken* lparen,
                         TLz_List* exprs, TSourceToken* rparen);
TLz_Node* MakeTableRef(TLzCustomParser* p, TLz_Node* name, TLz_Node* alias);
TLz_Node* MakeAlias(TLzCustomParser* p, TSourceToken* asTok, TLz_List* nameParts, TSourceToken* stringTok);
TLz_Node* MakeTarget(TLzCustomParser* p, TLz_Node* expr, TLz_Node* alias);

TLz_Node* MakeGroupCompare(TLzCustomParser* p, TSourceToken* op, TLz_Node* left, TLz_DummyNode* anySomeAll,
                           TLz_Node* right);
TLz_Node* MakeParenthesis(TLzCustomParser* p, TSourceToken* lparen, TLz_List* items, TSourceToken* rparen);
void SetParens(TLz_Node* expr, TSourceToken* lparen, TSourceToken* rparen);
TLz_Node* MakeModelCell(TLzCustomParser* p, TLz_Attr* name, TSourceToken* lbracket, TLz_List* subscripts,
                        TSourceToken* rbracket);
TLz_Node* MakeCase(TLzCustomParser* p, TSourceToken* caseTok, TLz_Node* operand, TLz_List* arms,
                   TLz_DummyNode* elseHolder, TSourceToken* endTok);
TLz_Node* MakeCaseWhen(TLzCustomParser* p, TSourceToken* whenTok, TLz_Node* when, TSourceToken* thenTok,
                       TLz_Node* then);

// a IS [NOT] OF [TYPE] ( type list ): the caller appends the keywords as raw tokens.
TLz_Node* MakeIsOfType(TLzCustomParser* p, TLz_Node* left, TSourceToken* lparen, TLz_List* types, TSourceToken* rparen);
TLz_Node* MakeTypeItem(TLzCustomParser* p, TSourceToken* only, TLz_Attr* name);

// name . * . part: a star between name parts stands after the third part at the earliest
// (a.b.c.*.d); an earlier one (a.b.*.c) is refused with an error.
TLz_Attr* AppendStarPart(TLzCustomParser* p, TLz_Attr* name, TSourceToken* dot, TSourceToken* star, TSourceToken* dot2, TSourceToken* part);
TLz_Attr* AppendNamePart(TLzCustomParser* p, TLz_Attr* name, TSourceToken* dot, TSourceToken* part);
TLz_Attr* SetDbLink(TLz_Attr* name, TSourceToken* at, TLz_Attr* link);
TLz_Node* MakeCall(TLzCustomParser* p, TLz_Attr* name, TSourceToken* lparen, TSourceToken* argPrefix, TLz_List* args,
                   TSourceToken* rparen);
// EXTRACT and TRIM: the keyword as the name, the special form's type and its one argument.
TLz_Node* MakeSpecialCall(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLzFuncType type,
                          TSourceToken* trimSpec, TLz_Node* argument, TSourceToken* rparen);
// OVER ( ... ): the analytic clause of a call; partition holder (raw PARTITION BY, list1),
// order/window holder (node1 ORDER BY holder, node2 window holder).
TLz_Node* MakeOver(TLzCustomParser* p, TSourceToken* over, TSourceToken* lparen, TLz_DummyNode* partition,
                   TLz_DummyNode* orderWindow, TSourceToken* rparen);
// The named windows: the word before a window (OVER, or AS in the WINDOW clause), the window a
// window builds on or that OVER name names, and the query block's WINDOW clause.
TLz_Node* SetOverWord(TLz_Node* window, TSourceToken* word);
TLz_Node* SetWindowName(TLz_Node* window, TSourceToken* name);
void SetWindowClause(TLz_Node* query, TLz_DummyNode* clause);
void SetAnalytic(TLz_Node* call, TLz_Node* analytic);
void AddRawToken(TLz_Node* node, TSourceToken* token);
void AppendRawTokens(TLz_Node* node, TLz_Node* from);
void SetIgnoreNulls(TLz_Node* call, TSourceToken* ignore, TSourceToken* nulls);

TLz_Node* MakeConst(TLzCustomParser* p, TNodeTag kind, TSourceToken* value, TSourceToken* leading = nullptr);
TLz_Node* MakeBindPair(TLzCustomParser* p, TSourceToken* host, TSourceToken* indicatorKw, TSourceToken* indicator);
TLz_Node* MakeInterval(TLzCustomParser* p, TNodeTag kind, TSourceToken* intervalTok, TSourceToken* value,
                       TSourceToken* unit, TLz_DummyNode* precision, TLz_DummyNode* endField);
TLz_DummyNode* MakePrecision(TLzCustomParser* p, TSourceToken* lparen, TSourceToken* n1, TSourceToken* comma,
                             TSourceToken* n2, TSourceToken* rparen);
// ( p , - s ): a negative scale, its sign a raw token of its own.
TLz_DummyNode* MakeSignedPrecision(TLzCustomParser* p, TSourceToken* lparen, TSourceToken* n1, TSourceToken* comma,
                                   TSourceToken* minus, TSourceToken* n2, TSourceToken* rparen);
TLz_DummyNode* MakeEndField(TLzCustomParser* p, int unit, TSourceToken* toTok, TSourceToken* unitTok,
                            TSourceToken* lparen, TSourceToken* n, TSourceToken* rparen);
// Datatypes: the holders carry the parenthesised length (raw tokens "(" p [, s] ")", the
// BYTE or CHAR word in token4), CHARACTER SET name (three raw tokens) and WITH [LOCAL] TIME ZONE
// (token1 WITH, token2 LOCAL, token3 TIME, token4 ZONE).
TLz_TypeName* MakeTypeName(TLzCustomParser* p, TLzFieldDataType kind, TSourceToken* word);
TLz_TypeName* MakeCharType(TLzCustomParser* p, TLzFieldDataType kind, TSourceToken* national, TSourceToken* word,
                           TSourceToken* varying);
TLz_TypeName* MakeIntervalType(TLzCustomParser* p, TLzFieldDataType kind, TSourceToken* interval, TSourceToken* from,
                               TLz_DummyNode* fromPrecision, TSourceToken* to, TSourceToken* toUnit,
                               TLz_DummyNode* secondsPrecision);
void SetLength(TLz_TypeName* type, TLz_DummyNode* length);
void SetCharset(TLz_TypeName* type, TLz_DummyNode* charset);
void SetTimeZone(TLz_TypeName* type, TLz_DummyNode* zone);
void AddArrayBound(TLzCustomParser* p, TLz_TypeName* type, TSourceToken* bound);
// a TYPECAST t and CAST ( a AS t ): the datatype stands in an Expr_Typename expression.
TLz_Node* MakeTypecast(TLzCustomParser* p, TLz_Node* operand, TSourceToken* typecast, TLz_TypeName* type);
TLz_Node* MakeCast(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* operand, TSourceToken* asTok,
                   TLz_TypeName* type, TSourceToken* rparen);

// KEEP ( DENSE_RANK FIRST|LAST order-by ), and the analytic node that carries it (with the
// OVER clause's node merged in when one follows).
TLz_Node* MakeKeepDenseRank(TLzCustomParser* p, TSourceToken* keep, TSourceToken* lparen, TSourceToken* denseRank,
                            TSourceToken* firstLast, TLz_DummyNode* sort, TSourceToken* rparen);
TLz_Node* MakeKeepAnalytic(TLzCustomParser* p, TLz_Node* keep, TLz_Node* over);
// WITHIN GROUP ( order-by ) [OVER ( [PARTITION BY list] )]
TLz_Node* MakeWithinGroup(TLzCustomParser* p, TSourceToken* within, TSourceToken* group, TSourceToken* lparen,
                          TLz_DummyNode* sort, TSourceToken* rparen);
TLz_Node* AddWithinGroupOver(TLzCustomParser* p, TLz_Node* analytic, TSourceToken* over, TSourceToken* lparen,
                             TLz_DummyNode* partition, TSourceToken* rparen);

// name % attribute (SQL%ROWCOUNT, c%FOUND, pkg.c%ISOPEN): one Expr_Plsql_sql_condition whose
// opname is the attribute and whose raw tokens are every word of it, in text order.
TLz_Node* CursorAttribute(TLzCustomParser* p, TLz_Attr* name, TSourceToken* percent, TSourceToken* attribute);

// A keyword the grammar took as a name (a column, table, alias or function name) is laid out
// as a name: it gets the case of names, not that of keywords. Answers the token.
TSourceToken* Named(TSourceToken* word);
// ---------------------------------------------------------------- table-reference extras
// PX_GRANULE ( e , name , name )
TLz_Node* MakePxGranule(TLzCustomParser* p, TSourceToken* kw, TSourceToken* lparen, TLz_Node* expr,
                        TSourceToken* comma1, TSourceToken* blockRange, TSourceToken* comma2, TSourceToken* dynamic,
                        TSourceToken* rparen);
void SetPxGranule(TLz_Node* tableRef, TLz_Node* pxGranule);
// SAMPLE [BLOCK] ( e ) [SEED ( e )] as a new Oracle sample node; the alias that follows the
// clause rides along in the returned holder (node1 the sample node, node2 the alias).
TLz_DummyNode* MakeSample(TLzCustomParser* p, TSourceToken* sample, TSourceToken* block, TSourceToken* lparen,
                          TLz_Node* expr, TSourceToken* rparen, TLz_Node* alias);
void SetSampleSeed(TLz_DummyNode* sample, TSourceToken* seed, TSourceToken* lparen, TLz_Node* expr,
                   TSourceToken* rparen);
// PARTITION|SUBPARTITION [BY] ( e ): the tokens in the holder's raw tokens, e in node1.
TLz_DummyNode* MakePartitionPart(TLzCustomParser* p, TSourceToken* word, TSourceToken* by, TSourceToken* lparen,
                                 TLz_Node* expr, TSourceToken* rparen);
// Files a partition part into the sample node of a holder made by MakeSample, or into a new
// sample node when there is no sample part; the answer is the holder.
TLz_DummyNode* AddPartitionPart(TLzCustomParser* p, TLz_DummyNode* partition, TLz_DummyNode* sample, TLz_Node* alias);
// A named table with its PX_GRANULE clause and the holder of its sample node and alias.
TLz_Node* MakeSampledTableRef(TLzCustomParser* p, TLz_Attr* name, TLz_Node* pxGranule, TLz_DummyNode* sampled);
// AS OF SCN|TIMESTAMP e; VERSIONS BETWEEN SCN|TIMESTAMP e AND e (one of scn and timestamp).
TLz_Node* MakeFlashbackAsOf(TLzCustomParser* p, TSourceToken* as, TSourceToken* of, TSourceToken* scn,
                            TSourceToken* timestamp, TLz_Node* expr);
TLz_Node* MakeFlashbackVersions(TLzCustomParser* p, TSourceToken* versions, TSourceToken* between, TSourceToken* scn,
                                TSourceToken* timestamp, TLz_Node* low, TSourceToken* andTok, TLz_Node* high);
TLz_Node* MakeFlashbackTableRef(TLzCustomParser* p, TLz_Attr* name, TLz_Node* flashback, TLz_Node* alias);
// PARTITION|SUBPARTITION ( name ) or PARTITION|SUBPARTITION BY ( name list ) after a subquery.
TLz_Node* MakePartitionExtension(TLzCustomParser* p, TSourceToken* word, TSourceToken* by, TSourceToken* lparen,
                                 TLz_Attr* name, TLz_List* keys, TSourceToken* rparen);
void SetPartitionExtension(TLz_Node* tableRef, TLz_Node* extension);
// TABLE ( query | expression ) and ONLY ( query | expression ).
TLz_Node* MakeTableCollectionRef(TLzCustomParser* p, TSourceToken* word, TSourceToken* lparen, TLz_Node* source,
                                 TSourceToken* rparen, TLz_Node* alias);
// ( joined table ) [alias]
TLz_Node* MakeNestedJoin(TLzCustomParser* p, TSourceToken* lparen, TLz_Node* join, TSourceToken* rparen,
                         TLz_Node* alias);

// ---------------------------------------------------------------- XML functions
// XMLQUERY ( 'xquery' [PASSING [BY VALUE] e] RETURNING CONTENT ): passing, by, value and the
// expression absent in the short form.
TLz_Node* MakeXmlQuery(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TSourceToken* xquery,
                       TSourceToken* passing, TSourceToken* by, TSourceToken* value, TLz_Node* expr,
                       TSourceToken* returning, TSourceToken* content, TSourceToken* rparen);
// XMLSERIALIZE ( CONTENT|DOCUMENT e [AS type] [ENCODING x] [VERSION x] [indent] [HIDE DEFAULTS] ):
// each option comes as a holder (absent when not written): AS with token1 AS and node1 the
// type; ENCODING and VERSION with token1 the word and token2 its value; indent with int1 the
// kind (1 NO INDENT, 2 INDENT, 3 INDENT SIZE = n) and token1..token5 NO, INDENT, SIZE, "=", n;
// HIDE DEFAULTS with token1 and token2.
TLz_Node* MakeXmlSerialize(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TSourceToken* kind,
                           TLz_Node* expr, TLz_DummyNode* asType, TLz_DummyNode* encoding, TLz_DummyNode* version,
                           TLz_DummyNode* indent, TLz_DummyNode* hide, TSourceToken* rparen);
// XMLELEMENT ( e [, XMLATTRIBUTES ( targets )] [, targets] ): attributes is a holder with
// token1 the comma, token2 XMLATTRIBUTES, token3/token4 the parentheses and list1 the targets.
TLz_Node* MakeXmlElement(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* expr,
                         TLz_DummyNode* attributes, TSourceToken* comma, TLz_List* values, TSourceToken* rparen);
// XMLROOT ( e , VERSION 'v' [STANDALONE value] )
TLz_Node* MakeXmlRoot(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* expr,
                      TSourceToken* comma, TSourceToken* version, TSourceToken* versionText,
                      TSourceToken* standalone, TSourceToken* standaloneValue, TSourceToken* rparen);

// Whether a token is the given word, without regard to case.
bool IsWord(const TSourceToken* t, const std::u16string& word);

// A precision literal as a decimal integer; 0 when it is no valid 32-bit integer.
int PrecisionValue(const TSourceToken* t);
