// TLzDialectRun: what a dialect's tokenizing pass and splitter work on during one run of the
// facade: the scanner, the token list, the statement list, the error records, the command
// tables with the classifier and the splitting state. The facade (TCustomKorvel) is one; the
// passes see only this base, so a dialect needs nothing of the facade above it.
//
// ReadNextToken is the one road from the scanner into the token list: it normalises line
// breaks, merges a line break with the blanks and breaks after it, and hands each token to the
// host's token hook. It is written in line here because every token of a text passes through
// it; a dialect whose scanner has a faster exact match hands that scanner in.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "core/LzTypes.h"
#include "core/RunContext.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/LzCustomLexer.h"
#include "core/SyntaxError.h"

class TCustomSqlStatement;
class TLzDialect;
class TLzSqlCmds;
class TLzStatementList;

class TLzDialectRun {
public:
    explicit TLzDialectRun(TDbVendor vendor);
    virtual ~TLzDialectRun();
    TLzDialectRun(const TLzDialectRun&) = delete;
    TLzDialectRun& operator=(const TLzDialectRun&) = delete;

    // The run's state (core/RunContext.h): the facade makes it current while its steps run.
    TLzRunContext& RunContext() { return fRun; }
    // The options this run formats with (not owned); null: the process's shared options.
    void SetOptions(TLzFmtOpt* options) { fRun.SetOptions(options); }
    TLzFmtOpt* Options() const { return fRun.Options(); }

    TDbVendor DbVendor() const { return FDbVendor; }
    // The registered dialect of the vendor (a dialect without passes when none is registered).
    const TLzDialect& Dialect() const { return *fDialect; }
    TLzCustomLexer* Lexer() const { return fLexer.get(); }
    TSourceTokenList* SourceTokenList() const { return FSourceTokenList.get(); }
    TLzStatementList* SqlStatements() const { return FSqlStatements.get(); }
    TLzSqlCmds& Commands() const { return *SqlCmds; }
    TLzSyntaxErrorList& RunErrors() { return FErrors; }
    bool IsProcessSqlplusCmd() const { return FIsProcessSqlplusCmd; }

    // Registering a split statement (once: registering the last one again does nothing).
    virtual void AddStatement(TCustomSqlStatement* stmt) = 0;
    // A token no statement can take: recorded as an error, and a statement in error begun at it.
    virtual void RecordTokenizerError(TSourceToken* token) = 0;

    // The next token from the scanner into a fresh object (not yet in the list); false at the
    // end of the input. `exact` is the scanner itself when its match may run in line (its
    // ReadToken answers as yylexwrap does), else null.
    template <class Scanner>
    [[gnu::always_inline]] inline bool ReadNextToken(TSourceToken* token, Scanner* exact);
    bool NextToken(TSourceToken* token) { return ReadNextToken<TLzCustomLexer>(token, nullptr); }

    // Splitting state.
    TCustomSqlStatement* gCurrentSqlStatement = nullptr;
    TLzFindSqlstateType gSt = stNormal;
    char16_t CurDelimiterChar = 0;

protected:
    // Called for every token read while fTokenHook is set.
    virtual void TokenRead(TSourceToken* token) = 0;

    // First, so that it outlives everything else of the run.
    TLzRunContext fRun;
    TDbVendor FDbVendor;
    const TLzDialect* fDialect;
    std::unique_ptr<TLzCustomLexer> fLexer;
    std::unique_ptr<TLzSqlCmds> SqlCmds;
    std::unique_ptr<TSourceTokenList> FSourceTokenList;
    std::unique_ptr<TLzStatementList> FSqlStatements;
    TLzSyntaxErrorList FErrors;
    bool FIsProcessSqlplusCmd = false;
    bool fTokenHook = false;

private:
    // Whether every line end of a line-break text is CR LF already.
    static bool BreaksNormal(std::u16string_view s)
    {
        if (s.size() % 2 != 0) return false;
        for (std::size_t i = 0; i < s.size(); i += 2)
            if (s[i] != u'\r' || s[i + 1] != u'\n') return false;
        return true;
    }
    // Every line end of a line-break text made CR LF.
    static std::u16string NormalizeBreaks(std::u16string_view s);
    // Appends `more` (the text of the token the scanner just read) to `text`, the text of the
    // token before it: a slice of the input when the input holds the two texts in a row.
    static void JoinLayoutText(const TLzCustomLexer& lexer, TLzTokenText& text, const TLzTokenText& more);
};

template <class Scanner>
[[gnu::always_inline]] inline bool TLzDialectRun::ReadNextToken(TSourceToken* token, Scanner* exact)
{
    TSourceTokenList* list = FSourceTokenList.get();
    // The token comes fresh; it is cleared again only when it serves a second match.
    token->DbVendor = FDbVendor;
    for (;;) {
        if constexpr (std::is_same_v<Scanner, TLzCustomLexer>)
            token->TokenCode = fLexer->yylexwrap(token);
        else
            token->TokenCode = exact ? exact->ReadToken(token) : fLexer->yylexwrap(token);
        if (token->TokenType == ttReturn && !BreaksNormal(token->SourceCode))
            token->SourceCode = NormalizeBreaks(token->SourceCode);

        TSourceToken* last = list->Count() > 0 ? list->GetItem(list->Count() - 1) : nullptr;
        if (last && token->TokenCode != 0) {
            if (last->TokenType == ttReturn && (token->TokenType == ttWhiteSpace || token->TokenType == ttReturn)) {
                // A line break absorbs the blanks and line breaks that follow it; when the
                // input holds the joined text as it stands, the token shares that slice.
                JoinLayoutText(*fLexer, last->SourceCode, token->SourceCode);
                token->SourceCode.clear();
                token->SetPrevSourceCode({});
                token->TokenType = ttUnknown;
                token->XPosition = token->YPosition = -1;
                token->CommentStyle = eNotAComment;
                token->WordType = wtNotAWord;
                token->DBObjType = ttObjUnknown;
                token->TokenCode = 0;
                token->TokenStatus = tsOriginal;
                token->CodeSource = csOriginal;
                continue;
            }
            if (last->TokenType == ttWhiteSpace && token->TokenType == ttReturn) {
                // Blanks at the end of a line become an empty token.
                last->SetPrevSourceCode(last->SourceCode);
                last->SourceCode.clear();
            }
        }
        if (fTokenHook) TokenRead(token);
        if (token->TokenCode == 0) return false;
        token->Container = list;
        list->SetCurpos(list->Curpos() + 1);
        token->posinlist = list->Count();
        return true;
    }
}
