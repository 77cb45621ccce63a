/*
 * Builds one WHEN arm of a MERGE from parser tokens, then turns it into text or lays it out. The
 * three builder functions at the end pack the tokens into an arm node and small holder nodes,
 * whose int1 and token slots the methods read back. DoParse then converts the raw lists in the
 * operation holder into field lists. Text, Iterate and the ppv3 methods work from those field
 * lists, not from the raw lists, so an arm has no assignments, columns or values to show until
 * DoParse has run.
 */
#include "dialects/db2/Db2MergeWhenClause.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "model/DmlNodes.h"
#include "model/Parser.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"

namespace {

// These are the values of int1 in the operation holder. DELETE (3) has no constant because it
// needs no branch: its single word, token1, is handled before the kinds are told apart.
constexpr int kUpdate = 1;
constexpr int kInsert = 2;

// A missing token is skipped, so callers can pass an optional word without testing it first.
void BreakAt(TSourceToken* t, int column)
{
    if (!t)
        return;
    t->Setpp_linebreakbefore(1);
    t->Setpp_spacebefore(column);
}

// A null token gives empty text. Pretty text comes from the token's formatted form, plain text
// from the source spelling.
std::u16string Tok(TSourceToken* t, bool pretty)
{
    if (!t)
        return {};
    return pretty ? t->AsPrettyText() : t->SourceCode;
}

// Appends a blank and the text, its later lines under its first character.
void AddAligned(std::u16string& s, const std::u16string& text)
{
    // Empty text adds nothing, not even the blank, so an empty field list leaves no trailing
    // space.
    if (text.empty())
        return;
    // The column is counted from the last line of s, plus one for the blank. After "UPDATE SET"
    // (10 characters) it is 11, so a second line of assignments starts below the first assignment.
    const int at = LastLineLength(s) + 1;
    s += u' ' + IndentLines(LzTrim(text), at);
}

// Adds nothing for a null token, and puts no blank before the first word, so optional words can be
// passed in a row without leaving double spaces.
void AddWord(std::u16string& s, TSourceToken* t, bool pretty)
{
    if (t)
        s += (s.empty() ? u"" : u" ") + Tok(t, pretty);
}

std::u16string FieldsText(TLzFieldList& fields, bool pretty) { return pretty ? fields.AsPrettyText() : fields.AsText(); }

}  // namespace

TLz_Db2MergeWhenClauseItem::TLz_Db2MergeWhenClauseItem(TLzComponent* AOwner)
    : TLz_Node(AOwner),
      InsertValues(std::make_unique<TLzFieldList>(nullptr)),
      UpdateFields(std::make_unique<TLzFieldList>(nullptr)),
      InsertColumns(std::make_unique<TLzFieldList>(nullptr))
{
    FNodetype = T_Db2MergeWhenClauseItem;
}

TLz_Db2MergeWhenClauseItem::~TLz_Db2MergeWhenClauseItem() = default;

void TLz_Db2MergeWhenClauseItem::DoParse(TCustomSqlStatement* psql)
{
    // The field lists are emptied before anything is read, so parsing the same arm twice does not
    // double its fields.
    OwnerStmt = psql;
    InsertValues->Clear();
    UpdateFields->Clear();
    InsertColumns->Clear();
    if (_ndMatchCondition)
        if (auto* c = dynamic_cast<TLzCustomExpression*>(_ndMatchCondition->node1))
            c->doParse(psql, elUnknown, true, nullptr);
    // An arm that signals has no operation, so there are no fields to read.
    TLz_DummyNode* op = _ndModificationOperation;
    if (!op)
        return;
    try {
        if (op->int1 == kUpdate)
            AssignmentsToFields(psql, op->list1, *UpdateFields);
        else if (op->int1 == kInsert) {
            // Columns are read before values. If reading the columns throws, InsertValues stays
            // empty; if reading the values throws, the columns are kept.
            ResTargetsToFields(psql, op->list1, *InsertColumns);
            ResTargetsToFields(psql, op->list2, *InsertValues);
        }
    } catch (const std::exception&) {
        // The fields read so far stay; the arm is laid out from them.
    }
}

// Dereferences the operation without a test, so it may be called only when there is one, as Text
// does. The alignment inside is relative to the operation's own first column; Text shifts the
// whole block afterwards.
std::u16string TLz_Db2MergeWhenClauseItem::OperationText(bool pretty)
{
    TLz_DummyNode* op = _ndModificationOperation;
    std::u16string s = Tok(op->token1, pretty);
    if (op->int1 == kUpdate) {
        AddWord(s, op->token2, pretty);
        AddAligned(s, FieldsText(*UpdateFields, pretty));
    } else if (op->int1 == kInsert) {
        // The opening parenthesis tells whether a column list was written. Without it the text
        // goes straight from INSERT to VALUES on the next line.
        if (op->token2) {
            AddWord(s, op->token2, pretty);
            AddAligned(s, FieldsText(*InsertColumns, pretty));
            AddWord(s, op->token3, pretty);
        }
        // VALUES starts a line of its own, so the values are aligned from that line: after "VALUES
        // (" (8 characters) later lines start at column 9.
        s = EnsureTrailingLineBreak(s) + Tok(op->token4, pretty);
        AddWord(s, op->token5, pretty);
        AddAligned(s, FieldsText(*InsertValues, pretty));
        AddWord(s, op->token6, pretty);
    }
    return s;
}

std::u16string TLz_Db2MergeWhenClauseItem::Text(bool pretty)
{
    std::u16string s = Tok(_stWhen, pretty);
    if (TLz_DummyNode* m = _ndMatchCondition) {
        // The slots are filled from the left in source order, so this loop prints both MATCHED AND
        // and NOT MATCHED AND without asking which form it has.
        for (TSourceToken* t : {m->token1, m->token2, m->token3})
            AddWord(s, t, pretty);
        if (m->node1)
            AddAligned(s, pretty ? m->node1->AsPrettyText() : m->node1->AsText());
    }
    AddWord(s, _stThen, pretty);
    // The literal blanks indent the first line and IndentLines the later ones, so the block moves
    // as a whole: assignments aligned at column 11 inside the operation end up at column 13.
    if (_ndModificationOperation)
        s = EnsureTrailingLineBreak(s) + u"  " + IndentLines(OperationText(pretty), 2);
    if (_ndSignalStatement)
        s = EnsureTrailingLineBreak(s) + (pretty ? _ndSignalStatement->AsPrettyText() : _ndSignalStatement->AsText());
    return s;
}

void TLz_Db2MergeWhenClauseItem::Iterate(TLzVisitorAbs* pVisitor)
{
    // Parts are visited in source order, with the field lists standing where the raw lists were
    // written. A visitor that collects tokens depends on this order.
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stWhen, pVisitor);
        if (TLz_DummyNode* m = _ndMatchCondition) {
            for (TSourceToken* t : {m->token1, m->token2, m->token3})
                LzVisit(t, pVisitor);
            LzVisit(m->node1, pVisitor);
        }
        LzVisit(_stThen, pVisitor);
        if (TLz_DummyNode* op = _ndModificationOperation) {
            LzVisit(op->token1, pVisitor);
            if (op->int1 == kUpdate) {
                LzVisit(op->token2, pVisitor);
                LzVisit(UpdateFields.get(), pVisitor);
            } else if (op->int1 == kInsert) {
                LzVisit(op->token2, pVisitor);
                LzVisit(InsertColumns.get(), pVisitor);
                for (TSourceToken* t : {op->token3, op->token4, op->token5})
                    LzVisit(t, pVisitor);
                LzVisit(InsertValues.get(), pVisitor);
                LzVisit(op->token6, pVisitor);
            }
        }
        LzVisit(_ndSignalStatement, pVisitor);
    });
}

void TLz_Db2MergeWhenClauseItem::ppv3_linebreak()
{
    TLz_DummyNode* op = _ndModificationOperation;
    // An arm with a signal statement returns here; its indent is given in ppv3_subnodes.
    if (!op)
        return;
    const int indent = GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2;
    BreakAt(op->token1, indent);
    if (op->int1 == kInsert)
        BreakAt(op->token4, indent);
}

void TLz_Db2MergeWhenClauseItem::ppv3_subnodes()
{
    // The token passed along is the AND before the condition. It is in token3 for NOT MATCHED AND,
    // but in token2 for MATCHED AND, where token3 is null.
    if (TLz_DummyNode* m = _ndMatchCondition; m && m->node1)
        m->node1->ppv3(this, false, 0, 0, m->token3 ? m->token3 : m->token2, elUnknown);
    if (TLz_DummyNode* op = _ndModificationOperation) {
        // Empty lists are not laid out. Each list is given the word that opens its line: UPDATE
        // for assignments, INSERT for columns, VALUES for values.
        if (op->int1 == kUpdate && UpdateFields->Count() > 0)
            UpdateFields->ppv3(this, false, 0, 0, op->token1, elUnknown);
        if (op->int1 == kInsert) {
            if (InsertColumns->Count() > 0)
                InsertColumns->ppv3(this, false, 0, 0, op->token1, elUnknown);
            if (InsertValues->Count() > 0)
                InsertValues->ppv3(this, false, 0, 0, op->token4, elUnknown);
        }
    }
    if (_ndSignalStatement) {
        const int indent = GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2;
        _ndSignalStatement->ppv3(this, true, indent, 0, nullptr, elUnknown);
    }
}

TLz_Node* Db2MergeWhenItem(TLzCustomParser* p, TSourceToken* when, TLz_DummyNode* match, TSourceToken* then,
                           TLz_DummyNode* operation, TLz_Node* signal)
{
    auto* arm = p->yaccmakenode<TLz_Db2MergeWhenClauseItem>();
    arm->_stWhen = when;
    arm->_ndMatchCondition = match;
    arm->_stThen = then;
    arm->_ndModificationOperation = operation;
    arm->_ndSignalStatement = signal;
    return arm;
}

TLz_DummyNode* Db2MergeMatch(TLzCustomParser* p, TSourceToken* notTok, TSourceToken* matched, TSourceToken* andTok,
                             TLz_Node* condition)
{
    auto* m = p->yaccmakenode<TLz_DummyNode>();
    // Without NOT the words move one slot to the left, so token1 is never empty when MATCHED was
    // written. MATCHED AND gives token1 MATCHED, token2 AND, token3 null.
    m->token1 = notTok ? notTok : matched;
    m->token2 = notTok ? matched : andTok;
    m->token3 = notTok ? andTok : nullptr;
    m->node1 = condition;
    return m;
}

TLz_DummyNode* Db2MergeInsert(TLzCustomParser* p, TSourceToken* insert, TSourceToken* lparen1, TLz_List* columns,
                              TSourceToken* rparen1, TSourceToken* values, TSourceToken* lparen2, TLz_List* items,
                              TSourceToken* rparen2)
{
    auto* op = p->yaccmakenode<TLz_DummyNode>();
    op->int1 = kInsert;
    op->token1 = insert;
    // For an INSERT without a column list this stays null, which is what OperationText tests.
    op->token2 = lparen1;
    op->list1 = columns;
    op->token3 = rparen1;
    op->token4 = values;
    op->token5 = lparen2;
    op->list2 = items;
    op->token6 = rparen2;
    return op;
}
