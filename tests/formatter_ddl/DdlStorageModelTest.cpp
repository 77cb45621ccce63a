// The model of table organization, LOB storage, partitioning and the ALTER TABLE actions that
// maintain them: the clause nodes, their description texts and the action kinds.
#include <gtest/gtest.h>

#include <string>

#include "DdlTestSupport.h"
#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleLobStorage.h"
#include "tree/OracleTableOrganization.h"
#include "tree/ConstraintLists.h"
#include "core/SourceTokenList.h"
#include "model/StmtFields.h"
#include "tree/DummyNode.h"
#include "tree/OraclePhysicalClauses.h"

namespace {

// Parses Oracle CREATE TABLE and ALTER TABLE statements and checks the tree behind them: which
// clause nodes are filled, which form number or kind they carry, and what text they write back.
// Most tests loop over a local table of inputs, build a ParsedStatement for each, take the typed
// statement from it and go down through casts to the node in question. A result of 0 stands for an
// accepted statement. Node text comes from AsText, while the description of a whole statement has
// to be built with BuildSqlDesc before SqlDesc is read. Several tests also send the same SQL
// through the formatter.
struct ClauseTextCase {
    const char16_t* sql;
    const char* text;
};

// Takes the statement as a CREATE TABLE and records a failure if it has another type or was not
// accepted. It uses EXPECT because the ASSERT macros return without a value and so do not compile
// in a function that returns a pointer. A null can therefore come back, and callers assert on the
// pointer before they use it.
TCreateTableSqlStatement* CreateTable(const ParsedStatement& p)
{
    auto* c = p.As<TCreateTableSqlStatement>();
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(p.result, 0);
    return c;
}

// The table properties' text: LOB clauses written from the tokens' own texts, the forms of the
// storage parameters as they stand (a text without TABLESPACE begins with a blank).
TEST(DdlStorageModel, LobStorageTexts)
{
    // The expected texts are the nodes' own spelling, not a copy of the input: "LOB (a, b)" comes
    // back as "LOB(a,b)" and "INITIAL 1 M" as "INITIAL 1M". Two LOB clauses are joined by a single
    // blank.
    const ClauseTextCase cases[] = {
        {u"CREATE TABLE t (a CLOB) LOB (a) STORE AS seg_a", "LOB(a) STORE AS seg_a"},
        {u"CREATE TABLE t (a CLOB, b CLOB) LOB (a, b) STORE AS (TABLESPACE lobs CHUNK 8192 NOCACHE)",
         "LOB(a,b) STORE AS(TABLESPACE lobs CHUNK 8192 NOCACHE)"},
        {u"CREATE TABLE t (a CLOB) LOB (a) STORE AS (CHUNK 8192)", "LOB(a) STORE AS( CHUNK 8192)"},
        {u"CREATE TABLE t (a CLOB) LOB (a) STORE AS (ENABLE STORAGE IN ROW PCTVERSION 10 FREEPOOLS 2 CACHE)",
         "LOB(a) STORE AS( ENABLE STORAGE IN ROW PCTVERSION 10 FREEPOOLS 2 CACHE)"},
        {u"CREATE TABLE t (a CLOB) LOB (a) STORE AS (STORAGE (INITIAL 1 M))", "LOB(a) STORE AS( STORAGE(INITIAL 1M))"},
        {u"CREATE TABLE t (a CLOB, b BLOB) LOB (a) STORE AS s1 LOB (b) STORE AS SECUREFILE s2 (TABLESPACE x)",
         "LOB(a) STORE AS s1 LOB(b) STORE AS SECUREFILE s2(TABLESPACE x)"},
    };
    for (const ClauseTextCase& k : cases) {
        // All cases share the same assertion lines, so the trace adds the SQL to a failure message
        // to show which one broke.
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        TCreateTableSqlStatement* c = CreateTable(p);
        // A failed ASSERT leaves the whole test, not just this round of the loop, so the cases
        // after it are not run.
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->opt_Create_table_properties, nullptr);
        EXPECT_EQ(Utf8(c->opt_Create_table_properties->AsText()), k.text);
    }
}

TEST(DdlStorageModel, LobStorageParameterForms)
{
    // The form number tells which of three parts are present. With TABLESPACE it is 1 alone, 2
    // with parameters and 3 with parameters and STORAGE; without it, 4 is parameters alone, 5
    // parameters with STORAGE and 6 STORAGE alone. TABLESPACE followed directly by STORAGE has no
    // number: MisplacedClausesAreNotRead expects that text to be refused.
    const struct {
        const char16_t* parameters;
        int form;
    } cases[] = {
        {u"TABLESPACE x", 1},          {u"TABLESPACE x CHUNK 1", 2},     {u"TABLESPACE x CHUNK 1 STORAGE (NEXT 1)", 3},
        {u"NOCACHE", 4},               {u"NOCACHE STORAGE (NEXT 1)", 5}, {u"STORAGE (NEXT 1)", 6},
    };
    for (const auto& k : cases) {
        // A case gives only what stands between the parentheses; the rest of the statement is the
        // same for all, so a difference in form can come only from the parameters.
        const std::u16string sql = u"CREATE TABLE t (a CLOB) LOB (a) STORE AS (" + std::u16string(k.parameters) + u")";
        SCOPED_TRACE(Utf8(sql));
        ParsedStatement p(sql);
        TCreateTableSqlStatement* c = CreateTable(p);
        ASSERT_NE(c, nullptr);
        // The cast gives null when the node is of another class, so the check after it also proves
        // the node's type before its fields are read.
        auto* props = dynamic_cast<_TOracleCreate_table_properties*>(c->opt_Create_table_properties);
        ASSERT_NE(props, nullptr);
        // The count is asserted first so that NodeAt(0) is known to have an element to return.
        ASSERT_EQ(props->_lstColumn_properties->Count(), 1);
        auto* column = dynamic_cast<_TOraclecolumn_properties*>(props->_lstColumn_properties->NodeAt(0));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->ItemType, 1);
        ASSERT_NE(column->_ndLob_storage_clause->_ndLob_storage_parameters, nullptr);
        EXPECT_EQ(column->_ndLob_storage_clause->_ndLob_storage_parameters->itemtype, k.form);
    }
}

// The physical properties' text: each organization with its clause after its keywords.
TEST(DdlStorageModel, PhysicalPropertiesTexts)
{
    // A line break, carriage return included, separates SEGMENT CREATION DEFERRED from the
    // attribute after it, whereas the clauses of an index organization stay on one line. The order
    // inside that organization matters: TABLESPACE before PCTTHRESHOLD is accepted here, and the
    // reverse is among the refused inputs of MisplacedClausesAreNotRead.
    const ClauseTextCase cases[] = {
        {u"CREATE TABLE t (a NUMBER) CLUSTER c (a, b)", "CLUSTER c(a,b)"},
        {u"CREATE TABLE t (a NUMBER PRIMARY KEY) ORGANIZATION INDEX NOMAPPING", "ORGANIZATION INDEX NOMAPPING"},
        {u"CREATE TABLE t (a NUMBER PRIMARY KEY) ORGANIZATION INDEX MAPPING TABLE",
         "ORGANIZATION INDEX MAPPING TABLE"},
        {u"CREATE TABLE t (a NUMBER PRIMARY KEY, c NUMBER) ORGANIZATION INDEX INCLUDING c OVERFLOW",
         "ORGANIZATION INDEX INCLUDING c OVERFLOW"},
        {u"CREATE TABLE t (a NUMBER PRIMARY KEY) ORGANIZATION INDEX TABLESPACE x PCTTHRESHOLD 20",
         "ORGANIZATION INDEX TABLESPACE x PCTTHRESHOLD 20"},
        {u"CREATE TABLE t (a NUMBER) COMPRESS FOR DIRECT_LOAD OPERATIONS", "COMPRESS FOR DIRECT_LOAD OPERATIONS"},
        {u"CREATE TABLE t (a NUMBER) COMPRESS FOR ALL OPERATIONS", "COMPRESS FOR ALL OPERATIONS"},
        {u"CREATE TABLE t (a NUMBER) ORGANIZATION HEAP", "ORGANIZATION HEAP"},
        {u"CREATE TABLE t (a NUMBER) SEGMENT CREATION DEFERRED TABLESPACE x",
         "SEGMENT CREATION DEFERRED\r\nTABLESPACE x"},
    };
    for (const ClauseTextCase& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        TCreateTableSqlStatement* c = CreateTable(p);
        ASSERT_NE(c, nullptr);
        // Cluster, organization, compression and segment creation all arrive through this one
        // pointer, so a null here means the clause was not recognized as a physical property.
        ASSERT_NE(c->opt_physical_properties, nullptr);
        EXPECT_EQ(Utf8(c->opt_physical_properties->AsText()), k.text);
    }
}

// The external clause: the data properties under "(", the locations one a line under the
// first, ")" and REJECT LIMIT on lines of their own; the access parameters are kept whole, every
// token between their parentheses (blanks and line breaks too), and a parenthesis inside them
// is taken with its partner.
TEST(DdlStorageModel, ExternalTableClause)
{
    // The access parameters nest two levels below their own parenthesis: FIELDS opens the second
    // and CHAR the third. The two closing ones after 10 lead back to the first level, and only the
    // next one ends the access parameters. A reader that stopped at the first closing parenthesis
    // would cut the text after "CHAR(10".
    ParsedStatement p(u"CREATE TABLE e (a NUMBER) ORGANIZATION EXTERNAL (TYPE oracle_loader DEFAULT DIRECTORY d "
                      u"ACCESS PARAMETERS (FIELDS (a CHAR(10))) LOCATION ('a.txt', d:'b.txt')) REJECT LIMIT UNLIMITED");
    TCreateTableSqlStatement* c = CreateTable(p);
    ASSERT_NE(c, nullptr);
    auto* props = dynamic_cast<_TOraclePhysical_properties*>(c->opt_physical_properties);
    ASSERT_NE(props, nullptr);
    _TOracleExternal_table_clause* external = props->_ndExternal_table_clause;
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(Utf8(external->_stIconstAndUnlimited->SourceCode), "UNLIMITED");
    _TOracleExternal_data_properties* data = external->_ndExternal_data_properties;
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->_ndOpaque_format_spec, nullptr);
    // The kept text leaves out the enclosing parentheses; the external clause adds them again when
    // it writes itself, as the last check of this test shows.
    EXPECT_EQ(Utf8(data->_ndOpaque_format_spec->AsText()), "FIELDS (a CHAR(10))");
    ASSERT_EQ(data->_lstDirectory_location_list->Count(), 2);
    // Index 1 is the second location, the one with a directory before its file name; the text must
    // keep that prefix and its colon.
    auto* second = dynamic_cast<_TOracleDirectory_location*>(data->_lstDirectory_location_list->NodeAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Utf8(second->AsText()), "d:'b.txt'");
    // The second location is indented by ten blanks to stand under the first: one leading blank
    // plus the nine characters of "LOCATION(".
    EXPECT_EQ(Utf8(external->AsText()), "(TYPE oracle_loader\r\n DEFAULT DIRECTORY d\r\n ACCESS PARAMETERS\r\n"
                                        " ( FIELDS (a CHAR(10))\r\n )\r\n LOCATION('a.txt',\r\n          d:'b.txt')\r\n)"
                                        "\r\nREJECT LIMIT UNLIMITED");
}

// ACCESS PARAMETERS USING CLOB query: the query is read with the statement.
TEST(DdlStorageModel, ExternalParametersFromAQuery)
{
    // The query has no parentheses of its own, and LOCATION follows the table name directly, where
    // an alias could stand. The statement must still be accepted, with the query found as a query.
    ParsedStatement p(u"CREATE TABLE e (a NUMBER) ORGANIZATION EXTERNAL (DEFAULT DIRECTORY d ACCESS PARAMETERS "
                      u"USING CLOB SELECT p FROM params LOCATION ('a.txt'))");
    TCreateTableSqlStatement* c = CreateTable(p);
    ASSERT_NE(c, nullptr);
    auto* props = dynamic_cast<_TOraclePhysical_properties*>(c->opt_physical_properties);
    ASSERT_NE(props, nullptr);
    _TOracleExternal_data_properties* data = props->_ndExternal_table_clause->_ndExternal_data_properties;
    ASSERT_NE(data->_ndQuery, nullptr);
    // Besides the query's node, the nested SELECT must exist as a statement object of its own.
    EXPECT_NE(data->SelectStmt, nullptr);
    ExpectFormatsWhole(u"CREATE TABLE e (a NUMBER) ORGANIZATION EXTERNAL (DEFAULT DIRECTORY d ACCESS PARAMETERS "
                       u"USING CLOB SELECT p FROM params LOCATION ('a.txt'))",
                       {});
}

// Text the organization, LOB and partition rules do not take is passed over after the column
// list, not read into a clause: the tail stays as typed.
// Clauses out of their place are not read, and the statement is refused: no part of a CREATE
// TABLE tail is passed over.
TEST(DdlStorageModel, MisplacedClausesAreNotRead)
{
    // Each input is close to an accepted one: PCTTHRESHOLD ahead of TABLESPACE, STORAGE right
    // after TABLESPACE, RANGES for RANGE, and unknown words after CACHE. A looser rule for any of
    // them would show up here as a result of 0.
    for (const char16_t* sql :
         {u"CREATE TABLE t (a NUMBER PRIMARY KEY) ORGANIZATION INDEX PCTTHRESHOLD 20 TABLESPACE x",
          u"CREATE TABLE t (a CLOB) LOB (a) STORE AS (TABLESPACE x STORAGE (INITIAL 1 M))",
          u"CREATE TABLE t (a NUMBER) PARTITION BY RANGES (a) (PARTITION p VALUES LESS THAN (1))",
          u"CREATE TABLE t (a NUMBER) CACHE FOOBAR 4"}) {
        SCOPED_TRACE(Utf8(sql));
        ParsedStatement p(sql);
        // The statement is taken directly and not through CreateTable, since that helper expects a
        // result of 0. Even when refused, the statement must still be typed as a CREATE TABLE.
        auto* c = p.As<TCreateTableSqlStatement>();
        ASSERT_NE(c, nullptr);
        EXPECT_NE(p.result, 0);
        // Both pointers must stay null, so that code walking a refused statement does not find a
        // clause that was only half read.
        EXPECT_EQ(c->opt_physical_properties, nullptr);
        EXPECT_EQ(c->opt_partitioning, nullptr);
        EXPECT_EQ(Utf8(FormatOracle(sql)), Utf8(NotValid(sql)));
    }
}

TEST(DdlStorageModel, PartitioningAndObjectTableTexts)
{
    // PARALLEL 4 stands after the partition list and is still expected in the partitioning text,
    // on a line of its own. The second partition is indented by one blank to line up with the
    // first behind the parenthesis.
    ParsedStatement p(u"CREATE TABLE s (a NUMBER) PARTITION BY RANGE (a) INTERVAL (10) (PARTITION p1 VALUES LESS THAN "
                      u"(10) TABLESPACE t1, PARTITION p2 VALUES LESS THAN (MAXVALUE)) PARALLEL 4");
    TCreateTableSqlStatement* c = CreateTable(p);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->opt_partitioning, nullptr);
    EXPECT_EQ(Utf8(c->opt_partitioning->AsText()),
              "PARTITION BY RANGE (a) INTERVAL (10)\r\n(PARTITION p1 VALUES LESS THAN (10) TABLESPACE t1,\r\n"
              " PARTITION p2 VALUES LESS THAN (MAXVALUE))\r\nPARALLEL 4");
    auto* partitioning = dynamic_cast<TLzTablePartitioning*>(c->opt_partitioning);
    ASSERT_NE(partitioning, nullptr);
    // The method is held as its token, so its word can be read without taking the clause text
    // apart.
    EXPECT_EQ(Utf8(partitioning->_stMethod->SourceCode), "RANGE");
    ASSERT_EQ(partitioning->_lstColumns->Count(), 1);

    // An object table takes its columns from the type, so the field list must be empty although
    // there is a parenthesized list; the constraint in it goes to the table constraints.
    ParsedStatement o(u"CREATE TABLE o OF person_t (CONSTRAINT o_pk PRIMARY KEY ( id ))");
    TCreateTableSqlStatement* object = CreateTable(o);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Fields().Count(), 0);
    EXPECT_EQ(object->TableConstraints.Count(), 1);
    // The description is built on demand, so this call has to come before SqlDesc is read. Unlike
    // the clause texts, it keeps the constraint as typed, blanks inside "( id )" included.
    object->BuildSqlDesc();
    EXPECT_EQ(Utf8(object->SqlDesc()), "create table o OF person_t(\r\nCONSTRAINT o_pk PRIMARY KEY ( id ))");
}

// Every temporary kind is read and named in the description.
TEST(DdlStorageModel, TemporaryKinds)
{
    // TEMP and TEMPORARY have separate enumerators for each scope, so the spelling used in the
    // input can be given back in the description.
    const struct {
        const char16_t* kind;
        TlzTempTableType type;
        const char* desc;
    } cases[] = {
        {u"temporary", tttTemporary, "create temporary table t"},
        {u"temp", tttTemp, "create temp table t"},
        {u"local temporary", tttLocalTemporary, "create local temporary table t"},
        {u"local temp", tttLocalTemp, "create local temp table t"},
        {u"global temporary", tttGlobalTemporary, "create global temporary table t"},
        {u"global temp", tttGlobalTemp, "create global temp table t"},
    };
    for (const auto& k : cases) {
        const std::u16string sql = u"create " + std::u16string(k.kind) + u" table t (a number)";
        SCOPED_TRACE(Utf8(sql));
        ParsedStatement p(sql);
        TCreateTableSqlStatement* c = CreateTable(p);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->TempTableType(), k.type);
        c->BuildSqlDesc();
        // With a start position of 0, rfind can match only at the beginning and otherwise gives
        // npos, which makes this a prefix test; the column part of the description is left out of
        // the comparison. The prefix still tells the spellings apart: "create temp table t" does
        // not match "create temporary table t", because a blank meets an "o" after "temp".
        EXPECT_EQ(Utf8(c->SqlDesc()).rfind(k.desc, 0), 0u) << Utf8(c->SqlDesc());
        ExpectFormatsWhole(sql, {});
    }
}

// Every form of ALTER TABLE gives its actions the kinds that name them.
TEST(DdlStorageModel, AlterTableActionKinds)
{
    // A kind can cover several forms. SET UNUSED has one kind with or without parentheses, and the
    // work on partitions and subpartitions shares atoOraclePartition whatever its verb. Code that
    // must tell such forms apart needs more than the kind; for dropped columns
    // AlterTableActionFields checks the form number.
    const struct {
        const char16_t* sql;
        TLzAlterTableOptionType kind;
        const char* kindText;
    } cases[] = {
        {u"alter table t set unused column c cascade constraints", atoSetUnUsedColumn, "set unused column"},
        {u"alter table t set unused (a, b)", atoSetUnUsedColumn, "set unused column"},
        {u"alter table t drop unused columns checkpoint 10", atoDropUnUsedColumn, "drop unused columns"},
        {u"alter table t drop columns continue", atoDropColumnsContinue, "drop columns continue"},
        {u"alter table t drop column c invalidate checkpoint 5", atoDropColumn, "drop column"},
        {u"alter table t move tablespace x", atoOracleMove, "move"},
        {u"alter table t drop partition p", atoOraclePartition, "partition"},
        {u"alter table t truncate subpartition p drop storage", atoOraclePartition, "partition"},
        {u"alter table t coalesce partition", atoOraclePartition, "partition"},
        {u"alter table t merge partitions a, b into partition c", atoOraclePartition, "partition"},
        {u"alter table t modify partition p nologging", atoOraclePartition, "partition"},
        {u"alter table t nomonitoring", atoOracleTableP, "table properties"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        auto* a = p.As<TAlterTableStatement>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(p.result, 0);
        // Exactly one action is expected, so CASCADE CONSTRAINTS, CHECKPOINT or DROP STORAGE must
        // be taken as part of the action they follow and not start another.
        ASSERT_EQ(a->AlterTableOptionList().size(), 1u);
        EXPECT_EQ(a->AlterTableOptionList()[0]->atOption, k.kind);
        EXPECT_EQ(Utf8(a->AlterTableOptionList()[0]->OptionKindText()), k.kindText);
        ExpectFormatsWhole(k.sql, {});
    }
    // The columns dropped, set unused or renamed are marked as fields.
    const struct {
        const char16_t* sql;
        int fields;
    } marked[] = {
        {u"alter table t set unused (a, b)", 2},
        {u"alter table t drop (a, b) cascade constraints", 2},
        {u"alter table t set unused column a", 1},
        {u"alter table t rename column a to b", 2},
    };
    for (const auto& k : marked) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement names(k.sql);
        // The token walk below makes sense only for an accepted statement, so this is asserted
        // before the list is touched.
        ASSERT_EQ(names.result, 0);
        int fields = 0;
        for (int i = 0; i < names.stmt->SourceTokenList()->Count(); ++i) {
            TSourceToken* t = names.stmt->SourceTokenList()->GetItem(i);
            // Tokens are matched by their whole text, and a and b name only columns in these
            // inputs; the table is t, so it is not counted. In "rename column a to b" the new name
            // counts as well, which gives 2.
            if (t->SourceCode == u"a" || t->SourceCode == u"b")
                fields += t->DBObjType == ttObjField ? 1 : 0;
        }
        EXPECT_EQ(fields, k.fields);
    }
}

// SET UNUSED and DROP of columns record the form written, their options and CHECKPOINT apart,
// and the single column as a name node; the other kinds fill their own fields.
TEST(DdlStorageModel, AlterTableActionFields)
{
    // The word counts are numbers of tokens: "cascade constraints" is 2, "invalidate" 1 and
    // "checkpoint 100" 2. The form separates what the action kind does not: 1 and 2 are SET UNUSED
    // without and with parentheses, 3 and 4 the same pair for DROP, 5 is DROP UNUSED COLUMNS and 6
    // DROP COLUMNS CONTINUE.
    const struct {
        const char16_t* sql;
        int form;
        int optionWords;
        int checkpointWords;
        bool singleColumn;
    } drops[] = {
        {u"alter table t set unused column c cascade constraints", 1, 2, 0, true},
        {u"alter table t set unused (a, b) invalidate", 2, 1, 0, false},
        {u"alter table t drop column c cascade constraints checkpoint 100", 3, 2, 2, true},
        {u"alter table t drop (a, b)", 4, 0, 0, false},
        {u"alter table t drop unused columns checkpoint 10", 5, 0, 2, false},
        {u"alter table t drop columns continue", 6, 0, 0, false},
    };
    for (const auto& k : drops) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        auto* a = p.As<TAlterTableStatement>();
        ASSERT_NE(a, nullptr);
        TLzAlterTableOption* action = a->AlterTableOptionList().at(0);
        TLz_DummyNode* d = action->_OracleDropColumn;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->int2, k.form);
        // The meaning of node1 depends on the form. In forms 1 to 4 it holds the options and node2
        // the checkpoint; forms 5 and 6 have no options, and there node1 is the checkpoint. For
        // form 3 both nodes have two tokens, while for form 5 the two tokens of "checkpoint 10"
        // are found in node1. Reading node1 without looking at the form would take a checkpoint
        // for options.
        TLz_Node* options = k.form >= 5 ? nullptr : d->node1;
        TLz_Node* checkpoint = k.form >= 5 ? d->node1 : d->node2;
        // A part that was not written is a null node and counts as zero words.
        EXPECT_EQ(options ? options->RawTokenCount() : 0, k.optionWords);
        EXPECT_EQ(checkpoint ? checkpoint->RawTokenCount() : 0, k.checkpointWords);
        // Only a column written without parentheses gets the name node; for a list, even one in a
        // DROP, it must stay null.
        EXPECT_EQ(action->_ndColumnName != nullptr, k.singleColumn);
    }

    // Four actions follow each other without commas, so each verb has to end the action before it.
    // The first, without parentheses, fills columnDef and leaves the element list null; the
    // second, with them, does the reverse and sets the parentheses flag. The CHECK goes to the
    // constraint list.
    ParsedStatement modify(u"alter table t modify a number add (b date) add check (b > a) rename column a to c");
    auto* m = modify.As<TAlterTableStatement>();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->AlterTableOptionList().size(), 4u);
    EXPECT_NE(m->AlterTableOptionList()[0]->columnDef, nullptr);
    EXPECT_EQ(m->AlterTableOptionList()[0]->TableElementList, nullptr);
    EXPECT_TRUE(m->AlterTableOptionList()[1]->_withparens);
    EXPECT_EQ(m->AlterTableOptionList()[1]->TableElementList->Count(), 1);
    EXPECT_EQ(m->AlterTableOptionList()[2]->_OracleConstraintList->Count(), 1);
    ASSERT_NE(m->AlterTableOptionList()[3]->_OracleRenameColumn, nullptr);
    // token5 of the rename node is the new name.
    EXPECT_EQ(Utf8(m->AlterTableOptionList()[3]->_OracleRenameColumn->token5->SourceCode), "c");

    ParsedStatement drop(u"alter table t drop constraint c cascade");
    EXPECT_NE(drop.As<TAlterTableStatement>()->AlterTableOptionList().at(0)->_stCascade, nullptr);
    // Each physical attribute and the logging clause is an action of its own.
    ParsedStatement attributes(u"alter table t pctfree 10 storage (next 1 m) nologging");
    auto* at = attributes.As<TAlterTableStatement>();
    ASSERT_NE(at, nullptr);
    // PCTFREE, STORAGE and NOLOGGING make three actions, and the checks look at the last two:
    // STORAGE counts as a physical attribute, NOLOGGING has a kind of its own.
    ASSERT_EQ(at->AlterTableOptionList().size(), 3u);
    EXPECT_EQ(at->AlterTableOptionList()[1]->atOption, atoOraclePhysicalAttrs);
    EXPECT_NE(at->AlterTableOptionList()[1]->_OraclePhysicalAttrs, nullptr);
    EXPECT_EQ(at->AlterTableOptionList()[2]->atOption, atoOracleLogClause);
    EXPECT_NE(at->AlterTableOptionList()[2]->_OracleLogClause, nullptr);
    ParsedStatement parallel(u"alter table t parallel 4");
    // The degree is a token apart from the PARALLEL word, so its text is just the number.
    EXPECT_EQ(Utf8(parallel.As<TAlterTableStatement>()->AlterTableOptionList().at(0)->_OracleParallel2->SourceCode), "4");
    // Table properties and segment attributes mix in any order, an action each in the order written.
    ParsedStatement mixed(u"alter table t cache noparallel pctfree 10 nologging parallel 2");
    auto* mx = mixed.As<TAlterTableStatement>();
    ASSERT_NE(mx, nullptr);
    // The kinds alternate on purpose of the order check: table properties at 0 and 1, a physical
    // attribute at 2, logging at 3 and PARALLEL again at 4. Gathering actions by kind would move
    // the last one and break these positions.
    ASSERT_EQ(mx->AlterTableOptionList().size(), 5u);
    EXPECT_EQ(mx->AlterTableOptionList()[0]->atOption, atoOracleTableP);
    EXPECT_NE(mx->AlterTableOptionList()[0]->_OracleCache, nullptr);
    EXPECT_EQ(mx->AlterTableOptionList()[1]->atOption, atoOracleTableP);
    EXPECT_NE(mx->AlterTableOptionList()[1]->_OracleParallel, nullptr);
    EXPECT_EQ(mx->AlterTableOptionList()[2]->atOption, atoOraclePhysicalAttrs);
    EXPECT_EQ(mx->AlterTableOptionList()[3]->atOption, atoOracleLogClause);
    EXPECT_EQ(Utf8(mx->AlterTableOptionList()[4]->_OracleParallel2->SourceCode), "2");
}

// The typed lists: a column's constraints, the referenced columns of a REFERENCES clause, and
// their enumerators.
TEST(DdlStorageModel, TypedConstraintLists)
{
    // Column a carries two constraints, NOT NULL and REFERENCES; ON DELETE CASCADE belongs to the
    // reference and does not count as a third. The named primary key follows a comma and so
    // belongs to the table, not to the column.
    ParsedStatement p(u"create table t (a number not null references r (x, y) on delete cascade, "
                      u"constraint t_pk primary key (a))");
    TCreateTableSqlStatement* c = CreateTable(p);
    ASSERT_NE(c, nullptr);
    // The field leads back through orignode to the column definition it was made from, and the
    // constraints are read there.
    auto* column = dynamic_cast<TLzColumnDef*>(c->Fields().Items(0)->orignode);
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->ColumnConstraintList().Count(), 2);
    EXPECT_EQ(column->ColumnConstraintList().GetConstraint(0)->ConstraintType, ctNotnull);
    TLzConstraintRefClause* ref = column->ColumnConstraintList().GetConstraint(1)->RefClause();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(Utf8(ref->ConstraintColumnList.AsText()), "x,y");
    int seen = 0;
    // An enumerator starts before the first element, so MoveNext has to return true before Current
    // is read.
    for (auto e = ref->ConstraintColumnList.GetEnumerator(); e.MoveNext();)
        seen += e.Current()->ColumnName ? 1 : 0;
    EXPECT_EQ(seen, 2);
    // On an empty list the first MoveNext already gives false. The temporary list lives until the
    // end of the full expression, long enough for its enumerator.
    EXPECT_FALSE(TLzConstraintList().GetEnumerator().MoveNext());
    auto e = c->TableConstraints.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current()->ConstraintType, ctPrimarykey);
    EXPECT_FALSE(e.MoveNext());

    // This column is put together by hand, without a parser: a name token inside an attribute, and
    // a sort order token. It checks that AsText works from these links alone and puts one blank
    // between name and order.
    TLzConstraintColumn desc;
    TSourceToken name(nullptr);
    name.SourceCode = u"b";
    TLz_Attr attr(nullptr);
    attr.relname = &name;
    TSourceToken order(nullptr);
    order.SourceCode = u"DESC";
    desc.ColumnName = &attr;
    desc._stSortOrder = &order;
    EXPECT_EQ(Utf8(desc.AsText()), "b DESC");
}

// The description: "alter table" and the name, each action after a blank with a line break
// between two, the closing ENABLE / DISABLE clauses after a blank (or the caller's own text for
// them).
TEST(DdlStorageModel, AlterTableDescription)
{
    // The first case has two actions, so the second starts on a new line with its leading blank.
    // ENABLE ALL TRIGGERS follows the table name after one blank, with no line break.
    const ClauseTextCase cases[] = {
        {u"alter table t pctfree 10 nologging", "alter table t pctfree 10\r\n nologging"},
        {u"alter table t drop column a", "alter table t drop column a"},
        {u"alter table t enable all triggers", "alter table t enable all triggers"},
    };
    for (const ClauseTextCase& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        auto* a = p.As<TAlterTableStatement>();
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(p.result, 0);
        a->BuildSqlDesc();
        EXPECT_EQ(Utf8(a->SqlDesc()), k.text);
    }
    ParsedStatement p(u"alter table t nocache disable table lock");
    auto* a = p.As<TAlterTableStatement>();
    ASSERT_NE(a, nullptr);
    // The text is set before BuildSqlDesc because the description is put together there. It takes
    // the place of the clause in the input: DISABLE TABLE LOCK was parsed, yet ENABLE TABLE LOCK
    // is expected, and the NOCACHE action before it is unchanged.
    a->OracleEnableDisableClause = u"ENABLE TABLE LOCK";
    a->BuildSqlDesc();
    EXPECT_EQ(Utf8(a->SqlDesc()), "alter table t nocache ENABLE TABLE LOCK");
}

}  // namespace
