/*
 * Turns the parse records of Oracle's CREATE MATERIALIZED VIEW and CREATE MATERIALIZED VIEW LOG
 * into text, line breaks and a visitor walk. The registered factories create the statement
 * objects, and each method first fetches the typed record through Twin() and falls back or gives
 * up when it is not there. For the view, DoParseStatement has to run before the text, the layout
 * and the walk, since it creates the SubQuery they use for the part after AS. The log reads its
 * record directly each time. Text, walk and layout test the same tokens for optional clauses, so a
 * clause added to one belongs in the others too.
 */
#include "statements/MaterializedViewStatements.h"

#include <exception>

#include "tree/DottedName.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "statements/SelectStatement.h"
#include "tree/ListRoutines.h"
#include "model/OracleObjectStmtNodes.h"

namespace {

// Initialising this constant registers both factories as a side effect of start-up; the value true
// itself carries no meaning. The view's constructor mentions the constant so that it counts as
// used.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::OracleCreateMaterializedView, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TOracleCreateMaterializedViewStmt(v);
    });
    RegisterStatementClass(TLzStmtClass::OracleCreateMaterializedViewLog, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TOracleCreateMaterializedViewLogStmt(v);
    });
    return true;
}();

// A token's own text: its pretty text would carry the line break the layout gave it.
std::u16string Tok(TSourceToken* t, bool) { return t ? t->AsText() : std::u16string(); }

// A null node gives an empty string, so optional clauses can be passed in unchecked.
std::u16string Nd(TLz_Node* n, bool pretty) { return n ? (pretty ? n->AsPrettyText() : n->AsText()) : std::u16string(); }

// The set words joined by single blanks.
std::u16string Words(std::initializer_list<TSourceToken*> tokens, bool pretty)
{
    // Null tokens are skipped together with their blank. With ON, PREBUILT and TABLE set and the
    // other three tokens null, the result is "ON PREBUILT TABLE" with no trailing blanks.
    std::u16string s;
    for (TSourceToken* t : tokens)
        if (t)
            s = s.empty() ? Tok(t, pretty) : s + u" " + Tok(t, pretty);
    return s;
}

// Sets the break flag on the token and leaves its spacing alone. Null is accepted because most
// callers pass keywords of optional clauses.
void NewLine(TSourceToken* t)
{
    if (t)
        t->Setpp_linebreakbefore(1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CREATE MATERIALIZED VIEW

TOracleCreateMaterializedViewStmt::TOracleCreateMaterializedViewStmt(TDbVendor pDbVendor)
    : TCustomOracleSqlStmt(pDbVendor)
{
    (void)gRegistered;
    SqlStatementType = sstOracleCreateMaterializedView;
    StatementClass = TLzStmtClass::OracleCreateMaterializedView;
}

// The node type is compared before the static_cast, which checks nothing by itself. A missing root
// or a record of another type gives null, and callers have to test for it.
_TOracleCreateMaterializedViewStmt* TOracleCreateMaterializedViewStmt::Twin() const
{
    return fcRoot && fcRoot->Nodetype() == T_OracleCreateMaterializedViewStmt
               ? static_cast<_TOracleCreateMaterializedViewStmt*>(fcRoot)
               : nullptr;
}

int TOracleCreateMaterializedViewStmt::DoParseStatement(TCustomSqlStatement*)
{
    _TOracleCreateMaterializedViewStmt* w = Twin();
    if (!w)
        return -1;
    try {
        // SubQuery is stored before it is parsed. If the parse throws, the method returns -1 with
        // SubQuery already set, so a non-null pointer does not prove that the query was read.
        SubQuery = NewSelectSubquery(this, w->_ndQuery);
        SubQuery->DoParseStatement(this);
        // USING INDEX ( CREATE INDEX ... ) reads its inner statement.
        if (auto* usingIndex = dynamic_cast<_TOracleElement*>(w->_ndUsingIndexClause))
            usingIndex->DoParse(this);
    } catch (const std::exception&) {
        // Exceptions derived from std::exception end here as a failure code; others pass on to the
        // caller.
        return -1;
    }
    return 0;
}

// Builds both the plain and the pretty text, so the clause order is written down once. The flag
// makes a difference for nodes only, because Tok ignores it.
std::u16string TOracleCreateMaterializedViewStmt::Text(bool pretty)
{
    _TOracleCreateMaterializedViewStmt* w = Twin();
    if (!w)
        return {};
    std::u16string s = Words({w->_stCreate, w->_stMaterialized, w->_stView}, pretty) + u" " +
                       Nd(w->_ndMaterializedView, pretty);
    // Puts a part on a line of its own. An empty part is dropped before the line break is added,
    // so an absent clause leaves no blank line.
    auto line = [&](const std::u16string& part) {
        if (!part.empty())
            s = EnsureTrailingLineBreak(s) + part;
    };
    line(Nd(w->_ndAliasClauses, pretty));
    // The test is needed although line() drops empty parts: with both pieces missing, the joining
    // blank alone would make the part non-empty and produce a line.
    if (w->_ndSchema_object_type)
        line(Tok(w->_stOf, pretty) + u" " + Nd(w->_ndSchema_object_type, pretty));
    if (w->_stPrebuilt)
        line(Words({w->_stOn, w->_stPrebuilt, w->_stTable, w->_stWith, w->_stReduced, w->_stPrecision}, pretty));
    line(Nd(w->_ndPhysical_properties, pretty));
    line(Tok(w->_stCache, pretty));
    line(Nd(w->_ndParallelClause, pretty));
    if (w->_stBuild)
        line(Words({w->_stBuild, w->_stimmediate_or_deferred}, pretty));
    line(Nd(w->_ndUsingIndexClause, pretty));
    line(Nd(w->_ndCreateMvRefresh, pretty));
    // FOR is written only together with UPDATE, which is the token that decides whether the clause
    // exists.
    if (w->_stUpdate)
        line(Words({w->_stFor, w->_stUpdate}, pretty));
    if (w->_stDisable_or_Enable)
        line(Words({w->_stDisable_or_Enable, w->_stQuery, w->_stRewrite}, pretty));
    s = EnsureTrailingLineBreak(s) + Tok(w->_stAs, pretty);
    // The argument is worked out while the last line is still just AS: length 2 plus 1 for the
    // blank gives 3, the column where the query begins. Appending the blank or the query first
    // would change that number.
    if (SubQuery)
        s += u" " + IndentLines(Nd(SubQuery, pretty), LastLineLength(s) + 1);
    return s;
}

void TOracleCreateMaterializedViewStmt::BuildSqlDesc() { FSqlDesc = Text(false); }

std::u16string TOracleCreateMaterializedViewStmt::GetAsPrettyText() { return Text(true); }

void TOracleCreateMaterializedViewStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    _TOracleCreateMaterializedViewStmt* w = Twin();
    if (!w) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    // The visits follow the order of Text() and use the same tests for OF, PREBUILT and UPDATE, so
    // a visitor meets the parts in the order in which they are printed.
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {w->_stCreate, w->_stMaterialized, w->_stView})
            LzVisit(t, pVisitor);
        LzVisit(w->_ndMaterializedView, pVisitor);
        LzVisit(w->_ndAliasClauses, pVisitor);
        if (w->_ndSchema_object_type) {
            LzVisit(w->_stOf, pVisitor);
            LzVisit(w->_ndSchema_object_type, pVisitor);
        }
        if (w->_stPrebuilt)
            for (TSourceToken* t : {w->_stOn, w->_stPrebuilt, w->_stTable, w->_stWith, w->_stReduced, w->_stPrecision})
                LzVisit(t, pVisitor);
        LzVisit(w->_ndPhysical_properties, pVisitor);
        LzVisit(w->_stCache, pVisitor);
        LzVisit(w->_ndParallelClause, pVisitor);
        LzVisit(w->_stBuild, pVisitor);
        LzVisit(w->_stimmediate_or_deferred, pVisitor);
        LzVisit(w->_ndUsingIndexClause, pVisitor);
        LzVisit(w->_ndCreateMvRefresh, pVisitor);
        if (w->_stUpdate) {
            LzVisit(w->_stFor, pVisitor);
            LzVisit(w->_stUpdate, pVisitor);
        }
        for (TSourceToken* t : {w->_stDisable_or_Enable, w->_stQuery, w->_stRewrite, w->_stAs})
            LzVisit(t, pVisitor);
        // The walk enters the select statement made by DoParseStatement, not the raw query node of
        // the record.
        LzVisit(SubQuery, pVisitor);
    });
}

// Breaks are set here for clauses that begin with a keyword token of this record. Clauses held as
// nodes are laid out in ppv3_subnodes.
void TOracleCreateMaterializedViewStmt::ppv3_linebreak()
{
    _TOracleCreateMaterializedViewStmt* w = Twin();
    if (!w)
        return;
    if (w->_ndSchema_object_type)
        NewLine(w->_stOf);
    if (w->_stPrebuilt)
        NewLine(w->_stOn);
    NewLine(w->_stCache);
    NewLine(w->_stBuild);
    if (w->_stUpdate)
        NewLine(w->_stFor);
    NewLine(w->_stDisable_or_Enable);
    NewLine(w->_stAs);
}

void TOracleCreateMaterializedViewStmt::ppv3_subnodes()
{
    _TOracleCreateMaterializedViewStmt* w = Twin();
    if (!w)
        return;
    // These clauses are laid out without a reference token, while the query below gets AS as its
    // token because it continues that line.
    for (TLz_Node* clause : {w->_ndAliasClauses, w->_ndPhysical_properties, w->_ndParallelClause,
                             w->_ndUsingIndexClause, w->_ndCreateMvRefresh})
        if (clause)
            clause->ppv3(this, true, 0, 0, nullptr, elUnknown);
    if (SubQuery)
        SubQuery->ppv3(this, false, 0, 0, w->_stAs, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// CREATE MATERIALIZED VIEW LOG

TOracleCreateMaterializedViewLogStmt::TOracleCreateMaterializedViewLogStmt(TDbVendor pDbVendor)
    : TCustomOracleSqlStmt(pDbVendor)
{
    SqlStatementType = sstOracleCreateMaterializedViewLog;
    StatementClass = TLzStmtClass::OracleCreateMaterializedViewLog;
}

_TOracleCreateMaterializedViewLogStmt* TOracleCreateMaterializedViewLogStmt::Twin() const
{
    return fcRoot && fcRoot->Nodetype() == T_OracleCreateMaterializedViewLogStmt
               ? static_cast<_TOracleCreateMaterializedViewLogStmt*>(fcRoot)
               : nullptr;
}

// There is no inner query to read, so parsing comes down to checking that the root is a log
// record.
int TOracleCreateMaterializedViewLogStmt::DoParseStatement(TCustomSqlStatement*) { return Twin() ? 0 : -1; }

std::u16string TOracleCreateMaterializedViewLogStmt::GetAsPrettyText()
{
    _TOracleCreateMaterializedViewLogStmt* w = Twin();
    if (!w)
        return {};
    std::u16string s = Words({w->_stCreate, w->_stMaterialized, w->_stView, w->_stLog, w->_stOn}, true) + u" " +
                       Nd(w->_ndTablename, true);
    if (TLz_List* options = w->_lstCreatematerializedviewlog_options) {
        std::u16string block;
        for (int i = 0; i < options->Count(); ++i) {
            block += Nd(options->NodeAt(i), true);
            // The break goes between options and not after the last one. With two options it is
            // added after the first; whatever follows the block adds its own.
            if (i + 1 < options->Count())
                block = EnsureTrailingLineBreak(block);
        }
        s = EnsureTrailingLineBreak(s) + block;
    }
    if (w->_ndParallel_clause)
        s = EnsureTrailingLineBreak(s) + Nd(w->_ndParallel_clause, true);
    if (TLz_List* items = w->_lstCreatematerializedviewlog_withoptions) {
        s = EnsureTrailingLineBreak(s) + Tok(w->_stWith, true) + u" ";
        // Items are joined with nothing between them, so any comma or blank has to come from an
        // item's own text.
        for (int i = 0; i < items->Count(); ++i)
            s += Nd(items->NodeAt(i), true);
    }
    // The last token of the clause decides for all three words, here as well as in the walk and
    // the line breaks.
    if (w->_stValue)
        s = EnsureTrailingLineBreak(s) + Words({w->_stIncluding_or_Excluding, w->_stNew, w->_stValue}, true);
    return s;
}

// The log has a single text form, so its description is the pretty text, unlike the view's, which
// is built plain.
void TOracleCreateMaterializedViewLogStmt::BuildSqlDesc() { FSqlDesc = GetAsPrettyText(); }

void TOracleCreateMaterializedViewLogStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    _TOracleCreateMaterializedViewLogStmt* w = Twin();
    if (!w) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {w->_stCreate, w->_stMaterialized, w->_stView, w->_stLog, w->_stOn})
            LzVisit(t, pVisitor);
        LzVisit(w->_ndTablename, pVisitor);
        if (TLz_List* options = w->_lstCreatematerializedviewlog_options)
            for (int i = 0; i < options->Count(); ++i)
                LzVisit(options->NodeAt(i), pVisitor);
        LzVisit(w->_ndParallel_clause, pVisitor);
        if (TLz_List* items = w->_lstCreatematerializedviewlog_withoptions) {
            LzVisit(w->_stWith, pVisitor);
            for (int i = 0; i < items->Count(); ++i)
                LzVisit(items->NodeAt(i), pVisitor);
        }
        if (w->_stValue)
            for (TSourceToken* t : {w->_stIncluding_or_Excluding, w->_stNew, w->_stValue})
                LzVisit(t, pVisitor);
    });
}

void TOracleCreateMaterializedViewLogStmt::ppv3_linebreak()
{
    _TOracleCreateMaterializedViewLogStmt* w = Twin();
    if (!w)
        return;
    // WITH gets its break only when the item list exists, the same condition under which the text
    // prints it.
    if (w->_lstCreatematerializedviewlog_withoptions)
        NewLine(w->_stWith);
    if (w->_stValue)
        NewLine(w->_stIncluding_or_Excluding);
}

void TOracleCreateMaterializedViewLogStmt::ppv3_subnodes()
{
    _TOracleCreateMaterializedViewLogStmt* w = Twin();
    if (!w)
        return;
    if (TLz_List* options = w->_lstCreatematerializedviewlog_options)
        for (int i = 0; i < options->Count(); ++i)
            if (TLz_Node* o = options->NodeAt(i))
                o->ppv3(this, true, 0, 0, nullptr, elUnknown);
    if (w->_ndParallel_clause)
        w->_ndParallel_clause->ppv3(this, true, 0, 0, nullptr, elUnknown);
    // The items are laid out against WITH, the keyword they follow, whereas the storage options
    // above get no reference token.
    if (TLz_List* items = w->_lstCreatematerializedviewlog_withoptions)
        for (int i = 0; i < items->Count(); ++i)
            if (TLz_Node* item = items->NodeAt(i))
                item->ppv3(this, false, 0, 0, w->_stWith, elUnknown);
}
