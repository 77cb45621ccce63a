// Parse nodes of the T-SQL clauses: TOP, OPTION, COMPUTE, FOR, table hints, and the
// rowset functions OPENROWSET, OPENXML, CHANGETABLE, CONTAINSTABLE and FREETEXTTABLE.
//
// Each keeps its tokens and sub-nodes in named fields and, besides, in the order they were
// written (AddPart), so that every walk visits them in text order.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "model/NestedRun.h"
#include "tree/DummyNode.h"

class TLz_Attr;
class TCustomSqlStatement;
class TLz_TypeName;
class TLzTable;
class TLzFieldList;

class TLzMssqlPartsNode : public TLz_DummyNode {
public:
    explicit TLzMssqlPartsNode(TLzComponent* AOwner = nullptr) : TLz_DummyNode(AOwner) {}

    // Appends a token (nullptr ignored) or a node (nullptr ignored) in text order. A list's
    // items are visited with their separators.
    TSourceToken* AddPart(TSourceToken* token);
    TLz_Node* AddPart(TLz_Node* node);
    void AddListPart(TLz_List* list);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    // The semantic pass of the parts that have one (the hints' index names).
    void ParseInto(TCustomSqlStatement* statement) override;

private:
    std::vector<std::variant<TSourceToken*, TLz_Node*, TLz_List*>> fParts;
};

// TOP n | TOP ( e ) [PERCENT] [WITH TIES]
class TLzTopClause : public TLzMssqlPartsNode {
public:
    explicit TLzTopClause(TLzComponent* AOwner = nullptr);
    // Files the operand: int1 1 an integer literal, 2 a parenthesised expression, 3 a query.
    void settopexpr(TLz_DummyNode* operand);

    TSourceToken* _stTop = nullptr;
    TSourceToken* _stPercent = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stTies = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_Node* _ndExpr = nullptr;
    int _topType = 0;
};

// OPTION ( hint, ... )
class TLz_MssqlOptionClause : public TLzMssqlPartsNode {
public:
    explicit TLz_MssqlOptionClause(TLzComponent* AOwner = nullptr);
    TSourceToken* _stOption = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _ndQuery_hints = nullptr;
};

// COMPUTE aggregate, ... [BY expr, ...]
class TLz_MssqlCompute : public TLzMssqlPartsNode {
public:
    explicit TLz_MssqlCompute(TLzComponent* AOwner = nullptr);
    TLz_List* _exprlist = nullptr;
    TLz_List* _byexprlist = nullptr;
};

// The COMPUTE clauses of a query, in a row.
class TLz_MssqlComputeClause : public TLzMssqlPartsNode {
public:
    explicit TLz_MssqlComputeClause(TLzComponent* AOwner = nullptr);
    std::vector<TLz_MssqlCompute*> _lstItems;
};

// FOR BROWSE | FOR XML mode [, directive ...]
class _TMssqlForClause : public TLzMssqlPartsNode {
public:
    explicit _TMssqlForClause(TLzComponent* AOwner = nullptr);
    TSourceToken* _stFor = nullptr;
    TSourceToken* _stBrowse = nullptr;
    TSourceToken* _stXml = nullptr;
    TLz_Node* _ndForxmlclause = nullptr;
};

// What follows FOR XML: the mode (RAW, AUTO, EXPLICIT or PATH, RAW and PATH with an element
// name in parentheses) and the options after it, each a holder: token1 its first word, token2 ..
// token4 the rest (ROOT ( 'name' )), TokenBefore its comma.
class _TMssqlForXmlClause : public TLzMssqlPartsNode {
public:
    explicit _TMssqlForXmlClause(TLzComponent* AOwner = nullptr);
    TSourceToken* _stRaw = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stElementName = nullptr;
    TSourceToken* _stAuto = nullptr;
    TSourceToken* _stExplicit = nullptr;
    TSourceToken* _stPath = nullptr;
    TLz_List* _lstItems = nullptr;
};

// One table hint: a word, INDEX ( list ), INDEX = n, INDEX name.
class _TMssqlTableHintItem : public TLzMssqlPartsNode {
public:
    explicit _TMssqlTableHintItem(TLzComponent* AOwner = nullptr);
    // The word or INDEX, then " (" the index list " )", " =", " " the value, where written.
    std::u16string GetAsText() override;
    // Reports the index an INDEX hint names by an identifier (INDEX = ix, INDEX ( ix, ... ));
    // INDEX ix and index numbers report nothing.
    void DoParse(TCustomSqlStatement* statement);

    TSourceToken* _stOption = nullptr;
    TSourceToken* _stIndex = nullptr;
    TSourceToken* _stAssign = nullptr;
    TSourceToken* _stIndexVal = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstIndexVal = nullptr;
};

// [WITH] ( hint, ... ) after a table. The hints are grammar items here (_hinttype 1); the
// old-style hints written like a call's arguments stay with the table (TLzTable::MssqlCallHints).
class _TMssqlTableHints : public TLzMssqlPartsNode {
public:
    explicit _TMssqlTableHints(TLzComponent* AOwner = nullptr);
    // The hints' texts, each next one after a blank and its comma: NOLOCK ,HOLDLOCK.
    std::u16string GetAsText() override;
    // Every hint's semantic pass.
    void DoParse(TCustomSqlStatement* statement);

    bool _haswith = false;
    TLz_List* _lstTableHints = nullptr;
    int _hinttype = 1;
};

// ( VALUES ( row ), ( row ), ... ) as a table source. Each row is the parenthesised value list
// the grammar reads; the semantic pass turns every row into a field list.
class TLz_TableValueConstructor : public TLzMssqlPartsNode {
public:
    explicit TLz_TableValueConstructor(TLzComponent* AOwner = nullptr);
    ~TLz_TableValueConstructor() override;
    // The parentheses, VALUES and the rows without any blank: (VALUES(1,2),(3,4)).
    std::u16string GetAsText() override;
    // The rows stand one under the other, on the first row's parenthesis.
    void ppv3_linebreak() override;
    // Every value of every row laid out where it stands.
    void ppv3_subnodes() override;
    // Builds MultiValues (once a call: what was built before is dropped).
    void DoParse(TCustomSqlStatement* statement, TLz_Node* sender);
    // The tokens and the row field lists in text order; the node itself is never announced to
    // the visitor. Before the semantic pass the parts are walked as written.
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stValues = nullptr;
    TLz_List* row_value_expression_list = nullptr;
    // One field list a row, owned by this node.
    std::vector<std::unique_ptr<TLzFieldList>> MultiValues;
};

// OPENROWSET ( ... ). The user id and password of the provider form stay in the tokens only:
// no text of this node repeats them.
class TMssqlOpenRowSet : public TLzMssqlPartsNode {
public:
    explicit TMssqlOpenRowSet(TLzComponent* AOwner = nullptr);
    ~TMssqlOpenRowSet() override;

    // Reads the query string of the query form with a T-SQL facade of its own and keeps its
    // first statement as `query` (kept as it was when the string does not parse).
    void doParse(TCustomSqlStatement* psql);
    // OPENROWSET(...) without separators; the user id and the password are left out, so a
    // description never carries credentials.
    std::u16string GetAsText() override;
    // Nothing: the node is written by its tokens.
    std::u16string GetAsPrettyText() override { return {}; }
    std::u16string GetAsXmlText() override;
    // The items of the provider forms line up under the provider name; FORMATFILE stands under
    // BULK and each further bulk option, comma first, one indent further.
    void ppv3_linebreak() override;

    // The nested run that read the query string (made on first use).
    std::unique_ptr<TLzNestedRun> fsqlparser;
    TSourceToken* _stOpenRowSet = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stProviderName = nullptr;
    TSourceToken* _stDataSource = nullptr;
    TSourceToken* _stUserId = nullptr;
    TSourceToken* _stPassword = nullptr;
    TSourceToken* _stDataSourceSemiColon = nullptr;
    TSourceToken* _stUserIdSemiColon = nullptr;
    TSourceToken* _stProviderNameComa = nullptr;
    TSourceToken* _stPasswordComa = nullptr;
    TSourceToken* _stProviderString = nullptr;
    TSourceToken* _stProviderStringComa = nullptr;
    TLz_Node* _ndObject = nullptr;
    TSourceToken* _stQuery = nullptr;
    TSourceToken* _stBulk = nullptr;
    TSourceToken* _stDatafile = nullptr;
    TSourceToken* _stDatafileComa = nullptr;
    TSourceToken* _stFormatfile = nullptr;
    TSourceToken* _stEqual = nullptr;
    TSourceToken* _stFormatfilePath = nullptr;
    TLz_List* _lstBulkOptions = nullptr;
    TSourceToken* _bulksingleoption = nullptr;
    // The first statement of the query string (owned by fsqlparser).
    TCustomSqlStatement* query = nullptr;

    // A string literal without its quotes (and N prefix): empty unless the text is at least
    // two characters long, starts with a quote and ends with one; doubled quotes stay doubled.
    static std::u16string StripQuotes(const std::u16string& literal);
    // The query text of the query form, unquoted.
    std::u16string QueryText() const;
};

// One column of an OPENXML schema: name type ['pattern'].
class _TMssqlSchemaDeclarationItem : public TLzMssqlPartsNode {
public:
    explicit _TMssqlSchemaDeclarationItem(TLzComponent* AOwner = nullptr);
    // The name padded to iColNameMaxLen, a blank, the type padded to iColTypeMaxLen, the pattern.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    // In stacked column lists the types line up.
    void ppv3_addaligntokens() override;

    TSourceToken* _stColName = nullptr;
    TSourceToken* _stColPattern = nullptr;
    TLz_TypeName* _ndColType = nullptr;
    int iColNameMaxLen = 0;
    int iColTypeMaxLen = 0;

private:
    std::u16string Text(bool pretty);
};

// OPENXML ( @doc , pattern [, flags] ) [WITH ( schema ) | WITH table]
class TMssqlOpenXml : public TLzMssqlPartsNode {
public:
    explicit TMssqlOpenXml(TLzComponent* AOwner = nullptr);
    std::u16string GetAsText() override { return GetAsPrettyText(); }
    // The call on one line, then WITH three blanks in on the next, the schema's columns padded
    // to the widest name and type, one a line.
    std::u16string GetAsPrettyText() override;
    // WITH starts a line of its own; the schema's commas follow the column-list style.
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TSourceToken* _stOpenXml = nullptr;
    TSourceToken* _stidoc = nullptr;
    TSourceToken* _strowpattern = nullptr;
    TSourceToken* _stflags = nullptr;
    TSourceToken* _stWith = nullptr;
    TLz_List* _lstSchemaDeclaration = nullptr;
    TLz_Node* _ndTablename = nullptr;
};

// CHANGETABLE ( CHANGES table , version )
class TMssqlChangeTable : public TLzMssqlPartsNode {
public:
    explicit TMssqlChangeTable(TLzComponent* AOwner = nullptr);
    // CHANGETABLE(CHANGES table,version)
    std::u16string GetAsText() override;

    TSourceToken* _stChangeTable = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stChanges = nullptr;
    TSourceToken* _stComma = nullptr;
    TLz_Node* _ndTablename = nullptr;
    TLz_Node* _ndlast_sync_version = nullptr;
};

// CONTAINSTABLE | FREETEXTTABLE ( table , columns , search [, LANGUAGE x] [, n] )
class TLz_MsSQLContainFreeTableRef : public TLzMssqlPartsNode {
public:
    explicit TLz_MsSQLContainFreeTableRef(TLzComponent* AOwner = nullptr);
    // Every part one blank from the next, parentheses and commas included.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string GetAsXmlText() override { return Text(false); }
    // Marks the searched table like any table name and the searched columns as its fields.
    void DoParse(TCustomSqlStatement* S, TLz_Node* sender);

    TSourceToken* _stTable = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_Node* _ndTableName = nullptr;
    TLz_Node* _ndColumns = nullptr;
    TLz_Node* _ndSearchConditoin = nullptr;
    // LANGUAGE (token1) and its term (token2).
    TLz_DummyNode* _ndLang = nullptr;
    TSourceToken* _stRank = nullptr;
    TSourceToken* _stComa1 = nullptr;
    TSourceToken* _stComa2 = nullptr;
    TSourceToken* _stComa3 = nullptr;
    TSourceToken* _stComa4 = nullptr;

private:
    std::u16string Text(bool pretty);
};

class TLzTable;

// Gives a table made of a T-SQL rowset source its type and node; OPENROWSET reads its query.
bool MssqlTableSource(TCustomSqlStatement* S, TLzTable* table, TLz_Node* source);

// Item lists laid out like the CREATE TABLE column list (OUTPUT items, an OPENXML schema): the
// commas by its style, and the block of items moved to the first item's column.
void MssqlBreakItemCommas(const TLzOwnerLocations& locations, TLz_List* list);
void MssqlLayoutItemBlock(TLz_Node* parent, TLz_List* list, TLzOwnerLocation location);
