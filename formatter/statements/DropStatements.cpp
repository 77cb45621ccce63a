/*
 * Turns the parse records of five small statements on schema objects into models that can describe
 * themselves as text and be walked by a visitor. A static initialiser registers one factory per
 * statement class. In each class DoParseStatement copies flags, names and tokens from the record
 * behind fcRoot, after which BuildSqlDesc and Iterate read those fields, most of them together
 * with the record itself. The record therefore has to stay alive as long as its statement is used.
 * When the record has another class or the statement is not parsed, Iterate hands over to the base
 * class walk.
 */
#include "statements/DropStatements.h"

#include <exception>

#include "tree/DottedName.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/StmtTables.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

namespace {

// The value is always true and carries nothing: the lambda runs once, when this file's statics are
// initialised, for the sake of its registrations. Each factory returns a plain new object and
// keeps no pointer to it.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::DropTable,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TDropTableSqlStatement(v); });
    RegisterStatementClass(TLzStmtClass::DropIndex,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TDropIndexSqlStatement(v); });
    RegisterStatementClass(TLzStmtClass::DropView,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TDropViewSqlStatement(v); });
    RegisterStatementClass(TLzStmtClass::TruncateTable,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TTruncateTable(v); });
    RegisterStatementClass(TLzStmtClass::CreateDatabase,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TCreateDatabaseSqlStatement(v); });
    return true;
}();

// A null token gives an empty text, so words can be joined without a test. The blank before an
// optional word is added by the caller, which therefore still tests the token first.
std::u16string T(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }
// Null when the node is null or has fewer tokens, so callers can ask for a word by position
// without checking first. The index must not be negative.
TSourceToken* Raw(TLz_Node* n, int i) { return n && n->RawTokenCount() > i ? n->RawToken(i) : nullptr; }

// DROP and the object's word (raw tokens 0 and 1), the name, then the words after it.
void VisitDrop(TLzVisitorAbs* pVisitor, TLzVisitedAbs* self, TLz_Node* root, TLz_Attr* name, int tailWords)
{
    LzIterateFrame(pVisitor, self, [&] {
        LzVisit(Raw(root, 0), pVisitor);
        LzVisit(Raw(root, 1), pVisitor);
        LzVisit(name, pVisitor);
        // With tailWords 2 this visits raw tokens 2 and 3. Zero or a negative count visits
        // nothing, which covers a caller that computes the number as the token count less two.
        for (int i = 2; i < 2 + tailWords; ++i)
            LzVisit(Raw(root, i), pVisitor);
    });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// DROP TABLE

TDropTableSqlStatement::TDropTableSqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    (void)gRegistered;
    // StatementClass must be the key the factory was registered under, and FNodetype is the same
    // node type that DoParseStatement demands of the record.
    SqlStatementType = sstDropTable;
    StatementClass = TLzStmtClass::DropTable;
    FNodetype = T_DropTableStmt;
}

// A missing record and a record of another class both come out as null, so callers need a single
// test.
TLz_DropTableStmt* TDropTableSqlStatement::DropRoot() const { return dynamic_cast<TLz_DropTableStmt*>(fcRoot); }

namespace {

// Words one blank apart, a comma against the word before it, no blank at either end: MySQL's
// names are written as whole texts (db.t), which the word walk sets apart from their neighbours.
std::u16string OneBlankApart(const std::u16string& words)
{
    // For example "drop table  a , b " becomes "drop table a, b": the double blank shrinks to one,
    // the blank before the comma is taken back, and the one at the end is cut off.
    std::u16string s;
    for (char16_t c : words) {
        // Every character up to the blank counts as one, tabs and line breaks included. A blank is
        // written only after other text, which drops the leading ones.
        if (c <= u' ') {
            if (!s.empty() && s.back() != u' ')
                s += u' ';
            continue;
        }
        // Removing one blank is enough, because a run has already been reduced to one.
        if (c == u',' && !s.empty() && s.back() == u' ')
            s.pop_back();
        s += c;
    }
    if (!s.empty() && s.back() == u' ')
        s.pop_back();
    return s;
}

}  // namespace

std::u16string TDropTableSqlStatement::GetAsText()
{
    // A stored text is returned untouched, also for MySQL; only text put together from the words
    // gets its blanks evened out.
    if (!StoredText().empty())
        return StoredText();
    // The class name in front of the call matters: a plain GetAsText() would come back to this
    // override and never end.
    return DBVendor() == DbVMysql ? OneBlankApart(TLz_Node::GetAsText()) : TLz_Node::GetAsText();
}

std::u16string TDropTableSqlStatement::GetName() const { return qt_name ? qt_name->AsText() : std::u16string(); }

// Returns 0 on success and -1 when the record is missing, has the wrong node type, or a standard
// exception is thrown on the way. The enclosing statement is not used.
int TDropTableSqlStatement::DoParseStatement(TCustomSqlStatement*)
{
    TLz_DropTableStmt* root = DropRoot();
    if (!root || root->Nodetype() != T_DropTableStmt)
        return -1;
    try {
        qt_name = root->qt_name;
        TempTableType = root->TempTableType;
        MySQL_if_exists = root->_if_exists != nullptr;
        // Without a behaviour word both flags stay as they were. With one, exactly one flag is
        // set, and any word other than "restrict" counts as cascade.
        if (TSourceToken* behavior = root->_restrict_cascade) {
            IsRestrict = LzCompareTextInvariant(behavior->SourceCode, u"restrict") == 0;
            IsCascade = !IsRestrict;
        }
        // The name may be null: the table is then added without a name parse, so the single-table
        // path always leaves an entry in Tables().
        auto addTable = [&](TLz_Attr* name) {
            auto* table = new TLzTable(this);
            table->TableType = lttAttr;
            table->TableAttr = name;
            if (name)
                name->doParse(this, table, eltable);
            Tables().Add(table);
        };
        if (DBVendor() == DbVMysql && root->name_list) {
            // The names are name nodes (db.t) or, from a list of words, plain tokens.
            for (int i = 0; i < root->name_list->Count(); ++i)
                if (auto* name = dynamic_cast<TLz_Attr*>(root->name_list->NodeAt(i))) {
                    addTable(name);
                } else if (TSourceToken* n = root->name_list->TokenAt(i)) {
                    // A bare word gets a name node of its own, so that addTable handles it just
                    // like db.t. An entry that is neither node nor token adds no table.
                    auto* attr = new TLz_Attr(n);
                    attr->relname = n;
                    addTable(attr);
                }
        } else {
            addTable(root->qt_name);
        }
    } catch (const std::exception&) {
        return -1;
    }
    // Reached only when all names have been taken in; Iterate relies on this flag before it uses
    // Tables().
    IsParsed = true;
    return 0;
}

void TDropTableSqlStatement::BuildSqlDesc()
{
    // TempTableType is used directly as the index, so the order here must follow the enum's, and
    // tttGlobalTemp must not exceed 6. Index 3, for example, gives "drop local temporary table ".
    static const char16_t* const kinds[] = {u"drop table ",
                                            u"drop temporary table ",
                                            u"drop temp table ",
                                            u"drop local temporary table ",
                                            u"drop local temp table ",
                                            u"drop global temporary table ",
                                            u"drop global temp table "};
    // A value past the last kind falls back to entry 0, the plain form. Each entry ends in a
    // blank, so what follows is appended directly: "drop table " and "if exists " and "a,b".
    std::u16string s = kinds[TempTableType <= tttGlobalTemp ? TempTableType : 0];
    if (MySQL_if_exists)
        s += u"if exists ";
    for (int i = 0; i < Tables().Count(); ++i)
        s += (i > 0 ? u"," : u"") + Tables().Items(i)->AsText();
    TLz_DropTableStmt* root = DropRoot();
    // MySQL's word comes from the flags set while parsing, the other dialects' words from the
    // record's tokens. CASCADE CONSTRAINTS is written in full as soon as its first word is there.
    if (DBVendor() == DbVMysql) {
        if (IsRestrict)
            s += u" restrict";
        if (IsCascade)
            s += u" cascade";
    } else if (root) {
        if (root->_stCascade)
            s += u" cascade constraints";
        if (root->_stPurge)
            s += u" purge";
    }
    FSqlDesc = s;
}

void TDropTableSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_DropTableStmt* root = DropRoot();
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    // The visits follow the order of the written words, since a visitor meets them in the order
    // they are passed here.
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(Raw(root, 0), pVisitor);
        // The words for a temporary table stand between DROP and TABLE, hence between raw tokens 0
        // and 1.
        if (root->_TempTable) {
            LzVisit(root->_TempTable->token1, pVisitor);
            LzVisit(root->_TempTable->token2, pVisitor);
        }
        LzVisit(Raw(root, 1), pVisitor);
        LzVisit(Raw(root->_if_exists, 0), pVisitor);
        LzVisit(Raw(root->_if_exists, 1), pVisitor);
        for (int i = 0; i < Tables().Count(); ++i) {
            // MySQL's names are a list of name nodes, each after the comma before it.
            if (i > 0 && DBVendor() == DbVMysql && root->name_list && i < root->name_list->Count())
                if (TLz_Node* name = root->name_list->NodeAt(i))
                    LzVisit(name->TokenBefore, pVisitor);
            LzVisit(Tables().Items(i), pVisitor);
        }
        // The closing words of all dialects share one loop; those a statement does not have are
        // null. The semicolon must stay last.
        for (TSourceToken* t : {root->_restrict_cascade, root->_stCascade, root->_stConstraints, root->_stPurge, _semicolon})
            LzVisit(t, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// DROP INDEX, DROP VIEW

TDropIndexSqlStatement::TDropIndexSqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstDropIndex;
    StatementClass = TLzStmtClass::DropIndex;
    FNodetype = T_DropIndexStmt;
}

// Lets go of the nodes before the base class resets its part. IndexName and WithForce are not
// touched here; a successful parse assigns both in any case.
void TDropIndexSqlStatement::ResetModel()
{
    qi_name = nullptr;
    qt_name = nullptr;
    TableName.clear();
    TCustomSqlStatement::ResetModel();
}

int TDropIndexSqlStatement::DoParseStatement(TCustomSqlStatement*)
{
    auto* root = dynamic_cast<TLz_DropIndexSqlStatement*>(fcRoot);
    if (!root || root->Nodetype() != T_DropIndexStmt)
        return -1;
    // The texts are kept beside the nodes, so GetName needs no record. A null qt_name means there
    // is no table after ON, and BuildSqlDesc decides by it.
    IndexName = root->qi_name ? root->qi_name->AsText() : std::u16string();
    qi_name = root->qi_name;
    WithForce = root->WithForce;
    qt_name = root->qt_name;
    TableName = qt_name ? qt_name->AsText() : std::u16string();
    return 0;
}

void TDropIndexSqlStatement::BuildSqlDesc()
{
    // With a table this gives "drop index ix on t". Without one the raw tokens after DROP and
    // INDEX follow in lower case, as in "drop index ix online force".
    FSqlDesc = u"drop index " + IndexName + (qt_name ? u" on " + TableName : u"");
    // The words after the name (ONLINE, FORCE, ...), as the grammar kept them.
    if (auto* root = dynamic_cast<TLz_DropIndexSqlStatement*>(fcRoot); root && !qt_name)
        for (int i = 2; i < root->RawTokenCount(); ++i)
            FSqlDesc += u" " + LzLowerCase(root->RawToken(i)->SourceCode);
}

void TDropIndexSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* root = dynamic_cast<TLz_DropIndexSqlStatement*>(fcRoot);
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    // Without ON the closing words are raw tokens from position 2, so their number is the token
    // count less two. With ON the word and the table have fields of their own and are visited from
    // there.
    if (!root->_stOn) {
        VisitDrop(pVisitor, this, root, root->qi_name, root->RawTokenCount() - 2);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(Raw(root, 0), pVisitor);
        LzVisit(Raw(root, 1), pVisitor);
        LzVisit(root->qi_name, pVisitor);
        LzVisit(root->_stOn, pVisitor);
        LzVisit(root->qt_name, pVisitor);
    });
}

TDropViewSqlStatement::TDropViewSqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstDropView;
    StatementClass = TLzStmtClass::DropView;
    FNodetype = T_DropViewStmt;
}

// ViewName and IsCascade are left alone, as the next successful parse overwrites both.
void TDropViewSqlStatement::ResetModel()
{
    qv_name = nullptr;
    IfExists = false;
    IsRestrict = false;
    TCustomSqlStatement::ResetModel();
}

int TDropViewSqlStatement::DoParseStatement(TCustomSqlStatement*)
{
    auto* root = dynamic_cast<TLz_DropViewSqlStatement*>(fcRoot);
    if (!root || root->Nodetype() != T_DropViewStmt)
        return -1;
    ViewName = root->qv_name ? root->qv_name->AsText() : std::u16string();
    qv_name = root->qv_name;
    IsCascade = root->IsCascade;
    IfExists = root->_if_exists != nullptr;
    // Must come after IsCascade was taken from the record, because a written word overrules it:
    // RESTRICT turns it off, any other word turns it on. Without a word the record's own flag
    // stands.
    if (TSourceToken* behavior = root->_restrict_cascade) {
        IsRestrict = LzCompareTextInvariant(behavior->SourceCode, u"restrict") == 0;
        IsCascade = !IsRestrict;
    }
    return 0;
}

// Every view the statement drops, each after the separator written before it.
std::u16string TDropViewSqlStatement::ViewNames()
{
    // A record without a list has a single view, whose name was stored while parsing.
    auto* root = dynamic_cast<TLz_DropViewSqlStatement*>(fcRoot);
    if (!root || !root->name_list)
        return ViewName;
    std::u16string s;
    // The first name gets no separator. A later one gets the token written before it, or "," when
    // it has none, so two views read "a,b".
    for (int i = 0; i < root->name_list->Count(); ++i)
        if (TLz_Node* name = root->name_list->NodeAt(i))
            s += (i > 0 ? (name->TokenBefore ? name->TokenBefore->AsText() : u",") : u"") + name->AsText();
    return s;
}

void TDropViewSqlStatement::BuildSqlDesc()
{
    auto* root = dynamic_cast<TLz_DropViewSqlStatement*>(fcRoot);
    // The inner std::u16string is needed: two literals cannot be joined with +, so one side has to
    // be a string object.
    std::u16string s = u"drop view " + std::u16string(IfExists ? u"if exists " : u"") + ViewNames();
    // The written word is tested first because CASCADE also sets IsCascade; the other way round it
    // would come out as CASCADE CONSTRAINTS.
    if (root && root->_restrict_cascade)
        s += IsRestrict ? u" restrict" : u" cascade";
    else if (IsCascade)
        s += u" cascade constraints";
    FSqlDesc = s;
}

void TDropViewSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* root = dynamic_cast<TLz_DropViewSqlStatement*>(fcRoot);
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    // Without a list the form is DROP VIEW name, and IsCascade stands for two more words, raw
    // tokens 2 and 3.
    if (!root->name_list) {
        VisitDrop(pVisitor, this, root, root->qv_name, root->IsCascade ? 2 : 0);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(Raw(root, 0), pVisitor);
        LzVisit(Raw(root, 1), pVisitor);
        LzVisit(Raw(root->_if_exists, 0), pVisitor);
        LzVisit(Raw(root->_if_exists, 1), pVisitor);
        IterateListWithSeparators(root->name_list, pVisitor);
        LzVisit(root->_restrict_cascade, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// TRUNCATE TABLE

TTruncateTable::TTruncateTable(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstTruncateTable;
    StatementClass = TLzStmtClass::TruncateTable;
}

int TTruncateTable::DoParseStatement(TCustomSqlStatement* pSql)
{
    // The base parse runs before the record is checked, and its result is not looked at; only the
    // checks below decide the return value.
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* root = dynamic_cast<TLz_TruncateTable*>(fcRoot);
    if (!root || root->Nodetype() != T_TruncateTable)
        return -1;
    try {
        stTruncate = root->_stTrunacate;
        stTable = root->_stTable;
        stImmediate = root->_stImmediate;
        // A name node of another class leaves stTableName null. That is no failure: the parse
        // still returns 0 and only the name is not marked.
        stTableName = dynamic_cast<TLz_Attr*>(root->_ndTableName);
        if (stTableName)
            stTableName->doParse(this, stTableName, eltruncatetable);
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

void TTruncateTable::BuildSqlDesc()
{
    // Uses the tokens' own text, not fixed lower-case words as the DROP descriptions do. Each
    // optional word brings its blank with it.
    std::u16string s = T(stTruncate);
    if (stTable)
        s += u" " + T(stTable);
    s += u" " + (stTableName ? stTableName->AsText() : std::u16string());
    if (stImmediate)
        s += u" " + T(stImmediate);
    FSqlDesc = s;
}

void TTruncateTable::Iterate(TLzVisitorAbs* pVisitor)
{
    // The record is tested only for its class; the walk itself reads the tokens stored while
    // parsing.
    if (!dynamic_cast<TLz_TruncateTable*>(fcRoot) || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(stTruncate, pVisitor);
        LzVisit(stTable, pVisitor);
        LzVisit(stTableName, pVisitor);
        LzVisit(stImmediate, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// CREATE DATABASE

TCreateDatabaseSqlStatement::TCreateDatabaseSqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstCreateDatabase;
    StatementClass = TLzStmtClass::CreateDatabase;
}

TLz_CreateDatabaseStmt* TCreateDatabaseSqlStatement::DatabaseRoot() const
{
    return dynamic_cast<TLz_CreateDatabaseStmt*>(fcRoot);
}

// Success only with the statement's record: a statement whose text the grammar did not read
// has no database to report.
int TCreateDatabaseSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    TLz_CreateDatabaseStmt* root = DatabaseRoot();
    if (!root || root->Nodetype() != T_CreateDatabaseStmt)
        return -1;
    // Runs only once the record is known to be right, so a failed check leaves the base model
    // untouched.
    TCustomSqlStatement::DoParseStatement(pSql);
    try {
        if (root->_stDbname) {
            // The type has to be set before the event, so that whoever handles it already sees a
            // database name.
            root->_stDbname->DBObjType = ttobjDatabase;
            DoOnDatabaseTokenEvent(this, root->_stDbname, elmysqlunknown);
        }
    } catch (const std::exception&) {
        // Takes back whatever the base parse left in the flag, so that Iterate uses the general
        // walk after a failure.
        IsParsed = false;
        return -1;
    }
    IsParsed = true;
    return 0;
}

void TCreateDatabaseSqlStatement::BuildSqlDesc()
{
    // Without a record FSqlDesc keeps the value it had.
    TLz_CreateDatabaseStmt* root = DatabaseRoot();
    if (!root)
        return;
    std::u16string s = T(root->_stCreate) + u" " + T(root->_stDatabase);
    if (root->_stIf)
        s += u" " + T(root->_stIf) + u" " + T(root->_stNot) + u" " + T(root->_stExists);
    s += u" " + T(root->_stDbname);
    // The option words are gathered separately, with blanks only between them, so the line break
    // and the two-blank indent appear only if there is at least one word. COLLATE and x, for
    // example, become a second line "  COLLATE x".
    std::u16string o;
    for (TLz_DummyNode* option : {root->_ndCharacterSet, root->_ndCollate})
        if (option)
            for (TSourceToken* t : {option->token1, option->token2, option->token3, option->token4, option->token5})
                if (t)
                    o += (o.empty() ? u"" : u" ") + T(t);
    if (!o.empty())
        s = EnsureTrailingLineBreak(s) + u"  " + o;
    if (_semicolon)
        s += T(_semicolon);
    FSqlDesc = s;
}

void TCreateDatabaseSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_CreateDatabaseStmt* root = DatabaseRoot();
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        // IF NOT EXISTS stands between DATABASE and the name, so the three tokens are passed in
        // that place; they are null when not written.
        for (TSourceToken* t : {root->_stCreate, root->_stDatabase, root->_stIf, root->_stNot, root->_stExists,
                                root->_stDbname})
            LzVisit(t, pVisitor);
        // Each option's words as written: [DEFAULT] CHARACTER SET [=] name, [DEFAULT] COLLATE [=] name.
        for (TLz_DummyNode* option : {root->_ndCharacterSet, root->_ndCollate})
            if (option)
                for (TSourceToken* t : {option->token1, option->token2, option->token3, option->token4, option->token5})
                    LzVisit(t, pVisitor);
        LzVisit(_semicolon, pVisitor);
    });
}
