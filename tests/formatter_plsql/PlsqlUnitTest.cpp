// Stored units read by the PL/SQL grammar: what the model holds for types, subprograms,
// packages, pragmas, triggers and object types, and how the names inside them resolve.
#include <gtest/gtest.h>

#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"
#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCollection.h"
#include "dialects/oracle/plsql/PlsqlDeclarations.h"
#include "dialects/oracle/plsql/PlsqlObjectType.h"
#include "dialects/oracle/plsql/PlsqlPackage.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "dialects/oracle/plsql/PlsqlTrigger.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"

namespace {

// Gives null both when the text yielded no unit and when the root is of another class, so one null
// check on the result covers both cases.
template <class T>
T* Root(ParsedUnit& u)
{
    return u.unit ? dynamic_cast<T*>(u.unit->Root()) : nullptr;
}

// A null list, an index past the end and a node of another class all give null, so optional lists
// can be passed in unchecked. Only the upper bound is tested, so i must not be negative.
template <class T>
T* Item(TLz_List* list, int i)
{
    return list && i < list->Count() ? dynamic_cast<T*>(list->NodeAt(i)) : nullptr;
}

// A missing token becomes "<nil>", so a test can expect absence as a plain string, as the trigger
// table does for token4, and a failed comparison prints it instead of dereferencing null.
std::string Text(const TSourceToken* t) { return t ? Utf8(t->SourceCode) : std::string("<nil>"); }

// The declarations of a procedure "p" wrapped around the given text.
TLzPlsql_SubProgram* ProcedureWith(ParsedUnit& u)
{
    // EXPECT records the failure and carries on, because the ASSERT macros cannot be used in a
    // function that returns a value. Callers therefore still have to stop on null themselves
    // before they read the node.
    auto* p = Root<TLzPlsql_SubProgram>(u);
    EXPECT_NE(p, nullptr) << (u.unit ? ErrorText(*u.unit) : std::string("no unit"));
    return p;
}

}  // namespace

TEST(PlsqlUnits, CollectionTypesKeepTheirKeyTypesAndSizes)
{
    // The order of these declarations matters: the indexes 0 to 5 used below are their positions,
    // so a type added in the middle shifts every index after it.
    ParsedUnit u(u"create procedure p is\n"
                 u"  type t1 is table of number index by pls_integer;\n"
                 u"  type t2 is table of number index by binary_integer;\n"
                 u"  type t3 as table of varchar2(10) not null index by string(30);\n"
                 u"  type v1 is varray(10) of number;\n"
                 u"  type v2 is varying array(5) of date not null;\n"
                 u"  type r is record (a number, b varchar2(10) not null := 'x');\n"
                 u"begin null; end;");
    TLzPlsql_SubProgram* p = ProcedureWith(u);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(u.parseResult, 0) << ErrorText(*u.unit);
    // Walks from the declaration to its INDEX BY clause and on to the key type, passing null along
    // when a step is missing or of another class. The ASSERT_TRUE below turns that null into a
    // test failure.
    auto indexType = [&](int i) {
        auto* t = Item<TLzPlsql_TableTypeDefStmt>(p->_decl_stmts, i);
        auto* by = t ? dynamic_cast<TLzPlSql_TableTypeDef_IndexBy*>(t->_indexbybinaryinteger) : nullptr;
        return by ? dynamic_cast<TLz_TypeName*>(by->_ndType) : nullptr;
    };
    ASSERT_TRUE(indexType(0) && indexType(1) && indexType(2));
    // Both spellings, pls_integer and binary_integer, give the same key type, so the spelling
    // cannot be told from ft.
    EXPECT_EQ(indexType(0)->ft, lfdpldt_pls_integer);
    EXPECT_EQ(indexType(1)->ft, lfdpldt_pls_integer);
    // A string(30) key is classed as varchar, and its length stays a separate token, here "30".
    EXPECT_EQ(indexType(2)->ft, lfdVarchar);
    EXPECT_EQ(Text(indexType(2)->_stPrecision), "30");
    // No null check is needed: indexType(2) was asserted above and found this same declaration
    // through the same cast.
    auto* t3 = Item<TLzPlsql_TableTypeDefStmt>(p->_decl_stmts, 2);
    EXPECT_TRUE(t3->_notnull);
    EXPECT_EQ(Text(t3->_isas), "as");
    auto* v1 = Item<TLzPlsql_VarrayTypeDefStmt>(p->_decl_stmts, 3);
    auto* v2 = Item<TLzPlsql_VarrayTypeDefStmt>(p->_decl_stmts, 4);
    ASSERT_TRUE(v1 && v2);
    // _subtype records which spelling was used: 1 for VARRAY and 2 for VARYING ARRAY. Both share
    // one node class.
    EXPECT_EQ(v1->_subtype, 1);
    EXPECT_EQ(v2->_subtype, 2);
    EXPECT_EQ(Text(v2->_arraylength), "5");
    EXPECT_TRUE(v2->_notnull);
    EXPECT_EQ(Utf8(v1->AsText()), "type v1 is varray(10) of number;");
    auto* r = Item<TLzPlsql_RecordTypeDefStmt>(p->_decl_stmts, 5);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->_field_declartions->Count(), 2);
    auto* b = Item<TLzPlsql_FieldDecl>(r->_field_declartions, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->_isnotnull);
    EXPECT_NE(b->_opt_declaration_expr, nullptr);
    // The separating comma is kept with the item that follows it, so it is asked of item 1 (b),
    // not of item 0.
    EXPECT_EQ(Text(r->_field_declartions->Items(1).tokenBefore()), ",");
}

TEST(PlsqlUnits, ParameterModesAndDefaults)
{
    ParsedUnit u(u"create or replace procedure p(a number, b in number, c out number, d in out number,\n"
                 u"  e in nocopy t, f out nocopy t, g in out nocopy t, h in date default sysdate, i varchar2 := 'x')\n"
                 u"is begin null; end p;");
    TLzPlsql_SubProgram* p = ProcedureWith(u);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->_parameters->Count(), 9);
    struct Expected {
        int mode;
        bool nocopy;
        bool dflt;
    };
    // The mode records what is written: 1 for no mode word, 2 for IN, 3 for OUT, 4 for IN OUT.
    // NOCOPY is held apart from it, so "g in out nocopy t" gives {4, true, false}. Parameter i has
    // no mode word and stays 1, although PL/SQL treats it as IN.
    const Expected expected[] = {{1, false, false}, {2, false, false}, {3, false, false}, {4, false, false}, {2, true, false},
                                 {3, true, false},  {4, true, false},  {2, false, true},  {1, false, true}};
    for (int i = 0; i < 9; ++i) {
        auto* d = Item<TLzPlsql_ParameterDecl>(p->_parameters, i);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->_inouttype, expected[i].mode) << i;
        EXPECT_EQ(d->_stNoCopy != nullptr, expected[i].nocopy) << i;
        // DEFAULT and := fill the same field: h uses the word, i uses the sign, and both count as
        // having a default.
        EXPECT_EQ(d->_opt_declaration_expr != nullptr, expected[i].dflt) << i;
    }
    EXPECT_NE(p->_CreateNode, nullptr);
    // This is the name repeated after END, not the one in the heading.
    EXPECT_EQ(Text(p->_opt_labelname), "p");
    EXPECT_FALSE(p->_isFunction);
    // The procedure's name is read as a routine name.
    EXPECT_EQ(p->_procedure_name()->GetLastToken()->DBObjType, ttObjFunction);
    EXPECT_EQ(u.unit->SqlStatementType, sstplsql_createprocedure);
}

TEST(PlsqlUnits, EmptyParenthesesHoldOneNamelessParameter)
{
    ParsedUnit u(u"procedure p() is begin null; end;");
    TLzPlsql_SubProgram* p = ProcedureWith(u);
    ASSERT_NE(p, nullptr);
    // Empty parentheses give a list of one item, not an empty or null list, so a count of 1 does
    // not prove that a parameter was declared.
    ASSERT_EQ(p->_parameters->Count(), 1);
    auto* d = Item<TLzPlsql_ParameterDecl>(p->_parameters, 0);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->_parameter_name, nullptr);  // given by DoParse
    EXPECT_TRUE(d->_parameter_name->SourceCode.empty());
    // The placeholder writes no text of its own, so turning the heading back into text does not
    // invent a parameter.
    EXPECT_TRUE(d->AsText().empty());
}

TEST(PlsqlUnits, FunctionHeadingWordsInAnyOrder)
{
    ParsedUnit u(u"create function f(p number) return t_rows pipelined parallel_enable (partition c by any) "
                 u"authid definer is v number; begin return; end;");
    TLzPlsql_SubProgram* f = ProcedureWith(u);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->_isFunction);
    EXPECT_EQ(Text(f->_stPipelined), "pipelined");
    ASSERT_NE(f->_opt_funchint, nullptr);
    // The hint covers the whole clause with its parentheses: parallel_enable, (, partition, c, by,
    // any and ) make seven.
    EXPECT_EQ(f->_opt_funchint->RawTokenCount(), 7);
    auto* authid = dynamic_cast<TLz_DummyNode*>(f->_opt_authid);
    ASSERT_NE(authid, nullptr);
    EXPECT_EQ(Text(authid->token2), "definer");
    // An implementation type instead of a body.
    ParsedUnit a(u"create function agg(x number) return number aggregate using agg_impl;");
    // The helper serves functions too, because procedures and functions share one node class and
    // differ in _isFunction.
    TLzPlsql_SubProgram* g = ProcedureWith(a);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Text(g->_stAggregate), "aggregate");
    EXPECT_NE(g->_ndImplementionType, nullptr);
    // With USING there is no IS or AS and no body, so code that walks a function must allow for a
    // null _isas.
    EXPECT_EQ(g->_isas, nullptr);
}

TEST(PlsqlUnits, PackageAndPackageBody)
{
    ParsedUnit s(u"create or replace package pk authid current_user as\n"
                 u"  pragma restrict_references(default, wnds);\n"
                 u"  pragma serially_reusable;\n"
                 u"  cursor c return emp%rowtype;\n"
                 u"  procedure p(a number);\n"
                 u"  function f return number;\n"
                 u"  function f(x varchar2) return number;\n"
                 u"end pk;");
    auto* spec = Root<TLzPlsql_Package>(s);
    ASSERT_NE(spec, nullptr) << ErrorText(*s.unit);
    EXPECT_FALSE(spec->_isBody);
    ASSERT_EQ(spec->_definitions->Count(), 6);
    EXPECT_NE(spec->_opt_authid, nullptr);
    EXPECT_EQ(spec->_package_name()->GetLastToken()->DBObjType, ttobjPackage);
    auto* rr = Item<TLzPlsql_PragmaDeclStmt>(spec->_definitions, 0);
    ASSERT_NE(rr, nullptr);
    EXPECT_EQ(rr->_name_list->Count(), 1);
    EXPECT_EQ(rr->RawTokenCount(), 6);
    // The text is rebuilt from the tokens and is not a copy of the source: the blank after the
    // comma in "default, wnds" is gone.
    EXPECT_EQ(Utf8(rr->AsText()), "pragma restrict_references(default,wnds);");
    auto* sr = Item<TLzPlsql_PragmaDeclStmt>(spec->_definitions, 1);
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->NameListExpr, nullptr);
    EXPECT_EQ(Utf8(sr->AsText()), "pragma serially_reusable;");
    auto* heading = Item<TLzPlsql_ProcedureSpecStmt>(spec->_definitions, 3);
    ASSERT_NE(heading, nullptr);
    // A heading inside a package marks its name as a procedure, while the standalone CREATE
    // PROCEDURE in the parameter test marks it as ttObjFunction. Code that looks for routine names
    // by type has to accept both.
    EXPECT_EQ(heading->_procedure_name()->GetLastToken()->DBObjType, ttObjProcedure);

    ParsedUnit b(u"package body pk is end pk;");
    auto* body = Root<TLzPlsql_Package>(b);
    ASSERT_NE(body, nullptr) << ErrorText(*b.unit);
    EXPECT_TRUE(body->_isBody);
    // A body without items has a null definition list, not an empty one, and without an
    // initialization part _stBegin is null as well.
    EXPECT_EQ(body->_definitions, nullptr);
    EXPECT_EQ(body->_stBegin, nullptr);
    EXPECT_EQ(Text(body->_tailer_label_name), "pk");

    ParsedUnit i(u"package body pk is g number; begin g := 1; end;");
    auto* init = Root<TLzPlsql_Package>(i);
    ASSERT_NE(init, nullptr) << ErrorText(*i.unit);
    // BEGIN in a package body opens its initialization part; the token and the statement section
    // are both set then.
    EXPECT_NE(init->_stBegin, nullptr);
    EXPECT_NE(init->_proc_sect, nullptr);
    EXPECT_EQ(init->RawTokenCount(), 4);
}

TEST(PlsqlUnits, DmlTriggerClauses)
{
    ParsedUnit u(u"create or replace trigger t before insert or update of a, b on emp\n"
                 u"referencing new as n old as o for each row when (n.x > 0) begin null; end;");
    auto* t = Root<TLzPlsql_Trigger>(u);
    ASSERT_NE(t, nullptr) << ErrorText(*u.unit);
    auto* e = dynamic_cast<TLz_DummyNode*>(t->_ndDml_ddl_database_event_clause);
    ASSERT_NE(e, nullptr);
    // int1 gives the kind of event: 1 for DML on a table, 2 for DDL and 3 for a database event.
    // The last two are covered by the next test.
    EXPECT_EQ(e->int1, 1);
    ASSERT_EQ(e->list1->Count(), 2);
    // Each event is a holder of its own. The one for UPDATE carries OF as token2 and its columns,
    // a and b, in a nested list, so the outer count stays 2.
    auto* update = Item<TLz_DummyNode>(e->list1, 1);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(Text(update->token2), "of");
    EXPECT_EQ(update->list1->Count(), 2);
    // As with commas, the OR is kept with the event that follows it.
    EXPECT_EQ(Text(e->list1->Items(1).tokenBefore()), "or");
    EXPECT_NE(e->node3, nullptr);
    auto* referencing = dynamic_cast<TLz_OracleReferencingClause*>(e->node2);
    ASSERT_NE(referencing, nullptr);
    EXPECT_EQ(Utf8(referencing->AsText()), "referencing new as n old as o");
    auto* when = dynamic_cast<TLz_DummyNode*>(t->_ndOpt_whenCondition);
    ASSERT_NE(when, nullptr);
    EXPECT_NE(when->node1, nullptr);
    ASSERT_NE(t->TableToken(), nullptr);
    EXPECT_EQ(Text(t->TableToken()), "emp");
    EXPECT_EQ(u.unit->SqlStatementType, sstplsql_createtrigger);
}

TEST(PlsqlUnits, DdlAndDatabaseEventTriggers)
{
    struct Case {
        const char16_t* text;
        int kind;
        const char* token2;
        const char* token4;
    };
    // The kind follows the event and not the target: logon on scott.schema gives 3, create on
    // scott.schema gives 2. With an owner, token2 is the owner and token4 the word SCHEMA; without
    // one, token2 is the target itself and token4 stays null.
    const Case cases[] = {
        {u"create trigger t after logon on database begin null; end;", 3, "database", "<nil>"},
        {u"create trigger t after logon on scott.schema begin null; end;", 3, "scott", "schema"},
        {u"create trigger t after create on scott.schema begin null; end;", 2, "scott", "schema"},
        {u"create trigger t before drop or truncate or associate statistics on schema begin null; end;", 2, "schema",
         "<nil>"},
    };
    for (const Case& c : cases) {
        ParsedUnit u(c.text);
        auto* t = Root<TLzPlsql_Trigger>(u);
        ASSERT_NE(t, nullptr) << Utf8(c.text) << ErrorText(*u.unit);
        auto* e = dynamic_cast<TLz_DummyNode*>(t->_ndDml_ddl_database_event_clause);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->int1, c.kind) << Utf8(c.text);
        EXPECT_EQ(Text(e->token1), "on");
        EXPECT_EQ(Text(e->token2), c.token2);
        EXPECT_EQ(Text(e->token4), c.token4);
        // These triggers stand on a schema or the database, so there is no table token and callers
        // must expect null.
        EXPECT_EQ(t->TableToken(), nullptr);
    }
}

TEST(PlsqlUnits, CompoundTriggerKeepsItsBodyApartFromBlockAndCall)
{
    ParsedUnit u(u"create trigger t for update on emp compound trigger g number; before statement is begin g := 0; "
                 u"end before statement; after each row is begin g := g + 1; end after each row; end t;");
    auto* t = Root<TLzPlsql_Trigger>(u);
    ASSERT_NE(t, nullptr) << ErrorText(*u.unit);
    // A trigger body can be a block, a call or a compound body, each in its own field. Here the
    // first two must stay null, so code that handles only those finds nothing to walk.
    EXPECT_EQ(t->_plsql_block, nullptr);
    EXPECT_EQ(t->_ndCallStmt, nullptr);
    auto* body = dynamic_cast<TLzPlsql_CompoundTriggerBody*>(t->_ndCompoundBody);
    ASSERT_NE(body, nullptr);
    // The sections are BEFORE STATEMENT and AFTER EACH ROW. The variable g they share is declared
    // once, on the compound body and not in a section.
    EXPECT_EQ(body->_sections->Count(), 2);
    EXPECT_EQ(body->_decl_stmts->Count(), 1);
}

// A trigger whose clauses are not the holders the grammar builds is not read through them.
TEST(PlsqlUnits, TriggerWithForeignEventClauseIsCheckedNotCast)
{
    // The trigger is built by hand, without parsing any text, because its clause fields have to
    // hold a node of a class other than the TLz_DummyNode seen in the parsed triggers.
    TLzPlsql_Trigger t(DbVOracle);
    TLz_OracleReferencingClause notAHolder;
    t._ndDml_ddl_database_event_clause = &notAHolder;
    t._ndOpt_whenCondition = &notAHolder;
    EXPECT_EQ(t.DoParseStatement(nullptr), 0);
    EXPECT_EQ(t.TableToken(), nullptr);
    // Layout and text output are run as well, since they too have to cope with such a clause
    // without throwing.
    EXPECT_NO_THROW(t.ppv3_linebreak());
    EXPECT_NO_THROW(t.ppv3_subnodes());
    EXPECT_NO_THROW((void)t.AsText());
}

TEST(PlsqlUnits, ObjectTypesAndBodies)
{
    ParsedUnit o(u"create type t as object (a number, member function f return number)");
    auto* ot = Root<TLzPlsql_CreateType>(o);
    ASSERT_NE(ot, nullptr) << ErrorText(*o.unit);
    // The comma between the last attribute and the first member is held by the type itself. The
    // attribute a is not among the element specs, which is why their count is 1.
    EXPECT_EQ(Text(ot->_stComma), ",");
    ASSERT_EQ(ot->_lstElement_Specs->Count(), 1);
    auto* spec = Item<TLzPlsql_ElementSpec>(ot->_lstElement_Specs, 0);
    ASSERT_NE(spec, nullptr);
    auto* heading = dynamic_cast<TLzPlsql_ProcedureSpecStmt*>(spec->_ndSubprogram_spec);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(Text(heading->_stMember_or_static), "member");

    ParsedUnit s(u"create type t under base (b date) not final");
    auto* st = Root<TLzPlsql_CreateType>(s);
    ASSERT_NE(st, nullptr) << ErrorText(*s.unit);
    // A subtype made with UNDER has neither IS or AS nor OBJECT, so those tokens cannot be used to
    // recognise an object type.
    EXPECT_EQ(st->_stIsAs, nullptr);
    EXPECT_EQ(st->_stObject, nullptr);
    auto* fin = dynamic_cast<TLz_DummyNode*>(st->_ndFinal_clause);
    ASSERT_NE(fin, nullptr);
    EXPECT_EQ(Text(fin->token1), "not");
    EXPECT_EQ(Text(fin->token2), "final");

    ParsedUnit f(u"create type t;");
    auto* ft = Root<TLzPlsql_CreateType>(f);
    ASSERT_NE(ft, nullptr) << ErrorText(*f.unit);
    // A type declared by name alone is still this node class, with the TYPE token set and no IS or
    // AS.
    EXPECT_NE(ft->_stType, nullptr);
    EXPECT_EQ(ft->_stIsAs, nullptr);
    EXPECT_EQ(Utf8(ft->AsText()), "create type t;");

    ParsedUnit b(u"create type body t as map member function k return number is begin return 1; end; "
                 u"static function z return t is begin return null; end; end;");
    auto* bt = Root<TLzPlsql_CreateType>(b);
    ASSERT_NE(bt, nullptr) << ErrorText(*b.unit);
    ASSERT_EQ(bt->_lstSubprograms->Count(), 2);
    // Methods in a type body are full subprogram nodes, the same class as a standalone function,
    // with the MAP and MEMBER words added. In a type specification they are headings instead.
    auto* k = Item<TLzPlsql_SubProgram>(bt->_lstSubprograms, 0);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(Text(k->_stMap_or_order), "map");
    EXPECT_EQ(Text(k->_stMember_or_static), "member");
    EXPECT_EQ(u"static", Item<TLzPlsql_SubProgram>(bt->_lstSubprograms, 1)->_stMember_or_static->SourceCode);
    // A standalone collection type is a unit of its own type.
    ParsedUnit c(u"create or replace type ids oid 'ABC' as table of number");
    // The root is the same class as a collection declared inside a procedure, not
    // TLzPlsql_CreateType, so code that handles type units has to check for both.
    auto* ct = Root<TLzPlsql_TableTypeDefStmt>(c);
    ASSERT_NE(ct, nullptr) << ErrorText(*c.unit);
    EXPECT_EQ(Text(ct->_stObjectIdentifier), "'ABC'");
    EXPECT_EQ(c.unit->SqlStatementType, sstPlsql_TableTypeDef);
}

// :new and :old inside a trigger are rows of the trigger's table; a name qualified by the
// enclosing subprogram's name is one of its parameters.
TEST(PlsqlUnits, PseudoRecordsAndSubprogramQualifiedNames)
{
    ParsedUnit t(u"create trigger t before insert on emp for each row begin :new.sal := 0; end;");
    auto* trigger = Root<TLzPlsql_Trigger>(t);
    ASSERT_NE(trigger, nullptr) << ErrorText(*t.unit);
    ASSERT_EQ(t.parseResult, 0) << ErrorText(*t.unit);
    // Without this flag the test would pass when no token reads "sal", as the check inside the
    // loop would never run.
    bool seen = false;
    for (int i = 0; i < t.unit->SourceTokenList()->Count(); ++i) {
        TSourceToken* tok = t.unit->SourceTokenList()->GetItem(i);
        if (tok->SourceCode == u"sal") {
            EXPECT_EQ(tok->DBObjType, ttObjField);
            seen = true;
        }
    }
    EXPECT_TRUE(seen);

    ParsedUnit p(u"create procedure upd(x number) is begin upd.x := 1; end;");
    ASSERT_NE(Root<TLzPlsql_SubProgram>(p), nullptr) << ErrorText(*p.unit);
    ASSERT_EQ(p.parseResult, 0) << ErrorText(*p.unit);
    // The name x occurs twice, in the heading and in upd.x, but exactly one token may be marked as
    // a parameter. Marking both fails the test just as marking neither does.
    int parameters = 0;
    for (int i = 0; i < p.unit->SourceTokenList()->Count(); ++i)
        if (p.unit->SourceTokenList()->GetItem(i)->DBObjType == ttobjParameter)
            ++parameters;
    EXPECT_EQ(parameters, 1);
}
