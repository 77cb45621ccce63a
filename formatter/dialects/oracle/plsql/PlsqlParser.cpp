/*
 * Feeds the tokens of one PL/SQL unit to the grammar and, when a grammar action asks, collects a
 * run of tokens into a statement object without the grammar seeing them. yyparse resets the state
 * and starts the grammar, which draws tokens through yylexwrap. GatherSqlStatement makes and
 * registers a statement and make_stmt fills it; WrapGathered and GatherMore complete it later.
 * They share curtokenpos, the index of the next unread token, and stmtendpos, so giving a token
 * back means stepping curtokenpos back and keeping the token out of the statement's list.
 */
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "model/GrammarParser.h"

#include <algorithm>
#include <vector>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleKeywords.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "dialects/oracle/plsql/PlsqlBase.h"
#include "dialects/oracle/plsql/PlsqlStatement.h"
#include "model/DbConsts.h"
#include "model/ParserFactory.h"

namespace {

// Words a PL/SQL name may be although the scanner hands them over as keywords: the general
// word list and the data-type words, and PIPELINED, PIPE and AGGREGATE. Every other keyword
// is no name (a variable named DAY or MEMBER is an error).
const char* const kNameWords[] = {
    "ACCESS", "AT", "BOTH", "BY", "BYTE", "CLOSE", "DOUBLE", "ESCAPE", "EXCEPT", "EXTRACT", "FETCH", "HOUR",
    "IMMEDIATE", "LEADING", "MINUTE", "MONTH", "NATIONAL", "OBJECT", "OF", "OTHERS", "OVER", "OVERLAPS", "PACKAGE",
    "PRECISION", "REF", "RECORD", "REPLACE", "RESTRICT_REFERENCES", "SECOND", "SERIALLY_REUSABLE",
    "AUTONOMOUS_TRANSACTION", "TRAILING", "TRIGGER", "TRIM", "TYPECAST", "VARYING", "ZONE", "ROWTYPE", "ROWCOUNT",
    "ISOPEN", "NOTFOUND", "FOUND", "EXCEPTION_INIT", "SQL", "BINARY_INTEGER", "INTERVAL", "CONSTANT", "PRIOR",
    "EXISTS", "USE", "STORE", "LAST", "DETERMINISTIC", "PARALLEL_ENABLE", "INDICATOR", "INVALIDATE", "SCHEMA",
    "CALL", "DATABASE", "SORT", "AUTHID", "FORCE", "NOCOPY", "LOCAL", "BODY", "LIMIT", "REFERENCING", "OLD", "NEW",
    "PARENT", "PX_GRANULE", "DENSE_RANK", "UNBOUNDED", "PRECEDING", "FOLLOWING", "EXCEPTIONS", "INDICES",
    "BULK_EXCEPTIONS", "BULK_ROWCOUNT", "ERROR_INDEX", "ERROR_CODE", "COUNT", "OPERATOR", "INDEXTYPE",
    "MATERIALIZED", "MINING", "MODEL", "ENCRYPT", "RELY", "NORELY", "FILESYSTEM_LIKE_LOGGING", "OID", "FREEPOOLS",
    "CHUNK", "PCTVERSION", "IGNORE", "LAST_VALUE", "FIRST_VALUE", "MOD", "CONNECT_BY_ROOT", "XMLQUERY", "CONTINUE",
    "EXEC", "EXTENT", "GO", "LANGUAGE", "LISTS", "SYSTEM", "TABLES", "OFF", "OWN", "ASSIGN", "LIMITED", "RUN",
    "SPACE", "STATEMENT", "FALSE", "NEXTVAL", "SYSDATE", "CURRVAL", "SIBLINGS", "DIMENSION", "MEASURES", "RULES",
    "STRING", "MULTISET", "XMLSERIALIZE", "DOCUMENT", "CONTENT", "ENCODING", "VERSION", "INDENT", "HIDE",
    "DEFAULTS", "XMLROOT", "STANDALONE", "RELIES_ON", "TRANSLATE", "ERRORS", "LOCKED", "SKIP", "EDITIONING", "VIEW",
    "START", "WHERE", "HAVING", "JOIN", "GROUP", "UNION", "LEFT", "RIGHT", "INNER", "OUTER", "MINUS", "INTERSECT",
    "ADD", "PURGE", "CONNECT", "CACHE", "CHECK", "UNIQUE", "CONSTRAINT", "FOREIGN", "CHECKPOINT", "MAX", "MIN",
    "PARTITION", "WORK", "WRITE", "ASC", "CLUSTER", "COLUMN", "CURRENT", "FILE", "INCREMENT", "INITIAL", "LEVEL",
    "MAXEXTENTS", "MODE", "MODIFY", "NOCOMPRESS", "NOWAIT", "OPTION", "PCTFREE", "ROWS", "SESSION", "SHARE",
    "VALIDATE", "CASCADE", "COLUMNS", "CONSTRAINTS", "CYCLE", "DEFERRABLE", "DEFERRED", "DIRECTORY", "FREELIST",
    "FREELISTS", "GROUPS", "INCLUDING", "INITIALLY", "INITRANS", "ISOLATION", "KEEP", "KEY", "LOGGING", "MAXTRANS",
    "MAXVALUE", "MINEXTENTS", "MINVALUE", "NEXT", "NOCACHE", "NOCYCLE", "NOFORCE", "NOLOGGING", "NOMAXVALUE",
    "NOORDER", "NOPARALLEL", "NOSORT", "OPTIMAL", "ORGANIZATION", "PARALLEL", "PCTINCREASE", "PCTTHRESHOLD",
    "PCTUSED", "PRESERVE", "READ", "REFERENCES", "SAMPLE", "SCN", "SEQUENCE", "SERIALIZABLE", "STORAGE",
    "TABLESPACE", "TEMPORARY", "TRANSACTION", "TRIGGERS", "UNLIMITED", "UNUSED", "VALUE", "TEMP", "WAIT", "CROSS",
    "MATCH", "PARTIAL", "NO", "ACTION", "RESTRICT", "COMMITTED", "NOMINVALUE", "FIRST", "MATCHED", "MONITORING",
    "NOMONITORING", "NAME", "NULLS", "BUFFER_POOL", "RECYCLE", "ROLLUP", "CUBE", "SETS", "GROUPING", "NOVALIDATE",
    "SUBPARTITION", "VERSIONS", "SEED", "WITHIN", "VISIBLE", "INVISIBLE", "OVERFLOW", "OPERATIONS", "DIRECT_LOAD",
    "BASICFILE", "SECUREFILE", "LESS", "THAN", "PARTITIONS", "EXTERNAL", "REJECT", "MAPPING", "NOMAPPING",
    "PARAMETERS", "LOCATION", "COMPRESS", "EXCLUSIVE", "ONLINE", "ROWID", "ARROW", "PREBUILT", "REDUCED", "REFRESH",
    "NEVER", "FAST", "COMPLETE", "DEMAND", "MASTER", "ENFORCED", "TRUSTED", "QUERY", "REWRITE", "BUILD", "EXCLUDING",
    "LOG", "WITHOUT", "ID", "DISABLE", "ENABLE",
    // data-type words
    "CHAR", "CHARACTER", "DEC", "DECIMAL", "FLOAT", "INTEGER", "NCHAR", "NUMERIC", "ROW", "SMALLINT", "TIME",
    "TIMESTAMP", "VARCHAR", "VARCHAR2", "EXCEPTION", "INT",
    // words of pipelined and aggregate functions
    "PIPELINED", "PIPE", "AGGREGATE",
    // the object a member subprogram runs on (self.attribute)
    "SELF"};

// Decides which tokens count when looking ahead or back: null, codes 257 to 260 and tokens marked
// ignored or deleted do not. make_stmt still stores such tokens when it reads them.
bool Significant(const TSourceToken* t)
{
    return t && !(t->TokenCode >= 257 && t->TokenCode <= 260) && t->TokenStatus != tsIgnoreByYacc &&
           t->TokenStatus != tsDeleted;
}

}  // namespace

TLzParserOraclePlsql::TLzParserOraclePlsql(TLzComponent* AOwner) : TLzCustomParser(AOwner)
{
    pt = ptOraclePlsql;
    DBVendor = DbVOracle;
}

// Searches a sorted table built from kNameWords on the first call. A listed word that the keyword
// table does not know adds no code and so has no effect.
bool TLzParserOraclePlsql::KeywordMayBeName(int code)
{
    static const std::vector<int> codes = [] {
        std::vector<int> c;
        for (const char* w : kNameWords) {
            const std::string s(w);
            int token = 0;
            // The token code is the thousands part of the number IsKeyword hands back: 345002
            // would give 345. Widening the words byte by byte works because they are ASCII.
            if (OracleKeywords::IsKeyword(std::u16string(s.begin(), s.end()), token))
                c.push_back(token / 1000);
        }
        std::sort(c.begin(), c.end());
        return c;
    }();
    return std::binary_search(codes.begin(), codes.end(), code);
}

bool TLzParserOraclePlsql::TokenDisplayName(int code, std::u16string& name) { return OracleTokenDisplayName(code, name); }

bool TLzParserOraclePlsql::IsPlsqlKeyword(const std::u16string& id) const
{
    return TLzDbConsts().isplsqlreserved_or_keywords(id);
}

int TLzParserOraclePlsql::yyparse()
{
    if (TLzCustomParser::yyparse() == -1)
        return 1;
    // Errors, look-ahead and flag start afresh, so a parser object can be run again. A yychar of
    // -1 means that no look-ahead token has been read.
    syntaxErrors = 0;
    yyerrflag = 0;
    yychar = -1;
    yyflag = yyfnone;
    return RunPlsqlGrammar(*this);
}

int TLzParserOraclePlsql::yylexwrap(bool IsIgnore)
{
    TSourceToken* token = TakeGrammarToken(IsIgnore);
    if (!token)
        return 0;
    yylval = TLzYYSType{};
    yylval.yyTSourceToken = token;
    // What a statement ends with, if this token ends one.
    stmtendpos = curtokenpos - 1;
    return token->TokenCode;
}

// Gives null when no statement is set or it is of another type; AdoptStatement then registers the
// new object with the parser itself.
TCustomSqlStatement* TLzParserOraclePlsql::OwnerStatement() const
{
    return dynamic_cast<TCustomSqlStatement*>(SqlStatement);
}

void TLzParserOraclePlsql::AdoptStatement(TCustomSqlStatement* s)
{
    if (!s)
        return;
    if (TCustomSqlStatement* owner = OwnerStatement())
        owner->AddYaccObj(s);
    else
        RegisterNode(s);
}

TCustomSqlStatement* TLzParserOraclePlsql::GatherSqlStatement(TLzStmtClass kind, TSqlStatementType type,
                                                              TSourceToken* keyword)
{
    TCustomSqlStatement* s = NewStatement(kind, DBVendor, type);
    AdoptStatement(s);
    // The grammar has already consumed the keyword, so make_stmt will not meet it; without this
    // line the statement would start one token late.
    if (keyword)
        s->SourceTokenList()->Add(keyword);
    // make_stmt reads on from curtokenpos and takes the token before it for the keyword, so the
    // grammar must not have read past the keyword here.
    make_stmt(s, true);
    return s;
}

int TLzParserOraclePlsql::NextSignificantCode(int from) const
{
    TSourceTokenList* list = SourceTokenList();
    for (int i = from; list && i < list->Count(); ++i)
        if (Significant(list->GetItem(i)))
            return list->GetItem(i)->TokenCode;
    return 0;
}

int TLzParserOraclePlsql::NextGrammarCode(int nth) const
{
    TSourceTokenList* list = SourceTokenList();
    for (int i = curtokenpos; list && i < list->Count(); ++i) {
        TSourceToken* t = list->GetItem(i);
        // nth falls only on tokens that count, so 1 means the next one. An nth below 1 never
        // reaches zero and gives 0.
        if (Significant(t) && t->TokenCode != TC_SQLPLUSCMD && --nth == 0)
            return t->TokenCode;
    }
    return 0;
}

void TLzParserOraclePlsql::make_stmt(TCustomSqlStatement* pst, bool /*isNew*/)
{
    // The statement is registered with the unit when it is made (AdoptStatement), whether it
    // ends up in a statement list or as an operand: one owner, whatever the form.
    TSourceTokenList* list = SourceTokenList();
    if (!pst || !list)
        return;
    // k counts the opening parentheses directly before a SELECT, with blanks between them passed
    // over. The search starts at curtokenpos - 2 because curtokenpos - 1 is the SELECT. After "(
    // query ) ORDER" it meets the closing parenthesis first, so k stays 0.
    int k = 0;
    if (pst->SqlStatementType == sstSelect)
        for (int i = curtokenpos - 2; i >= 0; --i) {
            TSourceToken* t = list->GetItem(i);
            if (!Significant(t))
                continue;
            if (t->TokenCode != '(')
                break;
            ++k;
        }
    // The parentheses the grammar has read are counted as open: for ((SELECT a FROM t)) depth runs
    // 2, 1, 0. extra is then 1, the levels outside the innermost pair.
    int depth = k;
    const bool wrapped = k > 0;
    const int extra = k > 0 ? k - 1 : 0;
    TSourceTokenList* own = pst->SourceTokenList();
    while (true) {
        if (yylexwrap(false) <= 0)
            break;
        TSourceToken* t = yylval.yyTSourceToken;
        if (t->TokenCode == '(') {
            ++depth;
        } else if (t->TokenCode == ')') {
            --depth;
            // In ((SELECT a FROM t) ORDER BY a) the first closer takes depth from 2 to 1 with
            // ORDER next. It is left to the grammar, which can close the inner query and have
            // GatherMore take the rest.
            if (depth == 1 && k > 1 && NextSignificantCode(curtokenpos) == RW_ORDER) {
                --curtokenpos;
                break;
            }
            if (depth < 0 || (depth == 0 && wrapped)) {
                const int next = NextSignificantCode(curtokenpos);
                // A set operator after the closer continues the query: in (SELECT a FROM t) UNION
                // SELECT b FROM u the parenthesis stays in the statement and reading goes on.
                if (!(wrapped && (next == RW_UNION || next == RW_INTERSECT || next == RW_MINUS))) {
                    --curtokenpos;
                    // Closing parentheses of outer levels go back to the grammar too.
                    int counted = 0;
                    int walked = 0;
                    int lastCounted = 0;
                    // Walks back over closers already stored. For ((SELECT a FROM t)) one is
                    // counted and lastCounted becomes 1, or 2 with a blank between the closers.
                    // Blanks before the earliest counted closer stay in the statement.
                    for (int i = own->Count() - 1; i >= 0 && counted < extra; --i) {
                        TSourceToken* x = own->GetItem(i);
                        ++walked;
                        if (!Significant(x))
                            continue;
                        if (x->TokenCode != ')')
                            break;
                        ++counted;
                        lastCounted = walked;
                    }
                    for (int i = 0; i < lastCounted; ++i)
                        own->Delete(own->Count() - 1);
                    // The list and the index shrink by the same amount, so the grammar reads the
                    // removed tokens again and then the closer given back first.
                    curtokenpos -= lastCounted;
                    stmtendpos = curtokenpos - 1;
                    break;
                }
            }
        }
        own->Add(t);
        // A semicolon ends the statement at any depth and is kept both in the list and in
        // _semicolon.
        if (t->TokenCode == ';') {
            pst->_semicolon = t;
            stmtendpos = curtokenpos - 1;
            break;
        }
    }
}

void TLzParserOraclePlsql::WrapGathered(TLz_Node* stmt, TSourceToken* lparen, TSourceToken* rparen)
{
    auto* s = dynamic_cast<TCustomSqlStatement*>(stmt);
    if (!s)
        return;
    TSourceTokenList* own = s->SourceTokenList();
    // The IndexOf tests keep a parenthesis from being listed twice. For (SELECT a FROM t) UNION
    // (SELECT b FROM u) the gathered list lacks just the first and the last parenthesis, so adding
    // them at the two ends balances it.
    if (lparen && own->IndexOf(lparen) < 0)
        own->Insert(0, lparen);
    if (rparen && own->IndexOf(rparen) < 0)
        own->Add(rparen);
}

void TLzParserOraclePlsql::GatherMore(TLz_Node* stmt, TSourceToken* order)
{
    auto* s = dynamic_cast<TCustomSqlStatement*>(stmt);
    if (!s)
        return;
    if (order)
        s->SourceTokenList()->Add(order);
    make_stmt(s, false);
}

TLz_Node* TLzParserOraclePlsql::SkipBadStatement()
{
    auto* d = yaccmakestmtnode<TLzPlsql_DummyStmt>();
    bool found = false;
    while (TSourceToken* t = GetASourceToken(false)) {
        if (t->TokenType == ttSemicolon || t->TokenCode == ';') {
            found = true;
            break;
        }
    }
    stmtendpos = curtokenpos - 1;
    TSourceTokenList* list = SourceTokenList();
    // Collecting starts at nextstmtstartpos, not at the error, so tokens the grammar had consumed
    // before it failed are kept too. A negative start leaves the dummy empty.
    if (nextstmtstartpos >= 0 && list)
        for (int i = nextstmtstartpos; i <= stmtendpos && i < list->Count(); ++i)
            d->_sourcetokenlist.Add(list->GetItem(i));
    nextstmtstartpos = curtokenpos;
    // Without a semicolon the tokens are used up and the grammar has nothing to resume on, so the
    // flag is set to accept.
    if (!found)
        yyflag = yyfaccept;
    return d;
}


void RegisterPlsqlGrammar()
{
    TLzYaccEntry entry;
    entry.create = [](TLzComponent* owner, TDbVendor vendor) -> TLzCustomParser* {
        // The parser is built without an owner and inserted afterwards, once the vendor has
        // replaced the constructor's default. When owner is null, the returned pointer is not
        // inserted anywhere.
        auto* p = new TLzParserOraclePlsql(nullptr);
        p->DBVendor = vendor;
        if (owner)
            owner->InsertComponent(p);
        return p;
    };
    entry.parse = &RunGrammarParser;
    TLzParserFactory::RegisterPlsqlYacc(DbVOracle, entry);
    RegisterPlsqlStatementClass();
}

namespace {
// The shared library registers the grammar when it is loaded.
const bool kRegistered = (RegisterPlsqlGrammar(), true);
}  // namespace
