#pragma once
// The server's syntax error for a table's definition the grammar refuses
// (CREATE TABLE, and the columns ALTER TABLE's ADD and MODIFY define), told
// by where in the definition the grammar stopped: before the table's name
// ORA-00901, at it ORA-00903, right after it ORA-00906 (the text ran out) or
// ORA-00922, where a column's name was due ORA-00904, where its type was due
// ORA-00902, elsewhere in a column's or constraint's words ORA-00907, after
// the list of columns ORA-00922; inside an expression, a bracket within a
// definition and CREATE TABLE ... AS's query, what ThrowGrammarStop says.
class QString;

namespace tidewell {
struct SyntaxError;
}

namespace oradb {

[[noreturn]] void ThrowDefinitionStop(const tidewell::SyntaxError& stop, const QString& text);

}  // namespace oradb
