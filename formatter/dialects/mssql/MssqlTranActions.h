// Rule actions of the T-SQL transaction statements: COMMIT, ROLLBACK, SAVE and BEGIN TRAN.
#pragma once

class TLzParserMssqlSql;
class TLz_DummyNode;
class TLz_Node;
class TSourceToken;

// COMMIT, ROLLBACK or SAVE with its kind word (WORK, TRAN, TRANSACTION or none) and name: a
// `_TMssqlDummyStmt` tagged for the statement, its keywords in its raw tokens, `_transtype` 1 (no
// kind word), 2 (WORK), 3 (TRAN), 4 (TRANSACTION) or 5 (SAVE alone) and `_transname` the name.
TLz_Node* MssqlTranStatement(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* kind,
                             TSourceToken* name);

// WITH MARK ['description'] of BEGIN TRAN: token1 WITH, token2 MARK, token3 the description.
TLz_DummyNode* MssqlTranMark(TLzParserMssqlSql* parser, TSourceToken* with, TSourceToken* mark, TSourceToken* description);

// BEGIN [DISTRIBUTED] TRAN[SACTION] [name] [WITH MARK ['description']]: a `_TMssqlBeginTran`.
TLz_Node* MssqlBeginTran(TLzParserMssqlSql* parser, TSourceToken* begin, TSourceToken* distributed, TSourceToken* tran,
                         TSourceToken* name, TLz_DummyNode* mark);
