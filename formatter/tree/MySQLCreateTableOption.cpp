/*
 * Models a MySQL table option and a table's partitioning as nodes that write, visit and delimit
 * their own tokens. The option keeps its words in two holder nodes made by the constructor, so its
 * methods use them without a null check; the partitioning keeps a flat run of raw tokens. In both,
 * text and visit follow the same token order.
 */
#include "tree/MySQLCreateTableOption.h"

#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

TLz_MySQLCreateTableOption::TLz_MySQLCreateTableOption(TLzComponent* AOwner) : TLz_Node(AOwner)
{
    FNodetype = T_MySQLCreateTableOption;
    // Both parts belong to the option and go with it.
    _ndName = new TLz_DummyNode(this);
    _ndValue = new TLz_DummyNode(this);
}

std::u16string TLz_MySQLCreateTableOption::Text(bool pretty)
{
    std::u16string s = LzTokText(_ndName->token1, pretty);
    if (_ndName->token2) {
        // The first word may be absent, and then no blank is put in front: CHARACTER and SET alone
        // give "CHARACTER SET".
        if (!s.empty())
            s += u' ';
        s += LzTokText(_ndName->token2, pretty);
    }
    if (_ndName->token3)
        s += u' ' + LzTokText(_ndName->token3, pretty);
    if (_stEqual)
        s += u' ' + LzTokText(_stEqual, pretty);
    s += u' ' + LzTokText(_ndValue->token1, pretty);
    // With a list, token1 is the opening parenthesis, so items and closing token follow it without
    // a blank, as in "UNION = (t1,t2)" when the separators are bare commas.
    if (_ndValue->list1) {
        s += ListToPrettyText(_ndValue->list1, false);
        s += LzTokText(_ndValue->token2, pretty);
    }
    return s;
}

void TLz_MySQLCreateTableOption::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndName->token1, pVisitor);
        LzVisit(_ndName->token2, pVisitor);
        LzVisit(_ndName->token3, pVisitor);
        LzVisit(_stEqual, pVisitor);
        LzVisit(_ndValue->token1, pVisitor);
        if (_ndValue->list1) {
            IterateListWithSeparators(_ndValue->list1, pVisitor);
            LzVisit(_ndValue->token2, pVisitor);
        }
    });
}

// Worked out anew on each call, unlike the base method, which stores its result; the answer
// follows later changes to the parts.
TSourceToken* TLz_MySQLCreateTableOption::GetStartToken()
{
    for (TSourceToken* t : {_ndName->token1, _ndName->token2, _ndName->token3})
        if (t)
            return t;
    return _stEqual ? _stEqual : _ndValue->token1;
}

TSourceToken* TLz_MySQLCreateTableOption::GetEndToken()
{
    // The value's token2 counts only together with a list; a plain value ends at token1.
    return _ndValue->list1 && _ndValue->token2 ? _ndValue->token2 : _ndValue->token1;
}

// ---------------------------------------------------------------------------------------------
// TLz_MySQLPartitionOption

TLz_MySQLPartitionOption::TLz_MySQLPartitionOption(TLzComponent* AOwner) : TLz_Node(AOwner)
{
    // The same node type as the option class, so FNodetype alone does not tell the two apart.
    FNodetype = T_MySQLCreateTableOption;
}

std::u16string TLz_MySQLPartitionOption::Text(bool pretty)
{
    std::u16string s;
    // Blanks go between all tokens, also inside parentheses: the tokens "(", "id" and ")" become
    // "( id )".
    for (int i = 0; i < RawTokenCount(); ++i) {
        if (i > 0)
            s += u' ';
        s += LzTokText(RawToken(i), pretty);
    }
    return s;
}

void TLz_MySQLPartitionOption::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (int i = 0; i < RawTokenCount(); ++i)
            LzVisit(RawToken(i), pVisitor);
    });
}

TSourceToken* TLz_MySQLPartitionOption::GetStartToken() { return RawTokenCount() > 0 ? RawToken(0) : nullptr; }

TSourceToken* TLz_MySQLPartitionOption::GetEndToken()
{
    return RawTokenCount() > 0 ? RawToken(RawTokenCount() - 1) : nullptr;
}
