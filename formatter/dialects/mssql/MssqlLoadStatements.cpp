/*
 * Handles four T-SQL statements: UPDATETEXT, the enabling or disabling of triggers, BULK INSERT
 * and TRUNCATE TABLE. Each class reads its parts from a typed root node, reached by a dynamic_cast
 * that the methods check before they use it. DoParseStatement runs the base parse first and then,
 * except for triggers, has the names in the root mark themselves. BuildSqlDesc writes the plain
 * text into FSqlDesc; where there is a pretty text too, one private template builds both. Iterate
 * shows a visitor the parts in the order they are written, and the ppv3 methods set breaks and
 * columns on the tokens themselves.
 */
#include "dialects/mssql/MssqlLoadStatements.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlLoadNodes.h"
#include "dialects/mssql/MssqlNodeWords.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

namespace {

// The lambda runs during static initialisation and gives each statement class its factory. Its
// result carries no meaning: it exists so that a constant can be initialised by the calls.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlUpdateText,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlUpdateText(v); });
    RegisterStatementClass(TLzStmtClass::MssqlDisableTrigger,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlDisableTrigger(v); });
    RegisterStatementClass(TLzStmtClass::MssqlBulkInsert,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlBulkInsert(v); });
    RegisterStatementClass(TLzStmtClass::MssqlTruncateTable,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlTruncateTable(v); });
    return true;
}();

// Two matching pairs of readers, plain and pretty, passed as callables to the Text templates
// below. A null part gives an empty string, so the templates can join parts without testing each
// one.
std::u16string TokenText(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }
std::u16string TokenPretty(TSourceToken* t) { return t ? t->AsPrettyText() : std::u16string(); }
std::u16string NodeText(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }
std::u16string NodePretty(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }

std::u16string NewLine(const std::u16string& s, int n) { return MssqlNewLine(s, n); }

void BreakBefore(TSourceToken* t, int spaces) { MssqlBreakBefore(t, spaces); }

}  // namespace

// The body does no registering. A linker takes an object file out of a static library when
// something refers to it, and a call to this function is such a reference; gRegistered's
// initialiser then does the work.
void RegisterMssqlLoadStatements() { (void)gRegistered; }

// ---- TMssqlUpdateText

TMssqlUpdateText::TMssqlUpdateText(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlUpdatetext, T_MssqlUpdateText) {}

// Gives -1 when the root is not an UPDATETEXT node. A column that is null or no TLz_Attr fails the
// cast and is passed over, and the result is still 0.
int TMssqlUpdateText::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlUpdateText*>(Root());
    if (!node)
        return -1;
    // Each name is a column reference: its last part a field, a part before it its table.
    for (TLz_Node* n : {node->_ndDestTableColumn, node->_ndSrcTableColumn})
        if (auto* name = dynamic_cast<TLz_Attr*>(n))
            name->doParse(this, name, elmssqlupdatetext);
    return 0;
}

// Builds both texts from one sequence of parts: the callers pass either the plain or the pretty
// pair of readers, so a part added here shows up in both. A root of another type gives an empty
// text.
template <typename FToken, typename FNode>
std::u16string TMssqlUpdateText::Text(FToken token, FNode node)
{
    auto* n = dynamic_cast<_TMssqlUpdateText*>(OwnRoot());
    if (!n)
        return {};
    // The indent is measured on the plain keyword for both texts. UPDATETEXT is 10 characters
    // long, so the lines that follow begin after 10 blanks.
    const int indent = LastLineLength(TokenText(n->_stUpdateText));
    std::u16string s = token(n->_stUpdateText) + u" " + node(n->_ndDestTableColumn) + u" " + token(n->_stDestTextPtr);
    s = NewLine(s, indent) + token(n->_stInsertOffset) + u" " + token(n->_stDeleteLength);
    if (n->_stInsertedData)
        s = NewLine(s, indent) + token(n->_stInsertedData);
    // The source column and its text pointer come as a pair, so the column alone decides whether
    // both are written; Iterate makes the same choice.
    if (n->_ndSrcTableColumn)
        s = NewLine(s, indent) + node(n->_ndSrcTableColumn) + u" " + token(n->_stSrcTextPtr);
    return s;
}

void TMssqlUpdateText::BuildSqlDesc() { FSqlDesc = Text(TokenText, NodeText); }

std::u16string TMssqlUpdateText::GetAsPrettyText() { return Text(TokenPretty, NodePretty); }

void TMssqlUpdateText::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = dynamic_cast<_TMssqlUpdateText*>(OwnRoot());
    // The root is tested inside the frame, so LzIterateFrame is still called for this statement
    // when the root is of another type.
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        LzVisit(n->_stUpdateText, pVisitor);
        LzVisit(n->_ndDestTableColumn, pVisitor);
        for (TSourceToken* t : {n->_stDestTextPtr, n->_stInsertOffset, n->_stDeleteLength, n->_stInsertedData})
            if (t)
                LzVisit(t, pVisitor);
        if (n->_ndSrcTableColumn) {
            LzVisit(n->_ndSrcTableColumn, pVisitor);
            LzVisit(n->_stSrcTextPtr, pVisitor);
        }
    });
}

// Layout goes by the configured indent, not by the keyword's width as Text does. BreakBefore
// ignores a null token, so the optional data needs no test, but the source column must be tested
// because its StartToken is asked for.
void TMssqlUpdateText::ppv3_linebreak()
{
    auto* n = dynamic_cast<_TMssqlUpdateText*>(OwnRoot());
    if (!n)
        return;
    const int indent = GlobalFmtOpt->IndentLen();
    BreakBefore(n->_stInsertOffset, indent);
    BreakBefore(n->_stInsertedData, indent);
    if (n->_ndSrcTableColumn)
        BreakBefore(n->_ndSrcTableColumn->StartToken(), indent);
}

// ---- TMssqlDisableTrigger

TMssqlDisableTrigger::TMssqlDisableTrigger(TDbVendor pDbVendor)
    : TMssqlStatement(pDbVendor, sstMssqlDisableTrigger, T_MssqlDisableTrigger)
{
}

// The trigger names and the target are not marked: they name no table a query reads.
int TMssqlDisableTrigger::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    return 0;
}

void TMssqlDisableTrigger::BuildSqlDesc()
{
    auto* n = dynamic_cast<_TMssqlDisableTrigger*>(OwnRoot());
    if (!n)
        return;
    std::u16string s = TokenText(n->_stDisable) + u" " + TokenText(n->_stTrigger) + u" ";
    // ALL takes the place of the list of trigger names, so one of the two is written, not both.
    s += n->_stAll ? TokenText(n->_stAll) : ListToText(n->_lstTriggerNameList, false);
    s += u" " + TokenText(n->_stOn);
    // The target is either an object name in node1 or bare words: one word such as DATABASE, or
    // two such as ALL SERVER, where token2 holds the second. The tokens are read when node1 is
    // null.
    if (TLz_DummyNode* target = n->_ndOnObject) {
        s += u" " + (target->node1 ? NodeText(target->node1) : TokenText(target->token1));
        if (!target->node1 && target->token2)
            s += u" " + TokenText(target->token2);
    }
    FSqlDesc = s;
}

void TMssqlDisableTrigger::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = dynamic_cast<_TMssqlDisableTrigger*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        LzVisit(n->_stDisable, pVisitor);
        LzVisit(n->_stTrigger, pVisitor);
        // The choices here mirror those of BuildSqlDesc, and a new form of name list or target has
        // to be added to both.
        if (n->_stAll)
            LzVisit(n->_stAll, pVisitor);
        else
            IterateListWithSeparators(n->_lstTriggerNameList, pVisitor);
        LzVisit(n->_stOn, pVisitor);
        if (TLz_DummyNode* target = n->_ndOnObject) {
            if (target->node1) {
                LzVisit(target->node1, pVisitor);
            } else {
                LzVisit(target->token1, pVisitor);
                if (target->token2)
                    LzVisit(target->token2, pVisitor);
            }
        }
    });
}

// ---- TMssqlBulkInsert

TMssqlBulkInsert::TMssqlBulkInsert(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlBulkInsert, T_MssqlBulkInsert) {}

int TMssqlBulkInsert::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* n = dynamic_cast<_TMssqlBulkInsert*>(OwnRoot());
    if (!n)
        return -1;
    // Marking the table name may throw. The exception is turned into -1 here, so a bad name fails
    // this statement and does not unwind through the caller. A missing name is accepted.
    try {
        // The data file is text only: nothing opens it.
        if (n->_ndTableName)
            n->_ndTableName->doParse(this, this, elMssqlBulkInsert);
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

template <typename FToken, typename FNode>
std::u16string TMssqlBulkInsert::Text(FToken token, FNode node)
{
    auto* n = dynamic_cast<_TMssqlBulkInsert*>(OwnRoot());
    if (!n)
        return {};
    std::u16string s = token(n->_kwBulk) + u" " + token(n->_kwInsert) + u" " + node(n->_ndTableName);
    s += u"\r\n" + token(n->_kwFrom) + u" " + token(n->_kwDatafile);
    if (!n->_kwWith)
        return s;
    s += u"\r\n" + token(n->_kwWith) + u" " + token(n->_Lparen);
    std::u16string options;
    for (int i = 0; n->_ndOptions && i < n->_ndOptions->Count(); ++i) {
        TLz_Node* option = n->_ndOptions->NodeAt(i);
        // A separator is stored on the option that follows it. Writing it before the line break
        // leaves the comma at the end of the previous option's line; whatever stands before the
        // first option is passed over.
        if (i > 0 && option->TokenBefore)
            options += token(option->TokenBefore) + u"\r\n";
        options += node(option);
    }
    // The indent is the width of the last line so far: "WITH (" is 6 wide, so later options stand
    // under the first one, which follows the parenthesis directly.
    return s + IndentLines(options, LastLineLength(s)) + token(n->_Rparen);
}

void TMssqlBulkInsert::BuildSqlDesc() { FSqlDesc = Text(TokenText, NodeText); }

std::u16string TMssqlBulkInsert::GetAsPrettyText() { return Text(TokenPretty, NodePretty); }

void TMssqlBulkInsert::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = dynamic_cast<_TMssqlBulkInsert*>(OwnRoot());
    // Unlike the other walks in these classes, this one leaves before the frame is opened when the
    // root is of another type.
    if (!n)
        return;
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(n->_kwBulk, pVisitor);
        LzVisit(n->_kwInsert, pVisitor);
        LzVisit(n->_ndTableName, pVisitor);
        LzVisit(n->_kwFrom, pVisitor);
        LzVisit(n->_kwDatafile, pVisitor);
        if (!n->_kwWith)
            return;
        LzVisit(n->_kwWith, pVisitor);
        LzVisit(n->_Lparen, pVisitor);
        for (int i = 0; n->_ndOptions && i < n->_ndOptions->Count(); ++i) {
            TLz_Node* option = n->_ndOptions->NodeAt(i);
            if (i > 0 && option->TokenBefore)
                LzVisit(option->TokenBefore, pVisitor);
            LzVisit(option, pVisitor);
        }
        LzVisit(n->_Rparen, pVisitor);
    });
}

// With an indent of 2, FROM and WITH start after 2 blanks and both parentheses after 4. The break
// set after "(" is what sends the first option to a new line. A WITH is taken to come with its
// parentheses, as "(" is used without a test.
void TMssqlBulkInsert::ppv3_linebreak()
{
    auto* n = dynamic_cast<_TMssqlBulkInsert*>(OwnRoot());
    if (!n)
        return;
    const int indent = GlobalFmtOpt->IndentLen();
    BreakBefore(n->_kwFrom, indent);
    if (!n->_kwWith)
        return;
    BreakBefore(n->_kwWith, indent);
    // The parentheses stand on lines of their own; the statement's ";" stays after ")".
    BreakBefore(n->_Lparen, 2 * indent);
    n->_Lparen->Setpp_linebreakafter(1);
    BreakBefore(n->_Rparen, 2 * indent);
}

// Places the options one indent to the right of "(", so the column of that token has to be settled
// first. With "(" at column 4 and an indent of 2, each option goes to column 6.
void TMssqlBulkInsert::ppv3_subnodes()
{
    auto* n = dynamic_cast<_TMssqlBulkInsert*>(OwnRoot());
    if (!n || !n->_kwWith || !n->_ndOptions)
        return;
    const int column = LzOffsetFromToken(n->_Lparen, nullptr);
    for (int i = 0; i < n->_ndOptions->Count(); ++i)
        n->_ndOptions->NodeAt(i)->ppv3(this, true, column + GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
}

// ---- TMssqlTruncateTable

TMssqlTruncateTable::TMssqlTruncateTable(TDbVendor pDbVendor)
    : TMssqlStatement(pDbVendor, sstMssqlTruncateTable, T_MSsqlTruncateTable)
{
}

int TMssqlTruncateTable::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* n = dynamic_cast<_TMssqlTruncateTable*>(OwnRoot());
    if (!n)
        return -1;
    try {
        // The first raw token stands in for TRUNCATE when the node has no token of its own for it.
        stTruncate = n->_stTrunacate ? n->_stTrunacate : n->RawToken(0);
        stTable = n->_stTable;
        // The name must be a TLz_Attr, or the statement fails with -1. The two tokens copied above
        // it stay set in that case.
        stTableName = dynamic_cast<TLz_Attr*>(n->_ndTableName);
        if (!stTableName)
            return -1;
        stTableName->doParse(this, stTableName, eltruncatetable);
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

template <typename FToken, typename FNode>
std::u16string TMssqlTruncateTable::Text(FToken token, FNode node)
{
    auto* n = dynamic_cast<_TMssqlTruncateTable*>(OwnRoot());
    if (!n)
        return {};
    // stTruncate is null until DoParseStatement has run, so the first raw token is used to let a
    // text be built earlier.
    TSourceToken* truncate = stTruncate ? stTruncate : n->RawToken(0);
    std::u16string s = token(truncate) + u" " + token(n->_stTable) + u" " + node(n->_ndTableName);
    // WITH (PARTITIONS (1, 3 TO 5)): the ranges joined by their commas, each range's words by blanks.
    if (TLz_DummyNode* w = n->_ndWithPartitions) {
        s += u" " + token(w->token1) + u" " + token(w->token2) + token(w->token3) + u" " + token(w->token4);
        for (int i = 0; w->list1 && i < w->list1->Count(); ++i) {
            auto* range = dynamic_cast<TLz_DummyNode*>(w->list1->NodeAt(i));
            if (!range)
                continue;
            // A range after the first gets its own separator, or a plain comma when it has none.
            // For 1, 3 TO 5 the first pass adds "1" and the second adds ", " and then "3 TO 5"; a
            // range without token2 is a single number.
            if (i > 0)
                s += (range->TokenBefore ? token(range->TokenBefore) : std::u16string(u",")) + u" ";
            s += token(range->token1);
            if (range->token2)
                s += u" " + token(range->token2) + u" " + token(range->token3);
        }
        s += token(w->token5) + token(w->token6);
    }
    return s;
}

void TMssqlTruncateTable::BuildSqlDesc() { FSqlDesc = Text(TokenText, NodeText); }

std::u16string TMssqlTruncateTable::GetAsPrettyText() { return Text(TokenPretty, NodePretty); }

void TMssqlTruncateTable::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = dynamic_cast<_TMssqlTruncateTable*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        for (TSourceToken* t : {stTruncate ? stTruncate : n->RawToken(0), n->_stTable})
            if (t)
                LzVisit(t, pVisitor);
        if (n->_ndTableName)
            LzVisit(n->_ndTableName, pVisitor);
        TLz_DummyNode* w = n->_ndWithPartitions;
        if (!w)
            return;
        for (TSourceToken* t : {w->token1, w->token2, w->token3, w->token4})
            LzVisit(t, pVisitor);
        for (int i = 0; w->list1 && i < w->list1->Count(); ++i) {
            auto* range = dynamic_cast<TLz_DummyNode*>(w->list1->NodeAt(i));
            if (!range)
                continue;
            // The comma that Text makes up for a missing separator has no token behind it, so
            // there is nothing to visit in that case.
            if (i > 0 && range->TokenBefore)
                LzVisit(range->TokenBefore, pVisitor);
            for (TSourceToken* t : {range->token1, range->token2, range->token3})
                if (t)
                    LzVisit(t, pVisitor);
        }
        LzVisit(w->token5, pVisitor);
        LzVisit(w->token6, pVisitor);
    });
}
