// TLzParserOraclePlsql: the parser of Oracle PL/SQL units. It reads the tokens the Oracle
// scanner made for one TPlsqlStatement and runs the generated PL/SQL grammar over them. The
// grammar sees only the first keyword of a SQL statement inside PL/SQL; the rule's action asks
// the parser to gather the rest of that statement's tokens into a statement object of the SQL
// side (GatherSqlStatement), which its own grammar parses later. Every statement object made
// during a parse belongs to the unit statement being parsed (its parse-object list), once.
#pragma once

#include <memory>
#include <string>

#include "core/LzTypes.h"
#include "model/CustomSqlStatement.h"
#include "model/Parser.h"
#include "model/ParserValue.h"

class TCustomSqlStatement;
class TLzPlsql_Stmt;

class TLzParserOraclePlsql : public TLzCustomParser {
public:
    explicit TLzParserOraclePlsql(TLzComponent* AOwner = nullptr);

    // 0 when the unit was accepted, 1 otherwise (a unit of only blanks and comments gives 1
    // without a report).
    int yyparse() override;
    // The next token for the grammar (blanks and comments passed over when IsIgnore), or 0.
    int yylexwrap(bool IsIgnore) override;
    // Stores the message; syntax errors are reported by the grammar's report hook.
    void ReportSyntaxError(const std::u16string& msg) override { yyerrormsg = msg; }

    // A statement object for a grammar action, owned by the unit being parsed.
    template <class T>
    T* yaccmakestmtnode()
    {
        auto* s = new T(DBVendor);
        AdoptStatement(s);
        return s;
    }
    // Registers a statement object with the unit being parsed (its one owner).
    void AdoptStatement(TCustomSqlStatement* s);

    // A SQL statement inside PL/SQL: a new statement object of the kind, starting with the
    // keyword just read, that takes the statement's tokens through its ";" (or up to the
    // parenthesis that closes a subquery).
    TCustomSqlStatement* GatherSqlStatement(TLzStmtClass kind, TSqlStatementType type, TSourceToken* keyword);
    // Moves the tokens after the current position into the statement (make_stmt).
    void make_stmt(TCustomSqlStatement* pst, bool isNew);
    // "( query )": the parentheses the gathering gave back are put around the statement.
    void WrapGathered(TLz_Node* stmt, TSourceToken* lparen, TSourceToken* rparen);
    // "( query ) ORDER ...": ORDER joins the statement and the gathering goes on after it.
    void GatherMore(TLz_Node* stmt, TSourceToken* order);
    // The error rules: a dummy statement that holds the bad text through its ";".
    TLz_Node* SkipBadStatement();

    // Whether a keyword may be read as a name where the grammar takes a name.
    static bool KeywordMayBeName(int code);
    // The display name of a token in the expected-tokens text.
    static bool TokenDisplayName(int code, std::u16string& name);

    bool IsPlsqlKeyword(const std::u16string& id) const;

    // The scanner code of the nth token the grammar reads after the current one (0 past the
    // end): the driver's look-ahead for the forms one grammar token cannot tell apart.
    int NextGrammarCode(int nth = 1) const;

    // Whether the tokens are the functions and procedures a query declares after WITH (the
    // grammar is told so before their first token).
    bool queryDeclarations = false;
    TLz_Node* temp_node = nullptr;
    TLz_List* temp_list = nullptr;
    TLzYYSType yylval;

private:
    TCustomSqlStatement* OwnerStatement() const;
    int NextSignificantCode(int from) const;
};

// The PL/SQL grammar runs here: 0 when accepted.
int RunPlsqlGrammar(TLzParserOraclePlsql& parser);

// Makes the PL/SQL grammar the factory's PL/SQL grammar for DbVOracle (done when the library is
// loaded; callers that link the static library may call it themselves).
void RegisterPlsqlGrammar();
