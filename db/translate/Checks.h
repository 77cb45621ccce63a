#pragma once
// What the server refuses in a statement's shape and its query blocks, refused
// with the server's errors before any rewrite.
#include "db/translate/TranslateTokens.h"
#include "db/tree/StatementOutline.h"

namespace oradb::translate {

// Forms the engine does not run: refused with the server's "unimplemented
// feature" rather than handed on to be misread.
void RefuseUnbuilt(const Toks& v);
// The keywords and commas of INSERT and UPDATE, and a select item followed
// by a literal, refused with the server's words rather than the engine's
// "not properly ended": INSERT without INTO (ORA-00925), UPDATE without SET
// (ORA-00971), VALUES items without a comma between them (ORA-00917) or
// naming a column (ORA-00984), "SELECT 1 2" (ORA-00923). A write the grammar
// read (`outline` of an INSERT, UPDATE or DELETE; null for any other text) has
// its VALUES items placed by the outline; only a text the grammar does not
// read has its keywords and commas checked on its tokens.
void CheckStatementShape(const Toks& v, const StatementOutline* outline);
// A JOIN needs its ON or USING (ORA-00905), and a condition needs a
// comparison: "WHERE ename" is ORA-00920, where the engine would read the
// value as true or false.
void CheckJoinsAndConditions(const Toks& v);
// Each query block: a select list without empty items (ORA-00936), a FROM
// clause (ORA-00923), and with aggregates or GROUP BY only grouped plain
// columns in the select list and ORDER BY (ORA-00937, ORA-00979). The blocks
// and their items, groups and keys come from `outline` (the statement's parse);
// only a text the grammar does not read (outline null) has them found from its
// tokens, with the server's errors for what the grammar refuses in their shape.
void CheckQueryBlocks(const Toks& v, const StatementOutline* outline);
// A select item is a value, never a condition: "SELECT 1 > 0 FROM dual",
// "SELECT x IS NULL ..." and "SELECT x LIKE 'a%' ..." are ORA-00923 where the
// engine would answer 1 or 0, "SELECT REGEXP_LIKE(...)" is ORA-00904. A subquery of IN takes no ORDER BY (ORA-00907).
void CheckSelectItems(const Toks& v);
// An INSERT's column list names each column once (ORA-00957): the columns
// from the outline, from the tokens for a text the grammar does not read.
void CheckInsertColumns(const Toks& v, const StatementOutline* outline);

}  // namespace oradb::translate
