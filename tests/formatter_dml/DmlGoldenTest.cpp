// Golden texts of INSERT, UPDATE, DELETE and MERGE formatted through the library entry under the
// defaults and under the settings their layout reads.
#include <gtest/gtest.h>

#include "DmlTestSupport.h"

namespace {

// The fixture holds no state and needs no set-up: a case is wholly described by its Golden row,
// which gives a name, the SQL to format, the settings to change and the expected text built from
// lines. One fixture serves the three tables below, so they share one test body and differ only in
// their rows and in the prefix they are instantiated under. A new layout case is a new row, not a
// new test.
class DmlGolden : public ::testing::TestWithParam<Golden> {};

// GoogleTest runs this body once for each row of each table instantiated for the fixture, and
// every run gets its own fixture object. Rows therefore cannot rely on an earlier row having run.
// That is why the case that formats already formatted INSERT text spells that text out as its
// input instead of taking it from the row before it.
TEST_P(DmlGolden, FormatsAsExpected)
{
    // The whole row is handed over, so input, settings and expected text stay together. For
    // update_keywords_right the input is a one-line UPDATE with KeywordAlign set to 1, and the
    // expected lines put three blanks before SET and one before WHERE: 3 + 3 and 1 + 5 both end at
    // column 6, the width of UPDATE. A row with empty braces for its settings changes none of
    // them.
    ExpectGolden(GetParam());
}

// INSERT: the column list's "(" starts a line under the table name, the lists are stacked and
// continue one column right of their "("; VALUES starts a line padded to the width of the verb
// (INSERT INTO: 11, INSERT: 6).
const Golden kInsert[] = {
    // Written against its parenthesis VALUES pads as if a blank followed (formats to itself).
    {"insert_values_against_parenthesis",
     u"insert into t (a) values(1)",
     {},
     Lines({u"INSERT INTO t", u"            (a)", u"VALUES      (1)"})},
    {"insert_values_against_parenthesis_formatted_again",
     u"INSERT INTO t\n            (a)\nVALUES      (1)",
     {},
     Lines({u"INSERT INTO t", u"            (a)", u"VALUES      (1)"})},
    {"insert_default",
     u"insert into t (a, b) values (1, 2)",
     {},
     Lines({u"INSERT INTO t", u"            (a,", u"             b)", u"VALUES      (1,", u"             2)"})},
    {"insert_parenthesis_in_separate_line",
     u"insert into t (a, b) values (1, 2)",
     {{"InsertParenthesisInSeparateLine", "1"}},
     Lines({u"INSERT INTO t", u"(", u"  a,", u"  b", u")", u"VALUES      (", u"  1,", u"  2)"})},
    {"insert_without_column_list",
     u"insert into t values (1, 'x')",
     {},
     Lines({u"INSERT INTO t", u"VALUES      (1,", u"             'x')"})},
    {"insert_lists_wrapped",
     u"insert into t (a, b, c) values (1, 2, 3)",
     {{"InsertColumnListStyle", "1"}, {"InsertValueListStyle", "1"}},
     Lines({u"INSERT INTO t", u"            (a,b,c)", u"VALUES      (1,2,3)"})},
    {"insert_two_columns_per_line",
     u"insert into t (a, b, c) values (1, 2, 3)",
     {{"InsertColumnsPerLine", "2"}},
     Lines({u"INSERT INTO t", u"            (a,b,", u"             c)", u"VALUES      (1,2,", u"             3)"})},
    {"insert_hint_keeps_width_11",
     u"insert /*+ APPEND */ into t values (1)",
     {},
     Lines({u"INSERT /*+ APPEND */ INTO t", u"VALUES      (1)"})},
    {"insert_select",
     u"insert into t (a) select x from u where y = 1",
     {},
     Lines({u"INSERT INTO t", u"            (a)", u"SELECT x", u"FROM   u", u"WHERE  y = 1"})},
    {"insert_all",
     u"insert all into t (a) values (1) into u values (2) select * from dual",
     {},
     Lines({u"INSERT ALL", u"INTO t (a)", u"VALUES (1)", u"INTO u", u"VALUES (2)", u"SELECT *", u"FROM   dual"})},
    {"insert_first_when_arms",
     u"insert first when x > 1 then into t values (x) when x < 0 then into u values (x) else into v values (x) "
     u"select x from s",
     {},
     Lines({u"INSERT FIRST", u"WHEN x > 1 THEN", u"INTO t", u"VALUES (x)", u"WHEN x < 0 THEN", u"INTO u",
            u"VALUES (x)", u"ELSE", u"INTO v", u"VALUES (x)", u"SELECT x", u"FROM   s"})},
    {"insert_values_right_aligned",
     u"insert into t (a, b) values (1, 2)",
     {{"KeywordAlign", "1"}},
     Lines({u"INSERT INTO t", u"            (a,", u"             b)", u"     VALUES (1,", u"             2)"})},
    {"insert_record_and_function_sources",
     u"insert into t values r; insert into t values f(1, 2);",
     {},
     Lines({u"INSERT INTO t", u"VALUES r;", u"", u"INSERT INTO t", u"VALUES F(1, 2);"})},
    {"insert_returning",
     u"insert into t (a) values (1) returning id into :new_id",
     {},
     Lines({u"INSERT INTO t", u"            (a)", u"VALUES      (1)", u"RETURNING id INTO :new_id"})},
    {"insert_columns_are_expressions",
     u"insert into t (a, upper(b), right) values (1, 2, 3)",
     {},
     Lines({u"INSERT INTO t", u"            (a,", u"             Upper(b),", u"             right)", u"VALUES      (1,",
            u"             2,", u"             3)"})},
    {"insert_query_in_two_pairs_of_parentheses",
     u"insert into t ((select a from u))",
     {},
     Lines({u"INSERT INTO t", u"((SELECT a", u"  FROM   u))"})},
    {"insert_into_partition",
     u"insert into sales partition (p_2026) (id, amount) values (1, 2)",
     {},
     Lines({u"INSERT INTO sales PARTITION (p_2026)", u"            (id,", u"             amount)", u"VALUES      (1,",
            u"             2)"})},
    {"insert_into_sample_with_alias",
     u"insert into t subpartition (sp_eu) sample block (10) seed (1) x select * from u",
     {},
     Lines({u"INSERT INTO t SUBPARTITION (sp_eu) SAMPLE BLOCK (10) SEED (1) x", u"SELECT *", u"FROM   u"})},
    {"insert_all_query_in_parentheses",
     u"insert all into t values (1) into u values (2) (select * from dual)",
     {},
     Lines({u"INSERT ALL", u"INTO t", u"VALUES (1)", u"INTO u", u"VALUES (2)", u"(SELECT *", u" FROM   dual)"})},
};
// ValuesIn takes the row count from the array type, so an added row runs without further change.
// When adding one, count columns from the verb: INSERT INTO is 11 wide, so VALUES gets 5 blanks of
// padding and 1 separator, which puts its parenthesis in column 13 and the stacked items in column
// 14. Right alignment moves the 5 blanks in front of VALUES and leaves the parenthesis in column
// 13. A hint between INSERT and INTO does not widen the padding, and after INSERT ALL or FIRST the
// verb is 6 wide, so VALUES gets only the separator.
INSTANTIATE_TEST_SUITE_P(Insert, DmlGolden, ::testing::ValuesIn(kInsert), GoldenName);

// UPDATE and DELETE: SET and WHERE start their lines padded to the width of UPDATE and DELETE
// (left, or right with KeywordAlign=1).
const Golden kUpdateDelete[] = {
    {"update_default",
     u"update emp e set sal = sal * 1.1, comm = 0 where deptno = 10 and job = 'CLERK'",
     {},
     Lines({u"UPDATE emp e", u"SET    sal = sal * 1.1,", u"       comm = 0", u"WHERE  deptno = 10",
            u"       AND job = 'CLERK'"})},
    {"update_keywords_right",
     u"update emp set sal = 1 where deptno = 10",
     {{"KeywordAlign", "1"}},
     Lines({u"UPDATE emp", u"   SET sal = 1", u" WHERE deptno = 10"})},
    {"update_set_list_wrapped",
     u"update emp set a = 1, b = 2",
     {{"UpdateColumnListStyle", "1"}},
     Lines({u"UPDATE emp", u"SET    a = 1,b = 2"})},
    {"update_where_current_of",
     u"update emp set sal = 0 where current of c_emp",
     {},
     Lines({u"UPDATE emp", u"SET    sal = 0", u"WHERE  CURRENT OF c_emp"})},
    {"update_comment_after_where",
     u"update emp set sal = 0 where /* only one */ empno = 7",
     {},
     Lines({u"UPDATE emp", u"SET    sal = 0", u"WHERE  /* only one */", u"  empno = 7"})},
    {"update_row_from_subquery",
     u"update t set (a, b) = (select x, y from u where u.id = t.id)",
     {},
     Lines({u"UPDATE t", u"SET    (a, b) = (SELECT x,", u"                        y", u"                 FROM   u",
            u"                 WHERE  u.id = t.id)"})},
    {"delete_default",
     u"delete from emp where empno = 7 or ename = 'X'",
     {},
     Lines({u"DELETE FROM emp", u"WHERE  empno = 7", u"        OR ename = 'X'"})},
    {"delete_where_stays_on_its_line",
     u"delete emp where empno = 7",
     {{"SelectWhereClauseInNewline", "1"}},
     Lines({u"DELETE emp", u"WHERE  empno = 7"})},
    {"delete_returning_bulk",
     u"delete from t where a = 1 returning b bulk collect into :l",
     {},
     Lines({u"DELETE FROM t", u"WHERE  a = 1", u"RETURNING b BULK COLLECT INTO :l"})},
    {"update_return",
     u"update t set a = 1 where b = 2 return a into :x",
     {},
     Lines({u"UPDATE t", u"SET    a = 1", u"WHERE  b = 2", u"RETURN a INTO :x"})},
    {"update_target_written_as_call",
     u"update emp_view(10, 'x') set sal = sal + 1 where empno = 7",
     {},
     Lines({u"UPDATE emp_view(10, 'x')", u"SET    sal = sal + 1", u"WHERE  empno = 7"})},
    {"delete_target_with_alias_then_arguments",
     u"delete from emp_view e (:dept) where e.empno = 7",
     {},
     Lines({u"DELETE FROM emp_view e (:dept)", u"WHERE  e.empno = 7"})},
};
// The prefix has to differ from those of the other instantiations of this fixture, and GoldenName
// has to give each row a distinct suffix, because GoogleTest rejects duplicate names. In these
// rows the verb is 6 wide, so what follows SET or WHERE starts in column 8. AND starts in that
// column too, while OR starts one further right so that both words end in column 10. A subquery is
// laid out from its own position: in update_row_from_subquery its SELECT stands in column 18, and
// so do its FROM and WHERE.
INSTANTIATE_TEST_SUITE_P(UpdateDelete, DmlGolden, ::testing::ValuesIn(kUpdateDelete), GoldenName);

// MERGE: USING and ON start lines; each arm starts a line and its UPDATE, DELETE, INSERT and
// VALUES lines are indented by IndentLen.
const Golden kMerge[] = {
    {"merge_both_arms",
     u"merge into t using s on (t.id = s.id) when matched then update set t.a = s.a "
     u"when not matched then insert (id, a) values (s.id, s.a)",
     {},
     Lines({u"MERGE INTO t", u"USING s", u"ON (t.id = s.id)", u"WHEN MATCHED THEN", u"  UPDATE SET t.a = s.a",
            u"WHEN NOT MATCHED THEN", u"  INSERT (id,", u"          a)", u"  VALUES (s.id,", u"          s.a)"})},
    {"merge_indent_4_not_matched_first_with_delete",
     u"merge into t a using (select id, x from s) b on (a.id = b.id) when not matched then insert (id) "
     u"values (b.id) when matched then update set a.x = b.x delete where a.x is null",
     {{"IndentationIndentLength", "4"}},
     Lines({u"MERGE INTO t a", u"USING (SELECT id,", u"              x", u"       FROM   s) b", u"ON (a.id = b.id)",
            u"WHEN NOT MATCHED THEN", u"    INSERT (id)", u"    VALUES (b.id)", u"WHEN MATCHED THEN",
            u"    UPDATE SET a.x = b.x", u"    DELETE WHERE a.x IS NULL"})},
    // An arm's own condition starts a line under its UPDATE or INSERT; the AND and OR lines of a
    // condition stand under its first operand.
    {"merge_arm_conditions",
     u"merge into t using s on (t.id = s.id) when matched then update set t.a = s.a where t.a <> s.a or t.a is null "
     u"delete where t.b is null and t.c = 0 when not matched then insert (id, a) values (s.id, s.a) where s.a > 0",
     {},
     Lines({u"MERGE INTO t", u"USING s", u"ON (t.id = s.id)", u"WHEN MATCHED THEN", u"  UPDATE SET t.a = s.a",
            u"  WHERE t.a <> s.a", u"         OR t.a IS NULL", u"  DELETE WHERE t.b IS NULL", u"               AND t.c = 0",
            u"WHEN NOT MATCHED THEN", u"  INSERT (id,", u"          a)", u"  VALUES (s.id,", u"          s.a)",
            u"  WHERE s.a > 0"})},
};
// The arms are expected in the order the input gives them, so the row that starts with WHEN NOT
// MATCHED keeps that arm first. Clause keywords are not padded here as they are in UPDATE; only
// the indent and the word lengths count. With an indent of 2, INSERT and VALUES, both 6 letters
// long, put their parentheses in column 10 and their stacked items in column 11. With
// IndentationIndentLength at 4 the lines inside an arm start in column 5, while the USING subquery
// is still placed by its parenthesis, with SELECT in column 8.
INSTANTIATE_TEST_SUITE_P(Merge, DmlGolden, ::testing::ValuesIn(kMerge), GoldenName);

}  // namespace
