/*
 * Writes the DB2-specific clauses of CREATE and ALTER TABLE back as text, and builds the nodes
 * that hold them. Each builder stores the tokens it is given twice: in named fields, which Text()
 * reads, and as parts added in source order. Where a node has several forms, the builder's kind
 * number or the fields it leaves unset tell Text() which one to write. Db2AddTableClause gathers
 * the clauses of one table, and Db2ApplyTableClauses then hangs them on the CREATE TABLE node.
 */
#include "dialects/db2/Db2TableClauses.h"

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2ColumnOptions.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"
#include "tree/ValueClause.h"

namespace {

// A text written part by part: a word after a blank (nothing for an absent one).
struct TClauseText {
    // Chosen once for the whole clause and handed to each token and node helper, so one text never
    // mixes the two styles.
    bool pretty;
    std::u16string s;
    // Writes no blank, so it is the call for a clause's first token; Word would start the text
    // with a blank.
    TClauseText& Tok(TSourceToken* t)
    {
        s += LzTokText(t, pretty);
        return *this;
    }
    TClauseText& Word(TSourceToken* t)
    {
        if (t) s += u" " + LzTokText(t, pretty);
        return *this;
    }
    TClauseText& Node(TLz_Node* n)
    {
        if (n) s += u" " + LzNodeText(n, pretty);
        return *this;
    }
    // A blank, then a block whose later lines stand under its first character.
    TClauseText& Block(const std::u16string& block)
    {
        // The column is worked out before the blank is appended, hence the 1. After "ORGANIZE BY
        // DIMENSIONS (", 24 characters long, the block starts behind 25 characters and its later
        // lines are indented by 25.
        s += u" " + IndentLines(block, LastLineLength(s) + 1);
        return *this;
    }
};

// Every item after the first on a line of its own, the separators (the next item's comma, "," for
// an item without one) ending the lines.
template <typename F>
std::u16string BrokenList(TLz_List* items, bool pretty, F&& itemText)
{
    std::u16string b;
    for (int i = 0; items && i < items->Count(); ++i) {
        b = EnsureTrailingLineBreak(b) + itemText(items->NodeAt(i));
        if (i + 1 < items->Count()) {
            // A separator belongs to the item after it, so the comma that ends this line is
            // fetched from item i + 1. Three items a, b and c give "a,", "b," and "c" on three
            // lines.
            TSourceToken* comma = items->Items(i + 1).tokenBefore();
            b += comma ? LzTokText(comma, pretty) : u",";
        }
    }
    return b;
}

// Gives null for a null node as well as for one of another class, so callers need a single test.
TLz_DummyNode* Holder(TLz_Node* n) { return dynamic_cast<TLz_DummyNode*>(n); }

// Adds a list's items to run in source order with their separators between them. What precedes the
// first item is not added, and an item without a node is added as its bare token.
void AddItems(TLzPartsNode* run, TLz_List* items)
{
    for (int i = 0; items && i < items->Count(); ++i) {
        const TLzListItem& item = items->Items(i);
        if (i > 0) run->AddPart(item.tokenBefore());
        if (item.node)
            run->AddPart(item.node);
        else
            run->AddPart(item.token);
    }
}

}  // namespace

std::u16string TLz_Db2SequenceKeySpec::Text(bool pretty)
{
    TClauseText t{pretty, {}};
    // Words that are absent drop out with their blank, so the same chain writes "id" alone as well
    // as "id STARTING FROM 1 ENDING AT 100".
    t.Tok(_stSequenceName).Word(_stStaring).Word(_stFrom).Word(_stStartNum).Word(_stEnding).Word(_stAt).Word(_stEndNum);
    return t.s;
}

std::u16string TLz_Db2OrganizeBy::Text(bool pretty)
{
    TClauseText t{pretty, {}};
    t.Tok(_stOrganize).Word(_stBy);
    // Db2OrganizeBy fills either _ndVr or _ndSk, so a set _ndVr means the DIMENSIONS form. That
    // form returns early and never reaches the overflow words.
    if (_ndVr) {
        t.Word(_stDimensions).Word(_stLparen);
        if (pretty)
            t.Block(_ndVr->GetAsPrettyText());
        else
            t.Node(_ndVr);
        return t.Word(_stRparen).s;
    }
    t.Word(_stKey).Word(_stSequence).Word(_stLparen);
    // The key columns are broken over lines in the plain text too; pretty only affects how each
    // one is written.
    t.Block(BrokenList(_ndSk, pretty, [pretty](TLz_Node* n) { return LzNodeText(n, pretty); }));
    t.Word(_stRparen);
    if (_stDisAllow) {
        // In the pretty text the overflow words start a line of their own; in the plain text they
        // follow the closing parenthesis after a blank.
        if (pretty)
            t.s = EnsureTrailingLineBreak(t.s) + LzTokText(_stDisAllow, true);
        else
            t.Word(_stDisAllow);
        t.Word(_stOverflow);
    }
    return t.s;
}

std::u16string TLz_Db2InTablespace::Text(bool pretty)
{
    TClauseText t{pretty, {}};
    t.Tok(_stIn1).Word(_stTablespaceName);
    // The name decides whether its group is written: without an index or log tablespace name, the
    // words leading to it are left out as well.
    if (_stIndexName) t.Word(_stIndex).Word(_stIn2).Word(_stIndexName);
    if (_stLogName) t.Word(_stLog).Word(_stIn3).Word(_stLogName);
    return t.s;
}

std::u16string TLz_Db2CreateTablePartition::Text(bool pretty)
{
    TClauseText t{pretty, {}};
    // Both distribution forms share this class. Db2Replicated leaves _stPartitioning unset, and
    // that alone selects the one-word form.
    if (!_stPartitioning) return t.Tok(_stReplicated).s;
    t.Tok(_stPartitioning).Word(_stKey).Word(_stLparen);
    t.s += u" " + ListToPrettyText(_lstNameList, false);
    t.Word(_stRparen);
    if (_stUsing) t.Word(_stUsing).Word(_stHashing);
    return t.s;
}

std::u16string TLz_Db2CreateTableOptions::Text(bool pretty)
{
    TClauseText t{pretty, {}};
    t.Tok(_stOptions).Word(_stLparen);
    // An option is a holder of up to three tokens: an optional leading word, the name and the
    // value. A node of another class is written by its own text.
    t.Block(BrokenList(_lstOptions, pretty, [pretty](TLz_Node* n) {
        TLz_DummyNode* o = Holder(n);
        if (!o) return LzNodeText(n, pretty);
        // The plain text writes a blank before the name also when no word leads it.
        TClauseText item{pretty, {}};
        if (pretty && o->token1)
            item.Tok(o->token1).s += u" ";
        else if (!pretty)
            item.Tok(o->token1).s += u" ";
        return item.Tok(o->token2).Word(o->token3).s;
    }));
    return t.Word(_stRparen).s;
}

std::u16string TLz_Db2GeneratedColumnSpec::Text(bool pretty)
{
    TClauseText t{pretty, {}};
    // The kind is set by the builder: 1 by Db2DefaultSpec, 2 by Db2IdentitySpec, 3 by
    // Db2GeneratedExprSpec. A node with another value gives an empty text.
    switch (_kind) {
    case 1:
        if (_stWith) t.Tok(_stWith).s += u" ";
        return t.Tok(_stDefault).Node(_ndDefaultExpr).s;
    case 2:
        t.Tok(_stGenerated).Word(_stAlways);
        // BY stands for the pair: when it is there, DEFAULT is written with it.
        if (_stBy) t.Word(_stBy).Word(_stDefault);
        t.Word(_stAs).Word(_stIdentity);
        if (_lstIdentityOptions) {
            t.Word(_stLparen);
            // Each option brings its own leading blank and the comma is appended without one,
            // which gives "( START WITH 1, INCREMENT BY 1 )" for two options of three tokens each.
            for (int i = 0; i < _lstIdentityOptions->Count(); ++i) {
                TLz_DummyNode* o = Holder(_lstIdentityOptions->NodeAt(i));
                if (o)
                    t.Word(o->token1).Word(o->token2).Word(o->token3);
                else
                    t.Node(_lstIdentityOptions->NodeAt(i));
                if (i + 1 < _lstIdentityOptions->Count()) {
                    TSourceToken* comma = _lstIdentityOptions->Items(i + 1).tokenBefore();
                    t.s += comma ? LzTokText(comma, pretty) : u",";
                }
            }
            t.Word(_stRparen);
        }
        return t.s;
    // The type token is optional; without it the expression follows the parenthesis directly, as
    // in "GENERATED ALWAYS AS ( a + b )".
    case 3: return t.Tok(_stGenerated).Word(_stAlways).Word(_stAs).Word(_stLparen).Word(_stTypeToken).Node(_ndGeneratedExpr).Word(_stRparen).s;
    default: return {};
    }
}

std::u16string TLz_Db2MaterializedQueryTableOptions::Text(bool pretty)
{
    TClauseText t{pretty, {}};
    // Kind 1 comes from Db2MqtNoData and kind 2 from Db2MqtRefresh. They share the _stData field,
    // so the kind has to be tested before any field is read.
    if (_kind == 1) return t.Tok(_stWith).Word(_stNo).Word(_stData).s;
    if (_kind != 2) return {};
    t.Tok(_stData).Word(_stInitially).Word(_stDeferred).Word(_stRefresh).Word(_stRefreshStyle);
    // Both tails are optional and independent; each holder carries up to three words, written in
    // token order.
    for (TLz_DummyNode* d : {_ndEnableQueryOptimization, _ndMaintaindeBy})
        if (d) t.Word(d->token1).Word(d->token2).Word(d->token3);
    return t.s;
}

std::u16string TLz_Db2ColumnAlteration::Text(bool pretty)
{
    TClauseText t{pretty, {}};
    // The column name leads in each form, so an unknown kind still gives the name alone.
    t.Tok(_stTableColumnName);
    switch (_Kind) {
    case 1: return t.Word(_stSet).Word(_stData).Word(_stType).Node(_ndTypename).s;
    case 2: return t.Word(_stSet).Node(_ndGeneratedColumnSpec).s;
    case 3:
        t.Word(_stSet).Word(_stExpression).Word(_stAs).Word(_stLparen);
        // Only the pretty text lines up the further lines of a long expression under its first
        // character.
        if (pretty)
            t.Block(LzNodeText(_ndExpr, true));
        else
            t.Node(_ndExpr);
        return t.Word(_stRparen).s;
    case 4: return t.Word(_stSet).Word(_stInline).Word(_stLength).Word(_stLengthValue).s;
    case 5:
        t.Word(_stCompress);
        if (_stSystem) t.Word(_stSystem).Word(_stDefault);
        return t.Word(_stOff).s;
    case 6: return t.Word(_stDrop).Word(_stIdentity_default).s;
    case 7: return t.Word(_stSet).Word(_stNot).Word(_stNull).s;
    // DROP NOT NULL, which the newer servers read besides the seven forms.
    case 8: return t.Word(_stDrop).Word(_stNot).Word(_stNull).s;
    default: return t.s;
    }
}

std::u16string TLz_Db2CheckConstraintAttributes::Text(bool pretty)
{
    const auto w = [pretty](TSourceToken* t) { return LzTokText(t, pretty); };
    std::u16string s;
    // Order 2 means the query optimization words were written before the enforcement words, and
    // the text keeps them that way round. Any other value puts the enforcement words first, as in
    // "NOT ENFORCED ENABLE QUERY OPTIMIZATION".
    if (_order == 2) {
        if (_stEDisable) s += w(_stEDisable) + u"  " + w(_stQuery) + u"  " + w(_stOptimization) + u" ";
        if (_stNot) s += w(_stNot) + u" ";
        if (_stEnforced) s += w(_stEnforced);
        return s;
    }
    if (_stNot) s += w(_stNot) + u" ";
    if (_stEnforced) s += w(_stEnforced) + u" ";
    if (_stEDisable) s += w(_stEDisable) + u" " + w(_stQuery) + u" " + w(_stOptimization);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Builders

TLz_Node* Db2SequenceKey(TLzCustomParser* p, TSourceToken* name, TSourceToken* starting, TSourceToken* from,
                         TSourceToken* startNum, TSourceToken* ending, TSourceToken* at, TSourceToken* endNum)
{
    auto* k = p->yaccmakenode<TLz_Db2SequenceKeySpec>();
    k->_stSequenceName = name, k->_stStaring = starting, k->_stFrom = from, k->_stStartNum = startNum;
    k->_stEnding = ending, k->_stAt = at, k->_stEndNum = endNum;
    // The list repeats the source order of the clause; a token added to the node needs its place
    // here as well as a field.
    for (TSourceToken* t : {name, starting, from, startNum, ending, at, endNum})
        k->AddPart(t);
    return k;
}

TLz_Node* Db2OrganizeBy(TLzCustomParser* p, TSourceToken* organize, TSourceToken* by, TSourceToken* dimensionsWord,
                        TSourceToken* key, TSourceToken* sequence, TSourceToken* lparen, TLz_List* dimensions,
                        TLz_List* keys, TSourceToken* rparen, TSourceToken* allow, TSourceToken* overflow)
{
    auto* o = p->yaccmakenode<TLz_Db2OrganizeBy>();
    o->_stOrganize = organize, o->_stBy = by, o->_stDimensions = dimensionsWord, o->_stKey = key;
    o->_stSequence = sequence;
    for (TSourceToken* t : {organize, by, dimensionsWord, key, sequence})
        o->AddPart(t);
    o->_stLparen = lparen, o->_stRparen = rparen, o->_stDisAllow = allow, o->_stOverflow = overflow;
    o->AddPart(lparen);
    // The dimension list decides the form: when it is given, keys is ignored. It is wrapped in a
    // value clause because Text() expects a node there, with a pretty text of its own.
    if (dimensions) {
        auto* v = p->yaccmakenode<TLz_ValueClause>();
        v->_lstValueList = dimensions;
        o->_ndVr = v;
        o->AddPart(v);
    } else {
        o->_ndSk = keys;
        AddItems(o, keys);
    }
    // These come after the list on purpose: adding them with the opening words would put the
    // closing parenthesis ahead of the items in the parts.
    for (TSourceToken* t : {rparen, allow, overflow})
        o->AddPart(t);
    o->StartLineAt(o->_stOrganize, 0);
    return o;
}

TLz_Node* Db2InTablespace(TLzCustomParser* p, TSourceToken* in1, TSourceToken* name, TSourceToken* index,
                          TSourceToken* in2, TSourceToken* indexName, TSourceToken* longWord, TSourceToken* in3,
                          TSourceToken* longName)
{
    auto* c = p->yaccmakenode<TLz_Db2InTablespace>();
    c->_stIn1 = in1, c->_stTablespaceName = name, c->_stIndex = index, c->_stIn2 = in2, c->_stIndexName = indexName;
    // The third group, passed as the long words, lands in the _stLog, _stIn3 and _stLogName fields
    // that Text() reads.
    c->_stLog = longWord, c->_stIn3 = in3, c->_stLogName = longName;
    for (TSourceToken* t : {in1, name, index, in2, indexName, longWord, in3, longName})
        c->AddPart(t);
    // Each tablespace on a line of its own, as the statement wrote them before.
    for (TSourceToken* t : {in1, index, longWord})
        c->StartLineAt(t, 0);
    return c;
}

TLz_Node* Db2Partitioning(TLzCustomParser* p, TSourceToken* partitioning, TSourceToken* key, TSourceToken* lparen,
                          TLz_List* names, TSourceToken* rparen, TSourceToken* usingWord, TSourceToken* hashing)
{
    auto* c = p->yaccmakenode<TLz_Db2CreateTablePartition>();
    c->_stPartitioning = partitioning, c->_stKey = key, c->_stLparen = lparen, c->_lstNameList = names;
    c->_stRparen = rparen, c->_stUsing = usingWord, c->_stHashing = hashing;
    for (TSourceToken* t : {partitioning, key, lparen})
        c->AddPart(t);
    // The names go between the two token runs, so that the parts keep the order of the text.
    AddItems(c, names);
    for (TSourceToken* t : {rparen, usingWord, hashing})
        c->AddPart(t);
    c->StartLineAt(partitioning, 0);
    return c;
}

TLz_Node* Db2Replicated(TLzCustomParser* p, TSourceToken* replicated)
{
    auto* c = p->yaccmakenode<TLz_Db2CreateTablePartition>();
    // This is the only field set; the unset _stPartitioning is what tells Text() to write this
    // form.
    c->_stReplicated = replicated;
    c->AddPart(replicated);
    c->StartLineAt(replicated, 0);
    return c;
}

TLz_Node* Db2TableOptions(TLzCustomParser* p, TSourceToken* options, TSourceToken* lparen, TLz_List* items,
                          TSourceToken* rparen)
{
    auto* c = p->yaccmakenode<TLz_Db2CreateTableOptions>();
    c->_stOptions = options, c->_stLparen = lparen, c->_lstOptions = items, c->_stRparen = rparen;
    c->AddPart(options);
    c->AddPart(lparen);
    for (int i = 0; items && i < items->Count(); ++i) {
        if (i > 0) c->AddPart(items->Items(i).tokenBefore());
        // The holder's tokens become parts of the clause, not the holder itself.
        if (TLz_DummyNode* o = Holder(items->NodeAt(i)))
            for (TSourceToken* t : {o->token1, o->token2, o->token3})
                c->AddPart(t);
    }
    c->AddPart(rparen);
    c->StartLineAt(options, 0);
    return c;
}

TLz_Node* Db2DefaultSpec(TLzCustomParser* p, TSourceToken* with, TSourceToken* def, TLz_Node* expr)
{
    auto* g = p->yaccmakenode<TLz_Db2GeneratedColumnSpec>();
    // expr may be null for a bare DEFAULT; Text() then stops after that word.
    g->_kind = 1, g->_stWith = with, g->_stDefault = def, g->_ndDefaultExpr = expr;
    g->AddPart(with);
    g->AddPart(def);
    g->AddPart(expr);
    return g;
}

TLz_Node* Db2IdentitySpec(TLzCustomParser* p, TSourceToken* generated, TSourceToken* always, TSourceToken* by,
                          TSourceToken* def, TSourceToken* as, TSourceToken* identity, TLz_DummyNode* options)
{
    auto* g = p->yaccmakenode<TLz_Db2GeneratedColumnSpec>();
    g->_kind = 2, g->_stGenerated = generated, g->_stAlways = always, g->_stBy = by, g->_stDefault = def;
    g->_stAs = as, g->_stIdentity = identity;
    for (TSourceToken* t : {generated, always, by, def, as, identity})
        g->AddPart(t);
    // The holder only carries the option list from the grammar: token1 and token2 are the
    // parentheses and list1 the options. Its contents are copied over, and the holder itself is
    // not added as a part.
    if (options) {
        g->_stLparen = options->token1, g->_stRparen = options->token2, g->_lstIdentityOptions = options->list1;
        g->AddPart(options->token1);
        for (int i = 0; options->list1 && i < options->list1->Count(); ++i) {
            if (i > 0) g->AddPart(options->list1->Items(i).tokenBefore());
            TLz_Node* item = options->list1->NodeAt(i);
            // An option made of plain words is added token by token; any other node is added
            // whole.
            if (TLz_DummyNode* o = Holder(item))
                for (TSourceToken* t : {o->token1, o->token2, o->token3})
                    g->AddPart(t);
            else
                g->AddPart(item);
        }
        g->AddPart(options->token2);
    }
    return g;
}

TLz_Node* Db2GeneratedExprSpec(TLzCustomParser* p, TSourceToken* generated, TSourceToken* always, TSourceToken* as,
                               TSourceToken* lparen, TSourceToken* type, TLz_Node* expr, TSourceToken* rparen)
{
    auto* g = p->yaccmakenode<TLz_Db2GeneratedColumnSpec>();
    g->_kind = 3, g->_stGenerated = generated, g->_stAlways = always, g->_stAs = as, g->_stLparen = lparen;
    g->_stTypeToken = type, g->_ndGeneratedExpr = expr, g->_stRparen = rparen;
    for (TSourceToken* t : {generated, always, as, lparen, type})
        g->AddPart(t);
    g->AddPart(expr);
    g->AddPart(rparen);
    return g;
}

TLz_Node* Db2MqtNoData(TLzCustomParser* p, TSourceToken* with, TSourceToken* no, TSourceToken* data)
{
    auto* m = p->yaccmakenode<TLz_Db2MaterializedQueryTableOptions>();
    m->_kind = 1, m->_stWith = with, m->_stNo = no, m->_stData = data;
    for (TSourceToken* t : {with, no, data})
        m->AddPart(t);
    m->StartLineAt(with, 0);
    return m;
}

TLz_Node* Db2MqtRefresh(TLzCustomParser* p, std::initializer_list<TSourceToken*> words, TLz_DummyNode* optimization,
                        TLz_DummyNode* maintained)
{
    auto* m = p->yaccmakenode<TLz_Db2MaterializedQueryTableOptions>();
    m->_kind = 2;
    // Words are matched to fields by position, so the caller must pass them in this order and hold
    // the place of an absent one with a null. The third word, for instance, always lands in
    // _stDeferred. Words past the fifth become parts only.
    TSourceToken** slots[] = {&m->_stData, &m->_stInitially, &m->_stDeferred, &m->_stRefresh, &m->_stRefreshStyle};
    std::size_t i = 0;
    for (TSourceToken* w : words) {
        if (i < std::size(slots)) *slots[i++] = w;
        m->AddPart(w);
    }
    m->_ndEnableQueryOptimization = optimization, m->_ndMaintaindeBy = maintained;
    for (TLz_DummyNode* d : {optimization, maintained})
        if (d)
            for (TSourceToken* t : {d->token1, d->token2, d->token3})
                m->AddPart(t);
    // Has to follow the loop above, which is what fills _stData.
    m->StartLineAt(m->_stData, 0);
    return m;
}

// Collects clauses one call at a time. The first call, with null clauses, makes the holder, and
// the caller passes the returned holder to the next call. node1 keeps the clauses as written,
// while list1 keeps the nodes to be sorted later; record, when given, takes the clause's place in
// list1 only.
TLz_DummyNode* Db2AddTableClause(TLzCustomParser* p, TLz_DummyNode* clauses, TLz_Node* clause, TLz_Node* record)
{
    if (!clauses) {
        clauses = p->yaccmakenode<TLz_DummyNode>();
        clauses->node1 = DdlParts(p, {clause});
        clauses->list1 = p->yaccmakeList1(record ? record : clause, false);
        return clauses;
    }
    // The cast relies on node1 having been made by DdlParts on the first call, so a holder from
    // elsewhere must not be passed in.
    AppendDdlParts(p, static_cast<TLzPartsNode*>(clauses->node1), {clause});
    p->yacclappend(clauses->list1, record ? record : clause, false);
    return clauses;
}

// Gives the CREATE TABLE node the full run of clauses, then sets one field per recognised clause
// by node tag. With no clauses, or a node of another class, it changes nothing; the same node is
// returned in each case.
TLz_Node* Db2ApplyTableClauses(TLz_Node* createTable, TLz_DummyNode* clauses)
{
    auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable);
    if (!s || !clauses) return createTable;
    s->_opt_physical_properties = clauses->node1;
    for (int i = 0; clauses->list1 && i < clauses->list1->Count(); ++i) {
        TLz_Node* c = clauses->list1->NodeAt(i);
        // A null entry is read as T_Invalid and falls to the default, where Holder gives null and
        // nothing is set. When a clause is repeated, the last one takes the field, while both stay
        // in the run.
        switch (c ? c->Nodetype() : T_Invalid) {
        case T_Db2CreateTablePartition: s->_ndDb2CreateTablePartition = c; break;
        case T_Db2OrganizeBy: s->_ndDb2OrganizeBy = c; break;
        case T_Db2InTablespace: s->_ndDb2InTablespace = c; break;
        case T_Db2CreateTableOptions: s->_ndDb2Createtableoptions = c; break;
        case T_Db2MaterializedQueryTableOptions: s->_ndDb2MaterializedQueryTableOptions = c; break;
        default:
            // A clause recorded as a plain holder has no tag of its own to go by and is taken as
            // the log-change clause.
            if (auto* d = Holder(c)) s->_ndLogsqlchange = d;
            break;
        }
    }
    return createTable;
}

TLz_Node* Db2CreateTableLike(TLzCustomParser* p, TLz_Node* createTable, TSourceToken* like, TLz_Attr* source,
                             TLz_Node* options)
{
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable)) {
        s->_withLike = like;
        s->_withlikename = source;
        // This replaces any run set earlier. The options are left out of the parts when there are
        // none, so no null part is passed on.
        s->_opt_physical_properties = options ? DdlParts(p, {like, source, options}) : DdlParts(p, {like, source});
    }
    return createTable;
}

TLz_Node* Db2StagingTable(TLzCustomParser* p, TLz_Node* createTable, TSourceToken* forWord, TLz_Attr* base, TSourceToken* propagate,
                          TSourceToken* immediate)
{
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable)) {
        s->_stFor = forWord;
        s->_ndStagingTable = base;
        s->_stPropgate = propagate;
        s->_stImmediate = immediate;
        // The same words go into the run in source order, taking the place of whatever the node
        // held there.
        s->_opt_physical_properties = DdlParts(p, {forWord, base, propagate, immediate});
    }
    return createTable;
}

TLz_Node* Db2GeneratedColumnConstraint(TLzCustomParser* p, TLz_Node* clause)
{
    // The clause travels as a column constraint, and the constraint type tells readers to look in
    // _ndDb2GeneratedColumnSpec for it.
    TLzConstraint* c = Db2ColumnConstraint(p, ctDb2GeneratedColumnSpec);
    c->_ndDb2GeneratedColumnSpec = clause;
    return c;
}

TLz_Node* Db2PeriodDefinition(TLzCustomParser* p, TLz_Node* clause)
{
    // The wrapper is the same as for a column, made by the function above, which always returns a
    // TLzConstraint; that is what makes the static cast valid. Only the level is then changed, so
    // that the clause counts as one of the table and not of a column.
    auto* c = static_cast<TLzConstraint*>(Db2GeneratedColumnConstraint(p, clause));
    c->ConstraintLevel = clTable;
    return c;
}
