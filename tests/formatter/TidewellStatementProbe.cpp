// A hand tool for measuring how much of a script the grammars read, built on request:
//   tidewell_statement_probe [--short] <vendor> <file>...   (vendor: 0 T-SQL, 1 Oracle, 2 MySQL, 3 MS Access, 5 DB2)
//   tidewell_statement_probe --print <vendor> <file>        (the file's formatted text)
// Each file is split as the library splits it, and every statement is read on its own:
//   read  - parsed and laid out;
//   typed - written as typed (the grammar did not read it, or its class is not parsed);
//   ERROR - its reading failed with an error that makes the whole text not valid.
// Then each statement, and the whole file, is formatted: an answer that refuses the text, loses or
// changes a word, or changes on a second pass is reported as a fault. With --short first, each
// statement is also formatted once without each of its solid tokens in turn: whatever the grammar
// makes of such a text, an answer that loses or changes a word or does not settle is a fault.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "facade/FormatFacade.h"
#include "facade/FormattedText.h"
#include "facade/Korvel.h"
#include "facade/LibraryEntry.h"
#include "facade/StatementRecord.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "support/Utf8Decode.h"

namespace {

std::string Narrow(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The text without blanks, letters outside quotes in capitals: the same words in the same order
// give the same key whatever their layout. MySQL's strings take a character after a backslash.
std::u16string WordKey(const std::u16string& s, bool backslashEscapes)
{
    std::u16string key;
    char16_t quote = 0;
    bool escaped = false;
    for (char16_t c : s) {
        if (quote) {
            if (c != u'\r' && c != u'\n' && c != u' ' && c != u'\t') key += c;
            if (escaped)
                escaped = false;
            else if (c == u'\\' && backslashEscapes)
                escaped = true;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') quote = c == u'[' ? u']' : c;
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') continue;
        key += (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    }
    return key;
}

std::u16string Format(const std::u16string& text, int vendor)
{
    return FormatSQLTextWith(text, vendor, FormatWithFacade, "/nonexistent/tidewell_probe.ini");
}

// "" when the text formats well, else what is wrong.
std::string Fault(const std::u16string& text, int vendor)
{
    const std::u16string once = Format(text, vendor);
    if (once.rfind(kNotValidSqlPrefix, 0) == 0) return "refused";
    if (WordKey(once, vendor == 2) != WordKey(text, vendor == 2)) {
        const std::u16string a = WordKey(text, vendor == 2), b = WordKey(once, vendor == 2);
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        const size_t from = i > 30 ? i - 30 : 0;
        return "words differ: [" + Narrow(a.substr(from, 60)) + "] vs [" + Narrow(b.substr(from, 60)) + "]";
    }
    if (Format(once, vendor) != once) return "second pass changes";
    return "";
}

// The faults of the texts a token short of a statement, each reported with its text.
int ShortTextFaults(TCustomSqlStatement& s, const std::u16string& own, int vendor)
{
    int faults = 0;
    std::size_t at = 0;
    for (TSourceToken* t : *s.SourceTokenList()) {
        const std::size_t length = t->SourceCode.size();
        if (IsSolidTokenType(t->TokenType)) {
            const std::u16string shorter = own.substr(0, at) + own.substr(at + length);
            std::u16string answer = Format(shorter, vendor);
            const std::u16string notValid = std::u16string(kNotValidSqlPrefix) + u"\n\r";
            if (answer.rfind(notValid, 0) == 0) answer = answer.substr(notValid.size());
            const bool settles = answer == shorter || Format(answer, vendor) == answer;
            if (WordKey(answer, vendor == 2) != WordKey(shorter, vendor == 2) || !settles) {
                ++faults;
                std::printf("      !! without [%s]: %s\n", Narrow(std::u16string(t->SourceCode)).c_str(),
                            settles ? "words differ" : "second pass changes");
            }
        }
        at += length;
    }
    return faults;
}

std::u16string FirstLine(const std::u16string& s)
{
    size_t b = s.find_first_not_of(u" \t\r\n");
    if (b == std::u16string::npos) return {};
    std::u16string line = s.substr(b, s.find_first_of(u"\r\n", b) - b);
    return line.substr(0, 70);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tidewell_statement_probe [--short] <vendor> <file>...\n");
        return 2;
    }
    if (std::string(argv[1]) == "--print" && argc == 4) {
        // The formatted text of one file, to look at.
        std::printf("%s", Utf8(Format(ReadUtf8File(argv[3]), std::atoi(argv[2]))).c_str());
        return 0;
    }
    const bool shortTexts = std::string(argv[1]) == "--short";
    const int first = shortTexts ? 2 : 1;
    if (argc < first + 2) return 2;
    const int vendor = std::atoi(argv[first]);
    for (int f = first + 1; f < argc; ++f) {
        const std::u16string text = ReadUtf8File(argv[f]);
        int read = 0, typed = 0, errors = 0, faults = 0;
        TKorvel k(static_cast<TDbVendor>(vendor));
        k.SetSqlTextFromString(text);
        k.GetRawSqlStatements();
        std::printf("==== %s\n", argv[f]);
        for (int i = 0; i < k.SqlStatements()->Count(); ++i) {
            TCustomSqlStatement* s = k.SqlStatements()->GetStatement(i);
            std::u16string own;
            for (TSourceToken* t : *s->SourceTokenList()) own += std::u16string(t->SourceCode);
            const int r = s->ParseStatement(nullptr, false);
            const bool failed = (r != 0 || s->ErrorCount() > 0) && !s->KeptAsTypedWhenUnread;
            const bool asTyped = StatementRecord(*s, *k.SourceTokenList()).isnotParsedOrParseError;
            const char* status = failed ? "ERROR" : asTyped ? "typed" : "read ";
            ++(failed ? errors : asTyped ? typed : read);
            const std::string fault = Fault(own, vendor);
            if (!fault.empty() && !failed) ++faults;
            std::printf("%s %s%s%s\n", status, Narrow(FirstLine(own)).c_str(), fault.empty() ? "" : "\n      !! ",
                        fault.c_str());
            if (failed || (asTyped && s->ErrorCount() > 0)) std::printf("      -- %s\n", Narrow(FirstLine(s->ErrorMessages())).c_str());
            if (shortTexts) faults += ShortTextFaults(*s, own, vendor);
        }
        const std::string whole = Fault(text, vendor);
        std::printf("---- read %d, typed %d, errors %d, statement faults %d; whole file: %s\n", read, typed, errors,
                    faults, whole.empty() ? "ok" : whole.c_str());
    }
    return 0;
}
