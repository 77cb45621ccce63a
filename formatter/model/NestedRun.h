// A parse of a second text started from inside the statement model or a printer: a condition
// set on an expression as text, the query a T-SQL OPENROWSET carries in a string, the tokens of
// a statement known only by its raw text, the dynamic SQL a string literal holds. Such a run is
// a whole formatting run of the facade, which owns the statements and tokens it reads; the model
// and the dialects reach it through this interface only, so that nothing below the facade names
// it. The facade defines NewNestedRun, as the dialects' registration defines DialectOf.
#pragma once

#include <memory>
#include <string>

#include "core/LzTypes.h"

class TLzComponent;
class TLzStatementList;
class TSourceTokenList;

class TLzNestedRun {
public:
    virtual ~TLzNestedRun() = default;
    // Reads the text and parses it; 0 when it parsed without errors. A later call starts anew.
    virtual int ParseText(const std::u16string& text) = 0;
    // What the last ParseText read: its statements and its token list (owned by the run).
    virtual TLzStatementList* Statements() = 0;
    virtual TSourceTokenList* Tokens() = 0;
    // Scans a text into a given token list with no tokenizing pass; the new tokens are owned by
    // aowner (or by the list when it owns its tokens).
    virtual void ScanInto(TLzComponent* aowner, const std::u16string& text, TSourceTokenList* into) = 0;
};

// A new run of the vendor's dialect, with the library's shared options.
std::unique_ptr<TLzNestedRun> NewNestedRun(TDbVendor vendor);

// How deep formatting runs may nest (SQL in a string in SQL in a string ...): a run deeper
// than this formats nothing.
inline constexpr int kMaxNestedFormatDepth = 4;

// Formats a second text with the vendor's dialect under the current run's options, with line
// numbers off (the text lands inside a token of the outer output). Every option the nested run
// changes is restored on every path, an exception included, and runs nest at most
// kMaxNestedFormatDepth deep. True with the formatted text (lines ended by CR LF) when the text
// formats without errors; false, with `formatted` untouched, otherwise.
bool FormatNestedSql(TDbVendor vendor, const std::u16string& text, std::u16string& formatted);
