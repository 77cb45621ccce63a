#pragma once
// The column definitions of CREATE TABLE and of ALTER TABLE's ADD and MODIFY
// for the public syntax view (SyntaxOptions::columns): each column's name,
// type, DEFAULT and inline constraints, and the table's out-of-line primary
// key and checks (ALTER TABLE ... ADD CONSTRAINT among them).
#include "tidewell/SyntaxView.h"

#include <vector>

class TCustomSqlStatement;
class TLz_Node;
class TLz_TypeName;

namespace tidewell {

class SyntaxPlaces;

// The parts of a CREATE TABLE's element list or of ALTER TABLE's actions, one
// flat list the caller nests by the text they cover; none for any other
// statement or for CREATE TABLE ... AS without a list. A shape the view does not know throws std::logic_error.
std::vector<SyntaxNode> ColumnDefinitionParts(SyntaxPlaces& at, TCustomSqlStatement* statement);

// The nodes of a definition whose expressions are walked as a query's are:
// CREATE TABLE's elements (virtual columns, DEFAULTs, CHECKs) and its AS
// query, CREATE VIEW's query, and the columns and constraints ALTER TABLE's
// ADD and MODIFY define. None for any other statement.
std::vector<TLz_Node*> DefinitionExpressions(TCustomSqlStatement* statement);

// A DataType part over a type written from `first` (its first word) to the
// type node's end: the numbers in its parentheses and the CHAR or BYTE of a
// length.
SyntaxNode SyntaxDataType(SyntaxPlaces& at, SyntaxSpan first, TLz_TypeName* type);

}  // namespace tidewell
