/*
 * Turns the parse nodes of inserted values, assignments and INTO clauses into field lists of the
 * statement model, and writes and walks the clauses of a multi-table INSERT. A branch's DoParse
 * reads its condition and then has each INTO clause read itself. An INTO clause resolves its
 * target to a table first and then fills its column and value lists. Once the table is set, the
 * walk follows the model; before that it follows the parse nodes. Parentheses and the VALUES
 * keyword live as raw tokens on the table and the value node and are found by position, so the
 * order in which they are added matters.
 */
#include "model/DmlNodes.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/QueryNodes.h"
#include "tree/ValueClause.h"

// ---------------------------------------------------------------------------------------------
// TLz_MergeStmt

TLz_MergeStmt::TLz_MergeStmt(TLzComponent* AOwner) : TLz_Node(AOwner)
{
    FNodetype = T_MergeStmt;
    _NdWhenMatchedThan = new TLz_DummyNode(this);
    _NdWhenNotMatchedThen = new TLz_DummyNode(this);
}

// ---------------------------------------------------------------------------------------------
// TLz_InsertIntoValue

void ResTargetsToFields(TCustomSqlStatement* S, TLz_List* targets, TLzFieldList& into, TLzComponent* owner)
{
    if (!targets)
        return;
    // An upper bound: null items and items that are no TLz_ResTarget are skipped below, so fewer
    // fields may be added.
    into.Reserve(into.Count() + targets->Count());
    for (int i = 0; i < targets->Count(); ++i) {
        TLz_Node* n = targets->NodeAt(i);
        auto* t = n ? n->AsResTarget() : nullptr;
        if (!t)
            continue;
        auto* f = new TLzField(owner ? owner : S);
        f->orignode = t;
        f->TokenBefore = t->TokenBefore;
        if (t->withas)
            f->SetIsHasAs(true);
        // The field is read from the value inside the target, while orignode keeps the whole
        // target.
        ResTargetToField(S, t->val, f);
        into.Add(f);
    }
}

void AssignmentsToFields(TCustomSqlStatement* S, TLz_List* assignments, TLzFieldList& into)
{
    for (int i = 0; assignments && i < assignments->Count(); ++i) {
        TLz_Node* item = assignments->NodeAt(i);
        if (!item)
            continue;
        auto* f = new TLzField(S);
        f->orignode = item;
        f->TokenBefore = item->TokenBefore;
        // Here the whole assignment is passed on, not just its value, so the field is read from
        // both sides of it.
        ResTargetToField(S, item, f);
        into.Add(f);
    }
}

std::unique_ptr<TLzFieldList> RowValueToFieldList(TCustomSqlStatement* S, TLzComponent* owner,
                                                  TLz_RowValueExpressionListNode* row)
{
    // The list is made without an owner and goes to the caller through the unique_ptr; the fields
    // in it belong to the owner passed to ResTargetsToFields, or to S when that is null.
    auto list = std::make_unique<TLzFieldList>(nullptr);
    ResTargetsToFields(S, row->RowValueExpressionList, *list, owner);
    TLz_List* values = row->RowValueExpressionList;
    // Only a single raw token on the value list is taken as the trailing comma; with none or
    // several, _stCommaAfterLast is left as it was.
    if (S && S->DBVendor() == DbVMssql && values && values->RawTokenCount() == 1)
        list->_stCommaAfterLast = values->RawToken(0);
    list->TokenBefore = row->TokenBefore;
    list->_stLparen = row->_stLparen;
    list->_stRparen = row->_stRparen;
    return list;
}

void VisitValueRows(std::vector<std::unique_ptr<TLzFieldList>>& rows, TLzVisitorAbs* pVisitor)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TLzFieldList& row = *rows[i];
        // For the rows (1), (2) the walk gives the first row's parenthesis, 1 and parenthesis,
        // then the comma held by the second row, then that row in the same way.
        if (i > 0)
            LzVisit(row.TokenBefore, pVisitor);
        LzVisit(row._stLparen, pVisitor);
        LzVisit(&row, pVisitor);
        LzVisit(row._stRparen, pVisitor);
    }
}

TLz_InsertIntoValue::TLz_InsertIntoValue(TLzComponent* AOwner) : TLz_Node(AOwner) {}

// The destructor stands here because the header only forward-declares TLzFieldList, and unique_ptr
// needs the complete type to delete it.
TLz_InsertIntoValue::~TLz_InsertIntoValue() = default;

TLzFieldList& TLz_InsertIntoValue::Fields()
{
    if (!fFields)
        fFields = std::make_unique<TLzFieldList>(nullptr);
    return *fFields;
}

TLzFieldList& TLz_InsertIntoValue::Values()
{
    if (!fValues)
        fValues = std::make_unique<TLzFieldList>(nullptr);
    return *fValues;
}

// Looks at fValues directly, so that asking does not create an empty list as Values() would.
bool TLz_InsertIntoValue::HasValues() const { return fValues && fValues->Count() > 0; }

bool TLz_InsertIntoValue::DoParse(TCustomSqlStatement* S)
{
    // The target is resolved before the lists are touched: on failure the old fields stay, and a
    // null Table makes Iterate walk the parse nodes.
    Table = TableRefToTable(S, _ndInsertTarget);
    if (!Table)
        return false;
    // Emptied first, so that reading the clause again does not list its columns and values twice.
    Fields().Clear();
    Values().Clear();
    // The opening parenthesis goes in before the columns and the closing one after them, because
    // GetAsText and Iterate take them from the table as raw tokens 0 and 1.
    if (_ndInsertTarget->stInsertLparen())
        Table->RawTokens()->Add(_ndInsertTarget->stInsertLparen());
    if (TLz_List* columns = _ndInsertTarget->lstInsertColumns())
        for (int i = 0; i < columns->Count(); ++i) {
            TLz_Node* c = columns->NodeAt(i);
            if (!c)
                continue;
            auto* f = new TLzField(S);
            f->orignode = c;
            f->TokenBefore = c->TokenBefore;
            ResTargetToField(S, c, f);
            Fields().Add(f);
        }
    if (_ndInsertTarget->stInsertRparen())
        Table->RawTokens()->Add(_ndInsertTarget->stInsertRparen());
    // Without VALUES the node is null and the cast gives null, so Values() stays empty and
    // HasValues() makes the text and the walk leave the part out.
    if (auto* rest = dynamic_cast<TLzinsert_rest*>(_ndValue))
        ResTargetsToFields(S, rest->targetList, Values());
    return true;
}

std::u16string TLz_InsertIntoValue::GetAsText()
{
    std::u16string s = LzTokText(_stInto, false) + u" " + (Table ? Table->AsText() : std::u16string());
    if (Table && Table->RawTokenCount() > 0)
        s += Table->RawToken(0)->SourceCode;
    s += Fields().AsText();
    if (Table && Table->RawTokenCount() > 1)
        s += Table->RawToken(1)->SourceCode;
    // All three raw tokens are needed: 0 and 1 come before the values and 2 after them, as in
    // VALUES, "(" and ")". A clause with one column and one value reads INTO t(a), a line break,
    // then VALUES(1).
    if (HasValues() && _ndValue && _ndValue->RawTokenCount() >= 3)
        s += u"\r\n" + _ndValue->RawToken(0)->SourceCode + _ndValue->RawToken(1)->SourceCode + Values().AsText() +
             _ndValue->RawToken(2)->SourceCode;
    return s;
}

void TLz_InsertIntoValue::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stInto, pVisitor);
        if (!Table) {
            // Not read into a model yet: walk the parse nodes.
            LzVisit(_ndInsertTarget, pVisitor);
            if (_ndInsertTarget) {
                LzVisit(_ndInsertTarget->stInsertLparen(), pVisitor);
                IterateNodeListSeparated(_ndInsertTarget->lstInsertColumns(), pVisitor);
                LzVisit(_ndInsertTarget->stInsertRparen(), pVisitor);
            }
            if (auto* rest = dynamic_cast<TLzinsert_rest*>(_ndValue)) {
                // This road bounds each token by the count, so a node with fewer than three still
                // has those it holds visited, the first two before the values and the third after
                // them.
                for (int i = 0; i < rest->RawTokenCount() && i < 2; ++i)
                    LzVisit(rest->RawToken(i), pVisitor);
                IterateNodeListSeparated(rest->targetList, pVisitor);
                if (rest->RawTokenCount() > 2)
                    LzVisit(rest->RawToken(2), pVisitor);
            }
            return;
        }
        LzVisit(Table, pVisitor);
        if (Table->RawTokenCount() > 0)
            LzVisit(Table->RawToken(0), pVisitor);
        LzVisit(&Fields(), pVisitor);
        if (Table->RawTokenCount() > 1)
            LzVisit(Table->RawToken(1), pVisitor);
        // The same condition as in GetAsText, so that the walk and the text hold the same parts.
        if (HasValues() && _ndValue && _ndValue->RawTokenCount() >= 3) {
            LzVisit(_ndValue->RawToken(0), pVisitor);
            LzVisit(_ndValue->RawToken(1), pVisitor);
            LzVisit(&Values(), pVisitor);
            LzVisit(_ndValue->RawToken(2), pVisitor);
        }
    });
}

void TLz_InsertIntoValue::ppv3_linebreak()
{
    // The first raw token of the value node is VALUES, which thus starts a new line; a clause
    // without VALUES gets no break.
    if (_ndValue && _ndValue->RawTokenCount() > 0)
        _ndValue->RawToken(0)->Setpp_linebreakbefore(1);
}

// ---------------------------------------------------------------------------------------------
// TLz_InsertCondition

bool TLz_InsertCondition::DoParse(TCustomSqlStatement* S)
{
    // A condition that is not a TLzCustomExpression is left as parsed, and the INTO clauses are
    // still read.
    if (auto* e = dynamic_cast<TLzCustomExpression*>(_ndCondition))
        e->doParse(S, elUnknown, true, nullptr);
    if (_lstInsertIntoValues)
        for (int i = 0; i < _lstInsertIntoValues->Count(); ++i) {
            auto* into = dynamic_cast<TLz_InsertIntoValue*>(_lstInsertIntoValues->NodeAt(i));
            // Stops at the first clause that fails, or at a null or foreign item. Clauses before
            // it are already read into the model, while those after it are untouched.
            if (!into || !into->DoParse(S))
                return false;
        }
    return true;
}

std::u16string TLz_InsertCondition::GetAsText()
{
    // The condition stays on the line of WHEN; THEN and each INTO clause start lines of their own.
    std::u16string s = LzTokText(_stWhen, false) + u" " + LzNodeText(_ndCondition, false) + u"\r\n" +
                       LzTokText(_stThen, false);
    if (_lstInsertIntoValues)
        for (int i = 0; i < _lstInsertIntoValues->Count(); ++i)
            if (TLz_Node* into = _lstInsertIntoValues->NodeAt(i))
                s += u"\r\n" + into->AsText();
    return s;
}

void TLz_InsertCondition::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stWhen, pVisitor);
        LzVisit(_ndCondition, pVisitor);
        LzVisit(_stThen, pVisitor);
        if (_lstInsertIntoValues)
            for (int i = 0; i < _lstInsertIntoValues->Count(); ++i)
                LzVisit(_lstInsertIntoValues->NodeAt(i), pVisitor);
    });
}

void TLz_InsertCondition::ppv3_subnodes()
{
    // The condition is laid out before the clauses and is given the WHEN token; the INTO clauses
    // get no such token.
    if (_ndCondition)
        _ndCondition->ppv3(this, false, 0, 0, _stWhen, elUnknown);
    if (_lstInsertIntoValues)
        for (int i = 0; i < _lstInsertIntoValues->Count(); ++i)
            if (TLz_Node* into = _lstInsertIntoValues->NodeAt(i))
                into->ppv3(this, true, 0, 0, nullptr, elUnknown);
}
