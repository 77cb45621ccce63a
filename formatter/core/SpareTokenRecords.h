// Side records of tokens kept for reuse while scripts are formatted.
//
// Name resolution gives nearly every name token of a statement a side record for its links (the
// table a column belongs to, the alias of a table, the columns seen with a table), and the
// statement's end takes them back (TSourceToken::DropModelLinks): a script made, cleared and
// freed a record for each name. While a scope is open, a record given back with nothing left in
// it waits here, as it is, for the next token that needs one; the last scope to close frees what
// waits. Outside any scope records are made and freed as before. The records and the scopes are
// the current run's (core/RunContext.h).
//
// Under AddressSanitizer a waiting record is poisoned, so a pointer kept to a record after its
// token gave it back is still reported when used.
#pragma once

struct TSourceTokenMore;

// Opens the reuse of records until the scope ends. Scopes nest, in any thread.
class TLzSpareTokenRecordsScope {
public:
    TLzSpareTokenRecordsScope() noexcept;
    ~TLzSpareTokenRecordsScope();
    TLzSpareTokenRecordsScope(const TLzSpareTokenRecordsScope&) = delete;
    TLzSpareTokenRecordsScope& operator=(const TLzSpareTokenRecordsScope&) = delete;
};

// A waiting record in the state a new one has, or null.
TSourceTokenMore* LzTakeSpareTokenRecord() noexcept;
// Keeps a record taken from a token that holds nothing but links (no text, list, layout record,
// count, child, owner or non-empty name; the caller cleared the links name resolution sets) and
// answers true; answers false, and the caller frees it, when no scope is open or enough wait.
bool LzKeepSpareTokenRecord(TSourceTokenMore* record) noexcept;
