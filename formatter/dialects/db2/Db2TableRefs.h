// The DB2 table references of their own: a data-change table reference, FINAL | NEW | OLD TABLE
// ( INSERT | UPDATE | DELETE ... ), which a query reads the changed rows of, and the INCLUDE
// columns a data change adds to those rows.
#pragma once

#include <initializer_list>
#include <vector>

#include "core/LzTypes.h"
#include "dialects/db2/Db2TableClauses.h"
#include "dialects/oracle/OracleDdlTableActions.h"
#include "model/Parser.h"
#include "tree/DdlNodes.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TSourceToken;

// Kept as its words and the statement in source order. The statement object the model makes of
// the change is laid out inside the parentheses, as a query in FROM is.
class TLz_DataChangeTableRef : public TLzPartsNode {
public:
    explicit TLz_DataChangeTableRef(TLzComponent* AOwner = nullptr) : TLzPartsNode(AOwner) {}

    void ppv3_subnodes() override;
    // The change's statement object (owned by the table the model made of this reference).
    TLz_Node* _stmt = nullptr;

    TDCTRDmlType DCTRDmlType = dctrUnknown;
    TSourceToken* _stfno = nullptr;  // FINAL, NEW or OLD
    TSourceToken* _stTable = nullptr;
    TSourceToken* _stLparen = nullptr;
    TLz_Node* _ndStmt = nullptr;
    TSourceToken* _stRparen = nullptr;
};

// FINAL | NEW | OLD TABLE ( statement ): nullptr for a pairing DB2 refuses (OLD TABLE of an
// INSERT, FINAL or NEW TABLE of a DELETE), which fails the parse.
TLz_Node* Db2DataChangeTableRef(TLzCustomParser* p, TSourceToken* which, TSourceToken* table, TSourceToken* lparen,
                                TLz_Node* statement, TSourceToken* rparen);
// TABLESAMPLE BERNOULLI | SYSTEM ( e ) [REPEATABLE ( e )]: the method word in `method`.
TLz_Node* Db2TableSample(TLzCustomParser* p, TSourceToken* tablesample, TSourceToken* method, TSourceToken* lparen1,
                         TLz_Node* percent, TSourceToken* rparen1, TLz_DummyNode* repeatable);
// A table reference with its alias and TABLESAMPLE clause (each may be nullptr).
TLz_Node* Db2TableRef(TLzCustomParser* p, TLz_Node* name, TLz_Node* alias, TLz_Node* sample);
// TABLE ( expression ) [alias]: a table function or collection.
TLz_Node* Db2TableFunctionRef(TLzCustomParser* p, TSourceToken* table, TSourceToken* lparen, TLz_Node* expr,
                              TSourceToken* rparen, TLz_Node* alias);
// XMLTABLE ( xquery clauses ): a call of XMLTABLE whose one argument is the XQuery expression
// followed by the run of its PASSING and COLUMNS clauses (nil when none is written), as an
// expression; the table reference holds it as TABLE ( ... ) holds its function.
TLz_Node* Db2XmlTable(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* xquery,
                      TLz_Node* clauses, TSourceToken* rparen);
// One column of XMLTABLE's COLUMNS clause: name type [DEFAULT v] [PATH 'p'], or name FOR
// ORDINALITY. Its name and the word after it are what the column list lines up.
class TLzDb2XmlColumn : public TLzPartsNode {
public:
    explicit TLzDb2XmlColumn(TLzComponent* AOwner = nullptr) : TLzPartsNode(AOwner) {}
    TSourceToken* _stName = nullptr;
    TSourceToken* _stAfterName = nullptr;
};

// The columns of XMLTABLE, laid out like the columns of a table: one a line, each later one under
// the first (after the COLUMNS word), their types in one column.
class TLzDb2XmlColumns : public TLzPartsNode {
public:
    explicit TLzDb2XmlColumns(TLzComponent* AOwner = nullptr) : TLzPartsNode(AOwner) {}
    // comma: the separator before a column after the first.
    void AddColumn(TSourceToken* comma, TLzDb2XmlColumn* column);
    // The COLUMNS word, which begins the clause's line and the run, before the first column; the
    // columns are measured from it.
    void SetColumnsWord(TSourceToken* columns);
    void ppv3_subnodes() override;

private:
    std::vector<TSourceToken*> FAfterNames;
    int FColumnCount = 0;
};

TLzDb2XmlColumn* Db2XmlColumn(TLzCustomParser* p, TSourceToken* name, TSourceToken* afterName,
                              std::initializer_list<TLzPartArg> rest);

// ONLY | OUTER ( typed table ) [alias]: the table's own rows, or those of its whole hierarchy.
TLz_Node* Db2OnlyOuterRef(TLzCustomParser* p, TSourceToken* onlyOuter, TSourceToken* lparen, TLz_Attr* name,
                          TSourceToken* rparen, TLz_Node* alias);
// FOR SYSTEM_TIME | BUSINESS_TIME AS OF point | FROM point TO point | BETWEEN point AND point,
// kept as its words and points in source order; the points are read as the statement's
// expressions.
class TLz_Db2PeriodSpec : public TLzPartsNode {
public:
    explicit TLz_Db2PeriodSpec(TLzComponent* AOwner = nullptr) : TLzPartsNode(AOwner) {}
    void ParseInto(TCustomSqlStatement* psql) override;

    TLz_Node* _ndPoint1 = nullptr;
    TLz_Node* _ndPoint2 = nullptr;
};

// The period clause; `words` are FOR, the period's name and AS OF, FROM or BETWEEN, `between`
// TO or AND (nullptr with one point).
TLz_Node* Db2PeriodSpec(TLzCustomParser* p, std::initializer_list<TSourceToken*> words, TLz_Node* point1,
                        TSourceToken* between, TLz_Node* point2);
// table FOR SYSTEM_TIME | BUSINESS_TIME ... [alias]: the period clause is the reference's
// point-in-time clause.
TLz_Node* Db2PeriodTableRef(TLzCustomParser* p, TLz_Attr* name, TLz_Node* period, TLz_Node* alias);
// ORDER OF table (the order of a table reference's query) and INPUT SEQUENCE (the order of the
// rows an INSERT was given), as sort items.
TLz_Node* Db2SortOrderOf(TLzCustomParser* p, TSourceToken* order, TSourceToken* of, TLz_Attr* table);
TLz_Node* Db2SortInputSequence(TLzCustomParser* p, TSourceToken* input, TSourceToken* sequence);

// INCLUDE ( column type, ... ), kept as its words and types in source order.
class TLz_IncludeColumns : public TLzDb2ClauseRun {
public:
    explicit TLz_IncludeColumns(TLzComponent* AOwner = nullptr) : TLzDb2ClauseRun(AOwner) { FNodetype = T_IncludeColumns; }
    // INCLUDE(a INT,b DATE): no blank around the parentheses or after the commas.
    std::u16string Text(bool pretty) override;

    TSourceToken* _stInclude = nullptr;
    TSourceToken* _stLparen = nullptr;
    // Holders: token1 the column's name, node1 its type; a later one has its comma as TokenBefore.
    TLz_List* _lstColumns = nullptr;
    TSourceToken* _stRparen = nullptr;
};

TLz_Node* Db2IncludeColumns(TLzCustomParser* p, TSourceToken* include, TSourceToken* lparen, TLz_List* columns,
                            TSourceToken* rparen);
// Sets the INCLUDE columns of an INSERT, UPDATE or DELETE (nothing when `include` is nullptr).
void Db2DmlInclude(TLz_Node* statement, TLz_Node* include);
// The assignments a DELETE writes straight after its INCLUDE columns (no SET).
void Db2DeleteAssignments(TLz_Node* statement, TLz_List* assignments);
