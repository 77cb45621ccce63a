#include "dialects/mysql/MySQLDdlActions.h"

#include "dialects/oracle/OracleDdlActions.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/DummyNode.h"

TLz_Node* MySQLTableTail(TLz_Node* createTable, TLz_DummyNode* ifNotExists, TLz_List* options)
{
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable)) {
        s->dbvendor = DbVMysql;
        s->_if_not_exists = ifNotExists;
        s->CreateTableOptions = options;
    }
    return createTable;
}

TLz_Node* MySQLConstraint(TLzCustomParser* p, TLzConstraintType kind, TSourceToken* word1, TSourceToken* word2,
                          TSourceToken* name)
{
    auto* c = p->yaccmakenode<TLzConstraint>();
    c->ConstraintType = kind;
    c->_stMySQLIndexName = name;
    switch (kind) {
    case ctMySQLKey: c->_stKey = word1; break;
    case ctMySQLIndex: c->_stIndex = word1; break;
    case ctMySQLFullText:
        c->_stFullText = word1;
        c->_stKey = word2;
        break;
    case ctMySQLSpatial:
        c->_stSpatial = word1;
        c->_stKey = word2;
        break;
    case ctUnique:
        c->_stUnique = word1;
        c->_stMySQLUniqueKey = word2;
        break;
    case ctPrimarykey:
        c->_stPrimary = word1;
        c->_stKey = word2;
        break;
    case ctMySQLAutoIncrement: c->_stAutoIncrement = word1; break;
    case ctMySQLComment:
        c->_stMySQLCommentKeyWord = word1;
        c->_stMySQLComment = word2;
        break;
    default: break;
    }
    return c;
}

TLz_List* MySQLAppendTableOption(TLzCustomParser* p, TLz_List* options, TSourceToken* comma, TLz_DummyNode* option)
{
    if (!option)
        return options;
    option->TokenBefore = comma;
    return options ? p->yacclappend(options, option, true) : p->yaccmakeList1(option, true);
}
