#include "dialects/mssql/MssqlTranActions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlGrammarActions.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "tree/DummyNode.h"

namespace {

int KindOf(const TSourceToken* kind)
{
    if (!kind) return 1;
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
    if (word) n->RawTokens()->Add(Keyword(word));
}

}  // namespace

TLz_Node* MssqlTranStatement(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* kind, TSourceToken* name)
{
    auto* n = parser->yaccmakenode<_TMssqlDummyStmt>();
    n->SetNodetype(TagOf(keyword));
    AddWord(n, keyword);
    AddWord(n, kind);
    n->_transtype = KindOf(kind);
    n->_transname = name;
    if (name) n->RawTokens()->Add(name);
    return n;
}

TLz_DummyNode* MssqlTranMark(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* with, TSourceToken* mark,
                             TSourceToken* description)
{
    auto* holder = parser->yaccmakenode<TLz_DummyNode>();
    holder->token1 = name;
    holder->token2 = Keyword(with);
    holder->token3 = Keyword(mark);
    holder->token4 = description;
    return holder;
}

TLz_Node* MssqlBeginTran(TLzParserMssqlSql* parser, TSourceToken* begin, TSourceToken* distributed, TSourceToken* tran,
                         TLz_DummyNode* name)
{
    auto* n = parser->yaccmakenode<_TMssqlDummyStmt>();
    n->SetNodetype(T_MssqlBeginTran);
    AddWord(n, begin);
    AddWord(n, distributed);
    AddWord(n, tran);
    n->_transtype = KindOf(tran);
    if (name) {
        n->_transname = name->token1;
        for (TSourceToken* t : {name->token1, name->token2, name->token3, name->token4})
            if (t) n->RawTokens()->Add(t);
    }
    return n;
}
