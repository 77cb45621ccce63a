/*
 * Builds the state of one run in member order, since the dialect is looked up by the normalised
 * vendor and then makes the scanner, and holds the token reader's helpers for line-break text.
 */
#include "model/DialectRun.h"

#include "model/Dialect.h"
#include "model/ParserFactory.h"
#include "model/SqlCmds.h"
#include "model/StatementList.h"

// A facade formats with the options of the run it is made in (the shared ones outside any), until
// it is given others.
TLzDialectRun::TLzDialectRun(TDbVendor vendor)
    : fRun(LzRun().Options()),
      FDbVendor(TLzParserFactory::NormalizeVendor(vendor)),
      fDialect(&DialectOf(FDbVendor)),
      fLexer(fDialect->NewLexer()),
      SqlCmds(std::make_unique<TLzSqlCmds>()),
      FSourceTokenList(std::make_unique<TSourceTokenList>(true)),
      FSqlStatements(std::make_unique<TLzStatementList>(false)),
      FIsProcessSqlplusCmd(fDialect->ReadsSqlplusCommands())
{
}

// Defined here, where the command and statement list types the header only forward-declares are
// complete for unique_ptr to delete.
TLzDialectRun::~TLzDialectRun() = default;

std::u16string TLzDialectRun::NormalizeBreaks(std::u16string_view s)
{
    if (s.size() == 1) return u"\r\n";
    std::u16string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r') {
            out += u"\r\n";
            // The LF of a CR LF pair is skipped, so CR LF LF gives two line ends and not three.
            if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        } else if (s[i] == u'\n') {
            out += u"\r\n";
        } else {
            out += s[i];
        }
    }
    return out;
}

void TLzDialectRun::JoinLayoutText(const TLzCustomLexer& lexer, TLzTokenText& text, const TLzTokenText& more)
{
    const std::u16string_view in = lexer.InputText();
    const std::size_t end = static_cast<std::size_t>(lexer.TokenOffset()) + more.size();
    const std::size_t length = text.size() + more.size();
    // The length test keeps end - length from wrapping: an input of LF and two blanks has its LF
    // normalised to two characters, so length is 4 but end is 3, and the text is appended instead.
    if (lexer.InputBlock() && end <= in.size() && length <= end) {
        const std::u16string_view span = in.substr(end - length, length);
        if (span.substr(0, text.size()) == text.view() && span.substr(text.size()) == more.view()) {
            text.AssignShared(lexer.InputBlock(), end - length, length);
            return;
        }
    }
    text += more;
}
