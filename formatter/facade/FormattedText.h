// The last stage of formatting: turning the laid-out tokens of a whole text into the formatted
// text of one output format, and the check that the plain SQL result still holds exactly the
// input's tokens.
//
// The parser facade lays its statements out (each statement's ppv3) inside a TLzLayoutEngineScope
// (tree/LayoutNodeEngine.h), which installs the engine that shifts, aligns and wraps; without it
// the nodes only run their own phases.
//
// The parser facade owns one TLzFormattedTextWriter for its whole life (the compact-mode line
// width carries over from statement to statement). After laying every statement out and running
// the token-list passes (TLzLayoutPasses), the facade calls
//     writer.GenerateFormattedText(format, tokenList, statementRecords, inputText, &errors)
// which answers the formatted text (lines joined by CR LF) in the text block it was written
// into (GenerateFormattedSql answers it as a string). For ofSql a failed output check is
// recorded in `errors` as an spPpDifferenceText record whose hint starts with "pp check error:";
// the facade then answers the input unformatted. The check lexes the output with `CheckTokens`
// (match by match, no token objects), `CheckScanner` (token by token) or `CheckLexer` (into a
// list), which the facade must set to its vendor's scanner; without any every check fails.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/LzTokenText.h"
#include "core/LzTypes.h"
#include "core/TokenCaseTable.h"
#include "core/TokenTextEmitter.h"
#include "model/TokenComparer.h"
#include "model/TokenSink.h"

class TSourceToken;
class TSourceTokenList;
class TLzSyntaxErrorList;

// One record per statement of the input, made by the facade after parsing; the parse tree is
// gone by the time the text is written.
struct TSimpleStmt {
    TSourceToken* startToken = nullptr;                // first token of the statement
    TSourceToken* endToken = nullptr;                  // last solid token, or its terminating semicolon
    TSourceToken* endTokenIncludingComment = nullptr;  // last token, comments counting as solid
    TSqlStatementType sqlStatementType = sstUnknown;
    bool isnotParsedOrParseError = false;
};

class TLzFormattedTextWriter {
public:
    // Scans a text into `out` (an owning list; tokens get their Container and posinlist) with a
    // fresh scanner of the facade's vendor. A failure may stop early: the tokens read so far are
    // compared, so a failure turns into a difference.
    using TCheckLexer = std::function<void(const std::u16string& text, TSourceTokenList& out)>;
    // The same scan without a list: each token goes to `each` as it is read (in an object valid
    // only during the call; `each` answers false to stop). Preferred over CheckLexer when set.
    // The text comes in the block it was written into, which stays unchanged during the call:
    // the scanner reads it in place (TLzCustomLexer::SetInputBlock) instead of copying it.
    using TCheckScanner = std::function<void(const TLzTextBlockRef& text, TLzTokenSink each)>;
    // The same scan filling no token object: each match goes to `each` as the scanner answers it
    // (TLzScannedToken: code, kinds, position and text, all the comparison reads). Preferred over
    // the other two when set.
    using TCheckTokenScanner = std::function<void(const TLzTextBlockRef& text, TLzScannedSink each)>;
    // Red, green and blue bytes of a highlight element's foreground colour (RTF colour table).
    using TElementColour = std::function<int(int element)>;

    explicit TLzFormattedTextWriter(TDbVendor vendor);

    std::u16string GenerateFormattedSql(TOutputFmt pouttype, TSourceTokenList& tokens,
                                        const std::vector<TSimpleStmt>& statements, std::u16string_view inputText,
                                        TLzSyntaxErrorList* errors);
    // The same text in the block it was written into (the facade keeps it there until its
    // tokens are gone, so that no copy of the script's size is ever made beside them).
    TLzTextBlockRef GenerateFormattedText(TOutputFmt pouttype, TSourceTokenList& tokens,
                                          const std::vector<TSimpleStmt>& statements, std::u16string_view inputText,
                                          TLzSyntaxErrorList* errors);
    // The same text written a few statements at a time (plain SQL output): BeginFormattedText,
    // then WriteFormattedStatements for the statements in order (the last of the text flagged
    // `last`), each time with the list the statements' tokens are in now, then
    // EndFormattedText, which answers the text. CheckWrittenText checks that text a piece at a
    // time as ValidatePPText checks the whole text (0: the same tokens): the text written from
    // output offset `fromOffset` on, read by `scan`, against the list's tokens from position
    // `fromToken` up to `toToken`; both move on to where the next piece starts (the scanner
    // leaves a match that may go on in the text written next for the next piece, and the tokens
    // not yet matched stay). `last` checks the rest of the text and of the tokens.
    void BeginFormattedText(TOutputFmt pouttype, TSourceTokenList& tokens, bool inputBlank, std::size_t sizeHint);
    void WriteFormattedStatement(const TSimpleStmt& statement, bool first, bool last, int num);
    std::size_t WrittenSize() const { return FFormattedSqlText.View().size(); }
    // Scans one piece of the written text, the text from `start` on, read in place and carrying
    // its state from the piece before; answers where the next piece starts, counted from `start`
    // (the piece's size once read to the end, `toEnd`). Each record goes to the comparer as the
    // scan reads it (a comparer is a TLzScannedSink too).
    using TCheckPieceScanner = std::function<std::size_t(const TLzTextBlockRef& text, std::size_t start, bool toEnd,
                                                         TPPTokenComparer& each)>;
    int CheckWrittenText(std::size_t& fromOffset, int& fromToken, int toToken, bool last,
                         const TCheckPieceScanner& scan, std::u16string& pmsg);
    TLzTextBlockRef EndFormattedText();
    // Appends to a text block, moving it to a block twice the size when it is out of room.
    static void AppendToText(TLzTextBlockRef& text, std::u16string_view more);
    // Writes one statement into the statement output.
    void WriteStatementText(const TSimpleStmt& pstmt, TOutputFmt pouttype, bool pisfirststmt, bool pislaststmt,
                            int pnum);

    // 0 when the formatted text holds the input's tokens (layout and letter case aside), else -1
    // with "(line,column)" and the first differing input token in pmsg.
    int ValidatePPText(std::u16string& pmsg);
    // The comparison itself, between the facade's token list and the scanned output.
    static int ComparePPTokens(const TSourceTokenList& input, const TSourceTokenList& output, bool removeComment,
                               std::u16string& pmsg);
    // The same comparison with a written text, as `scan` reads it (the check with CheckTokens):
    // CompareScannedPiece over the whole text as its last piece.
    static int CompareScannedText(const TSourceTokenList& input, const TLzTextBlockRef& output,
                                  const TCheckTokenScanner& scan, bool removeComment, std::u16string& pmsg);
    // The same comparison for one piece of a text checked a piece at a time (CheckWrittenText):
    // the input's tokens from `fromToken` up to `toToken`, left after the last one matched; the
    // piece's end as the scan answers it in `pieceEnd`. Output beyond those tokens differs. The
    // piece is `text` from `start` on.
    static int CompareScannedPiece(const TSourceTokenList& input, int& fromToken, int toToken, bool last,
                                   const TLzTextBlockRef& text, std::size_t start, std::size_t& pieceEnd,
                                   const TCheckPieceScanner& scan, bool removeComment, std::u16string& pmsg);
    // Options that drop or reorder tokens make the check meaningless.
    static bool IsPPCheckSkipped();

    const std::u16string& GetStatementOutput() const { return p4_goutputstr; }
    void ClearStatementOutput() { p4_goutputstr.clear(); }

    void WriteRtfHeader();
    void WriteRtfTrailer();

    // A token's column over the whole token list, and its layout length.
    static int TokenColumn(TSourceToken* token);
    // The column the next character of the plain SQL output goes to, a tab as wide as the
    // output's tabs; for the other formats the token's column over the token list.
    int OutputColumn(TSourceToken* token) const;
    static int TokenLayoutLength(const TSourceToken* token);

    TCheckLexer CheckLexer;
    TCheckScanner CheckScanner;
    TCheckTokenScanner CheckTokens;
    TElementColour ElementColour;
    TLzTokenTextEmitter& Emitter() { return FEmitter; }

private:
    void OutBreaks(int count, TOutputFmt f);
    void OutSpaces(int count, TOutputFmt f, bool indentation);
    void OutToken(TSourceToken* t, TOutputFmt f);
    // Code never follows a "--" comment on its line: a break goes in first, with the comment
    // line's indentation.
    bool BreakAfterLineComment(TOutputFmt f);
    // A token written from its marks (formatted mode); `breakBefore` and `spaceAfter` say whether
    // its own break-before and blanks after may be written.
    void WriteLaidOutToken(TSourceToken* t, TOutputFmt f, bool breakBefore, bool spaceAfter = true);
    int CurrentLineIndent() const;
    // The same road for the plain SQL text outside compact mode, which nearly every token of a
    // script takes: breaks, blanks and the token go straight into the statement output, with the
    // options read once per statement; it writes what WriteLaidOutToken writes there.
    void WritePlainLaidOutToken(TSourceToken* t, bool spaceAfter);
    // Blanks and line breaks between laid-out tokens, and comments the options remove, are not
    // laid out: true for them, after writing what stays of them (a kept blank, a comment's break).
    bool WriteUnlaidToken(TSourceToken* t, TOutputFmt f, bool removeComment);

    TDbVendor FDbVendor;
    TOutputFmt FOutFmt = ofSql;
    std::u16string_view FDoneText;  // the statements written before this one
    std::u16string p4_goutputstr;
    int p4_glinewidth = 0;
    TLzTokenTextEmitter FEmitter;
    // The letter case of each token type and object kind under this run's options.
    TLzTokenCaseTable FCaseRoads;

    // Generation state.
    TSourceTokenList* FTokens = nullptr;
    bool FInputBlank = true;
    TLzTextBlockRef FFormattedSqlText;
    TSourceToken* FPrevStatementEnd = nullptr;
    int FBreaksAfterPrev = 0;     // L: line breaks written right after the previous token
    bool FAfterLineComment = false;
    bool FWritingUnparsed = false;
    bool FPlainTabs = false;  // plain SQL indentation is written with tabs
};
