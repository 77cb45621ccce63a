// TLzScannedToken: one match of a dialect scanner (model/LzCustomLexer.h) as a record, for scans
// that only read the tokens (the output check compares texts) and need no token object.
#pragma once

#include <string_view>

#include "core/LzTypes.h"

// The fields carry the names of the TSourceToken fields they stand for, so that the scanners
// fill either through the same code (TLzCustomLexer::yylexscan and yylexwrap).
struct TLzScannedToken {
    int TokenCode = 0;  // the final code; 0 at the end of the input
    TTokenType TokenType = ttUnknown;
    TWordType WordType = wtNotAWord;
    // Set for comments only, as on a token.
    TCommentStyle CommentStyle = eNotAComment;
    int XPosition = 1;  // line, from 1
    int YPosition = 1;  // column, from 1
    // The token's text, valid until the next match: a slice of the input unless the scanner
    // rewrote it.
    std::u16string_view SourceCode;
    // The text as it was read, for a token that keeps it beside its text (a bind variable, whose
    // text loses its CR LF line ends: TSourceToken::PrevSourceCode); empty otherwise.
    std::u16string_view PrevText;
};
