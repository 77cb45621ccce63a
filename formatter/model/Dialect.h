// TLzDialect: everything the library knows of one SQL dialect, asked by the facade at each step
// of a run. One object per dialect, registered once (dialects/Dialects.cpp); the facade keeps no
// member or branch of its own for a dialect's steps.
//
// The steps, in the order a run takes them:
//   - settings: the statement delimiter the scanner starts with, whether SQL*Plus command lines
//     and substitution variables are read;
//   - NewLexer: the dialect's scanner, with its keyword table (IsKeyword answers a word alone);
//   - Tokenize: the tokenizing pass, which pulls the scanner's tokens into the run's list
//     (TLzDialectRun::ReadNextToken) and re-codes words by their neighbours;
//   - Split: the splitter, which cuts the token list into statements; it asks the run's command
//     engine (TLzSqlCmds) whether a statement starts at a token, which asks Classify, which
//     looks the token up in the dialect's command rows (CommandRows);
//   - NewStatement: the statement objects the classifier and splitter make;
//   - the grammars: the SQL and PL/SQL grammar entries a dialect registers with
//     TLzParserFactory (RegisterYacc / RegisterPlsqlYacc), by which each statement parses.
// A dialect whose passes can run a window of a long text at a time answers NewWindowPasses.
//
// Adding a dialect: a folder under dialects/ with its scanner, keyword and command tables, a
// TLzDialect subclass, and one line in dialects/Dialects.cpp.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "core/LzTypes.h"

class TLzComponent;
class TCustomSqlStatement;
class TLzCTE;
class TLzCustomLexer;
class TLzDialectRun;
class TLzSqlCmds;
class TSourceToken;
enum class TLzStmtClass : int;

// One row of a command table: the first word's token code and up to six following words in
// lower case. A word " " says the statement type is known here while a longer row may follow;
// "*" stands for any one word. Rows of one first word stand together; within a group the
// order is binding.
struct TLzCmdRow {
    TSqlStatementType type;
    int token1;
    std::initializer_list<const char16_t*> words;
};

// A dialect's passes run a window of the text at a time: each call goes on where the one before
// stopped, so that the windows together give what one run over the whole text gives.
class TLzWindowPasses {
public:
    virtual ~TLzWindowPasses() = default;
    // Tokens are read until one starts at or after the text offset; false once the input is
    // read to its end.
    virtual bool TokenizeSome(TLzDialectRun& run, std::size_t untilOffset) = 0;
    // The tokens from where the last call stopped up to (not including) list position `to`;
    // `last` when they are the last of the text.
    virtual void SplitSome(TLzDialectRun& run, int to, bool last) = 0;
    // The first `count` tokens of the list were freed: positions held move back by as many.
    virtual void TokensFreed(int count) = 0;
};

class TLzDialect {
public:
    virtual ~TLzDialect() = default;

    virtual TDbVendor Vendor() const = 0;

    // Settings.
    virtual char16_t DelimiterChar() const { return u';'; }
    // SQL*Plus command lines, and the host's substitution variables (&name) put in place.
    virtual bool ReadsSqlplusCommands() const { return false; }
    // WITH at the start of a statement begins a query (or a data change) with its entries.
    virtual bool ReadsWithQueries() const { return true; }

    // The scanner (the caller owns it), or nullptr when the dialect has none.
    virtual TLzCustomLexer* NewLexer() const { return nullptr; }
    // The keyword table: whether a word is a keyword, and its code.
    virtual bool IsKeyword(std::u16string_view, int& code) const
    {
        code = 0;
        return false;
    }

    // The tokenizing pass over the whole input. The default takes the scanner's tokens as they are.
    virtual void Tokenize(TLzDialectRun& run) const;
    // The splitter over the run's token list; answers the error count.
    virtual int Split(TLzDialectRun& run) const;
    // The passes a window at a time, or nullptr when the dialect's passes read the whole text.
    virtual std::unique_ptr<TLzWindowPasses> NewWindowPasses() const { return nullptr; }

    // The command table's rows.
    virtual std::span<const TLzCmdRow> CommandRows() const { return {}; }
    // The classifier: a new statement object (the caller owns it) when a statement begins at
    // the token, else nullptr. Asked (by TLzSqlCmds::isSql) after the steps every dialect shares
    // have not decided, with the type the command rows found at the token (sstInvalid: none).
    // The default: a found start is an object of no class of its own.
    virtual TCustomSqlStatement* Classify(TLzSqlCmds& cmds, TSourceToken* token, TLzFindSqlstateType state,
                                          TCustomSqlStatement* current, TSqlStatementType found) const;

    // The statement factory.
    virtual TCustomSqlStatement* NewStatement(TLzStmtClass kind, TSqlStatementType type) const;

    // Details of the facade's steps that differ by dialect.
    // Parse-error recovery reads a keyword the grammar did not expect again as a name, except a
    // keyword the dialect keeps (T-SQL's IDENTITY).
    virtual bool KeepsKeywordOnParseError(int /*code*/) const { return false; }
    // TABLE after FROM is read as a name, except before "(" in a dialect that reads it there as
    // a table collection expression (Oracle's FROM TABLE(collection)).
    virtual bool ReadsTableCollections() const { return false; }
    // In the text rebuilt from the parse trees, whether a statement of the type ends with an
    // empty line of its own.
    virtual bool BreakAfterRebuiltStatement(TSqlStatementType) const { return false; }
    // With the option "no empty lines between multi-set statements" on: whether a statement of
    // type cur follows one of type prev on the next line (T-SQL's runs of SET or of DECLARE).
    virtual bool JoinsStatementRun(TSqlStatementType /*prev*/, TSqlStatementType /*cur*/) const { return false; }

    // Details of the statement model that differ by dialect, asked once per statement or name.
    // A word of the keyword table that stands where a column may but names none (Oracle's ROWID,
    // NEXTVAL, SYSDATE): the statement's field list leaves it out.
    virtual bool IsPseudoColumn(int /*code*/) const { return false; }
    // A word that stands where a table may but names no table of the schema (T-SQL's trigger rows
    // INSERTED and DELETED): the statement's table list leaves it out.
    virtual bool IsPseudoTable(int /*code*/) const { return false; }
    // A comment opening with "+" right after a statement's first keyword is an optimizer hint,
    // kept with the statement and written back after that keyword.
    virtual bool ReadsOptimizerHints() const { return false; }
    // A query's INTO list names targets the model resolves as names (a new table, variables);
    // false where INTO only receives values into the enclosing block's variables.
    virtual bool ResolvesSelectIntoTargets() const { return true; }

    // A statement's WITH list, owned by the statement: the shared list, or the dialect's own
    // class of it where the dialect lays the list out with a printer of its own (made only when
    // a caller asks the list for its printer, never on the formatting road).
    virtual TLzCTE* NewWithList(TLzComponent* owner) const;
};

// The registered dialect of a vendor (after the library's vendor rule); a vendor no dialect
// serves gets a dialect with no scanner and no passes.
const TLzDialect& DialectOf(TDbVendor vendor);
