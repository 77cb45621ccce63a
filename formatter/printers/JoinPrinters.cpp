#include "printers/JoinPrinters.h"

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/StmtJoins.h"
#include "model/StmtTables.h"
#include "tree/Expression.h"
#include "tree/TreeVisitors.h"
#include "tree/ValueNodes.h"

namespace {

std::u16string TokenText(TSourceToken* t, const char16_t* fallback)
{
    return t ? t->AsPrettyText() : std::u16string(fallback);
}

}  // namespace

std::u16string TlzJoinPP::Print(TLzJoin& j)
{
    TLzJoin* join = &j;
    const bool nested = join->JoinTableType == jttJoin && join->JoinJoin;
    if (!nested && !join->JoinTable)
        return {};
    std::u16string body = nested ? join->JoinJoin->AsPrettyText() : join->JoinTable->AsPrettyText();
    // The first arm starts the line after the table, each later arm a line of its own.
    for (TLzJoinItem* item : join->JoinItems())
        body = EnsureTrailingLineBreak(body) + item->AsPrettyText();
    const int n = join->NestedLevel;
    if (n > 0) {
        // The join's raw tokens are its opening parentheses, then its closing ones; a join made
        // without them (flattened from the grammar's tree) writes its own.
        const bool raw = join->RawTokenCount() >= 2 * n;
        std::u16string open, close;
        for (int k = 0; k < n; ++k) {
            open += raw ? TokenText(join->RawToken(k), u"(") : TokenText(join->LparenToken(), u"(");
            close += raw ? TokenText(join->RawToken(n + k), u")") : TokenText(join->RparenToken(), u")");
        }
        body = open + IndentLines(body, n) + close;
    }
    if (join->newalias)
        body += u" " + join->newalias->AsPrettyText();
    return body;
}

std::u16string TLzJoinItemPP::Print(TLzJoinItem& it)
{
    TLzJoinItem* item = &it;
    if (item->JoinItemTableType != jttJoin && !item->JoinItemTable)
        return {};
    std::u16string keywords;
    for (int i = 0; i < item->RawTokenCount(); ++i)
        keywords += (i ? u" " : u"") + item->RawToken(i)->AsPrettyText();
    if (keywords.empty())
        keywords = JoinKeywordText(item);
    // A table for a table arm; otherwise the nested join (an arm of neither kind has none).
    TLz_Node* source = item->JoinItemTableType == jttTable ? static_cast<TLz_Node*>(item->JoinItemTable)
                                                            : static_cast<TLz_Node*>(item->JoinItemJoin);
    std::u16string text = keywords + u" ";
    if (source)
        text += IndentLines(source->AsPrettyText(), LastLineLength(keywords) + 1);
    if (item->JoinQual) {
        if (item->JoinQualType == sjqUsing) {
            text = EnsureTrailingLineBreak(text) + u"  " + TokenText(item->QualToken(0), u"using") +
                   TokenText(item->QualToken(1), u"(");
            text += IndentLines(item->JoinQual->AsPrettyText(), LastLineLength(text)) +
                    TokenText(item->QualToken(2), u")");
        } else if (item->JoinQualType == sjqOn) {
            text = EnsureTrailingLineBreak(text) + u"  " + TokenText(item->QualToken(0), u"on") + u" ";
            text += IndentLines(item->JoinQual->AsPrettyText(), LastLineLength(text));
        }
    }
    return text;
}

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TLzJoin::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TlzJoinPP(this));
}

void TLzJoinItem::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzJoinItemPP(this));
}
