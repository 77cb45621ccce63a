// T-SQL GRANT laid out over its lines, with every permission word scripts grant, its model (the
// principals and the securable), and DROP TABLE, VIEW and PROCEDURE as statements of their own
// (what each records and reports, DROP PROC naming nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlSecurityStatements.h"
#include "dialects/mssql/MssqlStatistics.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "tree/DottedName.h"
#include "tree/NameListNodes.h"

namespace {

// Parses and formats T-SQL permission and DROP statements, checking both the laid-out text and the
// objects built from the input. Layout tests hand pairs of input and expected text to
// CheckMssqlFormatCases; model tests build a TMssqlParsed, whose stmt is the statement and whose
// result is expected to be 0. AttrNames turns a list of name nodes into plain strings, so
// principals and procedures can be compared with a vector in one step. ResetModel empties the
// lists, so the names are checked before it is called.
std::vector<std::u16string> AttrNames(TLz_AttrList* list)
{
    std::vector<std::u16string> names;
    // A null list ends the loop at once and gives an empty vector, so a missing list shows as a
    // failed comparison and not as a crash.
    for (int i = 0; list && i < list->Count(); ++i)
        names.push_back(list->GetAttr(i)->AsText());
    return names;
}

}  // namespace

// The lines of GRANT: the permissions and the ON clause indented on lines of their own, TO,
// WITH GRANT OPTION and AS starting theirs; list items joined by their commas alone.
TEST(MssqlGrant, LaidOutOverItsLines)
{
    // Columns go where they were typed: after the table they join it, as in t(c1,c2), while after
    // the permission they open the ON line, as in (a,b) ON t. ALL stays on the line of GRANT,
    // unlike the other permissions. Inside BEGIN and END the whole statement moves two blanks to
    // the right. Unquoted names such as AuditLog come out in lower case.
    CheckMssqlFormatCases({
        {u"GRANT SELECT, INSERT ON t TO u1, u2 WITH GRANT OPTION",
         CrLfLines({u"GRANT", u"  SELECT,INSERT", u"  ON t", u"TO u1,u2", u"WITH GRANT OPTION"})},
        {u"GRANT ALL TO u", CrLfLines({u"GRANT ALL", u"TO u"})},
        {u"GRANT SELECT ON t (c1, c2) TO u", CrLfLines({u"GRANT", u"  SELECT", u"  ON t(c1,c2)", u"TO u"})},
        {u"grant update (a, b) on t to u", CrLfLines({u"GRANT", u"  UPDATE", u"  (a,b) ON t", u"TO u"})},
        {u"grant all privileges on dbo.AuditLog to AuditAdmin as dbo",
         CrLfLines({u"GRANT ALL PRIVILEGES", u"  ON dbo.auditlog", u"TO auditadmin", u"AS dbo"})},
        {u"grant create table, backup log to u", CrLfLines({u"GRANT", u"  CREATE TABLE,BACKUP LOG", u"TO u"})},
        {u"begin grant execute on schema::app to AppRole end",
         CrLfLines({u"BEGIN", u"  GRANT", u"    EXECUTE", u"    ON SCHEMA::app", u"  TO approle", u"END"})},
    });
}

// Permissions outside the classic lists, of one word or several, with or without ON.
TEST(MssqlGrant, EveryPermissionWordScriptsGrant)
{
    // The words of one permission stay together and only commas separate permissions, so ALTER ANY
    // LOGIN,VIEW SERVER STATE is two of them. Without a securable the ON line is simply absent. A
    // name in brackets keeps its case, and the doubled backslash is C++ escaping for a single one.
    CheckMssqlFormatCases({
        {u"grant view definition on schema::dbo to auditor",
         CrLfLines({u"GRANT", u"  VIEW DEFINITION", u"  ON SCHEMA::dbo", u"TO auditor"})},
        {u"grant alter any login, view server state to secadmin",
         CrLfLines({u"GRANT", u"  ALTER ANY LOGIN,VIEW SERVER STATE", u"TO secadmin"})},
        {u"grant connect sql to [CORP\\svc]", CrLfLines({u"GRANT", u"  CONNECT SQL", u"TO [CORP\\svc]"})},
        {u"grant impersonate on user::ReportOwner to svc", CrLfLines({u"GRANT", u"  IMPERSONATE", u"  ON USER::reportowner", u"TO svc"})},
        {u"grant take ownership on dbo.Staging to etl", CrLfLines({u"GRANT", u"  TAKE OWNERSHIP", u"  ON dbo.staging", u"TO etl"})},
        {u"grant control on schema::etl to etl", CrLfLines({u"GRANT", u"  CONTROL", u"  ON SCHEMA::etl", u"TO etl"})},
        {u"grant send on service::s to u1", CrLfLines({u"GRANT", u"  SEND", u"  ON SERVICE::s", u"TO u1"})},
        {u"grant execute to AppRole with grant option", CrLfLines({u"GRANT", u"  EXECUTE", u"TO approle", u"WITH GRANT OPTION"})},
        {u"grant select, view definition on dbo.t to r", CrLfLines({u"GRANT", u"  SELECT,VIEW DEFINITION", u"  ON dbo.t", u"TO r"})},
    });
}

// DENY and REVOKE stay statements of their words, laid out over the lines GRANT has; GRANT
// OPTION FOR and the permission after it belong to the REVOKE.
TEST(MssqlGrant, DenyAndRevokeOverTheLinesOfGrant)
{
    // CASCADE and AS each start a line of their own, and a closing semicolon stays attached to the
    // last word, as in TO r;.
    CheckMssqlFormatCases({
        {u"deny select, insert on t to u", CrLfLines({u"DENY", u"  SELECT,INSERT", u"  ON t", u"TO u"})},
        {u"deny view definition on schema::s to r;", CrLfLines({u"DENY", u"  VIEW definition", u"  ON SCHEMA::s", u"TO r;"})},
        {u"revoke select on t from u cascade", CrLfLines({u"REVOKE", u"  SELECT", u"  ON t", u"FROM u", u"CASCADE"})},
        {u"revoke update (a, b) on t from u, v", CrLfLines({u"REVOKE", u"  UPDATE", u"  (a,b) ON t", u"FROM u,v"})},
        {u"revoke grant option for select, insert on t from u cascade as dbo",
         CrLfLines({u"REVOKE GRANT OPTION FOR", u"  SELECT,INSERT", u"  ON t", u"FROM u", u"CASCADE", u"AS dbo"})},
        {u"begin deny select on t (a,b) to u end", CrLfLines({u"BEGIN", u"  DENY", u"    SELECT", u"    ON t(a,b)", u"  TO u", u"END"})},
    });
    // The statement's type and text are its words'.
    TMssqlParsed deny(u"deny select on t to u");
    // DENY has its own type code, separate from GRANT's, although the two share a layout.
    EXPECT_EQ(deny.stmt->SqlStatementType, sstMssqlDeny);
    // The text keeps the lower case of the input, so AsText is not the formatted form.
    EXPECT_EQ(deny.stmt->AsText(), u"deny select on t to u");
    // Only the presence of a pretty text is checked here; its lines are covered by the cases
    // above.
    EXPECT_NE(deny.stmt->AsPrettyText(), u"");
    TMssqlParsed revoke(u"revoke grant option for select on t from u");
    // The word GRANT inside GRANT OPTION FOR must not turn the statement into a GRANT.
    EXPECT_EQ(revoke.stmt->SqlStatementType, sstRevoke);
    EXPECT_EQ(revoke.stmt->AsText(), u"revoke grant option for select on t from u");
}

// Runs each script through the same checks: the kind of statement, the names after TO in their
// order, and the securable, which is there only when the script has an ON clause.
TEST(MssqlGrant, ModelHoldsThePrincipalsAndTheSecurable)
{
    struct TModelCase {
        const char16_t* input;
        std::vector<std::u16string> principals;
        const char16_t* securable;  // nullptr: none
    };
    // The securable's text includes its class, as in SCHEMA::dbo, and a bracketed principal keeps
    // its brackets.
    const std::vector<TModelCase> cases = {
        {u"GRANT SELECT, INSERT ON t TO u1, u2 WITH GRANT OPTION", {u"u1", u"u2"}, u"t"},
        {u"GRANT ALL TO u", {u"u"}, nullptr},
        {u"GRANT VIEW DEFINITION ON SCHEMA::dbo TO a, b, c", {u"a", u"b", u"c"}, u"SCHEMA::dbo"},
        {u"GRANT CONNECT SQL TO [CORP\\svc]", {u"[CORP\\svc]"}, nullptr},
    };
    for (const TModelCase& c : cases) {
        TMssqlParsed p(c.input);
        // The cast gives null for any other kind of statement, and the assertion after it must
        // come before the first use of grant.
        auto* grant = dynamic_cast<TMssqlGrant*>(p.stmt);
        ASSERT_NE(grant, nullptr) << Narrow(c.input);
        ASSERT_EQ(p.result, 0) << Narrow(c.input);
        EXPECT_EQ(grant->SqlStatementType, sstMssqlGrant);
        EXPECT_EQ(AttrNames(grant->principals), c.principals) << Narrow(c.input);
        if (c.securable) {
            ASSERT_NE(grant->securable, nullptr) << Narrow(c.input);
            EXPECT_EQ(grant->securable->AsText(), c.securable);
        } else {
            // Null, not an empty name, stands for a GRANT without ON.
            EXPECT_EQ(grant->securable, nullptr) << Narrow(c.input);
        }
        // A second read starts from an empty model.
        grant->ResetModel();
        // The list object itself outlives the reset and is only emptied, so principals can still
        // be followed here.
        EXPECT_EQ(grant->principals->Count(), 0);
    }
}

// Each of the three forms has its own class and type code, checked by cast and by
// SqlStatementType, and each keeps its names in its own way.
TEST(MssqlDrop, TableViewAndProcedureAreStatementsOfTheirOwn)
{
    {
        TMssqlParsed p(u"DROP TABLE a, #b");
        auto* drop = dynamic_cast<TMssqlDropTable*>(p.stmt);
        ASSERT_NE(drop, nullptr);
        ASSERT_EQ(p.result, 0);
        EXPECT_EQ(drop->SqlStatementType, sstMssqlDropTable);
        ASSERT_NE(drop->ndTable, nullptr);
        // ndTable holds the first table only; the full list, #b included, is in TableTokens.
        EXPECT_EQ(drop->ndTable->AsText(), u"a");
        // The statement's text joins the names with a bare comma, although the input has a blank
        // after it.
        EXPECT_EQ(drop->AsText(), u"DROP TABLE a,#b");
        TSourceTokenList& tables = drop->TableTokens();
        ASSERT_EQ(tables.Count(), 2);
        EXPECT_EQ(std::u16string(tables.GetItem(0)->SourceCode), u"a");
        EXPECT_EQ(std::u16string(tables.GetItem(1)->SourceCode), u"#b");
    }
    {
        TMssqlParsed p(u"DROP VIEW vw");
        auto* drop = dynamic_cast<TMssqlDropView*>(p.stmt);
        ASSERT_NE(drop, nullptr);
        ASSERT_EQ(p.result, 0);
        EXPECT_EQ(drop->SqlStatementType, sstMssqlDropView);
        EXPECT_EQ(drop->AsText(), u"DROP VIEW vw");
    }
    {
        TMssqlParsed p(u"DROP PROCEDURE p1, p2");
        auto* drop = dynamic_cast<TMssqlDropProcedure*>(p.stmt);
        ASSERT_NE(drop, nullptr);
        ASSERT_EQ(p.result, 0);
        EXPECT_EQ(drop->SqlStatementType, sstMssqlDropProcedure);
        // The parentheses around the vector are needed: the preprocessor would otherwise split the
        // macro's arguments at the comma between the braces.
        EXPECT_EQ(AttrNames(drop->lstProcedures), (std::vector<std::u16string>{u"p1", u"p2"}));
        // Procedures are not tables, so their names must stay out of the table tokens.
        EXPECT_EQ(drop->TableTokens().Count(), 0);
        // Read again: two names, not four.
        drop->ResetModel();
        EXPECT_EQ(drop->DoParseStatement(nullptr), 0);
        EXPECT_EQ(drop->lstProcedures->Count(), 2);
    }
}

// Pins the small differences between the texts: DROP INDEX and DROP JOIN INDEX end with a line
// break, DROP FUNCTION leaves out the semicolon, and lists are joined by a comma without a blank.
TEST(MssqlDrop, TextsOfTheDropStatements)
{
    struct TText {
        const char16_t* input;
        std::u16string text;
    };
    const std::vector<TText> texts = {
        {u"DROP TABLE a, #b", u"DROP TABLE a,#b"},
        {u"DROP VIEW a, b", u"DROP VIEW a,b"},
        {u"DROP PROCEDURE p1, p2", u"DROP PROCEDURE p1,p2"},
        {u"DROP PROC", u"DROP PROC"},
        {u"DROP INDEX ix", u"DROP INDEX ix\r\n"},
        {u"DROP JOIN INDEX ix", u"DROP JOIN INDEX ix\r\n"},
        {u"DROP FUNCTION dbo.f1;", u"DROP FUNCTION dbo.f1"},
    };
    for (const TText& t : texts) {
        TMssqlParsed p(t.input);
        // An assertion that fails leaves the test function, so the remaining texts are not tried,
        // whereas a wrong text on the next line lets the loop go on.
        ASSERT_EQ(p.result, 0) << Narrow(t.input);
        EXPECT_EQ(p.stmt->AsText(), t.text) << Narrow(t.input);
    }
}

// DROP PROC that names nothing is a DROP of the raw-token kind, its text its two words.
TEST(MssqlDrop, ProcNamingNothingIsARawTokenDrop)
{
    // The second text differs in case, uses the long word and ends with a semicolon, none of which
    // may count as a name.
    for (const char16_t* text : {u"DROP PROC", u"drop procedure;"}) {
        TMssqlParsed p(text);
        // With names the statement is a TMssqlDropProcedure, as tested above; with none it must be
        // this class instead.
        auto* drop = dynamic_cast<TMssqlDropDbObject*>(p.stmt);
        ASSERT_NE(drop, nullptr) << Narrow(text);
        EXPECT_EQ(p.result, 0) << Narrow(text);
    }
    TMssqlParsed p(u"DROP PROC");
    EXPECT_EQ(p.stmt->AsText(), u"DROP PROC");
    // Formatting puts a blank after each comma, so drop table a,#b becomes DROP TABLE a, #b, the
    // reverse of what AsText does. The names stay on one line however many there are in these
    // cases, and IF EXISTS stays in front of them.
    CheckMssqlFormatCases({
        {u"drop proc", CrLfLines({u"DROP PROC"})},
        {u"drop table a,#b", CrLfLines({u"DROP TABLE a, #b"})},
        {u"drop proc dbo.usp_Old", CrLfLines({u"DROP PROC dbo.usp_old"})},
        {u"drop procedure if exists dbo.p1, dbo.p2", CrLfLines({u"DROP PROCEDURE IF EXISTS dbo.p1, dbo.p2"})},
        {u"begin drop view dbo.v1, dbo.v2 end", CrLfLines({u"BEGIN", u"  DROP VIEW dbo.v1, dbo.v2", u"END"})},
    });
}
