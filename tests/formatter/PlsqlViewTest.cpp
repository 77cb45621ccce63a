// The public view of a PL/SQL unit: the parts it names, their roles and
// forms, and where each stands in the text, as a program outside the library
// reads them through include/tidewell/PlsqlView.h alone.
#include "tidewell/PlsqlView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tidewell::PlsqlForm;
using tidewell::PlsqlKind;
using tidewell::PlsqlPart;
using tidewell::PlsqlRole;
using tidewell::PlsqlSyntax;

std::string Narrow(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) out += c < 128 ? char(c) : '?';
    return out;
}

// Turns a part back into the text it covers, so the tests check spans by what they cut out rather
// than by raw offsets. The two bracketed answers let a failed comparison tell a role that was not
// found from a part that has no place in the text.
std::string TextOf(const PlsqlPart* p, const std::u16string& text)
{
    // Find's result is passed in unchecked, so the null test has to come before any use of the
    // part.
    if (!p) return "<none>";
    if (p->span.empty()) return "<no span>";
    // The span is half-open: begin is the offset of the first unit and end is one past the last,
    // so a span of 10 to 13 yields three units. The text must be the same one that was parsed, or
    // the offsets cut out something else.
    return Narrow(text.substr(size_t(p->span.begin), size_t(p->span.end - p->span.begin)));
}

// A statement's or query's text without the ";" the grammar may end it with.
std::string Bare(std::string s)
{
    // The emptiness test guards back(), which is undefined on an empty string. At most one ";"
    // goes, so "a;;" would become "a;".
    if (!s.empty() && s.back() == ';') s.pop_back();
    return s;
}

// Parses a text the test expects to be a valid unit, and prints that text if the outcome differs.
// The check is an EXPECT because an ASSERT needs a function returning void; the parse is therefore
// returned even after a failure, and callers go on to test its parts.
PlsqlSyntax Accepted(const std::u16string& text)
{
    PlsqlSyntax s = tidewell::ParsePlsqlUnit(text);
    EXPECT_EQ(s.outcome, PlsqlSyntax::Accepted) << Narrow(text);
    return s;
}

// The first statement of a block's body.
const PlsqlPart& FirstStatement(const PlsqlSyntax& s)
{
    static const PlsqlPart none;
    const PlsqlPart* body = s.root.Find(PlsqlRole::Body);
    // Both branches are const lvalues of the same type, so no temporary copy is made and the
    // result refers into s itself. The caller must keep s alive, and unassigned, for as long as it
    // uses the reference.
    return body && !body->children.empty() ? body->children.front() : none;
}

// Walks one block from its label through declarations and body to its handlers. Pointers are
// checked with ASSERT before they are followed, and child counts before children are indexed, so a
// wrong shape ends the test rather than crashing it.
TEST(PlsqlViewTest, BlockPartsCarryTheirRolesAndTexts)
{
    const std::u16string text =
        u"<<outer>> DECLARE\n"
        u"  n NUMBER(5) NOT NULL := 7;\n"
        u"  CURSOR c (p IN NUMBER DEFAULT 1) IS SELECT ename FROM emp WHERE deptno = p;\n"
        u"  bad EXCEPTION;\n"
        u"BEGIN\n"
        u"  n := n + 1;\n"
        u"EXCEPTION WHEN bad OR no_data_found THEN NULL; WHEN OTHERS THEN RAISE;\n"
        u"END;";
    const PlsqlSyntax s = Accepted(text);
    ASSERT_EQ(s.root.kind, PlsqlKind::Block);
    const PlsqlPart* label = s.root.Find(PlsqlRole::Label);
    // The label may be filed under either of two roles when DECLARE follows it; the test accepts
    // both and only insists on the text without its angle brackets.
    if (!label) label = s.root.Find(PlsqlRole::DeclareLabel);
    EXPECT_EQ(TextOf(label, text), "outer");

    const PlsqlPart* decls = s.root.Find(PlsqlRole::Declarations);
    ASSERT_TRUE(decls);
    // One child for each declaration, in source order: n, c and bad. The indexes below rest on
    // that order.
    ASSERT_EQ(decls->children.size(), 3u);
    const PlsqlPart& n = decls->children[0];
    EXPECT_EQ(n.kind, PlsqlKind::Variable);
    EXPECT_EQ(n.form, PlsqlForm::Variable);
    EXPECT_TRUE(n.notNull);
    EXPECT_EQ(TextOf(n.Find(PlsqlRole::Name), text), "n");
    // The value is the expression alone, without the ":=" before it or the ";" after it.
    EXPECT_EQ(TextOf(n.Find(PlsqlRole::Value), text), "7");
    EXPECT_EQ(n.line, 2);
    // Lines and columns count from 1: two blanks stand before n, so its column is 3.
    EXPECT_EQ(n.column, 3);

    const PlsqlPart& c = decls->children[1];
    EXPECT_EQ(c.kind, PlsqlKind::Cursor);
    EXPECT_EQ(c.form, PlsqlForm::Cursor);
    // Bare is applied because a query's span may take in the closing ";", and the test does not
    // depend on whether it does.
    EXPECT_EQ(Bare(TextOf(c.Find(PlsqlRole::Query), text)), "SELECT ename FROM emp WHERE deptno = p");
    const PlsqlPart* params = c.Find(PlsqlRole::Parameters);
    ASSERT_TRUE(params);
    ASSERT_EQ(params->children.size(), 1u);
    EXPECT_EQ(TextOf(params->children[0].Find(PlsqlRole::Name), text), "p");
    // A parameter's default is read under the same role as a variable's initial value, here the 1
    // after DEFAULT.
    EXPECT_EQ(TextOf(params->children[0].Find(PlsqlRole::Value), text), "1");

    const PlsqlPart& assign = FirstStatement(s);
    EXPECT_EQ(assign.kind, PlsqlKind::Assign);
    EXPECT_EQ(TextOf(assign.Find(PlsqlRole::Target), text), "n");
    // Compared without Bare: an assignment's value must stop before the ";".
    EXPECT_EQ(TextOf(assign.Find(PlsqlRole::Value), text), "n + 1");
    EXPECT_EQ(assign.line, 6);

    const PlsqlPart* handlers = s.root.Find(PlsqlRole::Handlers);
    ASSERT_TRUE(handlers);
    ASSERT_EQ(handlers->children.size(), 2u);
    // Exceptions joined by OR make one Name part that spans the whole list, not one part for each
    // name.
    EXPECT_EQ(TextOf(handlers->children[0].Find(PlsqlRole::Name), text), "bad OR no_data_found");
    EXPECT_FALSE(handlers->children[0].others);
    // WHEN OTHERS is told by a flag; the first handler, which names its exceptions, must leave
    // that flag unset.
    EXPECT_TRUE(handlers->children[1].others);
}

// Each statement of a block as the view names it.
TEST(PlsqlViewTest, StatementsHaveTheirKindAndForm)
{
    // One row is a statement, the kind and form expected of it, and optionally one part to look up
    // with the text it should cover. A row whose role is None has no part read, and its roleText
    // is ignored.
    struct Case {
        const char16_t* statement;
        PlsqlKind kind;
        PlsqlForm form;
        PlsqlRole role;        // a part to read
        const char* roleText;  // its text
    };
    // The rows describe only the outer statement. In the LOOP rows that hold EXIT or CONTINUE, for
    // example, the loop itself is what must come out as Basic; the statement inside is not looked
    // at.
    const Case cases[] = {
        // The grammar reads NULL; as a call of NULL; the reader takes it for the null statement.
        {u"NULL;", PlsqlKind::Call, PlsqlForm::None, PlsqlRole::Value, "NULL"},
        {u"p(1, b => 2);", PlsqlKind::Call, PlsqlForm::None, PlsqlRole::Value, "p(1, b => 2)"},
        {u"UPDATE emp SET sal = 1;", PlsqlKind::Sql, PlsqlForm::None, PlsqlRole::Value, "UPDATE emp SET sal = 1"},
        {u"IF a > 1 THEN NULL; ELSIF a < 0 THEN NULL; ELSE NULL; END IF;", PlsqlKind::If, PlsqlForm::None,
         PlsqlRole::Condition, "a > 1"},
        {u"CASE a WHEN 1 THEN NULL; ELSE NULL; END CASE;", PlsqlKind::Case, PlsqlForm::None, PlsqlRole::Value, "a"},
        {u"LOOP EXIT; END LOOP;", PlsqlKind::Loop, PlsqlForm::Basic, PlsqlRole::None, ""},
        {u"WHILE a < 3 LOOP a := a + 1; END LOOP;", PlsqlKind::Loop, PlsqlForm::While, PlsqlRole::Condition, "a < 3"},
        {u"FOR i IN REVERSE 1 .. 3 LOOP NULL; END LOOP;", PlsqlKind::Loop, PlsqlForm::Range, PlsqlRole::Upper, "3"},
        {u"FOR r IN (SELECT 1 x FROM dual) LOOP NULL; END LOOP;", PlsqlKind::Loop, PlsqlForm::Query, PlsqlRole::Name, "r"},
        {u"FOR r IN c(5) LOOP NULL; END LOOP;", PlsqlKind::Loop, PlsqlForm::CursorFor, PlsqlRole::Cursor, "c"},
        {u"LOOP CONTINUE WHEN a > 1; END LOOP;", PlsqlKind::Loop, PlsqlForm::Basic, PlsqlRole::None, ""},
        {u"RETURN;", PlsqlKind::Return, PlsqlForm::None, PlsqlRole::None, ""},
        {u"RAISE bad;", PlsqlKind::Raise, PlsqlForm::None, PlsqlRole::Name, "bad"},
        {u"OPEN c(1);", PlsqlKind::Open, PlsqlForm::None, PlsqlRole::Cursor, "c"},
        {u"FETCH c INTO a, b;", PlsqlKind::Fetch, PlsqlForm::None, PlsqlRole::Cursor, "c"},
        {u"CLOSE c;", PlsqlKind::Close, PlsqlForm::None, PlsqlRole::Cursor, "c"},
        {u"EXECUTE IMMEDIATE 'x' INTO a USING IN OUT b;", PlsqlKind::ExecImmediate, PlsqlForm::None, PlsqlRole::Value, "'x'"},
        {u"DECLARE a NUMBER; BEGIN NULL; END;", PlsqlKind::Block, PlsqlForm::None, PlsqlRole::None, ""},
    };
    for (const Case& k : cases) {
        // The statement starts right after the first line break, so its line is 2 in every row.
        // The explicit std::u16string makes the first + a string operation, since a literal and a
        // pointer cannot be added.
        const std::u16string text = std::u16string(u"BEGIN\n") + k.statement + u"\nEND;";
        const PlsqlSyntax s = Accepted(text);
        const PlsqlPart& st = FirstStatement(s);
        EXPECT_EQ(st.kind, k.kind) << Narrow(k.statement);
        EXPECT_EQ(st.form, k.form) << Narrow(k.statement);
        EXPECT_EQ(st.line, 2) << Narrow(k.statement);
        if (k.role != PlsqlRole::None) {
            // Bare lets the UPDATE row compare equal whether or not the grammar counts the ";"
            // into the statement's text. The statement is printed on failure because the rows
            // share this one check.
            EXPECT_EQ(Bare(TextOf(st.Find(k.role), text)), k.roleText) << Narrow(k.statement);
        }
    }
}

// Checks the marks that are booleans or forms rather than text: REVERSE on a loop, CONTINUE inside
// it, the direction of binds, and BULK COLLECT on a fetch.
TEST(PlsqlViewTest, FlagsOfLoopsExitsAndBinds)
{
    const std::u16string text =
        u"BEGIN FOR i IN REVERSE 1 .. 3 LOOP CONTINUE; END LOOP; "
        u"EXECUTE IMMEDIATE 'x' USING a, IN OUT b, OUT c; FETCH c BULK COLLECT INTO t; END;";
    const PlsqlSyntax s = Accepted(text);
    const PlsqlPart* body = s.root.Find(PlsqlRole::Body);
    ASSERT_TRUE(body);
    ASSERT_EQ(body->children.size(), 3u);
    const PlsqlPart& loop = body->children[0];
    EXPECT_TRUE(loop.reverse);
    const PlsqlPart* inner = loop.Find(PlsqlRole::Body);
    // The && stops at a null inner, so the count is read only when the loop has a body; the child
    // indexed next is then known to exist.
    ASSERT_TRUE(inner && inner->children.size() == 1);
    EXPECT_EQ(inner->children[0].form, PlsqlForm::Continue);
    const PlsqlPart* binds = body->children[1].Find(PlsqlRole::Using);
    ASSERT_TRUE(binds);
    ASSERT_EQ(binds->children.size(), 3u);
    // The out flag says whether a bind can bring a value back: unset for the plain a, set for both
    // IN OUT b and OUT c. It does not tell those last two apart.
    EXPECT_FALSE(binds->children[0].out);
    EXPECT_TRUE(binds->children[1].out);
    EXPECT_TRUE(binds->children[2].out);
    // The bind's value leaves out the mode words, so IN OUT b yields just "b".
    EXPECT_EQ(TextOf(binds->children[1].Find(PlsqlRole::Value), text), "b");
    EXPECT_TRUE(body->children[2].bulk);
}

// SELECT ... INTO: the targets, and the query's text on either side of them.
TEST(PlsqlViewTest, SelectIntoIsTakenApart)
{
    const std::u16string text = u"BEGIN SELECT ename, sal INTO a, b FROM emp WHERE empno = 1; END;";
    const PlsqlSyntax s = Accepted(text);
    const PlsqlPart& st = FirstStatement(s);
    EXPECT_EQ(st.kind, PlsqlKind::Sql);
    // The INTO part covers the whole target list without the keyword, comma and blank included.
    EXPECT_EQ(TextOf(st.Find(PlsqlRole::Into), text), "a, b");
    // Head ends before the blank that precedes INTO. Head and Tail together leave the INTO clause
    // out of the query.
    EXPECT_EQ(TextOf(st.Find(PlsqlRole::Head), text), "SELECT ename, sal");
    // A search with rfind from position 0 can match only at the start, so this is a prefix test.
    // It allows the tail to run past the condition, for instance over the closing ";".
    EXPECT_EQ(TextOf(st.Find(PlsqlRole::Tail), text).rfind("FROM emp WHERE empno = 1", 0), 0u);
}

// Parses a procedure and then a package heading into the same variable, and checks what marks
// each: the function and body flags, the parameter modes, and the headings a package lists as its
// declarations.
TEST(PlsqlViewTest, StoredUnitsShowTheirHeadings)
{
    const std::u16string proc =
        u"CREATE OR REPLACE PROCEDURE raise_sal (id IN NUMBER, amount IN OUT NUMBER, done OUT BOOLEAN) "
        u"AUTHID CURRENT_USER IS BEGIN NULL; END;";
    PlsqlSyntax s = Accepted(proc);
    EXPECT_EQ(s.root.kind, PlsqlKind::Subprogram);
    EXPECT_FALSE(s.root.function);
    EXPECT_EQ(TextOf(s.root.Find(PlsqlRole::Name), proc), "raise_sal");
    // Unlike the name, this part keeps its keyword: the text is the whole clause and not only
    // CURRENT_USER.
    EXPECT_EQ(TextOf(s.root.Find(PlsqlRole::Authid), proc), "AUTHID CURRENT_USER");
    const PlsqlPart* params = s.root.Find(PlsqlRole::Parameters);
    ASSERT_TRUE(params);
    ASSERT_EQ(params->children.size(), 3u);
    EXPECT_EQ(params->children[0].form, PlsqlForm::In);
    // The mode is held in the parameter's form, and IN OUT has a form of its own rather than being
    // a mix of the other two.
    EXPECT_EQ(params->children[1].form, PlsqlForm::InOut);
    EXPECT_EQ(params->children[2].form, PlsqlForm::Out);

    const std::u16string packageHead = u"CREATE PACKAGE pk IS FUNCTION f (x NUMBER) RETURN NUMBER; END pk;";
    // Assigning to s replaces the tree that params points into, so params must not be read from
    // here on.
    s = Accepted(packageHead);
    EXPECT_EQ(s.root.kind, PlsqlKind::Package);
    EXPECT_FALSE(s.root.body);
    const PlsqlPart* items = s.root.Find(PlsqlRole::Declarations);
    ASSERT_TRUE(items && items->children.size() == 1);
    // A subprogram declared without a body is a Heading, where the procedure above, which has one,
    // is a Subprogram.
    EXPECT_EQ(items->children[0].kind, PlsqlKind::Heading);
    EXPECT_TRUE(items->children[0].function);
    // For a function the Type role gives the return type, without the word RETURN.
    EXPECT_EQ(TextOf(items->children[0].Find(PlsqlRole::Type), packageHead), "NUMBER");
}

// A pipelined function says so in its heading (a package's too), and PIPE ROW is a statement with its value.
TEST(PlsqlViewTest, PipelinedFunctionsAndPipeRow)
{
    const std::u16string fn =
        u"CREATE FUNCTION upto (n NUMBER) RETURN num_tab PIPELINED IS BEGIN FOR i IN 1 .. n LOOP PIPE ROW(i * 10); END LOOP; "
        u"RETURN; END;";
    PlsqlSyntax s = Accepted(fn);
    EXPECT_EQ(s.root.kind, PlsqlKind::Subprogram);
    // The two flags are separate: pipelined is an addition to function and does not replace it.
    EXPECT_TRUE(s.root.function && s.root.pipelined);
    EXPECT_EQ(TextOf(s.root.Find(PlsqlRole::Type), fn), "num_tab");
    const PlsqlPart& loop = FirstStatement(s);
    const PlsqlPart* body = loop.Find(PlsqlRole::Body);
    ASSERT_TRUE(body && body->children.size() == 1);
    EXPECT_EQ(body->children[0].kind, PlsqlKind::PipeRow);
    // The brackets of PIPE ROW(...) are not part of the value.
    EXPECT_EQ(TextOf(body->children[0].Find(PlsqlRole::Value), fn), "i * 10");

    const std::u16string head = u"CREATE PACKAGE pk IS FUNCTION f RETURN num_tab PIPELINED; FUNCTION g RETURN NUMBER; END pk;";
    // loop and body still refer to the tree that this assignment replaces; only items, looked up
    // afresh, may be used below.
    s = Accepted(head);
    const PlsqlPart* items = s.root.Find(PlsqlRole::Declarations);
    ASSERT_TRUE(items && items->children.size() == 2);
    EXPECT_TRUE(items->children[0].pipelined);
    // The second function is there to show that PIPELINED belongs to one heading and does not
    // carry over to the next.
    EXPECT_FALSE(items->children[1].pipelined);
}

// Nested tables' conditions and operators are expressions like any other, read whole from the text.
TEST(PlsqlViewTest, NestedTableExpressionsAreValues)
{
    // Each entry mixes several of these operators, so a parser that ended the expression at the
    // first one would yield a shorter text than the one expected.
    const char16_t* values[] = {
        u"x NOT MEMBER OF l AND l IS NOT EMPTY",
        u"l IS A SET OR a NOT SUBMULTISET c",
        u"a MULTISET UNION DISTINCT SET(c) MULTISET EXCEPT b",
    };
    for (const char16_t* value : values) {
        // The same string is both put into the source and expected back, so a new expression can
        // be tested by adding only its text to the list.
        const std::u16string text = u"BEGIN v := " + std::u16string(value) + u"; END;";
        PlsqlSyntax s = Accepted(text);
        const PlsqlPart& assign = FirstStatement(s);
        EXPECT_EQ(assign.kind, PlsqlKind::Assign);
        EXPECT_EQ(TextOf(assign.Find(PlsqlRole::Value), text), Narrow(value));
    }
}

// Spans count UTF-16 code units of the text as given, whatever stands before the unit.
TEST(PlsqlViewTest, SpansHoldAfterBlanksCommentsAndWideLetters)
{
    const std::u16string text = u"  -- note\n\tBEGIN\n\tv := 'Grüße – ok';\nEND;";
    const PlsqlSyntax s = Accepted(text);
    const PlsqlPart& st = FirstStatement(s);
    // The closing quote in the expected text proves the end of the span as well as its start. The
    // question marks come from Narrow, not from the parser.
    EXPECT_EQ(TextOf(st.Find(PlsqlRole::Value), text), "'Gr??e ? ok'");
    EXPECT_EQ(st.line, 3);
}

// Record, collection and cursor types with their parts.
TEST(PlsqlViewTest, TypeDefinitionsShowTheirParts)
{
    const std::u16string text =
        u"DECLARE TYPE r IS RECORD (a NUMBER NOT NULL := 1, b VARCHAR2(5)); "
        u"TYPE m IS TABLE OF NUMBER INDEX BY VARCHAR2(10); TYPE n IS TABLE OF emp%ROWTYPE NOT NULL; "
        u"TYPE v IS VARRAY(3) OF DATE; TYPE c IS REF CURSOR RETURN emp%ROWTYPE; BEGIN NULL; END;";
    const PlsqlSyntax s = Accepted(text);
    const PlsqlPart* decls = s.root.Find(PlsqlRole::Declarations);
    ASSERT_TRUE(decls);
    // One child for each TYPE, in the order r, m, n, v, c; the checks below index by that order.
    ASSERT_EQ(decls->children.size(), 5u);
    const PlsqlPart& record = decls->children[0];
    EXPECT_EQ(record.kind, PlsqlKind::TypeDef);
    EXPECT_EQ(record.form, PlsqlForm::Record);
    const PlsqlPart* fields = record.Find(PlsqlRole::Fields);
    ASSERT_TRUE(fields && fields->children.size() == 2);
    EXPECT_EQ(fields->children[0].kind, PlsqlKind::Field);
    // NOT NULL is recorded on the field that has it, in the same flag that declared variables use.
    EXPECT_TRUE(fields->children[0].notNull);
    EXPECT_EQ(TextOf(fields->children[0].Find(PlsqlRole::Value), text), "1");
    // A type's text includes its length in brackets, so it can be copied as it stands.
    EXPECT_EQ(TextOf(fields->children[1].Find(PlsqlRole::Type), text), "VARCHAR2(5)");
    EXPECT_EQ(decls->children[1].form, PlsqlForm::Table);
    EXPECT_EQ(TextOf(decls->children[1].Find(PlsqlRole::Index), text), "VARCHAR2(10)");
    // The element type ends before NOT NULL, which is reported by the flag instead.
    EXPECT_EQ(TextOf(decls->children[2].Find(PlsqlRole::Type), text), "emp%ROWTYPE");
    EXPECT_TRUE(decls->children[2].notNull);
    // Both m and n have the form Table. What tells the one with INDEX BY from the one without is
    // whether an Index part exists, so its absence must show as null.
    EXPECT_EQ(decls->children[2].Find(PlsqlRole::Index), nullptr);
    EXPECT_EQ(decls->children[3].form, PlsqlForm::Varray);
    // A VARRAY's size is read under the Limit role, the same role that FETCH uses for its LIMIT
    // count.
    EXPECT_EQ(TextOf(decls->children[3].Find(PlsqlRole::Limit), text), "3");
    EXPECT_EQ(decls->children[4].form, PlsqlForm::RefCursor);
    EXPECT_EQ(TextOf(decls->children[4].Find(PlsqlRole::Name), text), "c");
    EXPECT_EQ(TextOf(decls->children[4].Find(PlsqlRole::Type), text), "emp%ROWTYPE");
}

// OPEN ... FOR, BULK COLLECT with LIMIT, and FORALL's three kinds of bounds.
TEST(PlsqlViewTest, CursorVariablesBulkCollectAndForall)
{
    const std::u16string text =
        u"BEGIN OPEN rc FOR SELECT 1 FROM dual; OPEN rc FOR 'SELECT :a FROM dual' USING x; "
        u"FETCH rc BULK COLLECT INTO l LIMIT 10; SELECT a BULK COLLECT INTO l FROM t; "
        u"FORALL i IN 1 .. l.COUNT DELETE FROM t WHERE a = l(i); "
        u"FORALL i IN INDICES OF l BETWEEN 2 AND 3 SAVE EXCEPTIONS DELETE FROM t WHERE a = l(i); "
        u"FORALL i IN VALUES OF k EXECUTE IMMEDIATE 'DELETE FROM t WHERE a = :1' USING l(i); END;";
    const PlsqlSyntax s = Accepted(text);
    const PlsqlPart* body = s.root.Find(PlsqlRole::Body);
    ASSERT_TRUE(body);
    // Seven statements in source order: two OPENs, a FETCH, a SELECT and three FORALLs. The count
    // has to be certain because the checks below index up to 6.
    ASSERT_EQ(body->children.size(), 7u);
    EXPECT_EQ(TextOf(body->children[0].Find(PlsqlRole::Cursor), text), "rc");
    // OPEN FOR with a written-out SELECT gives a Query part; with a string expression, as in the
    // next statement, the text is a Value.
    EXPECT_EQ(Bare(TextOf(body->children[0].Find(PlsqlRole::Query), text)), "SELECT 1 FROM dual");
    EXPECT_EQ(TextOf(body->children[1].Find(PlsqlRole::Value), text), "'SELECT :a FROM dual'");
    const PlsqlPart* binds = body->children[1].Find(PlsqlRole::Using);
    ASSERT_TRUE(binds && binds->children.size() == 1);
    // The bind part itself, and not a child of it, covers the text here, because a plain bind has
    // no mode words around it.
    EXPECT_EQ(TextOf(&binds->children[0], text), "x");
    EXPECT_TRUE(body->children[2].bulk);
    EXPECT_EQ(TextOf(body->children[2].Find(PlsqlRole::Limit), text), "10");
    const PlsqlPart& select = body->children[3];
    // BULK COLLECT sets the same flag on a SELECT as on a FETCH. Its words fall in neither
    // neighbour: Head ends at "SELECT a" and Into holds only "l".
    EXPECT_TRUE(select.bulk);
    EXPECT_EQ(TextOf(select.Find(PlsqlRole::Head), text), "SELECT a");
    EXPECT_EQ(TextOf(select.Find(PlsqlRole::Into), text), "l");
    const PlsqlPart& range = body->children[4];
    EXPECT_EQ(range.kind, PlsqlKind::Forall);
    EXPECT_EQ(range.form, PlsqlForm::Range);
    // The form Range and the Upper role are shared with the numeric FOR loop; the kind Forall is
    // what tells the two apart.
    EXPECT_EQ(TextOf(range.Find(PlsqlRole::Upper), text), "l.COUNT");
    ASSERT_TRUE(range.Find(PlsqlRole::Value));
    // The statement a FORALL repeats hangs under Value as a part with a kind of its own: Sql here,
    // ExecImmediate for the last FORALL. The ASSERT before it makes the pointer fit to follow.
    EXPECT_EQ(range.Find(PlsqlRole::Value)->kind, PlsqlKind::Sql);
    const PlsqlPart& indices = body->children[5];
    EXPECT_EQ(indices.form, PlsqlForm::Indices);
    EXPECT_TRUE(indices.save);
    EXPECT_EQ(TextOf(indices.Find(PlsqlRole::Collection), text), "l");
    // With INDICES OF, the Lower part comes from the optional BETWEEN clause, here BETWEEN 2 AND
    // 3.
    EXPECT_EQ(TextOf(indices.Find(PlsqlRole::Lower), text), "2");
    const PlsqlPart& values = body->children[6];
    EXPECT_EQ(values.form, PlsqlForm::Values);
    ASSERT_TRUE(values.Find(PlsqlRole::Value));
    EXPECT_EQ(values.Find(PlsqlRole::Value)->kind, PlsqlKind::ExecImmediate);
}

// Separates two ways of failing: Rejected for a text that starts as a unit but breaks the grammar,
// with errors to read, and NotUnit for a text that is no PL/SQL unit at all, the empty text among
// them.
TEST(PlsqlViewTest, RefusedTextsSayWhy)
{
    PlsqlSyntax s = tidewell::ParsePlsqlUnit(u"BEGIN\n  x := ;\nEND;");
    EXPECT_EQ(s.outcome, PlsqlSyntax::Rejected);
    ASSERT_FALSE(s.errors.empty());
    EXPECT_EQ(s.errors[0].line, 2);
    EXPECT_EQ(Narrow(s.errors[0].token), ";");

    s = tidewell::ParsePlsqlUnit(u"SELECT 1 FROM dual");
    EXPECT_EQ(s.outcome, PlsqlSyntax::NotUnit);
    s = tidewell::ParsePlsqlUnit(u"");
    EXPECT_EQ(s.outcome, PlsqlSyntax::NotUnit);
}

}  // namespace
