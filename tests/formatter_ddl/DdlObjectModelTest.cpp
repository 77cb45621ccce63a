// The models, description texts and walks of the statements on schema objects other than
// tables, and the clause texts of the index, view and materialized-view clauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DdlTestSupport.h"
#include "tree/DottedName.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "statements/CreateIndexStatement.h"
#include "statements/CreateViewStatement.h"
#include "statements/DropStatements.h"
#include "statements/MaterializedViewStatements.h"
#include "statements/OracleObjectStatements.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ObjectDdlNodes.h"
#include "model/OracleIndexClauses.h"
#include "model/OracleObjectStmtNodes.h"
#include "model/OracleUsingIndexClause.h"
#include "printers/DdlObjectPrinters.h"
#include "tree/QueryNodes.h"

namespace {

// The options object the description texts read, back at its defaults.
void DefaultOptions() { FormatOracle(u"select 1 from dual"); }

// Parses without formatting, so that the clause texts are the tokens as written.
template <typename T>
T* Parsed(ParsedStatement& p)
{
    // Being a function that returns a value, this helper can't use the ASSERT macros, which need a
    // void return. A failed parse is therefore recorded with the statement's messages, or "no
    // statement" when nothing was made, and execution goes on to the cast. Callers have to check
    // the returned pointer with ASSERT_NE before using it.
    EXPECT_EQ(p.result, 0) << (p.stmt ? Utf8(p.stmt->ErrorMessages()) : std::string("no statement"));
    return p.As<T>();
}

TEST(DdlObjectModel, SequenceDescriptionAndOptions)
{
    // The reset has to come before AsText, because other tests in the same process may have left
    // another layout in the shared options.
    DefaultOptions();
    ParsedStatement p(u"CREATE SEQUENCE s INCREMENT BY 1 NOCACHE");
    auto* s = Parsed<TOracleCreateSequenceStmt>(p);
    ASSERT_NE(s, nullptr);
    // The description keeps the case of the source words and starts a new line, two blanks in, for
    // each option. Lines are joined with CRLF, so a bare line feed would fail here.
    EXPECT_EQ(Utf8(s->AsText()), "CREATE SEQUENCE s\r\n  INCREMENT BY 1\r\n  NOCACHE");

    // Without options the options pointer stays null instead of pointing to an empty list, so a
    // caller must test it before asking for Count.
    ParsedStatement bare(u"create sequence s");
    ASSERT_NE(Parsed<TOracleCreateSequenceStmt>(bare), nullptr);
    EXPECT_EQ(bare.As<TOracleCreateSequenceStmt>()->options, nullptr);
    EXPECT_EQ(Utf8(bare.stmt->AsText()), "create sequence s");

    ParsedStatement signedOpts(u"create sequence hr.s start with 10 increment by -1 nocycle cache 20 cache 30");
    auto* q = Parsed<TOracleCreateSequenceStmt>(signedOpts);
    ASSERT_NE(q, nullptr);
    // Repeated options are kept, not merged: START WITH, INCREMENT BY, NOCYCLE and two CACHE
    // entries give 5 nodes in source order. Node 1 is therefore the increment and node 4 the
    // second CACHE.
    ASSERT_EQ(q->options->Count(), 5);
    // The name is qualified as hr.s, and the sequence mark belongs on its last part. Code that
    // looks for the object kind has to read the last token, not the first.
    EXPECT_EQ(q->sequenceName->GetLastToken()->DBObjType, ttobjSequence);
    auto* increment = dynamic_cast<TLz_SequenceOption*>(q->options->NodeAt(1));
    ASSERT_NE(increment, nullptr);
    EXPECT_EQ(increment->sequenceOptionType, sot_increment_by);
    // The value -1 is not folded into a negative constant. It is a unary expression over the
    // number, so code reading the value must be ready for an expression node.
    auto* minus = dynamic_cast<TLzCustomExpression*>(increment->_ndValue);
    ASSERT_NE(minus, nullptr);
    EXPECT_EQ(minus->oper, Expr_Unary);
    EXPECT_EQ(dynamic_cast<TLz_SequenceOption*>(q->options->NodeAt(4))->sequenceOptionType, sot_cache);
}

TEST(DdlObjectModel, SynonymAndCommentModels)
{
    ParsedStatement syn(u"create public synonym emp for hr.employees");
    auto* s = Parsed<TOracleCreateSynonymStmt>(syn);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPublic);
    EXPECT_EQ(s->synonymName->GetLastToken()->DBObjType, ttobjSynonym);
    // FOR names an object without telling whether it is a table, a view or something else, so the
    // target keeps the unknown mark while the synonym's own name is marked.
    EXPECT_EQ(s->forName->GetLastToken()->DBObjType, ttObjUnknown);
    EXPECT_EQ(Utf8(s->AsText()), "create public synonym emp for hr.employees");

    // A comment and line breaks between the words leave the description on one line.
    ParsedStatement col(u"COMMENT ON COLUMN emp.sal /* pay */\n  IS   'Monthly pay'");
    auto* c = Parsed<TOracleCommentOnSqlStmt>(col);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Utf8(c->AsText()), "COMMENT ON COLUMN emp.sal IS 'Monthly pay'");
    EXPECT_EQ(c->dbObjType, ttObjField);
    ASSERT_NE(c->objectName, nullptr);
    // The two parts of emp.sal get different marks: the last is the column and the first is the
    // table that holds it. The statement's own dbObjType follows the commented object, the column.
    EXPECT_EQ(c->objectName->GetLastToken()->DBObjType, ttObjField);
    EXPECT_EQ(c->objectName->StartToken()->DBObjType, ttObjTable);

    ParsedStatement empty(u"comment on table emp is ''");
    ASSERT_NE(Parsed<TOracleCommentOnSqlStmt>(empty), nullptr);
    // The message text is the literal as written, quotes included, so an empty comment still
    // yields two quote characters.
    EXPECT_EQ(Utf8(empty.As<TOracleCommentOnSqlStmt>()->messageText), "''");

    ParsedStatement op(u"comment on operator op is 'x'");
    ASSERT_NE(Parsed<TOracleCommentOnSqlStmt>(op), nullptr);
    // For an operator the parse succeeds but objectName stays null, while the description still
    // shows the name. Code that walks commented objects must check the pointer and can't take null
    // for a failed parse.
    EXPECT_EQ(op.As<TOracleCommentOnSqlStmt>()->objectName, nullptr);
    EXPECT_EQ(Utf8(op.stmt->AsText()), "comment on operator op is 'x'");

    ParsedStatement mv(u"comment on materialized view mv is 'x'");
    ASSERT_NE(Parsed<TOracleCommentOnSqlStmt>(mv), nullptr);
    // A kind spelled with two words still leads to a single object name, marked as a materialized
    // view and not as a plain view.
    EXPECT_EQ(mv.As<TOracleCommentOnSqlStmt>()->objectName->GetLastToken()->DBObjType, ttobjMaterializedView);
}

TEST(DdlObjectModel, ViewModelAliasClauseAndDescription)
{
    // This one statement sets every optional part at once: OR REPLACE, FORCE, a column list, and a
    // restriction with a constraint name. A part that overwrote or dropped another would show up
    // in the checks below.
    ParsedStatement p(u"create or replace force view v (a, b, c) as select 1, 2, 3 from dual with read only constraint v_ro");
    auto* v = Parsed<TCreateViewSqlStatement>(p);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ReplaceOption, rotReplace);
    EXPECT_EQ(v->ForceOption, fotForce);
    EXPECT_EQ(v->ViewRestriction, vrtWithReadOnly);
    // The restriction's kind and its constraint name are stored apart, so the name can be read
    // without taking the clause text to pieces.
    EXPECT_EQ(Utf8(v->RestrinctionCntName), "v_ro");
    EXPECT_EQ(Utf8(v->ViewName()), "v");
    EXPECT_EQ(v->q_name->GetLastToken()->DBObjType, ttObjView);
    ASSERT_NE(v->SubQuery, nullptr);
    // One item a line, the later ones indented by one blank, each comma ending the line before.
    ASSERT_NE(v->AliasClause, nullptr);
    EXPECT_EQ(Utf8(v->AliasClause->AsText()), "(a,\r\n b,\r\n c)");
    // The query's part of the expected text is taken from SubQuery itself, so this check covers
    // only what the view adds around it: the alias list on a new line, "as" directly behind its
    // bracket, and the restriction on a last line after one blank.
    EXPECT_EQ(Utf8(v->AsText()),
              "create or replace force view v\r\n(a,\r\n b,\r\n c) as\r\n" + Utf8(v->SubQuery->AsText()) +
                  "\r\n with read only constraint v_ro");

    ParsedStatement one(u"create view v (a) as select 1 from dual");
    ASSERT_NE(Parsed<TCreateViewSqlStatement>(one), nullptr);
    // A single alias must produce neither a comma nor a line break.
    EXPECT_EQ(Utf8(one.As<TCreateViewSqlStatement>()->AliasClause->AsText()), "(a)");
    auto* root = dynamic_cast<TLz_CreateViewSqlStatement*>(one.stmt->Root());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ViewRestriction, vrtNone);
    // With no restriction written, the node is still there but holds no tokens. Code must look at
    // ViewRestriction or the token count, since a null test on the node would report a restriction
    // that nobody wrote.
    ASSERT_NE(root->_ViewRestrictionNode, nullptr);
    EXPECT_EQ(root->_ViewRestrictionNode->RawTokenCount(), 0);
    // The statement has eleven tokens, yet the root counts 3. Its count therefore leaves out
    // tokens held by the nodes below it and can't be used as the length of the statement.
    EXPECT_EQ(root->RawTokenCount(), 3);
}

TEST(DdlObjectModel, IndexModelAndDescription)
{
    ParsedStatement p(u"create unique index ix on emp (upper(ename), deptno desc)");
    auto* ix = Parsed<TCreateIndexSqlStatement>(p);
    ASSERT_NE(ix, nullptr);
    // Uniqueness is checked at two levels, on the statement here and on the root node below,
    // because each has its own way of reporting it.
    EXPECT_TRUE(ix->HasOption(ctoUnique));
    EXPECT_EQ(Utf8(ix->IndexName()), "ix");
    EXPECT_EQ(Utf8(ix->IndexTable()->AsText()), "emp");
    ASSERT_EQ(ix->Fields().Count(), 2);
    auto* root = dynamic_cast<TLz_CreateIndexSqlStatement*>(ix->Root());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->CreateIndexOption, ctoUnique);
    auto* second = dynamic_cast<TLz_DummyNode*>(root->column_list->NodeAt(1));
    // int1 carries the sort direction of a column item: 2 for the DESC written on deptno, 0 for
    // upper(ename), which has none. The comma is kept on the item that follows it, as TokenBefore,
    // so the first item is not the one to ask for it.
    EXPECT_EQ(second->int1, 2);
    EXPECT_EQ(Utf8(second->TokenBefore->SourceCode), ",");
    EXPECT_EQ(dynamic_cast<TLz_DummyNode*>(root->column_list->NodeAt(0))->int1, 0);
    // The description starts each column on a new line without indentation and puts the bracket
    // right after the table name. This differs from the formatted text of the same statement, so
    // neither can stand in for the other.
    EXPECT_EQ(Utf8(ix->AsText()), "create unique index ix on emp(\r\nupper(ename),\r\ndeptno desc)");
}

// The clause texts of the index properties, as written.
TEST(DdlObjectModel, IndexClauseTexts)
{
    // Each case pairs a full CREATE INDEX with the text expected for its properties alone, that
    // is, whatever follows the column list.
    struct Case {
        const char16_t* sql;
        const char* text;
    };
    // Later partitions line up under the first one, just behind the opening bracket. "LOCAL (" is
    // 7 characters, so the second partition is set 7 blanks in; with "LOCAL STORE IN ( ts1 ) (" in
    // front it is 24. A subpartition list adds one more blank for its own bracket. Changing any
    // spacing in a prefix therefore moves every continuation line after it. Independent properties
    // such as TABLESPACE and NOSORT go on separate lines with no indentation.
    const Case cases[] = {
        {u"create index i on t (c) local", "local"},
        {u"create index i on t (c) LOCAL (PARTITION p1, PARTITION p2 TABLESPACE ts)",
         "LOCAL (PARTITION p1,\r\n       PARTITION p2 TABLESPACE ts)"},
        {u"create index i on t (c) LOCAL STORE IN (ts1, ts2)", "LOCAL STORE IN ( ts1,ts2 )"},
        {u"create index i on t (c) LOCAL STORE IN (ts1) (PARTITION p1, PARTITION p2)",
         "LOCAL STORE IN ( ts1 ) (PARTITION p1,\r\n                        PARTITION p2)"},
        {u"create index i on t (c) LOCAL (PARTITION p1 STORE IN (ts))", "LOCAL (PARTITION p1\r\n       STORE IN ( ts ))"},
        {u"create index i on t (c) LOCAL (PARTITION p1 (SUBPARTITION s1 TABLESPACE ts COMPRESS 2, SUBPARTITION s2))",
         "LOCAL (PARTITION p1\r\n       (SUBPARTITION s1 TABLESPACE ts COMPRESS 2,\r\n        SUBPARTITION s2))"},
        {u"create index i on t (a, b) GLOBAL PARTITION BY RANGE (a, b) (PARTITION p VALUES LESS THAN 10, 20 TABLESPACE ts)",
         "GLOBAL PARTITION BY RANGE ( a,b ) (PARTITION p VALUES LESS THAN 10,20\r\n"
         "                                   TABLESPACE ts)"},
        {u"create index i on t (c) TABLESPACE ts NOSORT REVERSE", "TABLESPACE ts\r\nNOSORT\r\nREVERSE"},
        {u"create index i on t (c) LOCAL NOLOGGING", "LOCAL\r\nNOLOGGING"},
        {u"create index i on t (c) PARALLEL 8 GLOBAL PARTITION BY RANGE (c) (PARTITION VALUES LESS THAN (MAXVALUE))",
         "PARALLEL 8\r\nGLOBAL PARTITION BY RANGE ( c ) (PARTITION VALUES LESS THAN (MAXVALUE))"},
        {u"create index i on t (c) INDEXTYPE IS ctx_idx LOCAL (PARTITION p1 PARAMETERS ('a'), PARTITION p2) PARALLEL 4 "
         u"PARAMETERS ('sync')",
         "INDEXTYPE IS ctx_idx LOCAL(PARTITION p1 PARAMETERS ('a'),\r\n"
         "                           PARTITION p2) PARALLEL 4 PARAMETERS('sync')"},
        {u"create index i on t (c) INDEXTYPE IS ctx LOCAL (PARTITION p PARAMETERS 'x')",
         "INDEXTYPE IS ctx LOCAL(PARTITION p PARAMETERS'x')"},
        {u"create index i on t (a) GLOBAL PARTITION BY HASH (a) PARTITIONS n", "GLOBAL PARTITION BY HASH ( a )PARTITIONS n"},
        {u"create index i on t (a) GLOBAL PARTITION BY HASH (a) PARTITIONS 4 STORE IN (x, y) OVERFLOW STORE IN (z) COMPRESS",
         "GLOBAL PARTITION BY HASH ( a )PARTITIONS 4 STORE IN ( x,y )\r\n"
         "                                           OVERFLOW STORE IN ( z )\r\n"
         "                                           COMPRESS"},
        {u"create index i on t (a) GLOBAL PARTITION BY HASH (a) (PARTITION p1 TABLESPACE a COMPRESS, PARTITION p2 OVERFLOW)",
         "GLOBAL PARTITION BY HASH ( a )(PARTITION p1 TABLESPACE a\r\n"
         "                                            COMPRESS,\r\n"
         "                               PARTITION p2 OVERFLOW)"},
        {u"create index i on t (a) GLOBAL PARTITION BY HASH (a) (PARTITION p LOB (c) STORE AS SECUREFILE seg (TABLESPACE ts))",
         "GLOBAL PARTITION BY HASH ( a )(PARTITION p LOB(c) STORE AS SECUREFILE seg (TABLESPACE ts))"},
        {u"create index i on t (a) GLOBAL PARTITION BY HASH (a) (PARTITION p VARRAY v STORE AS LOB seg)",
         "GLOBAL PARTITION BY HASH ( a )(PARTITION p VARRAY v STORE AS LOB seg)"},
        {u"create index i on t (a) INDEXTYPE IS XDB.XMLINDEX LOCAL (PARTITION p1 PARAMETERS ('a')) PARAMETERS ('x')",
         "INDEXTYPE IS XDB.XMLINDEX LOCAL(PARTITION p1 PARAMETERS ('a')) PARAMETERS('x')"},
        {u"create index i on t (a) INDEXTYPE IS XMLINDEX PARALLEL 2", "INDEXTYPE IS XMLINDEX PARALLEL 2"},
        {u"create index i on t (a) GLOBAL PARTITION BY HASH (a) (PARTITION p1 COMPRESS FOR ALL OPERATIONS, PARTITION p2)",
         "GLOBAL PARTITION BY HASH ( a )(PARTITION p1 COMPRESS FOR ALL OPERATIONS,\r\n"
         "                               PARTITION p2)"},
        {u"create index i on t (a) GLOBAL PARTITION BY HASH (a) PARTITIONS 2 STORE IN (x) COMPRESS FOR DIRECT_LOAD OPERATIONS",
         "GLOBAL PARTITION BY HASH ( a )PARTITIONS 2 STORE IN ( x )\r\n"
         "                                           COMPRESS FOR DIRECT_LOAD OPERATIONS"},
    };
    for (const Case& c : cases) {
        // The trace names the SQL of the current case, because a failure would otherwise show only
        // the line shared by all cases.
        SCOPED_TRACE(Utf8(c.sql));
        ParsedStatement p(c.sql);
        auto* ix = Parsed<TCreateIndexSqlStatement>(p);
        ASSERT_NE(ix, nullptr);
        auto* root = dynamic_cast<TLz_CreateIndexSqlStatement*>(ix->Root());
        // The pointer is asserted before its text is read, because a null here would crash the
        // test program. The assertion ends the whole test, so the cases after a failing one are
        // not run.
        ASSERT_NE(root->_ndIndexProperties, nullptr);
        EXPECT_EQ(Utf8(root->_ndIndexProperties->AsText()), c.text);
    }
}

TEST(DdlObjectModel, DropTruncateDescriptionsAndMarks)
{
    // Here the expected value is the statement's short description and not its clause text, so it
    // need not hold every word of the source.
    struct Case {
        const char16_t* sql;
        const char* desc;
    };
    // Descriptions use lower-case keywords whatever the source has, as the first case shows.
    // TRUNCATE leaves its storage words out, so "truncate table t reuse storage" is described as
    // "truncate table t".
    const Case cases[] = {
        {u"DROP TABLE t CASCADE CONSTRAINTS PURGE", "drop table t cascade constraints purge"},
        {u"drop table s.t purge", "drop table s.t purge"},
        {u"drop index ix force", "drop index ix force"},
        {u"drop view v cascade constraints", "drop view v cascade constraints"},
        {u"truncate table t reuse storage", "truncate table t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.sql));
        ParsedStatement p(c.sql);
        EXPECT_EQ(p.result, 0);
        // The description is built by an explicit call and then read, so BuildSqlDesc has to come
        // before SqlDesc.
        p.stmt->BuildSqlDesc();
        EXPECT_EQ(Utf8(p.stmt->SqlDesc()), c.desc);
    }
    ParsedStatement drop(u"drop table t purge");
    auto* d = Parsed<TDropTableSqlStatement>(drop);
    ASSERT_NE(d, nullptr);
    // The dropped table is also entered in the statement's table list, exactly once, so code that
    // collects tables finds it there as well as through qt_name.
    ASSERT_EQ(d->Tables().Count(), 1);
    EXPECT_EQ(d->qt_name->GetLastToken()->DBObjType, ttObjTable);
    EXPECT_EQ(Utf8(d->GetName()), "t");
    // The plain text of DROP TABLE is its words as written.
    EXPECT_EQ(Words(d->AsText()), Words(u"drop table t purge"));
    auto* root = dynamic_cast<TLz_DropTableStmt*>(d->Root());
    // Optional words are kept as token pointers, and null means the word was not written. PURGE
    // alone must not set the CASCADE pointer.
    EXPECT_NE(root->_stPurge, nullptr);
    EXPECT_EQ(root->_stCascade, nullptr);

    ParsedStatement view(u"drop view v");
    ASSERT_NE(Parsed<TDropViewSqlStatement>(view), nullptr);
    // DROP VIEW leaves its name with the unknown mark, unlike DROP TABLE above and TRUNCATE below.
    // Code that looks for views by token mark won't find this one.
    EXPECT_EQ(view.As<TDropViewSqlStatement>()->qv_name->GetLastToken()->DBObjType, ttObjUnknown);

    ParsedStatement trunc(u"truncate table t");
    auto* t = Parsed<TTruncateTable>(trunc);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->stTableName->GetLastToken()->DBObjType, ttObjTable);
}

// CREATE DATABASE reports success only when its record is there.
TEST(DdlObjectModel, CreateDatabaseNeedsItsRecord)
{
    // With no root node attached, DoParseStatement returns -1 and IsParsed stays false, so a
    // caller can tell a missing record from a successful parse.
    TCreateDatabaseSqlStatement bare(DbVMysql);
    EXPECT_EQ(bare.DoParseStatement(nullptr), -1);
    EXPECT_FALSE(bare.IsParsed);

    TCreateDatabaseSqlStatement db(DbVMysql);
    // The record is put together by hand from three tokens, which tests the statement class
    // without the MySQL parser. Record and tokens live on the stack and belong to this test, not
    // to the statement.
    TLz_CreateDatabaseStmt root;
    TSourceToken create, database, name;
    create.SourceCode = u"create";
    database.SourceCode = u"database";
    name.SourceCode = u"d";
    root._stCreate = &create;
    root._stDatabase = &database;
    root._stDbname = &name;
    db.SetRoot(&root);
    EXPECT_EQ(db.DoParseStatement(nullptr), 0);
    EXPECT_TRUE(db.IsParsed);
    // Parsing marks the name token itself, so the mark is visible on the local variable that the
    // record points to.
    EXPECT_EQ(name.DBObjType, ttobjDatabase);
    db.BuildSqlDesc();
    EXPECT_EQ(Utf8(db.SqlDesc()), "create database d");
    // Locals are destroyed in reverse order, so root and the tokens go before db. Detaching the
    // root first keeps db from holding a pointer to a dead record while its own destructor runs.
    db.SetRoot(nullptr);
}

TEST(DdlObjectModel, MaterializedViewAndLog)
{
    // This statement writes nearly all clauses in the order the grammar takes them: cache,
    // parallel, build, refresh, for update, query rewrite, query.
    ParsedStatement p(u"create materialized view mv cache parallel build deferred refresh fast on demand start with sysdate "
                      u"next sysdate + 1 with rowid using default rollback segment enforced constraints for update "
                      u"disable query rewrite as select a from t");
    auto* mv = Parsed<TOracleCreateMaterializedViewStmt>(p);
    ASSERT_NE(mv, nullptr);
    ASSERT_NE(mv->SubQuery, nullptr);
    auto* w = dynamic_cast<_TOracleCreateMaterializedViewStmt*>(mv->Root());
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->_stCache, nullptr);
    // PARALLEL without a degree still makes its clause node, so a present node doesn't prove that
    // a number was given.
    EXPECT_NE(w->_ndParallelClause, nullptr);
    // One field holds whichever of the two words was written, so the token's text must be read to
    // tell them apart. The enable or disable field below works the same way.
    EXPECT_EQ(Utf8(w->_stimmediate_or_deferred->SourceCode), "deferred");
    EXPECT_NE(w->_stUpdate, nullptr);
    EXPECT_EQ(Utf8(w->_stDisable_or_Enable->SourceCode), "disable");
    auto* refresh = dynamic_cast<_TOracleCreate_mv_refresh*>(w->_ndCreateMvRefresh);
    ASSERT_NE(refresh, nullptr);
    // The six options are fast, on demand, start with, next, with rowid and using, which puts
    // USING at index 5. That option holds a list of its own with two items, the rollback segment
    // and the constraints choice.
    ASSERT_EQ(refresh->_lstOptions->Count(), 6);
    auto* usingOption = dynamic_cast<_TOracleCreate_mv_refresh_option*>(refresh->_lstOptions->NodeAt(5));
    ASSERT_EQ(usingOption->_lstUsingItems->Count(), 2);

    // With no clauses at all, "as" follows directly on the next line. The words before the query
    // keep their typed case, while the query's keywords come out as "Select" and "From".
    ParsedStatement simple(u"create materialized view mv as select a from t");
    ASSERT_NE(Parsed<TOracleCreateMaterializedViewStmt>(simple), nullptr);
    // The query's later lines stand under its first, after "as" and a blank.
    EXPECT_EQ(Utf8(simple.stmt->AsText()), "create materialized view mv\r\nas Select a\r\n   From t");

    ParsedStatement never(u"create materialized view mv never refresh as (select a from t)");
    auto* n = Parsed<TOracleCreateMaterializedViewStmt>(never);
    ASSERT_NE(n, nullptr);
    // NEVER REFRESH sits in the same field as a normal refresh clause, and its text ends with a
    // blank. Code that joins clause texts must not add a second one. The query in brackets is
    // accepted too.
    EXPECT_EQ(Utf8(dynamic_cast<_TOracleCreateMaterializedViewStmt*>(n->Root())->_ndCreateMvRefresh->AsText()),
              "never refresh ");

    ParsedStatement log(u"CREATE MATERIALIZED VIEW LOG ON t TABLESPACE users NOCACHE PARALLEL 4 WITH ROWID, SEQUENCE (a) "
                        u"INCLUDING NEW VALUES");
    ASSERT_NE(Parsed<TOracleCreateMaterializedViewLogStmt>(log), nullptr);
    // Each clause takes a line of its own, but the WITH list stays on one line, and no blank
    // separates SEQUENCE from its bracket.
    EXPECT_EQ(Utf8(log.stmt->AsText()), "CREATE MATERIALIZED VIEW LOG ON t\r\nTABLESPACE users\r\nNOCACHE\r\nPARALLEL 4\r\n"
                                        "WITH ROWID, SEQUENCE(a)\r\nINCLUDING NEW VALUES");
    // Items made of two words, "object id" and "primary key", must stay whole, with the comma as
    // the only separator between items.
    ParsedStatement items(u"create materialized view log on t with object id, primary key excluding new values");
    ASSERT_NE(Parsed<TOracleCreateMaterializedViewLogStmt>(items), nullptr);
    EXPECT_EQ(Utf8(items.stmt->AsText()),
              "create materialized view log on t\r\nwith object id, primary key\r\nexcluding new values");
    // A column list may follow WITH directly, with no item before it. Its text has no blank after
    // the comma, unlike the comma between items above.
    ParsedStatement columns(u"create materialized view log on t with (a, b)");
    ASSERT_NE(Parsed<TOracleCreateMaterializedViewLogStmt>(columns), nullptr);
    EXPECT_EQ(Utf8(columns.stmt->AsText()), "create materialized view log on t\r\nwith (a,b)");
}

// A materialized view's USING INDEX: alone, with index attributes, with an index name, with its
// own CREATE INDEX (read into a statement of its own), and USING NO INDEX; the words after the
// clause (REFRESH, NEVER) are not taken for an index name.
TEST(DdlObjectModel, MaterializedViewUsingIndex)
{
    // "named" expects an index name node and "inner" expects a nested CREATE INDEX. No case sets
    // both, and "text" is not compared when "inner" is true.
    const struct {
        const char16_t* sql;
        const char* text;
        bool named;
        bool inner;
    } cases[] = {
        {u"create materialized view mv using index refresh fast as select a from t", "using index", false, false},
        {u"create materialized view mv using index tablespace ix pctfree 5 never refresh as select a from t",
         "using index\r\ntablespace ix\r\npctfree 5", false, false},
        {u"create materialized view mv using index mv_ix refresh complete as select a from t", "using index mv_ix", true, false},
        {u"create materialized view mv using index app.mv_ix as select a from t", "using index app.mv_ix", true, false},
        {u"create materialized view mv using index (create unique index mv_ix on mv (a)) refresh fast as select a from t",
         "", false, true},
        {u"create materialized view mv using no index as select a from t", "using no index", false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        auto* mv = Parsed<TOracleCreateMaterializedViewStmt>(p);
        ASSERT_NE(mv, nullptr);
        auto* w = dynamic_cast<_TOracleCreateMaterializedViewStmt*>(mv->Root());
        ASSERT_NE(w, nullptr);
        auto* u = dynamic_cast<_TOracleUsingIndexClause*>(w->_ndUsingIndexClause);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->_ndIndex != nullptr, k.named);
        EXPECT_EQ(u->_ndCreateIndexStmt != nullptr, k.inner);
        if (k.inner) {
            // The node and the statement object are separate: _ndCreateIndexStmt is the parsed
            // node, and CreateIndexStmt is the full statement, which must itself be marked as
            // parsed.
            ASSERT_NE(u->CreateIndexStmt, nullptr);
            EXPECT_TRUE(u->CreateIndexStmt->IsParsed);
            // Only the first 13 characters are compared, up to the "c" of "create". They show that
            // the bracket follows "index" without a blank, and leave the nested statement's own
            // layout out of this test.
            EXPECT_EQ(Utf8(u->AsText()).substr(0, 13), "using index(c");
        } else {
            EXPECT_EQ(Utf8(u->AsText()), k.text);
        }
        // The checks above only parse, so each text also goes through the formatter here.
        ExpectFormatsWhole(k.sql, {});
    }
}

// The printers of the generic object statements: made once by CreatePP and owned by the
// statement. A view's query and its restriction start lines of their own, an index's columns
// stand one a line six blanks in, its properties follow as written.
TEST(DdlObjectModel, StatementPrinters)
{
    // Only the words the printers handle themselves come out in upper case. The index properties
    // are copied as typed, so "tablespace ix" stays in lower case below an upper-case CREATE
    // INDEX.
    const struct {
        const char16_t* sql;
        const char* text;
    } cases[] = {
        {u"create or replace view v (a, b) as select a, b from t with read only",
         "CREATE OR REPLACE VIEW v\r\n(a,\r\n b)\r\nAS\r\n  Select a,\r\n  b\r\n  From t\r\nWITH READ ONLY"},
        {u"create unique index app.i on t (a desc, upper(b)) tablespace ix",
         "CREATE UNIQUE INDEX app.i ON t (\r\n      a DESC,\r\n      upper(b))\r\ntablespace ix"},
        {u"drop view v cascade constraints", "DROP VIEW v CASCADE CONSTRAINTS"},
        {u"drop index i force", "DROP INDEX i FORCE"},
        {u"drop table t cascade constraints purge", "DROP TABLE t CASCADE CONSTRAINTS PURGE"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        // The options are reset for every case, before CreatePP, so that no printer depends on
        // what ran before it.
        DefaultOptions();
        ParsedStatement p(k.sql);
        ASSERT_NE(p.stmt, nullptr);
        ASSERT_EQ(p.result, 0);
        p.stmt->CreatePP();
        EXPECT_EQ(Utf8(p.stmt->AsPrettyText()), k.text);
    }
    // One printer per statement, whatever the number of calls.
    ParsedStatement view(u"create view v as select 1 from dual");
    // The same statement is printed before and after a second CreatePP. If the second call added a
    // printer whose output was joined to the first, the texts would differ.
    ASSERT_NE(view.stmt, nullptr);
    view.stmt->CreatePP();
    const std::u16string first = view.stmt->AsPrettyText();
    view.stmt->CreatePP();
    EXPECT_EQ(view.stmt->AsPrettyText(), first);
    // A printer made for another kind of statement says so instead of writing it.
    TDropIndexSqlStatementPP wrong(nullptr);
    // This printer expects a DROP INDEX statement but is attached to a view. It has to check the
    // class of its owner before it reads any fields.
    view.stmt->InsertComponent(&wrong);
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // when the text begins with this message, whatever follows it.
    EXPECT_EQ(Utf8(wrong.AsPrettyText()).rfind("Owner class should be TDropIndexSqlStatement", 0), 0u);
}

// Texts the grammar does not read get the not-valid answer.
TEST(DdlObjectModel, RejectedForms)
{
    // Each text is close to a valid one: CASCADE without CONSTRAINTS, a sequence as the target of
    // COMMENT, 1.5 and 1e3 where whole numbers are needed, REFRESH with nothing after it, CACHE
    // placed after BUILD, a comma before the log's column list, and an unknown storage word.
    // Loosening the grammar for one of these makes this test fail.
    for (const char16_t* text :
         {u"drop table t cascade purge", u"comment on sequence s is 'x'", u"create sequence s start with 1.5",
          u"create sequence s cache 1e3", u"create materialized view mv refresh as select 1 from dual",
          u"create materialized view mv build immediate cache as select 1 from dual",
          u"create materialized view log on t with rowid, (a)", u"truncate table t keep storage"}) {
        SCOPED_TRACE(Utf8(text));
        // The whole answer is compared, so a result that formatted part of the text before giving
        // up would fail as well.
        EXPECT_EQ(Utf8(FormatOracle(text)), Utf8(NotValid(text)));
    }
}

// Collects the tokens a walk hands to the visitor, in order.
class WordCollector : public TLzVisitorAbs {
public:
    // Nodes are visited along with tokens, and the cast lets only tokens through. Words are folded
    // to upper case while string literals keep theirs; Words must fold in the same way, since the
    // two lists are compared as they stand.
    void Execute(TLzVisitedAbs* pVisited) override
    {
        TLzVisitorAbs::Execute(pVisited);
        if (auto* t = dynamic_cast<TSourceToken*>(pVisited))
            texts.push_back(t->TokenType == ttSQString ? t->SourceCode : LzUpperCase(t->SourceCode));
    }
    // The list is never cleared, so each statement needs a fresh collector.
    std::vector<std::u16string> texts;
};

// The walk of each statement meets every word once, in source order (the layout takes a node's
// first and last token from it).
TEST(DdlObjectModel, WalkMeetsEveryTokenInOrder)
{
    // The statements are chosen for deep nesting and optional parts: subpartitions, LOB and VARRAY
    // storage, overflow lists, and inline constraints among view aliases. A node type that forgets
    // to pass one of its tokens on shows up as a gap in the list.
    for (const char16_t* text :
         {u"create or replace force view s.v (a, b not null, constraint v_pk primary key (a)) as select x, y from t "
          u"with check option constraint v_ck",
          u"create bitmap index ix on t (a desc, lower(b)) local (partition p1 tablespace ts (subpartition s1 "
          u"tablespace x compress 2, subpartition s2), partition p2 store in (a, b)) nologging parallel 4",
          u"create index ix on t (a) global partition by range (a) (partition p values less than (10) tablespace ts) "
          u"online",
          u"create index ix on t (a) indextype is ctxsys.context local (partition p parameters ('x')) parameters ('y')",
          u"create index ix on t (a) global partition by hash (a, b) (partition p1 tablespace x compress 2, partition "
          u"p2 lob (c) store as basicfile seg (tablespace y), partition p3 varray v store as securefile lob s)",
          u"create index ix on t (a) global partition by hash (a) partitions 8 store in (x) overflow store in (y) nocompress",
          u"create index ix on t (a) indextype is xdb.xmlindex local (partition p parameters 'x') parallel parameters ('y')",
          u"create sequence s start with 1 increment by -1 maxvalue 10 nocache order",
          u"create or replace public synonym s for a.b@l",
          u"comment on mining model m is 'x'",
          u"drop table t cascade constraints purge",
          u"drop view v cascade constraints",
          u"drop index i force",
          u"truncate table t",
          u"create materialized view mv (a, b) of ty on prebuilt table with reduced precision tablespace ts nocache "
          u"noparallel build immediate using index tablespace ix refresh complete start with sysdate next sysdate + 1 "
          u"using master rollback segment rbs trusted constraints enable query rewrite as select 1, 2 from dual",
          u"create materialized view log on t pctfree 5 logging nocache parallel with primary key, rowid (a, b) "
          u"including new values"}) {
        SCOPED_TRACE(Utf8(text));
        ParsedStatement parsed(text);
        ASSERT_EQ(parsed.result, 0) << Utf8(parsed.stmt->ErrorMessages());
        WordCollector walk;
        parsed.stmt->Iterate(&walk);
        // Comparing whole lists catches a token that is missing, visited twice or out of place. A
        // node's Iterate must therefore visit its children in the order they were written, not in
        // the order its fields are declared.
        EXPECT_EQ(walk.texts, Words(text));
    }
}

}  // namespace

namespace {

// The trailing clauses of a DB2 query are numbered in the order written and filed by kind.
TEST(DdlObjectModel, SelectRecordFilesTrailingClauses)
{
    // The nodes are made with new and given this component as their owner; the test itself deletes
    // none of them.
    TLzComponent owner;
    auto* select = new TLz_SelectStmt(&owner);
    auto* forRead = new TLz_Node(&owner);
    // The plain node carries its kind in its node type, while the two nodes below are of one class
    // and differ, apart from their place in the list, only in the token set on isolation.
    forRead->SetNodetype(T_for_update_clause);
    auto* optimize = new TLz_DummyNode(&owner);
    auto* isolation = new TLz_DummyNode(&owner);
    TSourceToken with;
    with.TokenCode = 291;
    isolation->token1 = &with;
    auto* list = new TLz_List(&owner);
    // The casts are needed because a braced list in a range-for must have a single element type,
    // and the three pointers have two.
    for (TLz_Node* n : {forRead, static_cast<TLz_Node*>(optimize), static_cast<TLz_Node*>(isolation)})
        list->Add(n);
    // One call does both jobs: it keeps the list as given and sets a field for each kind, so later
    // code can reach a clause without searching the list.
    select->setRead_update_optimize_isolation(list);
    EXPECT_EQ(select->_lstRead_update_optimize_isolation, list);
    EXPECT_EQ(select->forUpdate, forRead);
    EXPECT_EQ(select->_ndOptimizeFor, optimize);
    EXPECT_EQ(select->_ndIsolationClause, isolation);
    // Numbering starts at 1 and follows the position in the list, so the original order can still
    // be recovered after the clauses are filed into separate fields.
    EXPECT_EQ(forRead->NodeDummyTag(), 1);
    EXPECT_EQ(optimize->NodeDummyTag(), 2);
    EXPECT_EQ(isolation->NodeDummyTag(), 3);
}

}  // namespace
