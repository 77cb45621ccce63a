// Shared helpers of the parser tests: Oracle text to tokens, a statement that records what the
// tree reports, one parse, and a compact picture of an expression tree.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/Utf8Decode.h"
#include "core/LzVisitedAbs.h"
#include "tree/NodeStatement.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleSqlParser.h"

class TLz_Node;
class TLz_SelectStmt;

struct RecordedError {
    TLzParseErrorType type;
    std::u16string message;
    std::u16string text;
};

class TestStatement : public TLzNodeStatement {
public:
    void RegisterParseObject(TLzComponent* obj) override { owned.emplace_back(obj); }
    void ParseErrorMessageHandle(TLzParseErrorType type, const std::u16string& msg, const std::u16string& text, int,
                                 int) override
    {
        errors.push_back({type, msg, text});
    }
    bool TableOrTableAlias(TSourceToken* t, TLzOwnerLocation, TLz_Node*) override;
    int CountErrors(const std::u16string& message) const;

    std::vector<std::u16string> tables;  // names the statement knows as tables or aliases
    std::vector<RecordedError> errors;
    std::vector<std::unique_ptr<TLzComponent>> owned;
};

// The tokens of an Oracle text, as the facade's scanner makes them (owned by the list).
std::unique_ptr<TSourceTokenList> OracleTokens(const std::u16string& text);

struct ParsedStatement {
    std::unique_ptr<TSourceTokenList> tokens;
    TestStatement stmt;
    TLzParserOracleSql parser;
    int result = -1;

    TLz_Node* Root() const { return parser.Root(); }
    TLz_SelectStmt* Query() const;
    // The WHERE condition of the query.
    TLz_Node* Where() const;
};

std::unique_ptr<ParsedStatement> ParseOracle(const std::u16string& text, bool keywordAsIdentifier = true);
// The WHERE condition of a parsed query as an expression.
class TLzCustomExpression;
TLzCustomExpression* WhereOf(const ParsedStatement& p);
// The text without blanks and line breaks, letters in upper case: what a
// layout must keep of it.
std::u16string Squeeze(const std::u16string& s);

// A picture of an expression: Kind(left,right) with names and constants as their text.
std::string Shape(TLz_Node* node);

// Collects the texts of the tokens a walk visits, one blank apart.
class WordVisitor : public TLzVisitorAbs {
public:
    void Execute(TLzVisitedAbs* v) override;
    std::string words;
};
// The tokens a walk of the node visits, their texts one blank apart.
std::string Visited(TLzVisitedAbs* node);
// The words of a text as the scanner splits them, one blank apart; upper case when asked
// (the formatted text changes the letter case of words).
std::string Words(const std::u16string& text, bool upper = false);
