#pragma once
// A query or row change the grammar refuses is refused with the server's
// syntax error at the token the grammar stopped at, once the engine's own
// checks (which know the statement's shape better) have had their say: the
// passes after them read only statements the grammar has read.
#include "db/translate/TranslateTokens.h"

namespace tidewell {
struct SyntaxError;
}

namespace oradb {
class WordText;
}

namespace oradb::translate {

// Throws ORA-03001 at the FUNCTION or PROCEDURE of a WITH clause that declares
// PL/SQL subprograms (in a query anywhere in the statement), before any other
// check reads the statement's words.
void RefuseQueryDeclarations(const WordText& words);

// A WITH clause with no query after it (the statement's tokens end, or go
// on with another word, after its last entry) is ORA-00928 there.
void RefuseBareWith(const Toks& v, int textLength);

// Throws the server's syntax error (ThrowGrammarStop; for a table's
// definition ThrowDefinitionStop) when `refusal` is set and the statement
// (`text`) is a query (SELECT or WITH, in brackets or not), an INSERT, UPDATE
// or DELETE (but one written with RETURN for RETURNING), a CREATE VIEW or a
// CREATE TABLE. Any other statement the grammar was asked to read (a grant of
// SELECT, an index), which it may not read whole, is left to its own readers.
void RefuseUnreadStatement(const Toks& v, const tidewell::SyntaxError* refusal, const QString& text);

}  // namespace oradb::translate
