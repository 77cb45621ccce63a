/*
 * Turns the parsed DROP, GRANT and REVERT nodes into statement objects that the formatter can
 * query, describe, walk and lay out. DoParseStatement runs first: it checks the root node and
 * copies names or list pointers from it into the statement's fields, returning -1 when that fails.
 * BuildSqlDesc and Iterate do not use those fields but go back to the root node, and do no more
 * than open the walk or return when it has another type. The fields point into the parse tree, so
 * ResetModel has to empty them before the tree is replaced. GRANT also sets its own line breaks
 * for printing.
 */
#include "dialects/mssql/MssqlSecurityStatements.h"

#include <exception>

#include "dialects/mssql/MssqlNodeWords.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlSecurityNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/NameListNodes.h"

namespace {

// Registration happens as a side effect of initialising this constant. The three name-dropping
// statements share one class id, whose factory makes a TMssqlDropTable; NewMssqlDropStatement is
// the way to get the view and procedure kinds.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlDropNames, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlDropTable(v); });
    RegisterStatementClass(TLzStmtClass::MssqlDropIndex, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlDropIndex(v); });
    RegisterStatementClass(TLzStmtClass::MssqlGrant, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlGrant(v); });
    RegisterStatementClass(TLzStmtClass::MssqlRevert, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlRevert(v); });
    return true;
}();


// The items of a list joined by their own separators (or ","), with no blanks.
std::u16string Joined(TLz_List* list)
{
    // A separator is stored with the item after it, so the first item has none to write. Items a
    // and b with a comma between them give "a,b".
    std::u16string s;
    for (int i = 0; list && i < list->Count(); ++i) {
        const TLzListItem& item = list->Items(i);
        if (i > 0)
            s += item.tokenBefore() ? item.tokenBefore()->AsText() : std::u16string(u",");
        s += item.node ? item.node->AsText() : MssqlText(item.token);
    }
    return s;
}

// Visits separators and items in the order Joined writes them, but passes on only real tokens: no
// comma is made up for a missing separator.
void VisitList(TLz_List* list, TLzVisitorAbs* pVisitor)
{
    for (int i = 0; list && i < list->Count(); ++i) {
        const TLzListItem& item = list->Items(i);
        if (i > 0)
            LzVisit(item.tokenBefore(), pVisitor);
        if (item.node)
            LzVisit(item.node, pVisitor);
        else
            LzVisit(item.token, pVisitor);
    }
}



}  // namespace

// Reading the constant ties this object file to the caller, so that a linker taking it from a
// static library keeps it and its initialiser runs.
void RegisterMssqlSecurityStatements() { (void)gRegistered; }

// Makes the statement object for the type; a type other than view or procedure gives a DROP TABLE
// statement.
TCustomSqlStatement* NewMssqlDropStatement(TDbVendor vendor, TSqlStatementType type)
{
    TCustomSqlStatement* s = nullptr;
    if (type == sstMssqlDropView)
        s = new TMssqlDropView(vendor);
    else if (type == sstMssqlDropProcedure)
        s = new TMssqlDropProcedure(DbVMssql);  // read as T-SQL whatever dialect asked for it
    else
        s = new TMssqlDropTable(vendor);
    // Set by hand for all three kinds, since they are registered under this one id.
    s->StatementClass = TLzStmtClass::MssqlDropNames;
    return s;
}

// ---- DROP TABLE, VIEW, PROCEDURE

TMssqlDropNames::TMssqlDropNames(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag) : TMssqlStatement(pDbVendor, type, tag) {}

// Shared by the three kinds: the base class parses, then the subclass's ReadNames takes the names
// from the root. A root of another type, a name ReadNames refuses or a standard exception gives
// -1, and SemiColonEnded is then not set here.
int TMssqlDropNames::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlDropNames*>(OwnRoot());
    if (!node)
        return -1;
    try {
        if (!ReadNames(node->_lstNames))
            return -1;
    } catch (const std::exception&) {
        return -1;
    }
    SemiColonEnded = node->stTA();
    return 0;
}

// Stops at the first entry that is not a TLz_Attr. The names before it have already been marked
// and are not put back, so a false result can leave the list partly marked.
bool TMssqlDropNames::MarkNames(TLz_List* names, TLzOwnerLocation location)
{
    for (int i = 0; names && i < names->Count(); ++i) {
        auto* name = dynamic_cast<TLz_Attr*>(names->NodeAt(i));
        if (!name)
            return false;
        // The location goes on the name's last token, which for dbo.t is t, and is then handed to
        // doParse for the name as a whole.
        if (TSourceToken* last = name->EndToken())
            last->Location = location;
        name->doParse(this, name, location);
    }
    return true;
}

TMssqlDropTable::TMssqlDropTable(TDbVendor pDbVendor) : TMssqlDropNames(pDbVendor, sstMssqlDropTable, T_MssqlDropTable) {}

bool TMssqlDropTable::ReadNames(TLz_List* names)
{
    if (!MarkNames(names, eldroptable))
        return false;
    // The unchecked cast relies on MarkNames having just refused any list with an entry that is
    // not a TLz_Attr. An empty or missing list passes that check and leaves ndTable null.
    ndTable = names && names->Count() > 0 ? static_cast<TLz_Attr*>(names->NodeAt(0)) : nullptr;
    return true;
}

void TMssqlDropTable::ResetModel()
{
    // ndTable points at a node of the tree, so it must not outlive the parse that set it.
    ndTable = nullptr;
    TCustomSqlStatement::ResetModel();
}

TMssqlDropView::TMssqlDropView(TDbVendor pDbVendor) : TMssqlDropNames(pDbVendor, sstMssqlDropView, T_MssqlDropView) {}

bool TMssqlDropView::ReadNames(TLz_List* names) { return MarkNames(names, eldropview); }

TMssqlDropProcedure::TMssqlDropProcedure(TDbVendor pDbVendor)
    : TMssqlDropNames(pDbVendor, sstMssqlDropProcedure, T_MssqlDropProcedure), lstProcedures(new TLz_AttrList(false))
{
}

TMssqlDropProcedure::~TMssqlDropProcedure()
{
    // The list only refers to names that belong to the tree; it is emptied before it is deleted so
    // that just the list itself goes.
    lstProcedures->Clear();
    delete lstProcedures;
}

bool TMssqlDropProcedure::ReadNames(TLz_List* names)
{
    // A dropped procedure's name is not marked.
    ListToAttrList(names, lstProcedures);
    // There is no false result here: only an exception from ListToAttrList can make
    // DoParseStatement fail for a procedure's names.
    return true;
}

void TMssqlDropProcedure::ResetModel()
{
    lstProcedures->Clear();
    TCustomSqlStatement::ResetModel();
}

// Writes the statement as one run of words and names: DROP TABLE IF EXISTS a, b becomes "DROP
// TABLE IF EXISTS a,b". IF alone decides whether both optional words are written, so the two must
// be set together.
void TMssqlDropNames::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlDropNames*>(OwnRoot());
    if (!node)
        return;
    std::u16string s = MssqlText(node->_stDrop) + u" " + MssqlText(node->_stKind);
    if (node->_stIf)
        s += u" " + MssqlText(node->_stIf) + u" " + MssqlText(node->_stExists);
    s += u" ";
    // Only views have their names passed through IndentLines. The width is taken from the text
    // built so far, before the names are added: "DROP VIEW " is 10 characters long, so 9 is
    // passed.
    s += FTag == T_MssqlDropView ? IndentLines(Joined(node->_lstNames), LastLineLength(s) - 1) : Joined(node->_lstNames);
    FSqlDesc = s;
}

// The frame is opened even when the root has another type; the check inside then leaves it without
// children. Words that were not written reach LzVisit as null.
void TMssqlDropNames::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlDropNames*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        for (TSourceToken* t : {node->_stDrop, node->_stKind, node->_stIf, node->_stExists})
            LzVisit(t, pVisitor);
        VisitList(node->_lstNames, pVisitor);
    });
}

// ---- DROP INDEX

TMssqlDropIndex::TMssqlDropIndex(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlDropindex, T_MssqlDropIndex) {}

// The cast is unchecked, so it depends on ParseOwnRootOnly returning 0 only for a _TMssqlDropIndex
// root. The two lists are borrowed from that root, not copied.
int TMssqlDropIndex::DoParseStatement(TCustomSqlStatement* pSql)
{
    if (ParseOwnRootOnly(pSql) != 0)
        return -1;
    auto* node = static_cast<_TMssqlDropIndex*>(OwnRoot());
    _lstDropIndexItemList = node->_lstDropIndexItemList;
    _lstDropIndexWithClauseItemList = node->_lstDropIndexWithClauseItemList;
    return 0;
}

void TMssqlDropIndex::ResetModel()
{
    _lstDropIndexItemList = nullptr;
    _lstDropIndexWithClauseItemList = nullptr;
    TCustomSqlStatement::ResetModel();
}

// Gives each index a line of its own, ended by CR LF, the last one included. DROP INDEX i1 ON t1,
// i2 ON t2 becomes "DROP INDEX i1 ON t1 ," and then "i2 ON t2".
void TMssqlDropIndex::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlDropIndex*>(OwnRoot());
    if (!node)
        return;
    std::u16string s = MssqlText(node->_stDrop);
    if (node->_stJoin)
        s += u" " + node->_stJoin->AsText();
    s += u" " + MssqlText(node->_stIndex) + u" ";
    if (node->_stIf)
        s += MssqlText(node->_stIf) + u" " + MssqlText(node->_stExists) + u" ";
    TLz_List* items = node->_lstDropIndexItemList;
    for (int i = 0; items && i < items->Count(); ++i) {
        auto* item = static_cast<_TMssqlDropIndexItem*>(items->NodeAt(i));
        std::u16string line = item->_ndIndexName ? item->_ndIndexName->AsText() : std::u16string();
        // ON is written only together with the object name, never by itself.
        if (item->_ndObjectName)
            line += u" " + MssqlText(item->_stOn) + u" " + item->_ndObjectName->AsText();
        // The comma after this item is stored on the next one as its TokenBefore, hence the look
        // ahead; the last item has none.
        if (i + 1 < items->Count())
            line += u" " + MssqlText(items->NodeAt(i + 1)->TokenBefore);
        s += line + u"\r\n";
    }
    if (!node->_stWith) {
        FSqlDesc = s;
        return;
    }
    // Continues on the line after the items. WITH (ONLINE = ON, MAXDOP = 2) becomes "WITH( ONLINE
    // = ON,", then " MAXDOP = 2", then ")" on a line of its own, because each raw token gets a
    // blank before it and each option ends with a line break.
    s += MssqlText(node->_stWith) + MssqlText(node->_stLparen);
    TLz_List* options = node->_lstDropIndexWithClauseItemList;
    for (int i = 0; options && i < options->Count(); ++i) {
        std::u16string line;
        TLz_Node* option = options->NodeAt(i);
        if (option->HasRawTokens())
            for (TSourceToken* t : *option->RawTokens())
                line += u" " + t->AsText();
        if (i + 1 < options->Count())
            line += MssqlText(options->NodeAt(i + 1)->TokenBefore);
        s += line + u"\r\n";
    }
    FSqlDesc = s + MssqlText(node->_stRparen);
}

// Walks the tokens in source order, commas included, so that a visitor meets them as they were
// written. Changing the order here changes what position-dependent visitors see.
void TMssqlDropIndex::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlDropIndex*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        for (TSourceToken* t : {node->_stDrop, node->_stJoin, node->_stIndex, node->_stIf, node->_stExists})
            LzVisit(t, pVisitor);
        TLz_List* items = node->_lstDropIndexItemList;
        for (int i = 0; items && i < items->Count(); ++i) {
            auto* item = static_cast<_TMssqlDropIndexItem*>(items->NodeAt(i));
            // Unlike BuildSqlDesc, which looks ahead for the comma, the walk takes it from the
            // item itself just before visiting it.
            if (i > 0)
                LzVisit(item->TokenBefore, pVisitor);
            LzVisit(item->_ndIndexName, pVisitor);
            LzVisit(item->_stOn, pVisitor);
            LzVisit(item->_ndObjectName, pVisitor);
        }
        if (!node->_stWith)
            return;
        LzVisit(node->_stWith, pVisitor);
        LzVisit(node->_stLparen, pVisitor);
        TLz_List* options = node->_lstDropIndexWithClauseItemList;
        for (int i = 0; options && i < options->Count(); ++i) {
            if (i > 0)
                LzVisit(options->NodeAt(i)->TokenBefore, pVisitor);
            MssqlVisitWords(options->NodeAt(i), pVisitor);
        }
        LzVisit(node->_stRparen, pVisitor);
    });
}

// ---- GRANT

TMssqlGrant::TMssqlGrant(TDbVendor pDbVendor)
    : TMssqlStatement(pDbVendor, sstMssqlGrant, T_MssqlGrant), principals(new TLz_AttrList(false))
{
}

// The principals belong to the tree, so the list lets go of them before it is deleted.
TMssqlGrant::~TMssqlGrant()
{
    principals->Clear();
    delete principals;
}

void TMssqlGrant::ResetModel()
{
    // Both fields refer to nodes of the tree and are emptied together, so that neither keeps a
    // name from an earlier parse.
    principals->Clear();
    securable = nullptr;
    TCustomSqlStatement::ResetModel();
}

// Fills principals from the names after TO and, for grantType 2, securable from the ON clause.
// Failure to read them gives -1, as it does for a root of another type.
int TMssqlGrant::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlGrant*>(OwnRoot());
    if (!node)
        return -1;
    try {
        ListToAttrList(node->_lstAccounts, principals);
        // securable stays null when the ON clause holds something that is not a TLz_Attr; that
        // alone does not fail the parse.
        if (node->grantType == 2 && node->_ndOnClause)
            securable = dynamic_cast<TLz_Attr*>(node->_ndOnClause->node1);
    } catch (const std::exception&) {
        return -1;
    }
    SemiColonEnded = node->stTA();
    return 0;
}

// Builds the text line by line, with a break ensured before each clause. GRANT SELECT, INSERT ON t
// TO u becomes "GRANT", "  SELECT,INSERT", "  ON t" and "TO u".
void TMssqlGrant::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlGrant*>(OwnRoot());
    if (!node)
        return;
    // A permission can have several words, as VIEW DEFINITION has, so each item is written through
    // MssqlWords and then followed by the comma stored on the next item.
    auto itemWords = [](TLz_List* list) {
        std::u16string p;
        for (int i = 0; list && i < list->Count(); ++i) {
            p += MssqlWords(list->NodeAt(i));
            if (i + 1 < list->Count())
                p += MssqlText(list->NodeAt(i + 1)->TokenBefore);
        }
        return p;
    };
    std::u16string s = MssqlText(node->_stGrant);
    if (node->_stAll)
        s += u" " + node->_stAll->AsText();
    // The two grant types keep their permissions in different lists, and only type 2 has
    // PRIVILEGES and an ON clause to write.
    if (node->grantType == 1) {
        s = EnsureTrailingLineBreak(s) + u"  " + itemWords(node->_lstStmts);
    } else {
        if (node->_stPrivileges)
            s += u" " + node->_stPrivileges->AsText();
        s = EnsureTrailingLineBreak(s) + u"  " + itemWords(node->_lstPerms);
        if (TLz_DummyNode* on = node->_ndOnClause) {
            const std::u16string what = on->node1 ? on->node1->AsText() : std::u16string();
            // The parentheses are the clause's two raw tokens. This text is built in every case
            // but used only when int1 is 1 or 2.
            const std::u16string columns = MssqlText(on->RawToken(0)) + Joined(on->list1) + MssqlText(on->RawToken(1));
            std::u16string q;
            // The place of the column list follows int1: with columns a and b on t, 1 gives "(a,b)
            // ON t" and 2 gives "ON t(a,b)".
            if (on->int1 == 1)
                q = columns + u" " + MssqlText(on->token1) + u" " + what;
            else if (on->int1 == 2)
                q = MssqlText(on->token1) + u" " + what + columns;
            else
                q = MssqlText(on->token1) + u" " + what;
            s = EnsureTrailingLineBreak(s) + u"  " + q;
        }
    }
    s = EnsureTrailingLineBreak(s) + MssqlText(node->_stInto) + u" " + Joined(node->_lstAccounts);
    if (TLz_DummyNode* w = node->_ndWithGrantOption)
        s = EnsureTrailingLineBreak(s) + MssqlWords(w);
    if (TLz_DummyNode* as = node->_ndAsClause)
        s = EnsureTrailingLineBreak(s) + MssqlWords(as);
    FSqlDesc = s;
}

// Visits the clauses in source order. The permissions come from the list that matches grantType,
// the same choice BuildSqlDesc and ppv3_linebreak make, and the three have to stay in step.
void TMssqlGrant::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlGrant*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        LzVisit(node->_stGrant, pVisitor);
        LzVisit(node->_stAll, pVisitor);
        LzVisit(node->_stPrivileges, pVisitor);
        TLz_List* items = node->grantType == 1 ? node->_lstStmts : node->_lstPerms;
        for (int i = 0; items && i < items->Count(); ++i) {
            if (i > 0)
                LzVisit(items->NodeAt(i)->TokenBefore, pVisitor);
            MssqlVisitWords(items->NodeAt(i), pVisitor);
        }
        if (TLz_DummyNode* on = node->_ndOnClause) {
            // Kept as a function because the columns are visited before ON when int1 is 1 and
            // after the securable when it is 2.
            auto columns = [&] {
                LzVisit(on->RawToken(0), pVisitor);
                VisitList(on->list1, pVisitor);
                LzVisit(on->RawToken(1), pVisitor);
            };
            if (on->int1 == 1)
                columns();
            LzVisit(on->token1, pVisitor);
            LzVisit(on->node1, pVisitor);
            if (on->int1 == 2)
                columns();
        }
        LzVisit(node->_stInto, pVisitor);
        VisitList(node->_lstAccounts, pVisitor);
        MssqlVisitWords(node->_ndWithGrantOption, pVisitor);
        MssqlVisitWords(node->_ndAsClause, pVisitor);
    });
}

// GRANT's lines: the permissions and the ON clause each on a line of their own, indented;
// TO, WITH GRANT OPTION and AS at the start of theirs. Items of a list are joined by their
// commas alone.
void TMssqlGrant::ppv3_linebreak()
{
    auto* node = dynamic_cast<_TMssqlGrant*>(OwnRoot());
    if (!node)
        return;
    const int indent = 2;
    // Starts at the second item, the first that can have a comma before it. The blank is removed
    // on both sides of the gap, after the comma and before the item, as either token can carry the
    // spacing.
    auto joinTight = [](TLz_List* list) {
        for (int i = 1; list && i < list->Count(); ++i) {
            const TLzListItem& item = list->Items(i);
            if (TSourceToken* comma = item.tokenBefore())
                comma->Setpp_spaceafter(0);
            if (TSourceToken* start = item.node ? item.node->StartToken() : item.token)
                start->Setpp_spacebefore(0);
        }
    };
    TLz_List* items = node->grantType == 1 ? node->_lstStmts : node->_lstPerms;
    // A plain GRANT ALL may have no permission list, and then there is no first item to break
    // before.
    if (items && items->Count() > 0) {
        // An item is either a node or a bare token; the break goes before whichever the first one
        // is.
        MssqlBreakBefore(items->NodeAt(0) ? items->NodeAt(0)->StartToken() : items->TokenAt(0), indent);
        joinTight(items);
    }
    if (TLz_DummyNode* on = node->_ndOnClause) {
        // The break belongs before the first token of the clause, which is the opening parenthesis
        // when the columns precede ON.
        MssqlBreakBefore(on->int1 == 1 ? on->RawToken(0) : on->token1, indent);
        joinTight(on->list1);
        // Columns after the securable are closed up to it, as in t(a,b), by removing the blank on
        // both sides of the parenthesis.
        if (on->int1 == 2)
            if (TSourceToken* open = on->RawToken(0)) {
                open->Setpp_spacebefore(0);
                if (TSourceToken* last = on->node1 ? on->node1->EndToken() : nullptr)
                    last->Setpp_spaceafter(0);
            }
    }
    MssqlBreakBefore(node->_stInto, 0);
    joinTight(node->_lstAccounts);
    // The carrier is read for its first token here, so this clause and AS are each tested for null
    // first.
    if (node->_ndWithGrantOption)
        MssqlBreakBefore(node->_ndWithGrantOption->token1, 0);
    if (node->_ndAsClause)
        MssqlBreakBefore(node->_ndAsClause->token1, 0);
}

// ---- REVERT

TMssqlRevert::TMssqlRevert(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlRevert, T_MssqlRevert) {}

// REVERT has no names to read into a model, so the shared root parse is all it needs.
int TMssqlRevert::DoParseStatement(TCustomSqlStatement* pSql) { return ParseOwnRootOnly(pSql); }

void TMssqlRevert::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlRevert*>(OwnRoot());
    if (!node)
        return;
    std::u16string s;
    // Skips the words that were not written, and puts a blank only between words: a bare REVERT
    // stays "REVERT", the full form gives "REVERT WITH COOKIE = @v".
    for (TSourceToken* t : {node->_stRevert, node->_stWith, node->_stCookie, node->_stEqual, node->_stVar})
        if (t)
            s += (s.empty() ? u"" : u" ") + t->AsText();
    FSqlDesc = s;
}

// Visits the same words in the same order as BuildSqlDesc, leaving absent ones to LzVisit as null.
void TMssqlRevert::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlRevert*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        for (TSourceToken* t : {node->_stRevert, node->_stWith, node->_stCookie, node->_stEqual, node->_stVar})
            LzVisit(t, pVisitor);
    });
}
