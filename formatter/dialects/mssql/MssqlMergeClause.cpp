/*
 * Turns one WHEN clause of a MERGE into field lists, text and layout. DoParse reads the condition
 * and sorts the action's items into the update, column and value lists. GetAsText and
 * ppv3_subnodes then take assignments, columns and values from those lists and not from the raw
 * nodes, so DoParse has to run before them. A SIGNAL action fills none of the lists and is read
 * straight from its node.
 */
#include "dialects/mssql/MssqlMergeClause.h"

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtFields.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

namespace {

void BreakAt(TSourceToken* t, int column)
{
    if (!t)
        return;
    t->Setpp_linebreakbefore(1);
    t->Setpp_spacebefore(column);
}

// Wraps each list item in a new TLzField that remembers the original node and its separator. A
// TLz_ResTarget is opened so that the field is built from the value inside it. A null list adds
// nothing, which lets callers pass absent lists.
void AddFields(TCustomSqlStatement* psql, TLz_List* items, TLzFieldList& into)
{
    for (int i = 0; items && i < items->Count(); ++i) {
        TLz_Node* item = items->NodeAt(i);
        if (!item)
            continue;
        auto* f = new TLzField(psql);
        f->orignode = item;
        f->TokenBefore = item->TokenBefore;
        TLz_Node* value = item;
        if (auto* target = dynamic_cast<TLz_ResTarget*>(item)) {
            if (target->withas)
                f->SetIsHasAs(true);
            value = target->val;
        }
        ResTargetToField(psql, value, f);
        into.Add(f);
    }
}

// The blank comes with the word, so a chain of optional words leaves no double blanks where some
// are missing.
std::u16string Word(const TSourceToken* t) { return t ? u" " + t->SourceCode : std::u16string(); }

}  // namespace

// The three lists exist from the start and are emptied rather than replaced, so the other methods
// use them without a null test.
_TMssqlMergeMatchClause::_TMssqlMergeMatchClause(TLzComponent* AOwner)
    : TLzMssqlPartsNode(AOwner),
      InsertValues(std::make_unique<TLzFieldList>(nullptr)),
      UpdateFields(std::make_unique<TLzFieldList>(nullptr)),
      InsertColumns(std::make_unique<TLzFieldList>(nullptr))
{
    FNodetype = T_MssqlMergeMatchClause;
}

// Defined here because the header only forward-declares TLzFieldList, and unique_ptr needs the
// complete type to delete it.
_TMssqlMergeMatchClause::~_TMssqlMergeMatchClause() = default;

TLz_DummyNode* _TMssqlMergeMatchClause::SignalAction() const
{
    TLz_DummyNode* a = Action();
    return a && a->int1 == kMergeSignalAction ? a : nullptr;
}

// The lists are cleared first, so that a second run does not double the fields.
int _TMssqlMergeMatchClause::DoParse(TCustomSqlStatement* psql)
{
    OwnerStmt = psql;
    InsertValues->Clear();
    UpdateFields->Clear();
    InsertColumns->Clear();
    if (auto* c = dynamic_cast<TLzCustomExpression*>(_ndCondition))
        c->doParse(psql, elUnknown, true, nullptr);
    // SIGNAL has to be tested first: its node sits in the same two fields as the ordinary actions
    // and would otherwise be read as one of them. A DELETE has no item lists and so adds no
    // fields.
    if (TLz_DummyNode* signal = SignalAction()) {
        if (auto* message = dynamic_cast<TLzCustomExpression*>(signal->node1))
            message->doParse(psql, elUnknown, true, nullptr);
    } else if (_ndMatched && _ndMatched->list1) {
        AddFields(psql, _ndMatched->list1, *UpdateFields);
    } else if (_ndNotMatched) {
        AddFields(psql, _ndNotMatched->list1, *InsertColumns);
        AddFields(psql, _ndNotMatched->list2, *InsertValues);
    }
    return 0;
}

std::u16string _TMssqlMergeMatchClause::GetAsText()
{
    std::u16string s = _stWhen ? _stWhen->SourceCode : std::u16string();
    // The words are written in grammar order and the missing ones vanish, as in "WHEN NOT MATCHED
    // BY TARGET THEN".
    s += Word(_stNot) + Word(_stMatched) + Word(_stBy) + Word(_stTarget) + Word(_stSource);
    if (_stAnd)
        s += u" " + _stAnd->SourceCode + u" " + (_ndCondition ? _ndCondition->AsText() : std::u16string());
    s += Word(_stThen) + u"\r\n";
    if (TLz_DummyNode* signal = SignalAction()) {
        s += signal->token1 ? signal->token1->SourceCode : std::u16string();
        for (int i = 0; i < signal->RawTokenCount(); ++i)
            s += Word(signal->RawToken(i));
        if (signal->node1)
            s += u" " + signal->node1->AsText();
    } else if (_ndMatched) {
        s += _ndMatched->token1 ? _ndMatched->token1->SourceCode : std::u16string();
        // SET is what tells an UPDATE from a DELETE here; a DELETE ends after its one keyword.
        if (_ndMatched->token2)
            s += u" " + _ndMatched->token2->SourceCode + u" " + UpdateFields->AsText();
    } else if (_ndNotMatched) {
        s += _ndNotMatched->token1 ? _ndNotMatched->token1->SourceCode : std::u16string();
        if (InsertColumns->Count() > 0)
            s += u" ( " + InsertColumns->AsText() + u" )";
        // Parsed values put VALUES on a line of its own, as "INSERT ( a )" and below it "VALUES (
        // 1 )". Without values, a token4 means the DEFAULT VALUES form.
        if (InsertValues->Count() > 0) {
            s = EnsureTrailingLineBreak(s) + (_ndNotMatched->token4 ? _ndNotMatched->token4->SourceCode : u"values") +
                u" ( " + InsertValues->AsText() + u" )";
        } else if (_ndNotMatched->token4) {
            // INSERT DEFAULT VALUES: one run of words.
            for (int i = 0; i < _ndNotMatched->RawTokenCount(); ++i)
                s += Word(_ndNotMatched->RawToken(i));
            s += Word(_ndNotMatched->token4);
        }
    }
    return s;
}

std::u16string _TMssqlMergeMatchClause::GetAsPrettyText() { return GetAsText(); }

void _TMssqlMergeMatchClause::ppv3_linebreak()
{
    const int indent = GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2;
    if (TLz_DummyNode* action = Action()) {
        BreakAt(action->token1, indent);
        // VALUES ( ... ) starts a line; DEFAULT VALUES stays on the line of INSERT.
        if (_ndNotMatched && _ndNotMatched->token4 && _ndNotMatched->token5)
            BreakAt(_ndNotMatched->token4, indent);
    }
}

// Each part is laid out with a keyword or word of its own clause as its reference token. For the
// signal's message that is the last raw token, the word the message follows.
void _TMssqlMergeMatchClause::ppv3_subnodes()
{
    if (_ndCondition)
        _ndCondition->ppv3(this, false, 0, 0, _stAnd, elUnknown);
    if (TLz_DummyNode* signal = SignalAction(); signal && signal->node1)
        signal->node1->ppv3(this, false, 0, 0, signal->RawToken(signal->RawTokenCount() - 1), elUnknown);
    if (_ndMatched && UpdateFields->Count() > 0)
        UpdateFields->ppv3(this, false, 0, 0, _ndMatched->token1, elUnknown);
    if (_ndNotMatched) {
        if (InsertColumns->Count() > 0)
            InsertColumns->ppv3(this, false, 0, 0, _ndNotMatched->token1, elUnknown);
        if (InsertValues->Count() > 0)
            InsertValues->ppv3(this, false, 0, 0, _ndNotMatched->token4, elUnknown);
    }
}
