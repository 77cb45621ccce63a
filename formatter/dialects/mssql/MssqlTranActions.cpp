/*
 * Builds the parse nodes for the T-SQL transaction statements from the tokens that the grammar
 * rules hand over. COMMIT, ROLLBACK and SAVE share one node type, told apart by a tag and a kind
 * number, while BEGIN TRAN has its own node with a field for each word. The words of WITH MARK are
 * gathered first in a holder node, which MssqlBeginTran then unpacks.
 */
#include "dialects/mssql/MssqlTranActions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlGrammarActions.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "dialects/mssql/MssqlTranStatements.h"
#include "tree/DummyNode.h"

namespace {

// SAVE alone gives 5 and COMMIT alone 1, but with a kind word the keyword no longer counts: SAVE
// TRAN and COMMIT TRAN both give 3.
int KindOf(const TSourceToken* keyword, const TSourceToken* kind)
{
    if (!kind) return keyword->TokenCode == mssql::RW_SAVE ? 5 : 1;
    switch (kind->TokenCode) {
    case mssql::RW_WORK: return 2;
    case mssql::RW_TRAN: return 3;
    default: return 4;
    }
}

TNodeTag TagOf(const TSourceToken* keyword)
{
    switch (keyword->TokenCode) {
    case mssql::RW_COMMIT: return T_MssqlCommit;
    case mssql::RW_ROLLBACK: return T_MssqlRollback;
    default: return T_MssqlSaveTrans;
    }
}

void AddWord(TLz_Node* n, TSourceToken* word)
{
    // An absent kind word is skipped, so the raw tokens hold one or two entries and no null.
    if (word) n->RawTokens()->Add(Keyword(word));
}

}  // namespace

TLz_Node* MssqlTranStatement(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* kind, TSourceToken* name)
{
    auto* n = parser->yaccmakenode<_TMssqlDummyStmt>();
    n->SetNodetype(TagOf(keyword));
    // Keyword before kind word, which keeps the raw tokens in text order; the name goes only into
    // _transname.
    AddWord(n, keyword);
    AddWord(n, kind);
    n->_transtype = KindOf(keyword, kind);
    n->_transname = name;
    return n;
}

TLz_DummyNode* MssqlTranMark(TLzParserMssqlSql* parser, TSourceToken* with, TSourceToken* mark, TSourceToken* description)
{
    auto* holder = parser->yaccmakenode<TLz_DummyNode>();
    holder->token1 = Keyword(with);
    holder->token2 = Keyword(mark);
    holder->token3 = description;
    return holder;
}

TLz_Node* MssqlBeginTran(TLzParserMssqlSql* parser, TSourceToken* begin, TSourceToken* distributed, TSourceToken* tran,
                         TSourceToken* name, TLz_DummyNode* mark)
{
    auto* n = parser->yaccmakenode<_TMssqlBeginTran>();
    n->_stBegin = Keyword(begin);
    n->_stDistributed = Keyword(distributed);
    n->_stTran = Keyword(tran);
    n->_stTransactionName = name;
    // Without WITH MARK these three fields are not touched here.
    if (mark) {
        n->_stWith = mark->token1;
        n->_stMark = mark->token2;
        n->_stDescription = mark->token3;
    }
    return n;
}
