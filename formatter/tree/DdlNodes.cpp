// The constraint is one node for every dialect's 24 kinds: DEFAULT is a ctDefault constraint,
// the column's first, with ON NULL in _stDefaultOn/_stDefaultOnNull. An identity column's
// GENERATED ... AS IDENTITY [(options)] is a token run in the column's _ndIdentity, where a
// virtual expression would stand; VISIBLE/INVISIBLE is its _stVisibility. The constraint's doParse,
// called by CREATE TABLE and ALTER TABLE alike, marks the key columns and has the reference clause
// mark the referenced table and columns. A CREATE TABLE column becomes a field of kind lftColumn
// whose orignode is this definition, so the field visits, lays out and writes the whole
// definition.
#include "tree/DdlNodes.h"

#include <algorithm>

#include "tree/DottedName.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "tree/NameListNodes.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/OracleConstraintState.h"
#include "tree/StorageClauseNodes.h"
#include "tree/TypeName.h"

namespace {

// Both helpers ask for the plain, not the pretty, form of the text, and the GetAsText methods
// below build on them.
std::u16string T(TSourceToken* t) { return LzTokText(t, false); }
// A null node yields an empty string, so optional sub-nodes can be passed without a test at the
// call.
std::u16string N(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }

// The two texts with a blank between them; an empty part adds nothing.
std::u16string Join(const std::u16string& a, const std::u16string& b)
{
    // Joining "a" and "" gives "a", "" and "b" gives "b", and two empty parts stay empty, so a
    // chain of calls never leaves a leading, trailing or doubled blank of its own.
    if (b.empty())
        return a;
    return a.empty() ? b : a + u" " + b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLzConstraintRefClause

// The referenced columns follow the table without a blank; the ON DELETE / ON UPDATE words come
// before MATCH, whatever order they were written in.
std::u16string TLzConstraintRefClause::GetAsText()
{
    // A stored text wins over the parts: while it is non-empty, changes to the clause's fields do
    // not show in the result.
    if (!StoredText().empty())
        return StoredText();
    // A clause made without its keyword token still gets the word. The blank after it is added
    // even before an empty table name.
    std::u16string s = (_stReferences ? T(_stReferences) : std::u16string(u"references")) + u" " + N(q_name);
    // The referenced columns can sit in either of two lists. The first non-empty one is written,
    // ConstraintColumnList before column_list, and with both empty the parentheses are left out
    // too.
    if (!ConstraintColumnList.empty())
        s += u"(" + ConstraintColumnList.AsText() + u")";
    else if (column_list && column_list->Count() > 0)
        s += u"(" + NodeListAsCommaText(column_list) + u")";
    // Each token brings its own leading blank and null tokens are skipped, so an absent optional
    // word leaves no double blank.
    const auto add = [&s](std::initializer_list<TSourceToken*> tokens) {
        for (TSourceToken* t : tokens)
            if (t)
                s += u" " + T(t);
    };
    // The action node holds two runs of four token slots. An action such as ON DELETE SET NULL
    // fills a run, a shorter one leaves slots null. The second run is written only for
    // catDeleteUpdate, when both actions are present.
    if (TLz_DummyNode* a = _keyactionnode; a && KeyAction != catNone) {
        add({a->token1, a->token2, a->token3, a->token4});
        if (KeyAction == catDeleteUpdate)
            add({a->token5, a->token6, a->token7, a->token8});
    }
    // The node alone is not enough: with KeyMatch at ckmNone the words are left out, just as the
    // actions are with catNone.
    if (_keymatchnode && KeyMatch != ckmNone)
        add({_keymatchnode->token1, _keymatchnode->token2});
    if (_ndDb2CheckConstraintAttributes)
        s += u" " + N(_ndDb2CheckConstraintAttributes);
    if (_notforreplication)
        add({_notforreplication->token1, _notforreplication->token2, _notforreplication->token3});
    return s;
}

// Marks the table first and the columns after it, because the table token then serves as the owner
// of each unqualified column. Without a statement or a table name nothing is marked. The first and
// third parameters are not used.
void TLzConstraintRefClause::doParse(TLz_Node*, TLzNodeStatement* pSql, TLzOwnerLocation)
{
    if (!pSql || !q_name)
        return;
    // The last token of the dotted name stands for the table itself: for s.t it is t. It can be
    // null, which is why it is tested here and again before relations are added.
    TSourceToken* table = q_name->EndToken();
    if (table)
        table->Location = elForeignKeyRefTable;
    q_name->doParse(pSql, this, elForeignKeyRefTable);
    // For REFERENCES t(a), the token a becomes a field and is reported with t as its owner. For
    // t(x.a), x becomes a table, a becomes a field, and a is reported with x as its owner.
    for (TLzConstraintColumn* column : ConstraintColumnList) {
        TLz_Attr* name = column->ColumnName;
        TSourceToken* first = name ? name->StartToken() : nullptr;
        TSourceToken* last = name ? name->EndToken() : nullptr;
        if (!first)
            continue;
        // Differing first and last tokens mean the name is qualified.
        if (last && last != first) {
            // table.column: the first part is a table related to the referenced one.
            first->DBObjType = ttObjTable;
            // The statement is asked first whether it defers this relation. Only when it does not
            // is the qualifier added to the table's related tokens here.
            if (table && !pSql->DefersRelation(table, first))
                table->RelatedTokens()->Add(first);
            last->DBObjType = ttObjField;
            pSql->DoOnFieldTokenEvent(this, last, first, true);
        } else {
            // An unqualified column is a single token, so first is the name itself and the
            // referenced table is handed over as the owner.
            first->DBObjType = ttObjField;
            pSql->DoOnFieldTokenEvent(this, first, table, true);
        }
    }
}

// Visits the tokens and nodes that are really there. A fallback word that GetAsText puts in for a
// missing token has nothing to visit.
void TLzConstraintRefClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stReferences, pVisitor);
        LzVisit(q_name, pVisitor);
        // Raw tokens 0 and 1 of the list node are visited as the brackets around the columns, so
        // both must exist. With fewer than two, neither brackets nor columns are visited here. The
        // columns come from column_list, not from ConstraintColumnList, which GetAsText prefers.
        if (_column_listnode && column_list && _column_listnode->RawTokens()->Count() >= 2) {
            LzVisit(_column_listnode->RawTokens()->GetItem(0), pVisitor);
            IterateTokenList(column_list, pVisitor, true);
            LzVisit(_column_listnode->RawTokens()->GetItem(1), pVisitor);
        }
        // In the order of the text: the actions before MATCH.
        if (_keyactionnode)
            for (TSourceToken* t : {_keyactionnode->token1, _keyactionnode->token2, _keyactionnode->token3,
                                    _keyactionnode->token4, _keyactionnode->token5, _keyactionnode->token6,
                                    _keyactionnode->token7, _keyactionnode->token8})
                LzVisit(t, pVisitor);
        // Unlike the text, the walk does not look at KeyMatch or KeyAction: whatever the nodes
        // hold is visited.
        if (_keymatchnode) {
            LzVisit(_keymatchnode->token1, pVisitor);
            LzVisit(_keymatchnode->token2, pVisitor);
        }
        LzVisit(_ndDb2CheckConstraintAttributes, pVisitor);
        if (_notforreplication)
            for (TSourceToken* t : {_notforreplication->token1, _notforreplication->token2, _notforreplication->token3})
                LzVisit(t, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// TLzConstraint

namespace {

// A keyword of the constraint: the token the user wrote, or the plain word of a constraint made
// without one.
std::u16string Word(TSourceToken* t, const char16_t* word, bool pretty)
{
    // The plain word is returned exactly as the caller gave it. The pretty flag affects only a
    // real token.
    return t ? LzTokText(t, pretty) : std::u16string(word);
}

// Callers pass fixed lists with optional slots, so null entries go on to LzVisit like the others.
// The order of the list is the order of the visit.
void VisitTokens(std::initializer_list<TSourceToken*> tokens, TLzVisitorAbs* pVisitor)
{
    for (TSourceToken* t : tokens)
        LzVisit(t, pVisitor);
}

}  // namespace

// The name list is created by this class in ColumnNameList and freed here. It is null if nobody
// asked for it, which delete accepts.
TLzConstraint::~TLzConstraint() { delete fColumnNameList; }

// The value 1 in int1 means USING was written behind the column list. A null node answers false,
// the same as "before the columns", so callers must test the pointer themselves before comparing
// the answer.
bool MySQLUsingAfterColumns(const TLz_DummyNode* usingName) { return usingName && usingName->int1 == 1; }

// Creates the list on first use and returns the same one afterwards, so the result is never null.
// It stays the property of the constraint and callers must not delete it.
TLz_AttrList* TLzConstraint::ColumnNameList()
{
    if (!fColumnNameList)
        fColumnNameList = new TLz_AttrList(false);
    return fColumnNameList;
}

// Gives a fixed lower-case name whatever the user's tokens look like. The dialect-specific kinds
// and an unknown one fall to the default and give an empty string.
std::u16string TLzConstraint::ConstraintTypeText() const
{
    switch (ConstraintType) {
    case ctNotnull: return u"not null";
    case ctNull: return u"null";
    case ctPrimarykey: return u"primary key";
    case ctUnique: return u"unique";
    case ctCheck: return u"check";
    case ctForeignkey: return u"foreign key";
    case ctReference: return u"references";
    case ctDefault: return u"default";
    default: return u"";
    }
}

std::u16string TLzConstraint::StateText()
{
    // The state items joined by blanks (the pretty text puts each on a line of its own).
    std::u16string s;
    // A state node of another class, or one without an item list, gives an empty text. Null items
    // are skipped, and Join keeps the blanks single.
    if (auto* state = dynamic_cast<_TOracleConstraintState*>(_ndOracleConstraintState); state && state->_lstItems)
        for (int i = 0; i < state->_lstItems->Count(); ++i)
            if (TLz_Node* item = state->_lstItems->NodeAt(i))
                s = Join(s, item->AsText());
    return s;
}

// Copies the key columns from ColumnList into the name list, which the kind's text then prefers
// over ColumnList.
void TLzConstraint::FillConstraintColumnNames()
{
    // An empty column list returns before the Clear, so names filled in earlier are kept.
    if (!ColumnList || ColumnList->Count() == 0)
        return;
    TLz_AttrList* names = ColumnNameList();
    // Clearing first keeps a second doParse from entering each column twice.
    names->Clear();
    ListToAttrList(ColumnList, names);
    // The type is set last, once the copied names are in the list.
    names->setDBObjectType(ttObjField);
}

// Does the marking that the constraint's kind calls for; kinds without a case, such as NOT NULL,
// have nothing to mark. Events and the reference clause get the caller's Sender, not this
// constraint.
void TLzConstraint::doParse(TLz_Node* Sender, TLzNodeStatement* pSql, TLzOwnerLocation pLocation)
{
    if (!pSql)
        return;
    // The token gets its object type before the event goes out, so a handler already sees it as an
    // index.
    auto indexName = [&] {
        if (_stMySQLIndexName) {
            _stMySQLIndexName->DBObjType = ttObjIndex;
            pSql->DoOnIndexTokenEvent(Sender, _stMySQLIndexName, elConstraint);
        }
    };
    switch (ConstraintType) {
    case ctUnique:
        // At column level UNIQUE applies to the column it stands on and has no names to collect.
        // In UNIQUE (a, b) at table level, a and b are collected.
        if (ConstraintLevel == clTable) {
            indexName();
            FillConstraintColumnNames();
        }
        break;
    case ctMySQLKey:
    case ctMySQLIndex:
    case ctMySQLFullText:
    case ctMySQLSpatial:
        indexName();
        FillConstraintColumnNames();
        break;
    // The index name is reported at either level, but the columns are collected only at table
    // level: "id int primary key" collects none, "primary key (a, b)" collects a and b.
    case ctPrimarykey:
        indexName();
        if (ConstraintLevel == clTable)
            FillConstraintColumnNames();
        break;
    // Here the level is not asked. The key's own columns are collected before the reference clause
    // marks the table and columns it points to.
    case ctForeignkey:
        indexName();
        FillConstraintColumnNames();
        if (FRefClause)
            FRefClause->doParse(Sender, pSql, pLocation);
        break;
    // An inline REFERENCES has no column list of its own, so only the clause has names to mark.
    case ctReference:
        if (FRefClause)
            FRefClause->doParse(Sender, pSql, pLocation);
        break;
    case ctCheck:
    case ctDefault:
        // CHECK conditions and DEFAULT values share this field. Only a TLzCustomExpression is
        // parsed; any other node, or null, is passed over.
        if (auto* e = dynamic_cast<TLzCustomExpression*>(ColExpr))
            e->doParse(pSql, elConstraint, true, nullptr);
        break;
    case ctmssqlcollate:
        if (_collatename)
            _collatename->DBObjType = ttObjField;
        break;
    default:
        break;
    }
}

namespace {

// The WITH ( ... ) options of a key: an option item's words with single blanks, an expression its
// own text, each later one after its comma and a blank.
std::u16string KeyOptionsText(TLz_List* list, bool pretty)
{
    // Two items "pad_index = on" and "fillfactor = 80" with a comma between them give "pad_index =
    // on, fillfactor = 80". The brackets are left to the caller, and a null list gives an empty
    // string.
    std::u16string t;
    for (int i = 0; list && i < list->Count(); ++i) {
        // The separator is kept with the item that follows it, so the first item is never asked
        // for one. A later item without a separator token gets neither comma nor blank.
        if (i > 0)
            if (TSourceToken* sep = list->Items(i).tokenBefore())
                t += LzTokText(sep, pretty) + u" ";
        auto* item = dynamic_cast<TLz_DummyNode*>(list->NodeAt(i));
        if (!item) {
            t += LzNodeText(list->NodeAt(i), pretty);
            continue;
        }
        // Null slots are skipped and the first word gets no blank. The partitions text is appended
        // directly, with no blank added at this point.
        std::u16string words;
        for (TSourceToken* w : {item->token1, item->token2, item->token3})
            if (w)
                words += (words.empty() ? u"" : u" ") + LzTokText(w, pretty);
        t += words + IndexOptionPartitionsText(item, pretty);
    }
    return t;
}

}  // namespace

// The kind's part of the text: its first word, then every further part after one blank. A few
// kinds place their blanks otherwise (a table-level UNIQUE's "(a,b )", the leading blank of
// NOT FOR REPLICATION and the DB2 LOB words); those texts are what callers of the node's text
// compare against, so they are kept as they are. The writer holds the text being built and the
// parts several kinds share; each family of kinds has a step of its own.
struct TLzConstraint::TKindWriter {
    // The writer holds a reference, not a copy, so it must not outlive the constraint. KindText
    // uses it as a local for a single text.
    TLzConstraint& c;
    bool pretty;
    std::u16string s;

    std::u16string Tok(TSourceToken* t) const { return LzTokText(t, pretty); }
    std::u16string Node(TLz_Node* n) const { return LzNodeText(n, pretty); }
    std::u16string W(TSourceToken* t, const char16_t* word) const { return Word(t, word, pretty); }
    // The blank goes in even when the part is empty. AddSet is the form for optional tokens, since
    // it skips the missing ones.
    void Add(const std::u16string& part) { s += u" " + part; }
    void AddSet(std::initializer_list<TSourceToken*> tokens)
    {
        for (TSourceToken* t : tokens)
            if (t)
                Add(Tok(t));
    }
    // The names filled in by doParse win. Without them the raw column list is written with commas,
    // and then pretty makes no difference.
    std::u16string ColumnNames() const
    {
        if (c.fColumnNameList && c.fColumnNameList->Count() > 0)
            return pretty ? c.fColumnNameList->AsPrettyText() : c.fColumnNameList->AsText();
        return c.ColumnList ? NodeListAsCommaText(c.ColumnList) : std::u16string();
    }
    // Looks at the same two lists as ColumnNames, so a true answer means there is a list to write
    // between the brackets.
    bool HasColumns() const
    {
        return (c.fColumnNameList && c.fColumnNameList->Count() > 0) || (c.ColumnList && c.ColumnList->Count() > 0);
    }
    // Every part is added with its own blank, so columns a and b give " ( a,b )". UNIQUE builds
    // its brackets itself and does not come through here.
    void SpacedColumns()
    {
        Add(W(c._stLparen, u"("));
        Add(ColumnNames());
        Add(W(c._stRparen, u")"));
    }
    // USING BTREE stands before the column list or, flagged so, after it.
    void UsingName(bool afterColumns)
    {
        if (c._ndMySQLUsingName && MySQLUsingAfterColumns(c._ndMySQLUsingName) == afterColumns)
            AddSet({c._ndMySQLUsingName->token1, c._ndMySQLUsingName->token2, c._ndMySQLUsingName->token3});
    }
    void WithOptions()
    {
        // int1 tells the two forms apart. With 1, up to three more words follow the first token.
        // With 2, token2 and token3 enclose the option list and are joined to it without blanks,
        // as in "with (fillfactor = 80)". With another value only the first token is written.
        if (TLz_DummyNode* w = c._ndWithIndexOptions) {
            Add(Tok(w->token1));
            if (w->int1 == 1)
                AddSet({w->token2, w->token3, w->token4});
            else if (w->int1 == 2)
                Add(Tok(w->token2) + KeyOptionsText(w->list1, pretty) + Tok(w->token3));
        }
        // The filegroup part follows the options and does not depend on them, so a key may have
        // either, both or neither.
        if (c._opt_onfilegroup)
            Add(Node(c._opt_onfilegroup));
    }
    // Words of a part that opens the kind's text: the blank before the first is dropped.
    void AddOpeningSet(std::initializer_list<TSourceToken*> tokens)
    {
        // Call this only while s is empty: the erase removes the first character of the whole
        // text, which is the blank from the first Add. If every token was null, s is still empty
        // and nothing is erased.
        AddSet(tokens);
        if (!s.empty())
            s.erase(0, 1);
    }

    // Each step returns true when the kind belongs to its family, even if it wrote nothing, and
    // false leaves s untouched for the next step.
    bool Keys();
    bool ChecksAndValues();
    bool MySQLKinds();
    bool MssqlKinds();
    bool Db2Kinds();
    void Db2Datalink(TLz_DummyNode* d);
};

// UNIQUE, PRIMARY KEY and FOREIGN KEY.
bool TLzConstraint::TKindWriter::Keys()
{
    // A parse can set the level of a key with its own column list to column; the list is written.
    const bool tableKey = c.ConstraintLevel == clTable || (c.ColumnList && c.ColumnList->Count() > 0);
    switch (c.ConstraintType) {
    case ctUnique:
        s = W(c._stUnique, u"unique");
        // The cluster and hash words come before the index name here, but after the index name and
        // USING for a primary key. IterateKind follows the same two orders, so a change to one
        // needs the same change in the other.
        AddSet({c._stMySQLUniqueKey, c._stCluster, c._stHash});
        if (tableKey) {
            AddSet({c._stMySQLIndexName});
            UsingName(false);
            // The opening bracket touches the names while the closing one gets a blank: columns a
            // and b give "unique (a,b )", where the primary key's SpacedColumns gives "primary key
            // ( a,b )".
            Add(W(c._stLparen, u"(") + ColumnNames() + u" " + W(c._stRparen, u")"));
            // The two UsingName calls stand on either side of the list, and the flag in the node
            // lets only one of them write.
            UsingName(true);
        }
        WithOptions();
        return true;
    case ctPrimarykey:
        s = W(c._stPrimary, u"primary") + u" " + W(c._stKey, u"key");
        AddSet({c._stMySQLIndexName});
        UsingName(false);
        AddSet({c._stCluster, c._stHash});
        if (tableKey)
            SpacedColumns();
        UsingName(true);
        WithOptions();
        return true;
    case ctForeignkey:
        s = W(c._stForeign, u"foreign") + u" " + W(c._stKey, u"key");
        AddSet({c._stMySQLIndexName});
        // Without this test a foreign key that has no columns would be written with an empty pair
        // of brackets.
        if (HasColumns())
            SpacedColumns();
        if (c.FRefClause)
            Add(Node(c.FRefClause));
        return true;
    default:
        return false;
    }
}

// NOT NULL, NULL, CHECK, DEFAULT and an inline REFERENCES.
bool TLzConstraint::TKindWriter::ChecksAndValues()
{
    switch (c.ConstraintType) {
    case ctNotnull:
        s = W(c._stNot, u"not") + u" " + W(c._stNull, u"null");
        return true;
    case ctNull:
        s = W(c._stNull, u"null");
        return true;
    case ctCheck:
        s = W(c._stCheck, u"check");
        // NOT FOR REPLICATION stands between the word CHECK and the condition. The condition's
        // brackets are spaced on both sides, so a > 0 gives "check ( a > 0 )".
        if (TLz_DummyNode* n = c._ndNotForReplication)
            AddSet({n->token1, n->token2, n->token3});
        Add(W(c._stLparen, u"("));
        Add(Node(c.ColExpr));
        Add(W(c._stRparen, u")"));
        if (c._ndDb2CheckConstraintAttributes)
            Add(Node(c._ndDb2CheckConstraintAttributes));
        return true;
    case ctDefault:
        // A DEFAULT made without its token carries the word with its own trailing blank.
        s = W(c._stDefault, u"default ");
        // Since Add brings its own blank, a DEFAULT made without its token and with the value 0
        // reads "default  0", with two blanks.
        AddSet({c._stDefaultOn, c._stDefaultOnNull});
        Add(Node(c.ColExpr));
        // These words follow the value: FOR with its column, then WITH VALUES. Each is written
        // only if its token exists.
        AddSet({c._stFor, c._stDefaultForColumn, c._stWith, c._stValues});
        return true;
    case ctReference:
        // The clause supplies the whole text, its keyword included. Without a clause the text
        // stays empty, yet the kind counts as handled.
        if (c.FRefClause)
            s = Node(c.FRefClause);
        return true;
    default:
        return false;
    }
}

// KEY, INDEX, AUTO_INCREMENT, COMMENT, FULLTEXT and SPATIAL.
bool TLzConstraint::TKindWriter::MySQLKinds()
{
    switch (c.ConstraintType) {
    case ctMySQLKey:
    case ctMySQLIndex:
        s = c.ConstraintType == ctMySQLKey ? W(c._stKey, u"key") : W(c._stIndex, u"index");
        AddSet({c._stMySQLIndexName});
        UsingName(false);
        SpacedColumns();
        UsingName(true);
        WithOptions();
        return true;
    case ctMySQLAutoIncrement:
        s = W(c._stAutoIncrement, u"auto_increment");
        return true;
    case ctMySQLComment:
        // This keyword is taken through Tok and not W, so no plain word stands in when the token
        // is missing. FULLTEXT, SPATIAL and ROWGUIDCOL are treated alike.
        s = Tok(c._stMySQLCommentKeyWord);
        AddSet({c._stMySQLComment});
        return true;
    case ctMySQLFullText:
    case ctMySQLSpatial:
        s = Tok(c.ConstraintType == ctMySQLFullText ? c._stFullText : c._stSpatial);
        AddSet({c._stKey, c._stMySQLIndexName});
        SpacedColumns();
        WithOptions();
        return true;
    default:
        return false;
    }
}

// IDENTITY, COLLATE, ROWGUIDCOL and NOT FOR REPLICATION.
bool TLzConstraint::TKindWriter::MssqlKinds()
{
    switch (c.ConstraintType) {
    case ctmssqlIdentity:
        s = W(c._stIdentity, u"identity");
        // The seed decides about the whole bracket. Without it the text is "identity" alone; with
        // seed 1 and increment 1 it is "identity ( 1 , 1 )", because the comma is added as a part
        // of its own.
        if (c._ndIdentitySeed) {
            Add(W(c._stLparen, u"("));
            Add(Node(c._ndIdentitySeed));
            Add(W(c._stIdentityComma, u","));
            Add(Node(c._ndIdentityIncrement));
            Add(W(c._stRparen, u")"));
        }
        return true;
    case ctmssqlcollate:
        s = W(c._stCollate, u"collate");
        AddSet({c._collatename});
        return true;
    case ctmssqlrowguidcol:
        s = Tok(c._stRowGuidCol);
        return true;
    case ctmssqlNotForReplication:
        if (TLz_DummyNode* n = c._ndNotForReplication)
            AddSet({n->token1, n->token2, n->token3});
        return true;
    default:
        return false;
    }
}

// The LOB words, the DATALINK options, a generated column, INLINE LENGTH and COMPRESS SYSTEM
// DEFAULT.
bool TLzConstraint::TKindWriter::Db2Kinds()
{
    switch (c.ConstraintType) {
    case ctDb2LobOption:
        AddSet({c._stNotLob, c._stLob, c._stNotCompact, c._stCompact});
        return true;
    case ctDb2DatalinkOption:
        if (TLz_DummyNode* d = c._ndDb2DatalinkOption)
            Db2Datalink(d);
        return true;
    case ctDb2GeneratedColumnSpec:
        s = Node(c._ndDb2GeneratedColumnSpec);
        return true;
    case ctDb2InlineLength:
    case ctDb2CompressSystemDefault:
        // Both kinds hold up to three words in a node of the same shape, so only the choice of
        // node differs. "inline length 100" is first built with a leading blank, which
        // AddOpeningSet removes.
        if (TLz_DummyNode* d = c.ConstraintType == ctDb2InlineLength ? c._ndDb2InlineLength : c._ndDb2CompressSystemDefault)
            AddOpeningSet({d->token1, d->token2, d->token3});
        return true;
    default:
        return false;
    }
}

void TLzConstraint::TKindWriter::Db2Datalink(TLz_DummyNode* d)
{
    // The options are nested: the option's own words, then those of its node1, then those of that
    // node's node1 and node2. A level that is absent ends its branch, because a dynamic_cast of
    // null gives null.
    AddSet({d->token1, d->token2, d->token3, d->token4, d->token5, d->token6, d->token7});
    if (auto* m = dynamic_cast<TLz_DummyNode*>(d->node1)) {
        AddSet({m->token1, m->token2, m->token3, m->token4, m->token5, m->token6, m->token7});
        if (auto* m1 = dynamic_cast<TLz_DummyNode*>(m->node1)) {
            AddSet({m1->token1});
            // token2 opens the second half of this group. Without it, tokens 3 to 6 are not
            // written.
            if (m1->token2)
                AddSet({m1->token2, m1->token3, m1->token4, m1->token5, m1->token6});
        }
        if (auto* m2 = dynamic_cast<TLz_DummyNode*>(m->node2))
            AddSet({m2->token1, m2->token2, m2->token3, m2->token4, m2->token5});
    }
    // Db2Kinds calls this with an empty s, so the first character can only be the blank from the
    // first Add.
    if (!s.empty())
        s.erase(0, 1);  // the option's first word opens the part
}

std::u16string TLzConstraint::KindText(bool pretty)
{
    // The families are tried until one claims the kind. No kind has a case in two families, so
    // their order does not affect the text. The answer of Db2Kinds is not needed: a kind nobody
    // claims leaves s empty. A new kind needs a case in one family and one in IterateKind.
    TKindWriter w{*this, pretty, {}};
    if (!w.Keys() && !w.ChecksAndValues() && !w.MySQLKinds() && !w.MssqlKinds())
        w.Db2Kinds();
    return w.s;
}

// The visiting counterpart of KindText: it passes over the tokens in the order in which the text
// writes them. Columns are taken from ColumnList, which holds the parsed nodes, and not from the
// name list derived from it.
void TLzConstraint::IterateKind(TLzVisitorAbs* pVisitor)
{
    const auto columns = [&] {
        LzVisit(_stLparen, pVisitor);
        IterateNodeList(ColumnList, pVisitor, true);
        LzVisit(_stRparen, pVisitor);
    };
    const auto usingName = [&](bool afterColumns) {
        // The pointer is tested first because a missing node would otherwise count as "before the
        // columns".
        if (_ndMySQLUsingName && MySQLUsingAfterColumns(_ndMySQLUsingName) == afterColumns)
            VisitTokens({_ndMySQLUsingName->token1, _ndMySQLUsingName->token2, _ndMySQLUsingName->token3}, pVisitor);
    };
    const auto withOptions = [&] {
        if (TLz_DummyNode* w = _ndWithIndexOptions) {
            // token1 and token2 exist in both forms of the options: WITH and either the next word
            // or the opening bracket.
            VisitTokens({w->token1, w->token2}, pVisitor);
            // The test of int1 in the loop condition keeps the list for the bracketed form; for
            // any other form the loop ends at once.
            for (int i = 0; w->int1 == 2 && w->list1 && i < w->list1->Count(); ++i) {
                if (i > 0)
                    LzVisit(w->list1->Items(i).tokenBefore(), pVisitor);
                if (auto* item = dynamic_cast<TLz_DummyNode*>(w->list1->NodeAt(i))) {
                    VisitTokens({item->token1, item->token2, item->token3}, pVisitor);
                    // The partitions come straight after the item's words, as in KeyOptionsText.
                    IterateIndexOptionPartitions(item, pVisitor);
                } else {
                    LzVisit(w->list1->NodeAt(i), pVisitor);
                }
            }
            // token3 is the closing bracket in one form and a further word in the other, so it
            // must follow the list. token4 belongs to the word form only.
            VisitTokens({w->token3, w->int1 == 1 ? w->token4 : nullptr}, pVisitor);
        }
        LzVisit(_opt_onfilegroup, pVisitor);
    };
    switch (ConstraintType) {
    case ctNotnull: VisitTokens({_stNot, _stNull}, pVisitor); break;
    case ctNull: LzVisit(_stNull, pVisitor); break;
    case ctUnique:
        VisitTokens({_stUnique, _stMySQLUniqueKey, _stCluster, _stHash, _stMySQLIndexName}, pVisitor);
        usingName(false);
        columns();
        usingName(true);
        withOptions();
        break;
    case ctPrimarykey:
        VisitTokens({_stPrimary, _stKey, _stMySQLIndexName}, pVisitor);
        usingName(false);
        VisitTokens({_stCluster, _stHash}, pVisitor);
        columns();
        usingName(true);
        withOptions();
        break;
    case ctForeignkey:
        VisitTokens({_stForeign, _stKey, _stMySQLIndexName}, pVisitor);
        // The same condition as in the text: no columns, no brackets.
        if (ColumnList && ColumnList->Count() > 0)
            columns();
        LzVisit(FRefClause, pVisitor);
        break;
    case ctCheck:
        LzVisit(_stCheck, pVisitor);
        if (TLz_DummyNode* n = _ndNotForReplication)
            VisitTokens({n->token1, n->token2, n->token3}, pVisitor);
        LzVisit(_stLparen, pVisitor);
        LzVisit(ColExpr, pVisitor);
        LzVisit(_stRparen, pVisitor);
        LzVisit(_ndDb2CheckConstraintAttributes, pVisitor);
        break;
    case ctDefault:
        VisitTokens({_stDefault, _stDefaultOn, _stDefaultOnNull}, pVisitor);
        LzVisit(ColExpr, pVisitor);
        VisitTokens({_stFor, _stDefaultForColumn, _stWith, _stValues}, pVisitor);
        break;
    case ctReference: LzVisit(FRefClause, pVisitor); break;
    case ctMySQLKey:
    case ctMySQLIndex:
        VisitTokens({ConstraintType == ctMySQLKey ? _stKey : _stIndex, _stMySQLIndexName}, pVisitor);
        usingName(false);
        columns();
        usingName(true);
        withOptions();
        break;
    case ctMySQLAutoIncrement: LzVisit(_stAutoIncrement, pVisitor); break;
    case ctMySQLComment: VisitTokens({_stMySQLCommentKeyWord, _stMySQLComment}, pVisitor); break;
    case ctMySQLFullText:
    case ctMySQLSpatial:
        VisitTokens({ConstraintType == ctMySQLFullText ? _stFullText : _stSpatial, _stKey, _stMySQLIndexName}, pVisitor);
        columns();
        withOptions();
        break;
    case ctmssqlIdentity:
        LzVisit(_stIdentity, pVisitor);
        // As in the text, the seed stands for the whole bracket: without it neither the brackets
        // nor the increment are visited.
        if (_ndIdentitySeed) {
            LzVisit(_stLparen, pVisitor);
            LzVisit(_ndIdentitySeed, pVisitor);
            LzVisit(_stIdentityComma, pVisitor);
            LzVisit(_ndIdentityIncrement, pVisitor);
            LzVisit(_stRparen, pVisitor);
        }
        break;
    case ctmssqlcollate: VisitTokens({_stCollate, _collatename}, pVisitor); break;
    case ctmssqlrowguidcol: LzVisit(_stRowGuidCol, pVisitor); break;
    case ctmssqlNotForReplication:
        if (TLz_DummyNode* n = _ndNotForReplication)
            VisitTokens({n->token1, n->token2, n->token3}, pVisitor);
        break;
    case ctDb2LobOption: VisitTokens({_stNotLob, _stLob, _stNotCompact, _stCompact}, pVisitor); break;
    case ctDb2DatalinkOption:
        if (TLz_DummyNode* d = _ndDb2DatalinkOption) {
            VisitTokens({d->token1, d->token2, d->token3, d->token4, d->token5, d->token6, d->token7}, pVisitor);
            if (auto* m = dynamic_cast<TLz_DummyNode*>(d->node1)) {
                VisitTokens({m->token1, m->token2, m->token3, m->token4, m->token5, m->token6, m->token7}, pVisitor);
                if (auto* m1 = dynamic_cast<TLz_DummyNode*>(m->node1))
                    VisitTokens({m1->token1, m1->token2, m1->token3, m1->token4, m1->token5, m1->token6}, pVisitor);
                if (auto* m2 = dynamic_cast<TLz_DummyNode*>(m->node2))
                    VisitTokens({m2->token1, m2->token2, m2->token3, m2->token4, m2->token5}, pVisitor);
            }
        }
        break;
    case ctDb2GeneratedColumnSpec: LzVisit(_ndDb2GeneratedColumnSpec, pVisitor); break;
    case ctDb2InlineLength:
    case ctDb2CompressSystemDefault:
        if (TLz_DummyNode* d = ConstraintType == ctDb2InlineLength ? _ndDb2InlineLength : _ndDb2CompressSystemDefault)
            VisitTokens({d->token1, d->token2, d->token3}, pVisitor);
        break;
    // The unknown kind is listed and there is no default, so a compiler that checks switches over
    // enums can report a kind that was added without a case here.
    case ctUnknown: break;
    }
}

// The name part: CONSTRAINT and the name, each followed by one blank; an unnamed constraint
// writes the two blanks alone, so the texts of a column's constraints can follow one another
// as they are.
std::u16string TLzConstraint::NameText(bool pretty)
{
    // A constraint named pk gives "constraint pk ", ready for the kind's text to follow directly.
    // The blanks do not depend on whether the tokens exist.
    return LzTokText(_keyword, pretty) + u" " + LzTokText(_name, pretty) + u" ";
}

std::u16string TLzConstraint::GetAsText()
{
    // A stored text replaces the name, the kind and the state together.
    if (!StoredText().empty())
        return StoredText();
    std::u16string s = NameText(false);
    // One more blank goes before an inline reference, so an unnamed one starts with three blanks
    // before "references". TLzColumnDef's text strips them again.
    if (ConstraintType == ctReference)
        s += u" ";
    s += KindText(false);
    if (_ndOracleConstraintState)
        s += u" " + _ndOracleConstraintState->AsText();
    return s;
}

std::u16string TLzConstraint::GetAsPrettyText()
{
    // The stored text is not consulted here, so the pretty text always comes from the parts. A
    // state that follows the kind starts on a new line behind 11 blanks, and IndentLines is given
    // the same 11 for its lines.
    std::u16string s = NameText(true);
    if (ConstraintType == ctReference)
        s += u" ";
    s += KindText(true);
    // The state stands on lines of its own, under the constraint's body.
    if (_ndOracleConstraintState)
        s = EnsureTrailingLineBreak(s) + std::u16string(11, u' ') +
            IndentLines(_ndOracleConstraintState->AsPrettyText(), 11);
    return s;
}

// Name, kind and state are visited in the order of the text. The state node is visited as a whole,
// whatever the kind.
void TLzConstraint::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_keyword, pVisitor);
        LzVisit(_name, pVisitor);
        IterateKind(pVisitor);
        LzVisit(_ndOracleConstraintState, pVisitor);
    });
}

// The index options and the storage of a key stand one blank after the key's column list, also
// where the text has none: ")WITH (...)" reads as one word. The parentheses of the columns or the
// condition hold no blanks inside, whatever the text had.
void TLzConstraint::ppv3_space()
{
    SpaceKeyOptions();
    // The two bracket fields are shared by column lists, the CHECK condition and IDENTITY's seed
    // and increment, so all of these are tightened here. Both must exist, since each is written
    // to.
    if (_stLparen && _stRparen) {
        _stLparen->Setpp_spaceafter(0);
        _stRparen->Setpp_spacebefore_afterprevtoken(0);
    }
}

void TLzConstraint::SpaceKeyOptions()
{
    if (_ndWithIndexOptions && _ndWithIndexOptions->token1)
        _ndWithIndexOptions->token1->Setpp_spacebefore_afterprevtoken(1);
    // The node's first token takes the blank. A node without tokens has nothing to space, hence
    // the inner test.
    if (_opt_onfilegroup)
        if (TSourceToken* on = _opt_onfilegroup->StartToken())
            on->Setpp_spacebefore_afterprevtoken(1);
}

// Passes the layout on to the sub-nodes that have one of their own. Plain tokens, such as the
// keywords and the index name, are not handled here.
void TLzConstraint::ppv3_subnodes()
{
    if (ColExpr) {
        // A DEFAULT value lines up with its column as it did before it became a constraint.
        TLz_Node* column = ConstraintType == ctDefault ? dynamic_cast<TLzColumnDef*>(upLevelNode) : nullptr;
        // Only a DEFAULT directly under a column definition is aligned to the column's first
        // token. A CHECK, or a DEFAULT whose parent is something else, is aligned to the
        // constraint's own first token.
        ColExpr->ppv3(this, false, 0, 0, column ? column->StartToken() : StartToken(), elUnknown);
    }
    if (FRefClause)
        FRefClause->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (_ndOracleConstraintState)
        _ndOracleConstraintState->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // This node is laid out only when the kind says it is in use; for the three above its presence
    // is enough.
    if (ConstraintType == ctDb2GeneratedColumnSpec && _ndDb2GeneratedColumnSpec)
        _ndDb2GeneratedColumnSpec->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// TLzColumnDef

// The column's words with single blanks: a constraint's own leading blanks (an unnamed one's) are
// left out here.
std::u16string TLzColumnDef::GetAsText()
{
    // Hides the file's N within this method and drops leading blanks. "  not null" from an unnamed
    // constraint becomes "not null". For a text of blanks alone the search gives npos, min turns
    // that into the size, and substr returns an empty string instead of throwing.
    const auto N = [](TLz_Node* n) {
        std::u16string t = n ? n->AsText() : std::u16string();
        return t.substr(std::min(t.find_first_not_of(u' '), t.size()));
    };
    std::u16string s = T(ColumnName);
    if (FColumnType)
        s = Join(s, FColumnType->AsText());
    if (_stVisibility)
        s = Join(s, T(_stVisibility));
    // Without a list the count is 0, so neither constraint loop touches the null pointer.
    const int count = RawColumnConstraintList ? RawColumnConstraintList->Count() : 0;
    // VirtualAfter says how many constraints stand before the generated part. With three
    // constraints and a value of 1, constraint 0 comes first, then the expression, then
    // constraints 1 and 2. The min covers a value beyond the list; it must not be negative, since
    // the second loop starts from it.
    const int virtualAt = std::min(VirtualAfter, count);
    for (int i = 0; i < virtualAt; ++i)
        s = Join(s, N(RawColumnConstraintList->NodeAt(i)));
    // Each word is optional on its own, so the short form AS (expr) comes out without GENERATED
    // ALWAYS.
    for (TSourceToken* t : {_stGenerated, _stAlways, _stAs})
        if (t)
            s = Join(s, T(t));
    // The brackets are joined to the expression before the blank is added, which gives "(a + b)"
    // with none inside.
    if (_ndExpr)
        s = Join(s, T(_stExprLparen) + N(_ndExpr) + T(_stExprRparen));
    if (_stVirtual)
        s = Join(s, T(_stVirtual));
    if (_ndIdentity)
        s = Join(s, N(_ndIdentity));
    for (int i = virtualAt; i < count; ++i)
        s = Join(s, N(RawColumnConstraintList->NodeAt(i)));
    return s;
}

// The range is half open: from is visited, to is not. The list may be null only if the range is
// empty, which Iterate ensures by counting a missing list as 0.
void TLzColumnDef::IterateConstraints(TLzVisitorAbs* pVisitor, int from, int to)
{
    for (int i = from; i < to; ++i)
        LzVisit(RawColumnConstraintList->NodeAt(i), pVisitor);
}

void TLzColumnDef::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        const int count = RawColumnConstraintList ? RawColumnConstraintList->Count() : 0;
        // The same split as in GetAsText. The two must agree, or visitors would meet the
        // constraints in another order than the text shows.
        const int virtualAt = std::min(VirtualAfter, count);
        LzVisit(ColumnName, pVisitor);
        LzVisit(FColumnType, pVisitor);
        LzVisit(_stVisibility, pVisitor);
        IterateConstraints(pVisitor, 0, virtualAt);
        LzVisit(_stGenerated, pVisitor);
        LzVisit(_stAlways, pVisitor);
        LzVisit(_stAs, pVisitor);
        LzVisit(_stExprLparen, pVisitor);
        LzVisit(_ndExpr, pVisitor);
        LzVisit(_stExprRparen, pVisitor);
        LzVisit(_stVirtual, pVisitor);
        LzVisit(_ndIdentity, pVisitor);
        IterateConstraints(pVisitor, virtualAt, count);
    });
}

void TLzColumnDef::ppv3_subnodes()
{
    if (FColumnType)
        FColumnType->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // The expression is given the column's first token to align to, as a DEFAULT value is. The
    // type, the identity options and the constraints get none.
    if (_ndExpr)
        _ndExpr->ppv3(this, false, 0, 0, StartToken(), elUnknown);
    if (_ndIdentity)
        _ndIdentity->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // The split at VirtualAfter plays no part in the layout: the constraints are taken in list
    // order, and null entries are skipped.
    if (RawColumnConstraintList)
        for (int i = 0; i < RawColumnConstraintList->Count(); ++i)
            if (TLz_Node* c = RawColumnConstraintList->NodeAt(i))
                c->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// TLzPartsNode

void TLzPartsNode::AddPart(TSourceToken* t)
{
    // A null token adds nothing, so optional words can be passed unchecked. The -1 means that the
    // part stays on the current line.
    if (t)
        FParts.push_back({t, nullptr, true, -1});
    // The stored first and last tokens may no longer be the ends once the run has grown, so both
    // are cleared.
    SetStartToken(nullptr);
    SetEndToken(nullptr);
}

void TLzPartsNode::AddPart(TLz_Node* n, bool layout)
{
    // With layout false the node is still written and visited, but ppv3_subnodes leaves it out.
    if (n)
        FParts.push_back({nullptr, n, layout, -1});
    SetStartToken(nullptr);
    SetEndToken(nullptr);
}

void TLzPartsNode::AppendPartsOf(const TLzPartsNode& other)
{
    // The entries are copied with their layout flags and line indents, but the tokens and nodes
    // they point to are shared with the other run. other must be a different object, because
    // vector::insert does not accept a range from the vector itself.
    FParts.insert(FParts.end(), other.FParts.begin(), other.FParts.end());
    SetStartToken(nullptr);
    SetEndToken(nullptr);
}

// Works only on parts already added, so it must come after AddPart; a token that is not in the run
// changes nothing. An indent of 0 or more starts a new line, and a negative one puts the part back
// on the current line.
void TLzPartsNode::StartLineAt(TSourceToken* t, int indent)
{
    // The test of t is needed because node parts have a null token and would all match a null
    // argument.
    for (Part& p : FParts)
        if (p.token == t && t)
            p.lineIndent = indent;
}

std::u16string TLzPartsNode::GetAsText()
{
    std::u16string s;
    for (const Part& p : FParts) {
        const std::u16string piece = p.token ? T(p.token) : N(p.node);
        // Skipping empty pieces keeps them from adding a blank or a line break.
        if (piece.empty())
            continue;
        int lineIndent = p.lineIndent;
        // Line indents are set on tokens only, so a nested run is asked for the indent with which
        // it begins.
        if (auto* run = dynamic_cast<TLzPartsNode*>(p.node))
            lineIndent = run->LeadingLineIndent();
        // The first piece never starts a new line, whatever its indent. An indent of 0 still
        // breaks the line, only without blanks.
        if (lineIndent >= 0 && !s.empty()) {
            s = EnsureTrailingLineBreak(s) + std::u16string(static_cast<std::size_t>(lineIndent), u' ') + piece;
            continue;
        }
        // The parts a ( b , c ) come out as "a (b, c)": nothing is put after an opening bracket or
        // before a closing one or a comma, and one blank goes everywhere else, also before the
        // opening bracket.
        const bool glue = s.empty() || s.back() == u'(' || piece == u")" || piece == u",";
        s += (glue ? u"" : u" ") + piece;
    }
    return s;
}

void TLzPartsNode::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (const Part& p : FParts) {
            // AddPart fills exactly one of the two pointers, so a part without a token is a node.
            if (p.token)
                LzVisit(p.token, pVisitor);
            else
                LzVisit(p.node, pVisitor);
        }
    });
}

// Carries the indents from StartLineAt over to the tokens. Unlike in GetAsText, the first token of
// the run gets its line break too.
void TLzPartsNode::ppv3_linebreak()
{
    for (const Part& p : FParts)
        if (p.token && p.lineIndent >= 0) {
            p.token->Setpp_linebreakbefore(1);
            p.token->Setpp_spacebefore(p.lineIndent);
        }
}

// Only nodes added with layout set are formatted from here. Nested runs among them then mark the
// line breaks of their own tokens.
void TLzPartsNode::ppv3_subnodes()
{
    for (const Part& p : FParts)
        if (p.node && p.layout)
            p.node->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// TLzAlterTableOption

std::u16string TLzAlterTableOption::OptionKindText() const
{
    // These are fixed lower-case descriptions of the kind, not SQL to be run: "enable/disable" and
    // "table words" are no statements. A kind without a case gives an empty string.
    switch (atOption) {
    case atoAddColumn: return u"add column";
    case atoAddConstraint: return u"add constraint";
    case atoModifyColumn: return u"modify column";
    case atoModifyConstraint: return u"modify constraint";
    case atoDropColumn: return u"drop column";
    case atoDropConstraint: return u"drop constraint";
    case atoDropConstraintPK: return u"drop primary key";
    case atoDropConstraintUnique: return u"drop unique";
    case atoRenameColumn: return u"rename column";
    case atoRenameConstraint: return u"rename constraint";
    case atoRenameTable: return u"rename table";
    case atoEnableConstraint: return u"enable constraint";
    case atoDisableConstraint: return u"disable constraint";
    case atoOraclePhysicalAttrs: return u"physical attributes";
    case atoOracleTableP: return u"table properties";
    case atoSetUnUsedColumn: return u"set unused column";
    case atoDropUnUsedColumn: return u"drop unused columns";
    case atoDropColumnsContinue: return u"drop columns continue";
    case atoOracleLogClause: return u"logging";
    case atoOracleMove: return u"move";
    case atoOraclePartition: return u"partition";
    case atoOracleEnableDisable: return u"enable/disable";
    // Two kinds share one text, so the result cannot be used to tell kinds apart; compare atOption
    // for that.
    case atoMssqlTableWords:
    case atoMySQLTableWords: return u"table words";
    case atoMySQLTableOptons: return u"table option";
    default: return u"";
    }
}
