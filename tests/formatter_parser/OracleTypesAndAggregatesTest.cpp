// Oracle datatypes through CAST and TYPECAST, and the KEEP and WITHIN GROUP clauses of
// aggregate calls: tree shape, texts, and the formatted text keeping every word.
#include <gtest/gtest.h>

#include "support/TidewellLibrary.h"

#include <cstdint>

#include "ParserTestSupport.h"
#include "tree/FuncCall.h"
#include "core/SourceToken.h"
#include "model/StmtClauses.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/OracleElement.h"
#include "tree/QueryNodes.h"
#include "tree/TypeName.h"
#include "tree/ValueNodes.h"

namespace {

// Parses a SELECT and digs out the function call in its first column, whose node is wrapped as the
// left side of the column's expression. The tests read that call's type, arguments or analytic
// clauses and compare them with table rows, and the error suites place a bad form in the same
// SELECT to see it refused. TYPECAST and the GROUP BY operators are reached through the WHERE and
// GROUP BY parts of the query instead. The returned pointer belongs to the parsed statement, which
// the caller must keep alive.
TLz_FuncCall* FirstCall(const ParsedStatement& p)
{
    auto* target = dynamic_cast<TLz_ResTarget*>(p.Query()->targetList->NodeAt(0));
    return dynamic_cast<TLz_FuncCall*>(AsExpr(target->val)->lexpr);
}

// A null token prints as "-", so every slot keeps its place in the joined field string and a value
// in the wrong slot can't pass unnoticed.
std::string T(TSourceToken* t) { return t ? Utf8(t->SourceCode) : std::string("-"); }

struct TypeCase {
    const char16_t* type;
    TLzFieldDataType ft;
    // typename, typename2, precision, scale, bytechar, national, varying, charset name, local, zone
    const char* fields;
    // The type as the node writes it back, which may differ from the input in spacing: NUMBER ( 10
    // , 2 ) becomes NUMBER(10,2).
    const char* text;
};

class DatatypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(DatatypeTest, CastRecordsTheWrittenType)
{
    const TypeCase& c = GetParam();
    auto p = ParseOracle(u"SELECT CAST(a AS " + std::u16string(c.type) + u") FROM t");
    ASSERT_EQ(p->result, 0) << Utf8(c.type);
    TLz_FuncCall* call = FirstCall(*p);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->FuncType, fntCast);
    auto* type = dynamic_cast<TLz_TypeName*>(call->funcTypename());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->ft, c.ft);
    // Ten slots joined by single blanks, in the order given at the fields member. For INTERVAL
    // DAY(2) TO SECOND(6) the result is "- - 2 6 - - - - - -": no type name tokens, then the day
    // digits as precision and the second digits as scale.
    const std::string fields = T(type->_stTypename()) + " " + T(type->_stTypename2()) + " " + T(type->_stPrecision) +
                               " " + T(type->_stScale) + " " + T(type->_stByteChar) + " " + T(type->_stNational) +
                               " " + T(type->_stVarying) + " " + T(type->_stCharacterSet3) + " " +
                               T(type->_stLocal) + " " + T(type->_stZone);
    EXPECT_EQ(fields, c.fields);
    EXPECT_EQ(Utf8(type->AsText()), c.text);
    // The interval types leave the name token null, so the object type can be checked only when
    // there is one.
    if (type->_stTypename()) {
        EXPECT_EQ(type->_stTypename()->DBObjType, ttObjDataType);
    }
    // The cast argument: operand AS an Expr_Typename holding the type.
    ASSERT_EQ(call->args->Count(), 1);
    // For CAST(a AS NUMBER) the single argument is an expression with a on the left, the AS token
    // as its operator and an Expr_Typename on the right that wraps the type.
    TLzCustomExpression* arg = AsExpr(call->args->NodeAt(0));
    EXPECT_EQ(arg->oper, Expr_Other);
    EXPECT_EQ(arg->opname->SourceCode, u"AS");
    EXPECT_EQ(AsExpr(arg->rexpr)->oper, Expr_Typename);
    // Compares pointers: the argument tree and funcTypename() must share one type node, not hold
    // two equal ones. The next check asks the same of the operand and castExpr().
    EXPECT_EQ(AsExpr(arg->rexpr)->lexpr, type);
    EXPECT_EQ(call->castExpr(), arg->lexpr);
}

// Some rows show what the node leaves out. NUMBER(10, -2) stores only the digits 2 as scale while
// the text still shows -2, and hr.address_t is written back without its schema. DOUBLE alone is
// generic, but with PRECISION it has its own type and a second name token. The two zoned
// timestamps differ by the LOCAL slot.
INSTANTIATE_TEST_SUITE_P(
    Types, DatatypeTest,
    ::testing::Values(
        TypeCase{u"NUMBER", lfdnumber, "NUMBER - - - - - - - - -", "NUMBER"},
        TypeCase{u"NUMBER ( 10 , 2 )", lfdnumber, "NUMBER - 10 2 - - - - - -", "NUMBER(10,2)"},
        TypeCase{u"NUMBER(*, 2)", lfdnumber, "NUMBER - * 2 - - - - - -", "NUMBER(*,2)"},
        // A negative scale rounds left of the point; its sign is written against the digits.
        TypeCase{u"NUMBER(10, -2)", lfdnumber, "NUMBER - 10 2 - - - - - -", "NUMBER(10,-2)"},
        TypeCase{u"BINARY_DOUBLE", lfdnumber, "BINARY_DOUBLE - - - - - - - - -", "BINARY_DOUBLE"},
        TypeCase{u"DECIMAL(5)", lfddecimal, "DECIMAL - 5 - - - - - - -", "DECIMAL(5)"},
        TypeCase{u"DOUBLE PRECISION", lfdDoublePrecision, "DOUBLE PRECISION - - - - - - - -", "DOUBLE PRECISION"},
        TypeCase{u"DOUBLE", lfdGeneric, "DOUBLE - - - - - - - - -", "DOUBLE"},
        TypeCase{u"VARCHAR2(100 CHAR)", lfdVarchar2, "VARCHAR2 - 100 - CHAR - - - - -", "VARCHAR2(100 CHAR)"},
        TypeCase{u"NATIONAL CHARACTER VARYING(20)", lfdNationalCharacter,
                 "CHARACTER - 20 - - NATIONAL VARYING - - -", "NATIONAL CHARACTER VARYING(20)"},
        TypeCase{u"CHAR(1) CHARACTER SET latin1", lfdChar, "CHAR - 1 - - - - latin1 - -",
                 "CHAR(1) CHARACTER SET latin1"},
        TypeCase{u"TIMESTAMP(6) WITH LOCAL TIME ZONE", lfdTimeStampWithLTZ, "TIMESTAMP - 6 - - - - - LOCAL ZONE",
                 "TIMESTAMP(6) WITH LOCAL TIME ZONE"},
        TypeCase{u"TIMESTAMP WITH TIME ZONE", lfdTimeStampWithTZ, "TIMESTAMP - - - - - - - - ZONE",
                 "TIMESTAMP WITH TIME ZONE"},
        TypeCase{u"INTERVAL DAY(2) TO SECOND(6)", lfdIntervalDTS, "- - 2 6 - - - - - -",
                 "INTERVAL DAY(2) TO SECOND(6)"},
        TypeCase{u"INTERVAL YEAR TO MONTH", lfdIntervalYTM, "- - - - - - - - - -", "INTERVAL YEAR TO MONTH"},
        TypeCase{u"LONG RAW", lfdLongRaw, "LONG RAW - - - - - - - -", "LONG RAW"},
        TypeCase{u"RAW(16)", lfdRaw, "RAW - 16 - - - - - - -", "RAW(16)"},
        TypeCase{u"UROWID", lfdURowid, "UROWID - - - - - - - - -", "UROWID"},
        TypeCase{u"hr.address_t", lfdGeneric, "address_t - - - - - - - - -", "address_t"},
        TypeCase{u"ROWID", lfdGeneric, "ROWID - - - - - - - - -", "ROWID"}));

class BadDatatypeTest : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(BadDatatypeTest, IsASyntaxError)
{
    auto p = ParseOracle(u"SELECT CAST(a AS " + std::u16string(GetParam()) + u") FROM t");
    EXPECT_NE(p->result, 0) << Utf8(GetParam());
}

// Several of these sit next to an accepted form: NUMBER takes a scale of -2 but not +2, DECIMAL
// takes neither a negative scale nor the star, and a type name may have two parts but not three.
// An interval can't mix day with month.
INSTANTIATE_TEST_SUITE_P(Types, BadDatatypeTest,
                         ::testing::Values(u"NUMBER(10, +2)", u"DECIMAL(10, -2)", u"VARCHAR2(10.5)", u"CHAR VARYING VARYING",
                                           u"INTERVAL DAY TO MONTH", u"INTERVAL YEAR TO MONTH(2)", u"a.b.c",
                                           u"DECIMAL(*, 2)"));

TEST(OracleDatatype, TypecastKeepsArrayBoundsInOrder)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE x TYPECAST NUMBER[][10] = y");
    ASSERT_EQ(p->result, 0);
    // TYPECAST groups before the comparison, so the condition is the = node and the cast with its
    // type is the left side of it.
    TLzCustomExpression* cast = AsExpr(AsExpr(p->Where())->lexpr);
    ASSERT_EQ(cast->oper, Expr_Other);
    EXPECT_EQ(cast->opname->SourceCode, u"TYPECAST");
    auto* type = dynamic_cast<TLz_TypeName*>(AsExpr(cast->rexpr)->lexpr);
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->arrayBounds, nullptr);
    // Both bracket pairs must give an entry, the empty one included, or the second bound would
    // move to the first place.
    ASSERT_EQ(type->arrayBounds->Count(), 2);
    auto* first = dynamic_cast<TLzValue*>(type->arrayBounds->NodeAt(0));
    auto* second = dynamic_cast<TLzValue*>(type->arrayBounds->NodeAt(1));
    ASSERT_TRUE(first && second);
    // An empty [] is stored as a value without a source token, so code reading the bounds must
    // expect null here. T would print it as "-".
    EXPECT_EQ(first->SourceToken, nullptr);
    EXPECT_EQ(T(second->SourceToken), "10");
    EXPECT_EQ(second->Nodetype(), T_Integer);
}

// Shared by the comma form of TRANSLATE and the USING form, which are the same function type.
struct TranslateCase {
    const char16_t* call;
    const char* args;  // the arguments with the separator stored before each later one
};

class TranslateTest : public ::testing::TestWithParam<TranslateCase> {};

TEST_P(TranslateTest, KeepsItsArguments)
{
    auto p = ParseOracle(u"SELECT " + std::u16string(GetParam().call) + u" FROM t");
    ASSERT_EQ(p->result, 0) << Utf8(GetParam().call);
    TLz_FuncCall* call = FirstCall(*p);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->FuncType, fntTranslate);
    std::string args;
    for (int i = 0; i < call->args->Count(); ++i) {
        // The separator is stored on the argument that follows it, so the first argument has none
        // to read. For TRANSLATE(s, 'ab', 'cd') the loop builds s, then ,'ab' and then ,'cd'.
        if (i > 0)
            args += T(call->args->Items(i).tokenBefore());
        args += Utf8(call->args->NodeAt(i)->AsText());
    }
    EXPECT_EQ(args, GetParam().args);
}

// In the USING form the character set isn't counted as an argument, so only s is left in the list.
INSTANTIATE_TEST_SUITE_P(Calls, TranslateTest,
                         ::testing::Values(TranslateCase{u"TRANSLATE(s, 'ab', 'cd')", "s,'ab','cd'"},
                                           TranslateCase{u"TRANSLATE(s USING NCHAR_CS)", "s"}));

// ------------------------------------------------------------------ KEEP and WITHIN GROUP

struct AnalyticCase {
    const char16_t* call;
    // Which of the three clauses must be present; each flag is compared with a null check on the
    // analytic node, so an unexpected clause fails as well as a missing one.
    bool keep, over, within;
    const char* keepText;  // the KEEP node's text, or ""
};

class AggregateClauseTest : public ::testing::TestWithParam<AnalyticCase> {};

TEST_P(AggregateClauseTest, FillsTheAnalyticNode)
{
    const AnalyticCase& c = GetParam();
    auto p = ParseOracle(u"SELECT " + std::u16string(c.call) + u" FROM t");
    ASSERT_EQ(p->result, 0) << Utf8(c.call);
    TLz_FuncCall* call = FirstCall(*p);
    ASSERT_NE(call, nullptr);
    // KEEP, WITHIN GROUP and OVER all hang on this one node, so it must exist even for a call that
    // has no OVER.
    TLz_AnalyticFunction* a = call->analyticFunction();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->_ndKeepDenseRank != nullptr, c.keep);
    EXPECT_EQ(a->_stOver != nullptr, c.over);
    EXPECT_EQ(a->_stWithin != nullptr, c.within);
    // The text is compared only when KEEP is expected; the other rows leave keepText empty and it
    // isn't read.
    if (c.keep) {
        auto* keep = dynamic_cast<TLz_KeepDenseRankClause*>(a->_ndKeepDenseRank);
        ASSERT_NE(keep, nullptr);
        EXPECT_EQ(Utf8(keep->AsText()), c.keepText);
        EXPECT_EQ(keep->DoParse(nullptr), 0);
    }
}

// The KEEP text stops at its own closing parenthesis, so a following OVER clause isn't part of it.
// It is rebuilt with blanks inside the parentheses and after commas: ORDER BY a,b comes back as
// ORDER BY a, b.
INSTANTIATE_TEST_SUITE_P(
    Calls, AggregateClauseTest,
    ::testing::Values(
        AnalyticCase{u"MAX(sal) KEEP (DENSE_RANK LAST ORDER BY hiredate)", true, false, false,
                     "KEEP ( DENSE_RANK LAST ORDER BY hiredate )"},
        AnalyticCase{u"MIN(x) KEEP (DENSE_RANK FIRST ORDER BY a,b) OVER (PARTITION BY d)", true, true, false,
                     "KEEP ( DENSE_RANK FIRST ORDER BY a, b )"},
        AnalyticCase{u"MIN(x) KEEP (DENSE_RANK FIRST ORDER SIBLINGS BY a DESC) OVER (ORDER BY d ROWS 2 PRECEDING)",
                     true, true, false, "KEEP ( DENSE_RANK FIRST ORDER SIBLINGS BY a DESC )"},
        AnalyticCase{u"LISTAGG(x, ',') WITHIN GROUP (ORDER BY x)", false, false, true, ""},
        AnalyticCase{u"LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) OVER (PARTITION BY d)", false, true, true, ""},
        AnalyticCase{u"PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x DESC) OVER ()", false, true, true, ""}));

class AggregateErrorTest : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(AggregateErrorTest, IsASyntaxError)
{
    auto p = ParseOracle(u"SELECT " + std::u16string(GetParam()) + u" FROM t");
    EXPECT_NE(p->result, 0) << Utf8(GetParam());
}

// After WITHIN GROUP the OVER clause may be empty or hold PARTITION BY, as the rows above show,
// but not ORDER BY. KEEP needs FIRST or LAST, and TRIM and CAST take no OVER at all. TRANSLATE
// with only two arguments is refused too.
INSTANTIATE_TEST_SUITE_P(Calls, AggregateErrorTest,
                         ::testing::Values(u"LISTAGG(x) WITHIN GROUP (ORDER BY x) OVER (ORDER BY y)",
                                           u"MAX(x) KEEP (DENSE_RANK ORDER BY y)", u"TRIM(s) OVER ()",
                                           u"TRANSLATE(s, 'ab')",
                                           u"CAST(a AS NUMBER) OVER ()"));

// Collects the source tokens met on a walk, in visiting order, with one blank after each. Visited
// objects that aren't tokens add nothing.
class RecordingVisitor : public TLzVisitorAbs {
public:
    void Execute(TLzVisitedAbs* v) override
    {
        // The base class still gets every visited object, so its own handling is kept and the
        // recording is only added to it.
        TLzVisitorAbs::Execute(v);
        if (auto* t = dynamic_cast<TSourceToken*>(v))
            words += Utf8(t->SourceCode) + " ";
    }
    std::string words;
};

TEST(OracleKeepClause, VisitsItsWordsInTextOrderAndNothingWhenStopped)
{
    auto p = ParseOracle(u"SELECT MAX(sal) KEEP (DENSE_RANK FIRST ORDER BY a, b) FROM t");
    ASSERT_EQ(p->result, 0);
    // This chain has no null checks, so the statement must keep a KEEP clause in its first column.
    TLz_Node* keep = FirstCall(*p)->analyticFunction()->_ndKeepDenseRank;
    RecordingVisitor v;
    keep->Iterate(&v);
    // The comma is a token of its own here, so it stands between blanks, unlike in the clause's
    // text, and the string ends with the blank after the last parenthesis.
    EXPECT_EQ(v.words, "KEEP ( DENSE_RANK FIRST ORDER BY a , b ) ");
    RecordingVisitor stopped;
    // With the flag cleared beforehand, the same clause that gave all its words above must give
    // none.
    stopped.ContinueVisiting = false;
    keep->Iterate(&stopped);
    EXPECT_EQ(stopped.words, "");
}

// ------------------------------------------------------------------ grouping operators

struct GroupingCase {
    const char16_t* groupBy;
    const char* shape;  // of the first GROUP BY item's expression
};

class GroupingTest : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(GroupingTest, BuildsOneGroupItemPerOperator)
{
    auto p = ParseOracle(u"SELECT a FROM t GROUP BY " + std::u16string(GetParam().groupBy));
    ASSERT_EQ(p->result, 0) << Utf8(GetParam().groupBy);
    ASSERT_NE(p->Query()->groupClause, nullptr);
    // Only the first item is looked at, so for "( ), a" the expected shape is just the empty set
    // and the item a is checked only by being accepted.
    auto* item = dynamic_cast<TLzGroupByItem*>(p->Query()->groupClause->NodeAt(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Shape(item->_ndExpr), GetParam().shape);
}

// An operator keeps its parenthesised list as its left side and leaves the right side empty.
// Longer lists nest to the right: in GROUPING SETS ((a, b), a, ()) the outer Comma holds (a, b)
// and a second Comma of a and (). The name grouping followed by (a) is a plain function call, not
// an operator.
INSTANTIATE_TEST_SUITE_P(
    GroupBy, GroupingTest,
    ::testing::Values(GroupingCase{u"ROLLUP (a, b)", "Rollup((Comma(a,b)),)"},
                      GroupingCase{u"CUBE (a, CUBE (b))", "Cube((Comma(a,Cube((b),))),)"},
                      GroupingCase{u"GROUPING SETS ((a, b), a, ())", "GroupingSets((Comma((Comma(a,b)),Comma(a,()))),)"},
                      GroupingCase{u"grouping(a)", "FuncCall(grouping(a),)"},
                      // the empty grouping set on its own: one group of every row
                      GroupingCase{u"()", "()"},
                      GroupingCase{u"( ), a", "()"}));

// ------------------------------------------------------------------ formatted text


TEST(OracleTypesFormatted, EveryWordIsKept)
{
    // One library instance formats all the texts. The load check comes first so that a missing
    // library gives one clear failure instead of one for each text.
    TidewellLibrary lib(TIDEWELL_LIBRARY);
    ASSERT_TRUE(lib.Loaded());
    for (const char16_t* text :
         {u"select cast(a as number(10,2)), cast(b as varchar2(20 char)) x from t",
          u"select cast(d as timestamp(6) with local time zone), cast(i as interval day(2) to second(6)) from t",
          u"select max(sal) keep (dense_rank last order by hiredate) over (partition by dept) from emp",
          u"select listagg(ename, ',') within group (order by ename) from emp group by deptno",
          u"select translate(s using nchar_cs), translate(s, 'ab', 'cd') from t",
          u"select a, b, sum(c) from t group by grouping sets ((a, b), a, ()), rollup (a, cube (b))",
          u"select count(*) from t group by () having count(*) > 0 union all select sum(a) from u group by a, ()"}) {
        const std::u16string out = lib.Format(text);
        EXPECT_NE(out.rfind(u"-- not a valid SQL clause", 0), 0u) << Utf8(text);
        // Both texts go through the same Squeeze before they are compared, and on a mismatch the
        // message shows the formatted output, not the input.
        EXPECT_EQ(Squeeze(out), Squeeze(text)) << Utf8(out);
    }
}

}  // namespace
