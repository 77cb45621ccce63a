/*
 * Reads a MERGE record into tables, field lists and conditions, then lays it out, describes it as
 * text and walks it. DoParseStatement comes first, because the later steps use the target, the
 * source and the lists it fills. Two paths run side by side: the T-SQL form, chosen by
 * IsMssqlForm, keeps its source as a table and its WHEN clauses in a list, while the other form
 * reads one update arm and one insert arm from fixed places in the record. DB2 takes the second
 * path and adds a list of arms and ELSE IGNORE. Text and walk have to keep the same order.
 */
#include "statements/MergeStatement.h"

#include <exception>

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "tree/NodeCast.h"
#include "core/SourceToken.h"
#include "model/StmtClauses.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "statements/SelectStatement.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/QueryNodes.h"
#include "tree/ValueNodes.h"

namespace {

// The initialiser runs at start-up for its side effect, which makes this class available under the
// Merge statement class. The constructor mentions the constant so that it counts as used.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::Merge, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TMergeSqlStatement(v);
    });
    return true;
}();

// Starts a new line at the token and sets the number of blanks before it. A null token is ignored,
// so optional keywords need no test at the call.
void BreakAt(TSourceToken* t, int column)
{
    if (!t)
        return;
    t->Setpp_linebreakbefore(1);
    t->Setpp_spacebefore(column);
}

// An arm's WHERE condition: a holder (WHERE, the condition) in node2 of the arm's part, or nothing.
TLz_DummyNode* ArmCondition(TLz_DummyNode* part)
{
    // Accepts a null part. A holder without its WHERE token counts as no condition, so callers may
    // use token1 of the result unchecked, but node1 still needs a test.
    auto* c = part ? dynamic_cast<TLz_DummyNode*>(part->node2) : nullptr;
    return c && c->token1 ? c : nullptr;
}

}  // namespace

// The three lists exist from construction on and are emptied rather than replaced, which is why
// the rest of the class uses them without null tests.
TMergeSqlStatement::TMergeSqlStatement(TDbVendor pDbVendor)
    : TCustomSqlStatement(pDbVendor),
      FInsertValues(std::make_unique<TLzFieldList>(nullptr)),
      FUpdateFields(std::make_unique<TLzFieldList>(nullptr)),
      FInsertColumns(std::make_unique<TLzFieldList>(nullptr))
{
    (void)gRegistered;
    SqlStatementType = sstMerge;
    StatementClass = TLzStmtClass::Merge;
}

// Defined here because deleting the lists needs the complete TLzFieldList type, which this file
// has.
TMergeSqlStatement::~TMergeSqlStatement() = default;

// Asked at every step of the model, the layout and the walk: the root is of exactly this class.
TLz_MergeStmt* TMergeSqlStatement::MergeRoot() const { return LzNodeCast<TLz_MergeStmt>(fcRoot); }

// Returns the body of the WHEN MATCHED arm, or null if the arm is absent. In the body, token1 and
// token2 come before the assignments in list1, token3 and token4 are DELETE and its WHERE, node1
// is the DELETE condition and node2 holds the arm's own WHERE. A non-null result also proves that
// the arm and its first token exist.
TLz_DummyNode* TMergeSqlStatement::UpdatePart() const
{
    TLz_MergeStmt* root = MergeRoot();
    if (!root || !root->_NdWhenMatchedThan || !root->_NdWhenMatchedThan->token1)
        return nullptr;
    return dynamic_cast<TLz_DummyNode*>(root->_NdWhenMatchedThan->node1);
}

// Returns the body of the WHEN NOT MATCHED arm, or null if the arm is absent. In the body, token1
// is INSERT, token2 and token3 enclose the columns in list1, token4 introduces the values, token5
// and token6 enclose them in list2, and node2 holds the arm's WHERE.
TLz_DummyNode* TMergeSqlStatement::InsertPart() const
{
    TLz_MergeStmt* root = MergeRoot();
    if (!root || !root->_NdWhenNotMatchedThen || !root->_NdWhenNotMatchedThen->token1)
        return nullptr;
    return dynamic_cast<TLz_DummyNode*>(root->_NdWhenNotMatchedThen->node1);
}

void TMergeSqlStatement::ResetModel()
{
    TCustomSqlStatement::ResetModel();
    // The pointers are merely set to null here; nothing is deleted through them.
    cte = nullptr;
    UsingTable = nullptr;
    FInsertValues->Clear();
    FUpdateFields->Clear();
    FInsertColumns->Clear();
}

int TMergeSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    // Only a real MERGE record is read: layout reads its fields.
    TLz_MergeStmt* root = MergeRoot();
    if (!root || root->Nodetype() != T_MergeStmt)
        return -1;
    SetOwnerStmt(pSql);
    // The lists are emptied here as well, so a repeated parse does not start with the fields of
    // the previous one.
    FInsertValues->Clear();
    FUpdateFields->Clear();
    FInsertColumns->Clear();
    try {
        // Records which arm was written first; the description and the walk both go by it.
        isMatchFirst = root->isMatchFirst;
        if (root->_lstCommon_table_expressions)
            ParseCommonTableExpressions(this, root->_lstCommon_table_expressions, root->_stWith, root->_stCommaBeforeWith);
        InsertTable = TableRefToTable(this, root->_ndTableRef1);
        // A MERGE without a readable target is a failure. Table and InsertTable then name the same
        // object.
        if (!InsertTable)
            return -1;
        Table = InsertTable;
        if (auto* on = dynamic_cast<TLzCustomExpression*>(root->_NdConditionExpr))
            on->doParse(this, elUnknown, true, nullptr);
        if (IsMssqlForm()) {
            // T-SQL reads its source (a table, a query or a VALUES row set) as a table.
            // A VALUES row set keeps its own text and layout and is not listed.
            if (root->_NdUsingName || root->_NdUsingQuery)
                UsingTable = TableRefToTable(this, root->_ndTableRef2);
        } else if (root->_NdUsingQuery) {
            // In this form only a query source becomes a statement of its own. A named source
            // stays a node in the record, and text and walk read it from there.
            subquery = NewSelectSubquery(this, root->_NdUsingQuery);
            subquery->DoParseStatement(this);
        }
        if (TLz_DummyNode* update = UpdatePart()) {
            AssignmentsToFields(this, update->list1, *FUpdateFields);
            if (TLz_DummyNode* where = ArmCondition(update))
                if (auto* condition = dynamic_cast<TLzCustomExpression*>(where->node1))
                    condition->doParse(this, elWhere, true, nullptr);
            // The DELETE tokens are copied out of the update body so that layout, text and walk
            // can test _stDelete instead of searching the body again.
            _stDelete = update->token3;
            _stDeleteWhere = _stDelete ? update->token4 : nullptr;
            // Cleared first, so an update body without DELETE does not keep a condition from an
            // earlier parse.
            _ndWhere_of_delete = nullptr;
            if (_stDelete) {
                _ndWhere_of_delete = dynamic_cast<TLzCustomExpression*>(update->node1);
                if (_ndWhere_of_delete)
                    _ndWhere_of_delete->doParse(this, elWhere, true, nullptr);
            }
        }
        // list1 goes to the columns and list2 to the values. The column list may be empty, since
        // INSERT can be written without one.
        if (TLz_DummyNode* insert = InsertPart()) {
            ResTargetsToFields(this, insert->list1, *FInsertColumns);
            ResTargetsToFields(this, insert->list2, *FInsertValues);
            if (TLz_DummyNode* where = ArmCondition(insert))
                if (auto* condition = dynamic_cast<TLzCustomExpression*>(where->node1))
                    condition->doParse(this, elWhere, true, nullptr);
        }
        FMssqlClauses.Parse(this, root->_ndOutputClause, nullptr, root->_ndQueryHint);
        // Called for each vendor without a test, because DB2 keeps its arms in the same list as
        // T-SQL.
        FMssqlClauses.ParseMergeClauses(this, root->_lstMergeClause);
    } catch (const std::exception&) {
        // What was read before the exception stays in the members, and this run does not set
        // IsParsed.
        return -1;
    }
    // Set last, once the whole record has been read. Iterate depends on it before it takes the
    // detailed walk.
    IsParsed = true;
    return 0;
}

void TMergeSqlStatement::ppv3_linebreak()
{
    TLz_MergeStmt* root = MergeRoot();
    if (!root)
        return;
    const int indent = GlobalFmtOpt->IndentLen();
    // The break goes after the last token of the WITH part, so MERGE begins a line of its own.
    if (cte)
        if (TSourceToken* end = cte->EndToken())
            end->Setpp_linebreakafter(1);
    if (root->_kwUsing)
        root->_kwUsing->Setpp_linebreakbefore(1);
    if (root->_kwOn)
        root->_kwOn->Setpp_linebreakbefore(1);
    if (TLz_DummyNode* update = UpdatePart()) {
        // The arm and its token1 need no test here, because UpdatePart returns null unless both
        // exist. With an indent of 2, WHEN starts the line, and UPDATE, WHERE and DELETE each
        // start a line two blanks in.
        root->_NdWhenMatchedThan->token1->Setpp_linebreakbefore(1);
        BreakAt(update->token1, indent);
        // The arm's condition stands under UPDATE, as DELETE does.
        if (TLz_DummyNode* where = ArmCondition(update))
            BreakAt(where->token1, indent);
        if (_stDelete)
            BreakAt(_stDelete, indent);
    }
    if (TLz_DummyNode* insert = InsertPart()) {
        root->_NdWhenNotMatchedThen->token1->Setpp_linebreakbefore(1);
        BreakAt(insert->token1, indent);
        // token4 opens the values part, so INSERT with its columns and the values stand on two
        // lines at the same indent.
        BreakAt(insert->token4, indent);
        if (TLz_DummyNode* where = ArmCondition(insert))
            BreakAt(where->token1, indent);
    }
    // DB2's ELSE IGNORE closes the WHEN clauses on a line of its own.
    if (root->_ndElseIgnore && root->_ndElseIgnore->token1)
        root->_ndElseIgnore->token1->Setpp_linebreakbefore(1);
}

void TMergeSqlStatement::ppv3_subnodes()
{
    TLz_MergeStmt* root = MergeRoot();
    if (!root)
        return;
    if (cte)
        cte->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // The token passed along is the keyword the node follows: MERGE for the target, USING for the
    // source.
    if (InsertTable)
        InsertTable->ppv3(this, false, 0, 0, root->_kwMerge, elUnknown);
    // The parse sets subquery in the general form and UsingTable in the T-SQL form, so one MERGE
    // uses at most one of these two source layouts.
    if (subquery)
        subquery->ppv3(this, false, 0, 0, root->_kwUsing, elUnknown);
    // T-SQL's source query stands under USING; its names and VALUES rows keep their own text.
    if (UsingTable && root->_NdUsingQuery && UsingTable->SubQuery)
        UsingTable->SubQuery->ppv3(this, false, 0, 0, root->_kwUsing, elUnknown);
    if (TLz_DummyNode* update = UpdatePart()) {
        if (FUpdateFields->Count() > 0)
            FUpdateFields->ppv3(this, false, 0, 0, update->token1, elUnknown);
        // A condition's AND and OR lines stand under its first operand, after WHERE.
        if (TLz_DummyNode* where = ArmCondition(update); where && where->node1)
            where->node1->ppv3(this, false, 0, 0, where->token1, elUnknown);
        // Both are tested because a DELETE may come without a condition, or with a node that is
        // not an expression.
        if (_stDelete && _ndWhere_of_delete)
            _ndWhere_of_delete->ppv3(this, false, 0, 0, _stDelete, elUnknown);
    }
    if (TLz_DummyNode* insert = InsertPart()) {
        if (FInsertColumns->Count() > 0)
            FInsertColumns->ppv3(this, false, 0, 0, insert->token1, elUnknown);
        // The values are laid out against INSERT, like the columns, and not against the keyword of
        // their own line.
        if (FInsertValues->Count() > 0)
            FInsertValues->ppv3(this, false, 0, 0, insert->token1, elUnknown);
        if (TLz_DummyNode* where = ArmCondition(insert); where && where->node1)
            where->node1->ppv3(this, false, 0, 0, where->token1, elUnknown);
    }
    // Runs for each vendor and covers the clauses that were handed to FMssqlClauses during the
    // parse.
    FMssqlClauses.Layout(this);
}

void TMergeSqlStatement::BuildSqlDesc()
{
    TLz_MergeStmt* root = MergeRoot();
    if (!root) {
        TCustomSqlStatement::BuildSqlDesc();
        return;
    }
    auto tok = [](TSourceToken* t) { return LzTokText(t, false); };
    auto newline = [](std::u16string& s, const std::u16string& x) { s = EnsureTrailingLineBreak(s) + x; };
    std::u16string s = LzTokText(root->_kwMerge, true);
    // MERGE is already in the text, and MssqlDesc adds what follows it. The WITH part and the
    // semicolon are added here, after which the general form below is skipped.
    if (IsMssqlForm()) {
        s += MssqlDesc(root);
        // The text is built from MERGE onwards, so the WITH part has to be put in front at the
        // end, with a line break between them.
        if (cte)
            s = EnsureTrailingLineBreak(cte->AsText()) + s;
        if (_semicolon)
            s += _semicolon->SourceCode;
        FSqlDesc = s;
        return;
    }
    if (root->_kwInto)
        s += u" " + tok(root->_kwInto);
    s += u" " + (InsertTable ? InsertTable->AsText() : std::u16string());
    newline(s, tok(root->_kwUsing));
    // The source is either a name or a query, and its alias follows in both cases.
    if (root->_NdUsingName)
        s += u" " + root->_NdUsingName->AsText();
    if (subquery)
        s += u" " + subquery->AsText();
    if (root->_AlsUsingAlias)
        s += u" " + root->_AlsUsingAlias->AsText();
    s += u" " + tok(root->_kwOn) + u" " + LzNodeText(root->_NdConditionExpr, false);
    // The two arms are written as lambdas so that they can be called in either order below. An
    // absent arm returns at once and adds no line.
    auto matched = [&] {
        TLz_DummyNode* update = UpdatePart();
        if (!update)
            return;
        TLz_DummyNode* arm = root->_NdWhenMatchedThan;
        newline(s, tok(arm->token1) + u" " + tok(arm->token2) + u" " + tok(arm->token3) + u" " + tok(update->token1) +
                       u" " + tok(update->token2) + u" " + FUpdateFields->AsText());
        // DELETE gets a line of its own, and its WHERE is left out together with its blank when
        // the token is missing.
        if (_stDelete)
            newline(s, tok(_stDelete) + (_stDeleteWhere ? u" " + tok(_stDeleteWhere) : std::u16string()) + u" " +
                           (_ndWhere_of_delete ? _ndWhere_of_delete->AsText() : std::u16string()));
    };
    auto notMatched = [&] {
        TLz_DummyNode* insert = InsertPart();
        if (!insert)
            return;
        TLz_DummyNode* arm = root->_NdWhenNotMatchedThen;
        // A column list is optional: without one the values fill the columns in order.
        const std::u16string columns = insert->token2 ? u" " + tok(insert->token2) + u" " + FInsertColumns->AsText() +
                                                            u" " + tok(insert->token3)
                                                      : std::u16string();
        // This arm starts with four tokens where the matched arm has three, because of the NOT in
        // WHEN NOT MATCHED THEN.
        newline(s, tok(arm->token1) + u" " + tok(arm->token2) + u" " + tok(arm->token3) + u" " + tok(arm->token4) +
                       u" " + tok(insert->token1) + columns + u" " + tok(insert->token4) + u" " +
                       tok(insert->token5) + u" " + FInsertValues->AsText() + u" " + tok(insert->token6));
    };
    // If the source has WHEN NOT MATCHED first, the flag is false and the insert arm is written
    // before the update arm, as it was entered.
    if (isMatchFirst) {
        matched();
        notMatched();
    } else {
        notMatched();
        matched();
    }
    if (DBVendor() == DbVDB2) {
        // DB2's arms describe themselves, each from a new line, then ELSE IGNORE.
        for (int i = 0; root->_lstMergeClause && i < root->_lstMergeClause->Count(); ++i)
            if (TLz_Node* arm = root->_lstMergeClause->NodeAt(i))
                newline(s, arm->AsText());
        if (TLz_DummyNode* ignore = root->_ndElseIgnore)
            newline(s, tok(ignore->token1) + u" " + tok(ignore->token2));
    }
    if (cte)
        s = EnsureTrailingLineBreak(cte->AsText()) + s;
    if (_semicolon)
        s += _semicolon->SourceCode;
    FSqlDesc = s;
}

void TMergeSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_MergeStmt* root = MergeRoot();
    // Without a completed parse the tables and lists may be empty, so the walk is left to the base
    // class.
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        // The WITH part is visited first, matching its place in front of MERGE in the text.
        LzVisit(cte, pVisitor);
        LzVisit(root->_kwMerge, pVisitor);
        // MERGE before this branch is shared by both forms. The T-SQL branch visits the semicolon
        // itself, because it returns before the visit at the end.
        if (IsMssqlForm()) {
            IterateMssql(root, pVisitor);
            LzVisit(_semicolon, pVisitor);
            return;
        }
        LzVisit(root->_kwInto, pVisitor);
        LzVisit(InsertTable, pVisitor);
        LzVisit(root->_kwUsing, pVisitor);
        // Name, query and alias are offered in turn, in the order in which the text prints them.
        LzVisit(root->_NdUsingName, pVisitor);
        LzVisit(subquery, pVisitor);
        LzVisit(root->_AlsUsingAlias, pVisitor);
        LzVisit(root->_kwOn, pVisitor);
        LzVisit(root->_NdConditionExpr, pVisitor);
        auto matched = [&] {
            TLz_DummyNode* update = UpdatePart();
            if (!update)
                return;
            TLz_DummyNode* arm = root->_NdWhenMatchedThan;
            LzVisit(arm->token1, pVisitor);
            LzVisit(arm->token2, pVisitor);
            LzVisit(arm->token3, pVisitor);
            LzVisit(update->token1, pVisitor);
            LzVisit(update->token2, pVisitor);
            // The field list from the model is visited instead of list1 of the record, so a
            // visitor sees the parsed fields.
            LzVisit(FUpdateFields.get(), pVisitor);
            if (_stDelete) {
                LzVisit(_stDelete, pVisitor);
                LzVisit(_stDeleteWhere, pVisitor);
                LzVisit(_ndWhere_of_delete, pVisitor);
            }
        };
        auto notMatched = [&] {
            TLz_DummyNode* insert = InsertPart();
            if (!insert)
                return;
            TLz_DummyNode* arm = root->_NdWhenNotMatchedThen;
            LzVisit(arm->token1, pVisitor);
            LzVisit(arm->token2, pVisitor);
            LzVisit(arm->token3, pVisitor);
            LzVisit(arm->token4, pVisitor);
            LzVisit(insert->token1, pVisitor);
            LzVisit(insert->token2, pVisitor);
            LzVisit(FInsertColumns.get(), pVisitor);
            LzVisit(insert->token3, pVisitor);
            LzVisit(insert->token4, pVisitor);
            LzVisit(insert->token5, pVisitor);
            LzVisit(FInsertValues.get(), pVisitor);
            LzVisit(insert->token6, pVisitor);
        };
        // Uses the same flag as BuildSqlDesc, which keeps the walk in step with the text.
        if (isMatchFirst) {
            matched();
            notMatched();
        } else {
            notMatched();
            matched();
        }
        if (DBVendor() == DbVDB2) {
            IterateNodeList(root->_lstMergeClause, pVisitor, false);
            if (TLz_DummyNode* ignore = root->_ndElseIgnore) {
                LzVisit(ignore->token1, pVisitor);
                LzVisit(ignore->token2, pVisitor);
            }
        }
        LzVisit(_semicolon, pVisitor);
    });
}

bool TMergeSqlStatement::IsMssqlForm() const
{
    // The vendor alone does not decide: a T-SQL record without a second table reference takes the
    // general path. Parse, text and walk all ask here, so they agree on the form.
    TLz_MergeStmt* root = MergeRoot();
    return DBVendor() == DbVMssql && root && root->_ndTableRef2;
}

// MERGE [TOP] [INTO] target, USING source ON condition, then each WHEN clause, OUTPUT and
// OPTION on lines of their own. TOP stays where it is written, before INTO.
std::u16string TMergeSqlStatement::MssqlDesc(TLz_MergeStmt* root) const
{
    auto tok = [](TSourceToken* t) { return LzTokText(t, false); };
    auto newline = [](std::u16string& s, const std::u16string& x) { s = EnsureTrailingLineBreak(s) + x; };
    // Starts empty because the caller has already written MERGE; that is why each piece on this
    // first line brings its own leading blank.
    std::u16string s;
    if (root->_ndTopClause) {
        // TOP's own text ends with the blank that separates it from what follows.
        std::u16string top = root->_ndTopClause->AsText();
        // For example, "TOP (5) " becomes "TOP (5)", and the blank added before INTO is then the
        // only one.
        while (!top.empty() && top.back() == u' ')
            top.pop_back();
        s += u" " + top;
    }
    if (root->_kwInto)
        s += u" " + tok(root->_kwInto);
    s += u" " + (InsertTable ? InsertTable->AsText() : std::u16string());
    // UsingTable is null for a VALUES row set, whose text then comes straight from the record.
    // Trailing blanks are cut so that a single one stands before ON.
    std::u16string source = UsingTable ? UsingTable->AsText() : LzNodeText(root->_ndTableRef2, false);
    while (!source.empty() && source.back() == u' ')
        source.pop_back();
    newline(s, tok(root->_kwUsing) + u" " + source + u" " +
                   tok(root->_kwOn) + u" " + LzNodeText(root->_NdConditionExpr, false));
    for (int i = 0; root->_lstMergeClause && i < root->_lstMergeClause->Count(); ++i)
        if (TLz_Node* clause = root->_lstMergeClause->NodeAt(i))
            newline(s, clause->AsText());
    if (root->_ndOutputClause)
        newline(s, root->_ndOutputClause->AsText());
    if (root->_ndQueryHint)
        newline(s, root->_ndQueryHint->AsText());
    return s;
}

// Visits the parts in the order MssqlDesc prints them. The caller takes care of the WITH part,
// MERGE and the semicolon.
void TMergeSqlStatement::IterateMssql(TLz_MergeStmt* root, TLzVisitorAbs* pVisitor)
{
    LzVisit(root->_ndTopClause, pVisitor);
    LzVisit(root->_kwInto, pVisitor);
    LzVisit(InsertTable, pVisitor);
    LzVisit(root->_kwUsing, pVisitor);
    // A source that was not read as a table, such as a VALUES row set, is walked as the record's
    // own node so that visitors do not miss it.
    if (UsingTable)
        LzVisit(UsingTable, pVisitor);
    else
        LzVisit(root->_ndTableRef2, pVisitor);
    LzVisit(root->_kwOn, pVisitor);
    LzVisit(root->_NdConditionExpr, pVisitor);
    IterateNodeList(root->_lstMergeClause, pVisitor, false);
    LzVisit(root->_ndOutputClause, pVisitor);
    LzVisit(root->_ndQueryHint, pVisitor);
}
