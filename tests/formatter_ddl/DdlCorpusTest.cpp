// CREATE TABLE and ALTER TABLE written the way schema scripts write them: every script of the
// test data formats whole, keeps every token and formats to itself a second time, under the
// defaults and under layouts far from them. Also the statement models and description texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DdlTestSupport.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "tree/DummyNode.h"
#include "tree/OraclePhysicalClauses.h"
#include "tree/TreeVisitors.h"
#include "tree/TypeName.h"

namespace {

const TIniSettings kSettings[] = {
    {},
    {{"KeywordAlign", "1"}, {"CapitalizationKeywords", "1"}, {"SelectWhereClauseInNewline", "1"}},
    {{"KeywordAlign", "2"}, {"IndentationUseTab", "1"}, {"IndentationIndentLength", "4"}},
};

// Every CREATE TABLE and ALTER TABLE of a script parses: a statement that does not is written as
// typed, which the token check alone would not notice.
void ExpectEveryTableStatementParses(const std::u16string& script)
{
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(script);
    korvel.GetRawSqlStatements();
    int tables = 0;
    for (int i = 0; i < korvel.SqlStatements()->Count(); ++i) {
        TCustomSqlStatement* s = korvel.SqlStatements()->GetStatement(i);
        if (!s || (s->SqlStatementType != sstCreateTable && s->SqlStatementType != sstAlterTable))
            continue;
        ++tables;
        EXPECT_EQ(s->Parse(), 0) << Utf8(s->AsText());
        EXPECT_EQ(s->ErrorCount(), 0) << Utf8(s->ErrorMessages());
        EXPECT_TRUE(dynamic_cast<TCreateTableSqlStatement*>(s) || dynamic_cast<TAlterTableStatement*>(s));
    }
    EXPECT_GT(tables, 0);
}

TEST(DdlCorpus, SchemaScriptFormatsWithItsTokensAndIsStable)
{
    const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_DDL_DATA, "oracle_schema.sql");
    ASSERT_FALSE(scripts.empty());
    for (const std::u16string& script : scripts)
        ExpectEveryTableStatementParses(script);
    ExpectScriptsFormatWhole(scripts, kSettings);
}

// A schema export and a SQL*Plus install script, written the way the tools and people write
// them, format whole; scripts holding a unit the PL/SQL grammar cannot read are refused whole.
TEST(DdlCorpus, ExportAndInstallScriptsFormatWhole)
{
    for (const char* file : {"oracle_export.sql", "oracle_install.sql", "oracle_oms_scripts.sql", "oracle_billing_schema.sql",
                             "oracle_ledger_close.sql"}) {
        SCOPED_TRACE(file);
        const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_DDL_DATA, file);
        ASSERT_FALSE(scripts.empty());
        ExpectScriptsFormatWhole(scripts, kSettings);
    }
    for (const std::u16string& script : ReadCases(TIDEWELL_DDL_DATA, "oracle_export.sql"))
        ExpectEveryTableStatementParses(script);
    // The release script's cases together: not every one of them holds a table statement.
    std::u16string release;
    for (const std::u16string& script : ReadCases(TIDEWELL_DDL_DATA, "oracle_billing_schema.sql")) release += script + u"\n";
    ExpectEveryTableStatementParses(release);
}

// An external table's access parameters keep their lines as typed, and format to themselves a
// second time: lines indented with blanks one apart (a tab shows wider than one blank), a
// comment with code after it on its line, one running over lines, and one that ends the body.
TEST(DdlCorpus, AccessParametersKeptAsTypedAreStable)
{
    const std::u16string head =
        u"create table ext (id number) organization external (default directory d access parameters (\n";
    const std::u16string tail = u") location ('a.txt'))";
    std::vector<std::u16string> scripts;
    for (const char16_t* body : {u"   records delimited by newline\n    (a, b)\n  ",
                                 u"    (a, b DATE /*x*/\t'YYYY-MM-DD')\n  ",
                                 u"    ( /* a\n   b */\na, b)\n  ",
                                 u"    (a, b)\n/*x*/    ",
                                 u"    badfile /* one\n      two\n  three */  'f.bad'\n  "})
        scripts.push_back(head + body + tail);
    ExpectScriptsFormatWhole(scripts, kSettings);
}

TEST(DdlCorpus, ScriptsWithUnreadableUnitsAreRefused)
{
    const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_DDL_DATA, "oracle_unreadable_units.sql");
    ASSERT_FALSE(scripts.empty());
    for (const std::u16string& script : scripts) {
        SCOPED_TRACE(Utf8(script));
        EXPECT_EQ(Utf8(FormatOracle(script)), Utf8(NotValid(script)));
    }
}

}  // namespace

namespace {

TEST(DdlModel, CreateTableColumnsAndConstraints)
{
    ParsedStatement p(u"create table t (a number not null, b varchar2(10) default 'x', "
                u"c number generated always as (a * 2) virtual, constraint pk primary key (a), check (a > 0))");
    auto* c = p.As<TCreateTableSqlStatement>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(c->ErrorCount(), 0);
    ASSERT_EQ(c->Fields().Count(), 3);
    TLzField* a = c->Fields().Items(0);
    EXPECT_EQ(a->FieldType, lftColumn);
    EXPECT_EQ(a->ColumnName()->DBObjType, ttObjField);
    ASSERT_NE(a->Column().FieldDataType, nullptr);
    EXPECT_EQ(Utf8(a->Column().FieldDataType->AsText()), "number");
    ASSERT_EQ(a->Column().ColumnConstraints.size(), 1u);
    EXPECT_EQ(dynamic_cast<TLzConstraint*>(a->Column().ColumnConstraints[0])->ConstraintType, ctNotnull);
    TLzField* virt = c->Fields().Items(2);
    EXPECT_NE(virt->Column().ComputedColumnExpr, nullptr);
    EXPECT_EQ(Utf8(virt->Column().ComputedColumnAsToken->SourceCode), "as");
    ASSERT_EQ(c->TableConstraints.Count(), 2);
    EXPECT_EQ(c->TableConstraints.Items(0)->ConstraintType, ctPrimarykey);
    EXPECT_EQ(Utf8(c->TableConstraints.Items(0)->ConstraintName), "pk");
    EXPECT_EQ(Utf8(c->TableConstraints.Items(0)->AsText()), "constraint pk primary key ( a )");
    EXPECT_EQ(Utf8(c->TableConstraints.Items(1)->AsText()), "  check ( a > 0 )");
    EXPECT_EQ(Utf8(c->Table->AsText()), "t");
}

TEST(DdlModel, ConstraintTextsWithReferencesAndState)
{
    ParsedStatement p(u"create table l (o number references o (id) on delete set null, "
                u"constraint l_fk foreign key (o) references o (id) on delete cascade enable novalidate)");
    auto* c = p.As<TCreateTableSqlStatement>();
    ASSERT_NE(c, nullptr);
    auto* inl = dynamic_cast<TLzConstraint*>(c->Fields().Items(0)->Column().ColumnConstraints.at(0));
    ASSERT_NE(inl, nullptr);
    EXPECT_EQ(inl->ConstraintType, ctReference);
    EXPECT_EQ(Utf8(inl->AsText()), "   references o(id) on delete set null");
    ASSERT_EQ(c->TableConstraints.Count(), 1);
    EXPECT_EQ(Utf8(c->TableConstraints.Items(0)->ConstraintTypeText()), "foreign key");
    EXPECT_EQ(Utf8(c->TableConstraints.Items(0)->AsText()),
              "constraint l_fk foreign key ( o ) references o(id) on delete cascade enable\r\nnovalidate");
    EXPECT_EQ(Utf8(c->TableConstraints.Items(0)->StateText()), "enable novalidate");
}

// The storage clause's text joins K and M to their number and stands the items under the first.
TEST(DdlModel, StorageClauseText)
{
    FormatOracle(u"select 1 from dual");  // the texts read the global options: back to the defaults
    ParsedStatement p(u"CREATE TABLE t (a NUMBER) STORAGE (INITIAL 64 K NEXT 1 G MAXEXTENTS 5)");
    auto* c = p.As<TCreateTableSqlStatement>();
    ASSERT_NE(c, nullptr);
    auto* props = dynamic_cast<_TOraclePhysical_properties*>(c->opt_physical_properties);
    ASSERT_NE(props, nullptr);
    auto* item = dynamic_cast<_TOracleSegment_attributes_clause_item*>(
        props->_ndSegment_attributes_clause->_lstItems->NodeAt(0));
    ASSERT_NE(item, nullptr);
    auto* attr = dynamic_cast<_TOraclePhysical_attributes_clause_item*>(
        item->_ndPhysical_attributes_clause->_lstItems->NodeAt(0));
    ASSERT_NE(attr, nullptr);
    _TOracleStorageClause* storage = attr->_ndStorage;
    ASSERT_NE(storage, nullptr);
    ASSERT_EQ(storage->_lstItems->Count(), 3);
    EXPECT_EQ(dynamic_cast<TLz_DummyNode*>(storage->_lstItems->NodeAt(0))->int1, 627);
    EXPECT_EQ(dynamic_cast<TLz_DummyNode*>(storage->_lstItems->NodeAt(2))->int1, 630);
    EXPECT_EQ(Utf8(storage->AsText()), "STORAGE(INITIAL 64K\r\n        NEXT 1 G\r\n        MAXEXTENTS 5)");
}

TEST(DdlModel, PhysicalAttributesJoinOneItemAndFreelistGroups)
{
    ParsedStatement p(u"create table t (a number) pctfree 10 pctused 40 tablespace users storage (freelist groups 2)");
    auto* c = p.As<TCreateTableSqlStatement>();
    ASSERT_NE(c, nullptr);
    auto* props = dynamic_cast<_TOraclePhysical_properties*>(c->opt_physical_properties);
    ASSERT_NE(props, nullptr);
    TLz_List* items = props->_ndSegment_attributes_clause->_lstItems;
    ASSERT_EQ(items->Count(), 3);  // PCTFREE 10 PCTUSED 40 | TABLESPACE users | STORAGE (...)
    auto* first = dynamic_cast<_TOracleSegment_attributes_clause_item*>(items->NodeAt(0));
    EXPECT_EQ(first->_ndPhysical_attributes_clause->_lstItems->Count(), 2);
    EXPECT_EQ(Utf8(props->AsText()),
              "pctfree 10\r\npctused 40\r\ntablespace users\r\nstorage(freelist groups 2)");
}

TEST(DdlModel, DescriptionTexts)
{
    ParsedStatement create(u"create global temporary table tmp (id number, constraint tmp_pk primary key (id)) "
                     u"on commit preserve rows");
    ASSERT_NE(create.As<TCreateTableSqlStatement>(), nullptr);
    EXPECT_EQ(create.As<TCreateTableSqlStatement>()->TempTableType(), tttGlobalTemporary);
    EXPECT_EQ(Utf8(create.stmt->AsText()),
              "create global temporary table tmp(id number,\r\nconstraint tmp_pk primary key ( id )) on commit preserve rows");

    ParsedStatement ahead(u"create table t (a number) nocache tablespace users");
    auto* props = ahead.As<TCreateTableSqlStatement>();
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(props->IsCreate_table_propertiesAhead);
    EXPECT_EQ(Utf8(ahead.stmt->AsText()), "create table t(a number)\r\nnocache\r\ntablespace users");

    ParsedStatement query(u"create table t2 as select * from t");
    ASSERT_NE(query.As<TCreateTableSqlStatement>(), nullptr);
    EXPECT_NE(query.As<TCreateTableSqlStatement>()->SelectStmt(), nullptr);
    EXPECT_EQ(query.stmt->Fields().Count(), 0);

    ParsedStatement names(u"create table t2 (a, b) as select x, y from t");
    ASSERT_NE(names.As<TCreateTableSqlStatement>(), nullptr);
    ASSERT_EQ(names.stmt->Fields().Count(), 2);
    EXPECT_EQ(Utf8(names.stmt->Fields().Items(1)->ColumnName()->SourceCode), "b");
    EXPECT_EQ(names.stmt->Fields().Items(1)->Column().FieldDataType, nullptr);

    ParsedStatement alter(u"alter table emp add (bonus number) drop constraint c1");
    auto* a = alter.As<TAlterTableStatement>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->AlterTableOptionList().size(), 2u);
    EXPECT_EQ(Utf8(a->AlterTableOptionList()[0]->OptionKindText()), "add column");
    EXPECT_EQ(Utf8(a->AlterTableOptionList()[1]->OptionKindText()), "drop constraint");
    EXPECT_EQ(a->Fields().Count(), 1);
    EXPECT_EQ(Utf8(a->Tablename()), "emp");
    EXPECT_EQ(Utf8(alter.stmt->AsText()), "alter table emp add( bonus number)\r\n drop constraint c1");

    // RENAME TO is a table property: it goes with other properties, not with column clauses.
    ParsedStatement rename(u"alter table emp rename to emp2 nocache");
    auto* r = rename.As<TAlterTableStatement>();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->AlterTableOptionList().size(), 2u);
    EXPECT_EQ(Utf8(r->AlterTableOptionList()[0]->OptionKindText()), "rename table");
    EXPECT_EQ(Utf8(r->NewTableName()->SourceCode), "emp2");

    ParsedStatement enable(u"alter table emp enable novalidate constraint c1");
    ASSERT_NE(enable.As<TAlterTableStatement>(), nullptr);
    // ENABLE / DISABLE items end the statement as its enable/disable clause, not as actions.
    EXPECT_TRUE(enable.As<TAlterTableStatement>()->AlterTableOptionList().empty());
    EXPECT_EQ(Utf8(enable.stmt->AsText()), "alter table emp enable novalidate constraint c1");
}

// A column without a data type is reported at its name; a missing root fails without a model.
TEST(DdlModel, ColumnWithoutDataTypeAndForeignRoot)
{
    ParsedStatement untyped(u"create table t (a not null)");
    ASSERT_NE(untyped.As<TCreateTableSqlStatement>(), nullptr);
    EXPECT_GT(untyped.stmt->ErrorCount(), 0);
    EXPECT_NE(untyped.stmt->ErrorMessages().find(u"no datatype found"), std::u16string::npos);
    EXPECT_EQ(Utf8(FormatOracle(u"create table t (a not null)")), Utf8(NotValid(u"create table t (a not null)")));

    ParsedStatement virt(u"create table t (a as (1 + 2))");
    EXPECT_EQ(virt.stmt->ErrorCount(), 0);

    TCreateTableSqlStatement bare(DbVOracle);
    EXPECT_EQ(bare.DoParseStatement(nullptr), -1);
    TAlterTableStatement bareAlter(DbVOracle);
    EXPECT_EQ(bareAlter.DoParseStatement(nullptr), -1);
}

}  // namespace

namespace {

// Collects the tokens a walk hands to the visitor, in order.
class TokenCollector : public TLzVisitorAbs {
public:
    void Execute(TLzVisitedAbs* pVisited) override
    {
        TLzVisitorAbs::Execute(pVisited);
        if (auto* t = dynamic_cast<TSourceToken*>(pVisited))
            texts.push_back(LzUpperCase(t->SourceCode));  // as Words gives them
    }
    std::vector<std::u16string> texts;
};

// The walk of a statement meets every word of it once, in source order: the layout takes a
// node's first and last token from it.
TEST(DdlModel, WalkMeetsEveryTokenInOrderAndFindsTheTable)
{
    for (const char16_t* text :
         {u"create global temporary table s.t (a number(5, 2) default 0 not null constraint c check (a > 0) "
          u"deferrable initially deferred, b as (a * 2) virtual, constraint pk primary key (a) using index "
          u"tablespace ix storage (initial 64 k maxextents unlimited), foreign key (a) references u (x) on "
          u"delete set null) on commit delete rows tablespace d pctfree 5 nologging cache",
          u"create table t (a, b) as select 1, 2 from dual",
          u"alter table t add (c number, constraint u unique (c)) modify c default 1 drop (d, e) cascade "
          u"constraints rename column f to g",
          u"alter table t enable novalidate constraint c"}) {
        SCOPED_TRACE(Utf8(text));
        ParsedStatement parsed(text);
        ASSERT_EQ(parsed.result, 0);
        TokenCollector walk;
        parsed.stmt->Iterate(&walk);
        EXPECT_EQ(walk.texts, Words(text));

        TSourceTokenList tables(false), fields(false);
        TLzGetDbObjectsVisitor objects;
        objects.ParseTree = parsed.stmt;
        objects.TableTokens = &tables;
        objects.FieldTokens = &fields;
        objects.Doit();
        bool found = false;
        for (int i = 0; i < tables.Count(); ++i)
            found = found || tables.GetItem(i)->SourceCode == u"t";
        EXPECT_TRUE(found);
    }
}

}  // namespace
