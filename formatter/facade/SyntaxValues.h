#pragma once
// The values within expressions for the public syntax view (SyntaxOptions::
// values): subqueries standing for one value, comparisons with ANY / SOME /
// ALL, LIKE with ESCAPE, the operands of comparisons, BETWEEN and IN, and the
// DATE, TIMESTAMP, INTERVAL and character literals.
#include "tidewell/SyntaxView.h"

#include <set>
#include <vector>

class TLz_Node;
class TLzCustomExpression;
class TLz_Const;

namespace tidewell {

class SyntaxPlaces;

class SyntaxValues {
public:
    // An expression met on the walk of a parse.
    void Note(TLzCustomExpression* e);
    // A node that holds a query as a row source (a table reference): that query stands for rows, not a value.
    void NoteRowSource(TLz_Node* name) { fNotValues.insert(name); }
    // A constant met on the walk: kept when it is a DATE, TIMESTAMP, INTERVAL or character literal.
    void NoteLiteral(TLz_Const* c);
    // The parts noted, placed in the text; nodes the view cannot place are left out.
    std::vector<SyntaxNode> Parts(SyntaxPlaces& at) const;

private:
    SyntaxNode Quantified(SyntaxPlaces& at, TLzCustomExpression* e) const;
    SyntaxNode Escape(SyntaxPlaces& at, TLzCustomExpression* e) const;
    SyntaxNode Compared(SyntaxPlaces& at, TLzCustomExpression* e) const;

    std::vector<TLzCustomExpression*> fQueries, fQuantified, fEscapes, fCompared;
    std::set<TLz_Node*> fNotValues;  // queries that stand for rows
    std::vector<TLz_Const*> fDatetimes;
    std::vector<TLz_Const*> fLiterals;   // INTERVAL and character literals
    std::set<TLz_Const*> fLiteralsSeen;  // a walk may meet a constant twice (a row change's own WHERE)
};

}  // namespace tidewell
