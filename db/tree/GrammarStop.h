#pragma once
// The server's syntax error for a text the grammar refuses, at the token the
// grammar stopped at.
namespace tidewell {
struct SyntaxError;
}

namespace oradb {

// Throws ORA-00933 where a whole statement stands before the token, ORA-00936
// where an expression was due, ORA-00907 where a right parenthesis was due,
// ORA-00925 where INTO was, ORA-00924 where BY alone was, ORA-00905 where other
// keywords, but no name nor an expression's going on, could have followed, ORA-00936
// where the text (of textLength code units) ran out short of anything else,
// ORA-00900 otherwise.
[[noreturn]] void ThrowGrammarStop(const tidewell::SyntaxError& stop, int textLength);

}  // namespace oradb
