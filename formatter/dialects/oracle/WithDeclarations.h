// The PL/SQL functions and procedures a query declares in its WITH clause, followed token by
// token: their semicolons do not end the statement, so the splitter (and whoever looks for the
// query after them) asks where the last declaration ends.
#pragma once

#include <vector>

class TWithDeclarations {
public:
    // Whether the solid token with `code` (the solid token before it had `prevCode`) still
    // belongs to the declarations; false for the first token after them (an ordinary WITH entry
    // or the query itself), after which the answer stays false.
    bool Take(int code, int prevCode);
    bool Done() const { return fDone; }

private:
    enum class Part { Heading, Declarations, Body };
    struct Frame {
        Part part = Part::Heading;
        int depth = 0;   // parentheses open in the heading, blocks open in the body
        int cases = 0;   // CASE expressions open among the declarations
    };

    bool TakeBetween(int code, int prevCode);
    void TakeHeading(Frame& f, int code);
    void TakeDeclarations(Frame& f, int code, int prevCode);
    void TakeBody(Frame& f, int code, int prevCode);

    std::vector<Frame> fFrames;
    bool fDone = false;
};
