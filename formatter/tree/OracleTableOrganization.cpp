#include "tree/OracleTableOrganization.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/ListRoutines.h"
#include "tree/OraclePhysicalClauses.h"

namespace {

// Source texts: the pretty text of a token carries the line break the layout gave it.
std::u16string T(TSourceToken* t) { return LzTokText(t, false); }
std::u16string N(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }

// A token that begins a line of the layout, `indent` blanks in from the clause's own column.
void StartLine(TSourceToken* t, int indent)
{
    if (t) {
        t->Setpp_linebreakbefore(1);
        t->Setpp_spacebefore(indent);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Index-organized table clause

std::u16string _TOracleMapping_table_clause::GetAsPrettyText()
{
    return _stTable ? T(_stMapping) + u" " + T(_stTable) : T(_stMapping);
}

void _TOracleMapping_table_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stMapping, pVisitor);
        LzVisit(_stTable, pVisitor);
    });
}

std::u16string _TOracleIndex_org_overflow_clause::GetAsPrettyText()
{
    std::u16string s;
    if (_stIncluding)
        s = T(_stIncluding) + u" " + T(_stColumnName) + u" ";
    s += T(_stOverflow);
    if (_ndSegment_attributes_clause)
        s += u" " + IndentLines(N(_ndSegment_attributes_clause), LastLineLength(s) + 1);
    return s;
}

void _TOracleIndex_org_overflow_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stIncluding, pVisitor);
        LzVisit(_stColumnName, pVisitor);
        LzVisit(_stOverflow, pVisitor);
        LzVisit(_ndSegment_attributes_clause, pVisitor);
    });
}

std::u16string _TOracleIndex_org_table_clause_item::GetAsPrettyText()
{
    std::u16string s;
    if (_stPctThreshold)
        s = T(_stPctThreshold) + u" " + T(_stValue) + u" ";
    s += N(_ndKey_compression);
    s += N(_ndMapping_table_clause);
    s += N(_ndIndex_org_overflow_clause);
    return s;
}

void _TOracleIndex_org_table_clause_item::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stPctThreshold, pVisitor);
        LzVisit(_stValue, pVisitor);
        LzVisit(_ndKey_compression, pVisitor);
        LzVisit(_ndMapping_table_clause, pVisitor);
        LzVisit(_ndIndex_org_overflow_clause, pVisitor);
    });
}

std::u16string _TOracleIndex_org_table_clause::GetAsPrettyText() { return ClauseItemsOnLines(_lstItems); }

void _TOracleIndex_org_table_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { VisitClauseItems(_lstItems, pVisitor); });
}

void _TOracleIndex_org_table_clause::ppv3_subnodes()
{
    if (_lstItems)
        for (int i = 0; i < _lstItems->Count(); ++i)
            if (TLz_Node* item = _lstItems->NodeAt(i))
                item->ppv3(this, true, 0, 0, nullptr, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// External table clause

std::u16string _TOracleDirectory_location::GetAsPrettyText()
{
    std::u16string s;
    if (_stDirectoryName)
        s = T(_stDirectoryName) + T(_stColon);
    return s + T(_stLocation_specifier);
}

void _TOracleDirectory_location::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stDirectoryName, pVisitor);
        LzVisit(_stColon, pVisitor);
        LzVisit(_stLocation_specifier, pVisitor);
    });
}

_TOracleOpaque_format_spec::_TOracleOpaque_format_spec(TLzComponent* AOwner)
    : _TOracleElement(AOwner), _lstTokens(new TSourceTokenList(false))
{
    FNodetype = T_OracleOpaque_format_spec;
}

_TOracleOpaque_format_spec::~_TOracleOpaque_format_spec() { delete _lstTokens; }

std::u16string _TOracleOpaque_format_spec::GetAsPrettyText()
{
    std::u16string s;
    for (TSourceToken* t : *_lstTokens)
        s += T(t);
    return s;
}

void _TOracleOpaque_format_spec::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : *_lstTokens)
            if (t && IsSolidTokenType(t->TokenType))
                LzVisit(t, pVisitor);
    });
}

namespace {

// The columns the tokens of a stretch of text start in as read (from 1): the width of the text
// before each on its line, a tab as wide as the output's tabs. Counted in characters, a line
// indented with tabs by the tabbed layout would read narrower than it shows, and the next pass
// would indent it anew. Worked out in one walk from the line the stretch starts on.
class TSourceColumns {
public:
    TSourceColumns(const TSourceToken* from, const TSourceToken* to) : fTabWidth(CommentTabWidth())
    {
        fList = from ? from->Container : nullptr;
        if (!fList || !to || to->Container != fList || from->posinlist < 0 || to->posinlist >= fList->Count())
            return;
        fFirst = from->posinlist;
        while (fFirst > 0 && !HasBreak(fList->GetItem(fFirst - 1)->SourceCode))
            --fFirst;
        int column = 1;
        for (int i = fFirst; i <= to->posinlist; ++i) {
            fColumns.push_back(column);
            const std::u16string_view text = fList->GetItem(i)->SourceCode;
            const std::size_t brk = text.find_last_of(u"\r\n");
            column = brk == std::u16string_view::npos ? column + TextWidth(text, fTabWidth)
                                                      : 1 + TextWidth(text.substr(brk + 1), fTabWidth);
        }
    }

    // Where a token starts; a token outside the stretch keeps the column it was read at.
    int Start(const TSourceToken* t) const
    {
        const int at = t->posinlist - fFirst;
        if (t->Container != fList || at < 0 || at >= static_cast<int>(fColumns.size()))
            return t->YPosition;
        return fColumns[static_cast<std::size_t>(at)];
    }

    // Where a token ends: the line (from 1) and the column after it (from 1).
    std::pair<int, int> End(const TSourceToken* t) const
    {
        const std::u16string_view code = t->SourceCode;
        const std::size_t lastBreak = code.find_last_of(u'\n');
        const int breaks = static_cast<int>(std::count(code.begin(), code.end(), u'\n'));
        if (lastBreak == std::u16string_view::npos)
            return {t->XPosition, Start(t) + TextWidth(code, fTabWidth)};
        return {t->XPosition + breaks, 1 + TextWidth(code.substr(lastBreak + 1), fTabWidth)};
    }

private:
    static bool HasBreak(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

    const int fTabWidth;
    const TSourceTokenList* fList = nullptr;
    int fFirst = 0;
    std::vector<int> fColumns;
};

bool HasPosition(const TSourceToken* t) { return t && t->XPosition > 0 && t->YPosition > 0; }

// What the body's layout follows: its words and its comments (a comment holds its place on the
// line, and the code after it keeps its distance from the comment, not from the word before).
bool IsPlaced(const TSourceToken* t)
{
    return t && (IsSolidTokenType(t->TokenType) || IsCommentTokenType(t->TokenType));
}

// The line a token's text ends on, a line break that ends a comment left out.
int LastLine(const TSourceToken* t)
{
    std::u16string_view code = t->SourceCode;
    while (!code.empty() && (code.back() == u'\n' || code.back() == u'\r'))
        code.remove_suffix(1);
    return t->XPosition + static_cast<int>(std::count(code.begin(), code.end(), u'\n'));
}

// A comment on lines of its own as read, or the last of the body on its line (the body's ")"
// starts a line): the layout writes such a comment where the code after it starts (see the
// comment passes of the layout), so its own column says nothing of the body's indent.
bool StandsAlone(TSourceToken* c, bool lastOfBody)
{
    if (!IsCommentTokenType(c->TokenType))
        return false;
    const TSourceToken* before = c->NextSolidToken(-1, true);
    const TSourceToken* after = c->NextSolidToken(1, true);
    return (!HasPosition(before) || LastLine(before) < c->XPosition) &&
           (lastOfBody || !HasPosition(after) || after->XPosition > LastLine(c));
}

// The least column of the lines after the first among the tokens, 0 when there is none.
int LeastContinuationColumn(const TSourceTokenList& tokens, TSourceToken* before, const TSourceColumns& columns)
{
    int least = 0;
    int line = HasPosition(before) ? columns.End(before).first : -1;
    const TSourceToken* last = nullptr;
    for (TSourceToken* t : tokens)
        if (IsPlaced(t))
            last = t;
    for (TSourceToken* t : tokens) {
        if (!HasPosition(t) || !IsPlaced(t))
            continue;
        const int column = columns.Start(t);
        if (line > 0 && t->XPosition > line && !StandsAlone(t, t == last) && (least == 0 || column < least))
            least = column;
        line = columns.End(t).first;
    }
    return least;
}

}  // namespace

void _TOracleOpaque_format_spec::ppv3_linebreak()
{
    // The access parameters are a language of their own, kept as typed: the words keep their
    // letters and the blanks between them; the lines keep their breaks, their starts two columns
    // inside the parentheses plus what they were indented beyond the least indented of them.
    if (_lstTokens->Count() == 0)
        return;
    TSourceToken* prev = _lstTokens->GetItem(0) ? _lstTokens->GetItem(0)->NextSolidToken(-1, true) : nullptr;
    const TSourceColumns columns(prev ? prev : _lstTokens->GetItem(0), _lstTokens->GetItem(_lstTokens->Count() - 1));
    const int least = LeastContinuationColumn(*_lstTokens, prev, columns);
    for (TSourceToken* t : *_lstTokens) {
        if (!IsPlaced(t))
            continue;
        // Not SQL: no case option reaches its words.
        if (t->TokenType == ttKeyWord || t->TokenType == ttIdentifier || t->TokenType == ttReservedWord)
            t->TokenType = ttUnknown;
        if (HasPosition(prev) && HasPosition(t)) {
            const auto [line, column] = columns.End(prev);
            if (t->XPosition > line) {
                StartLine(t, 3 + std::max(0, columns.Start(t) - least));
                t->Setpp_linebreakbefore(t->XPosition - line);
            } else {
                t->Setpp_spacebefore_afterprevtoken(std::max(0, columns.Start(t) - column));
            }
        }
        prev = t;
    }
}

std::u16string _TOracleExternal_data_properties::GetAsPrettyText()
{
    std::u16string s = T(_stDefault) + u" " + T(_stDirectory) + u" " + T(_stDirectoryName);
    if (_stAccess)
        s = EnsureTrailingLineBreak(s) + T(_stAccess) + u" " + T(_stParameters);
    if (_stUsing)
        s = EnsureTrailingLineBreak(s) + T(_stUsing) + u" " + T(_stCLob);
    if (SelectStmt)
        s += u" " + IndentLines(SelectStmt->AsPrettyText(), LastLineLength(s) + 1);
    if (_ndOpaque_format_spec) {
        s = EnsureTrailingLineBreak(s) + T(_stLparen2);
        s += u" " + IndentLines(N(_ndOpaque_format_spec), LastLineLength(s) + 1);
        s = EnsureTrailingLineBreak(s) + T(_stRparen2);
    }
    s = EnsureTrailingLineBreak(s) + T(_stLocation) + T(_stLparen);
    std::u16string u;
    const int n = _lstDirectory_location_list ? _lstDirectory_location_list->Count() : 0;
    for (int i = 0; i < n; ++i) {
        u += N(_lstDirectory_location_list->NodeAt(i));
        if (i + 1 < n) {
            TLz_Node* next = _lstDirectory_location_list->NodeAt(i + 1);
            u = EnsureTrailingLineBreak(u + (next && next->TokenBefore ? T(next->TokenBefore) : u","));
        }
    }
    return s + IndentLines(u, LastLineLength(s)) + T(_stRparen);
}

void _TOracleExternal_data_properties::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stDefault, pVisitor);
        LzVisit(_stDirectory, pVisitor);
        LzVisit(_stDirectoryName, pVisitor);
        LzVisit(_stAccess, pVisitor);
        LzVisit(_stParameters, pVisitor);
        LzVisit(_stUsing, pVisitor);
        LzVisit(_stCLob, pVisitor);
        LzVisit(SelectStmt, pVisitor);
        if (_ndOpaque_format_spec) {
            LzVisit(_stLparen2, pVisitor);
            LzVisit(_ndOpaque_format_spec, pVisitor);
            LzVisit(_stRparen2, pVisitor);
        }
        LzVisit(_stLocation, pVisitor);
        LzVisit(_stLparen, pVisitor);
        if (_lstDirectory_location_list)
            for (int i = 0; i < _lstDirectory_location_list->Count(); ++i)
                LzVisit(_lstDirectory_location_list->NodeAt(i), pVisitor);
        LzVisit(_stRparen, pVisitor);
    });
}

void _TOracleExternal_data_properties::ppv3_linebreak()
{
    StartLine(_stAccess, 1);
    if (_ndOpaque_format_spec)
        StartLine(_stRparen2, 1);
    StartLine(_stLocation, 1);
}

void _TOracleExternal_data_properties::ppv3_subnodes()
{
    if (_ndOpaque_format_spec)
        _ndOpaque_format_spec->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (SelectStmt)
        SelectStmt->ppv3(this, false, 0, 0, StartToken(), elUnknown);
}

std::u16string _TOracleExternal_table_clause::GetAsPrettyText()
{
    std::u16string s = T(_stLparen);
    if (_stType)
        s += T(_stType) + u" " + T(_stAccess_driver_type);
    s = EnsureTrailingLineBreak(s) + u" " + IndentLines(N(_ndExternal_data_properties), 1);
    s = EnsureTrailingLineBreak(s) + T(_stRparen);
    if (_stReject)
        s = EnsureTrailingLineBreak(s) + T(_stReject) + u" " + T(_stLimit) + u" " + T(_stIconstAndUnlimited);
    return s;
}

void _TOracleExternal_table_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stLparen, pVisitor);
        LzVisit(_stType, pVisitor);
        LzVisit(_stAccess_driver_type, pVisitor);
        LzVisit(_ndExternal_data_properties, pVisitor);
        LzVisit(_stRparen, pVisitor);
        LzVisit(_stReject, pVisitor);
        LzVisit(_stLimit, pVisitor);
        LzVisit(_stIconstAndUnlimited, pVisitor);
    });
}

void _TOracleExternal_table_clause::ppv3_linebreak()
{
    if (_stLparen)
        _stLparen->Setpp_spaceafter(0);
    if (_ndExternal_data_properties)
        StartLine(_ndExternal_data_properties->_stDefault, 1);
    StartLine(_stRparen, 0);
    StartLine(_stReject, 0);
}

void _TOracleExternal_table_clause::ppv3_subnodes()
{
    if (_ndExternal_data_properties)
        _ndExternal_data_properties->ppv3(this, false, 0, 0, nullptr, elUnknown);
}
