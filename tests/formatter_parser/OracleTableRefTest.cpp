// Oracle table references: PX_GRANULE, partition and sample, flashback, the partition
// extension of a subquery, TABLE ( ... ) and ONLY ( ... ), parenthesised joins; their nodes,
// texts and walks, and the formatted text keeping every token.
#include <gtest/gtest.h>

#include <cctype>

#include "support/TidewellLibrary.h"

#include "ParserTestSupport.h"
#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "tree/ClauseNodes.h"
#include "tree/Expression.h"
#include "tree/OracleTableClauses.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/TableSample.h"
#include "tree/ValueNodes.h"

namespace {


// Checks the FROM clause by parsing SELECT 1 FROM plus a table reference and turning the resulting
// node into a short picture string that is compared with the expected one. The text helper gives
// "-" for a null node, so absent parts can be compared too. The same node is then walked with a
// visitor to see that its words come out as written. Separate tests look inside the sample,
// partition extension and nested join nodes, stop the visitor before a walk, and format whole
// statements.
std::string Text(TLz_Node* n) { return n ? Utf8(n->AsText()) : std::string("-"); }

// A picture of a table reference: its source, TABLE/ONLY word, and each extra by its text.
std::string Describe(TLz_Node* item)
{
    // Joins are handled first because they are a different node type from plain references. Only a
    // nested join shows what it holds; any other join prints just "join", so ((a JOIN b ON c = d)
    // CROSS JOIN e) AS y becomes nested(join) alias=y.
    if (auto* j = dynamic_cast<TLz_JoinExpr*>(item)) {
        std::string s = j->jointype == JOIN_NESTED ? "nested(" + Describe(j->larg) + ")" : "join";
        if (j->newalias)
            s += " alias=" + Utf8(j->newalias->aliastext());
        return s;
    }
    auto* ref = dynamic_cast<TLz_TableRef*>(item);
    // A node that is neither a join nor a table reference yields "?", which matches no expected
    // picture and so fails the case.
    if (!ref)
        return "?";
    std::string s;
    // The word is taken from the source token, so TABLE and ONLY share this branch and are told
    // apart by their spelling.
    if (ref->IsTable)
        s += Utf8(ref->stTable()->SourceCode) + " ";
    // A subquery prints only as "query", without its text, so the pictures don't check what is
    // selected. Other expressions, such as f(x) in TABLE(f(x)), print their text.
    if (auto* e = AsExpr(ref->name))
        s += e->oper == Expr_subquery ? "query" : "expr " + Text(e);
    else
        s += Text(ref->name);
    // The extras are written in a fixed order with the alias last, whatever the source order. For
    // (SELECT a FROM t) s PARTITION BY (a , b) the alias comes first in the SQL, but the picture
    // is query ext=[PARTITION BY(a,b)] alias=s.
    if (ref->ndPxGranule())
        s += " px=[" + Text(ref->ndPxGranule()) + "]";
    if (ref->ndTableSample())
        s += " sample=[" + Text(ref->ndTableSample()) + "]";
    if (ref->ndFlashbackClause())
        s += " flashback=[" + Text(ref->ndFlashbackClause()) + "]";
    if (ref->ndpartition_extension_clause())
        s += " ext=[" + Text(ref->ndpartition_extension_clause()) + "]";
    if (ref->_newalias)
        s += " alias=" + Utf8(ref->_newalias->aliastext());
    return s;
}

// The text goes straight after FROM, and only the first item of the FROM list is pictured.
struct RefCase {
    const char16_t* from;
    const char* picture;
};

class TableRefTest : public ::testing::TestWithParam<RefCase> {};

TEST_P(TableRefTest, BuildsTheExtrasAndWalksEveryWord)
{
    const std::u16string from = GetParam().from;
    auto p = ParseOracle(u"SELECT 1 FROM " + from);
    ASSERT_EQ(p->result, 0) << Utf8(from);
    // The item belongs to the parsed statement, so p has to stay alive while it is described and
    // walked.
    TLz_Node* item = p->Query()->fromClause->NodeAt(0);
    EXPECT_EQ(Describe(item), GetParam().picture);
    // A query stands as a statement object that writes its own text; the other forms are
    // walked word by word.
    if (Describe(item).find("query") == std::string::npos) {
        // Compares the visited words with those of the input, so a token that a node drops,
        // repeats or visits out of order shows up here even when the picture is right.
        EXPECT_EQ(Visited(item), Words(from));
    }
}

// The bracketed texts are rebuilt from the nodes, not copied from the source: SAMPLE BLOCK(10)
// comes back as SAMPLE BLOCK ( 10 ), PX_GRANULE ( 0 , ... loses its inner blanks, and the double
// blank after VERSIONS becomes one. A new case must expect the spacing of the clause's own writer.
INSTANTIATE_TEST_SUITE_P(
    Forms, TableRefTest,
    ::testing::Values(
        RefCase{u"t AS OF SCN 5", "t flashback=[AS OF SCN 5]"},
        RefCase{u"t AS OF TIMESTAMP x", "t flashback=[AS OF TIMESTAMP x]"},
        RefCase{u"t VERSIONS  BETWEEN SCN 1 AND 2", "t flashback=[VERSIONS BETWEEN SCN 1 AND 2]"},
        RefCase{u"t VERSIONS BETWEEN TIMESTAMP MINVALUE AND SYSDATE - 1",
                "t flashback=[VERSIONS BETWEEN TIMESTAMP MINVALUE AND SYSDATE - 1]"},
        RefCase{u"t AS OF SCN 5 x", "t flashback=[AS OF SCN 5] alias=x"},
        RefCase{u"t VERSIONS BETWEEN SCN MINVALUE AND MAXVALUE e", "t flashback=[VERSIONS BETWEEN SCN MINVALUE AND MAXVALUE] alias=e"},
        RefCase{u"t AS OF TIMESTAMP SYSTIMESTAMP - 1 x", "t flashback=[AS OF TIMESTAMP SYSTIMESTAMP - 1] alias=x"},
        RefCase{u"t PARTITION (p) SAMPLE BLOCK (5) SEED (1) x",
                "t sample=[PARTITION ( p ) SAMPLE BLOCK ( 5 ) SEED ( 1 )] alias=x"},
        RefCase{u"t SAMPLE BLOCK(10) SEED(5)", "t sample=[SAMPLE BLOCK ( 10 ) SEED ( 5 )]"},
        RefCase{u"t SUBPARTITION BY (d) s", "t sample=[SUBPARTITION BY ( d )] alias=s"},
        RefCase{u"t PX_GRANULE ( 0 , BLOCK_RANGE , DYNAMIC )", "t px=[PX_GRANULE(0, BLOCK_RANGE, DYNAMIC)]"},
        RefCase{u"t PX_GRANULE(0, a, b) PARTITION (p) SAMPLE (3) y",
                "t px=[PX_GRANULE(0, a, b)] sample=[PARTITION ( p ) SAMPLE ( 3 )] alias=y"},
        RefCase{u"t PX_GRANULE(0, a, b) z", "t px=[PX_GRANULE(0, a, b)] alias=z"},
        // SAMPLE and SEED stay usable as aliases.
        RefCase{u"t sample", "t alias=sample"},
        RefCase{u"t SAMPLE (5) seed", "t sample=[SAMPLE ( 5 )] alias=seed"},
        RefCase{u"(SELECT a FROM t) PARTITION (p)", "query ext=[PARTITION(p)]"},
        RefCase{u"(SELECT a FROM t) s PARTITION  BY (a , b)", "query ext=[PARTITION BY(a,b)] alias=s"},
        RefCase{u"TABLE(f(x)) t", "TABLE expr f(x) alias=t"},
        RefCase{u"ONLY (SELECT 1 FROM dual)", "ONLY query"},
        RefCase{u"TABLE (SELECT c FROM d UNION SELECT e FROM f) z", "TABLE query alias=z"},
        RefCase{u"(a JOIN b ON c = d)", "nested(join)"},
        RefCase{u"(a JOIN b ON c = d) x", "nested(join) alias=x"},
        RefCase{u"((a JOIN b ON c = d) CROSS JOIN e) AS y", "nested(join) alias=y"}));

class TableRefErrorTest : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(TableRefErrorTest, IsASyntaxError)
{
    EXPECT_NE(ParseOracle(u"SELECT 1 FROM " + std::u16string(GetParam()))->result, 0) << Utf8(GetParam());
}

// These pin order and completeness: the alias can't precede AS OF, PARTITION can't follow SAMPLE,
// PX_GRANULE doesn't take two arguments, VERSIONS BETWEEN needs its upper bound, and SEED may
// appear once. Parentheses around a lone table are rejected, though around a join they are
// accepted.
INSTANTIATE_TEST_SUITE_P(Forms, TableRefErrorTest,
                         ::testing::Values(u"t x AS OF SCN 5", u"t SAMPLE (5) PARTITION (p)",
                                           u"t PX_GRANULE (0, a)", u"t VERSIONS BETWEEN SCN 1",
                                           u"t NATURAL LEFT JOIN u", u"(a) x", u"t SAMPLE (5) SEED (1) SEED (2)"));

TEST(OracleTableRef, PartitionThenSampleIsOneNode)
{
    auto p = ParseOracle(u"SELECT 1 FROM t PARTITION (p) SAMPLE BLOCK (5) SEED (1) x");
    ASSERT_EQ(p->result, 0);
    auto* ref = dynamic_cast<TLz_TableRef*>(p->Query()->fromClause->NodeAt(0));
    auto* s = dynamic_cast<TLz_TableSample*>(ref->ndTableSample());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DBVendor(), DbVOracle);
    // One node serves both clauses, with a slot for each value: the partition name in the first,
    // the sample size in the second and the seed in the third.
    EXPECT_EQ(Text(s->_ndExpr1), "p");
    EXPECT_EQ(Text(s->_ndExpr2), "5");
    EXPECT_EQ(Text(s->_ndExpr3), "1");
    EXPECT_EQ(s->_stBlock->SourceCode, u"BLOCK");
    // The BY token is set only by the PARTITION BY form, so it tells a key list from a partition
    // name.
    EXPECT_EQ(s->_stBy, nullptr);
    EXPECT_EQ(ref->_newalias->_aliastoken->SourceCode, u"x");
}

TEST(OracleTableRef, PartitionExtensionHoldsANameOrAKeyList)
{
    auto p = ParseOracle(u"SELECT 1 FROM (SELECT a FROM t) PARTITION (p), (SELECT b FROM u) PARTITION BY (a, b)");
    ASSERT_EQ(p->result, 0);
    // The index is the position in the FROM list. The lambda holds p by reference and hands out
    // pointers into its tree, so it is usable only while p lives.
    auto ext = [&](int i) {
        auto* ref = dynamic_cast<TLz_TableRef*>(p->Query()->fromClause->NodeAt(i));
        return dynamic_cast<_TOraclePartition_extension_clause*>(ref->ndpartition_extension_clause());
    };
    ASSERT_NE(ext(0), nullptr);
    EXPECT_EQ(Text(ext(0)->_ndPartitionName), "p");
    // The two fields exclude each other: the name form leaves the key list null, and the BY form
    // below leaves the name null.
    EXPECT_EQ(ext(0)->_lstPartitionKeyValues, nullptr);
    ASSERT_NE(ext(1), nullptr);
    EXPECT_EQ(ext(1)->_ndPartitionName, nullptr);
    // Asserting on the count stops the test before the text comparison if a key was lost.
    ASSERT_EQ(ext(1)->_lstPartitionKeyValues->Count(), 2);
    EXPECT_EQ(ext(1)->AsPrettyText(), ext(1)->AsText());
}

TEST(OracleTableRef, NestedJoinWrapsTheInnerJoinOnEitherSide)
{
    auto p = ParseOracle(u"SELECT 1 FROM (a JOIN b ON a.x = b.x) j, c LEFT JOIN (d JOIN e USING (k)) ON c.k = d.k");
    ASSERT_EQ(p->result, 0);
    auto* left = dynamic_cast<TLz_JoinExpr*>(p->Query()->fromClause->NodeAt(0));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->jointype, JOIN_NESTED);
    // The parentheses are kept as raw tokens on the nested node itself, in source order, which
    // lets them be written back around the inner join.
    ASSERT_EQ(left->RawTokenCount(), 2);
    EXPECT_EQ(left->RawToken(0)->SourceCode, u"(");
    EXPECT_EQ(left->RawToken(1)->SourceCode, u")");
    // A nested join uses only its left side, which holds the whole inner join; the right side
    // stays null.
    EXPECT_EQ(left->rarg, nullptr);
    EXPECT_EQ(dynamic_cast<TLz_JoinExpr*>(left->larg)->jointype, JOIN_INNER);
    EXPECT_EQ(left->newalias->aliastext(), u"j");

    auto* outer = dynamic_cast<TLz_JoinExpr*>(p->Query()->fromClause->NodeAt(1));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->jointype, JOIN_LEFT);
    // In c LEFT JOIN (d JOIN e USING (k)) the parenthesised part is the right operand, so the
    // wrapper must appear there just as it does for a whole FROM item.
    auto* right = dynamic_cast<TLz_JoinExpr*>(outer->rarg);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->jointype, JOIN_NESTED);
    // No alias follows the second pair of parentheses, so the field stays null instead of holding
    // an empty clause.
    EXPECT_EQ(right->newalias, nullptr);
}

TEST(OracleTableRef, ClausesVisitNothingWhenTheVisitorHasStopped)
{
    auto p = ParseOracle(u"SELECT 1 FROM t PX_GRANULE(0, a, b) SAMPLE (1), u AS OF SCN 1, (SELECT 1 FROM v) PARTITION (p)");
    ASSERT_EQ(p->result, 0);
    TLz_List* from = p->Query()->fromClause;
    auto ref = [&](int i) { return dynamic_cast<TLz_TableRef*>(from->NodeAt(i)); };
    // One clause of each kind is gathered from the three FROM items; the first item carries both
    // the PX_GRANULE and the sample clause.
    for (TLz_Node* clause : {ref(0)->ndPxGranule(), ref(0)->ndTableSample(), ref(1)->ndFlashbackClause(),
                             ref(2)->ndpartition_extension_clause()}) {
        ASSERT_NE(clause, nullptr);
        WordVisitor stopped;
        // The flag has to be cleared before Iterate is called, since the point is that a clause
        // checks it before visiting its first word.
        stopped.ContinueVisiting = false;
        clause->Iterate(&stopped);
        EXPECT_EQ(stopped.words, "");
        // Not every clause need be of this base type, so the parse check is made only where the
        // cast succeeds. DoParse is expected to return 0 even when given a null argument.
        if (auto* element = dynamic_cast<_TOracleElement*>(clause)) {
            EXPECT_EQ(element->DoParse(nullptr), 0);
        }
    }
}

TEST(OracleTableRef, SampleTextFollowsTheVendor)
{
    // The node is filled by hand because the wording belongs to other vendors than Oracle. It
    // points at local tokens, which must stay in scope for as long as its text is asked for.
    TLz_TableSample s;
    TSourceToken words[5];
    const char16_t* texts[] = {u"TABLESAMPLE", u"SYSTEM", u"(", u"10", u")"};
    for (int i = 0; i < 5; ++i)
        words[i].SourceCode = texts[i];
    TSourceToken percent;
    percent.SourceCode = u"PERCENT";
    s._stTableSample = &words[0];
    s._stSystem = &words[1];
    s._stLparen1 = &words[2];
    s._stSampleNumber = &words[3];
    // PERCENT is held apart from the five words because it is written between the number and the
    // closing parenthesis, giving (10 PERCENT).
    s._stPercentOrRows = &percent;
    s._stRparen1 = &words[4];
    s.SetDBVendor(DbVMssql);
    EXPECT_EQ(Utf8(s.AsText()), "TABLESAMPLE SYSTEM(10 PERCENT)");
    // The same tokens are kept and only the vendor changes, so the empty text and the empty walk
    // below come from the vendor choice and not from missing fields.
    s.SetDBVendor(DbVMysql);
    EXPECT_EQ(Utf8(s.AsText()), "");
    EXPECT_EQ(Visited(&s), "");
}

// ------------------------------------------------------------------ formatted text

TEST(OracleTableRefFormatted, EveryTokenIsKept)
{
    TidewellLibrary lib(TIDEWELL_LIBRARY);
    ASSERT_TRUE(lib.Loaded());
    // The last text ends its note comment with a newline; without it the where clause would be
    // part of the comment and the case would test nothing after it.
    for (const char16_t* text :
         {u"select * from t as of scn 5 where a = 1",
          u"select * from t versions between timestamp sysdate - 1 and sysdate join u on u.a = t.a",
          u"select * from t partition (p) sample block (5) seed (1) x, u px_granule(0, block_range, dynamic) y",
          u"select * from (select a from t) partition (p), (select b from u) s subpartition by (a, b)",
          u"select * from table(f(x)) t, only (select 1 from dual), table (select c from d where e = 1) z",
          u"select * from (a join b on a.x = b.x) j, c left join (d join e using (k)) on c.k = d.k",
          u"select * from t as of timestamp (select max(ts) from x where y = 1) -- note\nwhere a = 1"}) {
        const std::u16string out = lib.Format(text);
        EXPECT_NE(out.rfind(u"-- not a valid SQL clause", 0), 0u) << Utf8(text);
        // Both sides are split with the same flag, so the layout may change while the sequence of
        // words may not.
        EXPECT_EQ(Words(out, true), Words(text, true)) << Utf8(out);
    }
}

}  // namespace
