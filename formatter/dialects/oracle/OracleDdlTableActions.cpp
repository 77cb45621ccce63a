/*
 * Builds the tree nodes for the storage, partitioning and object-table parts of Oracle's CREATE
 * TABLE, and for ALTER TABLE actions. Two kinds of result come out: nodes with a field for each
 * word or clause, and runs (TLzPartsNode) that keep tokens and nodes in the order they were added,
 * mostly filled through AddArgs. Sub-clauses arrive as plain TLz_Node pointers and are narrowed
 * with dynamic_cast, so a node of another type leaves its field null instead of stopping the
 * parse. Words that are not reserved are checked by text here, and turned into keywords only once
 * they are accepted. The end of a CREATE TABLE travels in a holder from MakeTableTail to
 * ApplyTableTail, which puts it on the statement.
 */
#include "dialects/oracle/OracleDdlTableActions.h"

#include "tree/DottedName.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleLobStorage.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "tree/OracleTableOrganization.h"
#include "tree/DummyNode.h"
#include "tree/OraclePhysicalClauses.h"

namespace {

// The list is made on the first item, so callers must store the returned pointer back, as
// AppendIotItem does with _lstItems.
TLz_List* Append(TLzCustomParser* p, TLz_List* list, TLz_Node* item)
{
    return list ? p->yacclappend(list, item, true) : p->yaccmakeList1(item, true);
}

// A part with neither token nor node is skipped, so callers can pass optional words without
// testing them. The token wins when both are set.
void AddArgs(TLzPartsNode* run, std::initializer_list<TLzPartArg> parts)
{
    for (const TLzPartArg& a : parts) {
        if (a.token) {
            run->AddPart(a.token);
        } else if (a.node) {
            // A run handed on as a part is taken apart, so that its line starts belong to the
            // node that lays out its tokens.
            if (a.node->Nodetype() == T_OracleDdlWords)
                if (auto* inner = dynamic_cast<TLzPartsNode*>(a.node)) {
                    // The parts move up one level and the inner run itself is not added. Only the
                    // exact node type T_OracleDdlWords is treated so; a node with a type of its
                    // own, even one derived from TLzPartsNode, stays whole.
                    run->AppendPartsOf(*inner);
                    continue;
                }
            run->AddPart(a.node, a.layout);
        }
    }
}

}  // namespace

// Gives a new run each time. With no parts the result is an empty run, not null, which TailParts
// relies on to have something to fill.
TLzPartsNode* DdlParts(TLzCustomParser* p, std::initializer_list<TLzPartArg> parts)
{
    return AppendDdlParts(p, nullptr, parts);
}

// The line start is tied to the token of the first argument, not to the first part that is
// present, so an absent optional word should not come first.
TLzPartsNode* DdlLine(TLzCustomParser* p, std::initializer_list<TLzPartArg> parts)
{
    TLzPartsNode* run = DdlParts(p, parts);
    if (parts.size() > 0)
        run->StartLineAt(parts.begin()->token, 0);
    return run;
}

// Extends the given run in place and returns that same pointer; a new run is made only when run is
// null.
TLzPartsNode* AppendDdlParts(TLzCustomParser* p, TLzPartsNode* run, std::initializer_list<TLzPartArg> parts)
{
    if (!run)
        run = p->yaccmakenode<TLzPartsNode>();
    AddArgs(run, parts);
    return run;
}

// Checks a word that the grammar takes as a plain name. The token becomes a keyword only on a
// match, so the same word used as an identifier elsewhere keeps its type. A null token counts as a
// mismatch and reports the syntax error too.
bool DdlWord(TLzCustomParser* p, TSourceToken* t, std::initializer_list<std::u16string_view> words)
{
    if (t)
        for (std::u16string_view w : words)
            if (LzSameText(t->SourceCode, std::u16string(w))) {
                t->TokenType = ttKeyWord;
                return true;
            }
    p->ReportSyntaxError(u"syntax error");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Table organization

TLz_Node* MakeOrganizationIndex(TLzCustomParser* p, TSourceToken* organization, TSourceToken* index,
                                TLz_Node* segment, TLz_Node* iot)
{
    // The index, external and cluster builders share this node type and differ only in the fields
    // they fill, so the form can be told from which of the leading words is set.
    auto* n = p->yaccmakenode<_TOraclePhysical_properties>();
    n->_stOrganization = organization;
    n->_stIndex = index;
    n->_ndSegment_attributes_clause = dynamic_cast<_TOracleSegment_attributes_clause*>(segment);
    n->_ndIndex_org_table_clause = dynamic_cast<_TOracleIndex_org_table_clause*>(iot);
    return n;
}

TLz_Node* MakeOrganizationExternal(TLzCustomParser* p, TSourceToken* organization, TSourceToken* external,
                                   TLz_Node* clause)
{
    auto* n = p->yaccmakenode<_TOraclePhysical_properties>();
    n->_stOrganization = organization;
    n->_stExternal = external;
    n->_ndExternal_table_clause = dynamic_cast<_TOracleExternal_table_clause*>(clause);
    return n;
}

TLz_Node* MakeClusterProperties(TLzCustomParser* p, TSourceToken* cluster, TSourceToken* name, TSourceToken* lparen,
                                TLz_List* columns, TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<_TOraclePhysical_properties>();
    n->_stCluster = cluster;
    n->_stClusterName = name;
    n->_stLparen = lparen;
    n->_lstColumnList = columns;
    n->_stRparen = rparen;
    return n;
}

// Called once per item: the first call passes a null clause and gets a new one, later calls pass
// the result back in.
TLz_Node* AppendIotItem(TLzCustomParser* p, TLz_Node* clause, TLz_Node* item)
{
    auto* c = dynamic_cast<_TOracleIndex_org_table_clause*>(clause);
    if (!c)
        c = p->yaccmakenode<_TOracleIndex_org_table_clause>();
    c->_lstItems = Append(p, c->_lstItems, item);
    // The clause has just grown, so a start and end token held from before would no longer span
    // the new item.
    c->SetStartToken(nullptr);
    c->SetEndToken(nullptr);
    return c;
}

TLz_Node* MakeIotItem(TLzCustomParser* p, TSourceToken* pctThreshold, TSourceToken* value, TSourceToken* mapping,
                      TSourceToken* table, TLz_Node* overflow)
{
    auto* n = p->yaccmakenode<_TOracleIndex_org_table_clause_item>();
    n->_stPctThreshold = pctThreshold;
    n->_stValue = value;
    // The mapping node exists only when its first word was written; table is stored nowhere else,
    // so it has no effect without mapping.
    if (mapping) {
        n->_ndMapping_table_clause = p->yaccmakenode<_TOracleMapping_table_clause>();
        n->_ndMapping_table_clause->_stMapping = mapping;
        n->_ndMapping_table_clause->_stTable = table;
    }
    n->_ndIndex_org_overflow_clause = dynamic_cast<_TOracleIndex_org_overflow_clause*>(overflow);
    return n;
}

TLz_Node* MakeOverflow(TLzCustomParser* p, TSourceToken* including, TSourceToken* column, TSourceToken* overflow,
                       TLz_Node* segment)
{
    auto* n = p->yaccmakenode<_TOracleIndex_org_overflow_clause>();
    n->_stIncluding = including;
    n->_stColumnName = column;
    n->_stOverflow = overflow;
    n->_ndSegment_attributes_clause = dynamic_cast<_TOracleSegment_attributes_clause*>(segment);
    return n;
}

// The two holders are only carriers and are unpacked here. For REJECT LIMIT 10 the reject holder
// has REJECT, LIMIT and 10 in token1 to token3; UNLIMITED would take the place of the 10. A null
// holder means the clause was not written.
TLz_Node* MakeExternalClause(TLzCustomParser* p, TSourceToken* lparen, TLz_DummyNode* driver, TLz_Node* data,
                             TSourceToken* rparen, TLz_DummyNode* reject)
{
    auto* n = p->yaccmakenode<_TOracleExternal_table_clause>();
    n->_stLparen = lparen;
    if (driver) {
        n->_stType = driver->token1;
        n->_stAccess_driver_type = driver->token2;
    }
    n->_ndExternal_data_properties = dynamic_cast<_TOracleExternal_data_properties*>(data);
    n->_stRparen = rparen;
    if (reject) {
        n->_stReject = reject->token1;
        n->_stLimit = reject->token2;
        n->_stIconstAndUnlimited = reject->token3;
    }
    return n;
}

TLz_Node* MakeExternalDataProps(TLzCustomParser* p, TLz_DummyNode* directory, TLz_DummyNode* access,
                                TSourceToken* location, TSourceToken* lparen, TLz_List* locations,
                                TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<_TOracleExternal_data_properties>();
    if (directory) {
        n->_stDefault = directory->token1;
        n->_stDirectory = directory->token2;
        n->_stDirectoryName = directory->token3;
    }
    if (access) {
        n->_stAccess = access->token1;
        n->_stParameters = access->token2;
        // The same holder slots have two meanings, and node1 decides which. With a format spec in
        // node1, token3 and token4 are the parentheses around it; without one they are the words
        // before the query in node2. A rule that fills this holder must follow the same layout.
        if (access->node1) {
            n->_stLparen2 = access->token3;
            n->_stRparen2 = access->token4;
            n->_ndOpaque_format_spec = dynamic_cast<_TOracleOpaque_format_spec*>(access->node1);
        } else {
            n->_stUsing = access->token3;
            n->_stCLob = access->token4;
            n->_ndQuery = access->node2;
        }
    }
    n->_stLocation = location;
    n->_stLparen = lparen;
    n->_lstDirectory_location_list = locations;
    n->_stRparen = rparen;
    return n;
}

// Needs the Oracle parser itself, not the common base, because the access parameters are gathered
// as loose tokens by its CollectOpaqueTokens instead of being built up from grammar rules.
TLz_Node* StartOpaqueFormat(TLzParserOracleSql* p)
{
    auto* n = p->yaccmakenode<_TOracleOpaque_format_spec>();
    p->CollectOpaqueTokens(n->_lstTokens);
    return n;
}

TLz_Node* MakeDirectoryLocation(TLzCustomParser* p, TSourceToken* directory, TSourceToken* colon,
                                TSourceToken* specifier)
{
    auto* n = p->yaccmakenode<_TOracleDirectory_location>();
    n->_stDirectoryName = directory;
    n->_stColon = colon;
    n->_stLocation_specifier = specifier;
    return n;
}

TLz_Node* MakeCompressFor(TLzCustomParser* p, TSourceToken* compress, TSourceToken* forWord, TSourceToken* kind,
                          TSourceToken* operations)
{
    auto* n = p->yaccmakenode<_TOracleKey_table_compression>();
    n->_stCompress = compress;
    n->_stFor = forWord;
    // Only DIRECT_LOAD has a field of its own; whatever else stands after FOR goes to _stAll.
    // COMPRESS FOR ALL OPERATIONS therefore gives _stAll = ALL and _stOperations = OPERATIONS.
    if (kind && LzSameText(kind->SourceCode, u"DIRECT_LOAD"))
        n->_stDirect_Load = kind;
    else
        n->_stAll = kind;
    n->_stOperations = operations;
    return n;
}

// ---------------------------------------------------------------------------------------------
// LOB storage

TLz_Node* MakeColumnProperties(TLzCustomParser* p, TLz_List* lobClauses)
{
    // Each LOB clause is wrapped in a column-properties item of its own, in source order. A null
    // or empty list still gives a node, with _lstColumn_properties null, to which AddTableProperty
    // can append.
    auto* n = p->yaccmakenode<_TOracleCreate_table_properties>();
    TLz_List* props = nullptr;
    if (lobClauses)
        for (int i = 0; i < lobClauses->Count(); ++i) {
            auto* c = p->yaccmakenode<_TOraclecolumn_properties>();
            c->ItemType = 1;
            c->_ndLob_storage_clause = dynamic_cast<_TOracleLob_storage_clause*>(lobClauses->NodeAt(i));
            props = Append(p, props, c);
        }
    n->_lstColumn_properties = props;
    return n;
}

// Works in place and returns its argument. The property is kept only if properties is already a
// create-table-properties node; none is made here when it is null.
TLz_Node* AddTableProperty(TLzCustomParser* p, TLz_Node* properties, TLz_Node* property)
{
    if (auto* n = dynamic_cast<_TOracleCreate_table_properties*>(properties))
        n->_lstMoreProperties = Append(p, n->_lstMoreProperties, property);
    return properties;
}

TLz_Node* MakeLobStorage(TLzCustomParser* p, TSourceToken* lob, TSourceToken* lparen, TLz_List* columns,
                         TSourceToken* rparen, TSourceToken* store, TSourceToken* as, TSourceToken* fileKind,
                         TSourceToken* segment, TSourceToken* lparen2, TLz_Node* parameters, TSourceToken* rparen2)
{
    auto* n = p->yaccmakenode<_TOracleLob_storage_clause>();
    n->_stLob = lob;
    n->_stLparen = lparen;
    n->_lstLob_items = columns;
    n->_stRparen = rparen;
    n->_stStore = store;
    n->_stAs = as;
    n->_stFileKind = fileKind;
    n->_stLob_segname = segment;
    n->_stLparen2 = lparen2;
    n->_ndLob_storage_parameters = dynamic_cast<_TOracleLob_Storage_parameters_item*>(parameters);
    n->_stRparen2 = rparen2;
    return n;
}

TLz_Node* MakeLobStorageParameters(TLzCustomParser* p, TSourceToken* tablespace, TSourceToken* name,
                                   TLz_List* parameters, TLz_Node* storage)
{
    auto* n = p->yaccmakenode<_TOracleLob_Storage_parameters_item>();
    n->_stTableSpace = tablespace;
    n->_stTableSpaceName = name;
    n->_lstLob_parameters = parameters;
    n->_ndStorage_clause = dynamic_cast<_TOracleStorageClause*>(storage);
    // The type records which pieces are present. With a tablespace: 1 without parameters, 2 with
    // parameters, 3 with parameters and storage. Without one: 4 parameters, 5 parameters and
    // storage, 6 no parameters. Storage is looked at only when there are parameters, so TABLESPACE
    // ts followed by CHUNK 8192 and no storage clause gives 2.
    if (tablespace)
        n->itemtype = !parameters ? 1 : (storage ? 3 : 2);
    else
        n->itemtype = !parameters ? 6 : (storage ? 5 : 4);
    return n;
}

TLz_Node* MakeLobParameter(TLzCustomParser* p, int kind, TSourceToken* t1, TSourceToken* t2, TSourceToken* t3,
                           TSourceToken* t4)
{
    auto* n = p->yaccmakenode<_TOracleLob_parameters_item>();
    n->itemtype = kind;
    // The kind settles how t1 to t4 are read: 1 and 2 use all four words, 3 to 5 a word and its
    // value, the rest only t1. Kind 9 is not built here but in AppendLobWord.
    switch (kind) {
    case 1:
    case 2:
        (kind == 1 ? n->_stEnable : n->_stDisable) = t1;
        n->_stStorage = t2;
        n->_stIn = t3;
        n->_stRow = t4;
        break;
    case 3:
        n->_stChunk = t1;
        n->_stChunkValue = t2;
        break;
    case 4:
        n->_stPctversion = t1;
        n->_stPctversionValue = t2;
        break;
    case 5:
        n->_stFreepools = t1;
        n->_stFreepoolsValue = t2;
        break;
    case 6: n->_stNocache = t1; break;
    case 7: n->_stCache = t1; break;
    // Takes each kind not listed above, so a new kind needs its own case or its word ends up as
    // the logging word.
    default: n->_stLogging = t1; break;
    }
    return n;
}

namespace {

// Unlike DdlWord it reports nothing and leaves the token type alone, so AppendLobWord can try
// several word sets before it decides. A null token matches nothing.
bool IsOneOf(const TSourceToken* t, std::initializer_list<std::u16string_view> words)
{
    if (t)
        for (std::u16string_view w : words)
            if (LzSameText(t->SourceCode, std::u16string(w))) return true;
    return false;
}

}  // namespace

// A word either completes the option before it or opens a new one. COMPRESS HIGH takes two calls:
// the first appends an item with _stOption = COMPRESS, the second finds that item last and sets
// _stOptionValue = HIGH, returning the list with no new item. HIGH with no COMPRESS just before it
// is a syntax error.
TLz_List* AppendLobWord(TLzCustomParser* p, TLz_List* list, TSourceToken* word, TSourceToken* value)
{
    auto* last = list && list->Count() > 0 ? dynamic_cast<_TOracleLob_parameters_item*>(list->NodeAt(list->Count() - 1))
                                           : nullptr;
    // Only an item made by this function (type 9) that has no value yet can be completed, so
    // COMPRESS HIGH LOW fails on LOW.
    if (last && last->itemtype == 9 && !last->_stOptionValue) {
        const bool level = IsOneOf(last->_stOption, {u"COMPRESS"}) && !value && IsOneOf(word, {u"HIGH", u"MEDIUM", u"LOW"});
        // MIN must bring a value and the other three must not: RETENTION MIN 3600 arrives as word
        // MIN with value 3600, while RETENTION AUTO arrives with value null.
        const bool retention = IsOneOf(last->_stOption, {u"RETENTION"}) &&
                               (value ? IsOneOf(word, {u"MIN"}) : IsOneOf(word, {u"AUTO", u"MAX", u"NONE"}));
        if (level || retention) {
            word->TokenType = ttKeyWord;
            last->_stOptionValue = word;
            last->_stOptionValue2 = value;
            return list;
        }
    }
    // Reached when the word did not complete the previous option. An opening word never carries a
    // value of its own. The failure returns null, not the list built so far.
    if (value || !IsOneOf(word, {u"COMPRESS", u"NOCOMPRESS", u"DEDUPLICATE", u"KEEP_DUPLICATES", u"DECRYPT", u"RETENTION"})) {
        p->ReportSyntaxError(u"syntax error");
        return nullptr;
    }
    word->TokenType = ttKeyWord;
    auto* n = p->yaccmakenode<_TOracleLob_parameters_item>();
    n->itemtype = 9;
    n->_stOption = word;
    return list ? p->yacclappend(list, n, true) : p->yaccmakeList1(n, true);
}

// ---------------------------------------------------------------------------------------------
// CREATE TABLE tail, object tables

TLz_DummyNode* MakeTableTail(TLzCustomParser* p, TLz_Node* physical, TLz_Node* properties, bool ahead,
                             TLz_Node* partitioning)
{
    // The slots set here are read back by ApplyTableTail, so the two must change together: node1
    // physical, node2 table properties, node3 partitioning, int1 the "ahead" flag.
    auto* h = p->yaccmakenode<TLz_DummyNode>();
    h->node1 = physical;
    h->node2 = properties;
    h->int1 = ahead ? 1 : 0;
    h->node3 = partitioning;
    return h;
}

TLz_Node* ApplyTableTail(TLz_Node* createTable, TLz_DummyNode* tail)
{
    auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable);
    if (!s || !tail)
        return createTable;
    // Assigned without a test, so a piece absent from the tail sets its field to null. The "ahead"
    // flag likewise ends up false when there are no table properties, whatever int1 says.
    s->_opt_physical_properties = tail->node1;
    s->_opt_ndCreate_table_properties = tail->node2;
    // Table properties alone stand "ahead" of the (absent) physical ones.
    s->IsCreate_table_propertiesAhead = tail->node2 && tail->int1 == 1;
    s->_ndPartitioning = tail->node3;
    return createTable;
}

TLz_Node* SetObjectTableType(TLz_Node* createTable, TSourceToken* of, TLz_Attr* type)
{
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable)) {
        s->_stOf = of;
        s->_ndOfType = type;
    }
    return createTable;
}

// ---------------------------------------------------------------------------------------------
// Partitioning

TLz_Node* MakeTablePartitioning(TLzCustomParser* p, TSourceToken* partition, TSourceToken* by, TSourceToken* method,
                                TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen,
                                std::initializer_list<TLz_Node*> rest)
{
    // The clause is kept twice: in fields for code that asks for the method or columns, and as
    // parts in source order. Both must be filled, or the words missing from the parts are absent
    // from the run.
    auto* n = p->yaccmakenode<TLzTablePartitioning>();
    n->_stPartition = partition;
    n->_stBy = by;
    n->_stMethod = method;
    n->_lstColumns = columns;
    AddArgs(n, {partition, by, method, lparen});
    if (columns)
        for (int i = 0; i < columns->Count(); ++i) {
            // The comma is not a list item; it hangs on the column after it. Columns a and b thus
            // give the parts a, comma, b. The items are read as tokens, so the list must hold
            // tokens, not nodes.
            if (i > 0)
                n->AddPart(columns->TokenAt(i)->TokenBefore());
            n->AddPart(columns->TokenAt(i));
        }
    n->AddPart(rparen);
    // Passing each one through AddArgs skips null clauses and takes plain runs apart, so their
    // parts join this node directly.
    for (TLz_Node* r : rest)
        AddArgs(n, {r});
    return n;
}

// Joins the partitions and their commas into one run. With ownLines the parenthesis starts a line,
// and so does each partition after the first, which stays right behind the parenthesis because the
// space after it is set to 0.
TLzPartsNode* MakePartitionList(TLzCustomParser* p, TSourceToken* lparen, TLz_List* partitions, TSourceToken* rparen,
                                bool ownLines)
{
    TLzPartsNode* run = DdlParts(p, {lparen});
    if (ownLines) {
        run->StartLineAt(lparen, 0);
        if (lparen)
            lparen->Setpp_spaceafter(0);
    }
    if (partitions)
        for (int i = 0; i < partitions->Count(); ++i) {
            TLz_Node* item = partitions->NodeAt(i);
            if (!item)
                continue;
            if (i > 0) {
                run->AddPart(item->TokenBefore);
                // The line start is set on the partition, not on the run, because the partition
                // lays out its own tokens. Items of another type get no line start here.
                if (auto* part = dynamic_cast<TLzTablePartition*>(item); part && ownLines)
                    part->StartLineAt(part->_stPartition, 1);
            }
            run->AddPart(item);
        }
    run->AddPart(rparen);
    return run;
}

TLz_Node* MakeTablePartition(TLzCustomParser* p, TSourceToken* word, TSourceToken* name, TLz_Node* values,
                             TLz_Node* segment, TLz_Node* subpartitions)
{
    auto* n = p->yaccmakenode<TLzTablePartition>();
    // MakePartitionList uses this token to start the partition's line, so it has to be the
    // partition's first word.
    n->_stPartition = word;
    n->_stName = name;
    AddArgs(n, {word, name, values});
    // The segment attributes stay on the partition's line.
    n->AddPart(segment, false);
    AddArgs(n, {subpartitions});
    return n;
}

// Only a bound made of one single token is marked. In a longer expression that contains MAXVALUE
// the start and end tokens differ, and the word keeps its type.
void MarkBoundKeyword(TLz_Node* value)
{
    if (!value)
        return;
    TSourceToken* t = value->StartToken();
    if (t && t == value->EndToken() && LzSameText(t->SourceCode, u"MAXVALUE"))
        t->TokenType = ttKeyWord;
}

TLzPartsNode* ValueListParts(TLzCustomParser* p, TSourceToken* lparen, TLz_List* values, TSourceToken* rparen)
{
    TLzPartsNode* run = DdlParts(p, {lparen});
    if (values)
        for (int i = 0; i < values->Count(); ++i) {
            // A value may be a bare token or an expression node. Nodes are added directly and not
            // through AddArgs, so each value stays one part.
            const TLzListItem& item = values->Items(i);
            if (i > 0)
                run->AddPart(item.tokenBefore());
            if (item.token)
                run->AddPart(item.token);
            else
                run->AddPart(item.node);
        }
    run->AddPart(rparen);
    return run;
}

// ---------------------------------------------------------------------------------------------
// ALTER TABLE actions kept as parts

TLz_Node* MakeAlterParts(TLzCustomParser* p, TLzAlterTableOptionType kind, std::initializer_list<TLzPartArg> parts)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    a->atOption = kind;
    // The action word is the token of the first argument, as in DdlLine; the words must therefore
    // be passed in source order with the leading keyword first.
    if (parts.size() > 0)
        a->_stAction = parts.begin()->token;
    AddArgs(a, parts);
    return a;
}

// Records the column names beside the parts for code that looks them up; the parts, which already
// hold the action's words, are not touched. Null columns leave the names as they were.
TLz_Node* SetAlterNames(TLz_Node* action, TLz_DummyNode* columns)
{
    if (auto* a = dynamic_cast<TLzAlterTableOption*>(action); a && columns)
        a->_lstNames = columns->list1;
    return action;
}

// Flattens a list of holders into one run. No tail gives null, which AddArgs then skips. Only
// token1 to token3 are read, so a holder may carry at most three words; one with two adds two
// parts, since the null third is passed over.
TLz_Node* TailParts(TLzCustomParser* p, TLz_List* tail)
{
    if (!tail)
        return nullptr;
    TLzPartsNode* run = DdlParts(p, {});
    for (int i = 0; i < tail->Count(); ++i)
        if (auto* h = dynamic_cast<TLz_DummyNode*>(tail->NodeAt(i)))
            AddArgs(run, {h->token1, h->token2, h->token3});
    return run;
}
