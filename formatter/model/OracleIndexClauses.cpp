/*
 * Prints the clauses of Oracle index statements and walks their parts for visitors.
 * GetAsPrettyText joins the texts of a node's tokens and children, while Iterate hands those parts
 * to the visitor, so a part added to a clause belongs in both. Layout is done on finished strings:
 * a child builds its text as if it began at column 0, and the parent then shifts the child's later
 * lines by the width of the line it is joined to. Optional parts are null pointers, and the small
 * helpers below let callers append them with few tests. The exceptions clause also has a parse
 * step, which parses its table name.
 */
#include "model/OracleIndexClauses.h"

#include "model/CustomSqlStatement.h"
#include "tree/DottedName.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/ListRoutines.h"

namespace {

// Some callers below pass a null token, for instance for parentheses that are not there, so
// LzTokText has to accept null.
std::u16string T(TSourceToken* t) { return LzTokText(t, false); }
// A missing node gives empty text, so an optional child can be appended without a test.
std::u16string N(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }

// The nested text appended so that its later lines start under its first character.
std::u16string Aligned(const std::u16string& soFar, const std::u16string& nested)
{
    // Only the last line of soFar counts. After "LOCAL (" the second and later lines of the nested
    // text are moved right by 7.
    return soFar + IndentLines(nested, LastLineLength(soFar));
}

// The items' texts, every item after the first on a new line after its comma.
std::u16string CommaBroken(TLz_List* items)
{
    std::u16string s;
    if (!items)
        return s;
    for (int i = 0; i < items->Count(); ++i) {
        TLz_Node* item = items->NodeAt(i);
        // The list holds just the items, so the comma is fetched as the token before the item.
        // Items a and b give "a," and then b on the next line.
        if (i > 0)
            s = EnsureTrailingLineBreak(s + T(item ? item->TokenBefore : nullptr));
        s += N(item);
    }
    return s;
}

// The items' texts, one a line.
std::u16string OnLines(TLz_List* items) { return ItemsOnLines(items, true); }

// For lists printed without commas. Lists printed by CommaBroken are walked with
// IterateNodesWithSeparators instead.
void VisitAll(TLz_List* items, TLzVisitorAbs* pVisitor)
{
    if (items)
        for (int i = 0; i < items->Count(); ++i)
            LzVisit(items->NodeAt(i), pVisitor);
}

// The blank is added together with the token, so an absent word leaves no double blank behind.
std::u16string Blank(const std::u16string& s, TSourceToken* t) { return t ? s + u" " + T(t) : s; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Index properties

std::u16string _TOracleIndexProperties::GetAsPrettyText()
{
    std::u16string s;
    if (_stIndexType) {
        s = T(_stIndexType) + u" " + T(_stIs);
        // The blank is not yet in s when its last line is measured, hence the + 1: after
        // "INDEXTYPE IS", 12 characters, the child's later lines are indented by 13.
        for (TLz_Node* child : {domain_index_clause, XMLIndex_clause})
            if (child)
                s += u" " + IndentLines(N(child), LastLineLength(s) + 1);
    }
    if (_lstOptions)
        for (int i = 0; i < _lstOptions->Count(); ++i) {
            // The break goes between options, so none is added after the last one.
            if (i > 0)
                s = EnsureTrailingLineBreak(s);
            s += N(_lstOptions->NodeAt(i));
        }
    return s;
}

void _TOracleIndexProperties::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // The domain and XML clauses hang on the index type here as they do in the printed text:
        // without _stIndexType neither is reached.
        if (_stIndexType) {
            LzVisit(_stIndexType, pVisitor);
            LzVisit(_stIs, pVisitor);
            LzVisit(domain_index_clause, pVisitor);
            LzVisit(XMLIndex_clause, pVisitor);
        }
        VisitAll(_lstOptions, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// Partitioned indexes

std::u16string _TOracleLocal_partitioned_index::GetAsPrettyText()
{
    std::u16string s = T(_stLocal);
    // LOCAL stands alone when no partition form is set. The first form that is set begins after
    // "LOCAL ", so its later lines are indented by 6.
    for (TLz_Node* child : {_ndOn_range_partitioned_table, _ndOn_list_partitioned_table, _ndOn_hash_partitioned_table,
                            _ndOn_comp_partitioned_table})
        if (child)
            s = Aligned(s + u" ", N(child));
    return s;
}

void _TOracleLocal_partitioned_index::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stLocal, pVisitor);
        // The forms are passed on untested and those not used are null, so LzVisit must accept a
        // null child.
        LzVisit(_ndOn_range_partitioned_table, pVisitor);
        LzVisit(_ndOn_list_partitioned_table, pVisitor);
        LzVisit(_ndOn_hash_partitioned_table, pVisitor);
        LzVisit(_ndOn_comp_partitioned_table, pVisitor);
    });
}

std::u16string _TOracleGlobal_partitioned_index::GetAsPrettyText()
{
    std::u16string s = T(_stGlobal) + u" " + T(_stPartition) + u" " + T(_stBy);
    // RANGE and HASH each add a word only when present. With RANGE and the column id the text
    // grows from "GLOBAL PARTITION BY" to "GLOBAL PARTITION BY RANGE ( id )".
    s = Blank(s, _stRange);
    s = Blank(s, _stHash);
    s += u" " + T(_stLparen) + u" " + ListToPrettyText(_lstColumnList, false) + u" " + T(_stRparen);
    // The second pair of parentheses belongs to the partitioning clause and appears only with it.
    // The opening one is part of the measured line, so the partitions line up just inside it.
    if (_ndIndex_partitioning_clause)
        s = Aligned(s + u" " + T(_stLparen2), N(_ndIndex_partitioning_clause)) + T(_stRparen2);
    if (_ndindividual_hash_partitions)
        s = Aligned(s, N(_ndindividual_hash_partitions));
    if (_ndhash_partitions_by_quantity)
        s = Aligned(s, N(_ndhash_partitions_by_quantity));
    return s;
}

void _TOracleGlobal_partitioned_index::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stGlobal, _stPartition, _stBy, _stRange, _stHash, _stLparen})
            LzVisit(t, pVisitor);
        IterateNodeList(_lstColumnList, pVisitor, true);
        LzVisit(_stRparen, pVisitor);
        // The same test as in the printed text, so the second pair of parentheses is visited
        // exactly when it is printed.
        if (_ndIndex_partitioning_clause) {
            LzVisit(_stLparen2, pVisitor);
            LzVisit(_ndIndex_partitioning_clause, pVisitor);
            LzVisit(_stRparen2, pVisitor);
        }
        LzVisit(_ndindividual_hash_partitions, pVisitor);
        LzVisit(_ndhash_partitions_by_quantity, pVisitor);
    });
}

std::u16string _TOracleOn_range_partitioned_table::GetAsPrettyText()
{
    // The opening parenthesis is the whole first line so far, so later partitions are indented by
    // its width and stand under the first one.
    return Aligned(T(_stLParen), CommaBroken(_lstItems)) + T(_stRParen);
}

void _TOracleOn_range_partitioned_table::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stLParen, pVisitor);
        IterateNodesWithSeparators(_lstItems, pVisitor);
        LzVisit(_stRParen, pVisitor);
    });
}

std::u16string _TOracleOn_range_partitioned_table_item::GetAsPrettyText()
{
    std::u16string s = Blank(T(_stPartition), _stPartitionName);
    // Options line up under the first of them: after "PARTITION p1 " the later ones are indented
    // by 13.
    if (_lstOptions)
        s = Aligned(s + u" ", OnLines(_lstOptions));
    // The subpartition clause starts at column 0 of this item's text; the enclosing list then
    // shifts the whole item, this line included.
    if (_ndIndex_subpartition_clause)
        s = EnsureTrailingLineBreak(s) + N(_ndIndex_subpartition_clause);
    return s;
}

void _TOracleOn_range_partitioned_table_item::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stPartition, pVisitor);
        LzVisit(_stPartitionName, pVisitor);
        VisitAll(_lstOptions, pVisitor);
        LzVisit(_ndIndex_subpartition_clause, pVisitor);
    });
}

std::u16string _TOracleOn_hash_partitioned_table::GetAsPrettyText()
{
    std::u16string s;
    if (_ndStoreintablespace)
        s = N(_ndStoreintablespace) + u" ";
    // The parentheses are tied to the list they enclose, so a clause with just the tablespace part
    // prints none. Items are aligned after whatever already stands on the line.
    if (_lstItems)
        s = Aligned(s + T(_stLParen), CommaBroken(_lstItems)) + T(_stRParen);
    return s;
}

void _TOracleOn_hash_partitioned_table::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndStoreintablespace, pVisitor);
        // Without a list the parentheses are skipped, in step with the printed text.
        if (_lstItems) {
            LzVisit(_stLParen, pVisitor);
            IterateNodesWithSeparators(_lstItems, pVisitor);
            LzVisit(_stRParen, pVisitor);
        }
    });
}

std::u16string _TOracleIndex_subpartition_clause::GetAsPrettyText()
{
    // The tablespace form is tried first, then the parenthesised list; with neither the text is
    // empty, not an error.
    if (_ndStoreintablespace)
        return N(_ndStoreintablespace);
    if (_lstIndex_subpartition_clause)
        return Aligned(T(_stLParen), CommaBroken(_lstIndex_subpartition_clause)) + T(_stRParen);
    return {};
}

void _TOracleIndex_subpartition_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndStoreintablespace, pVisitor);
        if (_lstIndex_subpartition_clause) {
            LzVisit(_stLParen, pVisitor);
            IterateNodesWithSeparators(_lstIndex_subpartition_clause, pVisitor);
            LzVisit(_stRParen, pVisitor);
        }
    });
}

std::u16string _TOracleOn_index_subpartition_clause_item::GetAsPrettyText()
{
    std::u16string s = Blank(T(_stSubpartition), _stSubpartitionName);
    // Both tokens go through Blank, so s1 in tablespace ts gives "SUBPARTITION s1 TABLESPACE ts".
    if (_stTablespace)
        s = Blank(Blank(s, _stTablespace), _stTablespaceName);
    if (_ndKeyCompression)
        s += u" " + N(_ndKeyCompression);
    return s;
}

void _TOracleOn_index_subpartition_clause_item::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stSubpartition, _stSubpartitionName, _stTablespace, _stTablespaceName})
            LzVisit(t, pVisitor);
        LzVisit(_ndKeyCompression, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// Partition storage

std::u16string _TOracleStoreintablespace::GetAsPrettyText()
{
    // One blank is set inside each parenthesis here, unlike the partition lists above, whose items
    // follow the parenthesis directly.
    return T(_stStore) + u" " + T(_stIn) + u" " + T(_stLparen) + u" " + ListToPrettyText(_lstTablespaces, false) +
           u" " + T(_stRparen);
}

void _TOracleStoreintablespace::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stStore, pVisitor);
        LzVisit(_stIn, pVisitor);
        LzVisit(_stLparen, pVisitor);
        // The tablespaces are plain tokens, not nodes, so they need the token walk rather than the
        // node walk used for items.
        IterateTokenList(_lstTablespaces, pVisitor, true);
        LzVisit(_stRparen, pVisitor);
    });
}

std::u16string _TOracleOverflowstoreintablespace::GetAsPrettyText()
{
    return T(_stOverflow) + u" " + N(_ndStoreintablespace);
}

void _TOracleOverflowstoreintablespace::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stOverflow, pVisitor);
        LzVisit(_ndStoreintablespace, pVisitor);
    });
}

std::u16string _TOracleIndex_partitioning_clause::GetAsPrettyText()
{
    std::u16string s = Blank(T(_stPartition), _stPartitionName);
    s += u" " + T(_stValues) + u" " + T(_stLess) + u" " + T(_stThan);
    // The constants may stand in parentheses, which are then the clause's raw tokens.
    TSourceToken* lparen = RawTokenCount() == 2 ? RawToken(0) : nullptr;
    // Exactly two raw tokens are taken as the pair. With any other count both pointers stay null,
    // so one parenthesis is never printed without the other.
    TSourceToken* rparen = lparen ? RawToken(1) : nullptr;
    // The opening parenthesis is joined before measuring, so a constant on a later line stands
    // under the first constant, not under the parenthesis.
    s = Aligned(s + u" " + T(lparen), ListToPrettyText(_lstLiteralList, false)) + T(rparen);
    // The segment attributes begin a line of their own, at the column where this partition's text
    // begins.
    if (_ndSegment_attributes_clause)
        s = EnsureTrailingLineBreak(s) + N(_ndSegment_attributes_clause);
    return s;
}

void _TOracleIndex_partitioning_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stPartition, _stPartitionName, _stValues, _stLess, _stThan})
            LzVisit(t, pVisitor);
        // The count test has to match the one in GetAsPrettyText, or the visitor would see other
        // parentheses than the text shows.
        TSourceToken* lparen = RawTokenCount() == 2 ? RawToken(0) : nullptr;
        LzVisit(lparen, pVisitor);
        IterateNodesWithSeparators(_lstLiteralList, pVisitor);
        LzVisit(lparen ? RawToken(1) : nullptr, pVisitor);
        LzVisit(_ndSegment_attributes_clause, pVisitor);
    });
}

std::u16string _TOracleIndividual_hash_partitions::GetAsPrettyText()
{
    // The indent is a fixed 1, for the single opening parenthesis that stands before the items.
    return T(_stLparen) + IndentLines(CommaBroken(_lstItems), 1) + T(_stRparen);
}

void _TOracleIndividual_hash_partitions::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stLparen, pVisitor);
        IterateNodesWithSeparators(_lstItems, pVisitor);
        LzVisit(_stRparen, pVisitor);
    });
}

std::u16string _TOracleIndividual_hash_partition_item::GetAsPrettyText()
{
    std::u16string s = Blank(T(_stPartition), _stPartitionName);
    // A storage clause of several lines keeps them all under its first item, one blank after the
    // partition's name.
    if (_ndPartitioning_storage_clause)
        s = Aligned(s + u" ", N(_ndPartitioning_storage_clause));
    return s;
}

void _TOracleIndividual_hash_partition_item::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stPartition, pVisitor);
        LzVisit(_stPartitionName, pVisitor);
        LzVisit(_ndPartitioning_storage_clause, pVisitor);
    });
}

std::u16string _TOracleHash_partitions_by_quantity::GetAsPrettyText()
{
    std::u16string s = T(_stPartitions) + u" " + T(_stHash_partition_quantity);
    const std::u16string options = OnLines(_lstHash_partitions_by_quantity_options);
    // The text is tested rather than the list, so a list that is there but gives no text leaves no
    // trailing blank after the quantity.
    if (!options.empty())
        s = Aligned(s + u" ", options);
    return s;
}

void _TOracleHash_partitions_by_quantity::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stPartitions, pVisitor);
        LzVisit(_stHash_partition_quantity, pVisitor);
        VisitAll(_lstHash_partitions_by_quantity_options, pVisitor);
    });
}

std::u16string _TOraclePartitioning_storage_clause::GetAsPrettyText() { return OnLines(_lstItems); }

void _TOraclePartitioning_storage_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { VisitAll(_lstItems, pVisitor); });
}

std::u16string _TOraclePartitioning_storage_clause_item::GetAsPrettyText()
{
    // The forms are tried in this order and the first one set is the whole text. The tablespace
    // form, with or without OVERFLOW, is what remains when the first three are not set.
    if (_ndKey_table_compression)
        return N(_ndKey_table_compression);
    if (_ndLOB_partitioning_storage)
        return N(_ndLOB_partitioning_storage);
    if (_stVarray) {
        std::u16string s = T(_stVarray) + u" " + T(_stVarray_item) + u" " + T(_stStore) + u" " + T(_stAs);
        // The optional word stands between AS and LOB: with SECUREFILE the text is "VARRAY v STORE
        // AS SECUREFILE LOB seg", without it "VARRAY v STORE AS LOB seg".
        s = Blank(s, _stLobstorefile);
        return s + u" " + T(_stLob) + u" " + T(_stLobSegname);
    }
    // OVERFLOW comes before the tablespace and brings its own blank: "OVERFLOW TABLESPACE ts", or
    // "TABLESPACE ts" without it.
    std::u16string s;
    if (_stOverflow)
        s = T(_stOverflow) + u" ";
    if (_stTablespace)
        s += T(_stTablespace) + u" " + T(_stTablespaceName);
    return s;
}

void _TOraclePartitioning_storage_clause_item::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // There is no choice of form here as there is in the printed text: the parts of all forms
        // are passed on, which relies on those of the unused forms being null.
        LzVisit(_stOverflow, pVisitor);
        LzVisit(_stTablespace, pVisitor);
        LzVisit(_stTablespaceName, pVisitor);
        LzVisit(_ndKey_table_compression, pVisitor);
        LzVisit(_ndLOB_partitioning_storage, pVisitor);
        for (TSourceToken* t : {_stVarray, _stVarray_item, _stStore, _stAs, _stLobstorefile, _stLob, _stLobSegname})
            LzVisit(t, pVisitor);
    });
}

std::u16string _TOracleLOB_partitioning_storage::GetAsPrettyText()
{
    // The column's parentheses are joined without blanks, and both words after AS are optional:
    // "LOB(doc) STORE AS seg".
    std::u16string s = T(_stLob) + T(_stLparen) + T(_stLobItem) + T(_stRparen) + u" " + T(_stStore) + u" " + T(_stAs);
    s = Blank(s, _stLobstorefile);
    s = Blank(s, _stLob_segname);
    // _stTablespace decides for all four tokens, so the second pair of parentheses appears only
    // around a tablespace: " (TABLESPACE ts)".
    if (_stTablespace)
        s += u" " + T(_stLparen2) + T(_stTablespace) + u" " + T(_stTablespaceName) + T(_stRparen2);
    return s;
}

void _TOracleLOB_partitioning_storage::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stLob, _stLparen, _stLobItem, _stRparen, _stStore, _stAs, _stLobstorefile, _stLob_segname})
            LzVisit(t, pVisitor);
        if (_stTablespace)
            for (TSourceToken* t : {_stLparen2, _stTablespace, _stTablespaceName, _stRparen2})
                LzVisit(t, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// Domain and XML indexes

namespace {

// Shared by the domain and the XML index clause. The leading blank is part of the answer and a
// null PARAMETERS token gives empty text, so callers append the result untested; the other three
// tokens are then not looked at.
std::u16string Parameters(TSourceToken* parameters, TSourceToken* lparen, TSourceToken* text, TSourceToken* rparen)
{
    return parameters ? u" " + T(parameters) + T(lparen) + T(text) + T(rparen) : std::u16string();
}

}  // namespace

std::u16string _TOracleDomain_index_clause::GetAsPrettyText()
{
    std::u16string s;
    // The raw tokens are joined to each other and to the index type without blanks, so raw tokens
    // s and . before t give "s.t".
    for (int i = 0; i < RawTokenCount(); ++i)
        s += T(RawToken(i));
    s += T(_stIndextype);
    if (_ndLocal_domain_index_clause)
        s = Aligned(s + u" ", N(_ndLocal_domain_index_clause));
    if (_ndParallel_clause)
        s += u" " + N(_ndParallel_clause);
    return s + Parameters(_stParameters, _stLparen, _stODCI_parameters, _stRparen);
}

void _TOracleDomain_index_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // Raw tokens go first, in the order in which they are printed ahead of the index type.
        for (int i = 0; i < RawTokenCount(); ++i)
            LzVisit(RawToken(i), pVisitor);
        LzVisit(_stIndextype, pVisitor);
        LzVisit(_ndLocal_domain_index_clause, pVisitor);
        LzVisit(_ndParallel_clause, pVisitor);
        for (TSourceToken* t : {_stParameters, _stLparen, _stODCI_parameters, _stRparen})
            LzVisit(t, pVisitor);
    });
}

std::u16string _TOracleLocal_domain_index_clause::GetAsPrettyText()
{
    std::u16string s = T(_stLocal);
    // No blank stands before this parenthesis: after "LOCAL(" the later parameters are indented by
    // 6. Without a list neither parenthesis is printed.
    if (_lstParameters)
        s = Aligned(s + T(_stLparen), CommaBroken(_lstParameters)) + T(_stRparen);
    return s;
}

void _TOracleLocal_domain_index_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stLocal, pVisitor);
        if (_lstParameters) {
            LzVisit(_stLparen, pVisitor);
            IterateNodesWithSeparators(_lstParameters, pVisitor);
            LzVisit(_stRparen, pVisitor);
        }
    });
}

std::u16string _TOracleXMLIndex_clause::GetAsPrettyText()
{
    std::u16string s = T(_stXDB) + T(_stDot) + T(_stXMLIndex);
    // The line is measured anew for each child, so the parallel clause is aligned from the end of
    // the local clause's last line.
    for (TLz_Node* child : {_ndLocal_XMLIndex_clause, _ndParallel_clause})
        if (child)
            s = Aligned(s + u" ", N(child));
    return s + Parameters(_stParameters, _stLparen, _stXMLIndex_parameters, _stRparen);
}

void _TOracleXMLIndex_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stXDB, pVisitor);
        LzVisit(_stDot, pVisitor);
        LzVisit(_stXMLIndex, pVisitor);
        LzVisit(_ndLocal_XMLIndex_clause, pVisitor);
        LzVisit(_ndParallel_clause, pVisitor);
        for (TSourceToken* t : {_stParameters, _stLparen, _stXMLIndex_parameters, _stRparen})
            LzVisit(t, pVisitor);
    });
}

std::u16string _TOraclePartition_parameters_item::GetAsPrettyText()
{
    std::u16string s = T(_stPartition) + u" " + T(_stPartitionName);
    s = Blank(s, _stParameters);
    // The parenthesis gets a blank before it, so this item prints "PARAMETERS (" where the helper
    // Parameters gives "PARAMETERS(".
    s = Blank(s, _stLparen);
    if (_stXMLIndex_parameters)
        s = Aligned(s, T(_stXMLIndex_parameters));
    return s + T(_stRparen);
}

void _TOraclePartition_parameters_item::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t :
             {_stPartition, _stPartitionName, _stParameters, _stLparen, _stXMLIndex_parameters, _stRparen})
            LzVisit(t, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// Index attributes and the exceptions clause

std::u16string _TOracleIndexAttributes::GetAsPrettyText() { return OnLines(_lstItems); }

void _TOracleIndexAttributes::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { VisitAll(_lstItems, pVisitor); });
}

std::u16string _TOracleIndexAttribute::GetAsPrettyText()
{
    // An attribute is printed in one form, the first one set in this order. An option may have one
    // word or two, and the blank is added only for the second.
    if (_stOption)
        return _stOptionSecond ? T(_stOption) + u" " + T(_stOptionSecond) : T(_stOption);
    if (_ndPhysical_attributes_clause)
        return N(_ndPhysical_attributes_clause);
    if (_ndLogging_clause)
        return N(_ndLogging_clause);
    if (_stTablespace)
        return T(_stTablespace) + u" " + T(_stTablespaceName);
    if (_ndKey_compression)
        return N(_ndKey_compression);
    // Reached when no other form is set; if the parallel clause is null as well, the text is
    // empty.
    return N(_ndParallel_clause);
}

void _TOracleIndexAttribute::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // The same order of tests as in GetAsPrettyText, so the visitor gets the form that is
        // printed. A new form needs the same place in both chains.
        if (_stOption) {
            LzVisit(_stOption, pVisitor);
            if (_stOptionSecond)
                LzVisit(_stOptionSecond, pVisitor);
        } else if (_ndPhysical_attributes_clause) {
            LzVisit(_ndPhysical_attributes_clause, pVisitor);
        } else if (_ndLogging_clause) {
            LzVisit(_ndLogging_clause, pVisitor);
        } else if (_stTablespace) {
            LzVisit(_stTablespace, pVisitor);
            LzVisit(_stTablespaceName, pVisitor);
        } else if (_ndKey_compression) {
            LzVisit(_ndKey_compression, pVisitor);
        } else {
            LzVisit(_ndParallel_clause, pVisitor);
        }
    });
}

std::u16string _TOracleExceptionsClause::GetAsPrettyText()
{
    // The table's plain text: the pretty text of a statement's last token carries the line break
    // the layout put after it.
    return T(_stExceptions) + u" " + T(_stInto) + u" " + (_ndTalbe ? _ndTalbe->AsText() : std::u16string());
}

void _TOracleExceptionsClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stExceptions, pVisitor);
        LzVisit(_stInto, pVisitor);
        LzVisit(_ndTalbe, pVisitor);
    });
}

int _TOracleExceptionsClause::DoParse(TCustomSqlStatement* psql)
{
    _TOracleElement::DoParse(psql);
    // The base step has run by now. The table name is parsed as a table, with this clause as its
    // parent, and is left alone when there is no statement to parse it for.
    if (_ndTalbe && psql)
        _ndTalbe->doParse(psql, this, eltable);
    // Answers 0 on every path, so a caller cannot tell from it whether there was a table to parse.
    return 0;
}
