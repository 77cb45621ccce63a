// What the T-SQL grammar records for blocks, the WITH prefix, DECLARE, SET, IF and WHILE,
// RETURN, USE, RAISERROR without parentheses, the transaction and cursor statements and table
// and view definitions: the fields of each node, read from the parse of one statement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlDeclareSet.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/mssql/MssqlTranStatements.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/ObjectDdlNodes.h"
#include "tree/QueryNodes.h"

namespace {

// A null token becomes "<nil>", so an absent word can stand in a table of expected values like a
// present one, and a failing comparison prints text instead of a crash on a null pointer.
std::u16string Text(const TSourceToken* t) { return t ? std::u16string(t->SourceCode) : u"<nil>"; }

// Null comes back both when the parse gave no statement and when the root is of another class. A
// test that asserts a non-null result therefore checks the node's class too, and must do so before
// it reads a field.
template <class T>
T* RootAs(const TMssqlParsed& p)
{
    return p.stmt ? dynamic_cast<T*>(p.stmt->Root()) : nullptr;
}

// Reads the tokens a node keeps in their raw form, for statements whose words have no fields of
// their own. Tokens that IsSolidTokenType turns down are left out, so spacing in the input does
// not matter; a null node or one without raw tokens gives an empty list.
std::vector<std::u16string> RawWords(TLz_Node* n)
{
    std::vector<std::u16string> words;
    if (n && n->HasRawTokens())
        for (TSourceToken* t : *n->RawTokens())
            if (IsSolidTokenType(t->TokenType))
                words.emplace_back(t->SourceCode);
    return words;
}

// The node a statement wrapper in a list or a branch holds.
TLz_Node* Wrapped(TLz_Node* wrapper)
{
    // The cast gives null for a null wrapper as well as for a node of another class, so callers
    // need one null check on the result and none on the branch they pass in.
    auto* w = dynamic_cast<_TMssqlStmt*>(wrapper);
    return w ? w->_sqlstmtnode : nullptr;
}

}  // namespace

TEST(MssqlControlModel, StatementTerminatorAndBlocks)
{
    {
        // The closing ";" belongs to the statement: the root node ends on it, so its last token is
        // the semicolon and not the 1.
        TMssqlParsed p(u"select 1;");
        ASSERT_EQ(p.result, 0);
        ASSERT_NE(p.stmt->Root(), nullptr);
        EXPECT_EQ(Text(p.stmt->Root()->stTA()), u";");
    }
    // One form of BEGIN ... END with the fields it must fill. The strings are compared with the
    // output of Text, so "<nil>" demands that the field stays null.
    struct TBlockCase {
        const char16_t* input;
        int statements;  // members of _procSect, -1 for none
        const char16_t* semicolon;
        const char16_t* semicolon2;
        const char16_t* try1;
        const char16_t* try2;
        const char16_t* catch1;
    };
    // The semicolon's field depends on the form: after a plain BEGIN it goes to _stSemiColon,
    // after BEGIN TRY to _stSemiColon2. In the TRY form both TRY words are kept, one in _stTry1
    // and one in _stTry2.
    const std::vector<TBlockCase> cases = {
        {u"begin end", -1, u"<nil>", u"<nil>", u"<nil>", u"<nil>", u"<nil>"},
        {u"begin; select 1 end", 1, u";", u"<nil>", u"<nil>", u"<nil>", u"<nil>"},
        {u"begin try; select 1 end try", 1, u"<nil>", u";", u"try", u"try", u"<nil>"},
        {u"begin catch select 1; select 2 end catch", 2, u"<nil>", u"<nil>", u"<nil>", u"<nil>", u"catch"},
    };
    for (const TBlockCase& c : cases) {
        TMssqlParsed p(c.input);
        ASSERT_EQ(p.result, 0) << Narrow(c.input);
        auto* block = RootAs<_TMssqlBlock>(p);
        ASSERT_NE(block, nullptr) << Narrow(c.input);
        // A null list is mapped to -1 and not to 0, so "begin end" has to leave _procSect null; an
        // allocated list without members would fail the case.
        EXPECT_EQ(block->_procSect ? block->_procSect->Count() : -1, c.statements) << Narrow(c.input);
        EXPECT_EQ(Text(block->_stSemiColon), c.semicolon) << Narrow(c.input);
        EXPECT_EQ(Text(block->_stSemiColon2), c.semicolon2) << Narrow(c.input);
        EXPECT_EQ(Text(block->_stTry1), c.try1) << Narrow(c.input);
        EXPECT_EQ(Text(block->_stTry2), c.try2) << Narrow(c.input);
        EXPECT_EQ(Text(block->_stCatch1), c.catch1) << Narrow(c.input);
    }
}

TEST(MssqlControlModel, WithPrefixSetsTheQueryFields)
{
    // The second input puts a ";" directly before WITH, a common T-SQL habit. It must not split
    // off an empty statement: the root is still the SELECT, and the semicolon is kept in
    // _stCommaBeforeWith so that it can be written again.
    for (const auto& [input, semicolon] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"with c as (select 1 a) select a from c", u"<nil>"}, {u";with c as (select 1 a) select a from c", u";"}}) {
        TMssqlParsed p(input);
        ASSERT_EQ(p.result, 0) << Narrow(input);
        auto* query = RootAs<TLz_SelectStmt>(p);
        ASSERT_NE(query, nullptr) << Narrow(input);
        EXPECT_EQ(Text(query->_stWith), u"with");
        ASSERT_NE(query->_lstCommon_table_expressions, nullptr);
        EXPECT_EQ(query->_lstCommon_table_expressions->Count(), 1);
        EXPECT_EQ(Text(query->_stCommaBeforeWith), semicolon) << Narrow(input);
    }
}

TEST(MssqlControlModel, DeclareRecordsItsVariablesAndCursors)
{
    {
        // A _declaretype of 1 marks a list of variables; the cursor declaration further down has
        // 2. In this input @a has a value but no AS, and @b has AS but no value, so each optional
        // part is read from the variable that has it.
        TMssqlParsed p(u"declare @a int = 1, @b as varchar(10)");
        auto* d = RootAs<_TMssqlDeclare>(p);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->_declaretype, 1);
        ASSERT_NE(d->_vars, nullptr);
        ASSERT_EQ(d->_vars->Count(), 2);
        auto* second = dynamic_cast<_TMssql_declare_var*>(d->_vars->NodeAt(1));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(Text(second->_withas), u"as");
        // The separating comma is stored with the variable after it, in TokenBefore, and not with
        // the one it follows.
        EXPECT_EQ(Text(second->TokenBefore), u",");
        EXPECT_EQ(Text(static_cast<_TMssql_declare_var*>(d->_vars->NodeAt(0))->_stEqual), u"=");
    }
    // The data type after the name decides _vartype. Just the table variable is checked for an
    // element list, here with the single column "a int".
    for (const auto& [input, type] : std::vector<std::pair<const char16_t*, TLzDeclareVarType>>{
             {u"declare @c cursor", dvtCursor}, {u"declare @t table (a int)", dvtTable}, {u"declare @n int", dvtGeneric}}) {
        TMssqlParsed p(input);
        auto* d = RootAs<_TMssqlDeclare>(p);
        ASSERT_NE(d, nullptr) << Narrow(input);
        auto* var = dynamic_cast<_TMssql_declare_var*>(d->_vars->NodeAt(0));
        ASSERT_NE(var, nullptr) << Narrow(input);
        EXPECT_EQ(var->_vartype, type) << Narrow(input);
        if (type == dvtTable) {
            ASSERT_NE(var->_lstTableElement, nullptr);
            EXPECT_EQ(var->_lstTableElement->Count(), 1);
        }
    }
    {
        // Options written after the word CURSOR are gathered in the list _cursoroption: LOCAL and
        // FAST_FORWARD make a count of 2. The name is a plain token here, not an entry of _vars.
        TMssqlParsed p(u"declare c cursor local fast_forward for select 1");
        auto* d = RootAs<_TMssqlDeclare>(p);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->_declaretype, 2);
        EXPECT_EQ(Text(d->_cursorname), u"c");
        ASSERT_NE(d->_cursoroption, nullptr);
        EXPECT_EQ(d->_cursoroption->Count(), 2);
        EXPECT_NE(d->_selectstmt, nullptr);
    }
    {
        // Options written before the word CURSOR take another path: they land in
        // _ansicursoroption, whose two tokens follow the order of the text, INSENSITIVE first and
        // SCROLL second.
        TMssqlParsed p(u"declare c insensitive scroll cursor for select 1");
        auto* d = RootAs<_TMssqlDeclare>(p);
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->_ansicursoroption, nullptr);
        EXPECT_EQ(Text(d->_ansicursoroption->token1), u"insensitive");
        EXPECT_EQ(Text(d->_ansicursoroption->token2), u"scroll");
    }
    // The same options seen from the output side: they must be written again before CURSOR, with
    // FOR ending the first line and the query indented by two below it. The second case has SCROLL
    // alone, so the formatter has to cope with one option where there is room for two.
    CheckMssqlFormatCases({
        {u"declare c insensitive scroll cursor for select a from t",
         CrLfLines({u"DECLARE c INSENSITIVE SCROLL CURSOR FOR", u"  SELECT a", u"  FROM   t"})},
        {u"declare c scroll cursor for select a from t", CrLfLines({u"DECLARE c SCROLL CURSOR FOR", u"  SELECT a", u"  FROM   t"})},
    });
}

TEST(MssqlControlModel, SetKinds)
{
    {
        // A compound operator is one token and shares the field of the plain "=", so code that
        // reads _kwEqual must not assume that its text is "=".
        TMssqlParsed p(u"set @a += 1");
        auto* s = RootAs<_TMssqlSet>(p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->_setType, mstLocalVar);
        EXPECT_EQ(Text(s->_kwEqual), u"+=");
    }
    {
        // A session option has no variable or value nodes to look at; its words are read back from
        // the raw tokens, with SET itself as the first of them.
        TMssqlParsed p(u"set nocount on");
        auto* s = RootAs<_TMssqlSet>(p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->_setType, mstSetCmd);
        EXPECT_EQ(RawWords(s), (std::vector<std::u16string>{u"set", u"nocount", u"on"}));
    }
    {
        // A method call on the variable has no "=" and is told apart by its own type. The whole
        // call becomes a function call node in _ndFunc, with the quoted text as its one argument.
        TMssqlParsed p(u"set @x.modify('delete /a')");
        auto* s = RootAs<_TMssqlSet>(p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->_setType, mstXmlMethod);
        auto* call = dynamic_cast<TLz_FuncCall*>(s->_ndFunc);
        ASSERT_NE(call, nullptr);
        ASSERT_NE(call->args, nullptr);
        EXPECT_EQ(call->args->Count(), 1);
    }
}

// The SET statement holds its form, its variable, its value and its xml method call.
TEST(MssqlControlModel, SetStatementHoldsItsParts)
{
    {
        // These checks go through the statement object, not the grammar's node. A dotted target
        // stays one name, "@v.prop", and the value is the full expression "@a + 1"; with an
        // assignment the method call field stays null.
        TMssqlParsed p(u"set @v.prop = @a + 1");
        auto* s = StatementAs<TMssqlSet>(p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->setType, mstLocalVar);
        ASSERT_NE(s->VarName, nullptr);
        EXPECT_EQ(s->VarName->AsText(), u"@v.prop");
        ASSERT_NE(s->VarExpr, nullptr);
        EXPECT_EQ(s->VarExpr->AsText(), u"@a + 1");
        EXPECT_EQ(s->XmlMethod, nullptr);
    }
    {
        // The reverse of the assignment: the call is held in XmlMethod and there is no value
        // expression, so code handling a SET must look at setType before it uses VarExpr.
        TMssqlParsed p(u"set @x.modify('delete /a')");
        auto* s = StatementAs<TMssqlSet>(p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->setType, mstXmlMethod);
        ASSERT_NE(s->XmlMethod, nullptr);
        EXPECT_EQ(s->VarExpr, nullptr);
    }
}

// The options of a cursor assigned by SET come in five groups, at most one word of each and in
// their order; each group's word has its field.
TEST(MssqlControlModel, SetCursorOptionsComeInTheirGroups)
{
    // A null entry in words means that the statement has no word of that group, and the matching
    // field must then be null.
    struct TCursorCase {
        const char16_t* text;
        std::vector<const char16_t*> words;  // scope, direction, kind, concurrency, warning
    };
    const std::vector<TCursorCase> cases = {
        {u"set @c = cursor for select 1", {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {u"set @c = cursor global scroll keyset optimistic type_warning for select 1",
         {u"global", u"scroll", u"keyset", u"optimistic", u"type_warning"}},
        {u"set @c = cursor fast_forward read_only for select 1", {nullptr, nullptr, u"fast_forward", u"read_only", nullptr}},
        {u"set @c = cursor local type_warning for select 1", {u"local", nullptr, nullptr, nullptr, u"type_warning"}},
    };
    for (const TCursorCase& c : cases) {
        TMssqlParsed p(c.text);
        auto* s = RootAs<_TMssqlSet>(p);
        ASSERT_NE(s, nullptr) << Narrow(c.text);
        EXPECT_EQ(s->_setType, mstLocalVarCursor);
        // The order here must match the order of words in TCursorCase, as the two are compared by
        // index. In the third case FAST_FORWARD is entry 2 and so belongs in _ndOpt2, READ_ONLY is
        // entry 3 and belongs in _ndOpt3, and the other three fields stay null.
        const TSourceToken* fields[] = {s->_stLocalGlobal, s->_ndOpt1, s->_ndOpt2, s->_ndOpt3, s->_ndOpt4};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Text(fields[i]), c.words[i] ? std::u16string(c.words[i]) : Text(nullptr)) << Narrow(c.text) << " " << i;
    }
    // Two words of one group, a group out of its order, or a word of none: no form reads the
    // statement, which is written as typed.
    for (const char16_t* text : {u"set @c = cursor local global for select 1", u"set @c = cursor keyset scroll for select 1",
                                 u"set @c = cursor local fast for select 1"})
        EXPECT_EQ(FormatMssql(text), CrLfLines({text})) << Narrow(text);
}

TEST(MssqlControlModel, IfWhileReturnUseRaiserror)
{
    {
        // The first ";" stands before ELSE and the second after the last PRINT. The IF has to take
        // the second one as its end without losing the first, which closes the inner statement.
        TMssqlParsed p(u"if @a = 1 print 'x'; else print 'y';");
        auto* i = RootAs<_TMssqlIfElse>(p);
        ASSERT_NE(i, nullptr);
        EXPECT_TRUE(i->_haselse);
        EXPECT_FALSE(i->_iswhile);
        ASSERT_NE(i->stTA(), nullptr);
        TLz_Node* first = Wrapped(i->_ifstmt);
        ASSERT_NE(first, nullptr);
        // The token must exist before its position is compared below; without the assert a lost
        // semicolon would be read through a null pointer.
        ASSERT_NE(first->stTA(), nullptr);
        // Two different ";": the first stays on the first PRINT, the second is the IF's.
        EXPECT_NE(first->stTA(), i->stTA());
        EXPECT_LT(first->stTA()->posinlist, i->stTA()->posinlist);
    }
    {
        // WHILE has no node class of its own. It shares the one of IF, and only _iswhile tells
        // them apart, so code that handles _TMssqlIfElse must test that flag.
        TMssqlParsed p(u"while @i < 10 set @i = @i + 1");
        auto* w = RootAs<_TMssqlIfElse>(p);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->_iswhile);
    }
    {
        // A query after RETURN is not stored bare: it is wrapped in an expression of kind
        // Expr_subquery, with the query as its left operand, so _expr can be treated as an
        // expression here too.
        TMssqlParsed p(u"return select 1");
        auto* r = RootAs<_TMssqlReturn>(p);
        ASSERT_NE(r, nullptr);
        auto* e = dynamic_cast<TLzCustomExpression*>(r->_expr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->oper, Expr_subquery);
        EXPECT_NE(e->lexpr, nullptr);
    }
    {
        // USE without a database still yields its node, so _dbname can be null and must be tested
        // before it is read.
        TMssqlParsed p(u"use");
        auto* u = RootAs<_TMssqlUse>(p);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->_dbname, nullptr);
    }
    {
        // In the form without parentheses the number has its own field and is not counted as a
        // parameter: of "50001 'msg'" only the message is in the list, which gives 1.
        TMssqlParsed p(u"raiserror 50001 'msg'");
        auto* r = RootAs<_TMssqlRaiserror>(p);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->_type, 3);
        EXPECT_EQ(Text(r->_stMsgId), u"50001");
        ASSERT_NE(r->_lstSybaseParams, nullptr);
        EXPECT_EQ(r->_lstSybaseParams->Count(), 1);
    }
}

TEST(MssqlControlModel, CursorAndTransactionStatements)
{
    {
        // GLOBAL sets a flag and is not part of the cursor name, which keeps its "@". The raw
        // tokens still hold all three words in order.
        TMssqlParsed p(u"deallocate global @c");
        auto* d = RootAs<_TMssqlDummyStmt>(p);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->_hasglobal);
        EXPECT_EQ(Text(d->_cursor_name), u"@c");
        EXPECT_EQ(RawWords(d), (std::vector<std::u16string>{u"deallocate", u"global", u"@c"}));
    }
    for (const char16_t* text : {u"open c", u"close c", u"deallocate @c"}) {
        TMssqlParsed p(text);
        auto* d = RootAs<_TMssqlDummyStmt>(p);
        ASSERT_NE(d, nullptr) << Narrow(text);
        EXPECT_FALSE(d->_hasglobal) << Narrow(text);
        ASSERT_NE(d->_cursor_name, nullptr) << Narrow(text);
    }
    {
        // The longest form, with each word in its own field. The description keeps its quotes, as
        // the field holds the token as written.
        TMssqlParsed p(u"begin distributed tran t1 with mark 'm'");
        auto* b = RootAs<_TMssqlBeginTran>(p);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Text(b->_stBegin), u"begin");
        EXPECT_EQ(Text(b->_stDistributed), u"distributed");
        EXPECT_EQ(Text(b->_stTran), u"tran");
        EXPECT_EQ(Text(b->_stTransactionName), u"t1");
        EXPECT_EQ(Text(b->_stWith), u"with");
        EXPECT_EQ(Text(b->_stMark), u"mark");
        EXPECT_EQ(Text(b->_stDescription), u"'m'");
    }
    {
        // The shortest form fills two fields; the five optional ones must be null, not empty
        // tokens, since their absence is the sign that the word was not written.
        TMssqlParsed p(u"begin tran");
        auto* b = RootAs<_TMssqlBeginTran>(p);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Text(b->_stBegin), u"begin");
        EXPECT_EQ(Text(b->_stTran), u"tran");
        for (TSourceToken* t : {b->_stDistributed, b->_stTransactionName, b->_stWith, b->_stMark, b->_stDescription})
            EXPECT_EQ(t, nullptr);
    }
}

TEST(MssqlControlModel, DefinitionsAndSaveTransaction)
{
    {
        // The list ends with a comma before the closing parenthesis. The grammar accepts it and
        // keeps it in _stMssqlComma, apart from the commas between elements, so it is not lost. Of
        // the two storage clauses, ON gives a node and TEXTIMAGE_ON just the name's token.
        TMssqlParsed p(u"create table #t (a int not null, c as a+1 persisted, constraint pk primary key (a),) on [primary] textimage_on tx");
        ASSERT_EQ(p.result, 0);
        auto* t = RootAs<TLz_CreateTableStmt>(p);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Text(t->_stMssqlComma), u",");
        EXPECT_NE(t->_onfilegroupnode, nullptr);
        EXPECT_EQ(Text(t->_ontextimagefilegrouptoken), u"tx");
    }
    {
        // WITH occurs twice with different meanings: before AS it introduces view attributes,
        // after the query it is the check option. Each must reach its own field.
        TMssqlParsed p(u"create view v (a) with schemabinding as select 1 with check option");
        ASSERT_EQ(p.result, 0);
        auto* v = RootAs<TLz_CreateViewSqlStatement>(p);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->ViewRestriction, vrtWithCheckOption);
        EXPECT_NE(v->_ndViewAttribute, nullptr);
    }
    {
        // SAVE shares the node class of the cursor statements above; _transtype 4 marks it, and
        // the name may be a variable.
        TMssqlParsed p(u"save transaction @s");
        ASSERT_EQ(p.result, 0);
        auto* s = RootAs<_TMssqlDummyStmt>(p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->_transtype, 4);
        EXPECT_EQ(Text(s->_transname), u"@s");
    }
    {
        // The grammar lets the name be left out, so a missing one is no parse error and the node
        // is built all the same.
        TMssqlParsed p(u"save tran");
        EXPECT_EQ(p.result, 0);
        ASSERT_NE(RootAs<_TMssqlDummyStmt>(p), nullptr);
    }
}

namespace {

// One statement read by the grammar alone, with the statements it reports, in order.
struct TReported {
    explicit TReported(const std::u16string& text) : korvel(DbVMssql)
    {
        FormatMssql(u"select 1");  // registers the grammar
        korvel.SetSqlTextFromString(text);
        // Splits the text into statements and fills their token lists without building trees; the
        // parser below is then run by hand on the first of them.
        korvel.GetRawSqlStatements();
        parser = std::make_unique<TLzParserMssqlSql>(nullptr);
        // Must be set before yyparse, which makes the reports. The handler captures this object,
        // so a TReported has to stay where it was constructed while its parser can still run.
        parser->OnGetRawSqlStatement = [this](_TMssqlStmt*, TSqlStatementType type, int start, int) {
            types.push_back(type);
            starts.push_back(start);
        };
        parser->SetSourceTokenList(korvel.SqlStatements()->GetStatement(0)->SourceTokenList());
        parser->curtokenpos = 0;
        result = parser->yyparse();
        wrapper = dynamic_cast<_TMssqlStmt*>(parser->Root());
    }
    // Declared before the parser and so destroyed after it: the parser is given a token list that
    // belongs to a statement held here.
    TKorvel korvel;
    std::unique_ptr<TLzParserMssqlSql> parser;
    // Starts at -1 because 0 means success, so a parse that never ran cannot pass for a good one.
    int result = -1;
    std::vector<TSqlStatementType> types;
    std::vector<int> starts;
    _TMssqlStmt* wrapper = nullptr;
};

}  // namespace

// Nested statements report before the statement holding them, the first from the start of the
// text; every form reports the type of the grammar's statement table.
TEST(MssqlControlModel, StatementsAreReportedInTheirOrderWithTheirTypes)
{
    {
        // Two inner statements and the block make three reports, the block last. The first report
        // starts at 0, the position of BEGIN, although its SELECT comes later in the text.
        TReported r(u"begin select 1; select 2 end");
        ASSERT_EQ(r.result, 0);
        EXPECT_EQ(r.types, (std::vector<TSqlStatementType>{sstSelect, sstSelect, sstMssqlBlock}));
        ASSERT_EQ(r.starts.size(), 3u);
        EXPECT_EQ(r.starts[0], 0);
    }
    struct TTypeCase {
        const char16_t* input;
        TSqlStatementType type;
    };
    // Several forms share a type with a more common statement: BULK INSERT reports as an insert,
    // UPDATETEXT as an update and WHILE as an IF.
    for (const TTypeCase& c : std::vector<TTypeCase>{
             {u"go", sstMssqlGo},
             {u"bulk insert t from 'f'", sstInsert},
             {u"updatetext t.c @p 0 null @x", sstUpdate},
             {u"commit", sstCommit},
             {u"rollback tran", sstRollback},
             {u"save tran s", sstMssqlSaveTran},
             {u"begin tran", sstMssqlBeginTran},
             {u"disable trigger t on u", sstMssqlDisableTrigger},
             {u"create table t of u", sstCreateTable},
             {u"while @i < 1 set @i = 1", sstMssqlIf},
             {u"create sequence s", sstMssqlCreateSequence},
         }) {
        TReported r(c.input);
        ASSERT_EQ(r.result, 0) << Narrow(c.input);
        ASSERT_FALSE(r.types.empty()) << Narrow(c.input);
        // The last report is the outermost statement, since nested ones come earlier: for the
        // WHILE case it must be the loop and not the SET in its body.
        EXPECT_EQ(r.types.back(), c.type) << Narrow(c.input);
    }
    // GO is a statement of its own, and a batch begins after it.
    TReported go(u"go");
    ASSERT_NE(go.wrapper, nullptr);
    auto* node = dynamic_cast<_TMssqlGo*>(go.wrapper->_sqlstmtnode);
    ASSERT_NE(node, nullptr);
    // A bare GO has type 1 and no label.
    EXPECT_EQ(node->_gotype, 1);
    EXPECT_EQ(node->_golabel, nullptr);
    EXPECT_TRUE(go.parser->isBeginOfBatch);
}
