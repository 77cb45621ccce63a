// The MySQL grammar's stored code and table definitions: the nodes it builds for routine heads,
// bodies, handlers, branches and labels, and for CREATE TABLE, and the texts it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MySQLTestSupport.h"
#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLBodyStatements.h"
#include "dialects/mysql/MySQLControlStatements.h"
#include "dialects/mysql/MySQLElements.h"
#include "dialects/mysql/MySQLRoutineStatements.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "dialects/mysql/MySQLSqlParser.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "tree/DdlNodes.h"
#include "tree/CaseExpression.h"
#include "tree/DummyNode.h"
#include "tree/ObjectDdlNodes.h"
#include "tree/QueryNodes.h"
#include "tree/DottedName.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/ValueNodes.h"
#include "tree/MySQLCreateTableOption.h"
#include "tree/Node.h"

namespace {

// The first statement of a text parsed by the MySQL grammar alone.
struct Parsed {
    // Uses the split just for its tokens: the first statement's token list goes to a fresh parser,
    // and the tests look at the raw nodes that parser builds. The text must yield at least one
    // statement, because the pointer is used without a check.
    explicit Parsed(const std::u16string& text) : split(text)
    {
        TCustomSqlStatement* stmt = split.k.SqlStatements()->GetStatement(0);
        parser = std::make_unique<TLzParserMySQLSql>(nullptr);
        // Each reported error becomes one line, the text at the error followed by the message, so
        // a failing assertion can show them together. The handler keeps a pointer to this object,
        // which therefore has to stay where it was built.
        parser->OnParseErrorHandle = [this](TLzParseErrorType, const std::u16string& msg, const std::u16string& at,
                                            int, int) { errors += at + u": " + msg + u"\n"; };
        parser->SetSourceTokenList(stmt->SourceTokenList());
        // The parser reads on from this position, so it is put at the first token before yyparse
        // runs.
        parser->curtokenpos = 0;
        result = parser->yyparse();
        // The root is taken over whatever the result was, which is why the tests assert a result
        // of 0 before they follow it.
        root = parser->Root();
    }
    // Null when the root is missing or is not a routine, for instance after a SELECT or CREATE
    // TABLE.
    _TMySQLCreateRoutine* Routine() const { return dynamic_cast<_TMySQLCreateRoutine*>(root); }
    // The n-th statement node of the routine's block.
    TLz_Node* BodyNode(int n) const
    {
        _TMySQLCreateRoutine* r = Routine();
        // Gives null for a root that is no routine, for a body of one statement without BEGIN and
        // END, for a missing list and for an index past the end. The index counts from 0 and must
        // not be negative.
        if (!r || !r->_ndSqlBlock || !r->_ndSqlBlock->_lstStmt || n >= r->_ndSqlBlock->_lstStmt->Count())
            return nullptr;
        return r->_ndSqlBlock->_lstStmt->NodeAt(n);
    }

    // Declared first so that it is built before the parser and destroyed after it, since the
    // parser works on the tokens of this split.
    TMySQLSplit split;
    std::unique_ptr<TLzParserMySQLSql> parser;
    // Holds a value other than 0 until the parse has run, as 0 is what the tests take for success.
    int result = -1;
    std::u16string errors;
    // Taken from the parser and not deleted here.
    TLz_Node* root = nullptr;
};

// A missing token gives the empty text, so an expected u"" in the tests below also stands for a
// token that was not written.
std::u16string Text(const TSourceToken* t) { return t ? std::u16string(t->SourceCode) : u""; }

// The call a select-list item is.
TLz_Node* FirstCallIn(TLz_Node* item)
{
    // Goes from the list item to its value, then to the left side of that expression, where the
    // call hangs. An item of another kind, or one whose value is no expression, gives null.
    auto* target = dynamic_cast<TLz_ResTarget*>(item);
    TLzCustomExpression* e = target ? AsExpr(target->val) : nullptr;
    return e ? e->lexpr : nullptr;
}

// A handler's SET is not taken apart into assignments: its node keeps the plain tokens, here SET,
// done, = and 1.
TEST(MySQLRoutineGrammar, HandlerHoldsItsStatementKeptAsWords)
{
    Parsed p(u"CREATE PROCEDURE p() BEGIN DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1; END$");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* d = dynamic_cast<_TMysqlDeclare*>(p.BodyNode(0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->_DeclareType, 4);
    EXPECT_EQ(Text(d->_sthandlerType), u"CONTINUE");
    ASSERT_NE(d->_lstHandlerConditions, nullptr);
    EXPECT_EQ(d->_lstHandlerConditions->Count(), 1);
    auto* set = dynamic_cast<_TMysqlSet*>(d->_ndStmt);
    ASSERT_NE(set, nullptr);
    // SET and every word up to the ";" that ends the DECLARE.
    ASSERT_EQ(set->RawTokenCount(), 4);
    EXPECT_EQ(Text(set->RawToken(0)), u"SET");
    EXPECT_EQ(Text(set->RawToken(3)), u"1");
    // The semicolon belongs to the DECLARE and is not among the four tokens of the SET inside it,
    // so code that writes both nodes gets it once.
    EXPECT_EQ(Text(d->stTA()), u";");
}

// Each block below parses one kind of head. The common parts sit in the routine node, while the
// words special to functions and triggers are reached by a cast to the derived node.
TEST(MySQLRoutineGrammar, RoutineHeads)
{
    {
        Parsed p(u"CREATE DEFINER = 'app'@'%' PROCEDURE s.p(IN a INT, OUT b VARCHAR(10)) COMMENT 'x' SELECT a");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        _TMySQLCreateRoutine* r = p.Routine();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Nodetype(), T_MySQLCreateProcedure);
        ASSERT_NE(r->_ndDefiner, nullptr);
        // A lower bound, so the test does not depend on exactly how the account name is cut into
        // tokens.
        EXPECT_GE(r->_ndDefiner->RawTokenCount(), 3);
        ASSERT_NE(r->_lstParameters, nullptr);
        EXPECT_EQ(r->_lstParameters->Count(), 2);
        auto* b = dynamic_cast<TLz_MySQLFuncParam*>(r->_lstParameters->NodeAt(1));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Text(b->_stInOut), u"OUT");
        EXPECT_EQ(Text(b->_stparameter_name), u"b");
        // A parameter's text: its mode when it has one, its name, its type.
        EXPECT_EQ(Utf8(b->AsText()), "OUT b VARCHAR(10)");
        // The comma between two parameters is not part of either text.
        EXPECT_EQ(Utf8(r->_lstParameters->NodeAt(0)->AsText()), "IN a INT");
        ASSERT_NE(r->_lstCharacteristic, nullptr);
        EXPECT_EQ(r->_lstCharacteristic->Count(), 1);
        // One statement for a body: no block.
        EXPECT_EQ(r->_ndSqlBlock, nullptr);
        // A routine has its body in one of two places, the block or the single statement, and code
        // that reads a body has to look at both.
        EXPECT_NE(r->_ndSingleStmt, nullptr);
    }
    {
        Parsed p(u"CREATE FUNCTION f() RETURNS INT DETERMINISTIC RETURN 1");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        _TMySQLCreateRoutine* r = p.Routine();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Nodetype(), T_MySQLCreateFunction);
        // Empty parentheses give no list at all rather than a list with zero items, so readers
        // must test for null before they count.
        EXPECT_EQ(r->_lstParameters, nullptr);
        auto* f = dynamic_cast<_TMySQLCreateFunction*>(r);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Text(f->_stReturns), u"RETURNS");
        EXPECT_EQ(Text(f->_stFunction), u"FUNCTION");
        EXPECT_NE(dynamic_cast<_TMySQLReturn*>(r->_ndSingleStmt), nullptr);
    }
    {
        // The comma in DECIMAL(10,2) belongs to the type and does not start a new parameter. The
        // comma that does separate x from y is kept on the second parameter as its TokenBefore.
        Parsed p(u"CREATE FUNCTION f(x DECIMAL(10,2), y INT) RETURNS INT RETURN x");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        _TMySQLCreateRoutine* r = p.Routine();
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->_lstParameters, nullptr);
        auto* x = dynamic_cast<TLz_MySQLFuncParam*>(r->_lstParameters->NodeAt(0));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->Nodetype(), T_MySQLFuncParam);
        // Without IN, OUT or INOUT the mode is null, and the parameter's text then starts with its
        // name.
        EXPECT_EQ(x->_stInOut, nullptr);
        EXPECT_EQ(Utf8(x->AsText()), "x DECIMAL(10,2)");
        EXPECT_EQ(Text(r->_lstParameters->NodeAt(1)->TokenBefore), u",");
    }
    {
        Parsed p(u"CREATE TRIGGER tr AFTER UPDATE ON t FOR EACH ROW lbl: BEGIN SELECT 1; END lbl");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        _TMySQLCreateRoutine* r = p.Routine();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Nodetype(), T_MySQLCreateTrigger);
        auto* t = dynamic_cast<_TMySQLCreateTrigger*>(r);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Text(t->_stAction), u"AFTER");
        EXPECT_EQ(Text(t->_stEvent), u"UPDATE");
        ASSERT_NE(r->_ndSqlBlock, nullptr);
        // The start label's token includes the colon and the end label's does not, so comparing
        // the two directly would find "lbl:" and "lbl" different.
        EXPECT_EQ(Text(r->_ndSqlBlock->_stStartLabel), u"lbl:");
        EXPECT_EQ(Text(r->_ndSqlBlock->_stEndLabel), u"lbl");
        // The block writes nothing itself: its routine writes BEGIN, the body and END.
        EXPECT_EQ(Utf8(r->_ndSqlBlock->AsText()), "");
        EXPECT_EQ(Utf8(r->_ndSqlBlock->AsPrettyText()), "");
        // The block's query keeps its ";".
        ASSERT_NE(p.BodyNode(0), nullptr);
        EXPECT_EQ(Text(p.BodyNode(0)->stTA()), u";");
    }
}

// One body holds five statements, and BodyNode reaches them in text order: 0 is the IF, 1 the CASE
// with an argument, 2 the CASE without one, 3 the WHILE and 4 the REPEAT.
TEST(MySQLRoutineGrammar, BranchesAndLoops)
{
    Parsed p(u"CREATE PROCEDURE p() BEGIN "
             u"IF a THEN SET b = 1; ELSEIF c THEN SET b = 2; ELSE SET b = 3; END IF; "
             u"CASE x WHEN 1 THEN SET y = 1; WHEN 2 THEN SET y = 2; END CASE; "
             u"CASE WHEN z THEN SET y = 3; END IF; "
             u"l1: WHILE i < 3 DO SET i = i + 1; END WHILE l1; "
             u"REPEAT FETCH NEXT FROM c INTO v, w; UNTIL done END REPEAT; "
             u"END$");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* ifs = dynamic_cast<_TMySQLIfStmt*>(p.BodyNode(0));
    ASSERT_NE(ifs, nullptr);
    EXPECT_EQ(Text(ifs->_stIf), u"IF");
    ASSERT_NE(ifs->_lstElseIf, nullptr);
    // ELSEIF branches form a list of their own, while the ELSE branch is a single node that keeps
    // its word in token1.
    EXPECT_EQ(ifs->_lstElseIf->Count(), 1);
    auto* elseIf = dynamic_cast<_TMySQLElseIf*>(ifs->_lstElseIf->NodeAt(0));
    ASSERT_NE(elseIf, nullptr);
    EXPECT_EQ(Text(elseIf->_stElseIf), u"ELSEIF");
    ASSERT_NE(ifs->_ndElseStmt, nullptr);
    EXPECT_EQ(Text(ifs->_ndElseStmt->token1), u"ELSE");
    // This is the IF that follows END, a different token from the opening one in _stIf.
    EXPECT_EQ(Text(ifs->_stEndif), u"IF");
    auto* simple = dynamic_cast<_TMysqlCaseStmt*>(p.BodyNode(1));
    ASSERT_NE(simple, nullptr);
    EXPECT_NE(simple->_ndCaseArg, nullptr);
    ASSERT_NE(simple->_lstWhenClause, nullptr);
    EXPECT_EQ(simple->_lstWhenClause->Count(), 2);
    auto* arm = dynamic_cast<TLzCaseWhen*>(simple->_lstWhenClause->NodeAt(0));
    ASSERT_NE(arm, nullptr);
    // An arm keeps its condition as a node and its two words as raw tokens, WHEN at 0 and THEN at
    // 1.
    EXPECT_NE(arm->WhenExpr, nullptr);
    EXPECT_EQ(Text(arm->RawToken(0)), u"WHEN");
    EXPECT_EQ(Text(arm->RawToken(1)), u"THEN");
    // In a CASE node _stIf holds the word after END, not an opening word. It is CASE here and IF
    // for the next statement, which the text closes with END IF.
    EXPECT_EQ(Text(simple->_stIf), u"CASE");
    auto* searched = dynamic_cast<_TMysqlCaseStmt*>(p.BodyNode(2));
    ASSERT_NE(searched, nullptr);
    // The missing argument is what tells CASE WHEN z from CASE x WHEN 1.
    EXPECT_EQ(searched->_ndCaseArg, nullptr);
    EXPECT_EQ(Text(searched->_stIf), u"IF");
    auto* loop = dynamic_cast<_TMySQLWhileStmt*>(p.BodyNode(3));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(Text(loop->_stWhile), u"WHILE");
    EXPECT_EQ(Text(loop->_stDo), u"DO");
    EXPECT_EQ(Text(loop->_stStartLabel), u"l1:");
    EXPECT_EQ(Text(loop->_stEndLabel), u"l1");
    auto* repeat = dynamic_cast<_TMySQLRepeatStmt*>(p.BodyNode(4));
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(Text(repeat->_stUntil), u"UNTIL");
    ASSERT_NE(repeat->_lstStmt, nullptr);
    // The FETCH is the first statement in the loop's own list, so statements nested in a loop are
    // not found through BodyNode.
    auto* fetch = dynamic_cast<_TMysqlFetchCursor*>(repeat->_lstStmt->NodeAt(0));
    ASSERT_NE(fetch, nullptr);
    EXPECT_EQ(Text(fetch->_stNext), u"NEXT");
    EXPECT_EQ(Text(fetch->_stFrom), u"FROM");
    EXPECT_EQ(Text(fetch->_stCursorName), u"c");
    // The list holds the targets v and w. The cursor's name has its own field and is not counted.
    EXPECT_EQ(fetch->_lstName->Count(), 2);
}

// Select hints hang on the query as one node, while index hints hang on the table they follow, one
// node for each USE or IGNORE in the order written.
TEST(MySQLRoutineGrammar, IndexAndSelectHintsAreNodes)
{
    Parsed p(u"SELECT HIGH_PRIORITY SQL_CALC_FOUND_ROWS a FROM t USE INDEX (i1, i2) IGNORE KEY FOR ORDER BY (i3)");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* q = dynamic_cast<TLz_SelectStmt*>(p.root);
    ASSERT_NE(q, nullptr);
    auto* hints = dynamic_cast<_TMySQLSelectHints*>(q->_ndMysqlSelectHints);
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(Utf8(hints->AsText()), "HIGH_PRIORITY SQL_CALC_FOUND_ROWS");
    ASSERT_NE(q->fromClause, nullptr);
    auto* ref = dynamic_cast<TLz_TableRef*>(q->fromClause->NodeAt(0));
    ASSERT_NE(ref, nullptr);
    ASSERT_NE(ref->lstMySQLHints(), nullptr);
    ASSERT_EQ(ref->lstMySQLHints()->Count(), 2);
    auto* use = dynamic_cast<_TMySQLIndexHint*>(ref->lstMySQLHints()->NodeAt(0));
    auto* ignore = dynamic_cast<_TMySQLIndexHint*>(ref->lstMySQLHints()->NodeAt(1));
    ASSERT_NE(use, nullptr);
    ASSERT_NE(ignore, nullptr);
    EXPECT_EQ(use->_lstIndexNameList->Count(), 2);
    // Null when the hint has no FOR part. The IGNORE hint below has one, with ORDER as its second
    // token.
    EXPECT_EQ(use->_ndForOption, nullptr);
    ASSERT_NE(ignore->_ndForOption, nullptr);
    EXPECT_EQ(Text(ignore->_ndForOption->token2), u"ORDER");
    // The text is built from the node and not copied from the source: the blank that the source
    // has before (i3) is gone.
    EXPECT_EQ(Utf8(ignore->AsText()), "IGNORE KEY FOR ORDER BY(i3)");
}

TEST(MySQLRoutineGrammar, TableDefinition)
{
    Parsed p(u"CREATE TEMPORARY TABLE IF NOT EXISTS t (a INT NOT NULL AUTO_INCREMENT COMMENT 'x', "
             u"b VARCHAR(5) DEFAULT 'y', PRIMARY KEY (a), KEY k (b)) ENGINE=x, DEFAULT CHARSET=y COLLATE z");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* t = dynamic_cast<TLz_CreateTableStmt*>(p.root);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TempTableType, tttTemporary);
    ASSERT_NE(t->_if_not_exists, nullptr);
    ASSERT_NE(t->element_list, nullptr);
    // Columns and keys share one list in text order: a, b, PRIMARY KEY and KEY k make four
    // elements.
    EXPECT_EQ(t->element_list->Count(), 4);
    auto* a = dynamic_cast<TLzColumnDef*>(t->element_list->NodeAt(0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(t->CreateTableOptions, nullptr);
    // ENGINE=x, DEFAULT CHARSET=y and COLLATE z count as three options, whether a comma or a blank
    // stands between them.
    ASSERT_EQ(t->CreateTableOptions->Count(), 3);
    // An option after a comma keeps it; one after a blank has none.
    EXPECT_EQ(Text(t->CreateTableOptions->NodeAt(1)->TokenBefore), u",");
    EXPECT_EQ(t->CreateTableOptions->NodeAt(2)->TokenBefore, nullptr);
    // DEFAULT CHARSET fills the first name slot; COLLATE alone starts at the second.
    auto* charset = dynamic_cast<TLz_MySQLCreateTableOption*>(t->CreateTableOptions->NodeAt(1));
    auto* collate = dynamic_cast<TLz_MySQLCreateTableOption*>(t->CreateTableOptions->NodeAt(2));
    ASSERT_NE(charset, nullptr);
    ASSERT_NE(collate, nullptr);
    EXPECT_EQ(charset->Nodetype(), T_MySQLCreateTableOption);
    EXPECT_EQ(Text(charset->_ndName->token1), u"DEFAULT");
    EXPECT_EQ(Text(charset->_ndName->token2), u"CHARSET");
    EXPECT_EQ(Text(charset->_stEqual), u"=");
    EXPECT_EQ(Text(charset->_ndValue->token1), u"y");
    EXPECT_EQ(collate->_ndName->token1, nullptr);
    EXPECT_EQ(Text(collate->_ndName->token2), u"COLLATE");
    // No equals sign was written before z, and the node says so with null, which lets a printer
    // keep the form of the source.
    EXPECT_EQ(collate->_stEqual, nullptr);
}

// CREATE TABLE copying a table (LIKE, with or without parentheses) or a query's rows.
TEST(MySQLRoutineGrammar, CreateTableFromATableOrAQuery)
{
    // The parentheses around LIKE u are kept as tokens of their own, so the copied table's name
    // reads as "u" without them.
    Parsed like(u"CREATE TABLE t (LIKE u)");
    ASSERT_EQ(like.result, 0) << Utf8(like.errors);
    auto* t = dynamic_cast<TLz_CreateTableStmt*>(like.root);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Text(t->_withLike), u"LIKE");
    EXPECT_EQ(Text(t->_withlikelp), u"(");
    EXPECT_EQ(Text(t->_withlikerp), u")");
    ASSERT_NE(t->_withlikename, nullptr);
    EXPECT_EQ(Utf8(t->_withlikename->AsText()), "u");

    // The rows cover the words that may stand between the table and its query. Where a word is
    // missing the expected number is -9999, in int2 as well as in int1. For REPLACE AS the pair is
    // 2 and 1, for IGNORE alone it is 1 and -9999.
    struct Case {
        const char16_t* text;
        int int1;  // 1 IGNORE, 2 REPLACE, -9999 neither
        int int2;  // 1 with AS
        int options;
    } cases[] = {
        {u"CREATE TABLE t AS SELECT 1", -9999, 1, 0},
        {u"CREATE TABLE t IGNORE SELECT 1", 1, -9999, 0},
        {u"CREATE TABLE t REPLACE AS SELECT 1", 2, 1, 0},
        {u"CREATE TABLE t ENGINE = x SELECT 1", -9999, -9999, 1},
    };
    for (const Case& c : cases) {
        Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(p.errors) << Utf8(c.text);
        auto* q = dynamic_cast<TLz_CreateTableStmt*>(p.root);
        ASSERT_NE(q, nullptr);
        ASSERT_NE(q->_opt_mysql_createtable_SelectStmt, nullptr);
        EXPECT_EQ(q->_opt_mysql_createtable_SelectStmt->int1, c.int1) << Utf8(c.text);
        EXPECT_EQ(q->_opt_mysql_createtable_SelectStmt->int2, c.int2) << Utf8(c.text);
        // Both fields point at the same node, so the query can be reached in two ways but exists
        // once. Code that handles both fields must not treat them as two queries.
        EXPECT_EQ(q->RawSelectStmt, q->_opt_mysql_createtable_SelectStmt->node1);
        EXPECT_NE(q->RawSelectStmt, nullptr);
        // Without options the list is null rather than empty, so the count has to be guarded.
        EXPECT_EQ(q->CreateTableOptions ? q->CreateTableOptions->Count() : 0, c.options) << Utf8(c.text);
    }
}

// A routine's BEGIN ... END block is walked as the node itself: its words and body belong to the
// routine statement's walk, which visits them once.
TEST(MySQLRoutineGrammar, BlockWalksOnlyItself)
{
    // Notes the nodes in the order the walk enters and leaves them.
    struct Recorder : TLzVisitorAbs {
        void PreExecute(TLzVisitedAbs* v) override { pre.push_back(v); }
        void PostExecute(TLzVisitedAbs* v) override { post.push_back(v); }
        std::vector<TLzVisitedAbs*> pre, post;
    };
    Parsed p(u"CREATE PROCEDURE p() lbl: BEGIN SELECT 1; SET @a = 2; END lbl");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    ASSERT_NE(p.Routine(), nullptr);
    TLz_MySQLBlock* block = p.Routine()->_ndSqlBlock;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Nodetype(), T_MySQLBlock);
    // The cast to the base node first makes this a question about the object at run time: a block
    // is a node, but not one of the statement nodes.
    EXPECT_EQ(dynamic_cast<_TMySQLCustomStmt*>(static_cast<TLz_Node*>(block)), nullptr);
    Recorder r;
    block->Iterate(&r);
    // The block holds two statements, yet the walk enters and leaves one node. Visiting the body
    // here as well would make the routine's walk meet those statements twice.
    ASSERT_EQ(r.pre.size(), 1u);
    ASSERT_EQ(r.post.size(), 1u);
    EXPECT_EQ(r.pre[0], block);
    EXPECT_EQ(r.post[0], block);
}

// The forms of CREATE TABLE without a column list and the index types of keys and indexes.
TEST(MySQLRoutineGrammar, TableWithoutColumnsAndIndexTypes)
{
    {
        // A bare name is accepted, and the parts that were not written are null rather than empty
        // nodes.
        Parsed p(u"CREATE TABLE t");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        auto* t = dynamic_cast<TLz_CreateTableStmt*>(p.root);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->element_list, nullptr);
        EXPECT_EQ(t->CreateTableOptions, nullptr);
        EXPECT_EQ(t->_opt_mysql_createtable_SelectStmt, nullptr);
        EXPECT_EQ(t->RawSelectStmt, nullptr);
    }
    // The fields name, equal and indexType use u"" for a part that is absent, which matches what
    // Text gives for a null token. The last field tells whether USING stands behind the column
    // list.
    struct Case {
        const char16_t* element;
        TLzConstraintType type;
        const char16_t* name;
        const char16_t* equal;
        const char16_t* indexType;
        bool after;
    } cases[] = {
        {u"KEY k USING BTREE (a)", ctMySQLKey, u"k", u"", u"BTREE", false},
        {u"INDEX (a) USING HASH", ctMySQLIndex, u"", u"", u"HASH", true},
        {u"PRIMARY KEY USING = BTREE (a)", ctPrimarykey, u"", u"=", u"BTREE", false},
        {u"UNIQUE KEY u (a) USING BTREE", ctUnique, u"u", u"", u"BTREE", true},
        {u"KEY k (a)", ctMySQLKey, u"k", u"", u"", false},
    };
    for (const Case& c : cases) {
        // The column a takes place 0 in the element list, so the key under test is the node at 1.
        Parsed p(std::u16string(u"CREATE TABLE t (a INT, ") + c.element + u")");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors) << Utf8(c.element);
        auto* t = dynamic_cast<TLz_CreateTableStmt*>(p.root);
        ASSERT_NE(t, nullptr);
        auto* k = dynamic_cast<TLzConstraint*>(t->element_list->NodeAt(1));
        ASSERT_NE(k, nullptr) << Utf8(c.element);
        EXPECT_EQ(k->ConstraintType, c.type) << Utf8(c.element);
        EXPECT_EQ(Text(k->_stMySQLIndexName), c.name) << Utf8(c.element);
        ASSERT_NE(k->ColumnList, nullptr) << Utf8(c.element);
        EXPECT_EQ(k->ColumnList->Count(), 1);
        // The row without USING must have no node for it, and the checks that follow would have
        // nothing to look at.
        if (!*c.indexType) {
            EXPECT_EQ(k->_ndMySQLUsingName, nullptr);
            continue;
        }
        ASSERT_NE(k->_ndMySQLUsingName, nullptr) << Utf8(c.element);
        EXPECT_EQ(Text(k->_ndMySQLUsingName->token1), u"USING");
        // The equals sign has a slot of its own, which stays empty for USING BTREE. The index type
        // is therefore in token3 in both forms.
        EXPECT_EQ(Text(k->_ndMySQLUsingName->token2), c.equal);
        EXPECT_EQ(Text(k->_ndMySQLUsingName->token3), c.indexType);
        // The three tokens are the same on either side of the columns, so the position is asked
        // for separately. It is false for "KEY k USING BTREE (a)" and true for "UNIQUE KEY u (a)
        // USING BTREE".
        EXPECT_EQ(MySQLUsingAfterColumns(k->_ndMySQLUsingName), c.after) << Utf8(c.element);
    }
}

// A key's parts in CREATE TABLE and ALTER TABLE ... ADD: a plain or ordered column is a name node
// (the order its sort word), a prefix or an expression a key part of its own, each in text order.
TEST(MySQLRoutineGrammar, KeyPartsKeepPrefixesOrdersAndExpressions)
{
    struct Case {
        const char16_t* text;
        const char* parts;  // each part's text and N for a name node, P for a key part
    } cases[] = {
        {u"CREATE TABLE t (a INT, KEY k (name(10), b DESC, c))", "name(10)P|b DESCN|cN"},
        {u"CREATE TABLE t (a INT, PRIMARY KEY (a ASC, b(4) DESC))", "a ASCN|b(4) DESCP"},
        {u"CREATE TABLE t (a INT, UNIQUE KEY u ((LOWER(email))) USING BTREE)", "(LOWER(email))P"},
        {u"CREATE TABLE t (a INT, INDEX ((CAST(j->>'$.id' AS CHAR(8) CHARSET utf8mb4)) DESC))",
         "(CAST(j->>'$.id' AS CHAR(8) CHARSET utf8mb4)) DESCP"},
        {u"ALTER TABLE t ADD INDEX ix (a DESC, name(20))", "a DESCN|name(20)P"},
        {u"ALTER TABLE t ADD UNIQUE KEY (code(3)), ADD PRIMARY KEY ((a + b))", "code(3)P"},
    };
    // In a CREATE TABLE the key is the second element, after the column a. In an ALTER TABLE the
    // parts come from the first action, so in the last row the key on (a + b) has to parse but its
    // parts are not compared.
    for (const Case& c : cases) {
        Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(p.errors) << Utf8(c.text);
        TLz_List* parts = nullptr;
        if (auto* t = dynamic_cast<TLz_CreateTableStmt*>(p.root)) {
            auto* k = dynamic_cast<TLzConstraint*>(t->element_list->NodeAt(1));
            ASSERT_NE(k, nullptr) << Utf8(c.text);
            parts = k->ColumnList;
        } else if (auto* a = dynamic_cast<TLz_alterTableStmt*>(p.root)) {
            auto* action = dynamic_cast<TLzAlterTableOption*>(a->_ndAlterOptionList->NodeAt(0));
            ASSERT_NE(action, nullptr) << Utf8(c.text);
            parts = action->columnList;
        }
        ASSERT_NE(parts, nullptr) << Utf8(c.text);
        std::string shape;
        for (int i = 0; i < parts->Count(); ++i) {
            TLz_Node* n = parts->NodeAt(i);
            // The letter follows the text directly: "b DESCN" is the text "b DESC" and N for a
            // name node. With (name(10), b DESC, c) the loop builds "name(10)P", then "|b DESCN",
            // then "|cN". A node of neither kind adds no letter and so fails the comparison.
            shape += (i ? "|" : "") + Utf8(n->AsText()) + (dynamic_cast<TLz_Attr*>(n) ? "N" : "") +
                     (dynamic_cast<_TMySQLKeyPart*>(n) ? "P" : "");
        }
        EXPECT_EQ(shape, c.parts) << Utf8(c.text);
    }
}

// The options after an index's or a key's columns: CREATE INDEX's option part, a table key's
// index options, an added key's options; a word that is no option is refused.
TEST(MySQLRoutineGrammar, IndexOptionsFollowTheColumns)
{
    // The expected texts show that an equals sign is kept when written and not added when left
    // out: LOCK=NONE becomes "LOCK = NONE", while ALGORITHM COPY stays as it is.
    struct Case {
        const char16_t* text;
        const char* options;  // the option part's text, or "" for none
    } cases[] = {
        {u"CREATE INDEX i ON t (a)", ""},
        {u"CREATE INDEX i ON t (a) ALGORITHM=INPLACE LOCK=NONE", "ALGORITHM = INPLACE LOCK = NONE"},
        {u"CREATE UNIQUE INDEX i ON t (a(12)) USING BTREE COMMENT 'by code' INVISIBLE", "COMMENT 'by code' INVISIBLE"},
        {u"CREATE FULLTEXT INDEX i ON t (a, b) WITH PARSER ngram", "WITH PARSER ngram"},
        {u"CREATE INDEX i USING HASH ON t (a) KEY_BLOCK_SIZE = 8 ALGORITHM COPY", "KEY_BLOCK_SIZE = 8 ALGORITHM COPY"},
    };
    for (const Case& c : cases) {
        Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(p.errors) << Utf8(c.text);
        auto* index = dynamic_cast<TLz_CreateIndexSqlStatement*>(p.root);
        ASSERT_NE(index, nullptr) << Utf8(c.text);
        auto* options = dynamic_cast<_TMySQLIndexOptions*>(index->_ndMssqlCreateIndexOption);
        // A USING clause is accepted before or after the columns but does not show up in this
        // text, as in the row with USING BTREE COMMENT 'by code'. Without options the cast gives
        // null, which is compared as the empty text.
        EXPECT_EQ(options ? Utf8(options->AsText()) : std::string(), c.options) << Utf8(c.text);
    }
    // The same option node is found in two places: for a key in CREATE TABLE it is the first item
    // of a list inside _ndWithIndexOptions, for a key added by ALTER TABLE it hangs directly on
    // the action.
    const Case keys[] = {
        {u"CREATE TABLE t (a INT, KEY k (a) COMMENT 'x')", "COMMENT 'x'"},
        {u"CREATE TABLE t (a INT, PRIMARY KEY (a) USING BTREE KEY_BLOCK_SIZE = 4 INVISIBLE)", "KEY_BLOCK_SIZE = 4 INVISIBLE"},
        {u"CREATE TABLE t (a INT, FULLTEXT KEY f (a) WITH PARSER ngram)", "WITH PARSER ngram"},
        {u"ALTER TABLE t ADD UNIQUE KEY u (a(8)) COMMENT 'by a', ADD COLUMN b INT", "COMMENT 'by a'"},
    };
    for (const Case& c : keys) {
        Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(p.errors) << Utf8(c.text);
        TLz_Node* options = nullptr;
        if (auto* t = dynamic_cast<TLz_CreateTableStmt*>(p.root)) {
            auto* k = dynamic_cast<TLzConstraint*>(t->element_list->NodeAt(1));
            ASSERT_NE(k, nullptr) << Utf8(c.text);
            ASSERT_NE(k->_ndWithIndexOptions, nullptr) << Utf8(c.text);
            options = k->_ndWithIndexOptions->list1->NodeAt(0);
        } else if (auto* a = dynamic_cast<TLz_alterTableStmt*>(p.root)) {
            // In the ALTER row the comma after COMMENT 'by a' ends the options, and ADD COLUMN is
            // an action of its own.
            auto* action = dynamic_cast<TLzAlterTableOption*>(a->_ndAlterOptionList->NodeAt(0));
            ASSERT_NE(action, nullptr) << Utf8(c.text);
            options = action->_ndMySQLIndexOptions;
        }
        ASSERT_NE(dynamic_cast<_TMySQLIndexOptions*>(options), nullptr) << Utf8(c.text);
        EXPECT_EQ(Utf8(options->AsText()), c.options) << Utf8(c.text);
    }
    // The refused texts have an unknown word, WITH without PARSER, and a word that merely
    // resembles an option. Nothing but the parser's result is checked here.
    for (const char16_t* refused : {u"CREATE INDEX i ON t (a) FOO", u"CREATE INDEX i ON t (a) WITH ngram x",
                                    u"CREATE TABLE t (a INT, KEY k (a) VISIBLY)"}) {
        Parsed p(refused);
        EXPECT_NE(p.result, 0) << Utf8(refused);
    }
}

// WINDOW name AS (definition) in a query block, and calls whose OVER names a window.
TEST(MySQLRoutineGrammar, NamedWindows)
{
    // The two calls refer to the window in both ways, by its bare name and by a definition in
    // parentheses that starts from it. The window v is in turn defined by w alone.
    Parsed p(u"SELECT SUM(b) OVER w, RANK() OVER (w ORDER BY c) FROM t WINDOW w AS (PARTITION BY a), v AS (w)");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* q = dynamic_cast<TLz_SelectStmt*>(p.root);
    ASSERT_NE(q, nullptr);
    ASSERT_NE(q->_ndWindowClause, nullptr);
    EXPECT_EQ(Text(q->_ndWindowClause->token1), u"WINDOW");
    ASSERT_NE(q->_ndWindowClause->list1, nullptr);
    ASSERT_EQ(q->_ndWindowClause->list1->Count(), 2);
    // The blank before the closing parenthesis in the first text is what the node writes after
    // PARTITION BY. A definition that is just a name has none.
    const char* texts[] = {"AS(PARTITION BY a )", "AS(w)"};
    const char16_t* names[] = {u"w", u"v"};
    for (int i = 0; i < 2; ++i) {
        // A named window is a general node with the name in token1 and the definition in node1.
        // The word AS belongs to the definition's text, not to the name.
        auto* d = dynamic_cast<TLz_DummyNode*>(q->_ndWindowClause->list1->NodeAt(i));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Text(d->token1), names[i]);
        auto* window = dynamic_cast<TLz_AnalyticFunction*>(d->node1);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Utf8(window->AsText()), texts[i]);
    }
    EXPECT_EQ(Text(q->_ndWindowClause->list1->NodeAt(1)->TokenBefore), u",");
    // OVER with a bare name is followed by a blank, OVER with a definition goes straight to its
    // parenthesis.
    const char* overs[] = {"OVER w", "OVER(w ORDER BY c)"};
    for (int i = 0; i < 2; ++i) {
        auto* call = dynamic_cast<TLz_FuncCall*>(FirstCallIn(q->targetList->NodeAt(i)));
        ASSERT_NE(call, nullptr) << i;
        ASSERT_NE(call->analyticFunction(), nullptr) << i;
        EXPECT_EQ(Utf8(call->analyticFunction()->AsText()), overs[i]);
    }
}

// Each table option's text: its name words one blank apart, the equals sign when written, the
// value; a list value follows its parenthesis with the items as their separators give them.
TEST(MySQLRoutineGrammar, TableOptionTexts)
{
    // The texts normalize blanks and nothing else: "ENGINE=innodb" gains a blank on both sides of
    // the sign and keeps its letter case, and "(t1, t2 ,  t3)" becomes "(t1,t2,t3)".
    struct Case {
        const char16_t* options;
        const char* text;
    } cases[] = {
        {u"ENGINE = InnoDB", "ENGINE = InnoDB"},
        {u"ENGINE InnoDB", "ENGINE InnoDB"},
        {u"ENGINE=innodb", "ENGINE = innodb"},
        {u"DEFAULT CHARACTER SET utf8", "DEFAULT CHARACTER SET utf8"},
        {u"CHARACTER SET = latin1", "CHARACTER SET = latin1"},
        {u"AUTO_INCREMENT=42", "AUTO_INCREMENT = 42"},
        {u"COMMENT 'the orders'", "COMMENT 'the orders'"},
        {u"ROW_FORMAT=DYNAMIC", "ROW_FORMAT = DYNAMIC"},
        {u"PACK_KEYS = DEFAULT", "PACK_KEYS = DEFAULT"},
        {u"UNION = (t1, t2 ,  t3)", "UNION = (t1,t2,t3)"},
        {u"UNION (t1)", "UNION (t1)"},
        {u"DATA DIRECTORY = '/d'", "DATA DIRECTORY = '/d'"},
        {u"INDEX DIRECTORY '/i'", "INDEX DIRECTORY '/i'"},
    };
    for (const Case& c : cases) {
        Parsed p(std::u16string(u"CREATE TABLE t (a INT) ") + c.options);
        ASSERT_EQ(p.result, 0) << Utf8(p.errors) << Utf8(c.options);
        auto* t = dynamic_cast<TLz_CreateTableStmt*>(p.root);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->CreateTableOptions, nullptr);
        // Holds for the UNION rows too, since commas inside the parentheses separate tables and
        // not options.
        ASSERT_EQ(t->CreateTableOptions->Count(), 1) << Utf8(c.options);
        auto* o = dynamic_cast<TLz_MySQLCreateTableOption*>(t->CreateTableOptions->NodeAt(0));
        ASSERT_NE(o, nullptr) << Utf8(c.options);
        EXPECT_EQ(Utf8(o->AsText()), c.text) << Utf8(c.options);
        // The first name slot can be empty, as it is for COLLATE alone, and the option then starts
        // at the second. Taking token1 blindly would give such an option no start.
        EXPECT_EQ(o->GetStartToken(), o->_ndName->token1 ? o->_ndName->token1 : o->_ndName->token2);
    }
}

// An action on partitions is one action of the statement, its text the action's words one blank
// apart up to the statement's end; after other actions it is the last one.
TEST(MySQLRoutineGrammar, PartitionActions)
{
    // The field actions is the number of actions the whole statement must have, and last is the
    // text of the final one.
    struct Case {
        const char16_t* text;
        int actions;
        const char* last;
    } cases[] = {
        {u"ALTER TABLE t ADD PARTITION (PARTITION p3 VALUES LESS THAN (2000))", 1,
         "ADD PARTITION ( PARTITION p3 VALUES LESS THAN ( 2000 ) )"},
        {u"ALTER TABLE t DROP PARTITION p1, p2", 1, "DROP PARTITION p1 , p2"},
        {u"ALTER TABLE t REORGANIZE PARTITION p1 INTO (PARTITION a VALUES LESS THAN (5))", 1,
         "REORGANIZE PARTITION p1 INTO ( PARTITION a VALUES LESS THAN ( 5 ) )"},
        {u"ALTER TABLE t EXCHANGE PARTITION p0 WITH TABLE t2", 1, "EXCHANGE PARTITION p0 WITH TABLE t2"},
        {u"ALTER TABLE t COALESCE PARTITION 2", 1, "COALESCE PARTITION 2"},
        {u"ALTER TABLE t ADD COLUMN c INT, TRUNCATE PARTITION ALL", 2, "TRUNCATE PARTITION ALL"},
    };
    for (const Case& c : cases) {
        Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(p.errors) << Utf8(c.text);
        auto* t = dynamic_cast<TLz_alterTableStmt*>(p.root);
        ASSERT_NE(t, nullptr) << Utf8(c.text);
        ASSERT_NE(t->_ndAlterOptionList, nullptr);
        // A comma between partition names does not start a new action, so DROP PARTITION p1, p2
        // counts as 1. The comma after ADD COLUMN c INT does, which makes 2.
        ASSERT_EQ(t->_ndAlterOptionList->Count(), c.actions) << Utf8(c.text);
        // The partition action is the last in the list: index 0 for a count of 1, index 1 for a
        // count of 2.
        auto* a = dynamic_cast<TLzAlterTableOption*>(t->_ndAlterOptionList->NodeAt(c.actions - 1));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->atOption, atoMySQLTableOptons);
        ASSERT_NE(a->_ndAttributes, nullptr);
        // Parentheses and commas are words here as well, so "(2000)" comes out as "( 2000 )".
        EXPECT_EQ(Utf8(a->_ndAttributes->AsText()), c.last) << Utf8(c.text);
    }
}

// A statement whose root is missing or of another kind answers 0, counts as parsed and has no
// children.
TEST(MySQLStatementBase, RootOfAnotherKindBuildsNothing)
{
    // One node on the stack serves as the root of five statements in turn, so the test relies on a
    // statement not freeing the root it is given.
    TLz_DummyNode other;
    // The casts give both items the same type, without which the list's type could not be deduced.
    for (TLz_Node* root : {static_cast<TLz_Node*>(nullptr), static_cast<TLz_Node*>(&other)}) {
        // The statements are built anew for each root, so the parsed mark from the null root
        // cannot carry over to the second round.
        TMySQLWhileStmt loop(DbVMysql);
        TMySQLCreateProcedure proc(DbVMysql);
        TMySQLIfStmt branch(DbVMysql);
        TMySQLDeclare declare(DbVMysql);
        TMySQLReturn ret(DbVMysql);
        for (TCustomSqlStatement* s : std::initializer_list<TCustomSqlStatement*>{&loop, &proc, &branch, &declare, &ret}) {
            s->SetRoot(root);
            // Calls the parsing step directly on the root just set, with no parent statement and
            // no text behind it.
            EXPECT_EQ(s->DoParseStatement(nullptr), 0);
            EXPECT_TRUE(s->IsParsed);
        }
        // The child lists exist even though nothing was built, so callers can count them without a
        // check for null.
        EXPECT_EQ(loop.WhileStmt().Count(), 0);
        EXPECT_EQ(proc.SqlStatements->Count(), 0);
    }
}

TEST(MySQLRoutineGrammar, SyntaxErrors)
{
    // Among the refused texts are a THEN without a statement, a WHILE closed by END REPEAT, a
    // query in a block without its semicolon, an option without a value and a comma after the last
    // column. The mismatched end of the loop contrasts with CASE, which BranchesAndLoops shows
    // being accepted with END IF.
    const char16_t* texts[] = {
        u"CREATE FUNCTION f() RETURNS INT (SELECT 1)",
        u"CREATE PROCEDURE p() BEGIN IF a THEN END IF; END",
        u"CREATE PROCEDURE p() BEGIN WHILE a DO SET b = 1; END REPEAT; END",
        u"CREATE PROCEDURE p() BEGIN DECLARE c CURSOR FOR 1; END",
        u"CREATE PROCEDURE p() BEGIN SELECT 1 END",
        u"CREATE TABLE t (a INT) ENGINE",
        u"CREATE TABLE t (a INT,)",
        u"CREATE FUNCTION f() RETURNS INT DECLARE x INT",
        u"ALTER TABLE t FROB PARTITION p1",
        // A closing label needs a label at the start.
        u"CREATE PROCEDURE p() BEGIN WHILE c DO SET a = 1; END WHILE lbl; END",
        u"CREATE PROCEDURE p() BEGIN REPEAT SET a = 1; UNTIL a END REPEAT lbl; END",
        u"CREATE PROCEDURE p() BEGIN LOOP LEAVE x; END LOOP lbl; END",
        // Routine definitions stand only at the top of a script.
        u"CREATE PROCEDURE p() BEGIN CREATE PROCEDURE q() SELECT 1; END",
    };
    for (const char16_t* text : texts) {
        Parsed p(text);
        // A refusal has to show in two ways, as a result other than 0 and as at least one message
        // through the error handler, so that a caller who watches either one learns of it.
        EXPECT_NE(p.result, 0) << Utf8(text);
        EXPECT_FALSE(p.errors.empty()) << Utf8(text);
    }
}

}  // namespace
