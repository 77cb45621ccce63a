// TLzParserMssqlSql: the T-SQL parser. A statement hands it its token list and calls yyparse;
// the generated T-SQL grammar, run by the shared grammar driver, builds the parse tree.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/GrammarParser.h"

class _TMssqlStmt;

class TLzParserMssqlSql : public TLzGrammarParser, public TLzErrorRecovery {
public:
    explicit TLzParserMssqlSql(TLzComponent* AOwner = nullptr);

    // Starts every parse at the beginning of a batch, with the statement positions at 0.
    int yyparse() override;

    // True until a statement is completed in this parse (again after GO).
    bool isBeginOfBatch = true;
    // Raised for every statement the grammar completes, at any depth: the wrapper, the
    // statement's type, the index of its first and of its last token.
    std::function<void(_TMssqlStmt* sender, TSqlStatementType sqltype, int startPos, int endPos)> OnGetRawSqlStatement;

    // The raw-statement collector of the rule actions: appends to the node's raw tokens what
    // follows up to the end of the statement (blanks, line breaks and comments included), and
    // leaves the ";" or the token that starts another statement to the parser.
    void make_stmt(TLz_Node* n, TSourceToken* t);
    // Before a completed statement is wrapped and reported: stmtendpos := the index of its last
    // token (its ";" when it took one). `lookaheadRead` says the parser has already read the
    // token after the statement, which is then the current token and not the statement's.
    void NoteStatementEnd(bool lookaheadRead);
    // Where the recovery began (the first time the error token is taken): false when the
    // recovery is not allowed and the reading is to end.
    bool NoteRecovery();
    // The error alternative: wraps what the recovery passed over. At the start of a batch it is
    // taken as a call of a procedure without EXEC, elsewhere it is an error statement, reported.
    _TMssqlStmt* MakeErrorStatement();
    // Whether the grammar's error alternative may build (the driver's last reading).
    bool recoveryAllowed = false;

    void AllowRecovery(bool on) override;
    bool RecoveredStatement() const override { return recoveredStatement_; }
    bool ReportsRecoveredError() const override { return reportsRecoveredError_; }

protected:
    std::unique_ptr<TLzGrammar> MakeGrammar() override;
    // A bind variable (:name) is read as a name.
    int GrammarCode(int code) const override;

private:
    // Marks the tokens the recovery passes over and answers the first of them.
    TSourceToken* MarkErrorStretch(TSourceToken* offending);

    TSourceToken* recoveryStart_ = nullptr;
    bool recoveredStatement_ = false;
    bool reportsRecoveredError_ = true;
};

// The display name of a T-SQL token in the expected-tokens text of a syntax error.
bool MssqlTokenDisplayName(int code, std::u16string& name);

// The note a statement that ends too early gets after "end of input": one line for an END
// without its BEGIN or CASE, then one line for each BEGIN or CASE left open (BEGIN TRAN and
// BEGIN TRANSACTION open nothing).
std::u16string MssqlBeginEndCheck(TLzCustomParser& parser);

std::unique_ptr<TLzGrammar> MakeMssqlSqlGrammar(TLzParserMssqlSql* parser);

// A statement kept as its keyword (or first word, for a stub: `tag` T_MssqlStmtStub) and the
// raw run after it.
TLz_Node* MssqlRawStatement(TLzParserMssqlSql* parser, TNodeTag tag, TSourceToken* keyword);
// GO alone: a _TMssqlGo with its word as raw token 0.
TLz_Node* MssqlGoStatement(TLzParserMssqlSql* parser, TSourceToken* go);

// Wraps a statement node the grammar completed, reports it and answers the wrapper.
_TMssqlStmt* MssqlWrapStatement(TLzCustomParser* parser, TLz_Node* statement);

// Makes the T-SQL grammar the factory's SQL grammar for DbVMssql (done when the library is
// loaded; callers that link the static library may call it themselves).
void RegisterMssqlSqlGrammar();
