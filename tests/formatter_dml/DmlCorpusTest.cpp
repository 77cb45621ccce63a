// DML written the way applications write it: a generated data-load script and the scripts of
// the test data format whole, keep every token and format to themselves a second time, under
// the defaults and under layouts far from them. Also the statement models the grammar gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DmlTestSupport.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/ObjectAccess.h"
#include "tree/QueryNodes.h"
#include "tree/TreeVisitors.h"

namespace {

const TIniSettings kSettings[] = {
    {},
    {{"KeywordAlign", "1"}, {"InsertParenthesisInSeparateLine", "1"}, {"InsertColumnListStyle", "1"},
     {"UpdateColumnListStyle", "1"}, {"CapitalizationKeywords", "1"}, {"SelectWhereClauseInNewline", "1"}},
    {{"KeywordAlign", "2"}, {"InsertValueListStyle", "1"}, {"InsertColumnsPerLine", "3"},
     {"IndentationUseTab", "1"}, {"IndentationIndentLength", "4"}, {"SelectAndOrUnderWhere", "1"}},
};

// A data load of a few hundred rows: numbers, dates, doubled quotes and non-ASCII text.
std::u16string DataLoadScript(int rows)
{
    const char16_t* names[] = {u"O''Brien", u"Müller", u"Łukasz Żak", u"Ægir", u"Zoë", u"山田 太郎", u"Ñandú"};
    std::u16string s = u"-- customers\nSET DEFINE OFF\n";
    for (int row = 1; row <= rows; ++row) {
        const std::string n = std::to_string(row);
        const std::u16string id(n.begin(), n.end());
        const std::string d = std::to_string(1 + row % 28);
        const std::u16string day = (row % 28 < 9 ? u"0" : u"") + std::u16string(d.begin(), d.end());
        s += u"insert into customers (customer_id, name, city, created_on, balance) values (" + id + u", '" +
             names[row % 7] + u"', 'Kraków', to_date('2024-03-" + day + u"', 'YYYY-MM-DD'), " + id + u".5);\n";
        if (row % 100 == 0)
            s += u"commit;\n";
    }
    return s;
}

TEST(DmlCorpus, DataLoadScriptFormatsWhole)
{
    const std::u16string script = DataLoadScript(300);
    for (const TIniSettings& settings : kSettings)
        ExpectFormatsWhole(script, settings);
}

TEST(DmlCorpus, EveryScriptFormatsWithItsTokensAndIsStable)
{
    const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_DML_DATA, "oracle_dml.sql");
    ASSERT_FALSE(scripts.empty());
    ExpectScriptsFormatWhole(scripts, kSettings);
}

TEST(DmlModel, InsertValuesAndQuerySources)
{
    ParsedStatement values(u"insert into t (a, b) values (1, 2)");
    auto* insert = values.As<TInsertSqlStatement>();
    ASSERT_NE(insert, nullptr);
    ASSERT_EQ(values.result, 0);
    EXPECT_EQ(insert->ValueType, ivtValue);
    EXPECT_EQ(insert->Values().Count(), 2);
    EXPECT_EQ(insert->Fields().Count(), 2);
    ASSERT_NE(insert->Table, nullptr);
    EXPECT_EQ(insert->Table->RawTokenCount(), 2);
    EXPECT_TRUE(insert->WithInto);

    ParsedStatement query(u"insert into t select a from u");
    auto* fromQuery = query.As<TInsertSqlStatement>();
    ASSERT_NE(fromQuery, nullptr);
    EXPECT_EQ(fromQuery->ValueType, ivtSubquery);
    EXPECT_NE(fromQuery->subquery, nullptr);
    EXPECT_EQ(fromQuery->Values().Count(), 0);

    ParsedStatement record(u"insert into t values r");
    ASSERT_NE(record.As<TInsertSqlStatement>(), nullptr);
    EXPECT_EQ(record.As<TInsertSqlStatement>()->ValueType, ivtOracleRecord);
}

TEST(DmlModel, MultiTableInsertAndLogErrors)
{
    ParsedStatement all(u"insert all into t values (1) into u values (2) select * from dual");
    auto* insert = all.As<TInsertSqlStatement>();
    ASSERT_NE(insert, nullptr);
    ASSERT_EQ(all.result, 0);
    EXPECT_EQ(insert->ValueType, ivtMultiTable);
    EXPECT_FALSE(insert->WithInto);
    EXPECT_EQ(insert->Table, nullptr);
    ASSERT_NE(insert->InsertIntoValues, nullptr);
    EXPECT_EQ(insert->InsertIntoValues->Count(), 2);
    EXPECT_NE(insert->subquery, nullptr);

    ParsedStatement first(u"insert first when c = 1 then into t values (1) else into u select c from s");
    auto* root = first.As<TInsertSqlStatement>() ? first.As<TInsertSqlStatement>()->InsertRoot() : nullptr;
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->_stAll_OR_First, nullptr);
    EXPECT_EQ(root->_stAll_OR_First->SourceCode, u"first");
    EXPECT_NE(root->_stElse, nullptr);
    EXPECT_EQ(root->_lstInsert_clause_when_then_list->Count(), 1);
    EXPECT_EQ(root->_lstInsertIntoValues->Count(), 1);

    ParsedStatement logged(u"insert into t values (1) log errors into e reject limit unlimited");
    ASSERT_NE(logged.As<TInsertSqlStatement>(), nullptr);
    EXPECT_EQ(logged.result, 0);
}

TEST(DmlModel, UpdateDeleteAndWhereCurrentOf)
{
    ParsedStatement cursor(u"update t set a = 1, b = 2 where current of c");
    auto* update = cursor.As<TUpdateSqlStatement>();
    ASSERT_NE(update, nullptr);
    ASSERT_EQ(cursor.result, 0);
    EXPECT_EQ(update->Fields().Count(), 2);
    EXPECT_NE(update->_stCurrent, nullptr);
    EXPECT_NE(update->_stOf, nullptr);

    ParsedStatement bare(u"delete t where a = 1 returning a bulk collect into :l");
    auto* del = bare.As<TDeleteSqlStatement>();
    ASSERT_NE(del, nullptr);
    ASSERT_EQ(bare.result, 0);
    EXPECT_FALSE(del->IsHasFrom());
    ASSERT_NE(del->ReturningClause(), nullptr);
    EXPECT_EQ(del->ReturningClause()->IntoType, 2);

    ParsedStatement from(u"delete from t");
    ASSERT_NE(from.As<TDeleteSqlStatement>(), nullptr);
    EXPECT_TRUE(from.As<TDeleteSqlStatement>()->IsHasFrom());
}

TEST(DmlModel, MergeArmsAndTheirOrder)
{
    ParsedStatement merge(u"merge into t using (select * from s) q on (t.id = q.id) when not matched then "
                          u"insert (id) values (q.id) when matched then update set t.a = 1 where t.b = 2 delete t.c = 3");
    auto* m = merge.As<TMergeSqlStatement>();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(merge.result, 0);
    EXPECT_FALSE(m->isMatchFirst);
    EXPECT_NE(m->subquery, nullptr);
    EXPECT_EQ(m->UpdateFields().Count(), 1);
    EXPECT_EQ(m->InsertColumns().Count(), 1);
    EXPECT_EQ(m->InsertValues().Count(), 1);
    EXPECT_NE(m->_stDelete, nullptr);
    EXPECT_NE(m->_ndWhere_of_delete, nullptr);

    ParsedStatement onlyMatched(u"merge into t using s on (t.id = s.id) when matched then update set t.a = 1");
    auto* only = onlyMatched.As<TMergeSqlStatement>();
    ASSERT_NE(only, nullptr);
    EXPECT_TRUE(only->isMatchFirst);
    EXPECT_EQ(only->MergeRoot()->_NdWhenNotMatchedThen->token1, nullptr);
}

// The description texts: verb, hint, target, lists and clauses on their lines.
TEST(DmlModel, DescriptionTexts)
{
    ParsedStatement insert(u"insert /*+ append */ into t (a, b) values (1, 'x')");
    ASSERT_NE(insert.As<TInsertSqlStatement>(), nullptr);
    EXPECT_EQ(insert.stmt->OracleHint, u"/*+ append */");
    EXPECT_EQ(Utf8(insert.stmt->AsText()), "insert /*+ append */  into t(a,b) values (1,'x')");

    ParsedStatement del(u"delete from t where a = 1");
    ASSERT_NE(del.As<TDeleteSqlStatement>(), nullptr);
    EXPECT_EQ(Utf8(del.stmt->AsText()), "Delete from t\r\nWhere a = 1");

    ParsedStatement cursor(u"update t set a = 1 where current of c");
    ASSERT_NE(cursor.As<TUpdateSqlStatement>(), nullptr);
    EXPECT_EQ(Utf8(cursor.stmt->AsText()), "update t set a = 1\r\nwhere current of c");

    ParsedStatement merge(u"merge into t using s on (t.id = s.id) when not matched then insert (id) values (s.id)");
    ASSERT_NE(merge.As<TMergeSqlStatement>(), nullptr);
    EXPECT_EQ(Utf8(merge.stmt->AsText()),
              "MERGE into t\r\nusing s on (t.id = s.id)\r\nwhen not matched then insert ( id ) values ( s.id )");
}

// The walks of the statements reach their tables and write them as XML, raw and as statements.
TEST(DmlModel, WalksAndXml)
{
    struct Case {
        const char16_t* text;
        const char* xmlStart;
        std::vector<std::u16string> tables;
    };
    const Case cases[] = {
        {u"insert into t (a) select b from u", "<insertstmt withinto=\"true\">", {u"t", u"u"}},
        {u"insert all into t values (1) into v select 1 from u", "<insertstmt withinto=\"false\">", {u"t", u"v", u"u"}},
        {u"update t set a = (select b from u) where current of c", "<updatestmt>", {u"t", u"u"}},
        {u"delete t where exists (select 1 from u)", "<deletestmt hasfrom=\"false\">", {u"t", u"u"}},
        {u"merge into t using (select * from u) s on (t.id = s.id) when matched then update set t.a = s.a", "",
         {u"t", u"u"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        ParsedStatement parsed(c.text);
        ASSERT_EQ(parsed.result, 0);
        TSourceTokenList tables(false), fields(false);
        TLzGetDbObjectsVisitor objects;
        objects.ParseTree = parsed.stmt;
        objects.TableTokens = &tables;
        objects.FieldTokens = &fields;
        objects.Doit();
        std::vector<std::u16string> names;
        for (int i = 0; i < tables.Count(); ++i)
            if (tables.GetItem(i)->DBObjType == ttObjTable)
                names.push_back(tables.GetItem(i)->SourceCode);
        for (const std::u16string& t : c.tables)
            EXPECT_NE(std::find(names.begin(), names.end(), t), names.end()) << Utf8(t);
        TLzParseTree2XMLVisitor raw;
        raw.ParseTree = parsed.stmt;
        raw.isRawTree = true;
        raw.Convert();
        EXPECT_FALSE(raw.XmlStr.empty());
        if (*c.xmlStart) {
            EXPECT_EQ(Utf8(parsed.stmt->AsXmlText()).rfind(c.xmlStart, 0), 0u) << Utf8(parsed.stmt->AsXmlText());
        }
    }
}

// A MERGE statement without a MERGE parse tree reports failure and lays nothing out.
TEST(DmlModel, MergeWithoutItsParseTreeFails)
{
    TMergeSqlStatement merge(DbVOracle);
    EXPECT_EQ(merge.DoParseStatement(nullptr), -1);
    EXPECT_FALSE(merge.IsParsed);
    TUpdateSqlStatement update(DbVOracle);
    EXPECT_EQ(update.DoParseStatement(nullptr), -1);
}

// A target written like a call keeps its arguments on the target reference and in the table's
// text; the alias stands before the arguments.
TEST(DmlModel, UpdateAndDeleteTargetsWrittenAsCalls)
{
    ParsedStatement update(u"update v(1, 'a') set x = 2");
    auto* u = update.As<TUpdateSqlStatement>();
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(update.result, 0);
    ASSERT_NE(u->Table, nullptr);
    auto* ref = dynamic_cast<TLz_TableRef*>(u->Table->orignode);
    ASSERT_NE(ref, nullptr);
    EXPECT_TRUE(ref->_IsFunction);
    EXPECT_FALSE(ref->_haswith);
    ASSERT_NE(ref->funcparamslist(), nullptr);
    EXPECT_EQ(ref->funcparamslist()->Count(), 2);
    EXPECT_EQ(ref->RawTokens()->Count(), 2);
    EXPECT_EQ(Utf8(u->Table->AsText()), "v(1,'a')");

    ParsedStatement del(u"delete from v w (:b)");
    auto* d = del.As<TDeleteSqlStatement>();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(del.result, 0);
    ASSERT_NE(d->Table, nullptr);
    EXPECT_EQ(d->Table->TableAlias(), u"w");
    EXPECT_EQ(Utf8(d->Table->AsText()), "v w(:b)");
}

// The column list of MERGE's INSERT arm is optional: the values then fill every column in order.
TEST(DmlCorpus, MergeInsertArmWithoutColumnsFillsEveryColumn)
{
    const std::u16string text = u"merge into t using s on (t.id = s.id) when not matched then insert values (s.id)";
    EXPECT_EQ(FormatOracle(text),
              u"MERGE INTO t\r\nUSING s\r\nON (t.id = s.id)\r\nWHEN NOT MATCHED THEN\r\n  INSERT\r\n  VALUES (s.id)\r\n");
}

// The first and last tokens of a node as list positions.
std::string BoundsText(TLz_Node* n)
{
    TSourceToken* first = n->StartToken();
    TSourceToken* last = n->EndToken();
    return (first ? std::to_string(first->posinlist) : std::string("-")) + ":" +
           (last ? std::to_string(last->posinlist) : std::string("-")) + " ";
}

// Asks each node's bounds as the walk leaves it: children before their parents.
class BoundsAsker : public TLzVisitorAbs {
public:
    void PostExecute(TLzVisitedAbs* v) override
    {
        if (TLz_Node* n = v->AsNode())
            BoundsText(n);
    }
};

// The bounds of the statement's field lists and their fields, asked before anything under them
// (each answer a walk over the tokens) or after everything under them (layout's order, where
// known answers of the values stand for their tokens).
std::string FieldBounds(const ParsedStatement& p, bool partsFirst)
{
    std::vector<TLzFieldList*> lists{&p.stmt->Fields()};
    if (auto* insert = p.As<TInsertSqlStatement>())
        lists.push_back(&insert->Values());
    std::string s;
    for (TLzFieldList* list : lists) {
        std::string listBounds = partsFirst ? std::string() : BoundsText(list);
        std::string fieldBounds;
        for (int i = 0; i < list->Count(); ++i) {
            if (partsFirst) {
                BoundsAsker asker;
                list->Items(i)->Iterate(&asker);
            }
            fieldBounds += BoundsText(list->Items(i));
        }
        if (partsFirst)
            listBounds = BoundsText(list);
        s += listBounds + "| " + fieldBounds;
    }
    return s;
}

}  // namespace

// A field and a field list take their first and last tokens from their values' and fields'
// known answers when those are asked first: the same tokens a walk finds, with an alias after
// the value, a column list, a value list and an update's assignments.
TEST(DmlModel, FieldBoundsDoNotDependOnTheOrderTheyAreAskedIn)
{
    const std::u16string texts[] = {
        u"insert into t (a, s.b, c) values (1, 'x', f(2, 3), -d, :v :i)",
        u"select a + 1 x, b as y, 'c', f(d), e.g from t",
        u"update t set a = 1, b = c where d = 2",
    };
    for (const std::u16string& text : texts) {
        ParsedStatement walked(text);
        ParsedStatement partsFirst(text);
        ASSERT_EQ(walked.result, 0);
        ASSERT_EQ(partsFirst.result, 0);
        EXPECT_EQ(FieldBounds(partsFirst, true), FieldBounds(walked, false)) << std::string(text.begin(), text.end());
    }
}
