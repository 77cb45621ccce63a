#include "printers/PrinterSupport.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/LzTypes.h"
#include "model/DynamicSql.h"
#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "tree/Node.h"

// ---------------------------------------------------------------------------- pieces

std::u16string PPTok(TSourceToken* t) { return t ? t->AsPrettyText() : std::u16string(); }

std::u16string PPNode(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }

std::u16string PPRaw(TLz_Node* n, int from, int count, const std::u16string& glue)
{
    std::u16string s;
    if (!n)
        return s;
    for (int i = from < 0 ? 0 : from; i < from + count && i < n->RawTokenCount(); ++i) {
        if (i > from)
            s += glue;
        s += PPTok(n->RawToken(i));
    }
    return s;
}

std::u16string PPAllRaw(TLz_Node* n, const std::u16string& glue) { return n ? PPRaw(n, 0, n->RawTokenCount(), glue) : std::u16string(); }

void PPAppendWord(std::u16string& text, const std::u16string& piece)
{
    if (!piece.empty())
        text += u" " + piece;
}

void PPAppendWord(std::u16string& text, TSourceToken* t) { PPAppendWord(text, PPTok(t)); }

bool PPPresentNotBlank(const std::u16string& s) { return !s.empty() && s != u" "; }

void PPHang(std::u16string& text, const std::u16string& x) { text += IndentLines(x, LastLineLength(text)); }

void PPHangWord(std::u16string& text, const std::u16string& x)
{
    if (x.empty())
        return;
    text += u" ";
    PPHang(text, x);
}

int PPIndentLen() { return GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2; }

std::u16string PPBlanks(int n) { return std::u16string(static_cast<std::size_t>(n > 0 ? n : 0), u' '); }

std::u16string PPWithoutTrailingWhiteSpace(std::u16string s) { return TrimTrailingWhiteSpace(s); }

bool PPEndsWithLineBreak(const std::u16string& s)
{
    const std::size_t last = s.find_last_not_of(u" \t");
    return last != std::u16string::npos && s[last] == u'\n';
}

std::u16string PPNewLine(const std::u16string& text, int margin) { return EnsureTrailingLineBreak(text) + PPBlanks(margin); }

std::u16string PPIndentText()
{
    const int len = GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2;
    const int tab = GlobalFmtOpt ? GlobalFmtOpt->TabSize() : 0;
    if (!GlobalFmtOpt || !GlobalFmtOpt->UseTab() || tab < 1)
        return PPBlanks(len);
    return std::u16string(static_cast<std::size_t>(len > 0 ? len / tab : 0), u'\t') + PPBlanks(len % tab);
}

std::u16string PPOnIndentedLine(const std::u16string& text, const std::u16string& body)
{
    const int len = GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2;
    return EnsureTrailingLineBreak(text) + PPIndentText() + IndentLines(body, len);
}

std::u16string PPPadKeyword(int width, const std::u16string& keyword, TAlignOption align)
{
    return PadText(width, keyword, align == aloLeft);
}

void PPAppendSeparator(std::u16string& list, const std::u16string& separator, TAlignStyle style,
                       TLinefeedsCommaOption comma)
{
    if (style == asWrapped || comma == lfNolinebreakComma) {
        list += separator;
        return;
    }
    switch (comma) {
    case lfAfterComma: list = EnsureTrailingLineBreak(list + separator); break;
    case lfBeforeComma: list = EnsureTrailingLineBreak(list) + separator; break;
    case lfbeforeCommaWithSpace: list = EnsureTrailingLineBreak(list) + separator + u" "; break;
    default: list += separator; break;
    }
}

// ---------------------------------------------------------------------------- guards

TPrettyPrintMark::TPrettyPrintMark(TLz_Node* statement) : FNode(statement)
{
    if (FNode) {
        FOld = FNode->InPrettyPrint;
        FNode->InPrettyPrint = true;
    }
}

TPrettyPrintMark::~TPrettyPrintMark()
{
    if (FNode)
        FNode->InPrettyPrint = FOld;
}

TTokenFieldsKeeper::~TTokenFieldsKeeper()
{
    // Last recorded first back, so a token recorded twice ends with its first values.
    for (auto it = FKept.rbegin(); it != FKept.rend(); ++it) {
        it->token->SetppStep(it->ppStep);
        it->token->TokenType = it->type;
        it->token->CommentStyle = it->style;
    }
}

void TTokenFieldsKeeper::Keep(TSourceToken* t)
{
    if (t)
        FKept.push_back({t, t->ppStep(), t->TokenType, t->CommentStyle});
}

std::u16string PPMarkedText(TLz_Node* n)
{
    if (!n)
        return {};
    TPrettyPrintMark mark(n);
    // Its printer's text: a query statement answers its plain text to AsPrettyText, for the
    // printers that embed it as the layout engine wrote it.
    return n->PrettyPrinter() ? n->PrettyPrinter()->AsPrettyText() : n->AsPrettyText();
}

// ---------------------------------------------------------------------------- whole texts

std::u16string PPStatementTail(TCustomSqlStatement& s, const std::u16string& text)
{
    TSourceToken* semicolon = PPStatementSemicolon(s);
    TSourceTokenList* list = s.SourceTokenList();
    if (!semicolon || s._semicolon || s.AncestorStmt() != &s || !list || text.empty() ||
        !text.ends_with(std::u16string_view(semicolon->SourceCode)))
        return {};
    int at = list->Count();
    for (int i = 0; i < list->Count(); ++i)
        if ((*list)[i] == semicolon) {
            at = i + 1;
            break;
        }
    std::u16string tail;
    bool solid = false;
    for (int i = at; i < list->Count(); ++i)
        if (TSourceToken* t = (*list)[i]) {
            solid = solid || IsSolidTokenType(t->TokenType);
            tail += t->SourceCode;
        }
    // Comments alone after the semicolon are the next statement's business.
    return solid ? TrimTrailingWhiteSpace(tail) : std::u16string();
}

namespace {

class TSolidTokens : public TLzVisitorAbs {
public:
    void Execute(TLzVisitedAbs* pVisited) override
    {
        TLzVisitorAbs::Execute(pVisited);
        if (TSourceToken* t = pVisited ? pVisited->AsToken() : nullptr; t && IsSolidTokenType(t->TokenType))
            Tokens.push_back(t);
    }
    std::vector<TSourceToken*> Tokens;
};

bool Opens(const TSourceToken* t) { return t->TokenType == ttOpenBracket || t->TokenType == ttDot; }
bool Closes(const TSourceToken* t)
{
    return t->TokenType == ttCloseBracket || t->TokenType == ttComma || t->TokenType == ttSemicolon ||
           t->TokenType == ttDot;
}

}  // namespace

std::vector<TSourceToken*> PPSolidTokens(TLz_Node* n)
{
    TSolidTokens walk;
    // A statement's own token list holds every token of its text; its walk may pass clauses
    // that its model keeps as text.
    // A statement inside another one may share its list with the outer statement: the list is
    // the statement's own when the splitter gave it its tokens.
    auto* statement = dynamic_cast<TCustomSqlStatement*>(n);
    TSourceTokenList* list = statement && statement->AncestorStmt() == statement ? statement->SourceTokenList() : nullptr;
    if (list && list->Count() > 0 && (*list)[0] && !statement->GivenFirstToken())
        list = nullptr;
    if (list && list->Count() > 0) {
        for (int i = 0; i < list->Count(); ++i)
            if (TSourceToken* t = (*list)[i]; t && IsSolidTokenType(t->TokenType))
                walk.Tokens.push_back(t);
    } else if (n) {
        n->Iterate(&walk);
    }
    std::vector<TSourceToken*>& tokens = walk.Tokens;
    auto placed = [](const TSourceToken* t) { return t->XPosition > 0 && t->YPosition > 0; };
    std::stable_sort(tokens.begin(), tokens.end(), [&](const TSourceToken* a, const TSourceToken* b) {
        if (placed(a) != placed(b))
            return placed(a);
        if (!placed(a))
            return false;
        return a->XPosition != b->XPosition ? a->XPosition < b->XPosition : a->YPosition < b->YPosition;
    });
    std::vector<TSourceToken*> once;
    std::unordered_set<const TSourceToken*> seen;
    for (TSourceToken* t : tokens)
        if (seen.insert(t).second)
            once.push_back(t);
    return once;
}

TSourceToken* PPFirstMissingToken(TLz_Node* n, const std::u16string& text, TSourceToken* except)
{
    const std::u16string lower = LzLowerCase(text);
    // Sorting the declarations moves whole declarations: every word is still written, but not
    // in the order typed, so each is looked for in the whole text.
    const bool reordered = GlobalFmtOpt && GlobalFmtOpt->SortDeclareVars();
    std::size_t at = 0;
    for (TSourceToken* t : PPSolidTokens(n)) {
        if (reordered)
            at = 0;
        if (t == except)
            continue;
        std::u16string word = LzLowerCase(t->SourceCode);
        std::size_t found = lower.find(word, at);
        // The SQL of a string literal may stand laid out anew (EXECUTE IMMEDIATE): the literal is
        // there when its quote and the first line of its laid out SQL are.
        if (found == std::u16string::npos && t->TokenType == ttSQString) {
            // A Unicode literal (N'...') keeps its N in front of the laid out SQL.
            const std::u16string prefix = LzUnicodeLiteralPrefix(t->SourceCode);
            if (const std::optional<std::u16string> sql = LzFormatLiteralSql(t->DbVendor, t->SourceCode.substr(prefix.size()))) {
                word = LzLowerCase(prefix) + u"'" + LzLowerCase(sql->substr(0, sql->find_first_of(u"\r\n")));
                found = lower.find(word, at);
            }
        }
        if (found == std::u16string::npos)
            return t;
        at = found + word.size();
    }
    return nullptr;
}

std::u16string LzPrintedOrTokens(TLz_Node* node, std::u16string text, TSourceToken* except)
{
    if (!PPFirstMissingToken(node, text, except))
        return text;
    return PPTokenStreamText(node);
}

std::u16string PPTokenStreamText(TLz_Node* n)
{
    std::u16string s;
    const TSourceToken* before = nullptr;
    for (TSourceToken* t : PPSolidTokens(n)) {
        if (before && t->pp_linebreakbefore() > 0)
            s = PPNewLine(s, t->pp_spacebefore());
        else if (before && !Opens(before) && !Closes(t) &&
                 !(t->TokenType == ttOpenBracket && before->DBObjType == ttObjFunction))
            s += u' ';
        // Each token on its own: a token that spans the words after it would write them twice.
        TTokenFieldsKeeper keep;
        keep.Keep(t);
        t->SetppStep(1);
        s += t->AsPrettyText();
        before = t;
    }
    return s;
}

// ---------------------------------------------------------------------------- statements

bool PPParseOnDemand(TCustomSqlStatement& s)
{
    // A statement nested in another one was read by the outer statement's parse: it holds its
    // tree and no text of its own to parse again.
    if (!s.IsParsed && !s.Root())
        s.ParseStatement(nullptr, false);
    return s.IsParsed || s.Root();
}

TSourceToken* PPStatementSemicolon(TCustomSqlStatement& s)
{
    if (s._semicolon || s.AncestorStmt() != &s)
        return s._semicolon;
    // A statement split from a script but not laid out has its semicolon as the last solid token
    // of its list; of semicolons in a row there (an empty statement after a comment, as a MySQL
    // dump writes them) the first ends the statement, and the rest are its text.
    TSourceTokenList* list = s.SourceTokenList();
    TSourceToken* found = nullptr;
    for (int i = list ? list->Count() - 1 : -1; i >= 0; --i) {
        TSourceToken* t = (*list)[i];
        if (!t || !IsSolidTokenType(t->TokenType))
            continue;
        // DB2 scripts end their statements with "@".
        if (t->TokenType == ttSemicolon || (!found && s.DBVendor() == DbVDB2 && t->SourceCode == u"@"))
            found = t;
        else
            break;
    }
    return found;
}

std::u16string PPWithOwnSemicolon(std::u16string text, TCustomSqlStatement& s)
{
    if (!s._semicolon || text.empty())
        return text;
    text = PPWithoutTrailingWhiteSpace(text);
    if (text.ends_with(std::u16string_view(s._semicolon->SourceCode)))
        return text;
    return text + PPTok(s._semicolon);
}

namespace {

std::u16string WithoutFinal(std::u16string text, const TSourceToken* t)
{
    const std::u16string& end = t->SourceCode;
    if (!end.empty() && text.size() >= end.size() && text.compare(text.size() - end.size(), std::u16string::npos, end) == 0)
        text = PPWithoutTrailingWhiteSpace(text.substr(0, text.size() - end.size()));
    return text;
}

}  // namespace

std::u16string PPChildStatementText(TCustomSqlStatement* s, bool withSemicolon)
{
    if (!s)
        return {};
    TSourceToken* semicolon = withSemicolon ? nullptr : s->SemiColonEnded ? s->SemiColonEnded : PPStatementSemicolon(*s);
    std::u16string text = PPWithoutTrailingWhiteSpace(s->PrettyPrinter() ? s->PrettyPrinter()->AsPrettyText() : s->AsPrettyText());
    if (semicolon)
        text = WithoutFinal(text, semicolon);
    if (PPFirstMissingToken(s, text, semicolon)) {
        text = PPWithoutTrailingWhiteSpace(PPTokenStreamText(s));
        if (semicolon)
            text = WithoutFinal(text, semicolon);
    }
    return text;
}

// ---------------------------------------------------------------------------- whole trees

namespace {

class TPrinterMaker : public TLzVisitorAbs {
public:
    void PreExecute(TLzVisitedAbs* pVisited) override
    {
        if (TLz_Node* n = pVisited ? pVisited->AsNode() : nullptr)
            n->CreatePP();
    }
};

}  // namespace

void PPCreatePrinters(TLz_Node* root)
{
    if (!root)
        return;
    // A statement's walk visits what it holds, not always the statement itself.
    root->CreatePP();
    TPrinterMaker maker;
    root->Iterate(&maker);
}
