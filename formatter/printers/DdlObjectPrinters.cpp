/*
 * Prints parsed CREATE, DROP and ALTER SESSION statements as formatted text. A printer takes the
 * statement's root node, appends its words to one string in the order they are to appear, and
 * breaks and indents lines where a clause gets its own. Words come from named token fields or from
 * raw tokens by position, so the positions used here must match what the grammar stores. The
 * CreatePP methods at the end tie each statement to its printer, and keep a printer that is
 * already set.
 */
#include "printers/DdlObjectPrinters.h"

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtTables.h"
#include "statements/CreateIndexStatement.h"
#include "statements/CreateViewStatement.h"
#include "statements/DropStatements.h"
#include "statements/SelectStatement.h"
#include "statements/SimpleStatements.h"
#include "tree/DdlNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/ObjectDdlNodes.h"

namespace {

// The node's field when the grammar filled it, else its raw token i.
TSourceToken* FieldOrRaw(TSourceToken* field, TLz_Node* node, int i)
{
    if (field)
        return field;
    // Gives null when the node is null or has no token at that position, so an optional word can
    // be absent from both places.
    return node && i < node->RawTokenCount() ? node->RawToken(i) : nullptr;
}

// The column list of CREATE INDEX: each column (with ASC or DESC) and, before the next one, its
// separator and a line break.
std::u16string IndexColumns(TLz_List* columns)
{
    std::u16string list;
    if (!columns)
        return list;
    for (int i = 0; i < columns->Count(); ++i) {
        const TLzListItem& item = columns->Items(i);
        // The separator is stored with the item that follows it, so the first item has none to
        // print and the list gets no leading line break.
        if (i > 0)
            list = EnsureTrailingLineBreak(list + PPTok(item.tokenBefore()));
        if (auto* d = dynamic_cast<TLz_DummyNode*>(item.node)) {
            list += PPNode(d->node1);
            // A prefix length stays against its column: name(10).
            list += PPTok(d->token2) + PPTok(d->token3) + PPTok(d->token4);
            // token1 is the ASC or DESC and goes last although it is numbered first: for name(10)
            // DESC, node1 gives name, tokens 2 to 4 give (10), then DESC follows.
            PPAppendWord(list, d->token1);
        } else {
            list += item.node ? PPNode(item.node) : PPTok(item.token);
        }
    }
    return list;
}

}  // namespace

// Everything up to the opening parenthesis stays on one line, the columns start on the next, and
// the closing parenthesis stands right behind the last column. A root of another type gives empty
// text.
std::u16string TCreateIndexSqlStatementPP::PrintParsed(TCreateIndexSqlStatement& st)
{
    auto* root = dynamic_cast<TLz_CreateIndexSqlStatement*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(FieldOrRaw(root->_stCreate, root, 0));
    PPAppendWord(s, root->_TokenIndex);
    PPAppendWord(s, root->_stCluster);
    PPAppendWord(s, root->_stColumnstore);
    PPAppendWord(s, FieldOrRaw(root->_stIndex, root, 1));
    PPAppendWord(s, PPNode(root->qi_name));
    // USING BTREE | HASH, before ON or after the columns as written.
    TLz_DummyNode* using_ = root->_ndMySQLUsingName;
    // Called once before ON and once after the columns. The node's own position matches just one
    // of the two calls, so the clause is printed once, and without a node neither call adds
    // anything.
    const auto appendUsing = [&](bool afterColumns) {
        if (using_ && MySQLUsingAfterColumns(using_) == afterColumns)
            for (TSourceToken* t : {using_->token1, using_->token2, using_->token3})
                PPAppendWord(s, t);
    };
    appendUsing(false);
    PPAppendWord(s, FieldOrRaw(root->_stOn, root, 2));
    PPAppendWord(s, PPNode(root->qt_name));
    PPAppendWord(s, FieldOrRaw(root->_stLparen, root, 3));
    // PPBlanks indents the first column's line and IndentLines is given the same width for the
    // list, so the two sixes must change together.
    s = EnsureTrailingLineBreak(s) + PPBlanks(6) + IndentLines(IndexColumns(root->column_list), 6) +
        PPTok(FieldOrRaw(root->_stRparen, root, 4));
    appendUsing(true);
    if (root->_ndMssqlCreateIndexOption)
        s = EnsureTrailingLineBreak(s) + PPNode(root->_ndMssqlCreateIndexOption);
    if (root->_ndIndexProperties)
        s = EnsureTrailingLineBreak(s) + root->_ndIndexProperties->AsText();
    return s;
}

std::u16string TCreateViewSqlStatementPP::PrintParsed(TCreateViewSqlStatement& st)
{
    auto* root = dynamic_cast<TLz_CreateViewSqlStatement*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPRaw(root, 0);
    // With five raw tokens the stored order is not the printed one: 0, 3, 4 come first, then 1
    // before the name and 2 before the query. Tokens 1 and 2 thus keep their positions whether or
    // not the extra pair is there.
    if (root->RawTokenCount() == 5) {
        PPAppendWord(s, root->RawToken(3));
        PPAppendWord(s, root->RawToken(4));
    }
    PPAppendWord(s, root->_tokenForce);
    if (TLz_DummyNode* algo = st.Algo)
        for (TSourceToken* t : {algo->token1, algo->token2, algo->token3})
            PPAppendWord(s, t);
    PPAppendWord(s, PPRaw(root, 1));
    PPAppendWord(s, PPNode(st.q_name));
    // Added with += rather than as a word, so the opening parenthesis stands directly against the
    // view's name.
    if (st.column_list)
        s += PPRaw(root->_column_listNode, 0) + ExprListAsPrettyText(root->column_list) +
             PPRaw(root->_column_listNode, 1);
    // At most one of these clauses is printed: the first that is set, in this order, ends the
    // loop.
    for (TLz_Node* clause : {root->_ndViewAliasClause, root->_ndObject_view_clause, root->_ndXMLType_view_clause})
        if (clause) {
            s += u"\r\n" + PPNode(clause);
            break;
        }
    if (root->_ndViewAttribute)
        s = EnsureTrailingLineBreak(s) + PPNode(root->_ndViewAttribute);
    s = EnsureTrailingLineBreak(s) + PPRaw(root, 2);
    // The literal blanks indent the query's first line; IndentLines gets the same width of two for
    // the query's text.
    s = EnsureTrailingLineBreak(s) + u"  " + IndentLines(PPMarkedText(st.SubQuery), 2);
    // Both the kind and its node are required, since the words are taken from the node.
    if (st.ViewRestriction != vrtNone && root->_ViewRestrictionNode)
        s = EnsureTrailingLineBreak(s) + PPAllRaw(root->_ViewRestrictionNode, u" ");
    return s;
}

// Builds the table list first because both vendor layouts use it. The list brings its own leading
// blank, " a, b" for two tables, and is therefore added with += below.
std::u16string TDropTableSqlStatementPP::PrintParsed(TDropTableSqlStatement& st)
{
    auto* root = dynamic_cast<TLz_DropTableStmt*>(st.Root());
    if (!root)
        return {};
    std::u16string tables;
    for (int i = 0; i < st.Tables().Count(); ++i)
        tables += (i ? u", " : u" ") + st.Tables().Items(i)->AsPrettyText();
    // When the statement's table list yields no text, the name in the root node is used instead.
    if (tables.empty() && root->qt_name)
        tables = u" " + PPNode(root->qt_name);
    std::u16string s = PPRaw(root, 0);
    // MySQL has its own word order, with the words of _TempTable before raw token 1 and IF EXISTS
    // before the tables. This branch also ends with the statement's own semicolon, which the other
    // one does not add.
    if (st.DBVendor() == DbVMysql) {
        if (TLz_DummyNode* temp = root->_TempTable) {
            PPAppendWord(s, temp->token1);
            PPAppendWord(s, temp->token2);
        }
        PPAppendWord(s, PPRaw(root, 1));
        if (root->_if_exists)
            PPAppendWord(s, PPRaw(root->_if_exists, 0, 2, u" "));
        s += tables;
        PPAppendWord(s, root->_restrict_cascade);
        return PPWithOwnSemicolon(s, st);
    }
    PPAppendWord(s, PPRaw(root, 1));
    s += tables;
    // _stConstraints is printed only together with _stCascade, while _stPurge below stands on its
    // own.
    if (root->_stCascade) {
        PPAppendWord(s, root->_stCascade);
        PPAppendWord(s, root->_stConstraints);
    }
    PPAppendWord(s, root->_stPurge);
    return s;
}

namespace {

// DROP VIEW and DROP INDEX: raw tokens 0 and 1, the name, then `tail` raw tokens from 2 (their
// CASCADE CONSTRAINTS, or ONLINE, FORCE ...) when the statement has them.
std::u16string DropObjectText(TLz_Node* root, TLz_Node* name, int tail)
{
    std::u16string s = PPRaw(root, 0);
    PPAppendWord(s, PPRaw(root, 1));
    PPAppendWord(s, PPNode(name));
    // The test also covers a negative tail, which the DROP INDEX caller passes when the root has
    // fewer than two raw tokens: one token gives 1 - 2 = -1 and nothing is appended.
    if (tail > 0)
        PPAppendWord(s, PPRaw(root, 2, tail, u" "));
    return s;
}

}  // namespace

std::u16string TDropViewSqlStatementPP::PrintParsed(TDropViewSqlStatement& st)
{
    // The cast serves only to read IsCascade. With it set, raw tokens 2 and 3 follow the name; a
    // root of another type is still printed, without a tail.
    auto* view = dynamic_cast<TLz_DropViewSqlStatement*>(st.Root());
    return DropObjectText(st.Root(), st.qv_name, view && view->IsCascade ? 2 : 0);
}

std::u16string TDropIndexSqlStatementPP::PrintParsed(TDropIndexSqlStatement& st)
{
    // All raw tokens after the first two go behind the name, so a root with four of them gives a
    // tail of 2.
    return DropObjectText(st.Root(), st.qi_name, st.Root() ? st.Root()->RawTokenCount() - 2 : 0);
}

// CREATE DATABASE [IF NOT EXISTS] name on one line; the character set and the collation, when
// given, on the next line two blanks in, one blank apart.
std::u16string TMySQLCreateDatbaseSqlStatementPP::PrintParsed(TCreateDatabaseSqlStatement& st)
{
    // Unlike the printers above, this one falls back to the statement's token stream instead of
    // empty text.
    auto* n = dynamic_cast<TLz_CreateDatabaseStmt*>(st.Root());
    if (!n)
        return PPTokenStreamText(&st);
    std::u16string s = PPTok(n->_stCreate) + u" " + PPTok(n->_stDatabase);
    if (n->_stIf)
        s += u" " + PPTok(n->_stIf) + u" " + PPTok(n->_stNot) + u" " + PPTok(n->_stExists);
    s += u" " + PPTok(n->_stDbname);
    std::u16string options;
    // Null tokens are skipped, and the first word found starts the string without a blank, so the
    // words of both options join evenly even when one option is absent.
    for (TLz_DummyNode* option : {n->_ndCharacterSet, n->_ndCollate})
        if (option)
            for (TSourceToken* t : {option->token1, option->token2, option->token3, option->token4, option->token5})
                if (t)
                    options = options.empty() ? PPTok(t) : options + u" " + PPTok(t);
    if (!options.empty())
        s = PPNewLine(s, 2) + options;
    // The last word's pretty text may carry the line break the script puts after it.
    while (!s.empty() && (s.back() == u'\r' || s.back() == u'\n' || s.back() == u' '))
        s.pop_back();
    // Added after the stripping, so that the semicolon stands directly behind the last word.
    return s + PPTok(st._semicolon);
}

// No tree is read here: the prepared text is the result as it is. NotParsedText gives the same
// text without its trailing white space.
std::u16string TAlterSessionStatementPP::PrintParsed(TAlterSessionStatement& st) { return st.PreparedSqlText(); }

std::u16string TAlterSessionStatementPP::NotParsedText(TAlterSessionStatement& st)
{
    return PPWithoutTrailingWhiteSpace(st.PreparedSqlText());
}

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TCreateIndexSqlStatement::CreatePP()
{
    // The test makes a repeated call harmless: no second printer is allocated and one set earlier
    // is not replaced. The same holds for the methods below.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TCreateIndexSqlStatementPP(this));
}

void TCreateViewSqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TCreateViewSqlStatementPP(this));
}

void TDropTableSqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TDropTableSqlStatementPP(this));
}

void TDropIndexSqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TDropIndexSqlStatementPP(this));
}

void TDropViewSqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TDropViewSqlStatementPP(this));
}

// The vendor is not checked here, so each statement of this type without a printer gets the MySQL
// layout.
void TCreateDatabaseSqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLCreateDatbaseSqlStatementPP(this));
}

void TAlterSessionStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TAlterSessionStatementPP(this));
}
