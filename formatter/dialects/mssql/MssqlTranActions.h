// Rule actions of the T-SQL transaction statements: COMMIT, ROLLBACK, SAVE and BEGIN TRAN.
#pragma once

class TLzParserMssqlSql;
class TLz_DummyNode;
class TLz_Node;
class TSourceToken;

// COMMIT, ROLLBACK or SAVE with its kind word (WORK, TRAN, TRANSACTION or none) and name: a
// `_TMssqlDummyStmt` tagged for the statement, its words in its raw tokens, `_transtype` 1 (no
// kind word), 2 (WORK), 3 (TRAN) or 4 (TRANSACTION) and `_transname` the name.
TLz_Node* MssqlTranStatement(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* kind,
                             TSourceToken* name);

// The name of BEGIN TRAN with its WITH MARK and description.
TLz_DummyNode* MssqlTranMark(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* with, TSourceToken* mark,
                             TSourceToken* description);

// BEGIN [DISTRIBUTED] TRAN[SACTION] [name [WITH MARK ['description']]].
TLz_Node* MssqlBeginTran(TLzParserMssqlSql* parser, TSourceToken* begin, TSourceToken* distributed, TSourceToken* tran,
                         TLz_DummyNode* name);
