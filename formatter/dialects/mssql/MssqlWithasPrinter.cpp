#include "dialects/mssql/MssqlWithasPrinter.h"

#include <vector>

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlDialect.h"
#include "model/CustomSqlStatement.h"
#include "statements/SelectStatement.h"
#include "tree/ListRoutines.h"

namespace {

// The column of the first entry's name: one blank after WITH; five, as after a plain WITH, when
// a comment after WITH ends its line.
constexpr int kNameColumn = 5;

// name AS, the name at `column`; the query on the next line two blanks in.
std::u16string NameAndQuery(TMssqlWithas& entry, int column)
{
    auto* root = static_cast<_TMssqlWithas*>(entry.Root());
    std::u16string s = IndentLines(PPNode(entry.expr), column);
    PPAppendWord(s, root->RawToken(1));
    if (entry.selectstmt)
        s = PPNewLine(s, 2) + IndentLines(PPWithoutTrailingWhiteSpace(PPMarkedText(entry.selectstmt)), 2);
    return s;
}

}  // namespace

std::u16string TMssqlWithasPP::PrintParsed(TMssqlWithas& entry)
{
    auto* root = dynamic_cast<_TMssqlWithas*>(entry.Root());
    if (!root)
        return {};
    std::u16string s = PPRaw(root, 0);
    s = LastLineLength(s) == 0 && !s.empty() ? s + PPBlanks(kNameColumn) : s + u" ";
    return s + NameAndQuery(entry, kNameColumn);
}

std::u16string TMssqlWithListPP::Print(TMssqlWithList& withList)
{
    const std::vector<TMssqlWithas*>& entries = withList.Entries();
    // ";WITH": the semicolon that ends the statement before stays in front of WITH.
    std::u16string s = PPTok(withList.stCommaBeforeWith);
    if (entries.empty())
        return s + PPTok(withList.stWith);
    const int column = LastLineLength(s + PPTok(withList.stWith)) == 0 ? kNameColumn : LastLineLength(s + PPTok(withList.stWith)) + 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TMssqlWithas* entry = entries[i];
        if (i == 0) {
            entry->CreatePP();
            s += PPWithoutTrailingWhiteSpace(entry->PrettyPrinter()->AsPrettyText());
            continue;
        }
        TCommonTableExpression* e = withList.ctes()[i];
        s = PPNewLine(s + (e->TokenBefore ? PPTok(e->TokenBefore) : u","), column) + NameAndQuery(*entry, column);
    }
    return s;
}

void TMssqlWithas::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlWithasPP(this));
}

void TMssqlWithList::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlWithListPP(this));
}

TLzCTE* TMssqlDialect::NewWithList(TLzComponent* owner) const { return new TMssqlWithList(owner); }
