/*
 * Runs SQL text through reading, scanning, splitting into statements, layout and writing, and
 * keeps the result for the host. Input ends up in one shared text block; the run calls nest, ppv4
 * or Parse calling GetRawSqlStatements, which calls SQLTextToTokenList, which calls readsql.
 * Statements are owned by the statement list, while the laid-out tokens stay in the source token
 * list until the writer has read them. The output rests in a block, a text or a list of lines, and
 * the accessors turn one form into another on demand, dropping the old one. A negative result
 * means the run stopped early; otherwise the result is the number of errors.
 */
#include "facade/Korvel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/FmtOpt.h"
#include "tree/LayoutNodeEngine.h"
#include "core/LzConsts.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SpareTokenRecords.h"
#include "core/SubstitutionVars.h"
#include "model/CustomSqlStatement.h"
#include "model/Dialect.h"
#include "facade/FormatFacade.h"
#include "facade/FormattedText.h"
#include "facade/LayoutPasses.h"
#include "facade/StatementRecord.h"
#include "model/LzCustomLexer.h"
#include "model/ParserFactory.h"
#include "model/SqlCmds.h"
#include "model/StatementList.h"

namespace {

// Whether none of the four characters at `at` is below U+000E, so none is a CR or LF: a text is
// searched for its line ends four characters at a time (the test for a lane below a bound that
// every lane's top bit clears).
bool NoLineEndInFour(const char16_t* at)
{
    // The copy through memcpy is needed because `at` may lie at an address not aligned for 64
    // bits. A borrow can reach a higher lane only from a lane below the bound, so a zero result is
    // exact. A tab, U+0009, also fails the test; callers then look at single characters, so that
    // costs time but not correctness.
    std::uint64_t x;
    std::memcpy(&x, at, sizeof x);
    return ((x - 0x000E000E000E000Eull) & ~x & 0x8000800080008000ull) == 0;
}

std::u16string Widen(const std::string& s)
{
    // Messages of the library are ASCII.
    return std::u16string(s.begin(), s.end());
}

// Lines of a text: CR LF, CR and LF end a line; a final line break adds no empty line.
std::vector<std::u16string> SplitLines(std::u16string_view text)
{
    // Two passes: the first counts the breaks so that the vector is allocated once, the second
    // cuts. The CR of a CR LF is not counted, because its LF is: "a\r\nb" counts 1 and reserves 2.
    std::vector<std::u16string> lines;
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) ++breaks;
    lines.reserve(breaks + 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // The LF of a pair is stepped over here, otherwise it would end a second, empty line.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Only text after the last break makes a further line: "a\n\nb" gives "a", "" and "b", while
    // "a\n" gives just "a" and an empty text gives no lines.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool IsCodeOutputFormat(TOutputFmt f)
{
    // BreakBeforeStatement removes the break after a statement for these formats; a format not
    // listed keeps that break.
    switch (f) {
    case ofCsharp:
    case ofCsharpsbd:
    case ofvb:
    case ofvbsbd:
    case ofjava:
    case ofjavasbf:
    case ofvc:
    case ofpascal:
    case ofphp:
    case ofproc:
    case ofprocobol: return true;
    default: return false;
    }
}

// The solid token before a list position, comments counting as solid.
TSourceToken* SolidOrCommentBefore(TSourceTokenList* list, int pos)
{
    // Walks towards the start of the list, passing blanks and tokens whose code is 0. The result
    // is null when nothing else precedes `pos`, as at the first statement.
    for (int i = pos - 1; i >= 0; --i) {
        TSourceToken* t = list->GetItem(i);
        if (t->TokenCode != 0 && !IsWhiteTokenType(t->TokenType)) return t;
    }
    return nullptr;
}

}  // namespace

// The lexer may be absent, so settings are kept in fields and copied to it when it exists. The
// default error handler captures `this`, so a copy of it placed in another object would still call
// this one.
TCustomKorvel::TCustomKorvel(int pDbVendor)
    : TLzComponent(nullptr), TLzDialectRun(static_cast<TDbVendor>(pDbVendor))
{
    FDelimiterChar = Dialect().DelimiterChar();
    IsProcessSubstitutionVar = Dialect().ReadsSqlplusCommands();
    fParserFactory = std::make_unique<TLzParserFactory>(FDbVendor);
    if (fLexer) {
        fLexer->isqmarktoident = FIsQMarkToIdent;
        fLexer->DelimiterChar = FDelimiterChar;
    }
    OnParserTokenError = [this](TCustomKorvel* sender, TSourceToken*& token, TDbVendor vendor,
                                const std::u16string& expected, TActionOnParseError& action, int& rollbackTokens,
                                bool& rollbackState) {
        On_ParserTokenErrorKeywordToIdent(sender, token, vendor, expected, action, rollbackTokens, rollbackState);
    };
}

TCustomKorvel::~TCustomKorvel()
{
    // The statements go before the token list is emptied, since their own lists point at tokens.
    const TLzRunScope runScope(fRun);
    FreeStatements();
    FSourceTokenList->Clear();
}

void TCustomKorvel::FreeStatements()
{
    // Slots may be null after LayOutStatement has deleted their statements, and deleting null does
    // nothing. The current statement may be one of those deleted here, so its pointer is cleared
    // too.
    for (int i = 0; i < FSqlStatements->Count(); ++i) delete FSqlStatements->GetStatement(i);
    FSqlStatements->Clear();
    gCurrentSqlStatement = nullptr;
}

void TCustomKorvel::SetSqlTextFromString(std::u16string_view text)
{
    // The text becomes the input text itself, its line breaks made CR LF: no list of lines and
    // no second copy joined from them.
    SqlText.clear();
    // One character is kept for each break of the input: LF for a lone LF, CR for a lone CR and
    // NUL for a CR LF pair. The original breaks can so be told apart after the text itself has
    // been made uniform.
    FInputBreaks.clear();
    const std::size_t n = text.size();
    std::size_t added = 0;  // a lone CR or LF becomes two characters
    for (std::size_t i = 0; i < n; ++i) {
        while (i + 4 <= n && NoLineEndInFour(text.data() + i)) i += 4;
        // Skipping by fours may land exactly on the end, where text[i] must not be read.
        if (i >= n) break;
        if (text[i] == u'\n') {
            FInputBreaks += u'\n';
            ++added;
        } else if (text[i] == u'\r') {
            const bool pair = i + 1 < n && text[i + 1] == u'\n';
            FInputBreaks += pair ? u'\0' : u'\r';
            if (pair)
                ++i;
            else
                ++added;
        }
    }
    // A last line without a break gets one, as every line of the input text has. The text is
    // built in the block the scanner reads and the tokens share: the input is held once.
    const bool lastOpen = n > 0 && text[n - 1] != u'\n' && text[n - 1] != u'\r';
    // A text whose breaks are all CR LF already, the last line included, is taken whole. An empty
    // text comes this way as well.
    if (added == 0 && !lastOpen) {
        SetInputText(text);
    } else {
        // The capacity is exact. For "a\nb\r\nc", n is 6, the lone LF adds 1 and the open last
        // line adds 2, which makes the 9 characters of "a\r\nb\r\nc\r\n".
        TLzTextBlock* block = TLzTextBlock::Make({}, n + added + (lastOpen ? 2 : 0));
        const std::u16string_view all = text;
        std::size_t from = 0;
        for (std::size_t i = 0; i < n; ++i) {
            while (i + 4 <= n && NoLineEndInFour(text.data() + i)) i += 4;
            if (i >= n) break;
            const char16_t c = text[i];
            if (c != u'\n' && c != u'\r') continue;
            // Copies the run since the last break in one go, then writes the uniform break in
            // place of the one found.
            block->AppendInPlace(all.substr(from, i - from));
            block->AppendInPlace(kLzCrLf);
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            from = i + 1;
        }
        block->AppendInPlace(all.substr(from));
        if (lastOpen) block->AppendInPlace(kLzCrLf);
        FInputText = TLzTextBlockRef(block);
    }
    // Tells readsql that the block is the input and that SqlText holds nothing to read.
    FInputFromText = true;
    // The breaks belong to no lines of SqlText: they are the input text's.
    FInputBreaksLines = 0;
}

void TCustomKorvel::SetInputText(std::u16string_view text)
{
    // An empty text is held as an empty reference, not as a block of no characters.
    FInputText = text.empty() ? TLzTextBlockRef() : TLzTextBlockRef(TLzTextBlock::Make(text));
}

void TCustomKorvel::InputTextToLines()
{
    // Does nothing when the lines are already the input. Otherwise the line count is noted, which
    // ties the recorded breaks to the lines of SqlText. The block is left in place; readsql drops
    // it afterwards.
    if (!FInputFromText) return;
    SqlText = SplitLines(FInputText.View());
    FInputBreaksLines = SqlText.size();
    FInputFromText = false;
}

// Formatted text is written with CR LF between lines; a lone CR or LF in it belongs to a literal.
static std::vector<std::u16string> SplitAtCrLf(std::u16string_view text)
{
    // Unlike SplitLines, a lone LF stays inside its line: "a\nb\r\nc" gives the two lines "a\nb"
    // and "c". Text after the last CR LF becomes a line of its own.
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find(u"\r\n"); at != std::u16string_view::npos; at = text.find(u"\r\n", start)) {
        lines.emplace_back(text.substr(start, at - start));
        start = at + 2;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

namespace {

const char16_t kCheckSyntaxOnlyLine[] = u"Current status is check syntax only,no formatted sql outputted!";

bool EndsInCrLf(const std::u16string& s) { return s.size() >= 2 && s[s.size() - 2] == u'\r' && s.back() == u'\n'; }

// Lines each ended by CR LF.
std::u16string JoinLinesEnded(const std::vector<std::u16string>& lines)
{
    // The size is summed first, two characters a line for the break, so that the text is allocated
    // once.
    std::size_t size = 0;
    for (const std::u16string& l : lines) size += l.size() + 2;
    std::u16string text;
    text.reserve(size);
    for (const std::u16string& l : lines) {
        text += l;
        text += u"\r\n";
    }
    return text;
}

}  // namespace

void TCustomKorvel::TakeOutputFromBlock()
{
    // Moves the output from block form to text form and releases the block. Without a block the
    // text or the lines already hold the output and are left alone.
    if (!FFormattedBlock.Get()) return;
    FFormattedText.assign(FFormattedBlock.View());
    FFormattedBlock = TLzTextBlockRef();
    FFormattedSqlText.clear();
    FFormattedAsText = true;
}

std::vector<std::u16string>& TCustomKorvel::FormattedSqlText()
{
    // The returned reference is to the held output itself, so a caller that changes or moves the
    // lines changes what later calls see.
    if (FFormattedBlock.Get() && !FCheckSyntaxOnly) {
        // Cut straight from the writer's block, which then goes.
        FFormattedSqlText = SplitAtCrLf(FFormattedBlock.View());
        FFormattedBlock = TLzTextBlockRef();
        // Swapping with an empty string gives the memory back, where clear() could keep the
        // capacity.
        std::u16string().swap(FFormattedText);
        FFormattedAsText = false;
        return FFormattedSqlText;
    }
    // A block can still be present here only in check-syntax-only mode; its text is then dropped
    // below in favour of the fixed line.
    TakeOutputFromBlock();
    if (FCheckSyntaxOnly) {
        std::u16string().swap(FFormattedText);
        FFormattedAsText = false;
        FFormattedSqlText = {kCheckSyntaxOnlyLine};
    } else if (FFormattedAsText) {
        // Cut once; the text goes, so that the output is never held twice.
        FFormattedSqlText = SplitAtCrLf(FFormattedText);
        std::u16string().swap(FFormattedText);
        FFormattedAsText = false;
    }
    return FFormattedSqlText;
}

std::u16string& TCustomKorvel::FormattedTextForm()
{
    TakeOutputFromBlock();
    // Lines are joined back only when they are the held form. The joining ends the last line with
    // CR LF as well.
    if (!FFormattedAsText) {
        FFormattedText = JoinLinesEnded(FFormattedSqlText);
        FFormattedSqlText.clear();
        FFormattedAsText = true;
    }
    return FFormattedText;
}

std::u16string TCustomKorvel::FormattedSqlAsString() const
{
    // Leaves the held form as it is and returns a copy without the final break: "a\r\nb\r\n" gives
    // "a\r\nb". The two characters are taken off only after the ending has been confirmed, so a
    // text shorter than two does not underflow.
    if (FFormattedBlock.Get()) {
        const std::u16string_view text = FFormattedBlock.View();
        return std::u16string(text.substr(0, text.size() - (text.size() >= 2 && text.substr(text.size() - 2) == u"\r\n" ? 2 : 0)));
    }
    if (FFormattedAsText)
        return FFormattedText.substr(0, FFormattedText.size() - (EndsInCrLf(FFormattedText) ? 2 : 0));
    std::u16string s;
    for (std::size_t i = 0; i < FFormattedSqlText.size(); ++i) {
        if (i > 0) s += u"\r\n";
        s += FFormattedSqlText[i];
    }
    return s;
}

std::u16string TCustomKorvel::FormattedSql() const
{
    // Gives a copy with the final line break kept and changes no state, so it can be called
    // repeatedly, unlike TakeFormattedSql.
    if (FCheckSyntaxOnly) return std::u16string(kCheckSyntaxOnlyLine) + u"\r\n";
    if (FFormattedBlock.Get()) return std::u16string(FFormattedBlock.View());
    return FFormattedAsText ? FFormattedText : JoinLinesEnded(FFormattedSqlText);
}

std::u16string TCustomKorvel::TakeFormattedSql()
{
    // In check-syntax-only mode the fixed line is returned and the held output is not touched.
    if (FCheckSyntaxOnly) return FormattedSql();
    std::u16string text = std::move(FormattedTextForm());
    // A moved-from string has no specified content, so it is cleared. The text form stays marked
    // as held, and a second call therefore returns an empty text.
    FFormattedText.clear();
    return text;
}

TLzTextBlockRef TCustomKorvel::TakeFormattedBlock()
{
    // The writer's block is handed over without copying its characters. If the output has already
    // been turned into text or lines, a new block is made from it, and an empty output gives an
    // empty reference.
    if (!FCheckSyntaxOnly && FFormattedBlock.Get()) return std::move(FFormattedBlock);
    const std::u16string text = TakeFormattedSql();
    return TLzTextBlockRef(text.empty() ? nullptr : TLzTextBlock::Make(text));
}

void TCustomKorvel::SetIsQMarkToIdent(bool v)
{
    // Kept in the field and passed on at once, so that facade and lexer agree whichever moment the
    // host sets it. The setters below work in the same way.
    FIsQMarkToIdent = v;
    if (fLexer) fLexer->isqmarktoident = v;
}

void TCustomKorvel::SetDelimiterChar(char16_t c)
{
    FDelimiterChar = c;
    if (fLexer) fLexer->DelimiterChar = c;
}

void TCustomKorvel::Setcustomized_keywords(const std::u16string& v)
{
    Fcustomized_keywords = v;
    // The second argument tells the lexer which list this is: true for words to treat as keywords,
    // false for words that are not.
    if (fLexer) fLexer->customizeKeyword(v, true);
}

void TCustomKorvel::Setcustomized_nonkeywords(const std::u16string& v)
{
    Fcustomized_nonkeywords = v;
    if (fLexer) fLexer->customizeKeyword(v, false);
}

TActionOnParseError TCustomKorvel::OnParseError(TSyntaxParseError type, const std::u16string& message,
                                                const std::u16string& errorstr, int line, int column)
{
    // An spmssqlrecover error is recorded only while the error count is 0; behind another error it
    // is dropped. The answer is aopContinue in either case, so the caller is asked to go on.
    if (type == spmssqlrecover && FErrors.ErrorCount() > 0) return aopContinue;
    FErrors.Add(type, errorstr, message, line, column);
    return aopContinue;
}

void TCustomKorvel::CopyStatementErrors(TCustomSqlStatement* stmt)
{
    if (stmt) FErrors.CopyFrom(stmt->Errors());
}

int TCustomKorvel::readsql()
{
    // Input is chosen in the order file, lines in SqlText, text set earlier. A result of 0 means
    // the scanner has been started; on failure the error count is returned, which
    // SQLTextToTokenList turns negative.
    const TLzRunScope runScope(fRun);
    FreeStatements();
    if (!Sqlfilename.empty()) {
        std::u16string text;
        if (!ReadInputFile(text)) {
            // Input left from an earlier call is forgotten, so that it is not taken for the
            // content of the unreadable file.
            FInputText = TLzTextBlockRef();
            FInputFromText = false;
            return FErrors.ErrorCount();
        }
        SetSqlTextFromString(text);
    } else if (!SqlText.empty()) {
        // Lines a host gave after (or instead of) a text are the input.
        FInputFromText = false;
    }
    const bool substitute = OnSubstitutionVar && IsProcessSubstitutionVar;
    const bool trimLines = GlobalFmtOpt && GlobalFmtOpt->TrimQuotedCharOfEachLine();
    const bool joinLines = GlobalFmtOpt && GlobalFmtOpt->RemoveLinebreakBeforeParse();
    // Rewriting the input works on its lines.
    if (substitute || trimLines || joinLines) InputTextToLines();
    // With nothing to rewrite, the block goes to the scanner as it is and no list of lines is
    // built.
    if (FInputFromText) {
        if (FInputText.View().empty()) {
            FErrors.AddHint(u"No sql statement!");
            return FErrors.ErrorCount();
        }
        StartScanner();
        return 0;
    }
    // From here on the lines are the input, and a new block is built from them below.
    FInputText = TLzTextBlockRef();
    if (substitute && !SqlText.empty()) {
        try {
            // Substitution works on the whole text, joined with CR LF. The lines are cut again
            // only if the text changed, and then SqlText itself is replaced, whereas trimming and
            // joining work on a copy.
            std::u16string whole;
            for (std::size_t i = 0; i < SqlText.size(); ++i) {
                if (i > 0) whole += u"\r\n";
                whole += SqlText[i];
            }
            TSubStitutionVarProcess process;
            process.SetSubstitutionVarProcessEvent(OnSubstitutionVar);
            process.SetSqlText(whole);
            process.ProcessIt();
            if (process.SqlText() != whole) SqlText = SplitLines(process.SqlText());
        } catch (const std::exception& e) {
            FErrors.AddHint(u"process substitution error: " + Widen(e.what()));
            return FErrors.ErrorCount();
        }
    }
    if (SqlText.empty()) {
        FErrors.AddHint(u"No sql statement!");
        return FErrors.ErrorCount();
    }
    // The lines are copied only when an option rewrites them.
    std::vector<std::u16string> rewritten;
    if (trimLines || joinLines) rewritten = SqlText;
    std::vector<std::u16string>& lines = trimLines || joinLines ? rewritten : SqlText;
    if (trimLines) {
        // Blanks, control characters and the quote character are taken off both ends in any
        // mixture. With a double quote as that character, the line "select a, " in its quotes
        // becomes select a, without the space. A line of nothing else becomes empty.
        const char16_t q = GlobalFmtOpt->QuotedCharOfEachLine();
        for (std::u16string& l : lines) {
            std::size_t b = 0, e = l.size();
            while (b < e && (l[b] < 33 || l[b] == q)) ++b;
            while (e > b && (l[e - 1] < 33 || l[e - 1] == q)) --e;
            l = l.substr(b, e - b);
        }
    }
    // Joining must follow trimming: the quotes at the ends of a line can be found only while the
    // lines are apart.
    if (joinLines) {
        std::u16string joined;
        for (const std::u16string& l : lines) joined += l;
        lines = {joined};
    }
    // Each line takes its length plus 2 for CR LF, so "ab" and "c" need 7 characters and the block
    // is filled exactly.
    std::size_t total = 0;
    for (const std::u16string& l : lines) total += l.size() + 2;
    TLzTextBlock* block = TLzTextBlock::Make({}, total);
    for (const std::u16string& l : lines) {
        block->AppendInPlace(l);
        block->AppendInPlace(kLzCrLf);
    }
    FInputText = TLzTextBlockRef(block);
    StartScanner();
    return 0;
}

// The last step of both input paths in readsql. The lexer reads the shared block and reports its
// errors through OnParseError. The state of an earlier run is reset here: the SQL*Plus flag, the
// tokens, and the list position, which goes to -1, ahead of the first token.
void TCustomKorvel::StartScanner()
{
    if (fLexer) {
        fLexer->SetInputBlock(FInputText);
        fLexer->OnParseErrorHandle = [this](TSyntaxParseError t, const std::u16string& m, const std::u16string& e,
                                            int32_t x, int32_t y) { return OnParseError(t, m, e, x, y); };
        fLexer->Setinsqlpluscmd(false);
    }
    FSourceTokenList->Clear();
    FSourceTokenList->SetCurpos(-1);
}

int TCustomKorvel::SQLTextToTokenList()
{
    const TLzRunScope runScope(fRun);
    FErrors.Clear();
    const int r = readsql();
    // The sign is turned because callers treat a negative result as failure: 2 errors while
    // reading come back as -2.
    if (r > 0) return -r;
    if (r < 0) {
        FErrors.AddHint(u"Fatal error while read input!");
        return -1;
    }
    try {
        Tokenize();
    } catch (const std::exception& e) {
        FErrors.AddHint(u"Tokenlizer error: " + Widen(e.what()), spTokenlize);
        return -1;
    }
    return 0;
}

int TCustomKorvel::GetRawSqlStatements()
{
    const TLzRunScope runScope(fRun);
    const int r = SQLTextToTokenList();
    if (r != 0) return r;
    // The dialect's split may throw. The exception ends here as a recorded error and -1, so that
    // Parse and ppv4 need only test the sign of the result.
    try {
        return SplitStatements();
    } catch (const std::exception& e) {
        // The statement being collected is kept with the others so that it is freed with them.
        AddStatement(gCurrentSqlStatement);
        FErrors.AddHint(u"Fatal error(123):" + Widen(e.what()), spFatalError);
        return -1;
    }
}

void TCustomKorvel::RecordTokenizerError(TSourceToken* token)
{
    // The host is called before the token type is overwritten, so it still sees the type the
    // scanner gave.
    if (OnTokenlizerTokenError) OnTokenlizerTokenError(this, token);
    FErrors.Add(spTokenlize, token->SourceCode, u"Error when tokenlize", token->XPosition, token->YPosition);
    token->TokenType = ttTokenlizerErrorToken;
    // The bad token opens an invalid statement, which is only made current here; it enters the
    // statement list through AddStatement.
    gCurrentSqlStatement = NewStatement(TLzStmtClass::Unknown, FDbVendor, sstInvalid);
    gCurrentSqlStatement->SqlStatementType = sstInvalid;
    gCurrentSqlStatement->AddTokenToList(token);
    gSt = stError;
}

int TCustomKorvel::SplitStatements()
{
    // Splitting starts with no statements and in the normal state, since an earlier run may have
    // ended in stError.
    FreeStatements();
    gSt = stNormal;
    return Dialect().Split(*this);
}

void TCustomKorvel::TokenRead(TSourceToken* token)
{
    if (OnTokenlizerToken) OnTokenlizerToken(this, token);
}

bool TCustomKorvel::IsLastStatement(const TCustomSqlStatement* stmt) const
{
    const int n = FSqlStatements->Count();
    return n > 0 && FSqlStatements->GetStatement(n - 1) == stmt;
}

void TCustomKorvel::AddStatement(TCustomSqlStatement* stmt)
{
    // Adding the last statement again is ignored. The exception path of GetRawSqlStatements relies
    // on this, as the current statement may be in the list already, and a second entry would be
    // deleted twice by FreeStatements.
    if (!stmt || IsLastStatement(stmt)) return;
    // The event comes before the statement enters the list, so a host counting statements does not
    // find it yet. A position of -1 means that there is no such token.
    if (OnGetRawSqlStatement) {
        const TSourceToken* first = stmt->FirstToken();
        const TSourceToken* last = stmt->LastToken();
        OnGetRawSqlStatement(this, stmt->SqlStatementType, first ? first->posinlist : -1, last ? last->posinlist : -1);
    }
    FSqlStatements->Add(stmt);
    stmt->OwnerKorvel = this;
    // The handlers are copied at this moment, so one set on the facade later does not reach this
    // statement. LayOutStatement decides by them whether names are linked.
    if (AnySet()) stmt->Events() = static_cast<const TLzStatementEvents&>(*this);
}

int TCustomKorvel::Parse()
{
    const TLzRunScope runScope(fRun);
    const int r = GetRawSqlStatements();
    if (r < 0) return r;
    // A statement with errors does not end the loop: the errors of the later statements are
    // gathered too. AfterParseSql is called even when there are errors, but not when reading or
    // splitting failed.
    for (int i = 0; i < FSqlStatements->Count(); ++i) {
        TCustomSqlStatement* s = FSqlStatements->GetStatement(i);
        if (!s) continue;
        if (s->ParseStatement(nullptr, false) != 0 || s->ErrorCount() > 0) CopyStatementErrors(s);
    }
    if (AfterParseSql) AfterParseSql(this);
    return FErrors.ErrorCount();
}

void TCustomKorvel::On_ParserTokenErrorKeywordToIdent(TCustomKorvel*, TSourceToken*& token, TDbVendor vendor,
                                                      const std::u16string&, TActionOnParseError& action,
                                                      int& rollbackTokens, bool& rollbackState)
{
    // Abort is set first, so each early return below leaves the token unchanged and the parser
    // told to stop.
    action = aopAbort;
    rollbackTokens = 0;
    rollbackState = false;
    if (!token || token->TokenCode < 300) return;
    if (DialectOf(vendor).KeepsKeywordOnParseError(token->TokenCode)) return;
    // The original code must be saved before it is overwritten. With one token to roll back and
    // aopContinue, the parser is asked to try the same token again as an identifier.
    token->SetOrigTokenCode(token->TokenCode);
    token->TokenCode = 264;
    token->TokenType = ttIdentifier;
    action = aopContinue;
    rollbackTokens = 1;
}

std::u16string TCustomKorvel::_getrawtext() const
{
    std::u16string out;
    bool first = true;
    for (int i = 0; i < FSqlStatements->Count(); ++i) {
        const TCustomSqlStatement* s = FSqlStatements->GetStatement(i);
        if (!s) continue;
        // The separator goes between statements actually written, so a null slot leaves no doubled
        // separator.
        if (!first) out += u"\r\n-------\r\n";
        first = false;
        for (const TSourceToken* t : *s->SourceTokenList()) {
            if (t->TokenCode == 0) break;
            if (!IsCommentTokenType(t->TokenType)) out += t->SourceCode;
        }
    }
    return out;
}

std::u16string TCustomKorvel::GetTextFromParseTree()
{
    std::u16string out;
    for (int i = 0; i < FSqlStatements->Count(); ++i) {
        TCustomSqlStatement* s = FSqlStatements->GetStatement(i);
        if (!s) continue;
        // A statement with errors contributes its messages in place of its text, and the remaining
        // statements are still written.
        if (s->ErrorCount() > 0) {
            out += u"\r\n" + s->ErrorMessages();
            continue;
        }
        if (i > 0) out += u"\r\n";
        out += s->GetTextFromParseTree();
        if (Dialect().BreakAfterRebuiltStatement(s->SqlStatementType)) out += u"\r\n";
    }
    return out;
}

int TCustomKorvel::CheckIterate(std::u16string& pStr)
{
    auto num = [](int v) { return Widen(std::to_string(v)); };
    pStr.clear();
    // Solid tokens and comments should carry the positions 0, 1, 2 and so on. `expected` stands
    // still at a mismatch and one run of mismatches is reported once: for 0, 1, 5, 6, 2 the token
    // at 5 is reported, 6 is passed over, 2 fits again, and the result is 1.
    int expected = 0;
    int errors = 0;
    bool inRun = false;
    for (TSourceToken* t : *FSourceTokenList) {
        if (t->TokenCode == 0) break;
        if (IsWhiteTokenType(t->TokenType)) continue;
        if (t->pppos() == expected) {
            ++expected;
            inRun = false;
            continue;
        }
        if (inRun) continue;
        pStr += u"\r\npp error: " + t->SourceCode + u"(" + num(t->XPosition) + u"," + num(t->YPosition) + u")";
        OnParseError(spPpError, u"pp error. current:" + num(expected) + u" actually:" + num(t->pppos()), t->SourceCode,
                     t->XPosition, t->YPosition);
        inRun = true;
        ++errors;
    }
    return errors;
}

std::u16string TCustomKorvel::XmlText()
{
    const TLzRunScope runScope(fRun);
    // The result can be ignored because the error count decides below: with any error the messages
    // stand in place of all the statements.
    Parse();
    std::vector<std::u16string> parts = {u"<?xml version=\"1.0\" ?>",
                                         u"<sqlscript dbvendor=\"" + std::u16string(VendorNames(FDbVendor)) + u"\">"};
    if (FErrors.ErrorCount() == 0) {
        for (int i = 0; i < FSqlStatements->Count(); ++i)
            if (TCustomSqlStatement* s = FSqlStatements->GetStatement(i)) parts.push_back(s->AsXmlText());
    } else {
        parts.insert(parts.end(), {u"<SyntaxError>", XmlEscape(FErrors.ErrorMessages()), u"</SyntaxError>"});
    }
    parts.push_back(u"</sqlscript>");
    std::u16string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += u"\r\n";
        out += TrimTrailingBlanks(parts[i]);
    }
    return out;
}

void TCustomKorvel::EH_IgnoreTableKeyword(TCustomKorvel*, TSourceToken*& token, TDbVendor vendor)
{
    // Only a token of code 308 whose preceding solid token has code 329 is changed. Where the
    // dialect reads table collections, an opening bracket after it keeps the keyword. The token
    // type is left as it was; only the code changes.
    if (!token || token->TokenCode != 308 || !token->Container) return;
    const TSourceToken* before = token->Container->SolidTokenBefore(token->posinlist);
    if (!before || before->TokenCode != 329) return;
    if (DialectOf(vendor).ReadsTableCollections()) {
        const TSourceToken* next = token->Container->NextSolidToken(token, 1, false);
        if (next && next->TokenType == ttOpenBracket) return;
    }
    token->TokenCode = 264;
}

void TCustomKorvel::BreakBeforeStatement(TSimpleStmt& s, bool first, TOutputFmt pouttype)
{
    if (!s.startToken) return;
    // A boundary gets its break from one side only: if the token before already asks for breaks
    // after itself, none is added here, otherwise the two would sum to an empty line. The first
    // statement gets none.
    s.startToken->Setpp_linebreakbefore(0);
    if (!first) {
        TSourceToken* before = SolidOrCommentBefore(FSourceTokenList.get(), s.startToken->posinlist);
        if (before && before->pp_linebreakafter() == 0) s.startToken->Setpp_linebreakbefore(1);
    }
    if (s.endToken && IsCodeOutputFormat(pouttype)) s.endToken->Setpp_linebreakafter(0);
}

void TCustomKorvel::BreakBetweenStatements(std::vector<TSimpleStmt>& stmts, TOutputFmt pouttype)
{
    // The order front to back matters. For a code format, statement i has the break after its end
    // token cleared before statement i + 1 looks at that token and so asks for a break before
    // itself.
    for (std::size_t i = 0; i < stmts.size(); ++i) BreakBeforeStatement(stmts[i], i == 0, pouttype);
    if (!stmts.empty()) BreakAfterLastStatement(stmts.back());
}

void TCustomKorvel::BreakAfterLastStatement(TSimpleStmt& last)
{
    TSourceToken* end = last.endToken;
    if (!end) return;
    // Written against the command line, the comment would be read as part of the command.
    const bool continued = end->insqlpluscmd && !end->SourceCode.empty() && end->SourceCode.back() == u'-';
    // The next token matters only when the last statement ends in a command line continued with a
    // hyphen. In that case a following comment keeps its distance if more than one break is set.
    const TSourceToken* next = continued ? FSourceTokenList->NextSolidToken(end, 1, true) : nullptr;
    if (next && IsCommentTokenType(next->TokenType) && end->pp_linebreakafter() > 1) return;
    end->Setpp_linebreakafter(0);
}

void TCustomKorvel::JoinSetStatements(std::vector<TSimpleStmt>& stmts)
{
    if (!GlobalFmtOpt || !GlobalFmtOpt->NoEmptyLinesBetweenMultiSetStmts()) return;
    const TLzDialect& dialect = Dialect();
    // One break after the earlier statement puts the next on the following line with no empty line
    // between. In a run of three, the first two are marked and the third keeps its own setting.
    for (std::size_t i = 1; i < stmts.size(); ++i)
        if (dialect.JoinsStatementRun(stmts[i - 1].sqlStatementType, stmts[i].sqlStatementType) && stmts[i - 1].endToken)
            stmts[i - 1].endToken->Setpp_linebreakafter(1);
}

TSimpleStmt TCustomKorvel::LayOutStatement(int i)
{
    TSourceTokenList& tokens = *FSourceTokenList;
    // The slot must not be null; ppv4 checks that before calling.
    TCustomSqlStatement* s = FSqlStatements->GetStatement(i);
    // A PL/SQL unit is refused as any statement is: an error recorded in it makes the whole
    // text not valid (written inside formatted text as typed, it would pass for formatted).
    // A statement its dialect keeps as typed when its grammar cannot read it is the exception.
    const bool plsqlUnit = s->StatementClass == TLzStmtClass::Plsql;
    const bool keptWhenUnread = s->KeptAsTypedWhenUnread;
    s->KeepsTokenMarks = false;
    // Its model goes right after its layout: with no host event to hand a token to, nothing
    // reads the links between its names.
    s->LinksNames = s->EventsIfAny() != nullptr;
    // The errors of a statement that may be kept as typed are not copied, so they do not count
    // against the text. Layout goes on in either case, since a record is needed for each
    // statement.
    if ((s->ParseStatement(nullptr, false) != 0 || s->ErrorCount() > 0) && !keptWhenUnread) {
        CopyStatementErrors(s);
        // A unit the PL/SQL grammar gave up on without a record is refused all the same.
        if (plsqlUnit && !s->Root() && s->ErrorCount() == 0) {
            TSourceToken* first = s->FirstToken();
            FErrors.Add(spSyntaxError, first ? std::u16string(first->SourceCode) : std::u16string(),
                        u"PL/SQL unit not read", first ? first->XPosition : 0, first ? first->YPosition : 0);
        }
    }
    // The record is taken while the statement exists. It points at tokens of the facade's list,
    // which outlive the statement, so it can be used after the deletion below.
    const TSimpleStmt rec = StatementRecord(*s, tokens);
    TSourceTokenList* own = s->SourceTokenList();
    s->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);
    // The statement's model goes now, and with it what its names were linked to.
    for (int k = 0; k < own->Count(); ++k) own->GetItem(k)->DropModelLinks();
    if (s == gCurrentSqlStatement) gCurrentSqlStatement = nullptr;
    delete s;
    // The slot is emptied rather than removed, so the indexes of ppv4's loop stay valid and
    // FreeStatements does not delete the statement twice.
    FSqlStatements->SetStatement(i, nullptr);
    return rec;
}

void TCustomKorvel::MarkUnparsedText(const TSimpleStmt& rec)
{
    // A statement written as typed keeps the lines of its comments where they were.
    if (!rec.isnotParsedOrParseError || !rec.startToken || !rec.endTokenIncludingComment) return;
    TSourceTokenList& tokens = *FSourceTokenList;
    // The range runs through the comments that trail the statement. A negative position in the
    // list ends the loop before anything is indexed.
    for (int k = rec.startToken->posinlist; k >= 0 && k <= rec.endTokenIncludingComment->posinlist && k < tokens.Count(); ++k)
        tokens[k]->isInUnparsedText = true;
}

int TCustomKorvel::ppv4(TOutputFmt pouttype)
{
    const TLzRunScope runScope(fRun);
    // Each statement's names take side records that its end gives back: the next statements
    // take those again rather than new ones.
    const TLzSpareTokenRecordsScope spareRecords;
    FFormattedInWindows = false;
    // Formatting in windows is tried first; kNotInWindows means it was not done, and the whole
    // text is then handled below.
    if (CanFormatInWindows(pouttype)) {
        const int w = ppv4InWindows(pouttype);
        if (w != kNotInWindows) return w;
    }
    const int r = GetRawSqlStatements();
    if (r < 0) return r;
    std::vector<TSimpleStmt> simple;
    TSourceTokenList& tokens = *FSourceTokenList;
    TLzLayoutPasses::PrepareLayout(tokens);
    // Statements are laid out with the engine that shifts, aligns and wraps installed.
    const TLzLayoutEngineScope layoutScope;
    for (int i = 0; i < FSqlStatements->Count(); ++i) {
        if (!FSqlStatements->GetStatement(i)) continue;
        simple.push_back(LayOutStatement(i));
    }
    gCurrentSqlStatement = nullptr;
    // These steps follow the layout of all statements because they look across boundaries.
    // JoinSetStatements comes before BreakBetweenStatements, which sees the break it sets and adds
    // no second one.
    for (const TSimpleStmt& rec : simple) MarkUnparsedText(rec);
    JoinSetStatements(simple);
    BreakBetweenStatements(simple, pouttype);
    TLzLayoutPasses::ApplyEmptyLines(tokens);
    TLzLayoutPasses::AlignCommentLines(tokens);
    TLzLayoutPasses::TrimSpacesAtBreaks(tokens);
    TLzLayoutPasses::KeepNoFormatLayout(tokens);
    if (BeforeGenerateFormattedSQL) BeforeGenerateFormattedSQL(this);

    TLzFormattedTextWriter writer(FDbVendor);
    const TDbVendor vendor = FDbVendor;
    // Filled by the check below while the writer runs, so it must outlive the
    // GenerateFormattedText call. It spares a separate scan to learn whether the text ends inside
    // a literal.
    TScanEnd scanEnd;
    // The written text is scanned again by a fresh facade of the same vendor, which leaves this
    // facade's tokens and state untouched.
    writer.CheckTokens = [vendor, &scanEnd](const TLzTextBlockRef& text, TLzScannedSink each) {
        TKorvel check(vendor);
        check.ScanTokens(text, true, each);
        scanEnd = check.ScanEnd();
    };
    // The writer's text is the output as it stands: every line ends with CR LF, the last one too.
    // It stays in the writer's block until a host asks for it.
    TLzTextBlockRef written = writer.GenerateFormattedText(pouttype, tokens, simple, FInputText.View(), &FErrors);
    const int endsOpen = scanEnd.OpenFor(written.View());
    return TakeWrittenText(std::move(written), endsOpen);
}

int TCustomKorvel::TakeWrittenText(TLzTextBlockRef written, int endsOpen)
{
    FFormattedBlock = std::move(written);
    const std::u16string_view text = FFormattedBlock.View();
    // A negative endsOpen means not known, and only then is the text scanned. The test is called
    // last in the condition, so a text already ending in CR LF costs no scan.
    const auto endsInOpenLiteral = [&] { return endsOpen >= 0 ? endsOpen == 1 : LastTokenIsOpenLiteral(text, FDbVendor); };
    if (text.empty())
        FFormattedBlock = TLzTextBlockRef();
    else if ((text.size() < 2 || text.substr(text.size() - 2) != u"\r\n") && !endsInOpenLiteral())
        // (A literal still open at the end runs to the end of the text: a break added would be
        // part of it.)
        TLzFormattedTextWriter::AppendToText(FFormattedBlock, u"\r\n");
    // Output of an earlier run is dropped. The text form is marked as held although it is empty;
    // the accessors look at the block first, and once the block has been taken the output reads as
    // empty.
    std::u16string().swap(FFormattedText);
    FFormattedSqlText.clear();
    FFormattedAsText = true;
    SaveFormattedSql(false);
    return FErrors.ErrorCount();
}

bool IsOpenLiteralText(TTokenType type, std::u16string_view s)
{
    switch (type) {
    case ttSlashStarComment:
        return s.size() < 4 || s.substr(s.size() - 2) != u"*/";
    case ttDQString:
        // A doubled quote inside the string adds two, so an even count means closed: "a""b" has
        // four.
        return std::count(s.begin(), s.end(), u'"') % 2 != 0;
    case ttSQString: {
        const std::size_t q = s.find(u'\'');
        if (q == std::u16string_view::npos)
            return false;
        // The character after the quote sets the closing one, and a delimiter without a partner
        // closes itself, as in q'!a!'. Quotes inside do not count: q'[it's]' is closed by its last
        // two characters. The shortest closed form, q'[]', has q + 4 = 5 characters, so one quote
        // cannot serve as both ends.
        if (q > 0 && (s[q - 1] == u'q' || s[q - 1] == u'Q') && q + 1 < s.size()) {
            // q'<delimiter> ... <partner>'
            char16_t close = s[q + 1];
            switch (close) {
            case u'[': close = u']'; break;
            case u'{': close = u'}'; break;
            case u'(': close = u')'; break;
            case u'<': close = u'>'; break;
            default: break;
            }
            return s.size() < q + 4 || s.back() != u'\'' || s[s.size() - 2] != close;
        }
        return std::count(s.begin(), s.end(), u'\'') % 2 != 0;
    }
    default:
        return false;
    }
}

bool TextEndsInOpenLiteral(std::u16string_view text, TDbVendor vendor)
{
    // A text ending in a line break is answered without a scan, even if that break lies within a
    // comment: the question is whether a break may be added at the end.
    if (text.empty() || text.back() == u'\n' || text.back() == u'\r')
        return false;
    return LastTokenIsOpenLiteral(text, vendor);
}

bool LastTokenIsOpenLiteral(std::u16string_view text, TDbVendor vendor)
{
    if (text.empty())
        return false;
    // A scanner whose literals the token's text cannot tell apart (escaped quotes) answers itself.
    if (std::unique_ptr<TLzCustomLexer> lexer{TLzParserFactory(vendor).CreateLexerInstance()}) {
        // A negative answer means the lexer leaves the question to the token check below.
        const int told = lexer->TextEndsOpen(text);
        if (told >= 0)
            return told == 1;
    }
    bool open = false;
    TKorvel korvel(vendor);
    // Each token overwrites the answer, so the one that remains belongs to the last token. The
    // whole text is scanned for this, so the cost grows with its length.
    korvel.ScanText(TLzTextBlockRef(TLzTextBlock::Make(text)), true, [&open](const TSourceToken& t) {
        open = IsOpenLiteralText(t.TokenType, t.SourceCode.view());
        return true;
    });
    return open;
}

int FormatTextWithFacade(std::u16string_view text, TDbVendor vendor, std::u16string& formattedText)
{
    TLzTextBlockRef output;
    int r = 0;
    {
        TKorvel korvel(vendor);
        korvel.SetStatementWindow(TCustomKorvel::kDefaultStatementWindow);
        korvel.SetSqlTextFromString(text);
        r = korvel.PrettyPrint();
        // The reference keeps the block alive when the facade is destroyed at the end of this
        // scope. It is taken whatever the result was, and the output may be empty.
        output = korvel.TakeFormattedBlock();
    }
    // The facade and its tokens are gone before the text leaves the writer's block: the copy of
    // the script's size is never made beside them.
    formattedText.assign(output.View());
    return r;
}

int FormatWithFacade(const std::u16string& text, TDbVendor vendor, std::vector<std::u16string>& formattedLines)
{
    // The same run as FormatTextWithFacade, with the result as lines. They are cut at CR LF only,
    // so one entry may contain a lone LF from within a literal.
    TKorvel korvel(vendor);
    korvel.SetStatementWindow(TCustomKorvel::kDefaultStatementWindow);
    korvel.SetSqlTextFromString(text);
    const int r = korvel.PrettyPrint();
    // The facade goes with this call: its lines are taken, not copied, while every token is
    // still alive (a copy here was part of the call's peak memory).
    formattedLines = std::move(korvel.FormattedSqlText());
    return r;
}
