// TLzGetTextVisitor: rebuilds the source text of a parsed statement (or node) from its tokens,
// with the comments, blanks and line breaks that belong to them: the comment lines right above
// a token and what trails it on its line.
#pragma once

#include <string>

#include "core/LzVisitedAbs.h"

class TLz_Node;
class TSourceToken;
class TSourceTokenList;

class TLzGetTextVisitor : public TLzVisitorAbs {
public:
    TLzGetTextVisitor() = default;

    // Writes ParseTree into Sqltext (answers 0). A statement's closing semicolon, which its walk
    // stops at, is written after the walk with what trails it.
    int Convert();
    // A solid source token.
    bool AcceptVisited() override;
    void Execute(TLzVisitedAbs* pVisited) override;

    TLz_Node* ParseTree = nullptr;
    std::u16string Sqltext;
    // Running number given to every solid token and comment written (stored in their pppos).
    int pppos = -1;
    // Also write the semicolon that follows a token; the library never sets it.
    bool isGetSemiColon = false;
    bool SemiColonVisited = false;

private:
    void WriteToken(TSourceToken* token);
    int LastSolidPos(TSourceTokenList* list);

    // Cached last solid position of the list last asked about.
    TSourceTokenList* FLastSolidList = nullptr;
    int FLastSolidPos = -1;
};
