// DB2 SQL PL: the statement model of routines, blocks, declarations and control statements
// (child statements and description texts), and FormatSQL (vendor 5) of procedures, functions,
// triggers, nested control flow and MERGE in a body.
#include <gtest/gtest.h>

#include <string>

#include "Db2TestSupport.h"
#include "dialects/db2/Db2BlockStatements.h"
#include "dialects/db2/Db2DeclareStatements.h"
#include "dialects/db2/Db2IfCaseStatements.h"
#include "dialects/db2/Db2PlNodes.h"
#include "dialects/db2/Db2RoutineNodes.h"
#include "dialects/db2/Db2RoutineStatements.h"
#include "dialects/db2/Db2SimpleStatements.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "tree/DummyNode.h"

namespace {

// A text split and parsed; the statements stay with it.
struct Db2Model {
    // The member split is built first, which cuts the text into statements; Parse then runs on
    // those. Its return value is not kept, so a test that depends on a successful parse checks
    // IsParsed or the root node itself.
    explicit Db2Model(const std::u16string& text) : split(text) { split.k.Parse(); }
    // The index goes straight to the list, so check Count() first when the number of statements is
    // in doubt. Use the pointer only while this Db2Model is alive.
    TCustomSqlStatement* At(int i) { return split.k.SqlStatements()->GetStatement(i); }
    TDb2Split split;
};

// The statement at a path of child indexes below a block (the block's own statements).
TCustomSqlStatement* ChildOf(TCustomSqlStatement* s, int i)
{
    // Only compound statements and procedures are looked into; another kind of statement, or an
    // index past the end, gives null. The index must not be negative. The child is returned just
    // as the list holds it, so a SET in a block comes back as its TDb2SqlProcedureStatement
    // wrapper and not as the statement inside.
    if (auto* b = dynamic_cast<TDb2ProcedureCompoundStatement*>(s))
        return i < b->SqlStatements->Count() ? b->SqlStatements->GetStatement(i) : nullptr;
    if (auto* p = dynamic_cast<TDb2CreateProcedure*>(s))
        return i < p->SqlStatements->Count() ? p->SqlStatements->GetStatement(i) : nullptr;
    return nullptr;
}

// A text, the statement to pick from it and the description that statement must give. Line breaks
// in the expected text are written as \r\n, since the comparison is exact.
struct DescCase {
    const char* name;
    std::u16string text;
    int child;  // -1: the statement itself
    std::u16string expected;
};

// Names the case in test output; it must stay beside DescCase so that GoogleTest can find it.
void PrintTo(const DescCase& c, std::ostream* os) { *os << c.name; }

class Db2SqlPlDesc : public ::testing::TestWithParam<DescCase> {};

// Takes the first statement of the text, goes down one level if the case asks for a child, and
// compares the description built from the parsed model. A child deeper than one level cannot be
// named by a case.
TEST_P(Db2SqlPlDesc, DescribesTheStatement)
{
    const DescCase& c = GetParam();
    Db2Model m(c.text);
    // Stops the test before At(0) is called on an empty list.
    ASSERT_GE(m.split.Count(), 1);
    TCustomSqlStatement* s = m.At(0);
    // Checked on the top statement, before going down to a child: a text that did not parse should
    // fail here with the case's name and not later as a puzzling difference in text.
    ASSERT_TRUE(s->IsParsed) << c.name;
    if (c.child >= 0)
        s = ChildOf(s, c.child);
    // ChildOf gives null when the block has too few statements or the top statement is of a kind
    // it does not look into, so a wrong child index in a case ends here.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Utf8(s->AsText()), Utf8(c.expected));
}

// Descriptions have a layout of their own, apart from that of FormatSQL. Lists lose the blank
// after the comma, so a, b, c becomes a,b,c, while expressions copied as words keep it, as in (a +
// 1, CURRENT DATE). A semicolon appears only if the source had one: CALL p(a, b) ends without it
// and CALL s.p; with it. Statements inside a block or branch are indented by two blanks. The mixed
// case of "insert into" and "Delete from" is part of the expected text, as is the separate line
// for INCLUDE and for the isolation clause.
INSTANTIATE_TEST_SUITE_P(
    Texts, Db2SqlPlDesc,
    ::testing::Values(
        DescCase{"variables with a default", u"BEGIN DECLARE a, b, c INTEGER DEFAULT 0; SET a = 1; END", 0,
                 u"DECLARE a,b,c INTEGER DEFAULT 0;"},
        DescCase{"return code with its length between blanks",
                 u"BEGIN DECLARE SQLSTATE CHAR(5) DEFAULT '00000'; SET a = 1; END", 0,
                 u"DECLARE SQLSTATE CHAR ( 5 ) DEFAULT '00000';"},
        DescCase{"call with blanks inside its parentheses", u"CALL p(a, b)", -1, u"CALL p ( a,b )"},
        DescCase{"call without arguments", u"CALL s.p;", -1, u"CALL s.p;"},
        DescCase{"set integrity kept as its words", u"SET INTEGRITY FOR t1 OFF", -1, u"SET INTEGRITY FOR t1 OFF"},
        DescCase{"condition", u"BEGIN DECLARE dup CONDITION FOR SQLSTATE VALUE '23505'; SET a = 1; END", 0,
                 u"DECLARE dup CONDITION FOR SQLSTATE VALUE '23505';"},
        DescCase{"handler with two states and its statement indented",
                 u"BEGIN DECLARE EXIT HANDLER FOR SQLSTATE '23505', SQLSTATE '23503' SET a = 2; SET a = 1; END", 0,
                 u"DECLARE EXIT HANDLER FOR\r\nSQLSTATE '23505' ,SQLSTATE '23503'\r\n  SET a = 2;"},
        DescCase{"block with its children indented",
                 u"lbl: BEGIN NOT ATOMIC DECLARE v INTEGER; SET v = 1; END lbl", -1,
                 u"lbl: BEGIN NOT ATOMIC\r\n  DECLARE v INTEGER;\r\n  SET v = 1;\r\nEND lbl"},
        DescCase{"if with elseif and else",
                 u"IF a > 1 THEN SET b = 1; ELSEIF a = 0 THEN SET b = 2; ELSE SET b = 3; END IF", -1,
                 u"IF a > 1 THEN\r\n  SET b = 1;\r\nELSEIF a = 0 THEN\r\n  SET b = 2;\r\nELSE\r\n  SET b = 3;\r\nEND IF"},
        DescCase{"values into described by its words", u"BEGIN VALUES (a + 1, CURRENT DATE) INTO x, y; END", 0,
                 u"VALUES (a + 1, CURRENT DATE) INTO x, y;"},
        DescCase{"while with its condition and DO on its line", u"WHILE v < 10 DO SET v = v + 1; END WHILE", -1,
                 u"WHILE v < 10 DO\r\n  SET v = v + 1;\r\nEND WHILE"},
        DescCase{"labelled repeat with UNTIL on a line of its own",
                 u"BEGIN r: REPEAT SET v = v - 1; UNTIL v = 0 END REPEAT r; END", 0,
                 u"r: REPEAT\r\n  SET v = v - 1;\r\nUNTIL v = 0\r\nEND REPEAT r;"},
        DescCase{"signal with a state and a message",
                 u"BEGIN SIGNAL SQLSTATE VALUE '75001' SET MESSAGE_TEXT = 'bad ' || v; END", 0,
                 u"SIGNAL SQLSTATE VALUE '75001' SET MESSAGE_TEXT = 'bad ' || v;"},
        DescCase{"signal of a condition", u"BEGIN SIGNAL dup_key; END", 0, u"SIGNAL dup_key;"},
        DescCase{"open with its variables on one line", u"BEGIN OPEN c1 USING a, b; END", 0, u"OPEN c1 USING a,b;"},
        DescCase{"fetch with INTO on a line of its own", u"BEGIN FETCH FROM c INTO a, b; END", 0,
                 u"FETCH FROM c\r\nINTO a,b;"},
        DescCase{"close with release", u"BEGIN CLOSE c WITH RELEASE; END", 0, u"CLOSE c WITH RELEASE;"},
        DescCase{"set of two assignments joined by their comma", u"SET x = 1, y = x + 1;", -1,
                 u"SET x = 1,y = x + 1;"},
        DescCase{"trigger with its update columns, correlation names, condition and action",
                 u"CREATE TRIGGER s.tr NO CASCADE BEFORE UPDATE OF a, b ON t REFERENCING OLD AS o NEW AS n "
                 u"FOR EACH ROW MODE DB2SQL WHEN (n.a > o.a) SET n.b = 0;",
                 -1,
                 u"CREATE TRIGGER s.tr\r\n  NO CASCADE BEFORE\r\n  UPDATE OF a,b ON t\r\n  REFERENCING OLD AS o\r\n"
                 u"              NEW AS n\r\n  FOR EACH ROW MODE DB2SQL\r\n  WHEN (n.a > o.a)\r\n  SET n.b = 0;"},
        DescCase{"trigger whose action is an insert writes each row once",
                 u"CREATE TRIGGER tr AFTER INSERT ON t FOR EACH ROW MODE DB2SQL INSERT INTO log VALUES (1);", -1,
                 u"CREATE TRIGGER tr\r\n  AFTER\r\n  INSERT ON t\r\n  FOR EACH ROW MODE DB2SQL\r\n  insert into log values (1);"},
        DescCase{"insert of rows with and without parentheses, its include columns and its isolation",
                 u"INSERT INTO t INCLUDE (seq INTEGER) VALUES (1, 2), 3 WITH RR", -1,
                 u"insert into t\r\nINCLUDE(seq INTEGER) values (1,2),3\r\nWITH RR"},
        DescCase{"update with its include columns and isolation",
                 u"UPDATE t INCLUDE (old_a INTEGER) SET a = 1 WHERE b = 2 WITH RS", -1,
                 u"update t\r\nINCLUDE(old_a INTEGER) set a = 1\r\nwhere b = 2\r\nWITH RS"},
        DescCase{"delete with its include columns and isolation", u"DELETE FROM t INCLUDE (n INTEGER) WHERE a < 1 WITH CS",
                 -1, u"Delete from t\r\nINCLUDE(n INTEGER)\r\nWhere a < 1\r\nWITH CS"}));

// The three parameters cover a mode with a name, a name alone and a type alone. The exact blanks
// matter: with a mode there are two before the name, and without one the text still starts with a
// single blank, as in " b CHAR(2)" and " INTEGER".
TEST(Db2SqlPl, ParameterTextsSeparateModeAndName)
{
    Db2Model m(u"CREATE PROCEDURE p (IN p INTEGER, b CHAR(2), INTEGER) LANGUAGE SQL@");
    // Root() gives the parse tree node, whose class has a leading underscore; TDb2CreateProcedure
    // without it is the statement built on that node. The two are easily confused in a cast.
    auto* root = dynamic_cast<_TDb2CreateProcedure*>(m.At(0)->Root());
    ASSERT_NE(root, nullptr);
    // NodeAt is used for the indexes 0 to 2 below, so the count has to be settled first.
    ASSERT_EQ(root->_lstParameters->Count(), 3);
    EXPECT_EQ(Utf8(root->_lstParameters->NodeAt(0)->AsText()), "IN  p INTEGER");
    EXPECT_EQ(Utf8(root->_lstParameters->NodeAt(1)->AsText()), " b CHAR(2)");
    EXPECT_EQ(Utf8(root->_lstParameters->NodeAt(2)->AsText()), " INTEGER");
    // LANGUAGE SQL is the one option in the text, so the list must hold one item, which wraps the
    // node of the option itself.
    ASSERT_EQ(root->_lstCreateProcedureOptions->Count(), 1);
    auto* option = dynamic_cast<_TDb2CreateProcedureOptionItem*>(root->_lstCreateProcedureOptions->NodeAt(0));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(dynamic_cast<TLz_DummyNode*>(option->_ndOption)->int1, 7);
    // The at sign follows the options directly, so there is no body and the node is null. Code
    // that walks a procedure has to allow for this.
    EXPECT_EQ(root->_ndCompoundSQL, nullptr);
}

// A block keeps its two kinds of children differently: the declaration stands in the list
// directly, while the SET is held inside a TDb2SqlProcedureStatement and reached through _sqlstmt.
// Code that looks for a statement type among the children must look through the wrapper, or it
// will miss the SET.
TEST(Db2SqlPl, BlockChildrenAreTheDeclarationThenTheWrappedStatement)
{
    Db2Model m(u"BEGIN DECLARE v INTEGER; SET v = 1; END");
    auto* block = dynamic_cast<TDb2ProcedureCompoundStatement*>(m.At(0));
    ASSERT_NE(block, nullptr);
    // Both kinds share one list in source order, so the declaration is at index 0 and the
    // assignment at index 1.
    ASSERT_EQ(block->SqlStatements->Count(), 2);
    EXPECT_NE(dynamic_cast<TDb2SqlVariableDeclaration*>(block->SqlStatements->GetStatement(0)), nullptr);
    auto* wrapper = dynamic_cast<TDb2SqlProcedureStatement*>(block->SqlStatements->GetStatement(1));
    // The next line reads _sqlstmt through this pointer, so a failed cast must stop the test.
    ASSERT_NE(wrapper, nullptr);
    EXPECT_NE(dynamic_cast<TDb2SetVariableStatement*>(wrapper->_sqlstmt.get()), nullptr);
}

// Db2Model has already parsed the statement once, and the test parses the same object again.
// DoParseStatement must start its branch lists afresh: if it added to them, THEN would hold two
// statements instead of one and the description would repeat its lines.
TEST(Db2SqlPl, ParsingAgainBuildsTheBranchesOnce)
{
    Db2Model m(u"IF a = 1 THEN SET b = 1; ELSEIF a = 2 THEN SET b = 2; SET c = 2; ELSE SET b = 3; END IF");
    auto* stmt = dynamic_cast<TDb2IfStmt*>(m.At(0));
    ASSERT_NE(stmt, nullptr);
    // Taken before the second parse, as the text to which the later one is compared.
    const std::u16string first = stmt->AsText();
    ASSERT_EQ(stmt->DoParseStatement(nullptr), 0);
    // There is one list for each ELSEIF, not one for each statement: the single ELSEIF here holds
    // SET b = 2 and SET c = 2, so the outer size is 1 and the inner count is 2.
    ASSERT_EQ(stmt->ElseIfSqlStatements.size(), 1u);
    EXPECT_EQ(stmt->ElseIfSqlStatements[0]->Count(), 2);
    EXPECT_EQ(stmt->ThenSqlStatements->Count(), 1);
    EXPECT_EQ(stmt->ElseSqlStatements->Count(), 1);
    // The counts cover the branches, and the equal text shows that the conditions and the order
    // came through the second parse unchanged as well.
    EXPECT_EQ(stmt->AsText(), first);
}

// A wrapper node with no statement in it is not an error: parsing returns 0, _sqlstmt stays null
// and the description is empty. Code that reads _sqlstmt must therefore be ready for null.
TEST(Db2SqlPl, WrapperWithoutItsStatementIsSkipped)
{
    // Built by hand rather than from a text, so the test itself owns the node and has to delete
    // it.
    auto* node = new _TDb2SqlProcedureStatement(nullptr);
    TDb2SqlProcedureStatement wrapper(DbVDB2);
    wrapper.SetRoot(node);
    EXPECT_EQ(wrapper.DoParseStatement(nullptr), 0);
    EXPECT_EQ(wrapper._sqlstmt, nullptr);
    EXPECT_EQ(wrapper.AsText(), u"");
    // The wrapper lives until the end of the scope, after the node has been deleted, so it must
    // let go of the node first; otherwise it would be destroyed with a pointer to freed memory as
    // its root.
    wrapper.SetRoot(nullptr);
    delete node;
}

// ------------------------------------------------------------------------- FormatSQL

struct GoldenCase {
    // Input and the full text it must become. Inputs are written without line breaks, so the
    // breaks in the result come from the formatter and not from the source.
    const char* name;
    std::u16string input;
    std::u16string expected;
};

// Shows a failing case by its name; GoogleTest looks for it in the namespace of GoldenCase.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class Db2SqlPlGolden : public ::testing::TestWithParam<GoldenCase> {};

// The whole output is compared, so blank lines, alignment and the final delimiter all count. A
// change to one layout rule can therefore fail several cases at once.
TEST_P(Db2SqlPlGolden, FormatsToTheExpectedText)
{
    const GoldenCase& c = GetParam();
    EXPECT_EQ(Utf8(FormatDb2(c.input)), Utf8(c.expected));
}

// Statements in the same block are parted by one blank line, with none after the last. Columns are
// padded: "IN a" gets two blanks and "OUT b" one, so both types start six characters after the
// start of their parameter, and VALUES is filled to twelve, the width of "INSERT INTO ". The
// source delimiter stays on the last END, and a text without one gets none. Some breaks differ
// from the description texts above: UNTIL v = 0 shares its line with END REPEAT, and AFTER shares
// its line with the trigger's event.
INSTANTIATE_TEST_SUITE_P(
    Routines, Db2SqlPlGolden,
    ::testing::Values(
        GoldenCase{"procedure with parameters, options and a body",
                   u"CREATE PROCEDURE p (IN a INTEGER, OUT b VARCHAR(10)) LANGUAGE SQL BEGIN DECLARE x INTEGER "
                   u"DEFAULT 0; SET x = a + 1; IF x > 1 THEN SET b = 'y'; ELSEIF x = 0 THEN SET b = 'z'; ELSE SET b "
                   u"= 'n'; END IF; END@",
                   Db2Lines({u"CREATE PROCEDURE p (IN a  INTEGER,", u"                    OUT b VARCHAR(10))",
                             u"  LANGUAGE SQL", u"  BEGIN", u"    DECLARE x INTEGER DEFAULT 0;", u"",
                             u"    SET x = a + 1;", u"", u"    IF x > 1 THEN", u"      SET b = 'y';",
                             u"    ELSEIF x = 0 THEN", u"      SET b = 'z';", u"    ELSE", u"      SET b = 'n';",
                             u"    END IF;", u"  END@"})},
        GoldenCase{"function returning a table",
                   u"CREATE FUNCTION f (a INT) RETURNS TABLE (id INTEGER, name VARCHAR(20)) LANGUAGE SQL READS SQL "
                   u"DATA NO EXTERNAL ACTION RETURN SELECT id, name FROM t WHERE k = a@",
                   Db2Lines({u"CREATE FUNCTION f (a INT)", u"  RETURNS TABLE (id INTEGER, name VARCHAR(20))",
                             u"  LANGUAGE SQL", u"  READS SQL DATA", u"  NO EXTERNAL ACTION", u"  RETURN SELECT id,",
                             u"                name", u"         FROM   t", u"         WHERE  k = a@"})},
        GoldenCase{"function with an atomic body",
                   u"CREATE FUNCTION g (x DOUBLE) RETURNS DOUBLE LANGUAGE SQL DETERMINISTIC BEGIN ATOMIC DECLARE r "
                   u"DOUBLE; SET r = x * 2; RETURN r; END@",
                   Db2Lines({u"CREATE FUNCTION g (x DOUBLE)", u"  RETURNS DOUBLE", u"  LANGUAGE SQL", u"  DETERMINISTIC",
                             u"  BEGIN ATOMIC", u"    DECLARE r DOUBLE;", u"", u"    SET r = x * 2;", u"",
                             u"    RETURN r;", u"  END@"})},
        GoldenCase{"trigger with referencing and a condition",
                   u"CREATE TRIGGER tr AFTER UPDATE OF a, b ON t REFERENCING OLD AS o NEW AS n FOR EACH ROW MODE "
                   u"DB2SQL WHEN (n.a <> o.a) BEGIN ATOMIC INSERT INTO log VALUES (o.a, n.a); END@",
                   Db2Lines({u"CREATE TRIGGER tr", u"  AFTER UPDATE OF a, b ON t", u"  REFERENCING OLD AS o",
                             u"              NEW AS n", u"  FOR EACH ROW MODE DB2SQL", u"  WHEN (n.a <> o.a)",
                             u"  BEGIN ATOMIC", u"    INSERT INTO log", u"    VALUES      (o.a, n.a);", u"  END@"})},
        GoldenCase{"nested case in a loop with cursor statements",
                   u"BEGIN OPEN c; LOOP FETCH FROM c INTO v; CASE v WHEN 1 THEN CALL p1(v, 2); WHEN 2 THEN IF w = 0 "
                   u"THEN SIGNAL SQLSTATE '75000' SET MESSAGE_TEXT = 'bad'; END IF; ELSE LEAVE fl; END CASE; END LOOP; "
                   u"CLOSE c; END",
                   Db2Lines({u"BEGIN", u"  OPEN c;", u"", u"  LOOP", u"    FETCH FROM c", u"    INTO v;", u"",
                             u"    CASE v", u"      WHEN 1 THEN", u"        CALL p1(v, 2);", u"      WHEN 2 THEN",
                             u"        IF w = 0 THEN", u"          SIGNAL SQLSTATE '75000' SET MESSAGE_TEXT = 'bad';",
                             u"        END IF;", u"      ELSE", u"        LEAVE fl;", u"    END CASE;", u"  END LOOP;",
                             u"", u"  CLOSE c;", u"END"})},
        GoldenCase{"while, repeat and for",
                   u"BEGIN WHILE v < 10 DO SET v = v + 1; SET w = v; END WHILE; REPEAT SET v = v - 1; UNTIL v = 0 END "
                   u"REPEAT; FOR r AS SELECT a FROM t DO CALL p2(r.a); END FOR; END",
                   Db2Lines({u"BEGIN", u"  WHILE v < 10 DO", u"    SET v = v + 1;", u"", u"    SET w = v;",
                             u"  END WHILE;", u"", u"  REPEAT", u"    SET v = v - 1;", u"  UNTIL v = 0 END REPEAT;", u"",
                             u"  FOR r AS", u"  SELECT a", u"  FROM   t", u"  DO", u"    CALL p2(r.a);", u"  END FOR;",
                             u"END"})},
        GoldenCase{"merge arms in a procedure body",
                   u"CREATE PROCEDURE m () BEGIN MERGE INTO t USING s ON t.id = s.id WHEN MATCHED THEN UPDATE SET "
                   u"t.v = s.v WHEN NOT MATCHED THEN INSERT (id, v) VALUES (s.id, s.v); END@",
                   Db2Lines({u"CREATE PROCEDURE m ()", u"  BEGIN", u"    MERGE INTO t", u"    USING s", u"    ON t.id = s.id",
                             u"    WHEN MATCHED THEN", u"      UPDATE SET t.v = s.v", u"    WHEN NOT MATCHED THEN",
                             u"      INSERT (id,", u"              v)", u"      VALUES (s.id,",
                             u"              s.v);", u"  END@"})},
        GoldenCase{"handler and a cursor declaration",
                   u"BEGIN DECLARE c CURSOR WITH RETURN TO CLIENT FOR SELECT a FROM t; DECLARE CONTINUE HANDLER FOR "
                   u"NOT FOUND SET done = 1; OPEN c; END",
                   Db2Lines({u"BEGIN", u"  DECLARE c CURSOR", u"  WITH RETURN TO CLIENT", u"  FOR SELECT a",
                             u"      FROM   t;", u"", u"  DECLARE CONTINUE HANDLER FOR", u"  NOT FOUND",
                             u"    SET done = 1;", u"", u"  OPEN c;", u"END"})},
        // A procedure leaves early with a bare RETURN: the body is read and laid out, not kept as typed.
        GoldenCase{"bare return in a branch",
                   u"CREATE PROCEDURE q (IN a INT) LANGUAGE SQL BEGIN IF a < 0 THEN RETURN; END IF; SET a = 1; END@",
                   Db2Lines({u"CREATE PROCEDURE q (IN a INT)", u"  LANGUAGE SQL", u"  BEGIN", u"    IF a < 0 THEN",
                             u"      RETURN;", u"    END IF;", u"", u"    SET a = 1;", u"  END@"})}));

}  // namespace
