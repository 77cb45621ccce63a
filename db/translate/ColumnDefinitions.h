#pragma once
// Table definitions: column types checked, primary keys NOT NULL, length
// semantics, and the DEFAULT and CHECK texts kept as written.
#include "db/translate/TranslateTokens.h"
#include "db/tree/StatementOutline.h"

#include <optional>

namespace oradb::translate {

// VARCHAR2(10 CHAR), CHAR(3 BYTE): a length with its unit is no type name
// the engine reads, so the declared type goes over whole as one quoted name,
// which the engine keeps as the column's declared type. The types are the
// outline's (its columns' and CAST's) where they all stand on the tokens, else
// found in the tokens.
Toks LengthSemantics(const Toks& v, const StatementOutline* outline = nullptr);
// The outline of a CREATE TABLE or an ALTER TABLE, for the passes below: the
// statement's own (`read`, the one reading every pass shares); null for any
// other statement or a text the grammar does not read.
const StatementOutline* TableOutline(const Toks& v, const StatementOutline* read);
// A query inside a column's definition is refused as the server refuses it:
// in a CHECK condition ORA-02251, in a DEFAULT ORA-22818, at its SELECT (the
// outline's query blocks placed in its CHECK conditions and column
// definitions; the query of CREATE TABLE ... AS stands outside them).
void RefuseDefinitionQueries(const StatementOutline* outline);
// CREATE TABLE columns of a type the server does not have are refused
// (ORA-00902), where the engine would take any word for a type. The columns
// and their types are the outline's where its spans stand on the tokens, else
// found in the tokens.
void CheckColumnTypes(const Toks& v, const StatementOutline* outline = nullptr);
// The server never stores NULL in a primary key; the engine does unless told.
// The key's columns and their NOT NULL are the outline's, as above.
Toks PrimaryKeysNotNull(const Toks& v, const StatementOutline* outline = nullptr);
// Names inside CHECK ( ... ) keep the letter case the user wrote (the
// engine matches names without regard to case), so the dictionary shows
// the condition as written. The conditions are the outline's (none without one).
void KeepConditionCase(const QString& text, Toks& v, const StatementOutline* outline = nullptr);
// A DATE or TIMESTAMP literal inside CHECK ( ... ) is the engine's date
// text; a comment after it keeps the literal as written, which the
// dictionary shows in its place (ConditionAsWritten).
void NoteConditionLiterals(const QString& text, Toks& v, const StatementOutline* outline = nullptr);
// Each CHECK ( ... ) of the text ends with a note of its condition as
// written, which the dictionary shows (CheckTextNote).
void NoteConditionTexts(const QString& text, Toks& v);
// DEFAULT expressions other than a literal go in parentheses, as the engine
// requires, and carry the user's text in a comment the engine keeps with
// the table's definition: the dictionary shows a default as it was written.
// The values are the outline's (a value ends where the grammar ends it; a
// DEFAULT word of no column's value, as in BY DEFAULT, stays as written, and
// without an outline nothing is written).
Toks DefaultExpressions(const QString& text, const Toks& v, const StatementOutline* outline = nullptr);

}  // namespace oradb::translate
