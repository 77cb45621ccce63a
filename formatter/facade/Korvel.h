// TCustomKorvel / TKorvel: the parser facade. One facade serves one vendor: it reads a text,
// has the vendor's registered dialect (model/Dialect.h) tokenize it and split the tokens into
// statements, lets each statement parse itself, lays the statements out and writes the laid-out
// tokens back as text. The run's state the dialect's passes work on is its TLzDialectRun base.
//
// Operations answer integers: 0 for success, the number of recorded errors when something was
// found, a negative number when nothing could be read; the detail is in the error records.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/LzComponent.h"
#include "core/LzTokenText.h"
#include "core/LzTypes.h"
#include "core/SourceTokenList.h"
#include "core/SubstitutionVars.h"
#include "model/DialectRun.h"
#include "model/StatementEvents.h"
#include "core/SyntaxError.h"
#include "model/TokenSink.h"

// Encoding of an output file; the ANSI set is written as UTF-8 (never through a code page).
enum TLzStreamCharSet : int { lzcsAnsi = 0, lzcsUnicode = 1, lzcsUnicodeSwapped = 2, lzcsUtf8 = 3 };

class TLzCustomLexer;
class TLzParserFactory;
class TLzStatementList;
class TLzWindowPasses;
class TCustomSqlStatement;
struct TSimpleStmt;
struct TCommandLineState;
class TPPTokenComparer;

// The statement events (TLzStatementEvents) set on the facade are handed to every statement the
// splitter adds (AddStatement).
class TCustomKorvel : public TLzComponent, public TLzStatementEvents, public TLzDialectRun {
public:
    using TOnTokenlizerTokenEvent = std::function<void(TCustomKorvel* sender, TSourceToken* token)>;
    using TOnTokenlizerTokenErrorEvent = std::function<void(TCustomKorvel* sender, TSourceToken* token)>;
    using TAfterTokenlizerEvent = std::function<void(TCustomKorvel* sender, TSourceTokenList* tokens)>;
    using TOnGetRawSqlStatementEvent =
        std::function<void(TCustomKorvel* sender, TSqlStatementType type, int startPos, int endPos)>;
    using TBeforeGenerateFormattedSQL = std::function<void(TCustomKorvel* sender)>;
    using TOnParserTokenErrorEvent =
        std::function<void(TCustomKorvel* sender, TSourceToken*& token, TDbVendor vendor,
                           const std::u16string& expectedTokens, TActionOnParseError& action, int& rollbackTokens,
                           bool& rollbackState)>;

    explicit TCustomKorvel(int pDbVendor);
    ~TCustomKorvel() override;

    using TLzDialectRun::DbVendor;
    using TLzDialectRun::Lexer;
    TLzParserFactory* ParserFactory() const { return fParserFactory.get(); }

    // Input: a file name, else a text given to SetSqlTextFromString, else the lines of SqlText.
    // Lines given after a text replace it.
    std::u16string Sqlfilename;
    std::vector<std::u16string> SqlText;
    // The input as one text (CR LF, CR or LF end a line; a final break adds no line). It is kept
    // as one text, not cut into SqlText lines, unless an input option rewrites lines.
    void SetSqlTextFromString(std::u16string_view text);

    // Output: the formatted text, and a file to write it to (empty: none). The facade keeps it as
    // one text, each line ended by CR LF; the lines are cut from it only when a host asks for
    // them, and from then on the lines are the output (a host may rewrite them).
    std::u16string FormattedSqlfilename;
    std::vector<std::u16string>& FormattedSqlText();
    // The lines joined with CR LF between them.
    std::u16string FormattedSqlAsString() const;
    // The formatted text, each line ended by CR LF (empty when nothing was formatted).
    std::u16string FormattedSql() const;
    // The same, handed over: the facade's output is left empty.
    std::u16string TakeFormattedSql();
    // The same in a text block: the writer's own block when the output is still the one it
    // wrote (no copy), else a block made from the output text.
    TLzTextBlockRef TakeFormattedBlock();
    bool FCheckSyntaxOnly = false;
    TLzStreamCharSet StreamCharSet = lzcsAnsi;
    // Stored for a host; nothing in the library reads them.
    int LzCodePage = 0;
    bool KeepSqlWhenPp = false;
    // The text before the first statement that a host may want kept apart: always empty here.
    std::u16string HeaderSourceCode() const { return {}; }

    // Errors.
    int ErrorCount() const { return FErrors.ErrorCount(); }
    const TLzSyntaxErrorList& Errors() const { return FErrors; }
    TLzSyntaxErrorList& MutableErrors() { return FErrors; }
    std::u16string ErrorMessages() const { return FErrors.ErrorMessages(); }
    bool IsPPError() const { return FErrors.HasType(spPpError); }
    bool IsPPDifferenceText() const { return FErrors.HasType(spPpDifferenceText); }
    bool IsPPException() const { return false; }
    int IncErrorCount() { return FErrors.IncErrorCount(); }
    // The reporting callback handed to the scanner and the parsers.
    TActionOnParseError OnParseError(TSyntaxParseError type, const std::u16string& message,
                                     const std::u16string& errorstr, int line, int column);
    void CopyStatementErrors(TCustomSqlStatement* stmt);


    // About this many code units of a longer input are tokenized, laid out, written and freed at
    // a time, so that the memory a script needs does not grow with its length; 0 (the default):
    // the whole text at once. Plain SQL output only, and only without the tokenizer and
    // statement events (a host that sets one is handed the whole list). The answer and the
    // errors are the same either way; after a run in windows the token list holds the last
    // window's tokens only. The library entry formats in windows of kDefaultStatementWindow.
    static const std::size_t kDefaultStatementWindow;
    void SetStatementWindow(std::size_t codeUnits) { FStatementWindow = codeUnits; }
    std::size_t StatementWindow() const { return FStatementWindow; }
    // Whether the last PrettyPrint ran in windows (else the whole text at once).
    bool FormattedInWindows() const { return FFormattedInWindows; }

    bool IsProcessSubstitutionVar = false;
    // The host's handler for the substitution variables (&name) of the input; readsql puts the
    // values it supplies in place before the text is tokenized (only with
    // IsProcessSubstitutionVar, which is on for Oracle).
    TOnSubstitutionVarEvent OnSubstitutionVar;
    bool IsQMarkToIdent() const { return FIsQMarkToIdent; }
    void SetIsQMarkToIdent(bool v);
    char16_t DelimiterChar() const { return FDelimiterChar; }
    void SetDelimiterChar(char16_t c);
    const std::u16string& customized_keywords() const { return Fcustomized_keywords; }
    const std::u16string& customized_nonkeywords() const { return Fcustomized_nonkeywords; }
    void Setcustomized_keywords(const std::u16string& v);
    void Setcustomized_nonkeywords(const std::u16string& v);

    // Events.
    TOnTokenlizerTokenEvent OnTokenlizerToken;
    TOnTokenlizerTokenErrorEvent OnTokenlizerTokenError;
    TAfterTokenlizerEvent AfterTokenlizer;
    TOnGetRawSqlStatementEvent OnGetRawSqlStatement;
    TBeforeGenerateFormattedSQL BeforeGenerateFormattedSQL;
    TOnParserTokenErrorEvent OnParserTokenError;
    // After Parse has parsed every statement.
    std::function<void(TCustomKorvel*)> AfterParseSql;

    // The stages.
    int readsql();
    int GetRawSqlStatements();
    int SQLTextToTokenList();
    int Parse();
    int ParseSqlStatements() { return Parse(); }
    int CheckSyntax() { return Parse(); }
    int PrettyPrint() { return ppv4(ofSql); }
    int ppv4(TOutputFmt pouttype);
    // The pipeline in an HTML span or font format (any other gives ofhtml), or in an RTF format
    // (any other gives ofrtf); the formatted text as one text, each line ended by CR LF.
    std::u16string ToHtml(TOutputFmt phtmltype = ofhtml);
    std::u16string ToRTF(TOutputFmt prtftype = ofrtf);
    // The pipeline in oftxtmodifycase: the text as typed, with only the case options applied.
    std::u16string ToTextModifyCaseOnly();
    // The pipeline in a code-language format with OutputVarname set to pcVar for the run: the
    // statements as strings of the language (KorvelOutput.cpp); Pro*C and Pro*COBOL take no name.
    std::u16string ToCodeLanguage(const std::u16string& pcVar, TOutputFmt format);
    std::u16string ToCSharp(const std::u16string& pcVar);
    std::u16string ToCSharpStringBuilder(const std::u16string& pcVar);
    std::u16string ToVb(const std::u16string& pcVar);
    std::u16string ToVbStringBuilder(const std::u16string& pcVar);
    std::u16string ToJava(const std::u16string& pcVar);
    std::u16string ToJavaStringBuffer(const std::u16string& pcVar);
    std::u16string ToVc(const std::u16string& pcVar);
    std::u16string ToPascal(const std::u16string& pcVar);
    std::u16string ToPhp(const std::u16string& pcVar);
    std::u16string ToProc();
    std::u16string ToProCobol();
    int ppv3(TOutputFmt pouttype) { return ppv4(pouttype); }

    // Lexes a text into a given token list with no tokenizing pass; new tokens are owned by
    // aowner (or by the list when it owns its tokens).
    // detectCommandLines reads SQL*Plus command lines as the Oracle pass does (for the output
    // check); nothing is re-coded.
    void ParseStrToTokenList(TLzComponent* aowner, const std::u16string& str, TSourceTokenList* pstl,
                             TCodeSource pCodeSource, bool detectCommandLines = false);
    // The same scan without a list: each token is handed to `each` (which answers false to stop)
    // in one reused object, valid only during the call.
    void ScanStr(const std::u16string& str, bool detectCommandLines, TLzTokenSink each);
    // The same over a text block, read in place.
    void ScanText(const TLzTextBlockRef& text, bool detectCommandLines, TLzTokenSink each);
    // The same scan filling no token object: each match goes to `each` as the scanner answers
    // it (what the output check reads: code, kinds, position and text).
    void ScanTokens(const TLzTextBlockRef& text, bool detectCommandLines, TLzScannedSink each);
    // The same scan of a text read a piece at a time, SQL*Plus command lines detected: the piece
    // is `text` from `start` on, read in place; `lines` carries the command-line tracking from
    // the piece before, so that each piece is read as the scan of the whole text reads it there.
    // Unless `toEnd`, a match that reaches the end of the piece (which the text after it may
    // lengthen) is left unread: answers where the next piece's scan starts, counted from `start`
    // (the piece's size once read to its end). Blanks may be left out where
    // the piece goes on after them (TLzCustomLexer::SetBlanksPassedOver), and so may line breaks
    // where the command-line tracking reads them only as line ends (SetBreaksPassedOver).
    // Words may come back as names (SetWordsUnclassified) where the tracking reads no code.
    std::size_t ScanTokensPiece(const TLzTextBlockRef& text, std::size_t start, TCommandLineState& lines,
                                bool toEnd, TLzScannedSink each);
    // The same handing each record to the output check's comparer, called in line.
    std::size_t ScanTokensPiece(const TLzTextBlockRef& text, std::size_t start, TCommandLineState& lines,
                                bool toEnd, TPPTokenComparer& each);
    // What the last scan that read a text to its end (ScanTokens, or ScanTokensPiece to the end)
    // learnt of the text's last token on the way: whether it is a literal or comment left open.
    // The output check reads every token of the written text, so the writer's text need not be
    // scanned again for it.
    struct TScanEnd {
        const char16_t* data = nullptr;
        std::size_t size = 0;
        int open = -1;  // 1 open, 0 not, -1 not known (a scanner that does not tell)
        // The answer for this text; -1 unless the scan read exactly this text.
        int OpenFor(std::u16string_view text) const
        {
            return data && text.data() == data && text.size() == size ? open : -1;
        }
    };
    const TScanEnd& ScanEnd() const { return FScanEnd; }

    // A word of the SQL*Plus command table (Oracle only).
    bool IsSqlplusCmd(const std::u16string& word) const;

    // Keyword retried as identifier: a keyword token the grammar rejected is re-read once as an
    // identifier (not IDENTITY under T-SQL); anything else aborts.
    void On_ParserTokenErrorKeywordToIdent(TCustomKorvel* sender, TSourceToken*& token, TDbVendor vendor,
                                           const std::u16string& expectedTokens, TActionOnParseError& action,
                                           int& rollbackTokens, bool& rollbackState);

    // Secondary outputs (not used by FormatSQL). _getrawtext: the statements' texts without
    // comments, separated by a "-------" line. XmlText: parses, then the script as XML with each
    // statement's XML text, or the error messages.
    std::u16string _getrawtext() const;
    // After Parse: every statement's text rebuilt from its parse (with its comments and blanks),
    // or a line break and its error messages when it has errors.
    std::u16string GetTextFromParseTree();
    // Layout-order check: every token (line breaks and blanks aside, up to the first end token)
    // must carry the next running number in pppos; each run of misplaced tokens is reported once
    // (as an spPpError record and a line of pStr). Answers the number of runs.
    int CheckIterate(std::u16string& pStr);
    std::u16string XmlText();

    // Offered for a parser-token hook (never installed by the library): TABLE right after FROM
    // is read as a name, except under Oracle before "(" (FROM TABLE(collection)).
    void EH_IgnoreTableKeyword(TCustomKorvel* sender, TSourceToken*& token, TDbVendor vendor);

    // Registering a split statement (once: registering the last one again does nothing).
    void AddStatement(TCustomSqlStatement* stmt) override;
    bool IsLastStatement(const TCustomSqlStatement* stmt) const;

protected:
    void Tokenize();
    // Puts the input's own line breaks back inside string literals and quoted names (the tokens
    // from a list position on).
    void RestoreLiteralLineBreaks(int from);
    bool LiteralLineBreaksToRestore() const;
    int SplitStatements();
    void FreeStatements();
    // Statement-level passes of the pipeline.
    void BreakBetweenStatements(std::vector<TSimpleStmt>& stmts, TOutputFmt pouttype);
    // One statement's part of it (`first`: the text's first statement).
    void BreakBeforeStatement(TSimpleStmt& s, bool first, TOutputFmt pouttype);
    // The text's last statement: no line break after it, unless it is a SQL*Plus command line
    // ending in "-" and comments follow (the empty line before them is what ends the command).
    void BreakAfterLastStatement(TSimpleStmt& last);
    // Parses and lays out the statement at index i of the statement list, frees it and answers
    // its record.
    TSimpleStmt LayOutStatement(int i);
    void MarkUnparsedText(const TSimpleStmt& rec);
    // The pipeline a window of statements at a time (KorvelWindow.cpp): only where the answer is
    // the one the whole-text run gives; kNotInWindows when the text is to be formatted at once
    // (the facade is then as before the call).
    static constexpr int kNotInWindows = -1000;
    bool CanFormatInWindows(TOutputFmt pouttype) const;
    int ppv4InWindows(TOutputFmt pouttype);
    // The stages' state of one such run and its steps.
    class TWindowRun;
    void JoinSetStatements(std::vector<TSimpleStmt>& stmts);
    // Writes the output to FormattedSqlfilename (UTF-16 for the Unicode stream sets, else UTF-8)
    // through a temporary file; a failure is recorded as an error, the output kept.
    void SaveFormattedSql(bool withNotice);
    // The text of Sqlfilename; false (with an error record) when it cannot be read.
    bool ReadInputFile(std::u16string& text);
    // Makes the writer's text the output (ended by CR LF) and saves it where asked; answers the
    // error count.
    // `endsOpen` is what the output check learnt of the text's end (TScanEnd::OpenFor); -1 asks
    // the text itself.
    int TakeWrittenText(TLzTextBlockRef written, int endsOpen = -1);
    // Takes the output into its text form (joining lines a host asked for or wrote).
    std::u16string& FormattedTextForm();

private:
    // Records in FScanEnd what the last match of a scan that read `text` to its end tells.
    void NoteScanEnd(const TLzTextBlockRef& text, TTokenType lastType, std::u16string_view lastText);
    // ScanTokensPiece's loop, for a sink or for the comparer itself.
    template <class Sink>
    std::size_t ScanPieceTo(const TLzTextBlockRef& text, std::size_t start, TCommandLineState& lines, bool toEnd,
                            Sink& each);
    // A fresh scanner of the vendor reading a text in place (the text outlives the scanner), with
    // the facade's scanner settings.
    std::unique_ptr<TLzCustomLexer> NewStringLexer(const std::u16string& str) const;
    // Makes the input text a copy of `text` (empty: none).
    void SetInputText(std::u16string_view text);
    // The input text cut into SqlText lines (for the options and handlers that rewrite lines).
    void InputTextToLines();
    // The scanner set to read the input text, and the token list emptied.
    void StartScanner();
    void RecordTokenizerError(TSourceToken* token) override;
    void TokenRead(TSourceToken* token) override;

    std::unique_ptr<TLzParserFactory> fParserFactory;
    // The output in one of two forms: the text (FFormattedAsText) or its lines.
    std::vector<std::u16string> FFormattedSqlText;
    std::u16string FFormattedText;
    bool FFormattedAsText = false;
    // The writer's output while it still sits in the block it was written into (taken into
    // FFormattedText when a host first asks for the text or its lines).
    TLzTextBlockRef FFormattedBlock;
    // FFormattedText made from FFormattedBlock, when a block is held.
    void TakeOutputFromBlock();
    // The input text, in the block the scanner reads and the tokens' texts point into.
    TLzTextBlockRef FInputText;
    // The line breaks of the text given to SetSqlTextFromString, one per break in order: '\n' for
    // LF, '\r' for a lone CR, 0 for CR LF; FInputBreaksLines is the SqlText line count they
    // belong to (0 while the input is that text, not lines).
    std::u16string FInputBreaks;
    std::size_t FInputBreaksLines = 0;
    // The input is the text given to SetSqlTextFromString, held in FInputText.
    bool FInputFromText = false;
    std::size_t FStatementWindow = 0;
    bool FFormattedInWindows = false;
    TScanEnd FScanEnd;
    bool FIsQMarkToIdent = true;
    char16_t FDelimiterChar = u';';
    std::u16string Fcustomized_keywords;
    std::u16string Fcustomized_nonkeywords;
};

class TKorvel : public TCustomKorvel {
public:
    using TCustomKorvel::TCustomKorvel;
};
