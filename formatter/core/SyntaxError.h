// Error records of the library: what went wrong while a text was read, tokenized, split,
// parsed or laid out. The facade and the outermost statement each keep a fixed list of 100
// records with a count; the count stops at 100 and every later error overwrites record 99.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum TSyntaxParseError : int32_t {
    spError = 0,
    spFatalAbort = 1,
    spTokenlize = 2,
    spSyntaxError = 3,
    spSyntaxError5 = 4,
    spWarning = 5,
    spHint = 6,
    spPpError = 7,
    spPpDifferenceText = 8,
    spmssqlrecover = 9,
    spFatalError = 10
};

enum TActionOnParseError : int32_t { aopAbort = 0, aopContinue = 1 };

struct TSyntaxError {
    std::u16string Token;      // text of the offending token (or the message again)
    int32_t XPosition = 0;     // line, from 1
    int32_t YPosition = 0;     // column, from 1; never stored negative
    std::u16string Hint;       // the message
    TSyntaxParseError ErrorType = spError;
};

constexpr int kMaxSyntaxErrors = 100;
using TSyntaxErrorArray = std::array<TSyntaxError, kMaxSyntaxErrors>;

// The reporting callback of scanners and parsers: error type, message, offending text, line,
// column.
using TParseErrorMessageProc = std::function<TActionOnParseError(
    TSyntaxParseError, const std::u16string&, const std::u16string&, int32_t, int32_t)>;

// The fixed list with its count and the recording rules shared by the facade and statements.
class TLzSyntaxErrorList {
public:
    TLzSyntaxErrorList() = default;
    TLzSyntaxErrorList(const TLzSyntaxErrorList& other) { Assign(other); }
    TLzSyntaxErrorList& operator=(const TLzSyntaxErrorList& other)
    {
        if (this != &other) Assign(other);
        return *this;
    }

    int ErrorCount() const { return FErrorCount; }
    void Clear() { FErrorCount = 0; }
    // All 100 records (empty ones until an error is recorded).
    const TSyntaxErrorArray& SyntaxErrors() const;
    // Copies all 100 records and the count.
    void Assign(const TLzSyntaxErrorList& other);
    const TSyntaxError& operator[](int i) const { return SyntaxErrors()[static_cast<std::size_t>(i)]; }

    // Makes room for one more record and answers the new count: below 100 the count rises,
    // at 100 it stays and the last record is reused.
    int IncErrorCount();
    // Records one error (a negative column is stored as 0) and answers the new count.
    int Add(TSyntaxParseError type, const std::u16string& token, const std::u16string& hint, int32_t line,
            int32_t column);
    // Records an error that has only a message (reading errors).
    int AddHint(const std::u16string& hint, TSyntaxParseError type = spError);
    // Appends copies of another list's records, in order.
    void CopyFrom(const TLzSyntaxErrorList& other);

    // One line per record, joined by CR LF: "pretty print error(<hint>)" for the layout kinds,
    // else "<token>(<line>,<column>) expected token:<hint>".
    std::u16string ErrorMessages() const;
    bool HasType(TSyntaxParseError type) const;

private:
    // The record a new error goes to: the records are made on the first error, since nearly
    // every statement of a script has none.
    TSyntaxError& Record(int n);

    int FErrorCount = 0;
    std::unique_ptr<TSyntaxErrorArray> FSyntaxErrors;
};
