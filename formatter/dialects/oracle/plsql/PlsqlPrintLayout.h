// The layout conventions every PL/SQL printer shares, unit printers and statement printers alike:
// a fresh line, an indented body, a hanging part, a shifted text, the "<<label>>" line in front of
// a statement, the closing ";", the owner test, and the statement list of a body or branch.
//
// A PL/SQL printer writes tokens and children by their pretty text. A child without a printer of
// its own contributes its plain text, so a caller that wants the whole unit printed makes the
// printers of the whole tree first (PlsqlCreatePrinters).
#pragma once

#include <string>

class TCustomPP;
class TCustomSqlStatement;
class TLzComponent;
class TLzPlsql_Stmt;
class TLzStatementList;
class TLz_List;
class TLz_Node;
class TSourceToken;

// A token's pretty text (case options and the comments around it); empty for nil.
std::u16string PlsqlTok(TSourceToken* t);
// A token's plain source text; empty for nil.
std::u16string PlsqlPlain(TSourceToken* t);
// A child's pretty text (its printer's when it has one, else its plain text); empty for nil.
std::u16string PlsqlPretty(TLz_Node* n);

// The text so far ended by a line break: CR LF added unless its trailing run already holds one
// (then only the blanks after it go); an empty text stays empty.
std::u16string PlsqlFreshLine(const std::u16string& s);
// Shifting never leaves blanks on an empty line.
// An indented body: every line of body, the first included, IndentLen columns further right.
std::u16string PlsqlIndentedBody(const std::u16string& body);
// A text shifted by n: every line after its first starts n columns further right.
std::u16string PlsqlShifted(const std::u16string& x, int n);
// Appends lead and then x as a hanging part at +k: x's continuation lines start k columns right
// of where the current line of s ends (measured before lead is appended).
void PlsqlAppendHanging(std::u16string& s, const std::u16string& lead, const std::u16string& x, int k);
// Appends a blank and t when t is set.
void PlsqlAppendWord(std::u16string& s, TSourceToken* t);
// Appends a blank and n's pretty text when n is set.
void PlsqlAppendChild(std::u16string& s, TLz_Node* n);
// n's pretty text followed by a blank; empty when n is nil or writes nothing.
std::u16string PlsqlLead(TLz_Node* n);

// The "<<label>>" of a statement that carries a header label, followed by a line break; empty
// when it has none.
std::u16string PlsqlLabelPrefix(TLzPlsql_Stmt* st);
// The statement's ";" as its pretty text; empty when the statement has none.
std::u16string PlsqlSemicolon(TCustomSqlStatement* st);

// A statement list: the statements' pretty texts one per line; with InsertBlankLineInBatchSqls
// one empty line stands between two statements (a statement that already ends in line breaks
// gets only what is missing). No line break follows the last statement.
// count < 0 takes every statement, else only the first count of them.
std::u16string PlsqlStatementListText(TLzStatementList& stmts, int count = -1);

// A parameter list (subprogram or cursor parameters) joined by the parameter options: each item
// as a hanging part under its first character, followed, when another comes, by that item's
// separator (its TokenBefore) with the line break Parameters_Style and Parameters_Comma ask for.
std::u16string PlsqlParameterListJoin(TLz_List* items);
// What a leading comma adds in front of a name in a stacked list: 1 for lfBeforeComma, 2 for
// lfbeforeCommaWithSpace, else 0 (names after the first get a width that much smaller).
int PlsqlNameOffset();
// Hands a name-column width to a child's printer; a child without a printer takes none.
void PlsqlHandWidth(TLz_Node* child, int width);

// Makes the printer of every node of the tree below (and including) root that has one, so that
// root's pretty text is printed throughout. Nothing on the formatting road calls it.
void PlsqlCreatePrinters(TLz_Node* root);
