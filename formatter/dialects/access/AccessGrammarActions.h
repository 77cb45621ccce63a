// The node-building helpers of the MS Access grammar's own forms: TRANSFORM, PARAMETERS, the
// UPDATE and DELETE shapes and DROP TABLE. The forms Access shares with the other dialects are
// built by the shared helpers (OracleGrammarActions.h, OracleDmlActions.h, OracleDdlActions.h,
// and MssqlGrammarActions.h for TOP).
#pragma once

#include "model/Parser.h"
#include "tree/TypeName.h"

class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLz_TypeName;
class TSourceToken;

// TRANSFORM aggregate query PIVOT expression.
TLz_Node* AccessTransform(TLzCustomParser* p, TSourceToken* transform, TLz_Node* aggregate, TLz_Node* query,
                          TSourceToken* pivot, TLz_Node* pivotField);
// PARAMETERS declarations: name type, ...
TLz_Node* AccessParameters(TLzCustomParser* p, TSourceToken* parameters, TLz_List* declarations);
// name type, or a form control's name (an expression of "!" operators) and type.
TLz_Node* AccessParamDecl(TLzCustomParser* p, TSourceToken* name, TLz_Node* controlName, TLz_TypeName* type);
// UPDATE tables SET assignments [FROM tables] [WHERE c].
TLz_Node* AccessUpdate(TLzCustomParser* p, TSourceToken* update, TLz_List* tables, TSourceToken* set,
                       TLz_List* assignments, TLz_DummyNode* from, TLz_DummyNode* where);
// DELETE [targets] FROM table [WHERE c].
TLz_Node* AccessDelete(TLzCustomParser* p, TSourceToken* del, TLz_List* targets, TSourceToken* from, TLz_Node* table,
                       TLz_DummyNode* where);
// DELETE [DISTINCTROW] [targets] FROM tables [WHERE c]: one table is the statement's table, as
// AccessDelete makes it; joined or listed tables are the tables the rows are read from, the
// leftmost the statement's table. DISTINCTROW is kept as the verb's modifier.
TLz_Node* AccessDeleteFrom(TLzCustomParser* p, TSourceToken* del, TSourceToken* distinctrow, TLz_List* targets,
                           TSourceToken* from, TLz_List* tables, TLz_DummyNode* where);
// ALTER TABLE ... ADD COLUMN definitions: the columns as ADD takes them, with the COLUMN word.
TLz_Node* AccessAddColumns(TLzCustomParser* p, TSourceToken* add, TSourceToken* column, TLz_List* columns);
// ALTER COLUMN column-definition: the column's new definition, COLUMN kept on the action.
TLz_Node* AccessAlterColumn(TLzCustomParser* p, TSourceToken* alter, TSourceToken* column, TLz_Node* definition);
// WITH COMPRESSION | COMP among a column's constraints (a column option of its words, as
// compression options are); nullptr (and a syntax error) for another word.
TLz_Node* AccessCompression(TLzCustomParser* p, TSourceToken* with, TSourceToken* word);
// DEFAULT value among a column's constraints; nullptr (and a syntax error) when the word is
// not DEFAULT, which the scanner reads as a name.
TLz_Node* AccessDefault(TLzCustomParser* p, TSourceToken* word, TLz_Node* value);
// CHECK ( condition ) of a table (CHECK is a name to the scanner); nullptr (and a syntax error)
// for another word.
TLz_Node* AccessCheck(TLzCustomParser* p, TSourceToken* word, TSourceToken* lparen, TLz_Node* condition,
                      TSourceToken* rparen);
// ON DELETE | UPDATE CASCADE of a foreign key (CASCADE is a name to the scanner): the key
// action's holder, int2 1 for DELETE and 2 for UPDATE; nullptr (and a syntax error) for
// another word.
TLz_DummyNode* AccessCascade(TLzCustomParser* p, TSourceToken* on, TSourceToken* what, TSourceToken* word, int what2);
// DROP TABLE names.
TLz_Node* AccessDropTable(TLzCustomParser* p, TSourceToken* drop, TSourceToken* table, TLz_List* names);
// The kind of a type written as its keyword alone (INTEGER, YESNO, MEMO, ...); lfdGeneric for
// a word of no kind of its own (DOUBLE).
TLzFieldDataType AccessTypeKind(const TSourceToken* word);
