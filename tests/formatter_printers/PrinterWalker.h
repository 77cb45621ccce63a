// The printer walk over a script: every statement is split and parsed as the library's clients
// do it, every node of its tree is asked for its printer (CreatePP), and every statement that
// got one is printed. A printed statement must
//   - come from a printer that printed it (no owner message, no failed parse),
//   - leave the tokens' span, type and comment style and the statement's InPrettyPrint as it
//     found them,
//   - scan back, in a new run of the same dialect, to the same tokens: the solid tokens (no
//     blanks, line breaks or comments) compared in order, words without regard to letter case
//     (the case options change it), quoted names and string literals exactly; a semicolon that
//     ends the statement may be left to the printer around it, so one at the end is not compared.
// Every node printer of the tree is printed too and must keep every token of its node. A
// statement read only by skipping what its grammar could not read (parsed, with errors) is no
// statement to print: its printer answers NotParsed and the empty text, unless it prints the
// statement's tokens as typed.
//
// The walk serves every printer family: a dialect whose statements have printers is covered as
// soon as its data files are listed in the walk's table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LzTypes.h"

class TCustomSqlStatement;
#include "facade/Korvel.h"

struct TPrinterWalkResult {
    int statements = 0;  // statements of the script
    int printed = 0;     // statements printed through their printer
    int nodes = 0;       // node printers printed
    std::vector<std::string> faults;
};

// Walks the printers of one script of the dialect.
TPrinterWalkResult WalkPrinters(TDbVendor vendor, const std::u16string& script);

// The solid tokens of a text as a run of the dialect scans them, each in the form the walk
// compares (see above).
std::vector<std::u16string> ComparableTokens(TDbVendor vendor, const std::u16string& text);

// The first statement of a text of the dialect, parsed, with the printers of its whole tree made
// (nothing printed yet).
struct TPrinterStatement {
    std::unique_ptr<TKorvel> run;
    TCustomSqlStatement* statement = nullptr;  // nil when the text holds none
    int parsed = -1;                           // the parse's answer, 0 when it parsed
    // The statement's printed text, its lines joined by "|" in place of CR LF (for short
    // expectations).
    std::string Printed() const;
};
TPrinterStatement PrinterStatement(TDbVendor vendor, const std::u16string& text);

// Every global option as it was when the object was made is given back when it goes.
class TSavedOptions {
public:
    TSavedOptions();
    ~TSavedOptions();
    TSavedOptions(const TSavedOptions&) = delete;
    TSavedOptions& operator=(const TSavedOptions&) = delete;

private:
    struct TSaved {
        int64_t value;
        std::u16string text;
    };
    std::vector<TSaved> FSaved;
};
