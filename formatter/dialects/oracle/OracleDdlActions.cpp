/*
 * Builds the nodes of CREATE TABLE and ALTER TABLE: columns, constraints, references, storage
 * clauses and single actions. Small rules pass their words upward in TLz_DummyNode holders whose
 * numbered slots mean whatever the maker and the reader agree on, so both must change together.
 * Constraint items go through AppendConstraintItem, which folds state words into the constraint
 * before them, and the resulting list is then given to MakeColumnDef. An ALTER TABLE action is
 * recorded twice, in named fields and as parts added in text order, and AppendAlterAction may
 * still extend it afterwards.
 */
#include "dialects/oracle/OracleDdlActions.h"

#include <vector>

#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleConstraintActions.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "tree/DummyNode.h"
#include "tree/OracleConstraintState.h"
#include "tree/OraclePhysicalClauses.h"
#include "tree/TypeName.h"

// Clears the start and end token of a node that gained content after it was made, since the stored
// ones may no longer match its extent. A null node is accepted, so callers need not test for one.
void ForgetBounds(TLz_Node* n)
{
    if (n) {
        n->SetStartToken(nullptr);
        n->SetEndToken(nullptr);
    }
}

TLz_DummyNode* DdlHolder(TLzCustomParser* p, TSourceToken* t1, TSourceToken* t2, TSourceToken* t3, TSourceToken* t4)
{
    auto* d = p->yaccmakenode<TLz_DummyNode>();
    d->token1 = t1;
    d->token2 = t2;
    d->token3 = t3;
    d->token4 = t4;
    return d;
}

// The kind travels in int1, where MakeCreateTable reads it back as the temporary table type.
TLz_DummyNode* MakeTempKind(TLzCustomParser* p, int kind, TSourceToken* w1, TSourceToken* w2)
{
    TLz_DummyNode* h = DdlHolder(p, w1, w2);
    h->int1 = kind;
    return h;
}

TLz_Node* MakeCreateTable(TLzCustomParser* p, TSourceToken* create, TLz_DummyNode* kind, TSourceToken* table,
                          TLz_Attr* name, TSourceToken* lparen, TLz_List* elements, TSourceToken* rparen,
                          TLz_DummyNode* onCommit, TLz_Node* physical, TSourceToken* as, TLz_Node* query)
{
    auto* s = p->yaccmakenode<TLz_CreateTableStmt>();
    s->dbvendor = DbVOracle;
    s->_temptable = kind;
    // A missing holder and a kind of 0 or less both give tttnone; only a positive kind is cast to
    // the enumeration.
    s->TempTableType = kind && kind->int1 > 0 ? static_cast<TlzTempTableType>(kind->int1) : tttnone;
    s->q_name = name;
    s->element_list = elements;
    s->_opt_oncommitclause = onCommit;
    s->_opt_physical_properties = physical;
    s->_astoken = as;
    s->RawSelectStmt = query;
    s->RawTokens()->Add(create);
    s->RawTokens()->Add(table);
    // The parentheses come as a pair: the opening one decides for both, so without an element list
    // only CREATE and TABLE are added here.
    if (lparen) {
        s->RawTokens()->Add(lparen);
        s->RawTokens()->Add(rparen);
    }
    return s;
}

void SetCreateTableNames(TLz_Node* createTable, TLz_List* names)
{
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable))
        s->name_list = names;
}

TLz_Node* MakeColumnDef(TLzCustomParser* p, TSourceToken* name, TLz_TypeName* type, TLz_DummyNode* def,
                        TLz_DummyNode* virt, TLz_List* constraints)
{
    auto* c = p->yaccmakenode<TLzColumnDef>();
    c->ColumnName = name;
    c->SetColumnType(type);
    // In this holder token1 is DEFAULT, node1 its value, and token2 and token3 are ON and NULL
    // when they were written.
    if (def) {
        // DEFAULT is the column's first constraint; it stands before the virtual expression.
        auto* d = static_cast<TLzConstraint*>(MakeConstraint(p, ctDefault, def->token1, nullptr));
        d->ColExpr = def->node1;
        if (constraints)
            constraints->Insert(0, d);
        else
            constraints = p->yaccmakeList1(d, true);
        c->VirtualAfter = 1;
    }
    c->RawColumnConstraintList = constraints;
    // The list cannot be null here, because the branch above either inserted the default into it
    // or created it. Item 0 is that default, which is why it must be inserted at the front and not
    // appended.
    if (def && def->token2) {
        // DEFAULT ON NULL: the words stand between DEFAULT and its value.
        auto* d = static_cast<TLzConstraint*>(constraints->NodeAt(0));
        d->_stDefaultOn = def->token2;
        d->_stDefaultOnNull = def->token3;
    }
    // These slots mirror MakeVirtualHolder: token1 to token6 are the words and parentheses in text
    // order and node1 is the expression. An identity clause comes in node2, which that function
    // leaves unset.
    if (virt) {
        c->_ndIdentity = virt->node2;
        c->_stGenerated = virt->token1;
        c->_stAlways = virt->token2;
        c->_stAs = virt->token3;
        c->_stExprLparen = virt->token4;
        c->_ndExpr = virt->node1;
        c->_stExprRparen = virt->token5;
        c->_stVirtual = virt->token6;
    }
    c->RawTokens()->Add(name);
    // The state words were folded into their constraints before the column was reduced.
    if (constraints)
        for (int i = 0; i < constraints->Count(); ++i)
            if (auto* constraint = dynamic_cast<TLzConstraint*>(constraints->NodeAt(i)))
                c->ColumnConstraintList().Add(constraint);
    return c;
}

TLz_DummyNode* MakeVirtualHolder(TLzCustomParser* p, TSourceToken* generated, TSourceToken* always, TSourceToken* as,
                                 TSourceToken* lparen, TLz_Node* expr, TSourceToken* rparen, TSourceToken* virtualWord)
{
    // DdlHolder takes only four tokens, so the fifth and sixth are set by hand.
    TLz_DummyNode* h = DdlHolder(p, generated, always, as, lparen);
    h->node1 = expr;
    h->token5 = rparen;
    h->token6 = virtualWord;
    return h;
}

TLz_Node* MakeIdentityClause(TLzCustomParser* p, std::initializer_list<TSourceToken*> words, TLz_DummyNode* options)
{
    // Parts are added in text order: the words first, then the options' opening token, each option
    // and the closing token. Null options leave just the words, as for DROP IDENTITY.
    TLzPartsNode* run = p->yaccmakenode<TLzPartsNode>();
    for (TSourceToken* w : words)
        run->AddPart(w);
    if (options) {
        run->AddPart(options->token1);
        if (options->list1)
            for (int i = 0; i < options->list1->Count(); ++i)
                run->AddPart(options->list1->NodeAt(i));
        run->AddPart(options->token2);
    }
    return run;
}

TLz_Node* MakeDropIdentity(TLzCustomParser* p, TSourceToken* name, TSourceToken* drop, TSourceToken* identity)
{
    // Without a name the node is a mere carrier for the two words, whose _ndIdentity
    // AppendAlterAction moves to the MODIFY column before it. It is made directly because
    // MakeColumnDef would add the null name to the raw tokens.
    auto* c = name ? static_cast<TLzColumnDef*>(MakeColumnDef(p, name, nullptr, nullptr, nullptr, nullptr))
                   : p->yaccmakenode<TLzColumnDef>();
    c->_ndIdentity = MakeIdentityClause(p, {drop, identity}, nullptr);
    return c;
}

void SetColumnVisibility(TLz_Node* columnDef, TSourceToken* word)
{
    if (auto* c = dynamic_cast<TLzColumnDef*>(columnDef)) {
        c->_stVisibility = word;
        ForgetBounds(c);
    }
}

TLz_Node* MakeConstraint(TLzCustomParser* p, TLzConstraintType kind, TSourceToken* word1, TSourceToken* word2)
{
    auto* c = p->yaccmakenode<TLzConstraint>();
    c->ConstraintType = kind;
    // The kind decides where the words go. NOT NULL fills _stNot and _stNull, while a plain NULL
    // passes its single word as word1 and fills only _stNull. A kind not listed here sets the type
    // and ignores both words.
    switch (kind) {
    case ctNotnull:
        c->_stNot = word1;
        c->_stNull = word2;
        break;
    case ctNull: c->_stNull = word1; break;
    case ctPrimarykey:
        c->_stPrimary = word1;
        c->_stKey = word2;
        break;
    case ctForeignkey:
        c->_stForeign = word1;
        c->_stKey = word2;
        break;
    case ctUnique: c->_stUnique = word1; break;
    case ctCheck: c->_stCheck = word1; break;
    case ctDefault: c->_stDefault = word1; break;
    default: break;
    }
    return c;
}

TLz_Node* MakeReferencesConstraint(TLzCustomParser* p, TLz_Node* references)
{
    auto* c = p->yaccmakenode<TLzConstraint>();
    c->ConstraintType = ctReference;
    c->SetRefClause(dynamic_cast<TLzConstraintRefClause*>(references));
    // REFERENCES is taken from the clause, so constraint and clause share one token; if the node
    // given is not a reference clause, both stay unset.
    if (c->RefClause())
        c->_stReferences = c->RefClause()->_stReferences;
    return c;
}

TLz_Node* NameConstraint(TLz_Node* constraint, TLz_DummyNode* name)
{
    // The holder has the keyword in token1 and the name in token2. The name is kept as a token and
    // also as text, which is empty when there is no name token.
    if (auto* c = dynamic_cast<TLzConstraint*>(constraint); c && name) {
        c->_keyword = name->token1;
        c->_name = name->token2;
        c->ConstraintName = name->token2 ? name->token2->SourceCode : std::u16string();
        ForgetBounds(c);
    }
    return constraint;
}

void SetConstraintLevel(TLz_Node* constraint, TLzConstraintLevel level)
{
    if (auto* c = dynamic_cast<TLzConstraint*>(constraint))
        c->ConstraintLevel = level;
}

void SetConstraintCheck(TLz_Node* constraint, TSourceToken* lparen, TLz_Node* condition, TSourceToken* rparen)
{
    if (auto* c = dynamic_cast<TLzConstraint*>(constraint)) {
        c->_stLparen = lparen;
        c->ColExpr = condition;
        c->_stRparen = rparen;
        ForgetBounds(c);
    }
}

namespace {

// Item i of a key's column list as a name node, the comma before it in its TokenBefore: a plain
// name is a token of the list, a qualified one (s.a) a name node already.
TLz_Attr* KeyColumnName(TLzCustomParser* p, TLz_List* names, int i)
{
    // Stays null when the item is neither a token nor a name node; both callers then pass over
    // that item.
    TLz_Attr* attr = nullptr;
    if (TSourceToken* t = names->TokenAt(i))
        attr = p->yaccmakeAttrFromSourceToken(t);
    else
        attr = dynamic_cast<TLz_Attr*>(names->NodeAt(i));
    // The comma is not an item of the list, so it is reached through the name's first token. For
    // (a, b) the node for b gets the comma after a.
    if (attr && attr->StartToken())
        attr->TokenBefore = attr->StartToken()->TokenBefore();
    return attr;
}

}  // namespace

void SetConstraintColumns(TLzCustomParser* p, TLz_Node* constraint, TLz_DummyNode* columns)
{
    // For (a, s.b) the list holds a token and a name node; both end up as name nodes in
    // ColumnList, in order. Names are appended to whatever ColumnList already holds, so a second
    // call would extend the list and not replace it.
    if (auto* c = dynamic_cast<TLzConstraint*>(constraint); c && columns) {
        c->_stLparen = columns->token1;
        c->_stRparen = columns->token2;
        // The constrained columns as name nodes, each after its comma.
        if (TLz_List* names = columns->list1)
            for (int i = 0; i < names->Count(); ++i)
                if (TLz_Attr* attr = KeyColumnName(p, names, i))
                    c->ColumnList = c->ColumnList ? p->yacclappend(c->ColumnList, attr, true) : p->yaccmakeList1(attr, true);
        ForgetBounds(c);
    }
}

void SetConstraintReferences(TLz_Node* constraint, TLz_Node* references)
{
    // The reference clause is set even when the cast fails, in which case it becomes null.
    if (auto* c = dynamic_cast<TLzConstraint*>(constraint)) {
        c->SetRefClause(dynamic_cast<TLzConstraintRefClause*>(references));
        ForgetBounds(c);
    }
}

void SetConstraintState(TLz_Node* constraint, TLz_Node* state)
{
    // This replaces the whole state, whereas AppendConstraintItem grows the one already there.
    if (auto* c = dynamic_cast<TLzConstraint*>(constraint)) {
        c->_ndOracleConstraintState = state;
        ForgetBounds(c);
    }
}

TLz_List* AppendConstraintItem(TLzCustomParser* p, TLz_List* list, TLz_Node* item)
{
    // For NOT NULL ENABLE VALIDATE the list ends with one constraint, not three items: ENABLE
    // starts the state of the NOT NULL constraint and VALIDATE is appended to that same state.
    if (dynamic_cast<_TOracleConstraintStateItem*>(item)) {
        TLzConstraint* last = list && list->Count() > 0 ? dynamic_cast<TLzConstraint*>(list->NodeAt(list->Count() - 1))
                                                         : nullptr;
        if (!last) {
            // State words before any constraint belong to an empty constraint of their own.
            last = p->yaccmakenode<TLzConstraint>();
            list = list ? p->yacclappend(list, last, true) : p->yaccmakeList1(last, true);
        }
        // The last constraint's state may still be null, in which case AppendStateItem starts it;
        // the result has to be stored back for that reason.
        last->_ndOracleConstraintState = AppendStateItem(p, last->_ndOracleConstraintState, item);
        ForgetBounds(last);
        return list;
    }
    return list ? p->yacclappend(list, item, true) : p->yaccmakeList1(item, true);
}

TLz_List* JoinConstraintLists(TLzCustomParser* p, TLz_List* first, TLz_List* second)
{
    // Items are added one at a time instead of joining the lists whole, so state words that open
    // the second list still fold into the last constraint of the first. A null second list leaves
    // the first as it is, null included.
    for (int i = 0; second && i < second->Count(); ++i)
        first = AppendConstraintItem(p, first, second->NodeAt(i));
    return first;
}

TLz_Node* MakeReferenceClause(TLzCustomParser* p, TSourceToken* references, TLz_Attr* table, TLz_DummyNode* columns,
                              TLz_DummyNode* match, TLz_List* actions)
{
    auto* r = p->yaccmakenode<TLzConstraintRefClause>();
    r->_stReferences = references;
    r->q_name = table;
    // The column holder is made even when no columns were written; it then has no list and no raw
    // tokens.
    r->_column_listnode = DdlHolder(p);
    if (columns) {
        r->_column_listnode->list1 = columns->list1;
        r->_column_listnode->RawTokens()->Add(columns->token1);
        r->_column_listnode->RawTokens()->Add(columns->token2);
        // The names are kept twice: column_list is the list as read, and ConstraintColumnList gets
        // one column node for each name, carrying the comma before it.
        r->column_list = columns->list1;
        if (TLz_List* names = columns->list1)
            for (int i = 0; i < names->Count(); ++i)
                if (TLz_Attr* name = KeyColumnName(p, names, i)) {
                    auto* column = p->yaccmakenode<TLzConstraintColumn>();
                    column->ColumnName = name;
                    column->TokenBefore = name->TokenBefore;
                    r->ConstraintColumnList.Add(column);
                }
    }
    // Without a MATCH clause an empty holder marked ckmNone stands in, so the KeyMatch line below
    // can read int1 in either case.
    r->_keymatchnode = match ? match : DdlHolder(p);
    if (!match)
        r->_keymatchnode->int1 = ckmNone;
    r->KeyMatch = static_cast<TCRKeyMatchType>(r->_keymatchnode->int1);
    // The action node: both ON clauses' words in text order, what each does in int2 / int3.
    TLz_DummyNode* a = DdlHolder(p);
    // Starts from catNone; each ON clause below adds its flag, so a clause with both a delete and
    // an update action carries both flags.
    a->int1 = catNone;
    r->_keyactionnode = a;
    for (int i = 0; actions && i < actions->Count(); ++i) {
        auto* on = dynamic_cast<TLz_DummyNode*>(actions->NodeAt(i));
        if (!on)
            continue;
        // Position, not meaning, picks the token slots: the first clause fills token1 to token4
        // and a later one token5 to token8. This keeps the text order whichever of the two was
        // written first.
        if (i == 0) {
            a->token1 = on->token1;
            a->token2 = on->token2;
            a->token3 = on->token3;
            a->token4 = on->token4;
        } else {
            a->token5 = on->token1;
            a->token6 = on->token2;
            a->token7 = on->token3;
            a->token8 = on->token4;
        }
        const auto code = static_cast<TCRKeyReferenceType>(on->int1);
        // An int2 of 1 marks the delete action and any other value the update action. With the
        // update clause written first, its words sit in token1 to token4 while its code still goes
        // to int3 and the delete code to int2.
        if (on->int2 == 1) {
            a->int2 = code;
            r->KeyDeleteReference = code;
            a->int1 |= catDelete;
        } else {
            a->int3 = code;
            r->KeyUpdateReference = code;
            a->int1 |= catUpdate;
        }
    }
    // Read after the loop, when int1 holds the flags of all the clauses.
    r->KeyAction = static_cast<TCRKeyActionType>(a->int1);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Physical storage

TLz_Node* MakeTableProperties(TLzCustomParser* p, TSourceToken* cache, TSourceToken* parallel, TSourceToken* value)
{
    auto* n = p->yaccmakenode<_TOracleCreate_table_properties>();
    n->_stCache = cache;
    // The value matters only together with PARALLEL; without that word no parallel clause is made.
    if (parallel) {
        n->_ndParallelClause = p->yaccmakenode<_TOracleParallel_clause>();
        n->_ndParallelClause->_stParallel = parallel;
        n->_ndParallelClause->_stValue = value;
    }
    return n;
}

TLz_Node* SetTableProperties(TLz_Node* createTable, TLz_Node* properties, bool ahead)
{
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable)) {
        s->_opt_ndCreate_table_properties = properties;
        s->IsCreate_table_propertiesAhead = ahead;
    }
    return createTable;
}

TLz_Node* MakePhysicalProperties(TLzCustomParser* p, TSourceToken* organization, TSourceToken* heap,
                                 TLz_Node* segment)
{
    auto* n = p->yaccmakenode<_TOraclePhysical_properties>();
    n->_stOrganization = organization;
    n->_stHeap = heap;
    // A null segment or a node of another type leaves this slot null.
    n->_ndSegment_attributes_clause = dynamic_cast<_TOracleSegment_attributes_clause*>(segment);
    return n;
}

TLz_Node* AppendSegmentItem(TLzCustomParser* p, TLz_Node* clause, TLz_Node* item)
{
    auto* c = dynamic_cast<_TOracleSegment_attributes_clause*>(clause);
    if (!c)
        c = p->yaccmakenode<_TOracleSegment_attributes_clause>();
    auto* it = dynamic_cast<_TOracleSegment_attributes_clause_item*>(item);
    // A node that is not a segment item is ignored, and the clause comes back as it was, or new
    // and without a list.
    if (!it)
        return c;
    // Neighbouring physical attributes share one item. PCTFREE 10 INITRANS 2 TABLESPACE t gives
    // two items, the first with two attributes. An attribute after TABLESPACE starts a third,
    // because only the last item is looked at and the text order must hold.
    if (c->_lstItems && c->_lstItems->Count() > 0 && it->_ndPhysical_attributes_clause) {
        auto* last = dynamic_cast<_TOracleSegment_attributes_clause_item*>(c->_lstItems->NodeAt(c->_lstItems->Count() - 1));
        if (last && last->_ndPhysical_attributes_clause) {
            TLz_List* into = last->_ndPhysical_attributes_clause->_lstItems;
            TLz_List* from = it->_ndPhysical_attributes_clause->_lstItems;
            // Only the attributes move; the wrapper item they came in is not added to the clause.
            for (int i = 0; from && i < from->Count(); ++i)
                into = into ? p->yacclappend(into, from->NodeAt(i), true) : p->yaccmakeList1(from->NodeAt(i), true);
            last->_ndPhysical_attributes_clause->_lstItems = into;
            // The inner clause, the item and the outer clause all end at the attribute just added,
            // so the bounds of all three are cleared.
            ForgetBounds(last->_ndPhysical_attributes_clause);
            ForgetBounds(last);
            ForgetBounds(c);
            return c;
        }
    }
    c->_lstItems = c->_lstItems ? p->yacclappend(c->_lstItems, it, true) : p->yaccmakeList1(it, true);
    ForgetBounds(c);
    return c;
}

TLz_Node* MakeSegmentItem(TLzCustomParser* p, TLz_Node* physicalAttribute, TSourceToken* tablespace,
                          TSourceToken* tablespaceName, TLz_Node* other)
{
    auto* it = p->yaccmakenode<_TOracleSegment_attributes_clause_item>();
    // A single attribute is wrapped in a clause with a one-item list, the shape AppendSegmentItem
    // needs to merge it with its neighbours.
    if (physicalAttribute) {
        auto* clause = p->yaccmakenode<_TOraclePhysical_attributes_clause>();
        clause->_lstItems = p->yaccmakeList1(physicalAttribute, true);
        it->_ndPhysical_attributes_clause = clause;
    }
    it->_stTablespace = tablespace;
    it->_stTablespaceName = tablespaceName;
    // One parameter serves two slots: each cast leaves its slot null unless the node is of that
    // slot's type.
    it->_ndLogging_clause = dynamic_cast<_TOracleLoggingClause*>(other);
    it->_ndCompress = dynamic_cast<_TOracleKey_table_compression*>(other);
    return it;
}

TLz_Node* MakeSegmentCreation(TLzCustomParser* p, TSourceToken* segment, TSourceToken* creation, TSourceToken* mode)
{
    // The item has no physical attributes, so AppendSegmentItem gives it a place of its own, and
    // attributes after it start a new item.
    auto* it = p->yaccmakenode<_TOracleSegment_attributes_clause_item>();
    it->_stSegment = segment;
    it->_stCreation = creation;
    it->_stCreationMode = mode;
    return it;
}

TLz_Node* PrependSegmentItem(TLz_Node* segmentAttributes, TLz_Node* item)
{
    if (auto* clause = dynamic_cast<_TOracleSegment_attributes_clause*>(segmentAttributes)) {
        // The clause must already have a list, as it does once AppendSegmentItem has added an
        // item. The item goes in front as it is, with no merging of physical attributes.
        clause->_lstItems->Insert(0, item);
        ForgetBounds(clause);
    }
    return segmentAttributes;
}

TLz_Node* MakeLogging(TLzCustomParser* p, TSourceToken* word)
{
    auto* n = p->yaccmakenode<_TOracleLoggingClause>();
    n->_stLogging = word;
    return n;
}

TLz_Node* MakeCompress(TLzCustomParser* p, TSourceToken* word, TSourceToken* value)
{
    auto* n = p->yaccmakenode<_TOracleKey_table_compression>();
    n->_stCompress = word;
    n->_stCompressValue = value;
    return n;
}

TLz_Node* MakeRowStoreCompress(TLzCustomParser* p, TSourceToken* row, TSourceToken* store, TSourceToken* compress,
                               TSourceToken* level)
{
    // The static_cast holds because MakeCompress makes exactly this type; changing what that
    // function returns would break it.
    auto* n = static_cast<_TOracleKey_table_compression*>(MakeCompress(p, compress, level));
    n->_stRowStore[0] = row;
    n->_stRowStore[1] = store;
    return n;
}

TLz_Node* MakePhysicalAttribute(TLzCustomParser* p, TSourceToken* name, TSourceToken* value, TLz_Node* storage)
{
    auto* n = p->yaccmakenode<_TOraclePhysical_attributes_clause_item>();
    n->_stAttrName = name;
    n->_stAttrValue = value;
    // A null storage or a node of another type leaves _ndStorage null.
    n->_ndStorage = dynamic_cast<_TOracleStorageClause*>(storage);
    return n;
}

TLz_Node* MakeStorage(TLzCustomParser* p, TSourceToken* storage, TSourceToken* lparen, TLz_List* items,
                      TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<_TOracleStorageClause>();
    n->_stStorage = storage;
    n->_stLparen = lparen;
    n->_lstItems = items;
    n->_stRparen = rparen;
    return n;
}

TLz_DummyNode* MakeStorageItem(TLzCustomParser* p, int code, TSourceToken* t1, TSourceToken* t2, TSourceToken* t3)
{
    TLz_DummyNode* h = DdlHolder(p, t1, t2, t3);
    h->int1 = code;
    return h;
}

// ---------------------------------------------------------------------------------------------
// ALTER TABLE

namespace {

void AddTail(TLzAlterTableOption* a, TLz_List* tail)
{
    if (!tail)
        return;
    // Each holder gives up to three words, added in the order they were written; a list item that
    // is not a holder is passed over.
    for (int i = 0; i < tail->Count(); ++i)
        if (auto* h = dynamic_cast<TLz_DummyNode*>(tail->NodeAt(i))) {
            a->AddPart(h->token1);
            a->AddPart(h->token2);
            a->AddPart(h->token3);
        }
}

// A holder whose raw tokens are the words of the holders given.
TLz_DummyNode* WordsHolder(TLzCustomParser* p, const std::vector<TLz_DummyNode*>& items)
{
    // Null, not an empty holder, stands for no words, so the slot in the detail node stays unset.
    if (items.empty())
        return nullptr;
    // The grouping is flattened: holders for CASCADE CONSTRAINTS and INVALIDATE give one holder
    // with three raw tokens.
    TLz_DummyNode* h = DdlHolder(p);
    for (TLz_DummyNode* item : items)
        for (TSourceToken* t : {item->token1, item->token2, item->token3})
            if (t)
                h->RawTokens()->Add(t);
    return h;
}

// CASCADE and KEEP INDEX of DROP PRIMARY KEY or DROP UNIQUE as a cascade node (a DROP INDEX
// may join it later); none without either.
TLz_Node* CascadeOfTail(TLzCustomParser* p, TLz_List* tail)
{
    TSourceToken* cascade = nullptr;
    TLz_DummyNode* keep = nullptr;
    // CASCADE counts only when it stands alone, so CASCADE CONSTRAINTS is passed over. Should a
    // word occur twice, the later one is kept.
    for (int i = 0; tail && i < tail->Count(); ++i)
        if (auto* h = dynamic_cast<TLz_DummyNode*>(tail->NodeAt(i)); h && h->token1) {
            if (h->token1->TokenCode == RW_CASCADE && !h->token2)
                cascade = h->token1;
            else if (h->token1->TokenCode == RW_KEEP)
                keep = h;
        }
    if (!cascade && !keep)
        return nullptr;
    // The KEEP holder supplies both KEEP and INDEX. The DROP slot is left null here and may be
    // filled by AppendAlterAction when a DROP INDEX follows.
    return MakeCascadeKeepDrop(p, cascade, keep ? keep->token1 : nullptr, nullptr, keep ? keep->token2 : nullptr);
}

void AddParenNames(TLzAlterTableOption* a, TLz_DummyNode* columns)
{
    if (!columns)
        return;
    a->AddPart(columns->token1);
    if (TLz_List* names = columns->list1)
        for (int i = 0; i < names->Count(); ++i) {
            // Commas are not list items, so each is fetched as the token before its name; the
            // first name follows the parenthesis already added. The names must be plain tokens,
            // since the token is used without a null test.
            if (i > 0)
                a->AddPart(names->TokenAt(i)->TokenBefore());
            a->AddPart(names->TokenAt(i));
        }
    a->AddPart(columns->token2);
    a->_lstNames = columns->list1;
}

}  // namespace

TLz_Node* SetDropColumnDetail(TLzCustomParser* p, TLz_Node* action, int form, TSourceToken* t1, TSourceToken* t2,
                              TSourceToken* t3, TSourceToken* t4, TLz_List* names, TLz_List* tail)
{
    auto* a = dynamic_cast<TLzAlterTableOption*>(action);
    if (!a)
        return action;
    // The tail is split in two: holders that begin with CHECKPOINT, and all the other options.
    // Each group keeps its text order.
    std::vector<TLz_DummyNode*> options;
    std::vector<TLz_DummyNode*> checkpoint;
    if (tail)
        for (int i = 0; i < tail->Count(); ++i)
            if (auto* h = dynamic_cast<TLz_DummyNode*>(tail->NodeAt(i)))
                (h->token1 && h->token1->TokenCode == RW_CHECKPOINT ? checkpoint : options).push_back(h);
    TLz_DummyNode* d = DdlHolder(p, t1, t2, t3, t4);
    // The form tells a reader how to take the four tokens: in form 1 the column name is t4, in
    // form 3 it is t3, and in form 4 t2 and t3 are the parentheses around the names.
    d->int2 = form;
    d->list1 = names;
    TLz_DummyNode* opts = WordsHolder(p, options);
    TLz_DummyNode* ckpt = WordsHolder(p, checkpoint);
    // From form 5 on the checkpoint words move up to node1 and other options are not stored; in
    // the lower forms node1 has the options and node2 the checkpoint.
    if (form >= 5) {
        d->node1 = ckpt;
    } else {
        d->node1 = opts;
        d->node2 = ckpt;
    }
    a->_OracleDropColumn = d;
    // The single column of SET UNUSED COLUMN c and DROP COLUMN c as a name node.
    if (TSourceToken* column = form == 1 ? t4 : form == 3 ? t3 : nullptr)
        a->_ndColumnName = p->yaccmakeAttrFromSourceToken(column);
    return a;
}

TLz_Node* MakeAlterTable(TLzCustomParser* p, TSourceToken* alter, TSourceToken* table, TLz_Attr* name,
                         TLz_List* actions)
{
    // The actions should already be folded by AppendAlterAction; a closing ENABLE / DISABLE clause
    // is set later by SetAlterEnableDisable.
    auto* s = p->yaccmakenode<TLz_alterTableStmt>();
    s->_kwAlter = alter;
    s->_kwTable = table;
    s->_ndTablename = name;
    s->_ndAlterOptionList = actions;
    return s;
}

TLz_Node* MakeAlterColumns(TLzCustomParser* p, TLzAlterTableOptionType kind, TSourceToken* word,
                           TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    a->atOption = kind;
    a->_stAction = word;
    a->_lstColumnDefs = columns;
    a->_stAdd = word;
    a->_stLparen = lparen;
    a->_stRparen = rparen;
    a->_withparens = lparen != nullptr;
    // AppendAlterAction depends on this split: it attaches DROP IDENTITY only to a column found in
    // columnDef. MODIFY a sets columnDef, while MODIFY (a) and MODIFY (a, b) go to
    // TableElementList.
    if (kind == atoModifyColumn && !lparen && columns && columns->Count() == 1)
        a->columnDef = dynamic_cast<TLzColumnDef*>(columns->NodeAt(0));
    else
        a->TableElementList = columns;
    a->AddPart(word);
    a->AddPart(lparen);
    if (columns)
        for (int i = 0; i < columns->Count(); ++i) {
            TLz_Node* c = columns->NodeAt(i);
            // The comma before each later column is added ahead of it to keep the parts in text
            // order. The first column has none, only the word or the parenthesis before it.
            if (i > 0 && c)
                a->AddPart(c->TokenBefore);
            a->AddPart(c);
        }
    a->AddPart(rparen);
    return a;
}

TLz_Node* MakeAlterAttributes(TLzCustomParser* p, TLzAlterTableOptionType kind, TLz_Node* attributes)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    a->atOption = kind;
    a->_ndAttributes = attributes;
    // Cache and parallel words are copied out of the properties node into their own fields; any
    // other node is kept whole as physical attributes.
    if (auto* props = dynamic_cast<_TOracleCreate_table_properties*>(attributes)) {
        a->_OracleCache = props->_stCache;
        if (props->_ndParallelClause) {
            a->_OracleParallel = props->_ndParallelClause->_stParallel;
            a->_OracleParallel2 = props->_ndParallelClause->_stValue;
        }
    } else {
        a->_OraclePhysicalAttrs = attributes;
    }
    a->AddPart(attributes);
    return a;
}

// Breaks one segment clause into separate actions. PCTFREE 5 INITRANS 2 LOGGING arrives as two
// items, the first with two attributes, and leaves as three actions. The answer is null when
// nothing was found to turn into an action.
TLz_List* MakeAlterSegmentActions(TLzCustomParser* p, TLz_Node* segment)
{
    TLz_List* actions = nullptr;
    // The list is captured by reference, so each call grows the same one and the first call
    // creates it.
    auto add = [&](TLzAlterTableOptionType kind, TLz_Node* item) {
        auto* a = p->yaccmakenode<TLzAlterTableOption>();
        a->atOption = kind;
        a->_ndAttributes = item;
        (kind == atoOracleLogClause ? a->_OracleLogClause : a->_OraclePhysicalAttrs) = item;
        a->AddPart(item);
        actions = actions ? p->yacclappend(actions, a, true) : p->yaccmakeList1(a, true);
    };
    auto* clause = dynamic_cast<_TOracleSegment_attributes_clause*>(segment);
    if (clause && clause->_lstItems)
        for (int i = 0; i < clause->_lstItems->Count(); ++i) {
            auto* item = dynamic_cast<_TOracleSegment_attributes_clause_item*>(clause->_lstItems->NodeAt(i));
            if (!item)
                continue;
            if (item->_ndLogging_clause) {
                add(atoOracleLogClause, item->_ndLogging_clause);
            } else if (item->_ndPhysical_attributes_clause && item->_ndPhysical_attributes_clause->_lstItems) {
                TLz_List* attributes = item->_ndPhysical_attributes_clause->_lstItems;
                // Undoes the merging of AppendSegmentItem: each attribute of the shared item
                // becomes an action of its own.
                for (int k = 0; k < attributes->Count(); ++k)
                    add(atoOraclePhysicalAttrs, attributes->NodeAt(k));
            } else {
                // What is left, such as a tablespace, compression or segment creation, has no
                // action kind of its own here and is passed on as the whole item.
                add(atoOraclePhysicalAttrs, item);
            }
        }
    return actions;
}

TLz_Node* MakeAlterConstraint(TLzCustomParser* p, TLzAlterTableOptionType kind, TSourceToken* word,
                              TLz_Node* constraint)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    a->atOption = kind;
    a->_stAction = word;
    a->_ndConstraint = dynamic_cast<TLzConstraint*>(constraint);
    a->_stAdd = word;
    // A CHECK is read as a column-level constraint; keys as one out-of-line constraint.
    if (a->_ndConstraint && a->_ndConstraint->ConstraintType == ctCheck) {
        // This overrides whatever level the constraint had. A CHECK is then found in
        // _OracleConstraintList and any other constraint in _OracleTableConstraint, never in both.
        a->_ndConstraint->ConstraintLevel = clColumn;
        a->_OracleConstraintList = p->yaccmakeList1(constraint, true);
    } else
        a->_OracleTableConstraint = a->_ndConstraint;
    a->AddPart(word);
    a->AddPart(constraint);
    return a;
}

TLz_Node* MakeAlterNamed(TLzCustomParser* p, TLzAlterTableOptionType kind, TSourceToken* word, TSourceToken* word2,
                         TSourceToken* name, TSourceToken* to, TSourceToken* newName, TLz_List* tail)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    a->atOption = kind;
    a->_stAction = word;
    a->_stName = name;
    a->_stNewName = newName;
    // The same parameters mean different things by kind: for DROP PRIMARY KEY, word2 is PRIMARY
    // and name is KEY, while for a column or constraint, name is its real name.
    switch (kind) {
    case atoModifyConstraint:
        a->_stModify = word;
        a->_stConstraint = word2;
        a->_stConstraintName = name;
        break;
    case atoDropColumn:
        // Form 3 expects the column name as its third token, from which the callee also makes the
        // name node.
        SetDropColumnDetail(p, a, 3, word, word2, name, nullptr, nullptr, tail);
        break;
    case atoDropConstraint:
        a->_stDrop = word;
        a->_stConstraint = word2;
        a->_stConstraintName = name;
        // Only the first tail holder is looked at, so CASCADE must come first to be recorded here;
        // AddTail below still adds all the words as parts.
        if (tail && tail->Count() > 0)
            if (auto* h = dynamic_cast<TLz_DummyNode*>(tail->NodeAt(0)); h && h->token1 && h->token1->TokenCode == RW_CASCADE)
                a->_stCascade = h->token1;
        break;
    case atoDropConstraintPK:
        a->_stDrop = word;
        a->_stPrimary = word2;
        a->_stKey = name;
        a->_ndCascade_keepdropIndex = CascadeOfTail(p, tail);
        break;
    case atoRenameColumn:
        // A rename has five words and DdlHolder takes four, so the new name is put into token5
        // afterwards.
        a->_OracleRenameColumn = DdlHolder(p, word, word2, name, to);
        a->_OracleRenameColumn->token5 = newName;
        a->_ndColumnName = name ? p->yaccmakeAttrFromSourceToken(name) : nullptr;
        a->_ndNewColumnName = newName ? p->yaccmakeAttrFromSourceToken(newName) : nullptr;
        break;
    case atoRenameConstraint:
        a->_stRename = word;
        a->_stConstraint = word2;
        a->_stConstraintName = name;
        a->_stTo = to;
        a->_stNewConstraintName = newName;
        break;
    case atoRenameTable:
        a->_OracleRename = word;
        a->_OracleRename2 = to;
        a->_OracleRename3 = newName;
        break;
    default:
        break;
    }
    a->AddPart(word);
    a->AddPart(word2);
    // A caller may pass one token as both word2 and name; it is added once, so that it does not
    // appear twice among the parts.
    if (name != word2)
        a->AddPart(name);
    a->AddPart(to);
    a->AddPart(newName);
    // The tail comes last because its words follow all the others in the text, and
    // AppendAlterAction may add KEEP or DROP INDEX after them.
    AddTail(a, tail);
    return a;
}

TLz_Node* MakeAlterDropColumns(TLzCustomParser* p, TSourceToken* drop, TLz_DummyNode* columns, TLz_List* tail)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    a->atOption = atoDropColumn;
    a->_stAction = drop;
    a->AddPart(drop);
    AddParenNames(a, columns);
    AddTail(a, tail);
    // The tail is used twice: as parts in text order above, and here sorted into options and
    // checkpoint words. Form 4 marks the parenthesised list, whose parentheses take the second and
    // third token slots.
    if (columns)
        SetDropColumnDetail(p, a, 4, drop, columns->token1, columns->token2, nullptr, columns->list1, tail);
    return a;
}

TLz_Node* MakeAlterDropUnique(TLzCustomParser* p, TSourceToken* drop, TSourceToken* unique, TLz_DummyNode* columns,
                              TLz_List* tail)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    // AppendAlterAction checks for this kind, or that of DROP PRIMARY KEY, before it lets a
    // following KEEP INDEX or DROP INDEX join the action.
    a->atOption = atoDropConstraintUnique;
    a->_stAction = drop;
    a->_stDrop = drop;
    a->_stUnique = unique;
    if (columns) {
        a->_stLparen = columns->token1;
        a->_lstColumnDefList = columns->list1;
        a->_stRparen = columns->token2;
    }
    // Null when the tail has neither CASCADE nor KEEP; AppendAlterAction then uses the node of a
    // following DROP INDEX as it is.
    a->_ndCascade_keepdropIndex = CascadeOfTail(p, tail);
    a->AddPart(drop);
    a->AddPart(unique);
    AddParenNames(a, columns);
    AddTail(a, tail);
    return a;
}
