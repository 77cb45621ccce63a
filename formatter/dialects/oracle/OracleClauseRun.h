// Oracle's row pattern matching after a table (MATCH_RECOGNIZE ( ... )) and the MODEL clause of a
// query block: the grammar reads them for no model, so each is a run of its words, the
// expressions and the lists among them, kept in text order. The run writes its text, walks its
// tokens and lays itself out as the other clauses of a query are laid out:
// - each sub-clause (PARTITION BY, ORDER BY, MEASURES, ... DEFINE; REFERENCE, DIMENSION BY, ...
//   RULES) begins a line at the clause's body column: the column of the first word after
//   MATCH_RECOGNIZE's parenthesis or after MODEL;
// - a stacked list (the measures and the definitions of MATCH_RECOGNIZE, the rules of MODEL)
//   puts one item a line under its first item, its commas placed by the list options the way a
//   select list's are (the measures and definitions by the select list's, the rules by the
//   default ones);
// - MATCH_RECOGNIZE starts a line of its own under its table, as PIVOT does;
// - the expressions are laid out where they stand, their later lines under their first.
// A row pattern and a MODEL cell's dimensions are spans of tokens written as they stand.
#pragma once

#include <string>
#include <initializer_list>
#include <vector>

#include "tree/Node.h"

class TOracleClauseRun : public TLz_Node {
public:
    explicit TOracleClauseRun(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_OracleClauseRun; }

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    // The parts, appended in text order; nil parts are passed over.
    void AddToken(TSourceToken* t);
    // A sub-clause's first word: it begins a line at the body column.
    void AddLead(TSourceToken* t);
    void AddNode(TLz_Node* n);
    // Every token from `first` to `last` (both in the statement's token list), written as it stands.
    void AddSpan(TSourceToken* first, TSourceToken* last);
    // A list's items with their separators: stacked, one item a line; otherwise on one line.
    enum class TListKind { Inline, StackedLikeSelectList, StackedByDefault };
    void AddList(TLz_List* list, TListKind kind);
    // Appends the parts of another run (its line starts with them); nil adds nothing.
    void Append(const TOracleClauseRun* other);
    // The next part appended is the first of the body: its column is the body column.
    void MarkBody() { FBodyPart = static_cast<int>(FParts.size()); }
    // The run's first word begins a line of its own, at the column of what it follows.
    void SetOwnLine() { FOwnLine = true; }
    // The run's first part, a word, begins a sub-clause.
    void LeadFirstPart()
    {
        if (!FParts.empty() && FParts.front().token && !FParts.front().spanEnd)
            FParts.front().lead = true;
    }

private:
    struct Part {
        TSourceToken* token = nullptr;
        TSourceToken* spanEnd = nullptr;  // with `token`: a span of tokens
        TLz_Node* node = nullptr;
        TLz_List* list = nullptr;
        TListKind kind = TListKind::Inline;
        bool lead = false;
    };
    static TSourceToken* FirstTokenOf(const Part& p);
    void VisitSpan(const Part& p, TLzVisitorAbs* pVisitor);
    std::u16string SpanText(const Part& p) const;
    void StackList(const Part& p);
    std::vector<Part> FParts;
    int FBodyPart = -1;
    bool FOwnLine = false;
};

class TLzCustomParser;

// The rule actions' helpers: each appends to `run` (made when nil) and answers it.
TOracleClauseRun* ClauseRun(TLzCustomParser* p, TLz_Node* run);
TOracleClauseRun* RunTokens(TLzCustomParser* p, TLz_Node* run, std::initializer_list<TSourceToken*> tokens);
TOracleClauseRun* RunLead(TLzCustomParser* p, TLz_Node* run, std::initializer_list<TSourceToken*> tokens);
TOracleClauseRun* RunJoin(TLzCustomParser* p, TLz_Node* run, TLz_Node* other);
// A holder of clause words (its raw tokens) and of a list (list1): the words begin a line.
TOracleClauseRun* RunHolder(TLzCustomParser* p, TLz_Node* run, TLz_Node* holder);
// Marks the run's first word as a sub-clause's (cell options after MODEL's MEASURES); answers it.
TLz_Node* LeadRun(TLz_Node* run);
// The rules' options and words, then ( rules ), stacked one rule a line.
TOracleClauseRun* RulesRun(TLzCustomParser* p, TLz_Node* run, std::initializer_list<TSourceToken*> words,
                           TSourceToken* lparen, TLz_List* rules, TSourceToken* rparen);
// Hangs MATCH_RECOGNIZE's run on its table reference, and MODEL's on its query block.
void AttachRowPattern(TLz_Node* tableRef, TLz_Node* run);
void AttachModelClause(TLz_Node* query, TLz_Node* run);
