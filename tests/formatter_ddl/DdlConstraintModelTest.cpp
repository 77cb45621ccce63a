// The constraint model: the fields and kinds the grammar fills (DEFAULT a constraint of its own
// kind), what a constraint marks and reports when its table statement reads it, the texts and
// visits of the kinds built by hand, and the ALTER TABLE actions of the other dialects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DdlTestSupport.h"
#include "tree/DottedName.h"
#include "core/LzText.h"
#include "tree/NameListNodes.h"
#include "core/SourceToken.h"
#include "model/StmtFields.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"

namespace {

TLzColumnDef* ModelColumnDef(TCreateTableSqlStatement* c, int i)
{
    return c && c->Fields().Count() > i ? dynamic_cast<TLzColumnDef*>(c->Fields().Items(i)->orignode) : nullptr;
}

// The texts of the tokens a walk hands to the visitor, in order.
class ConstraintWalkTexts : public TLzVisitorAbs {
public:
    void Execute(TLzVisitedAbs* pVisited) override
    {
        TLzVisitorAbs::Execute(pVisited);
        if (auto* t = dynamic_cast<TSourceToken*>(pVisited))
            texts += (texts.empty() ? u"" : u" ") + t->SourceCode;
    }
    std::u16string texts;
};

std::u16string ConstraintWalk(TLz_Node* n)
{
    ConstraintWalkTexts w;
    n->Iterate(&w);
    return w.texts;
}

// Tokens made for a constraint built by hand; they live as long as the test.
class HandTokens {
public:
    TSourceToken* operator()(const char16_t* text)
    {
        auto t = std::make_unique<TSourceToken>(nullptr);
        t->SourceCode = text;
        fTokens.push_back(std::move(t));
        return fTokens.back().get();
    }

private:
    std::vector<std::unique_ptr<TSourceToken>> fTokens;
};

}  // namespace

// DEFAULT is the first constraint of its column, of kind ctDefault with its value in ColExpr;
// the other constraints keep their words in their own fields and their level.
TEST(DdlConstraintModel, GrammarFillsKindsFieldsAndLevels)
{
    ParsedStatement p(u"create table t (a number default sysdate not null, b number default 0 unique, "
                      u"c number default 1 generated always as (b * 2) virtual check (c > 0), "
                      u"constraint t_pk primary key (a, b), constraint t_fk foreign key (c) references r (x))");
    auto* c = p.As<TCreateTableSqlStatement>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(p.result, 0);

    TLzColumnDef* a = ModelColumnDef(c, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->ColumnConstraintList().Count(), 2);
    TLzConstraint* def = a->ColumnConstraintList().GetConstraint(0);
    EXPECT_EQ(def->ConstraintType, ctDefault);
    EXPECT_EQ(def->ConstraintLevel, clColumn);
    ASSERT_NE(def->_stDefault, nullptr);
    ASSERT_NE(def->ColExpr, nullptr);
    EXPECT_EQ(Utf8(def->AsText()), "  default sysdate");
    EXPECT_EQ(Utf8(def->ConstraintTypeText()), "default");
    TLzConstraint* notNull = a->ColumnConstraintList().GetConstraint(1);
    EXPECT_EQ(notNull->ConstraintType, ctNotnull);
    EXPECT_NE(notNull->_stNot, nullptr);
    EXPECT_NE(notNull->_stNull, nullptr);
    EXPECT_EQ(Utf8(a->AsText()), "a number default sysdate not null");
    ASSERT_EQ(c->Fields().Items(0)->Column().ColumnConstraints.size(), 2u);

    // DEFAULT stands before the virtual expression in the text and in the walk.
    TLzColumnDef* virt = ModelColumnDef(c, 2);
    ASSERT_NE(virt, nullptr);
    EXPECT_EQ(Utf8(virt->AsText()), "c number default 1 generated always as (b * 2) virtual check ( c > 0 )");
    EXPECT_EQ(Utf8(ConstraintWalk(virt)), "c number default 1 generated always as ( b * 2 ) virtual check ( c > 0 )");
    EXPECT_EQ(virt->ColumnConstraintList().GetConstraint(1)->ConstraintType, ctCheck);
    EXPECT_NE(virt->ColumnConstraintList().GetConstraint(1)->ColExpr, nullptr);

    ASSERT_EQ(c->TableConstraints.Count(), 2);
    TLzConstraint* pk = c->TableConstraints.Items(0);
    EXPECT_EQ(pk->ConstraintType, ctPrimarykey);
    EXPECT_EQ(pk->ConstraintLevel, clTable);
    EXPECT_EQ(Utf8(pk->ConstraintName), "t_pk");
    ASSERT_NE(pk->_keyword, nullptr);
    EXPECT_EQ(Utf8(pk->_name->SourceCode), "t_pk");
    ASSERT_NE(pk->ColumnList, nullptr);
    EXPECT_EQ(pk->ColumnList->Count(), 2);
    EXPECT_EQ(Utf8(pk->AsText()), "constraint t_pk primary key ( a,b )");
    TLzConstraint* fk = c->TableConstraints.Items(1);
    EXPECT_EQ(fk->ConstraintType, ctForeignkey);
    EXPECT_NE(fk->_stForeign, nullptr);
    ASSERT_NE(fk->RefClause(), nullptr);
}

// An identity clause stands where a virtual expression would, VISIBLE | INVISIBLE right after
// the data type, and ON NULL between DEFAULT and its value: the column's text and walk keep them
// in text order.
TEST(DdlConstraintModel, IdentityVisibilityAndDefaultOnNull)
{
    const struct {
        const char16_t* sql;
        const char* text;
        const char* walk;
    } cases[] = {
        {u"create table t (id number generated always as identity (start with 10 cache 5) primary key)",
         "id number generated always as identity (start with 10 cache 5) primary key",
         "id number generated always as identity ( start with 10 cache 5 ) primary key"},
        {u"create table t (id number generated by default on null as identity)",
         "id number generated by default on null as identity", "id number generated by default on null as identity"},
        {u"create table t (n varchar2(9) invisible default on null 'x' not null)",
         "n varchar2(9) invisible default on null 'x' not null", "n varchar2 ( 9 ) invisible default on null 'x' not null"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        auto* c = p.As<TCreateTableSqlStatement>();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(p.result, 0);
        TLzColumnDef* column = ModelColumnDef(c, 0);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(Utf8(column->AsText()), k.text);
        EXPECT_EQ(Utf8(ConstraintWalk(column)), k.walk);
    }
    ParsedStatement p(u"create table t (n number invisible default on null 0)");
    TLzColumnDef* column = ModelColumnDef(p.As<TCreateTableSqlStatement>(), 0);
    ASSERT_NE(column, nullptr);
    ASSERT_NE(column->_stVisibility, nullptr);
    EXPECT_EQ(column->_ndIdentity, nullptr);
    TLzConstraint* def = column->ColumnConstraintList().GetConstraint(0);
    EXPECT_EQ(def->ConstraintType, ctDefault);
    EXPECT_EQ(Utf8(def->AsText()), "  default on null 0");
}

// Reading the table marks what each constraint names: the key columns as fields (ColumnNameList),
// the referenced table and its columns; a column-level UNIQUE or PRIMARY KEY collects no names.
TEST(DdlConstraintModel, DoParseMarksColumnsAndReferences)
{
    ParsedStatement p(u"create table t (a number primary key, b number unique, d number references r (x, y), "
                      u"constraint t_uk unique (a, b), constraint t_fk foreign key (d) references s (z))");
    auto* c = p.As<TCreateTableSqlStatement>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(ModelColumnDef(c, 0)->ColumnConstraintList().GetConstraint(0)->ColumnNameList()->Count(), 0);
    EXPECT_EQ(ModelColumnDef(c, 1)->ColumnConstraintList().GetConstraint(0)->ColumnNameList()->Count(), 0);

    TLzConstraint* uk = c->TableConstraints.Items(0);
    ASSERT_EQ(uk->ColumnNameList()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TSourceToken* name = uk->ColumnNameList()->GetAttr(i)->LastToken();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->DBObjType, ttObjField);
    }
    EXPECT_EQ(uk->belongtostmt, c);

    TLzConstraint* fk = c->TableConstraints.Items(1);
    ASSERT_EQ(fk->ColumnNameList()->Count(), 1);
    for (TLzConstraintRefClause* ref :
         {ModelColumnDef(c, 2)->ColumnConstraintList().GetConstraint(0)->RefClause(), fk->RefClause()}) {
        ASSERT_NE(ref, nullptr);
        TSourceToken* table = ref->q_name->EndToken();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Location, elForeignKeyRefTable);
        ASSERT_GT(ref->ConstraintColumnList.Count(), 0);
        for (TLzConstraintColumn* column : ref->ConstraintColumnList) {
            TSourceToken* name = column->ColumnName->EndToken();
            EXPECT_EQ(name->DBObjType, ttObjField);
            EXPECT_EQ(name->ParentToken(), table);
        }
    }

    // ALTER TABLE reads the constraints it adds the same way.
    ParsedStatement alter(u"alter table t add constraint t_pk primary key (a, b)");
    auto* a = alter.As<TAlterTableStatement>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->AlterTableOptionList().size(), 1u);
    TLzConstraint* added = a->AlterTableOptionList()[0]->_OracleTableConstraint;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ColumnNameList()->Count(), 2);
    EXPECT_EQ(added->belongtostmt, a);
}

// Each kind writes its words in order and visits the same tokens; a keyword the constraint was built
// without is written as its plain word (and not visited). An unnamed constraint starts with two
// blanks (the empty CONSTRAINT and name parts), a named one with CONSTRAINT; a DEFAULT made
// without its token keeps the word's own trailing blank before the separator.
TEST(DdlConstraintModel, KindsBuiltByHand)
{
    HandTokens w;
    const auto make = [](TLzConstraintType kind) {
        auto c = std::make_unique<TLzConstraint>();
        c->ConstraintType = kind;
        return c;
    };
    struct Case {
        std::unique_ptr<TLzConstraint> c;
        const char* text;
        const char* walk;
    };
    std::vector<Case> cases;

    cases.push_back({make(ctNotnull), "  not null", ""});
    cases.push_back({make(ctPrimarykey), "  primary key", ""});
    cases.push_back({make(ctDefault), "  default  ", ""});
    cases.push_back({make(ctUnknown), "  ", ""});
    {
        auto c = make(ctNotnull);
        c->_keyword = w(u"CONSTRAINT");
        c->_name = w(u"nn");
        c->_stNot = w(u"NOT");
        c->_stNull = w(u"NULL");
        cases.push_back({std::move(c), "CONSTRAINT nn NOT NULL", "CONSTRAINT nn NOT NULL"});
    }
    {
        auto c = make(ctmssqlNotForReplication);
        auto holder = std::make_unique<TLz_DummyNode>();
        holder->setAllTokens(w(u"NOT"), w(u"FOR"), w(u"REPLICATION"), nullptr, nullptr, nullptr, nullptr, nullptr);
        c->_ndNotForReplication = holder.release();
        cases.push_back({std::move(c), "   NOT FOR REPLICATION", "NOT FOR REPLICATION"});
    }
    {
        auto c = make(ctmssqlcollate);
        c->_stCollate = w(u"COLLATE");
        c->_collatename = w(u"latin1_general_ci_as");
        cases.push_back({std::move(c), "  COLLATE latin1_general_ci_as", "COLLATE latin1_general_ci_as"});
    }
    {
        auto c = make(ctMySQLComment);
        c->_stMySQLCommentKeyWord = w(u"COMMENT");
        c->_stMySQLComment = w(u"'the id'");
        cases.push_back({std::move(c), "  COMMENT 'the id'", "COMMENT 'the id'"});
    }
    {
        auto c = make(ctMySQLAutoIncrement);
        c->_stAutoIncrement = w(u"AUTO_INCREMENT");
        cases.push_back({std::move(c), "  AUTO_INCREMENT", "AUTO_INCREMENT"});
    }
    {
        auto c = make(ctDb2LobOption);
        c->_stNotLob = w(u"NOT LOGGED");
        c->_stCompact = w(u"COMPACT");
        cases.push_back({std::move(c), "   NOT LOGGED COMPACT", "NOT LOGGED COMPACT"});
    }
    {
        auto c = make(ctmssqlIdentity);
        cases.push_back({std::move(c), "  identity", ""});
    }

    for (Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(Utf8(k.c->AsText()), k.text);
        EXPECT_EQ(Utf8(k.c->AsPrettyText()), k.text);
        EXPECT_EQ(Utf8(ConstraintWalk(k.c.get())), k.walk);
        delete k.c->_ndNotForReplication;
    }
}

// The actions of the other dialects' ALTER TABLE, built as their grammars fill them: the plain text
// by its kind's rule (fixed words and their blanks included), the pretty text with the tokens in
// place of the fixed words, and the visit of exactly the tokens the pretty text writes.
TEST(DdlAlterActionForms, OtherDialectsTextsAndVisits)
{
    HandTokens w;
    std::vector<std::unique_ptr<TLz_Node>> keep;
    const auto action = [&](TLzAlterTableOptionType kind, TDbVendor vendor) {
        auto a = std::make_unique<TLzAlterTableOption>();
        a->atOption = kind;
        a->SetDBVendor(vendor);
        return a;
    };
    const auto attr = [&](const char16_t* name, TSourceToken* before = nullptr) {
        auto a = std::make_unique<TLz_Attr>();
        a->relname = w(name);
        a->TokenBefore = before;
        TLz_Attr* raw = a.get();
        keep.push_back(std::move(a));
        return raw;
    };
    struct Case {
        const char* what;
        std::unique_ptr<TLzAlterTableOption> a;
        const char* text;
        const char* pretty;
        const char* walk;
    };
    std::vector<Case> cases;
    {
        auto a = action(atoAlterColumn, DbVMssql);
        a->_stAlter = w(u"alter");
        a->_stColumn = w(u"column");
        a->_stColumnName = w(u"c");
        a->_stDrop = w(u"drop");
        a->_stRowGuidCol = w(u"rowguidcol");
        cases.push_back({"T-SQL ALTER COLUMN DROP ROWGUIDCOL", std::move(a), "alter column c drop rowguidcol",
                         "alter column c drop rowguidcol", "alter column c drop rowguidcol"});
    }
    {
        auto a = action(atoAlterColumn, DbVMssql);
        a->_stAlter = w(u"alter");
        a->_stColumn = w(u"column");
        a->_stColumnName = w(u"c");
        a->_stAdd = w(u"add");
        a->_stRowGuidCol = w(u"rowguidcol");
        cases.push_back({"T-SQL ALTER COLUMN ADD ROWGUIDCOL", std::move(a), "alter column c add rowguidcol",
                         "alter column c add rowguidcol", "alter column c add rowguidcol"});
    }
    {
        auto a = action(atoAlterColumn, DbVMysql);
        a->_stAlter = w(u"alter");
        a->opt_rw_column = w(u"column");
        a->_stColName = attr(u"c");
        a->_stSet = w(u"set");
        a->_stDefault = w(u"default");
        a->_stDefaultConst = w(u"5");
        cases.push_back({"MySQL ALTER COLUMN SET DEFAULT", std::move(a), "alter column c  set default 5",
                         "alter column c set default 5", "alter column c set default 5"});
    }
    {
        auto a = action(atoAlterColumn, DbVMysql);
        a->_stAlter = w(u"alter");
        a->_stColName = attr(u"c");
        a->_stDrop = w(u"drop");
        a->_stDefault = w(u"default");
        cases.push_back({"MySQL ALTER DROP DEFAULT", std::move(a), "alter c  drop default", "alter c drop default",
                         "alter c drop default"});
    }
    {
        auto a = action(atoDropColumn, DbVDB2);
        a->_stDrop = w(u"drop");
        a->opt_rw_column = w(u"column");
        a->_stColName = attr(u"c");
        cases.push_back({"DB2 DROP COLUMN", std::move(a), "drop column c", "drop column c", "drop column c"});
    }
    {
        auto a = action(atoDropColumn, DbVMssql);
        a->_stDrop = w(u"drop");
        auto list = std::make_unique<TLz_List>();
        for (int i = 0; i < 2; ++i) {
            auto item = std::make_unique<TLz_DummyNode>();
            item->token1 = i == 0 ? w(u"column") : w(u"constraint");
            item->token2 = i == 0 ? w(u"a") : w(u"ck");
            item->TokenBefore = i == 0 ? nullptr : w(u",");
            list->Add(item.get());
            keep.push_back(std::move(item));
        }
        a->_MssqlDropColumnOrConstraintList = list.get();
        keep.push_back(std::move(list));
        cases.push_back({"T-SQL DROP items", std::move(a), "drop column a , constraint ck", "drop column a , constraint ck",
                         "drop column a , constraint ck"});
    }
    {
        auto a = action(atoAddConstraint, DbVMssql);
        a->_stAdd = w(u"add");
        auto c = std::make_unique<TLzConstraint>();
        c->ConstraintType = ctPrimarykey;
        c->_keyword = w(u"constraint");
        c->_name = w(u"c");
        auto list = std::make_unique<TLz_List>();
        list->Add(c.get());
        a->_ndTableConstraintList = list.get();
        keep.push_back(std::move(c));
        keep.push_back(std::move(list));
        // No WITH: the kind's first piece is missing, so the text begins with a blank.
        cases.push_back({"T-SQL ADD CONSTRAINT without WITH", std::move(a), " add constraint c primary key",
                         " add constraint c primary key", "add constraint c"});
    }
    {
        auto a = action(atoAddConstraintPK, DbVMysql);
        a->_stAdd = w(u"add");
        a->_stPrimary = w(u"primary");
        a->_stKey = w(u"key");
        a->_stLparen = w(u"(");
        a->_stRparen = w(u")");
        a->ColumnNameList()->Add(attr(u"a"));
        a->ColumnNameList()->Add(attr(u"b", w(u",")));
        cases.push_back({"MySQL ADD PRIMARY KEY", std::move(a), "add primary key(a,b)", "add primary key(a,b)",
                         "add primary key ( a , b )"});
    }
    {
        auto a = action(atoAddColumn, DbVMysql);
        a->_stAdd = w(u"add");
        a->opt_rw_column = w(u"column");
        auto def = std::make_unique<TLzColumnDef>();
        def->ColumnName = w(u"c");
        auto list = std::make_unique<TLz_List>();
        list->Add(def.get());
        a->_lstColumnDefs = list.get();
        auto first = std::make_unique<TLz_DummyNode>();
        first->RawTokens()->Add(w(u"first"));
        a->opt_first_after = first.get();
        keep.push_back(std::move(def));
        keep.push_back(std::move(list));
        keep.push_back(std::move(first));
        // FIRST is the last token visited: the layout moves the action up to it.
        cases.push_back({"MySQL ADD COLUMN FIRST", std::move(a), "add column c first", "add column c first",
                         "add column c first"});
    }
    {
        auto a = action(atoDb2Misc, DbVDB2);
        auto misc = std::make_unique<TLz_DummyNode>();
        misc->token1 = w(u"volatile");
        misc->token3 = w(u"cardinality");
        a->_ndDb2Misc = misc.get();
        keep.push_back(std::move(misc));
        cases.push_back({"DB2 other action", std::move(a), "volatile cardinality", "volatile cardinality",
                         "volatile cardinality"});
    }
    {
        auto a = action(atoDropConstraintRestrict, DbVDB2);
        a->_stDrop = w(u"drop");
        a->_stRestrict = w(u"restrict");
        a->_stOn = w(u"on");
        a->_stDb2Drop = w(u"drop");
        cases.push_back({"DB2 DROP RESTRICT ON DROP", std::move(a), "drop restrict on drop", "drop restrict on drop",
                         "drop restrict on drop"});
    }
    cases.push_back({"no grammar form", action(atoMySQLTableOptons, DbVMysql), "", "", ""});
    cases.push_back({"vendor without a row", action(atoAlterColumn, DbVAccess), "", "", ""});

    for (Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(Utf8(k.a->AsText()), k.text);
        EXPECT_EQ(Utf8(k.a->AsPrettyText()), k.pretty);
        EXPECT_EQ(Utf8(ConstraintWalk(k.a.get())), k.walk);
    }
}

// FOREIGN KEY without REFERENCES is a key of its own; an ADD CHECK is a column-level constraint;
// an ADD list that holds table constraints adds constraints, and one of constraints only is
// written as ADD with the list on a line of its own.
TEST(DdlConstraintModel, AlterAddConstraintForms)
{
    ParsedStatement bare(u"create table t (a number, constraint t_fk foreign key (a))");
    ASSERT_EQ(bare.result, 0);
    auto* c = bare.As<TCreateTableSqlStatement>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->TableConstraints.Count(), 1);
    EXPECT_EQ(c->TableConstraints.Items(0)->ConstraintType, ctForeignkey);
    EXPECT_EQ(c->TableConstraints.Items(0)->RefClause(), nullptr);
    EXPECT_EQ(Utf8(c->TableConstraints.Items(0)->AsText()), "constraint t_fk foreign key ( a )");

    ParsedStatement check(u"alter table t add constraint c check (a > 0)");
    auto* a = check.As<TAlterTableStatement>();
    ASSERT_NE(a, nullptr);
    TLzAlterTableOption* action = a->AlterTableOptionList().at(0);
    ASSERT_NE(action->_OracleConstraintList, nullptr);
    auto* ck = dynamic_cast<TLzConstraint*>(action->_OracleConstraintList->NodeAt(0));
    ASSERT_NE(ck, nullptr);
    EXPECT_EQ(ck->ConstraintLevel, clColumn);
    EXPECT_EQ(Utf8(ck->ConstraintName), "c");
    EXPECT_EQ(action->TableConstraintList.Count(), 1);

    ParsedStatement only(u"alter table t add (constraint a unique (x), constraint b check (y > 0))");
    a = only.As<TAlterTableStatement>();
    ASSERT_NE(a, nullptr);
    action = a->AlterTableOptionList().at(0);
    EXPECT_EQ(action->atOption, atoAddConstraint);
    EXPECT_EQ(action->TableConstraintList.Count(), 2);
    EXPECT_EQ(Utf8(action->AsText()), "add\r\n(constraint a unique (x ),constraint b check ( y > 0 ))");

    ParsedStatement mixed(u"alter table t add (c number, constraint u unique (c))");
    a = mixed.As<TAlterTableStatement>();
    ASSERT_NE(a, nullptr);
    action = a->AlterTableOptionList().at(0);
    EXPECT_EQ(action->atOption, atoAddConstraint);
    EXPECT_EQ(action->TableConstraintList.Count(), 1);
    EXPECT_EQ(Utf8(action->AsText()), "add( c number,constraint u unique (c ))");
    ASSERT_NE(action->fields, nullptr);
    EXPECT_EQ(action->fields->Count(), 1);

    // MODIFY CONSTRAINT may stand without a state; the clause may then end the statement.
    const struct {
        const char16_t* sql;
        bool clause;
    } modifies[] = {{u"alter table t modify constraint c", false},
                    {u"alter table t modify constraint c enable table lock", true}};
    for (const auto& k : modifies) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement modify(k.sql);
        ASSERT_EQ(modify.result, 0);
        a = modify.As<TAlterTableStatement>();
        ASSERT_NE(a, nullptr);
        action = a->AlterTableOptionList().at(0);
        EXPECT_EQ(action->atOption, atoModifyConstraint);
        EXPECT_EQ(action->_ndOracleConstraintState, nullptr);
        EXPECT_EQ(Utf8(action->AsText()), "modify constraint c");
        EXPECT_EQ(a->AlterRoot()->_ndOpt_enable_disable_clauses != nullptr, k.clause);
    }
}

namespace {

// Each ALTER TABLE action reads its own model for its statement: the fields of the columns it
// defines, the constraints it adds, and the names it refers to marked as columns (qualified ones
// collected in its column names).
TEST(DdlModel, AlterActionsReadTheirModel)
{
    const struct {
        const char16_t* sql;
        TLzAlterTableOptionType kind;
        int fields;
        int constraints;
        std::vector<std::string> columns;  // tokens marked as columns
        int columnNames;                   // qualified names in the action's column names
    } cases[] = {
        {u"alter table t add (a number, constraint pk primary key (a))", atoAddConstraint, 1, 1, {"a"}, 0},
        {u"alter table t modify b date", atoModifyColumn, 1, 0, {"b"}, 0},
        {u"alter table t drop unique (a, b) keep index", atoDropConstraintUnique, 0, 0, {"a", "b"}, 0},
        {u"alter table t set unused (c, d) cascade constraints", atoSetUnUsedColumn, 0, 0, {"c", "d"}, 0},
        {u"alter table t rename column e to f", atoRenameColumn, 0, 0, {"e", "f"}, 0},
        {u"alter table t add primary key (s.g)", atoAddConstraint, 0, 1, {"g"}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        ASSERT_EQ(p.result, 0);
        auto* a = p.As<TAlterTableStatement>();
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->AlterTableOptionList().size(), 1u);
        TLzAlterTableOption* action = a->AlterTableOptionList()[0];
        EXPECT_EQ(action->atOption, k.kind);
        EXPECT_EQ(action->fields ? action->fields->Count() : 0, k.fields);
        EXPECT_EQ(action->TableConstraintList.Count(), k.constraints);
        EXPECT_EQ(action->ColumnNameList()->Count(), k.columnNames);
        EXPECT_EQ(action->OwnerStmt(), static_cast<TLzNodeStatement*>(a));
        for (const std::string& name : k.columns) {
            bool marked = false;
            for (int i = 0; i < p.stmt->SourceTokenList()->Count(); ++i) {
                TSourceToken* t = p.stmt->SourceTokenList()->GetItem(i);
                if (Utf8(t->SourceCode) == name)
                    marked = t->DBObjType == ttObjField;
            }
            EXPECT_TRUE(marked) << name;
        }
    }
}

// Reading the model twice after a reset does not list an action's fields twice.
TEST(DdlModel, AlterActionFieldsAfterReset)
{
    ParsedStatement p(u"alter table t add (a number, b date)");
    ASSERT_EQ(p.result, 0);
    ASSERT_EQ(p.stmt->Parse(), 0);
    auto* a = p.As<TAlterTableStatement>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->AlterTableOptionList().size(), 1u);
    ASSERT_NE(a->AlterTableOptionList()[0]->fields, nullptr);
    EXPECT_EQ(a->AlterTableOptionList()[0]->fields->Count(), 2);
    EXPECT_EQ(a->Fields().Count(), 2);
}

}  // namespace

// The list texts: a column's constraints follow one another with their own leading blanks; a
// table's are joined by the commas written between them, and in the pretty text each comma ends
// its line. A table-level UNIQUE writes "(a,b )", a PRIMARY KEY "( a,b )"; the state follows the
// body after one blank.
TEST(DdlConstraintModel, ListTextsAndKeyColumnLists)
{
    ParsedStatement p(u"create table t (a number not null unique, b number, constraint t_pk primary key (a, b), "
                      u"unique (b, a), constraint c check (a > 0) disable)");
    ASSERT_EQ(p.result, 0);
    auto* c = p.As<TCreateTableSqlStatement>();
    ASSERT_NE(c, nullptr);
    auto* a = dynamic_cast<TLzColumnDef*>(c->Fields().Items(0)->orignode);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Utf8(a->ColumnConstraintList().AsText()), "  not null  unique");
    EXPECT_EQ(Utf8(a->AsText()), "a number not null unique");
    ASSERT_EQ(c->TableConstraints.Count(), 3);
    EXPECT_EQ(Utf8(c->TableConstraints.Items(1)->AsText()), "  unique (b,a )");
    EXPECT_EQ(Utf8(c->TableConstraints.AsText()),
              "constraint t_pk primary key ( a,b ),  unique (b,a ),constraint c check ( a > 0 ) disable");
    EXPECT_EQ(Utf8(c->TableConstraints.AsPrettyText()),
              "CONSTRAINT t_pk PRIMARY KEY ( a,b ),\r\n  UNIQUE (b,a ),\r\nCONSTRAINT c CHECK ( a > 0 )\r\n           DISABLE");
}
