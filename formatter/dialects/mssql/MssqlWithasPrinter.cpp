#include "dialects/mssql/MssqlWithasPrinter.h"

#include <vector>

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlDialect.h"
#include "model/CustomSqlStatement.h"
#include "tree/ListRoutines.h"

std::u16string TMssqlWithasPP::Print(TMssqlWithas& withList)
{
    // ";WITH": the semicolon that ends the statement before stays in front of WITH.
    std::u16string s = PPTok(withList.stCommaBeforeWith) + PPTok(withList.stWith);
    // The names stand one blank after WITH; when a comment after WITH ends its line, the first
    // name starts the next line at that column.
    int column = LastLineLength(s) + 1;
    if (!s.empty() && column == 1) {
        column = LastLineLength(LzTokText(withList.stCommaBeforeWith, false) + LzTokText(withList.stWith, false)) + 1;
        s = PPNewLine(s, column);
    } else {
        s += u" ";
    }
    const std::vector<TCommonTableExpression*>& entries = withList.ctes();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TCommonTableExpression* e = entries[i];
        if (i > 0)
            s = PPNewLine(s + (e->TokenBefore ? PPTok(e->TokenBefore) : u","), column);
        s += IndentLines(e->NameText(true), column);
        PPAppendWord(s, e->stAs);
        if (e->ndSelect_with_parens)
            s = PPNewLine(s, 2) + IndentLines(PPWithoutTrailingWhiteSpace(PPMarkedText(e->ndSelect_with_parens)), 2);
    }
    return s;
}

void TMssqlWithas::CreatePP()
{
    if (!fPP)
        fPP = new TMssqlWithasPP(this);
}

TLzCTE* TMssqlDialect::NewWithList(TLzComponent* owner) const { return new TMssqlWithas(owner); }
