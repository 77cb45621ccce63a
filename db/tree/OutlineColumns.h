#pragma once
// CREATE TABLE's element list, or what ALTER TABLE's ADD and MODIFY define,
// in the outline: the column definitions, primary keys and CHECK conditions,
// read from the syntax view.
#include "db/tree/StatementOutline.h"

#include "tidewell/SyntaxView.h"

namespace oradb {

// Fills o's columnDefinitions, primaryKeyWords, keyColumns, checkConditions
// and constraints from the view's ColumnDefinition and constraint parts.
void readColumnDefinitions(const tidewell::SyntaxNode& root, StatementOutline& o);

}  // namespace oradb
