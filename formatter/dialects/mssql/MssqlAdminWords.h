// The shape of the T-SQL administrative statements the grammar keeps as their first words and
// a raw run: ALTER DATABASE, CREATE/ALTER LOGIN, USER and ROLE, partition functions and
// schemes, ALTER INDEX, UPDATE STATISTICS, CREATE SYNONYM, BACKUP and RESTORE.
#pragma once

#include <vector>

class TSourceToken;

// Lays out the statement whose tokens (its raw run, first words included) are given: its
// option words become keywords and each clause starts a line of its own, indented as the
// options of CREATE SEQUENCE are. A statement of another kind is left as it is.
void MssqlLayOutAdminStatement(const std::vector<TSourceToken*>& tokens);

// False for a statement of these kinds whose run lacks the object's name or whose parentheses
// do not close in order; true for any other.
bool MssqlAdminStatementIsWhole(const std::vector<TSourceToken*>& tokens);
