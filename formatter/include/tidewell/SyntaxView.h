#pragma once
// The library's public view of an Oracle statement's parse, for programs that
// read SQL through the library's grammar without its trees: what each part of
// the statement is, where it stands in the text, and the parts within it. No
// token or node class of the library shows here, so a caller depends on this
// header alone. Offsets count UTF-16 code units of the text as given.
#include <optional>
#include <string>
#include <vector>

namespace tidewell {

// [begin, end) in the text; both -1 when there is none.
struct SyntaxSpan {
    int begin = -1;
    int end = -1;
    bool empty() const { return begin < 0; }
};

enum class SyntaxKind {
    Statement,     // the whole statement
    Other,         // an expression or part the view does not tell apart
    Query,         // one query block: SELECT ... [FROM ...]
    SetOperation,  // UNION, INTERSECT or MINUS of two queries
    Update,
    Delete,
    From,       // a query's FROM clause: its row sources
    Where,      // a query's or row change's condition
    Hierarchy,  // START WITH ... CONNECT BY ...
    GroupBy,
    Having,
    OrderBy,
    Target,      // the [schema.]table an UPDATE or DELETE writes into
    Alias,       // the target's alias
    And,         // a AND b: its two sides are its children
    Comparison,  // a = b, a < b, ... (one comparison)
    Between,     // a BETWEEN b AND c
};

struct SyntaxNode {
    SyntaxKind kind = SyntaxKind::Other;
    SyntaxSpan span;                   // the text the part covers
    SyntaxSpan keyword;                // the word that opens it (SELECT of a query, FROM, WHERE); empty when none
    bool distinct = false;             // a query whose rows are made distinct (DISTINCT, UNIQUE)
    std::vector<SyntaxNode> children;  // the parts within it, in the order of the text
};

// The view of a text that holds one Oracle SQL statement; nullopt when the
// grammar does not accept it. Its query blocks are the statement's own (the
// operands of its set operations among them); a subquery, which the grammar
// reads as a statement of its own, is not taken apart. Safe to call from
// several threads at once.
std::optional<SyntaxNode> ParseOracleSyntax(const std::u16string& text);

}  // namespace tidewell
