/*
 * Turns parsed T-SQL statements back into formatted text: SET, EXEC, RETURN, PRINT, USE, GO,
 * RAISERROR, FETCH, GRANT, the DROP forms, and the statements kept as raw words or as a failed
 * stretch. CreatePP puts a printer on its statement, and that printer's PrintParsed later builds
 * one string, mostly by casting the root node to its own type and appending keyword tokens, nodes
 * and lists in written order. A root of another type usually gives empty text, while EXEC falls
 * back to the source text. Printers read the tree and the statement object together, so the
 * statement's own fields must be filled before printing.
 */
#include "dialects/mssql/MssqlStatementPrinters.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlExecNodes.h"
#include "dialects/mssql/MssqlRaiserror.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlSecurityNodes.h"
#include "model/DynamicSql.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"

namespace {

int IndentLen() { return PPIndentLen(); }
void Hang(std::u16string& t, const std::u16string& x) { PPHang(t, x); }
void HangWord(std::u16string& t, const std::u16string& x) { PPHangWord(t, x); }

// The solid raw tokens of a node, in order, up to the first ";".
std::vector<TSourceToken*> SolidRaw(TLz_Node* n)
{
    // The result holds the node's own tokens, not copies. A null node gives an empty list, because
    // the loop condition tests n before it asks for the count.
    std::vector<TSourceToken*> out;
    for (int i = 0; n && i < n->RawTokenCount(); ++i) {
        TSourceToken* t = n->RawToken(i);
        if (!t || !IsSolidTokenType(t->TokenType))
            continue;
        if (t->TokenType == ttSemicolon)
            break;
        out.push_back(t);
    }
    return out;
}

// Words joined by single blanks, none around a dot, so qualified names stay together.
std::u16string Words(const std::vector<TSourceToken*>& words)
{
    std::u16string s;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The blank is dropped on both sides of a dot: for DROP, dbo, ".", t the dot itself and
        // the t after it get none, which gives "DROP dbo.t".
        const bool dot = words[i]->TokenType == ttDot || (i > 0 && words[i - 1]->TokenType == ttDot);
        if (i > 0 && !dot)
            s += u" ";
        s += PPTok(words[i]);
    }
    return s;
}

// The dynamic SQL of EXEC ( 'literal' ) laid out anew: [N]'...' with the formatted SQL between
// the quotes, its further lines one column right of the quote; nothing when it stays as typed.
std::optional<std::u16string> FormattedString(TSourceToken* t)
{
    // The length counts the quotes and any prefix: 'ab' has 4 characters and stays as typed, N'ab'
    // has 5 and goes on. A variable is turned down because its text is a name, not SQL.
    if (!t || t->TokenType == ttSqlVar || LzTrim(t->SourceCode).size() <= 4)
        return std::nullopt;
    // The prefix is cut off before the literal is handed to the formatter, which gets the quotes
    // and what they enclose, and it is put back in front at the end.
    const std::u16string prefix = LzUnicodeLiteralPrefix(t->SourceCode);
    const std::optional<std::u16string> sql = LzFormatLiteralSql(t->DbVendor, t->SourceCode.substr(prefix.size()));
    if (!sql)
        return std::nullopt;
    // One column of indent makes up for the opening quote, and the second call below adds one more
    // for the prefix. With N'...' the second line of the SQL therefore starts two columns in,
    // under the first character after the quote.
    std::u16string r = u"'" + IndentLines(LzTrim(*sql), 1) + u"'";
    if (!prefix.empty())
        r = prefix + IndentLines(r, 1);
    return r;
}

std::u16string ExecParameters(TLz_List* params)
{
    // Puts each parameter on a line of its own, without any outer indent; ExecModule shifts the
    // finished block into place.
    std::u16string p;
    for (int i = 0; params && i < params->Count(); ++i) {
        // The separator belongs to the item after it, so it is written at the end of the previous
        // line before the break: "@a = 1 ," and then "@b = 2" on the next line.
        if (i > 0)
            p = EnsureTrailingLineBreak(p + u" " + PPTok(params->Items(i).tokenBefore()));
        TLz_Node* n = params->NodeAt(i);
        // A list item is either a node or a bare token, so the token is printed when there is no
        // node.
        p += n ? PPNode(n) : PPTok(params->TokenAt(i));
    }
    return p;
}

// AS LOGIN | USER = 'name' (its words in the order they were written) and AT server.
void ExecTail(std::u16string& s, _TMssqlExecute& root)
{
    std::vector<TSourceToken*> as{root._stAs, root._stLogin_or_user, root._stLogin_or_user_name, root._stEqual};
    // Nulls have to go before the sort, since the comparison reads posinlist through both
    // pointers.
    std::erase(as, nullptr);
    std::sort(as.begin(), as.end(), [](const TSourceToken* a, const TSourceToken* b) { return a->posinlist < b->posinlist; });
    for (TSourceToken* t : as)
        PPAppendWord(s, t);
    // AT is written only together with a server name, never alone.
    if (root._stLinkedServer) {
        PPAppendWord(s, root._stAt);
        PPAppendWord(s, root._stLinkedServer);
    }
}

std::u16string ExecModule(TMssqlExecute& st, _TMssqlExecute& root)
{
    std::u16string s = PPTok(root._kwExecute);
    if (root._kwReturn) {
        PPAppendWord(s, root._kwReturn);
        PPAppendWord(s, root._kwEqual);
    }
    // The name comes from the tree when it was kept there as a node with a token after it,
    // otherwise from the statement's ModuleName.
    if (TLz_DummyNode* name = root._ndProcName) {
        PPAppendWord(s, PPNode(name->node1));
        PPAppendWord(s, name->token1);
    } else {
        PPAppendWord(s, PPNode(st.ModuleName));
    }
    // An empty list is skipped, so a call without parameters gets no line break or trailing
    // indent.
    if (root._lstParams && root._lstParams->Count() > 0) {
        const std::u16string params = ExecParameters(root._lstParams);
        // Without global options the line break is the default. PPBlanks indents the first
        // parameter line and IndentLines the ones after it, so both must use the same width or the
        // block no longer lines up.
        if (!GlobalFmtOpt || GlobalFmtOpt->LinebreakBeforeParamInExec())
            s = EnsureTrailingLineBreak(s) + PPBlanks(IndentLen()) + IndentLines(params, IndentLen());
        else
            HangWord(s, params);
    }
    if (root._kwWith) {
        PPAppendWord(s, root._kwWith);
        PPAppendWord(s, root._kwCompile);
    }
    ExecTail(s, root);
    return s;
}

std::u16string ExecString(_TMssqlExecute& root)
{
    std::u16string s = PPTok(root._kwExecute);
    PPAppendWord(s, PPRaw(&root, 0));
    TLz_List* params = root._lstParams;
    // Only a single item is tried as dynamic SQL: when the string is put together from several
    // pieces, no one piece is the whole statement. An item without a token is turned down by
    // FormattedString, and the loop below prints it.
    std::optional<std::u16string> r;
    if (params && params->Count() == 1)
        r = FormattedString(params->TokenAt(0));
    if (r) {
        HangWord(s, *r);
    } else {
        for (int i = 0; params && i < params->Count(); ++i) {
            if (i > 0)
                PPAppendWord(s, params->Items(i).tokenBefore());
            TLz_Node* n = params->NodeAt(i);
            HangWord(s, n ? PPNode(n) : PPTok(params->TokenAt(i)));
        }
    }
    // The closing raw token is joined without a blank, while the opening one was added as a word
    // of its own. The order matters too, as AS and AT follow the closing token.
    s += PPRaw(&root, 1);
    ExecTail(s, root);
    return s;
}

// DROP, the kind word, IF EXISTS when written and the dropped names, all on one line.
std::u16string DropNamesText(_TMssqlDropNames& root, TSourceToken* kind, TLz_List* names)
{
    // Shared by the three DROP printers, which differ only in the kind token and the name list
    // they pass.
    std::u16string s = PPTok(root._stDrop);
    PPAppendWord(s, kind);
    PPAppendWord(s, root._stIf);
    PPAppendWord(s, root._stExists);
    PPAppendWord(s, ListToPrettyText(names, false));
    return s;
}

// The statements kept as their words that this printer writes.
bool KeptAsWords(TSqlStatementType type)
{
    // TMssqlDummyStmtPP asks here before it reads the raw tokens, so a type missing from this list
    // prints as empty text. A type added here needs its words in the root's raw tokens.
    switch (type) {
    case sstMssqlDummyStmt: case sstRevoke: case sstMssqlDBCC: case sstMssqlRestore: case sstMssqlBackup:
    case sstMssqlReadtext: case sstMssqlDrop: case sstMssqlOpen: case sstMssqlClose: case sstMssqlDeallocate:
    case sstMssqlBreak: case sstMssqlContinue: case sstMssqlGoto: case sstMssqlLabel: case sstMssqlThrow:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::u16string TMssqlSetPP::PrintParsed(TMssqlSet& st)
{
    auto* root = dynamic_cast<_TMssqlSet*>(st.Root());
    if (!root)
        return {};
    std::u16string s;
    // Raw words win over the other fields: a setting such as SET NOCOUNT ON is collected as a raw
    // run whose first token is already SET, so _kwset is not printed again.
    if (root->RawTokenCount() > 0) {
        s = Words(SolidRaw(root));
    } else if (root->_ndFunc) {
        s = PPTok(root->_kwset);
        HangWord(s, PPNode(root->_ndFunc));
    } else {
        s = PPTok(root->_kwset);
        PPAppendWord(s, PPNode(root->_ndVar));
        PPAppendWord(s, root->_kwEqual);
    }
    // The value is tested apart from the three forms above, so it can follow any of them.
    if (root->_ndExpr)
        HangWord(s, PPNode(root->_ndExpr));
    // SET @c = CURSOR ... FOR query: the options are written in slot order, not sorted by position
    // as ExecTail does with its words.
    if (root->_ndSubquery) {
        PPAppendWord(s, root->_kwCursor);
        PPAppendWord(s, root->_stLocalGlobal);
        for (TSourceToken* option : {root->_ndOpt1, root->_ndOpt2, root->_ndOpt3, root->_ndOpt4})
            PPAppendWord(s, option);
        PPAppendWord(s, root->_kwfor);
        // The query is printed through its own statement object when there is one, and straight
        // from the tree otherwise. Trailing white space is cut either way.
        HangWord(s, PPWithoutTrailingWhiteSpace(st.subquery ? PPMarkedText(st.subquery.get()) : PPNode(root->_ndSubquery)));
    }
    return s;
}

std::u16string TMssqlExecutePP::PrintParsed(TMssqlExecute& st)
{
    auto* root = dynamic_cast<_TMssqlExecute*>(st.Root());
    // A root of another type also ends here and prints the source text, so the call is not lost
    // from the output. The stored description is preferred, and the token stream is used when it
    // is empty.
    if (!st.hasExecKeyword || !root)
        // A module called without EXEC at the start of a batch is written as typed.
        return st.SqlDesc().empty() ? PPTokenStreamText(&st) : st.SqlDesc();
    // Every kind other than metExecSp is laid out as EXEC ( string ).
    return st.ExecType == metExecSp ? ExecModule(st, *root) : ExecString(*root);
}

std::u16string TMssqlReturnPP::PrintParsed(TMssqlReturn& st)
{
    auto* root = dynamic_cast<_TMssqlReturn*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPRaw(root, 0);
    // The cast gives null for a missing expression as well as for a node of another class, and
    // both take the hanging branch. Only a subquery, as in RETURN (SELECT ...), moves to an
    // indented line of its own.
    auto* e = dynamic_cast<TLzCustomExpression*>(root->_expr);
    if (e && e->oper == Expr_subquery)
        s = EnsureTrailingLineBreak(s) + PPBlanks(IndentLen()) + IndentLines(PPNode(e), IndentLen());
    else
        HangWord(s, PPNode(root->_expr));
    return s;
}

std::u16string TMssqlPrintPP::PrintParsed(TMssqlPrint& st)
{
    auto* root = dynamic_cast<_TMssqlPrint*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPRaw(root, 0);
    // The expression list is used when the tree has one, the single expression otherwise.
    HangWord(s, root->_lstParams ? ListToPrettyText(root->_lstParams, false) : PPNode(root->_expr));
    return s;
}

std::u16string TMssqlUsePP::PrintParsed(TMssqlUse& st)
{
    auto* root = dynamic_cast<_TMssqlUse*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPRaw(root, 0);
    PPAppendWord(s, root->_dbname);
    return s;
}

std::u16string TMssqlGoPP::PrintParsed(TMssqlGo& st)
{
    TLz_Node* root = st.Root();
    // The tag is checked instead of a cast, because only raw token 0, the GO word, is needed from
    // the node.
    if (!root || root->Nodetype() != T_MssqlGo)
        return {};
    // The layout may have put the batch's line break after the word.
    std::u16string s = PPWithoutTrailingWhiteSpace(PPRaw(root, 0));
    // The label comes from the statement object, not from the tree.
    PPAppendWord(s, st.golabel);
    return s;
}

std::u16string TMssqlRaiserrorPP::PrintParsed(TMssqlRaiserror& st)
{
    auto* root = dynamic_cast<_TMssqlRaiserror*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stRaiserror);
    switch (root->_type) {
    case 1:
        // ( message, severity, state [, argument ...] ), the arguments wrapped on their line.
        s += u" " + PPTok(root->_stLparen);
        // Hang is used here rather than HangWord because the list follows the opening parenthesis
        // directly.
        Hang(s, ListToStackedPrettyText(root->_lstParams, static_cast<TLzOwnerLocation>(0)));
        s += PPTok(root->_stRparen);
        break;
    case 2:
        // Two variables: the message number and the message.
        PPAppendWord(s, root->_stMsgId);
        PPAppendWord(s, root->_stMsgStr);
        // The arguments of the two older forms are read from the statement, and are optional.
        if (st.SybaseExpr)
            HangWord(s, PPNode(st.SybaseExpr));
        break;
    default:
        // A message number and the old-style arguments, with or without a comma between.
        PPAppendWord(s, root->_stMsgId);
        PPAppendWord(s, root->_stComma);
        if (st.SybaseExpr)
            HangWord(s, PPNode(st.SybaseExpr));
        break;
    }
    // WITH and its options are written after the switch, so all the forms share them.
    if (root->_stWith) {
        PPAppendWord(s, root->_stWith);
        PPAppendWord(s, ListToPrettyText(root->_lstWithOptions, false));
    }
    return s;
}

std::u16string TMssqlFetchPP::PrintParsed(TMssqlFetch& st)
{
    auto* root = dynamic_cast<_TMssqlFetch*>(st.Root());
    if (!root)
        return {};
    // FETCH and a blank, then each part after a blank of its own: without an orientation the
    // cursor stands two blanks after FETCH.
    std::u16string s = PPRaw(root, 0) + u" ";
    // The first orientation word takes no blank because the text already ends in one: "FETCH "
    // plus NEXT and FROM gives "FETCH NEXT FROM", and the cursor name then brings its own blank.
    if (TLz_DummyNode* orientation = st.opt_fetch_option)
        for (int i = 0; i < orientation->RawTokenCount(); ++i)
            s += (i > 0 ? u" " : u"") + PPTok(orientation->RawToken(i));
    if (st.hasglobal)
        s += u" " + PPRaw(root, 1);
    s += u" " + PPTok(st.cursor_name);
    if (TLz_DummyNode* into = st.into_list) {
        // INTO on a line of its own, one variable a line under the first.
        s = EnsureTrailingLineBreak(s) + PPRaw(into, 0);
        HangWord(s, ListToPrettyText(into->list1, true));
    }
    return s;
}

std::u16string TMssqlDummyStmtPP::PrintParsed(TMssqlDummyStmt& st)
{
    // CHECKPOINT and the like have no words to lay out.
    return KeptAsWords(st.SqlStatementType) ? Words(SolidRaw(st.Root())) : std::u16string();
}

std::u16string TMssqlErrprStmtPP::PrintParsed(TMssqlErrorStmt& st)
{
    // The stretch that failed to parse is copied as typed, with the comment before it and what
    // follows on its last line.
    st.BuildSqlDesc();
    // The description is read only after BuildSqlDesc has run, as that call prepares the text
    // returned here.
    return st.SqlDesc();
}

std::u16string TMssqlGrantPP::PrintParsed(TMssqlGrant& st)
{
    auto* root = dynamic_cast<_TMssqlGrant*>(st.Root());
    if (!root)
        return {};
    // With two set, an item gives both its words, as in CREATE TABLE; otherwise only the first, as
    // in SELECT. The separator is joined to the item before it and followed by a blank: "CREATE
    // TABLE, CREATE VIEW".
    auto firstWords = [](TLz_List* list, bool two) {
        std::u16string l;
        for (int i = 0; list && i < list->Count(); ++i) {
            if (i > 0)
                l += PPTok(list->Items(i).tokenBefore()) + u" ";
            if (auto* item = dynamic_cast<TLz_DummyNode*>(list->NodeAt(i))) {
                l += PPTok(item->token1);
                if (two)
                    PPAppendWord(l, item->token2);
            } else {
                l += list->NodeAt(i) ? PPNode(list->NodeAt(i)) : PPTok(list->TokenAt(i));
            }
        }
        return l;
    };
    std::u16string s = PPTok(root->_stGrant);
    PPAppendWord(s, root->_stAll);
    // Type 1 grants the right to run statements and has no ON clause. Every other type names
    // permissions, and may add PRIVILEGES and an object.
    if (root->grantType == 1) {
        if (root->_lstStmts)
            s = PPNewLine(s, 2) + firstWords(root->_lstStmts, true);
    } else {
        PPAppendWord(s, root->_stPrivileges);
        if (root->_lstPerms)
            s = PPNewLine(s, 2) + firstWords(root->_lstPerms, false);
        if (TLz_DummyNode* on = root->_ndOnClause) {
            std::u16string clause;
            const std::u16string object = PPNode(on->node1);
            // Raw tokens 0 and 1 enclose the column list. The text is built in every case but used
            // only when int1 says where the columns stood.
            const std::u16string columns = PPRaw(on, 0) + ListToPrettyText(on->list1, false) + PPRaw(on, 1);
            // 1 puts the columns before ON, as in "(a, b) ON t", and 2 puts them right after the
            // object, as in "ON t(a, b)". Any other value leaves them out.
            if (on->int1 == 1)
                clause = columns + u" " + PPTok(on->token1) + u" " + object;
            else if (on->int1 == 2)
                clause = PPTok(on->token1) + u" " + object + columns;
            else
                clause = PPTok(on->token1) + u" " + object;
            s = PPNewLine(s, 2) + clause;
        }
    }
    // From here on each clause starts a line without indent: the accounts, then WITH GRANT OPTION,
    // then AS.
    s = EnsureTrailingLineBreak(s) + PPTok(root->_stInto);
    PPAppendWord(s, ListToPrettyText(root->_lstAccounts, false));
    if (TLz_DummyNode* with = root->_ndWithGrantOption) {
        s = EnsureTrailingLineBreak(s) + PPTok(with->token1);
        PPAppendWord(s, with->token2);
        PPAppendWord(s, with->token3);
    }
    if (TLz_DummyNode* as = root->_ndAsClause) {
        s = EnsureTrailingLineBreak(s) + PPTok(as->token1);
        PPAppendWord(s, as->token2);
    }
    return s;
}

std::u16string TMssqlDropTablePP::PrintParsed(TMssqlDropTable& st)
{
    auto* root = dynamic_cast<_TMssqlDropTable*>(st.Root());
    return root ? DropNamesText(*root, root->_stTable, root->_lstTableNames) : std::u16string();
}

std::u16string TMssqlDropViewPP::PrintParsed(TMssqlDropView& st)
{
    auto* root = dynamic_cast<_TMssqlDropView*>(st.Root());
    return root ? DropNamesText(*root, root->_stView, root->_lstViewNames) : std::u16string();
}

std::u16string TMssqlDropProcedurePP::PrintParsed(TMssqlDropProcedure& st)
{
    auto* root = dynamic_cast<_TMssqlDropProcedure*>(st.Root());
    return root ? DropNamesText(*root, root->_stProcedure, root->_lstProcedures) : std::u16string();
}

// ---------------------------------------------------------------------------- printer creation

void TMssqlSet::CreatePP()
{
    // A printer that is already set is kept, so calling this again changes nothing. The other
    // CreatePP methods below follow the same rule.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlSetPP(this));
}

void TMssqlExecute::CreatePP()
{
    // One printer serves both the module and the string form. It picks between them when it
    // prints, so it can be created before ExecType is known.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlExecutePP(this));
}

void TMssqlReturn::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlReturnPP(this));
}

void TMssqlPrint::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlPrintPP(this));
}

void TMssqlUse::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlUsePP(this));
}

void TMssqlDummyStmt::CreatePP()
{
    // The same printer class covers all the types listed in KeptAsWords, and looks up the
    // statement's type at each print.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlDummyStmtPP(this));
}

void TMssqlFetch::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlFetchPP(this));
}

void TMssqlGo::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlGoPP(this));
}

void TMssqlRaiserror::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlRaiserrorPP(this));
}

void TMssqlErrorStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlErrprStmtPP(this));
}

void TMssqlGrant::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlGrantPP(this));
}

void TMssqlDropTable::CreatePP()
{
    // The three DROP statements have printer classes of their own because their roots differ in
    // type and in the fields that hold the kind word and the names.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlDropTablePP(this));
}

void TMssqlDropView::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlDropViewPP(this));
}

void TMssqlDropProcedure::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlDropProcedurePP(this));
}
