#pragma once
// The column definitions of CREATE TABLE and of ALTER TABLE's ADD and MODIFY
// for the public syntax view (SyntaxOptions::columns): each column's name,
// type, DEFAULT and inline constraints, and the table's out-of-line primary
// key and checks (ALTER TABLE ... ADD CONSTRAINT among them).
#include "tidewell/SyntaxView.h"

#include <vector>

class TCustomSqlStatement;

namespace tidewell {

class SyntaxPlaces;

// The parts of a CREATE TABLE's element list or of ALTER TABLE's actions, one
// flat list the caller nests by the text they cover; none for any other
// statement or for CREATE TABLE ... AS without a list. A shape the view does not know throws std::logic_error.
std::vector<SyntaxNode> ColumnDefinitionParts(SyntaxPlaces& at, TCustomSqlStatement* statement);

}  // namespace tidewell
