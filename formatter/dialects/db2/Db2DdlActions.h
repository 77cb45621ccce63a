// The node-building helpers of DB2's ALTER TABLE: the alterations (added columns and
// constraints, column alterations, the drops of keys and constraints, renames and the table
// options) and the column alteration node they hold.
#pragma once

#include <initializer_list>

#include "dialects/db2/Db2TableClauses.h"
#include "dialects/oracle/OracleDdlTableActions.h"
#include "model/Parser.h"
#include "tree/DdlNodes.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLz_TypeName;
class TSourceToken;


// A column alteration of the kind: the column's token, then the form's parts in source order.
TLz_Db2ColumnAlteration* Db2ColumnAlteration(TLzCustomParser* p, int kind, TSourceToken* column,
                                             std::initializer_list<TLzPartArg> parts);
// ADD [COLUMN] column-definition.
TLz_Node* Db2AlterAddColumn(TLzCustomParser* p, TSourceToken* add, TSourceToken* column, TLz_Node* definition);
// FOREIGN KEY name (columns): the name written after the words, kept on the constraint.
TLz_Node* Db2NamedForeignKey(TLz_Node* constraint, TSourceToken* name);
// ADD table-constraint.
TLz_Node* Db2AlterAddConstraint(TLzCustomParser* p, TSourceToken* add, TLz_Node* constraint);
// ALTER [COLUMN] column-alteration.
TLz_Node* Db2AlterColumn(TLzCustomParser* p, TSourceToken* alter, TSourceToken* column, TLz_Node* change);
// ALTER FOREIGN KEY name | ALTER CHECK name, then the constraint's attributes.
TLz_Node* Db2AlterConstraint(TLzCustomParser* p, TSourceToken* alter, TSourceToken* foreign, TSourceToken* key,
                             TSourceToken* check, TSourceToken* name, TLz_Node* attributes);
// DROP COLUMN name.
TLz_Node* Db2AlterDropColumn(TLzCustomParser* p, TSourceToken* drop, TSourceToken* column, TLz_Attr* name);
// ADD RESTRICT ON DROP (kind atoDb2RestrictOnDrop), DROP PRIMARY KEY, DROP FOREIGN KEY name, DROP
// UNIQUE name, DROP CHECK name, DROP CONSTRAINT name, DROP PARTITIONING KEY, DROP RESTRICT ON
// DROP: the words in source order (the name last).
TLz_Node* Db2AlterKeyed(TLzCustomParser* p, TLzAlterTableOptionType kind, std::initializer_list<TSourceToken*> words);
// RENAME COLUMN old TO new.
TLz_Node* Db2AlterRenameColumn(TLzCustomParser* p, TSourceToken* rename, TSourceToken* column, TSourceToken* oldName,
                               TSourceToken* to, TSourceToken* newName);
// A table option (DATA CAPTURE ..., PCTFREE n, LOCKSIZE ..., VOLATILE, ...): its words.
TLz_Node* Db2AlterMisc(TLzCustomParser* p, std::initializer_list<TSourceToken*> words);


// The attributes from the enforcement part ([NOT] ENFORCED) and the optimization part (ENABLE |
// DISABLE QUERY OPTIMIZATION), either of which may be nullptr; `optimizationFirst` as written.
TLz_Node* Db2ConstraintAttributes(TLzCustomParser* p, TLz_DummyNode* enforced, TLz_DummyNode* optimization,
                                  bool optimizationFirst);

// One word of an index's clauses that the scanner gives as a name: CLUSTER, COLLECT, PAGE,
// PARTITIONED and SPECIFICATION begin a line of the run, SAMPLED, UNSAMPLED, DETAILED,
// STATISTICS, SPLIT, SYMMETRIC, HIGH, LOW and ONLY continue the line before; nil for any other
// word, or for a continuing word with nothing before it.
TLzPartsNode* Db2IndexWord(TLzCustomParser* p, TLzPartsNode* run, TSourceToken* word);
