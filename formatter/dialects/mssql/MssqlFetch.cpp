/*
 * Builds the parse node of T-SQL FETCH and reads it into a statement. The grammar's actions make
 * the orientation and the INTO part as holders first, and MssqlFetch joins them with the cursor's
 * words. DoParseStatement then points the statement's fields at the node's parts, while
 * BuildSqlDesc and Iterate go back to the node itself. Optional words have no fixed place among
 * the raw tokens, so the node's flag and nil pointers tell which of them were written.
 */
#include "dialects/mssql/MssqlFetch.h"

#include <exception>

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlNodeWords.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

namespace {

// The kind of an orientation word; 0 for a word that names none.
int OrientationKind(const TSourceToken* word)
{
    // Kind 5 is missing on purpose: it stands for FROM alone, where there is no word to look up,
    // and MssqlFetchOrientation supplies it.
    switch (word ? word->TokenCode : 0) {
    case mssql::RW_NEXT: return 1;
    case mssql::RW_PRIOR: return 2;
    case mssql::RW_FIRST: return 3;
    case mssql::RW_LAST: return 4;
    case mssql::RW_ABSOLUTE: return 6;
    case mssql::RW_RELATIVE: return 7;
    default: return 0;
    }
}

// The words of a carrier joined by single blanks, each its formatted text when `pretty`.
std::u16string CarrierWords(TLz_Node* n, bool pretty)
{
    std::u16string s;
    for (int i = 0; n && i < n->RawTokenCount(); ++i)
        s += (i > 0 ? u" " : u"") + LzTokText(n->RawToken(i), pretty);
    return s;
}

}  // namespace

// ---- the node and the grammar's actions

_TMssqlFetch::_TMssqlFetch(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlFetch; }

TSourceToken* _TMssqlFetch::GetEndToken()
{
    // The last part that exists wins: the closing token from stTA(), else the last INTO variable,
    // else the cursor's name.
    if (stTA())
        return stTA();
    if (_into_list && _into_list->list1 && _into_list->list1->Count() > 0)
        return _into_list->list1->EndToken();
    return _cursor_name;
}

TLz_DummyNode* MssqlFetchOrientation(TLzParserMssqlSql* parser, TSourceToken* word, TSourceToken* count, TSourceToken* from,
                                     TSourceToken* sign)
{
    // The two truth values must agree: ABSOLUTE without a count compares true with false and gives
    // nil, NEXT with a count compares false with true and gives nil as well, and ABSOLUTE 3 passes
    // with kind 6.
    const int kind = word ? OrientationKind(word) : 5;
    // ABSOLUTE and RELATIVE take a count; the other words none.
    if (kind == 0 || ((kind == 6 || kind == 7) != (count != nullptr)))
        return nullptr;
    // The order is the text's: ABSOLUTE, -, 1, FROM. token1 gets the count without its sign, so a
    // reader of token1 has to look at the raw tokens to see the "-".
    TLz_DummyNode* d = MakeHolder(parser, word, sign, count);
    d->RawTokens()->Add(from);
    d->int1 = kind;
    d->token1 = count;
    return d;
}

TLz_DummyNode* MssqlFetchInto(TLzParserMssqlSql* parser, TSourceToken* into, TLz_List* variables)
{
    TLz_DummyNode* d = MakeHolder(parser, into);
    d->list1 = variables;
    return d;
}

TLz_Node* MssqlFetch(TLzParserMssqlSql* parser, TSourceToken* fetch, TLz_DummyNode* orientation, TLz_List* cursor,
                     TLz_DummyNode* into)
{
    auto* n = parser->yaccmakenode<_TMssqlFetch>();
    AddRawToken(n, fetch);
    n->_opt_fetch_option = orientation;
    n->_into_list = into;
    // The last word is the cursor's name and an earlier one means GLOBAL: for GLOBAL c there are 2
    // words, so GLOBAL becomes raw token 1 and c the name. BuildSqlDesc and Iterate read raw token
    // 1 only when _hasglobal is set.
    const int words = cursor ? cursor->Count() : 0;
    n->_hasglobal = words > 1;
    if (n->_hasglobal)
        AddRawToken(n, cursor->TokenAt(0));
    n->_cursor_name = words > 0 ? Named(cursor->TokenAt(words - 1)) : nullptr;
    return n;
}

// ---- the statement

TMssqlFetch::TMssqlFetch(TDbVendor pDbVendor) : TMssqlDummyStmt(pDbVendor) { SqlStatementType = sstMssqlFetch; }

void TMssqlFetch::ResetModel()
{
    opt_fetch_option = nullptr;
    cursor_name = nullptr;
    hasglobal = false;
    into_list = nullptr;
    TMssqlDummyStmt::ResetModel();
}

int TMssqlFetch::DoParseStatement(TCustomSqlStatement* pSql)
{
    // The base class parses first, since it provides the root that is read here. A failure there
    // or a root of another type gives -1 before any field is set.
    const int r = TMssqlDummyStmt::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlFetch*>(Root());
    if (r != 0 || !node)
        return -1;
    try {
        cursor_name = node->_cursor_name;
        hasglobal = node->_hasglobal;
        into_list = node->_into_list;
        opt_fetch_option = node->_opt_fetch_option;
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

TSourceToken* TMssqlFetch::GetStartToken()
{
    // A statement with no tokens of its own takes its bounds from the node; GetEndToken does the
    // same and prefers the semicolon.
    if (SourceTokenList()->Count() > 0 || !Root())
        return TMssqlDummyStmt::GetStartToken();
    return Root()->StartToken();
}

TSourceToken* TMssqlFetch::GetEndToken()
{
    if (SourceTokenList()->Count() > 0 || !Root())
        return TMssqlDummyStmt::GetEndToken();
    return SemiColonEnded ? SemiColonEnded : Root()->EndToken();
}

void TMssqlFetch::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlFetch*>(Root());
    if (!node)
        return;
    // Without an orientation FETCH is followed by two blanks: its own and the cursor's.
    std::u16string s = MssqlText(node->RawToken(0)) + u" " + CarrierWords(node->_opt_fetch_option, false);
    if (node->_hasglobal)
        s += u" " + MssqlText(node->RawToken(1));
    s += u" " + MssqlText(node->_cursor_name);
    if (TLz_DummyNode* into = node->_into_list) {
        s = EnsureTrailingLineBreak(s) + MssqlText(into->RawToken(0));
        // INTO stands alone on its line at this point, so the last line is 4 long and the width is
        // 5: later variables line up under the first.
        s += u" " + IndentLines(ListToText(into->list1, true), LastLineLength(s) + 1);
    }
    FSqlDesc = s;
}

// Visits the parts in text order, with GLOBAL between the orientation and the cursor's name.
void TMssqlFetch::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlFetch*>(Root());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        LzVisit(node->RawToken(0), pVisitor);
        MssqlVisitWords(node->_opt_fetch_option, pVisitor);
        if (node->_hasglobal)
            LzVisit(node->RawToken(1), pVisitor);
        LzVisit(node->_cursor_name, pVisitor);
        if (TLz_DummyNode* into = node->_into_list) {
            LzVisit(into->RawToken(0), pVisitor);
            if (into->list1 && into->list1->Count() > 0)
                IterateTokenList(into->list1, pVisitor, true);
        }
    });
}
