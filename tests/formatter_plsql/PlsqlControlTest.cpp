// IF, the loops, FORALL and CASE: what the grammar builds for each form, the expression forms
// of PL/SQL, and lines that start with a SQL*Plus word inside a unit.
#include <gtest/gtest.h>

#include "DmlTestSupport.h"
#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCase.h"
#include "dialects/oracle/plsql/PlsqlControl.h"
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"
#include "tree/Expression.h"

namespace {

// Gives the first statement of the outermost block, or null when there is no unit, the root is not
// a block, or its statement section is absent or empty. The tests put the result straight into a
// dynamic_cast, which turns null into null, so their one ASSERT_NE covers both a missing statement
// and one of another class.
TLz_Node* FirstOfBlock(ParsedUnit& u)
{
    auto* b = u.unit ? dynamic_cast<TLzPlsql_Block*>(u.unit->Root()) : nullptr;
    return b && b->_procSect && b->_procSect->Count() > 0 ? b->_procSect->NodeAt(0) : nullptr;
}

void ExpectParsed(ParsedUnit& u, const std::u16string& text)
{
    // The next lines dereference the unit, so a null one has to stop here. ASSERT_NE returns from
    // this helper only: the calling test goes on, and relies on FirstOfBlock accepting a unit that
    // is null.
    ASSERT_NE(u.unit, nullptr) << Utf8(text);
    EXPECT_EQ(u.unit->ErrorCount(), 0) << Utf8(text) << "\n" << ErrorText(*u.unit);
    // The parse result is checked apart from the error count: a text passes only when both are 0.
    EXPECT_EQ(u.parseResult, 0) << Utf8(text);
}

// Formats, keeps every token, is laid out (not kept as typed) and formats to itself.
void ExpectFormatsStably(const std::u16string& text)
{
    const std::u16string answer = FormatOracle(text);
    // The texts given to this helper start with "BEGIN " and have no line breaks, with the keyword
    // already in capitals. Capitals would therefore prove nothing, but a line break right after
    // BEGIN can only come from the layout.
    EXPECT_NE(answer.find(u"BEGIN\r\n"), std::u16string::npos) << Utf8(answer);
    // One empty set of settings: the script is run once, with nothing overridden.
    const TIniSettings defaults[] = {{}};
    ExpectScriptsFormatWhole({text}, defaults);
}

}  // namespace

// The header alone decides the loop's number: 1 for a bare LOOP, 2 for WHILE, 3 and 4 for a range
// forwards and in reverse, 5 for a query in parentheses, 7 and 8 for a named cursor with and
// without parentheses.
TEST(PlsqlControl, LoopFormsGiveTheirLoopType)
{
    struct Case {
        const char16_t* text;
        int looptype;
        // Kept apart from the loop type because type 7 occurs both ways: c(1, 'x') has an argument
        // list, while c() is still type 7 by its parentheses but leaves _expr_list null.
        bool hasArgs;
    };
    const Case cases[] = {
        {u"BEGIN LOOP NULL; END LOOP; END;", 1, false},
        {u"BEGIN WHILE i < 10 LOOP i := i + 1; END LOOP; END;", 2, false},
        {u"BEGIN FOR i IN 1 .. 10 LOOP NULL; END LOOP; END;", 3, false},
        {u"BEGIN FOR i IN REVERSE 1..n LOOP NULL; END LOOP; END;", 4, false},
        {u"BEGIN FOR r IN (SELECT a FROM t) LOOP NULL; END LOOP; END;", 5, false},
        {u"BEGIN FOR r IN c(1, 'x') LOOP NULL; END LOOP; END;", 7, true},
        {u"BEGIN FOR r IN c() LOOP NULL; END LOOP; END;", 7, false},
        {u"BEGIN FOR r IN c LOOP NULL; END LOOP; END;", 8, false},
    };
    for (const Case& c : cases) {
        ParsedUnit u(c.text);
        ExpectParsed(u, c.text);
        auto* loop = dynamic_cast<TLzPlsql_LoopStmt*>(FirstOfBlock(u));
        // A failed ASSERT ends the whole test, so later rows are not tried; the EXPECT lines below
        // let the remaining checks and rows run. The text in the message tells which row failed.
        ASSERT_NE(loop, nullptr) << Utf8(c.text);
        EXPECT_EQ(loop->_looptype, c.looptype) << Utf8(c.text);
        EXPECT_EQ(loop->_expr_list != nullptr, c.hasArgs) << Utf8(c.text);
        // The flag repeats what type 4 says, and the two must agree: REVERSE 1..n sets it, and the
        // forward range 1 .. 10 must leave it false.
        EXPECT_EQ(loop->_isreverse, c.looptype == 4);
        ASSERT_NE(loop->EndKeyword(), nullptr);
        EXPECT_EQ(Utf8(loop->EndKeyword()->SourceCode), "END");
        // Every row has exactly one statement in its body, so the count shows that the body
        // reached the loop's own section and that END LOOP was not counted with it.
        EXPECT_EQ(loop->loopprocsect->Stmts().Count(), 1) << Utf8(c.text);
    }
}

TEST(PlsqlControl, LabelledLoopKeepsItsEndLabel)
{
    ParsedUnit u(u"BEGIN <<outer>> FOR i IN 1..3 LOOP EXIT outer WHEN i = 2; CONTINUE WHEN i = 1; END LOOP outer; END;");
    ExpectParsed(u, u"labelled loop");
    // The loop itself must be the block's first statement: <<outer>> belongs to the loop that
    // follows it and does not stand as a statement of its own.
    auto* loop = dynamic_cast<TLzPlsql_LoopStmt*>(FirstOfBlock(u));
    ASSERT_NE(loop, nullptr);
    // The name before FOR and the one after END LOOP are held in two separate fields, each checked
    // for null before its text is read. The "outer" in EXIT outer is part of a statement in the
    // body and fills neither.
    ASSERT_NE(loop->_opt_labelname, nullptr);
    EXPECT_EQ(Utf8(loop->_opt_labelname->SourceCode), "outer");
    ASSERT_NE(loop->_header_label_name, nullptr);
    EXPECT_EQ(Utf8(loop->_header_label_name->SourceCode), "outer");
}

TEST(PlsqlControl, IfKeepsItsArms)
{
    ParsedUnit u(u"BEGIN IF a THEN x := 1; ELSIF b THEN x := 2; ELSIF c THEN x := 3; y := 4; ELSE NULL; END IF; END;");
    ExpectParsed(u, u"if");
    auto* s = dynamic_cast<TLzPlsql_IfStmt*>(FirstOfBlock(u));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->_elsif_list, nullptr);
    // The list holds the ELSIF arms alone: b and c give 2, while the IF arm with condition a and
    // the ELSE are kept elsewhere.
    ASSERT_EQ(s->_elsif_list->Count(), 2);
    // Positions count from 0, so 1 is the arm of c. It is the one arm with two statements, x := 3
    // and y := 4, which tells it from the arm of b.
    auto* second = dynamic_cast<TLzPlsql_ElsifStmt*>(s->_elsif_list->NodeAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->procsect->Stmts().Count(), 2);
    ASSERT_NE(s->_else_stmt_list, nullptr);
    EXPECT_EQ(s->elseprocsect->Stmts().Count(), 1);
}

// INDICES OF ... BETWEEN takes simple bounds, so the AND between them is not read as a
// condition and the form parses.
TEST(PlsqlControl, ForallBoundsForms)
{
    struct Case {
        const char16_t* text;
        // Each flag stands for an optional keyword whose token pointer is null when the keyword is
        // not written. The plain range 1 .. v.COUNT sets none of them, and SAVE EXCEPTIONS is
        // independent of the way the bounds are given.
        bool indices, values, between, save;
    };
    const Case cases[] = {
        {u"BEGIN FORALL i IN 1 .. v.COUNT INSERT INTO t VALUES (v(i)); END;", false, false, false, false},
        {u"BEGIN FORALL i IN INDICES OF v BETWEEN lo + 1 AND hi DELETE FROM t WHERE id = v(i); END;", true, false, true, false},
        {u"BEGIN FORALL i IN VALUES OF idx SAVE EXCEPTIONS UPDATE t SET a = 1 WHERE id = v(i); END;", false, true, false, true},
        {u"BEGIN FORALL i IN INDICES OF v EXECUTE IMMEDIATE 'delete from t where id = :1' USING v(i); END;", true, false,
         false, false},
    };
    for (const Case& c : cases) {
        ParsedUnit u(c.text);
        ExpectParsed(u, c.text);
        auto* f = dynamic_cast<TLzPlsql_ForallStmt*>(FirstOfBlock(u));
        ASSERT_NE(f, nullptr) << Utf8(c.text);
        ASSERT_NE(f->bounds_clause, nullptr);
        EXPECT_EQ(f->bounds_clause->_stIndices != nullptr, c.indices) << Utf8(c.text);
        EXPECT_EQ(f->bounds_clause->_stValues != nullptr, c.values) << Utf8(c.text);
        EXPECT_EQ(f->bounds_clause->_stBetween != nullptr, c.between) << Utf8(c.text);
        EXPECT_EQ(f->_stSave != nullptr, c.save) << Utf8(c.text);
        // The statement that FORALL repeats has the same class in every row, whether it is INSERT,
        // DELETE, UPDATE or EXECUTE IMMEDIATE.
        EXPECT_NE(dynamic_cast<TLzPlsql_SqlStmt*>(f->_selectstmt), nullptr) << Utf8(c.text);
        if (c.between) {
            ASSERT_NE(f->bounds_clause->_ndLowerBound, nullptr);
            // Grouped shows how far the bound reaches. "(lo + 1)" means it ended before AND; had
            // AND been taken as an operator, hi would be inside the bound as well.
            EXPECT_EQ(Utf8(Grouped(f->bounds_clause->_ndLowerBound)), "(lo + 1)");
        }
        ExpectFormatsStably(c.text);
    }
}

TEST(PlsqlControl, CaseArmsHoldStatementsOrExpressions)
{
    ParsedUnit u(u"BEGIN CASE x WHEN 1 THEN a := 1; b := 2; WHEN 2 THEN NULL; ELSE y := CASE WHEN z THEN 1 ELSE 2 END; "
                 u"END CASE; END;");
    ExpectParsed(u, u"case");
    auto* s = dynamic_cast<TLzPlsql_CaseStmt*>(FirstOfBlock(u));
    ASSERT_NE(s, nullptr);
    // The CASE statement wraps the same node class that a CASE expression uses. What differs is
    // where an arm keeps its content: a statement list in the one, a single expression in the
    // other, with the unused side null.
    auto* c = dynamic_cast<TLzPlsql_CaseExpr*>(s->_expr);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->_case_arg, nullptr);
    ASSERT_EQ(c->_when_clause_list->Count(), 2);
    auto* first = dynamic_cast<TLzPlsql_CaseExprWhenClause*>(c->_when_clause_list->NodeAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_thenexpr, nullptr);
    // The arm WHEN 1 runs up to the next WHEN, so both a := 1 and b := 2 belong to it.
    EXPECT_EQ(first->procsect->Stmts().Count(), 2);
    ASSERT_NE(c->_case_default, nullptr);
    EXPECT_EQ(c->_elseexpr, nullptr);
    ASSERT_EQ(c->casedefaultprocsect->Stmts().Count(), 1);
    // The ELSE statement's right side is a CASE expression whose arms hold expressions.
    auto* assign = dynamic_cast<TLzPlsql_AssignStmt*>(c->casedefaultprocsect->Stmts().GetStatement(0));
    ASSERT_NE(assign, nullptr);
    // Here the node sits directly on the right side of the assignment, with no CASE statement
    // around it, and its arms must fill _thenexpr and _elseexpr instead of statement lists.
    auto* inner = dynamic_cast<TLzPlsql_CaseExpr*>(assign->_rightside);
    ASSERT_NE(inner, nullptr);
    auto* arm = dynamic_cast<TLzPlsql_CaseExprWhenClause*>(inner->_when_clause_list->NodeAt(0));
    ASSERT_NE(arm, nullptr);
    EXPECT_NE(arm->_thenexpr, nullptr);
    EXPECT_EQ(arm->_stmt_list, nullptr);
    EXPECT_NE(inner->_elseexpr, nullptr);
}

// A CASE node parsed under something that is not a statement has no statement lists to parse:
// the walk is a check, not a failed cast.
TEST(PlsqlControl, CaseNodeParsedWithoutStatementDoesNothing)
{
    TLzPlsql_CaseExpr c;
    // Both pointers are null, so a walk that used either without a check would crash here. The
    // section for the default arm must exist even on a node the grammar never filled, as the next
    // line reads it.
    c.doParse(nullptr, elUnknown, true, nullptr);
    EXPECT_EQ(c.casedefaultprocsect->Stmts().Count(), 0);
}

// In PL/SQL a comparison is a value that may be compared again: the check accepts the chain
// that the grammar grouped, and the unit is laid out.
TEST(PlsqlControl, ChainedComparisonsAreNotReported)
{
    // The chains stand in the three places tried here, an assignment, an IF condition and a
    // RETURN, and use <, = and LIKE. A chain reported as an error would show in the error count of
    // ExpectParsed.
    for (const char16_t* text : {u"BEGIN b := a < b < c; END;", u"BEGIN b := a = b = c; IF a < b < c THEN NULL; END IF; END;",
                                 u"BEGIN RETURN x LIKE y LIKE z; END;"}) {
        ParsedUnit u(text);
        ExpectParsed(u, text);
        ExpectFormatsStably(text);
    }
}

TEST(PlsqlControl, ExpressionFormsParseAndFormat)
{
    // These forms are checked for parsing without errors and for a stable layout, not for the
    // nodes they build. The last text holds whole SQL statements instead of expressions.
    const char16_t* texts[] = {
        u"BEGIN t := ts AT LOCAL; u := ts AT TIME ZONE 'UTC'; END;",
        u"BEGIN IF o IS OF (ONLY emp_t, person_t) OR o IS NOT OF TYPE (dept_t) THEN NULL; END IF; END;",
        u"BEGIN IF x > ANY (1, 2) AND y = ALL (SELECT a FROM t) AND z < SOME (3) THEN NULL; END IF; END;",
        u"BEGIN IF (a, b) IN (SELECT x, y FROM t) AND (a, b) OVERLAPS (c, d) THEN NULL; END IF; END;",
        u"BEGIN y := EXTRACT(YEAR FROM SYSDATE); s := TRIM(LEADING ' ' FROM s) || TRIM(s); END;",
        u"BEGIN OPEN c FOR SELECT CURSOR(SELECT 1 FROM dual) FROM dual; r := f(CURSOR(SELECT a FROM t)); END;",
        u"BEGIN n := (o).name; m := (o).area(2) + (p).reset(); v := a(1)(2); w := a(1, 2)(3); END;",
        u"BEGIN p := NEW point_t(1, 2); q := PRIOR x; END;",
        u"BEGIN TRUNCATE TABLE tmp_rows; LOCK TABLE t IN EXCLUSIVE MODE NOWAIT; SET TRANSACTION READ ONLY; COMMIT; END;",
    };
    for (const char16_t* text : texts) {
        ParsedUnit u(text);
        ExpectParsed(u, text);
        ExpectFormatsStably(text);
    }
}

// Inside a unit, a line that starts with a SQL*Plus word (EXIT, R) after a line ending in ";"
// is PL/SQL: laid out one statement per line the text stays valid and keeps its statements.
TEST(PlsqlControl, SqlplusWordsInsideAUnitArePlsql)
{
    // In the input "exit when" follows another statement on its line; the layout moves it to the
    // start of a line after one ending in ";", just where a SQL*Plus command could begin. The exit
    // after "/" lies outside the unit, so it stays in lower case while the two inside become EXIT.
    const std::u16string text =
        u"begin\n  loop\n    r := r + 1; exit when r > 3;\n    exit;\n  end loop;\nend;\n/\nexit\n";
    const std::u16string answer = FormatOracle(text);
    EXPECT_EQ(Utf8(answer), Utf8(Lines({u"BEGIN", u"  LOOP", u"    r := r + 1;", u"", u"    EXIT WHEN r > 3;", u"",
                                        u"    EXIT;", u"  END LOOP;", u"END;", u"", u"/", u"exit"})));
    const TIniSettings defaults[] = {{}};
    // The second formatting reads the laid-out text, where both EXIT lines now follow a line
    // ending in ";", so a wrong reading of them would surface here.
    ExpectScriptsFormatWhole({text}, defaults);
}


namespace {

// Empty because the cases share no set-up: each Golden carries its own input and expected lines.
class PlsqlControlGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(PlsqlControlGolden, Formats) { ExpectGolden(GetParam()); }

// The inputs are single lines in lower case, so every capital and line break expected comes from
// the layout. A blank line separates statements but does not follow the last one: "i := i + 1;"
// has one after it, "EXIT outer WHEN i > 10;" before END LOOP has none. A call with arguments gets
// a capital, as in Show(r.ename), but p_a without them and the cursor c_emp(10) in a FOR header do
// not. In the CASE expression WHEN stands two columns right of CASE, and END right under it.
INSTANTIATE_TEST_SUITE_P(
    Control, PlsqlControlGolden,
    ::testing::Values(
        Golden{"IfElsifElse",
               u"begin if v_sal > 5000 then v_band := 'high'; elsif v_sal > 2000 then v_band := 'mid'; "
               u"elsif v_sal is null then raise e_missing; else v_band := 'low'; v_flag := true; log_it(v_band); end if; end;",
               {},
               Lines({u"BEGIN", u"  IF v_sal > 5000 THEN", u"    v_band := 'high';", u"  ELSIF v_sal > 2000 THEN",
                      u"    v_band := 'mid';", u"  ELSIF v_sal IS NULL THEN", u"    RAISE e_missing;", u"  ELSE",
                      u"    v_band := 'low';", u"", u"    v_flag := true;", u"", u"    Log_it(v_band);", u"  END IF;",
                      u"END;"})},
        Golden{"IfThenBlock",
               u"begin if x then begin a := 1; end; end if; end;",
               {},
               Lines({u"BEGIN", u"  IF x THEN", u"    BEGIN", u"      a := 1;", u"    END;", u"  END IF;", u"END;"})},
        Golden{"Loops",
               u"begin <<outer>> loop i := i + 1; exit outer when i > 10; end loop outer; "
               u"while i > 0 and not done loop i := i - 1; end loop; "
               u"for k in reverse 1 .. n loop total := total + k; end loop; "
               u"for r in (select empno, ename from emp where deptno = 10) loop show(r.ename); end loop; "
               u"for r in c_emp(10) loop null; end loop; end;",
               {},
               Lines({u"BEGIN", u"  <<outer>>", u"  LOOP", u"    i := i + 1;", u"", u"    EXIT outer WHEN i > 10;",
                      u"  END LOOP outer;", u"", u"  WHILE i > 0", u"        AND NOT done LOOP", u"    i := i - 1;",
                      u"  END LOOP;", u"", u"  FOR k IN REVERSE 1 .. n LOOP", u"    total := total + k;",
                      u"  END LOOP;", u"", u"  FOR r IN (SELECT empno,", u"                   ename",
                      u"            FROM   emp", u"            WHERE  deptno = 10) LOOP", u"    Show(r.ename);",
                      u"  END LOOP;", u"", u"  FOR r IN c_emp(10) LOOP", u"    NULL;", u"  END LOOP;", u"END;"})},
        Golden{"Forall",
               u"begin forall i in 1 .. v_ids.count save exceptions insert into t (id) values (v_ids(i)); "
               u"forall i in indices of v_ids between 2 and 9 delete from t where id = v_ids(i); end;",
               {},
               Lines({u"BEGIN", u"  FORALL i IN 1 .. v_ids.count SAVE EXCEPTIONS", u"    INSERT INTO t",
                      u"                (id)", u"    VALUES      (V_ids(i));", u"",
                      u"  FORALL i IN INDICES OF v_ids BETWEEN 2 AND 9", u"    DELETE FROM t",
                      u"    WHERE  id = V_ids(i);", u"END;"})},
        Golden{"CaseStatement",
               u"begin case v_kind when 'A' then p_a; when 'B' then p_b; p_c; else null; end case; "
               u"<<sel>> case when x > 1 then y := 1; end case sel; end;",
               {},
               Lines({u"BEGIN", u"  CASE v_kind", u"    WHEN 'A' THEN", u"      p_a;", u"    WHEN 'B' THEN",
                      u"      p_b;", u"", u"      p_c;", u"    ELSE", u"      NULL;", u"  END CASE;", u"",
                      u"  <<sel>>", u"  CASE", u"    WHEN x > 1 THEN", u"      y := 1;", u"  END CASE sel;", u"END;"})},
        Golden{"CaseExpression",
               u"begin v := case when a = 1 then 'one' when a = 2 then 'two' else 'many' end; end;",
               {},
               Lines({u"BEGIN", u"  v := CASE", u"         WHEN a = 1 THEN 'one'", u"         WHEN a = 2 THEN 'two'",
                      u"         ELSE 'many'", u"       END;", u"END;"})}),
    GoldenName);

}  // namespace

// The texts the classes give off the formatting road: headers on one line, bodies indented by
// IndentLen, the arms of CASE by two blanks.
TEST(PlsqlControl, TextsOfTheControlStatements)
{
    // The comparison is exact, so blanks count. The range typed as "1 .. n" comes back as "1..n",
    // unlike in the formatted output, and a WHEN arm has two blanks after THEN where ELSE has one.
    struct Case {
        const char16_t* text;
        const char16_t* asText;
    };
    const Case cases[] = {
        {u"BEGIN IF a THEN x := 1; ELSIF b THEN NULL; ELSE y := 2; END IF; END;",
         u"IF a THEN\r\n  x := 1;\r\nELSIF b THEN\r\n  NULL;\r\nELSE\r\n  y := 2;\r\nEND IF;"},
        {u"BEGIN FOR i IN REVERSE 1 .. n LOOP NULL; END LOOP; END;", u"FOR i IN REVERSE 1..n LOOP\r\n  NULL;\r\nEND LOOP;"},
        {u"BEGIN WHILE go LOOP NULL; END LOOP; END;", u"WHILE go LOOP\r\n  NULL;\r\nEND LOOP;"},
        {u"BEGIN CASE WHEN a THEN NULL; ELSE x := 1; END CASE; END;",
         u"CASE\r\n  WHEN a THEN  NULL;\r\n  ELSE x := 1;\r\nEND CASE;"},
    };
    for (const Case& c : cases) {
        ParsedUnit u(c.text);
        ExpectParsed(u, c.text);
        // The text is taken from the statement and not from the block, so the expected strings
        // have no BEGIN or END around them and their first line starts at column 0.
        TLz_Node* s = FirstOfBlock(u);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Utf8(s->AsText()), Utf8(c.asText)) << Utf8(c.text);
    }
}
