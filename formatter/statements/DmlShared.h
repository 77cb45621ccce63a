// What the INSERT, UPDATE, DELETE and MERGE statements share: the Oracle hint after the verb,
// the WHERE clause (also WHERE CURRENT OF), the text joins of their field lists and the keyword
// padding of their layout.
#pragma once

#include <string>

#include "core/FmtOpt.h"

class TCustomSqlStatement;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLzCustomExpression;
class TLzFieldList;
class TLzJoinList;
class TLzOrderByList;
class TLzVisitorAbs;
class TSourceToken;

// Records the hint comment that stands right after the keyword (Oracle only): the one token
// after it, comments counted, when it is a "/*+" or "--+" comment.
void DmlScanOracleHint(TCustomSqlStatement* S, TSourceToken* keyword);
// The hint as SqlDesc writes it after the verb: " hint " and a line break after a line hint.
std::u16string DmlHintText(TCustomSqlStatement* S, bool leadingBlank);
// Reads the WHERE clause into S: WHERE CURRENT OF keeps the cursor name unparsed.
void DmlBuildWhere(TCustomSqlStatement* S, TLz_Node* condition, TLz_DummyNode* holder);
// The WHERE condition as SqlDesc writes it ("current of " before a cursor name).
std::u16string DmlWhereText(TCustomSqlStatement* S);
// Lays out the WHERE condition after its keyword; with `mayStartNewLine` the option (or a
// comment right after WHERE) puts it on a new line.
void DmlLayoutWhere(TCustomSqlStatement* S, TSourceToken* whereKeyword, bool mayStartNewLine);
// The fields' texts joined: continuation lines indented under each item when `indent`, the
// separator each item's TokenBefore (else ","), a line break after it by `style` unless
// `styled` is false.
std::u16string DmlJoinFields(TLzFieldList& fields, bool pretty, bool indent, bool styled, TAlignStyle style);
// The joins' texts joined the same way, indented, by the FROM clause's style: the target tables
// of MySQL's UPDATE, the deleted and reference tables of its DELETE. Unstyled, no line breaks.
std::u16string DmlJoinJoins(TLzJoinList& joins, bool pretty, bool styled);
// The ORDER BY items of UPDATE and DELETE joined by the ORDER BY list style, not indented.
std::u16string DmlJoinOrderBy(TLzOrderByList& items, bool pretty);
// A keyword brought to `width` by the statement keyword alignment option.
void DmlPadKeyword(TSourceToken* keyword, int width);
// The column of a token within the statement's output line.
int DmlColumn(TCustomSqlStatement* S, TSourceToken* token);
// The set text of a clause when there is one, else the node's text (empty without a node).
std::u16string DmlTextOr(const std::u16string& set, TLz_Node* node);
// The WHERE clause as XML: CURRENT and OF when written, then the condition.
std::u16string DmlWhereXml(TCustomSqlStatement* S);
// Visits the WHERE keywords of the holder and the condition.
void DmlVisitWhere(TCustomSqlStatement* S, TLz_DummyNode* holder, TLzVisitorAbs* pVisitor);
// DB2's isolation clause (WITH RR, ...) that may end a data change: its words, and the line it
// starts.
void DmlVisitIsolation(TLz_DummyNode* isolation, TLzVisitorAbs* pVisitor);
void DmlBreakIsolation(TLz_DummyNode* isolation);
// The assignments of a SET list (UPDATE, MySQL's INSERT ... SET) as fields of S, each marked as
// the statement's and reported to its field event.
void DmlAssignmentsToFields(TCustomSqlStatement* S, TLz_List* assignments, TLzFieldList& into);
// MySQL's LOW_PRIORITY, QUICK and IGNORE after the verb of UPDATE and DELETE (a holder of raw
// tokens, or nil): their words each followed by a blank, and their walk.
std::u16string DmlModifierText(TLz_DummyNode* modifiers);
void DmlVisitModifiers(TLz_DummyNode* modifiers, TLzVisitorAbs* pVisitor);
// The keywords of MySQL's ORDER BY and LIMIT after the WHERE of UPDATE and DELETE (nil when
// absent).
TSourceToken* DmlOrderKeyword(TLz_DummyNode* sort);
TSourceToken* DmlLimitKeyword(TLz_Node* limit);
