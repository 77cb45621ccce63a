#include "printers/SqlplusCmdPrinter.h"

#include <utility>
#include <vector>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "statements/SimpleStatements.h"
#include "tree/TreeVisitors.h"

namespace {

bool IsComment(const TSourceToken* t)
{
    return t->TokenType == ttSlashStarComment || t->TokenType == ttDoublehyphenComment;
}

// While the command is printed, the comment marks inside it count as command text: they are
// typed as names, so that no token's pretty text takes them in as its comments. The printer
// leaves the tokens as it found them: the types come back when the scope ends.
class TCommandCommentsAsText {
public:
    explicit TCommandCommentsAsText(TSourceTokenList& list)
    {
        for (int i = 0; i < list.Count(); ++i)
            if (TSourceToken* t = list[i]; t && t->insqlpluscmd && IsComment(t)) {
                fRetyped.push_back({t, t->TokenType});
                t->TokenType = ttIdentifier;
            }
    }
    ~TCommandCommentsAsText()
    {
        for (const auto& [token, type] : fRetyped)
            token->TokenType = type;
    }
    TCommandCommentsAsText(const TCommandCommentsAsText&) = delete;
    TCommandCommentsAsText& operator=(const TCommandCommentsAsText&) = delete;

private:
    std::vector<std::pair<TSourceToken*, TTokenType>> fRetyped;
};

// A token that ends a SQL*Plus command line: a comment, a line break outside the command, or
// white space that ends with its line break.
bool EndsCommandLine(const TSourceToken* t)
{
    if (IsComment(t))
        return true;
    if (t->TokenType == ttReturn)
        return !t->insqlpluscmd;
    if (t->TokenType != ttWhiteSpace)
        return false;
    const std::u16string& text = t->AsText();
    const auto lastBreak = text.find_last_of(u"\r\n");
    return lastBreak != std::u16string::npos && lastBreak + 1 == text.size();
}

}  // namespace

std::u16string TSqlplusCmdStatementPP::GetAsPrettyText()
{
    auto* st = dynamic_cast<TSqlplusCmdStatement*>(Owner());
    if (!st)
        return OwnerMismatch(u"TSqlplusCmdStatement");
    if (!st->IsParsed)
        st->ParseStatement(nullptr, false);
    if (!st->IsParsed)
        return {};
    TSourceTokenList* list = st->SourceTokenList();
    if (!list)
        return {};
    const TCommandCommentsAsText commandText(*list);
    std::u16string s;
    const int n = list->Count();
    for (int i = 0; i < n; ++i) {
        TSourceToken* t = (*list)[i];
        if (!t || t->TokenCode == 0)
            continue;
        if (i == 0) {
            s = t->AsPrettyText();
            continue;
        }
        if (i == n - 1) {
            s += t->AsPrettyText();
            break;
        }
        if (EndsCommandLine(t))
            break;
        TSourceToken* next = (*list)[i + 1];
        if (next && EndsCommandLine(next)) {
            s += t->AsPrettyText();
            break;
        }
        s += t->AsText();
    }
    return s;
}

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TSqlplusCmdStatement::CreatePP()
{
    if (!fPP)
        fPP = new TSqlplusCmdStatementPP(this);
}
