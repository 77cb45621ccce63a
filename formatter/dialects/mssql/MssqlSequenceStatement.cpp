/*
 * Parses, renders, visits and line-breaks a CREATE SEQUENCE or ALTER SEQUENCE statement. A static
 * initializer registers the factory that creates the statement object. Parsing has to come first,
 * because rendering, visiting and line-breaking all read the root node it leaves behind OwnRoot().
 * Both text forms share one template and differ only in the token and node functions passed to it.
 */
#include "dialects/mssql/MssqlSequenceStatement.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlNodeWords.h"
#include "dialects/mssql/MssqlSequenceNodes.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "tree/DottedName.h"
#include "tree/Node.h"

namespace {

// The lambda runs during static initialization; the bool exists only so that the call has
// something to initialize.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlSequence,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlSequence(v); });
    return true;
}();

std::u16string TokenText(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }
std::u16string TokenPretty(TSourceToken* t) { return t ? t->AsPrettyText() : std::u16string(); }
std::u16string NodeText(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }
std::u16string NodePretty(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }

// The list is dereferenced unchecked, so i must come from a loop bounded by OptionCount, which is
// 0 without a list. An entry of another node type gives nullptr, and callers skip it.
TLz_SequenceOption* OptionAt(const _TMssqlSequence* n, int i)
{
    return dynamic_cast<TLz_SequenceOption*>(n->_lstOptions->NodeAt(i));
}

int OptionCount(const _TMssqlSequence* n) { return n->_lstOptions ? n->_lstOptions->Count() : 0; }

}  // namespace

void RegisterMssqlSequence() { (void)gRegistered; }

TMssqlSequence::TMssqlSequence(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlCreateSequence, T_MssqlSequence) {}

int TMssqlSequence::DoParseStatement(TCustomSqlStatement* pSql)
{
    if (ParseOwnRootOnly(pSql) != 0)
        return -1;
    auto* n = static_cast<_TMssqlSequence*>(OwnRoot());
    try {
        // The constructor starts with the CREATE type, so only a leading ALTER has to change it.
        if (n->_stCreate && n->_stCreate->TokenCode == mssql::RW_ALTER)
            SqlStatementType = sstMssqlAlterSequence;
        // Only the last token of the name is marked: in dbo.Seq that is Seq, not the schema.
        if (n->_ndSequenceName)
            if (TSourceToken* last = n->_ndSequenceName->GetLastToken())
                last->DBObjType = ttobjSequence;
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

template <typename FToken, typename FNode>
std::u16string TMssqlSequence::Text(FToken token, FNode node)
{
    auto* n = dynamic_cast<_TMssqlSequence*>(OwnRoot());
    if (!n)
        return {};
    std::u16string s = token(n->_stCreate) + u" " + token(n->_stSequence) + u" " + node(n->_ndSequenceName);
    const int indent = GlobalFmtOpt->IndentLen();
    for (int i = 0; i < OptionCount(n); ++i) {
        TLz_SequenceOption* o = OptionAt(n, i);
        if (!o)
            continue;
        // START WITH 5 adds START, WITH and 5 on one new line, while CYCLE adds just its single
        // word. A negative indent counts as 0.
        s = MssqlNewLine(s, indent > 0 ? indent : 0) + token(o->_stToken1);
        if (o->_stToken2)
            s += u" " + token(o->_stToken2);
        if (o->_ndValue)
            s += u" " + node(o->_ndValue);
    }
    return s;
}

void TMssqlSequence::BuildSqlDesc() { FSqlDesc = Text(TokenText, NodeText); }

std::u16string TMssqlSequence::GetAsPrettyText() { return Text(TokenPretty, NodePretty); }

void TMssqlSequence::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = dynamic_cast<_TMssqlSequence*>(OwnRoot());
    // The null test sits inside the lambda so that the frame call is still made for a statement
    // without a root.
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        LzVisit(n->_stCreate, pVisitor);
        LzVisit(n->_stSequence, pVisitor);
        LzVisit(n->_ndSequenceName, pVisitor);
        for (int i = 0; i < OptionCount(n); ++i)
            if (TLz_SequenceOption* o = OptionAt(n, i))
                LzVisit(o, pVisitor);
    });
}

// Sets the breaks on the tokens themselves, before each option's first word, with the same clamped
// indent that Text uses.
void TMssqlSequence::ppv3_linebreak()
{
    auto* n = dynamic_cast<_TMssqlSequence*>(OwnRoot());
    if (!n)
        return;
    const int indent = GlobalFmtOpt->IndentLen();
    for (int i = 0; i < OptionCount(n); ++i)
        if (TLz_SequenceOption* o = OptionAt(n, i))
            MssqlBreakBefore(o->_stToken1, indent > 0 ? indent : 0);
}
