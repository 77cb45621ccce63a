/*
 * Builds the tree nodes for Oracle's view, index, sequence, synonym, comment, DROP, TRUNCATE and
 * materialized view statements. Inner clauses are made first and then passed as plain node
 * pointers to the function that makes the statement around them. Short runs of words travel in a
 * TLz_DummyNode, whose int1 is a kind code and whose token slots are read by position, so the code
 * that fills a holder and the function that unpacks it must agree on the layout. Parts that were
 * not written come in as null and mostly end up as null fields. No state is kept between calls:
 * new nodes come from the parser passed as p, and lists grow through the pointer each append
 * returns.
 */
#include "dialects/oracle/OracleDdlObjectActions.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "tree/DottedName.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleDdlTableActions.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/OraclePhysicalClauses.h"

// Packs up to six words and a kind code into one holder. The kind lands in int1, where functions
// such as MakeStorageItem switch on it, and the words keep their argument positions, so an absent
// word must be passed as null and not closed up.
TLz_DummyNode* ObjHolder(TLzCustomParser* p, int kind, TSourceToken* t1, TSourceToken* t2, TSourceToken* t3,
                         TSourceToken* t4, TSourceToken* t5, TSourceToken* t6)
{
    auto* d = p->yaccmakenode<TLz_DummyNode>();
    d->int1 = kind;
    // The last two of the eight slots are passed as null. MakeIndexPartitioning also reads token7,
    // so a holder meant for it needs that slot filled by other means than these arguments.
    d->setAllTokens(t1, t2, t3, t4, t5, t6, nullptr, nullptr);
    return d;
}

namespace {

// PARAMETERS, "(", the string and ")" of a parameters holder (token1 .. token4), when there is one.
void TakeParameters(TLz_DummyNode* h, TSourceToken*& parameters, TSourceToken*& lparen, TSourceToken*& text,
                    TSourceToken*& rparen)
{
    // With no holder the four references are left untouched, so the caller's fields keep the
    // values they had when the node was made.
    if (!h)
        return;
    parameters = h->token1;
    lparen = h->token2;
    text = h->token3;
    rparen = h->token4;
}

}  // namespace

// Accepts a token by its text where its token code does not settle the matter. A null token or a
// different word ends in a std::runtime_error, so a normal return means the word was there, and
// the same token comes back for use in a larger expression.
TSourceToken* ExpectWord(TSourceToken* t, const char16_t* word)
{
    // Just the token's side is upper-cased, so the expected word must be given in capitals:
    // u"STORE" matches store and Store, while u"store" would match nothing.
    if (!t || LzUpperCase(t->SourceCode) != word)
        throw std::runtime_error("syntax error");
    // The type changes after the test has passed, so a rejected token keeps the type it had.
    t->TokenType = ttKeyWord;
    return t;
}

// Grows a list of nodes, with or without a separator between the items. The first call creates the
// list, so the caller must keep the returned pointer and not rely on the one passed in.
TLz_List* AppendObjItem(TLzCustomParser* p, TLz_List* list, TSourceToken* separator, TLz_Node* item)
{
    // A first item has nothing before it, so a separator passed along with a null list is not
    // stored.
    if (!list)
        return p->yaccmakeList1(item, true);
    // With a separator the item goes through AppendItem, which is given both; without one it is
    // appended alone, as AppendIndexAttribute does by passing null.
    return separator ? AppendItem(p, list, separator, item) : p->yacclappend(list, item, true);
}

// The same three cases as AppendObjItem, for lists whose items are bare tokens and not nodes.
TLz_List* AppendObjToken(TLzCustomParser* p, TLz_List* list, TSourceToken* separator, TSourceToken* item)
{
    if (!list)
        return p->yaccmakeList1(item, true);
    return separator ? AppendItem(p, list, separator, item) : p->yacclappend(list, item, true);
}

// ---------------------------------------------------------------------------------------------
// CREATE VIEW

TLz_DummyNode* MakeViewRestriction(TLzCustomParser* p, int kind, TSourceToken* with, TSourceToken* w2,
                                   TSourceToken* w3, TLz_DummyNode* constraintName)
{
    auto* h = p->yaccmakenode<TLz_DummyNode>();
    // MakeCreateView later casts this number straight to TViewRestrictionType, so the kind must be
    // one of that enum's values, or 0 for none.
    h->int1 = kind;
    // Shorter forms leave trailing words null, and those are skipped so that the raw list holds
    // real tokens.
    for (TSourceToken* t : {with, w2, w3})
        if (t)
            h->RawTokens()->Add(t);
    if (constraintName) {
        h->RawTokens()->Add(constraintName->token1);
        h->RawTokens()->Add(constraintName->token2);
        // The name is also kept as text because MakeCreateView copies str1 into the statement. A
        // restriction without a named constraint leaves str1 as the new node had it.
        h->str1 = constraintName->token2 ? constraintName->token2->SourceCode : std::u16string();
    }
    return h;
}

// Unpacks the FORCE and restriction holders into enum fields while also keeping the tokens and the
// restriction node. Either holder may be null, which gives fotNone or vrtNone and a null or empty
// companion field.
TLz_Node* MakeCreateView(TLzCustomParser* p, TSourceToken* create, TSourceToken* orWord, TSourceToken* replace,
                         TLz_DummyNode* force, TSourceToken* view, TLz_Attr* name, TLz_Node* aliasClause,
                         TSourceToken* as, TLz_Node* query, TLz_DummyNode* restriction)
{
    auto* s = p->yaccmakenode<TLz_CreateViewSqlStatement>();
    s->ReplaceOption = orWord ? rotReplace : rotNone;
    // The holder's int1 is the enum value itself. Renumbering TForceOptionType would silently
    // change what the grammar's codes mean; 0 or less counts as no option.
    s->ForceOption = force && force->int1 > 0 ? static_cast<TForceOptionType>(force->int1) : fotNone;
    s->_tokenForce = force ? force->token1 : nullptr;
    s->q_name = name;
    s->SetViewClause(aliasClause);
    s->SubQuery = query;
    s->_ViewRestrictionNode = restriction;
    s->ViewRestriction =
        restriction && restriction->int1 > 0 ? static_cast<TViewRestrictionType>(restriction->int1) : vrtNone;
    s->FRestrinctionCntName = restriction ? restriction->str1 : std::u16string();
    s->RawTokens()->Add(create);
    s->RawTokens()->Add(view);
    s->RawTokens()->Add(as);
    // OR decides for both words, so REPLACE must come with it. They are added after CREATE, VIEW
    // and AS, so the order of these Add calls is not the order of the text.
    if (orWord) {
        s->RawTokens()->Add(orWord);
        s->RawTokens()->Add(replace);
    }
    return s;
}

// Serves both kinds of entry in a view's parenthesised list: an alias with its column constraints,
// or a table constraint standing alone. The fields that do not apply are passed as null.
TLz_Node* MakeViewAliasItem(TLzCustomParser* p, TSourceToken* alias, TLz_List* constraints, TLz_Node* tableConstraint)
{
    auto* n = p->yaccmakenode<_TOracleViewAliasItem>();
    n->_stAlias = alias;
    n->_lstColConstraints = constraints;
    n->_ndTableConstraint = tableConstraint;
    return n;
}

TLz_Node* MakeViewAliasClause(TLzCustomParser* p, TSourceToken* lparen, TLz_List* items, TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<_TOracleViewAliasClause>();
    n->_stLparen = lparen;
    n->_lstItems = items;
    n->_stRparen = rparen;
    return n;
}

// ---------------------------------------------------------------------------------------------
// CREATE INDEX

TLz_Node* MakeCreateIndex(TLzCustomParser* p, TSourceToken* create, TLz_DummyNode* kind, TSourceToken* index,
                          TLz_Attr* name, TSourceToken* on, TLz_Attr* table, TSourceToken* lparen, TLz_List* columns,
                          TSourceToken* rparen, TLz_Node* properties)
{
    auto* s = p->yaccmakenode<TLz_CreateIndexSqlStatement>();
    // As with the view options, int1 is cast directly to the enum, and a missing holder or a code
    // of 0 or less means a plain index. The word itself is kept separately in _TokenIndex.
    s->CreateIndexOption = kind && kind->int1 > 0 ? static_cast<TCreateIndexOption>(kind->int1) : ctoNone;
    s->_TokenIndex = kind ? kind->token1 : nullptr;
    s->qi_name = name;
    s->qt_name = table;
    s->column_list = columns;
    s->_ndIndexProperties = properties;
    s->_stCreate = create;
    s->_stIndex = index;
    s->_stOn = on;
    s->_stLparen = lparen;
    s->_stRparen = rparen;
    return s;
}

// Wraps an indexed expression with its sort word in a holder: node1 is the expression, token1 the
// word and int1 a code for the direction.
TLz_DummyNode* MakeIndexColumn(TLzCustomParser* p, TLz_Node* expr, TSourceToken* order)
{
    auto* h = p->yaccmakenode<TLz_DummyNode>();
    h->node1 = expr;
    h->token1 = order;
    // 0 means no word was written, 1 is ASC and 2 is whatever other word was passed. So c1 alone
    // gives 0, c1 ASC gives 1 and c1 DESC gives 2, which keeps an explicit ASC distinct from the
    // default.
    h->int1 = !order ? 0 : (order->TokenCode == RW_ASC ? 1 : 2);
    return h;
}

TLz_Node* MakeIndexProperties(TLzCustomParser* p, TSourceToken* indextype, TSourceToken* is, TLz_Node* domain,
                              TLz_List* options)
{
    auto* n = p->yaccmakenode<_TOracleIndexProperties>();
    n->_stIndexType = indextype;
    n->_stIs = is;
    // The node's real type picks the field, so a caller need not say which kind of index type it
    // parsed. A null clause fails the cast and leaves domain_index_clause null.
    if (dynamic_cast<_TOracleXMLIndex_clause*>(domain))
        n->XMLIndex_clause = domain;
    else
        n->domain_index_clause = domain;
    n->_lstOptions = options;
    return n;
}

TLz_Node* MakeParallelClause(TLzCustomParser* p, TSourceToken* word, TSourceToken* value)
{
    auto* n = p->yaccmakenode<_TOracleParallel_clause>();
    n->_stParallel = word;
    n->_stValue = value;
    return n;
}

TLz_Node* MakeIndexAttribute(TLzCustomParser* p, TSourceToken* option, TLz_Node* physical, TLz_Node* logging,
                             TSourceToken* tablespace, TSourceToken* tablespaceName, TLz_Node* compression,
                             TLz_Node* parallel)
{
    auto* n = p->yaccmakenode<_TOracleIndexAttribute>();
    n->_stOption = option;
    n->_ndPhysical_attributes_clause = physical;
    n->_ndLogging_clause = logging;
    n->_stTablespace = tablespace;
    n->_stTablespaceName = tablespaceName;
    n->_ndKey_compression = compression;
    n->_ndParallel_clause = parallel;
    return n;
}

// Adds the second word of a two-word option to an attribute already built by MakeIndexAttribute. A
// null or other kind of node is returned unchanged, so the call can be used directly as a rule's
// result.
TLz_Node* SetIndexOptionSecondWord(TLz_Node* attribute, TSourceToken* second)
{
    if (auto* a = dynamic_cast<_TOracleIndexAttribute*>(attribute))
        a->_stOptionSecond = second;
    return attribute;
}

// Gives a single physical attribute the clause node that index attributes expect, as a list of one
// item.
TLz_Node* WrapPhysicalAttribute(TLzCustomParser* p, TLz_Node* item)
{
    auto* clause = p->yaccmakenode<_TOraclePhysical_attributes_clause>();
    clause->_lstItems = p->yaccmakeList1(item, true);
    return clause;
}

// Collects index attributes one at a time. Pass null for the first attribute and the returned node
// for each later one; the clause is created on the first call and reused after that.
TLz_Node* AppendIndexAttribute(TLzCustomParser* p, TLz_Node* attributes, TLz_Node* attribute)
{
    auto* a = dynamic_cast<_TOracleIndexAttributes*>(attributes);
    if (!a)
        a = p->yaccmakenode<_TOracleIndexAttributes>();
    a->_lstItems = AppendObjItem(p, a->_lstItems, nullptr, attribute);
    // Start and end tokens worked out before this append would stop short of the new attribute, so
    // both are cleared.
    a->SetStartToken(nullptr);
    a->SetEndToken(nullptr);
    return a;
}

TLz_Node* MakeLocalIndex(TLzCustomParser* p, TSourceToken* local, TLz_Node* range, TLz_Node* hash)
{
    auto* n = p->yaccmakenode<_TOracleLocal_partitioned_index>();
    n->_stLocal = local;
    n->_ndOn_range_partitioned_table = range;
    n->_ndOn_hash_partitioned_table = hash;
    return n;
}

TLz_Node* MakeRangeTable(TLzCustomParser* p, TSourceToken* lparen, TLz_List* items, TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<_TOracleOn_range_partitioned_table>();
    n->_stLParen = lparen;
    n->_lstItems = items;
    n->_stRParen = rparen;
    return n;
}

TLz_Node* MakeIndexPartition(TLzCustomParser* p, TSourceToken* partition, TSourceToken* name, TLz_Node* segment,
                             TLz_Node* subpartitions)
{
    auto* n = p->yaccmakenode<_TOracleOn_range_partitioned_table_item>();
    n->_stPartition = partition;
    n->_stPartitionName = name;
    // A partition without segment attributes gets a null list and not a list holding a null item,
    // so code that walks the options must test the pointer first.
    n->_lstOptions = segment ? p->yaccmakeList1(segment, true) : nullptr;
    n->_ndIndex_subpartition_clause = subpartitions;
    return n;
}

TLz_Node* MakeHashTable(TLzCustomParser* p, TLz_Node* storeIn, TSourceToken* lparen, TLz_List* items,
                        TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<_TOracleOn_hash_partitioned_table>();
    n->_ndStoreintablespace = storeIn;
    n->_stLParen = lparen;
    n->_lstItems = items;
    n->_stRParen = rparen;
    return n;
}

TLz_Node* MakeSubpartitionClause(TLzCustomParser* p, TLz_Node* storeIn, TSourceToken* lparen, TLz_List* items,
                                 TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<_TOracleIndex_subpartition_clause>();
    n->_ndStoreintablespace = storeIn;
    n->_stLParen = lparen;
    n->_lstIndex_subpartition_clause = items;
    n->_stRParen = rparen;
    return n;
}

TLz_Node* MakeSubpartitionItem(TLzCustomParser* p, TSourceToken* subpartition, TSourceToken* name,
                               TLz_DummyNode* tablespace, TLz_Node* compression)
{
    auto* n = p->yaccmakenode<_TOracleOn_index_subpartition_clause_item>();
    n->_stSubpartition = subpartition;
    n->_stSubpartitionName = name;
    // This holder has TABLESPACE in token1 and the name in token2. MakeLobStorage uses a different
    // layout, with the parenthesis first, so the two holders cannot be swapped.
    if (tablespace) {
        n->_stTablespace = tablespace->token1;
        n->_stTablespaceName = tablespace->token2;
    }
    n->_ndKeyCompression = compression;
    return n;
}

TLz_Node* MakeStoreIn(TLzCustomParser* p, TSourceToken* store, TSourceToken* in, TSourceToken* lparen,
                      TLz_List* names, TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<_TOracleStoreintablespace>();
    n->_stStore = store;
    n->_stIn = in;
    n->_stLparen = lparen;
    n->_lstTablespaces = names;
    n->_stRparen = rparen;
    return n;
}

// Covers both range and hash partitioned global indexes in one node. The head holder is required
// and carries GLOBAL, PARTITION, BY and the method word in token1 to token4; the method word ends
// up in _stHash if its code is RW_HASH and in _stRange otherwise.
TLz_Node* MakeGlobalIndex(TLzCustomParser* p, TLz_DummyNode* head, TSourceToken* lparen, TLz_List* columns,
                          TSourceToken* rparen, TSourceToken* lparen2, TLz_Node* partitioning, TSourceToken* rparen2,
                          TLz_Node* hashPartitions)
{
    auto* n = p->yaccmakenode<_TOracleGlobal_partitioned_index>();
    n->_stGlobal = head->token1;
    n->_stPartition = head->token2;
    n->_stBy = head->token3;
    (head->token4 && head->token4->TokenCode == RW_HASH ? n->_stHash : n->_stRange) = head->token4;
    // Partitions given by quantity have their own node type and field. Other hash partition nodes,
    // and null for a range index, go to the individual partitions field.
    if (dynamic_cast<_TOracleHash_partitions_by_quantity*>(hashPartitions))
        n->_ndhash_partitions_by_quantity = hashPartitions;
    else
        n->_ndindividual_hash_partitions = hashPartitions;
    n->_stLparen = lparen;
    n->_lstColumnList = columns;
    n->_stRparen = rparen;
    n->_stLparen2 = lparen2;
    n->_ndIndex_partitioning_clause = partitioning;
    n->_stRparen2 = rparen2;
    return n;
}

// Unpacks PARTITION, the name, VALUES, LESS and THAN from token1 to token5 of a required head
// holder. The name slot stays null when the partition has none, and the later words do not move
// up.
TLz_Node* MakeIndexPartitioning(TLzCustomParser* p, TLz_DummyNode* head, TLz_List* constants, TLz_Node* segment)
{
    auto* n = p->yaccmakenode<_TOracleIndex_partitioning_clause>();
    n->_stPartition = head->token1;
    n->_stPartitionName = head->token2;
    n->_stValues = head->token3;
    n->_stLess = head->token4;
    n->_stThan = head->token5;
    n->_lstLiteralList = constants;
    n->_ndSegment_attributes_clause = segment;
    // The sixth and seventh words go together: token6 alone decides whether both are added, as raw
    // tokens and not as fields.
    if (head->token6) {
        n->RawTokens()->Add(head->token6);
        n->RawTokens()->Add(head->token7);
    }
    return n;
}

TLz_Node* MakeDomainIndex(TLzCustomParser* p, TLz_DummyNode* name, TLz_Node* local, TLz_Node* parallel,
                          TLz_DummyNode* parameters)
{
    auto* n = p->yaccmakenode<_TOracleDomain_index_clause>();
    // A schema-qualified index type keeps its schema and dot as raw tokens before the name.
    if (name->token2) {
        // The dot in token2 tells the two forms apart. For owner.idxtype the slots are owner, "."
        // and idxtype, so the name is token3; for a bare idxtype it is token1.
        n->RawTokens()->Add(name->token1);
        n->RawTokens()->Add(name->token2);
        n->_stIndextype = name->token3;
    } else {
        n->_stIndextype = name->token1;
    }
    n->_ndLocal_domain_index_clause = local;
    n->_ndParallel_clause = parallel;
    // The string goes to _stODCI_parameters here, whereas the XML index and the partition items
    // keep theirs in _stXMLIndex_parameters.
    TakeParameters(parameters, n->_stParameters, n->_stLparen, n->_stODCI_parameters, n->_stRparen);
    return n;
}

TLz_Node* MakeLocalDomain(TLzCustomParser* p, TSourceToken* local, TSourceToken* lparen, TLz_List* items,
                          TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<_TOracleLocal_domain_index_clause>();
    n->_stLocal = local;
    n->_stLparen = lparen;
    n->_lstParameters = items;
    n->_stRparen = rparen;
    return n;
}

TLz_Node* MakePartitionParameters(TLzCustomParser* p, TSourceToken* partition, TSourceToken* name,
                                  TLz_DummyNode* parameters)
{
    auto* n = p->yaccmakenode<_TOraclePartition_parameters_item>();
    n->_stPartition = partition;
    n->_stPartitionName = name;
    TakeParameters(parameters, n->_stParameters, n->_stLparen, n->_stXMLIndex_parameters, n->_stRparen);
    return n;
}

TLz_Node* MakeExceptionsClause(TLzCustomParser* p, TSourceToken* exceptions, TSourceToken* into, TLz_Attr* table)
{
    auto* n = p->yaccmakenode<_TOracleExceptionsClause>();
    n->_stExceptions = exceptions;
    n->_stInto = into;
    n->_ndTalbe = table;
    return n;
}

TLz_Node* MakeUsingIndex(TLzCustomParser* p, TSourceToken* usingWord, TSourceToken* no, TSourceToken* index,
                         TLz_Attr* name, TLz_Node* properties)
{
    auto* n = p->yaccmakenode<_TOracleUsingIndexClause>();
    n->_stUsing = usingWord;
    n->_stNo = no;
    n->_stIndex = index;
    n->_ndIndex = name;
    n->_ndIndexProperties = properties;
    return n;
}

// ---------------------------------------------------------------------------------------------
// DROP and TRUNCATE

TLz_Node* MakeDropTable(TLzCustomParser* p, TSourceToken* drop, TSourceToken* table, TLz_Attr* name,
                        TLz_DummyNode* tail)
{
    auto* s = p->yaccmakenode<TLz_DropTableStmt>();
    s->qt_name = name;
    // The slots are fixed: CASCADE, CONSTRAINTS, PURGE. DROP TABLE t PURGE therefore needs a
    // holder with the first two slots null and PURGE in token3.
    if (tail) {
        s->_stCascade = tail->token1;
        s->_stConstraints = tail->token2;
        s->_stPurge = tail->token3;
    }
    s->RawTokens()->Add(drop);
    s->RawTokens()->Add(table);
    return s;
}

TLz_Node* MakeDropIndex(TLzCustomParser* p, TSourceToken* drop, TSourceToken* index, TLz_Attr* name,
                        TSourceToken* force)
{
    auto* s = p->yaccmakenode<TLz_DropIndexSqlStatement>();
    s->qi_name = name;
    // The flag is derived from the token, so the two cannot disagree; the token is also kept as a
    // raw token for the text.
    s->WithForce = force != nullptr;
    s->RawTokens()->Add(drop);
    s->RawTokens()->Add(index);
    if (force)
        s->RawTokens()->Add(force);
    return s;
}

TLz_Node* MakeDropIndexWith(TLzCustomParser* p, TSourceToken* drop, TSourceToken* index, TLz_Attr* name,
                            TLz_List* words)
{
    // The cast holds because MakeDropIndex creates exactly this statement type. Changing the type
    // it returns would break this line without a compile error. Passing a null force starts the
    // flag as false.
    auto* s = static_cast<TLz_DropIndexSqlStatement*>(MakeDropIndex(p, drop, index, name, nullptr));
    for (int i = 0; words && i < words->Count(); ++i) {
        TSourceToken* w = words->TokenAt(i);
        // Once FORCE has been seen the flag stays set, so its place among the words does not
        // matter: ONLINE FORCE and FORCE ONLINE both end with true. A null list runs the loop zero
        // times.
        s->WithForce = s->WithForce || LzSameText(w->SourceCode, u"FORCE");
        s->RawTokens()->Add(w);
    }
    return s;
}

TLz_Node* MakeDropView(TLzCustomParser* p, TSourceToken* drop, TSourceToken* view, TLz_Attr* name,
                       TSourceToken* cascade, TSourceToken* constraints)
{
    auto* s = p->yaccmakenode<TLz_DropViewSqlStatement>();
    s->qv_name = name;
    s->IsCascade = cascade != nullptr;
    s->RawTokens()->Add(drop);
    s->RawTokens()->Add(view);
    // CASCADE decides for both words, so CONSTRAINTS must be passed along with it.
    if (cascade) {
        s->RawTokens()->Add(cascade);
        s->RawTokens()->Add(constraints);
    }
    return s;
}

TLz_Node* MakeTruncate(TLzCustomParser* p, TSourceToken* truncate, TSourceToken* table, TLz_Attr* name)
{
    auto* s = p->yaccmakenode<TLz_TruncateTable>();
    s->_stTrunacate = truncate;
    s->_stTable = table;
    s->_ndTableName = name;
    return s;
}

// ---------------------------------------------------------------------------------------------
// COMMENT ON, sequences, synonyms

TLz_Node* MakeCommentOn(TLzCustomParser* p, TDBObjType kind, TSourceToken* comment, TSourceToken* on,
                        TSourceToken* word1, TSourceToken* word2, TLz_Attr* name, TSourceToken* is,
                        TSourceToken* content)
{
    auto* s = p->yaccmakenode<_TOracleCommentOnSqlStmt>();
    s->dbObjType = kind;
    s->_stComment = comment;
    s->_stOn = on;
    s->_stIs = is;
    s->_stContent = content;
    // Each kind of object has its own word and name fields, so exactly one group is filled and
    // dbObjType tells a reader which. Just the two-word kinds, materialized view and mining model,
    // use word2.
    switch (kind) {
    case ttObjTable: s->_stTable = word1; s->_ndTablename = name; break;
    case ttObjField: s->_stColumn = word1; s->_ndColumnname = name; break;
    case ttobjOperator: s->_stOperator = word1; s->_ndOperator = name; break;
    case ttobjIndexType: s->_stIndextype = word1; s->_ndIndextype = name; break;
    case ttobjMaterializedView:
        s->_stMaterialized = word1;
        s->_stView = word2;
        s->_ndMaterializedView = name;
        break;
    // Kinds without a case of their own land here as a mining model, so a new kind of object needs
    // a case above.
    default:
        s->_stMining = word1;
        s->_stModel = word2;
        s->_ndModel = name;
        break;
    }
    return s;
}

// A signed number becomes a unary expression with the sign as operator, no left operand and the
// constant on the right. So -5 gives a unary node over 5, while 5 gives the bare constant.
TLz_Node* MakeSequenceValue(TLzCustomParser* p, TSourceToken* sign, TSourceToken* value)
{
    TLz_Node* c = p->yaccmakeExprFromConst(value, T_Integer);
    if (!sign)
        return c;
    return p->yaccmakeA_Expr(Expr_Unary, sign, nullptr, c);
}

TLz_Node* MakeSequenceOption(TLzCustomParser* p, TSequenceOptionType kind, TSourceToken* word1, TSourceToken* word2,
                             TLz_Node* value)
{
    auto* o = p->yaccmakenode<TLz_SequenceOption>();
    o->sequenceOptionType = kind;
    o->_stToken1 = word1;
    o->_stToken2 = word2;
    o->_ndValue = value;
    return o;
}

// Turns a single option word into a sequence option by its text, since these words have no token
// code to switch on here. For example, NOSCALE gives an option of kind sot_noscale with the word
// as its first token and no value.
TLz_Node* MakeSequenceWordOption(TLzCustomParser* p, TSourceToken* word)
{
    // The option words the scanner hands on as names.
    static constexpr std::pair<std::u16string_view, TSequenceOptionType> kWords[] = {
        {u"NOKEEP", sot_nokeep}, {u"SCALE", sot_scale},   {u"NOSCALE", sot_noscale},
        {u"EXTEND", sot_extend}, {u"NOEXTEND", sot_noextend},
    };
    for (const auto& [text, kind] : kWords)
        if (word && LzSameText(word->SourceCode, std::u16string(text)) && DdlWord(p, word, {text}))
            return MakeSequenceOption(p, kind, word, nullptr, nullptr);
    // Reached when no entry produced an option. DdlWord gets an empty word list and its result is
    // not used; if it returns, the caller receives null.
    DdlWord(p, word, {});
    return nullptr;
}

TLz_Node* MakeCreateSequence(TLzCustomParser* p, TSourceToken* create, TSourceToken* sequence, TLz_Attr* name,
                             TLz_List* options)
{
    auto* s = p->yaccmakenode<_TOracleCreateSequenceStmt>();
    s->_stCreate = create;
    s->_stSequence = sequence;
    s->_ndSequenceName = name;
    s->_lstOptions = options;
    return s;
}

TLz_Node* MakeCreateSynonym(TLzCustomParser* p, TSourceToken* create, TSourceToken* orWord, TSourceToken* replace,
                            TSourceToken* publicWord, TSourceToken* synonym, TLz_Attr* name, TSourceToken* forWord,
                            TLz_Attr* forName)
{
    auto* s = p->yaccmakenode<_TOracleCreateSynonymStmt>();
    s->_stCreate = create;
    s->_stOr = orWord;
    s->_stReplace = replace;
    s->_stPublic = publicWord;
    s->_stSynonym = synonym;
    s->_ndSynonymName = name;
    s->_stFor = forWord;
    s->_ndForName = forName;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Materialized views and their logs

TLz_Node* MakeMvRefresh(TLzCustomParser* p, TSourceToken* never, TSourceToken* refresh, TLz_List* options)
{
    auto* n = p->yaccmakenode<_TOracleCreate_mv_refresh>();
    n->_stNever = never;
    n->_stRefresh = refresh;
    n->_lstOptions = options;
    return n;
}

// Makes one refresh option, choosing its fields by the first word's token code. word1 is required,
// and word2 is too when word1 is ON.
TLz_Node* MakeMvRefreshOption(TLzCustomParser* p, TSourceToken* word1, TSourceToken* word2, TSourceToken* word3,
                              TLz_Node* expr, TLz_List* usingItems)
{
    auto* n = p->yaccmakenode<_TOracleCreate_mv_refresh_option>();
    switch (word1->TokenCode) {
    case RW_FAST: n->_stFast = word1; break;
    case RW_COMPLETE: n->_stComplete = word1; break;
    case RW_FORCE: n->_stForce = word1; break;
    case RW_ON:
        // DEMAND is the word tested for; any other second word is stored as COMMIT.
        n->_stOn = word1;
        (word2->TokenCode == RW_DEMAND ? n->_stDemand : n->_stCommit) = word2;
        break;
    case RW_START:
        n->_stStart = word1;
        // _stWith is shared with the WITH PRIMARY KEY and WITH ROWID forms, so a reader must look
        // at _stStart to tell them apart.
        n->_stWith = word2;
        n->_ndStartWithDate = expr;
        break;
    case RW_NEXT:
        n->_stNext = word1;
        n->_ndNextDate = expr;
        break;
    case RW_WITH:
        n->_stWith = word1;
        // The third word separates the two forms: WITH PRIMARY KEY has one, while WITH ROWID
        // leaves it null and puts ROWID in word2.
        if (word3) {
            n->_stPrimary = word2;
            n->_stKey = word3;
        } else {
            n->_stRowid = word2;
        }
        break;
    // Any first word not listed above is taken as USING, and this is the one case that keeps
    // usingItems.
    default:
        n->_stUsing = word1;
        n->_lstUsingItems = usingItems;
        break;
    }
    return n;
}

TLz_Node* MakeMvLogOption(TLzCustomParser* p, TLz_Node* physical, TLz_Node* logging, TSourceToken* tablespace,
                          TSourceToken* name, TSourceToken* cache)
{
    auto* n = p->yaccmakenode<_TOracleCreatematerializedviewlog_option>();
    n->_ndPhysical_attributes_clause = physical;
    n->_ndLogging_clause = logging;
    n->_stTablespace = tablespace;
    n->_stTablespaceName = name;
    n->_stCache = cache;
    return n;
}

TLz_Node* MakeMvLogWithItem(TLzCustomParser* p, TSourceToken* comma, TSourceToken* word1, TSourceToken* word2,
                            TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<_TOracleCreatematerializedviewlog_withoption>();
    // The comma is held by the item itself and not by the list around it, so it moves with the
    // item; it is null where none was written.
    n->_stComma = comma;
    // An item may be nothing but a parenthesised column list. It then has no leading word, and the
    // switch must not read its token code.
    if (word1) {
        switch (word1->TokenCode) {
        case RW_OBJECT: n->_stObject = word1; n->_stId = word2; break;
        case RW_PRIMARY: n->_stPrimary = word1; n->_stKey = word2; break;
        case RW_ROWID: n->_stRowid = word1; break;
        // The remaining word is taken as SEQUENCE. Like ROWID it stands alone, so word2 is dropped
        // in these two cases.
        default: n->_stSequence = word1; break;
        }
    }
    n->_stLparen = lparen;
    n->_lstColumns = columns;
    n->_stRparen = rparen;
    return n;
}

// One storage item is either a clause node or a run of words, or both. LOB storage is recognised
// by its node type, and any other clause, null included, goes to the compression field.
TLz_Node* MakeStorageItem(TLzCustomParser* p, TLz_DummyNode* words, TLz_Node* clause)
{
    auto* n = p->yaccmakenode<_TOraclePartitioning_storage_clause_item>();
    if (dynamic_cast<_TOracleLOB_partitioning_storage*>(clause))
        n->_ndLOB_partitioning_storage = clause;
    else
        n->_ndKey_table_compression = clause;
    if (!words)
        return n;
    // The holder's int1 gives the layout: 0 is TABLESPACE and a name, 1 is OVERFLOW alone, and
    // anything else is the six-word VARRAY form. A new layout needs its own case, or its words
    // would be read as VARRAY ones.
    switch (words->int1) {
    case 0:
        n->_stTablespace = words->token1;
        n->_stTablespaceName = words->token2;
        break;
    case 1: n->_stOverflow = words->token1; break;
    default:
        n->_stVarray = words->token1;
        n->_stVarray_item = words->token2;
        n->_stStore = words->token3;
        n->_stAs = words->token4;
        n->_stLobstorefile = words->token5;
        n->_stLob = words->token6;
        break;
    }
    return n;
}

TLz_Node* MakeLobStorage(TLzCustomParser* p, TLz_DummyNode* head, TSourceToken* storeFile, TSourceToken* segment,
                         TLz_DummyNode* tablespace)
{
    auto* n = p->yaccmakenode<_TOracleLOB_partitioning_storage>();
    // The head holder is required and its six slots follow the text: LOB, "(", the item, ")",
    // STORE, AS.
    n->_stLob = head->token1;
    n->_stLparen = head->token2;
    n->_stLobItem = head->token3;
    n->_stRparen = head->token4;
    n->_stStore = head->token5;
    n->_stAs = head->token6;
    n->_stLobstorefile = storeFile;
    n->_stLob_segname = segment;
    // Here the parentheses are part of the holder: "(" in token1, TABLESPACE in token2, the name
    // in token3 and ")" in token4. Without a holder all four fields stay as the new node had them.
    if (tablespace) {
        n->_stLparen2 = tablespace->token1;
        n->_stTablespace = tablespace->token2;
        n->_stTablespaceName = tablespace->token3;
        n->_stRparen2 = tablespace->token4;
    }
    return n;
}

TLz_Node* MakeXmlIndex(TLzCustomParser* p, TSourceToken* xdb, TSourceToken* dot, TSourceToken* xmlindex,
                       TLz_Node* local, TLz_Node* parallel, TLz_DummyNode* parameters)
{
    auto* n = p->yaccmakenode<_TOracleXMLIndex_clause>();
    n->_stXDB = xdb;
    n->_stDot = dot;
    n->_stXMLIndex = xmlindex;
    // The LOCAL clause of an XML index is its own kind, of the same shape.
    if (auto* l = dynamic_cast<_TOracleLocal_domain_index_clause*>(local)) {
        // The grammar can parse LOCAL with the domain index rule, and its fields are then moved to
        // the XML kind. The tokens and the parameter list are shared by pointer and not copied,
        // and just the new node is attached to the index clause. With no LOCAL clause the cast
        // fails and the field is not set.
        auto* x = p->yaccmakenode<_TOraclelocal_XMLIndex_clause>();
        x->_stLocal = l->_stLocal;
        x->_stLparen = l->_stLparen;
        x->_lstParameters = l->_lstParameters;
        x->_stRparen = l->_stRparen;
        n->_ndLocal_XMLIndex_clause = x;
    }
    n->_ndParallel_clause = parallel;
    TakeParameters(parameters, n->_stParameters, n->_stLparen, n->_stXMLIndex_parameters, n->_stRparen);
    return n;
}
