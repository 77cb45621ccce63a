// Rule actions of the T-SQL DROP TABLE, VIEW, PROCEDURE and INDEX statements, GRANT and REVERT.
#pragma once

#include "core/LzTypes.h"

class TLzParserMssqlSql;
class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// DROP kind [IF EXISTS] names; `tag` is T_MssqlDropTable, T_MssqlDropView or T_MssqlDropProcedure.
TLz_Node* MssqlDropNames(TLzParserMssqlSql* parser, TNodeTag tag, TSourceToken* drop, TSourceToken* kind, TSourceToken* ifWord,
                         TSourceToken* exists, TLz_List* names);
TLz_Node* MssqlDropIndexItem(TLzParserMssqlSql* parser, TLz_Attr* index, TSourceToken* on, TLz_Attr* object);
// `with` holds WITH, "(" and ")" in token1 to token3 and the options in list1.
TLz_Node* MssqlDropIndex(TLzParserMssqlSql* parser, TSourceToken* drop, TSourceToken* join, TSourceToken* index, TLz_List* items,
                         TLz_DummyNode* with);
// IF EXISTS of DROP INDEX, set on the node MssqlDropIndex made.
void MssqlDropIndexIfExists(TLz_Node* dropIndex, TSourceToken* ifWord, TSourceToken* exists);
// GRANT: `what` holds ALL (token1), PRIVILEGES (token2) and the permissions (list1); `tail` holds
// the WITH GRANT OPTION carrier (node1) and the AS carrier (node2).
TLz_Node* MssqlGrant(TLzParserMssqlSql* parser, int grantType, TSourceToken* grant, TLz_DummyNode* what, TLz_DummyNode* on,
                     TSourceToken* to, TLz_List* accounts, TLz_DummyNode* tail);
// Appends a further word of a permission (VIEW DEFINITION, ALTER ANY LOGIN) to its carrier:
// the first free one of token2 to token4 and the raw tokens.
void MssqlPermissionWord(TLz_DummyNode* permission, TSourceToken* word);
TLz_Node* MssqlRevert(TLzParserMssqlSql* parser, TSourceToken* revert, TSourceToken* with, TSourceToken* cookie,
                      TSourceToken* equal, TSourceToken* variable);
