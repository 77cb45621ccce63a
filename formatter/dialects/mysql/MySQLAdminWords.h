// The shape of the MySQL statements read as their words that administer rather than query:
// GRANT and REVOKE, events, prepared statements and table maintenance.
#pragma once

#include <vector>

class TSourceToken;

// Lays out the statement whose words (its first word included) are given: its privilege and
// option words become keywords and GRANT and REVOKE start their ON, TO or FROM and WITH on
// lines of their own. A statement of another kind is left as it is.
void MySQLLayOutAdminStatement(const std::vector<TSourceToken*>& tokens);
