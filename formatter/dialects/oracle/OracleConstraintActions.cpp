/*
 * Turns the words and sub-nodes of a grammar rule into nodes for constraint states, ENABLE /
 * DISABLE items and the actions of ALTER TABLE. An item is made first, then handed to an append
 * function, which starts the clause on the first item and grows it on later ones.
 * AppendAlterAction also decides whether an action stands alone or is folded into the one before
 * it, so actions must reach it in text order. The functions that grow a finished node through
 * AppendClauseItem or AppendAlterAction clear its stored bounds with ForgetBounds.
 */
#include "dialects/oracle/OracleConstraintActions.h"

#include "core/SourceToken.h"
#include "dialects/oracle/OracleDdlActions.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"
#include "tree/OracleConstraintState.h"
#include "model/OracleUsingIndexClause.h"

namespace {

// A missing token gives -1, so callers can switch on the code of an optional word without testing
// for null first.
int Code(const TSourceToken* t) { return t ? t->TokenCode : -1; }

// Starts a clause of one item (clause none) or appends the item to its `_lstItems`.
template <typename Clause>
TLz_Node* AppendClauseItem(TLzCustomParser* p, TLz_Node* clause, TLz_Node* item)
{
    // Casting a null clause gives null, so the first item takes the creating branch and each later
    // one the appending branch.
    auto* c = dynamic_cast<Clause*>(clause);
    if (!c) {
        c = p->yaccmakenode<Clause>();
        c->_lstItems = p->yaccmakeList1(item, true);
        return c;
    }
    c->_lstItems = p->yacclappend(c->_lstItems, item, true);
    // The clause now ends later than when it was made, so its stored start and end tokens are
    // dropped; a clause just created above needs no such reset.
    ForgetBounds(c);
    return c;
}

}  // namespace

TLz_Node* MakeStateItem(TLzCustomParser* p, TSourceToken* word, TSourceToken* word2, TLz_Node* clause)
{
    auto* item = p->yaccmakenode<_TOracleConstraintStateItem>();
    // A clause takes precedence over the words, which are then ignored. A clause that is not USING
    // INDEX goes to the exceptions slot.
    if (clause) {
        (dynamic_cast<_TOracleUsingIndexClause*>(clause) ? item->_ndUsingIndexClause : item->_ndExceptionsClause) = clause;
        return item;
    }
    // ENABLE and DISABLE share one slot, where the token itself tells them apart; VALIDATE and
    // NOVALIDATE, like RELY and NORELY, have a slot each.
    switch (Code(word)) {
    case RW_ENABLE:
    case RW_DISABLE: item->_stEnableDisable = word; break;
    case RW_VALIDATE: item->_stValidate = word; break;
    case RW_NOVALIDATE: item->_stNoValidate = word; break;
    case RW_RELY: item->_stRely = word; break;
    case RW_NORELY: item->_stNoRely = word; break;
    case RW_DEFERRABLE: item->_stDeferrable = word; break;
    // The second word picks the slot: IMMEDIATE goes to _stImmediate, and whatever else follows
    // goes to _stdeferred.
    case RW_INITIALLY:
        item->_stInitially = word;
        (Code(word2) == RW_IMMEDIATE ? item->_stImmediate : item->_stdeferred) = word2;
        break;
    default:  // NOT DEFERRABLE
        item->_stNot = word;
        item->_stDeferrable = word2;
        break;
    }
    return item;
}

TLz_Node* AppendStateItem(TLzCustomParser* p, TLz_Node* state, TLz_Node* item)
{
    return AppendClauseItem<_TOracleConstraintState>(p, state, item);
}

TLz_Node* SetAlterConstraintState(TLz_Node* action, TLz_Node* state)
{
    // The state is kept both as a field and as a part of the action, and an action of another type
    // comes back unchanged.
    if (auto* a = dynamic_cast<TLzAlterTableOption*>(action)) {
        a->_ndOracleConstraintState = state;
        a->AddPart(state, false);
        ForgetBounds(a);
    }
    return action;
}

TLz_Node* MakeCascadeKeepDrop(TLzCustomParser* p, TSourceToken* cascade, TSourceToken* keep, TSourceToken* drop,
                              TSourceToken* index)
{
    auto* n = p->yaccmakenode<_TOracleCascade_keepdropIndex>();
    n->_stCascade = cascade;
    n->_stKeep = keep;
    n->_stDrop = drop;
    n->_stIndex = index;
    return n;
}

TLz_List* AppendAlterAction(TLzCustomParser* p, TLz_List* actions, TLz_Node* action)
{
    // A cascade node is never an action of its own. For DROP PRIMARY KEY CASCADE followed by DROP
    // INDEX, the last action already has a cascade node with only _stCascade set, so DROP and
    // INDEX are written into that node and the list keeps its length.
    if (auto* tail = dynamic_cast<_TOracleCascade_keepdropIndex*>(action)) {
        auto* last = actions && actions->Count() > 0
                         ? dynamic_cast<TLzAlterTableOption*>(actions->NodeAt(actions->Count() - 1))
                         : nullptr;
        // Only the two key-dropping actions can take the tail; after anything else, or with no
        // action before it, the null answer refuses the input.
        if (!last || (last->atOption != atoDropConstraintPK && last->atOption != atoDropConstraintUnique))
            return nullptr;
        auto* joined = dynamic_cast<_TOracleCascade_keepdropIndex*>(last->_ndCascade_keepdropIndex);
        if (joined && (joined->_stKeep || joined->_stDrop))
            return nullptr;  // one KEEP or DROP INDEX per key
        // With no cascade node on the action yet, the tail itself becomes that node; otherwise its
        // words are copied so that the CASCADE already stored is kept.
        if (!joined) {
            joined = tail;
            last->_ndCascade_keepdropIndex = tail;
        } else {
            joined->_stKeep = tail->_stKeep;
            joined->_stDrop = tail->_stDrop;
            joined->_stIndex = tail->_stIndex;
            ForgetBounds(joined);
        }
        // The words must also join the action's parts, which were filled when the action was made
        // and so lack them.
        last->AddPart(tail->_stKeep ? tail->_stKeep : tail->_stDrop);
        last->AddPart(tail->_stIndex);
        ForgetBounds(last);
        return actions;
    }
    if (auto* drop = dynamic_cast<TLzColumnDef*>(action)) {
        // DROP IDENTITY belongs to the bare MODIFY column just before it.
        auto* last = actions && actions->Count() > 0
                         ? dynamic_cast<TLzAlterTableOption*>(actions->NodeAt(actions->Count() - 1))
                         : nullptr;
        // MakeAlterColumns sets columnDef only for a single MODIFY column without parentheses, so
        // MODIFY (a, b) leaves it null and is refused below.
        TLzColumnDef* column = last && last->atOption == atoModifyColumn ? last->columnDef : nullptr;
        // Bare means the name alone: a type, an identity clause, a visibility word or a constraint
        // on the column each make the answer null.
        if (!column || column->ColumnType() || column->_ndIdentity || column->_stVisibility ||
            (column->RawColumnConstraintList && column->RawColumnConstraintList->Count() > 0))
            return nullptr;
        column->_ndIdentity = drop->_ndIdentity;
        ForgetBounds(column);
        ForgetBounds(last);
        return actions;
    }
    return actions ? p->yacclappend(actions, action, true) : p->yaccmakeList1(action, true);
}

TLz_Node* MakeEnableDisableItem(TLzCustomParser* p, TSourceToken* able, TSourceToken* validate,
                                std::initializer_list<TSourceToken*> words, TLz_DummyNode* columns,
                                TLz_DummyNode* tail)
{
    auto* item = p->yaccmakenode<_TOracleEnable_disable_clause_item>();
    item->_stAble = able;
    item->_stValidate = validate;
    TSourceToken* const* w = words.begin();
    // The list may hold no word, one or two, so its size is checked before each read; reading w[1]
    // of a one-word list would run past its end.
    const std::size_t n = words.size();
    TSourceToken* w1 = n > 0 ? w[0] : nullptr;
    TSourceToken* w2 = n > 1 ? w[1] : nullptr;
    // The first word alone chooses the slots: TABLE sends the second word to _stLock, while UNIQUE
    // uses no second word. An empty list gives code -1 and sets none of these slots.
    switch (Code(w1)) {
    case RW_TABLE:
        item->_stTable = w1;
        item->_stLock = w2;
        break;
    case RW_ALL:
        item->_stAll = w1;
        item->_stTriggers = w2;
        break;
    case RW_ROW:
        item->_stRow = w1;
        item->_stMovement = w2;
        break;
    case RW_UNIQUE:
        item->_stUnique = w1;
        break;
    case RW_PRIMARY:
        item->_stPrimary = w1;
        item->_stKey = w2;
        break;
    case RW_CONSTRAINT:
        item->_stConstraint = w1;
        item->_stConstraintName = w2;
        break;
    default:
        break;
    }
    // The holder carries the opening parenthesis in token1, the names in list1 and the closing
    // parenthesis in token2.
    if (columns) {
        item->_stLparen = columns->token1;
        item->_lstColumns = columns->list1;
        item->_stRparen = columns->token2;
    }
    if (tail) {
        item->_ndUsing_index_clause = tail->node1;
        item->_ndException_clause = tail->node2;
        item->_ndCascade_keepdropIndex = tail->node3;
    }
    return item;
}

TLz_Node* AppendEnableDisableItem(TLzCustomParser* p, TLz_Node* clause, TLz_Node* item)
{
    return AppendClauseItem<_TOracleEnable_disable_clause>(p, clause, item);
}

TLz_Node* SetAlterEnableDisable(TLz_Node* alterTable, TLz_Node* clause)
{
    if (auto* s = dynamic_cast<TLz_alterTableStmt*>(alterTable))
        s->_ndOpt_enable_disable_clauses = clause;
    return alterTable;
}

TLz_Node* SetUsingCreateIndex(TLz_Node* usingIndex, TSourceToken* lparen, TLz_Node* createIndex, TSourceToken* rparen)
{
    if (auto* u = dynamic_cast<_TOracleUsingIndexClause*>(usingIndex)) {
        u->_stLparen = lparen;
        u->_ndCreateIndexStmt = createIndex;
        u->_stRparen = rparen;
    }
    return usingIndex;
}

void MarkKeywords(std::initializer_list<TSourceToken*> words)
{
    for (TSourceToken* t : words)
        if (t)
            t->TokenType = ttKeyWord;
}
