#include "printers/SqlplusCmdPrinter.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "statements/SimpleStatements.h"
#include "tree/TreeVisitors.h"

namespace {

bool IsComment(const TSourceToken* t)
{
    return t->TokenType == ttSlashStarComment || t->TokenType == ttDoublehyphenComment;
}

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

// The comments the statement holds after its command line (on that line or on the lines
// below it), which a printer never drops: one on the command's line after a blank, one on a
// later line on a line of its own.
void AddTrailingComments(std::u16string& s, TSourceTokenList& list, int from)
{
    bool lineBreak = false;
    for (int i = from; i < list.Count(); ++i) {
        TSourceToken* t = list[i];
        if (!t)
            continue;
        if (t->TokenType == ttReturn || (t->TokenType == ttWhiteSpace && t->AsText().find_first_of(u"\r\n") != std::u16string::npos))
            lineBreak = true;
        if (!IsComment(t) || t->insqlpluscmd)
            continue;
        s = lineBreak ? EnsureTrailingLineBreak(s) + std::u16string(t->AsText()) : s + u" " + std::u16string(t->AsText());
        lineBreak = t->TokenType == ttDoublehyphenComment;
    }
}

}  // namespace

std::u16string TSqlplusCmdStatementPP::PrintParsed(TSqlplusCmdStatement& statement)
{
    TSqlplusCmdStatement* st = &statement;
    TSourceTokenList* list = st->SourceTokenList();
    if (!list)
        return {};
    // Comment marks inside the command are command text, not comments, while the line is
    // written; the tokens get their types back afterwards.
    TTokenFieldsKeeper keep;
    for (int i = 0; i < list->Count(); ++i)
        if (TSourceToken* t = (*list)[i]; t && t->insqlpluscmd && IsComment(t)) {
            keep.Keep(t);
            t->TokenType = ttIdentifier;
        }
    std::u16string s;
    const int n = list->Count();
    int end = n;  // the first token the command line does not write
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
        if (EndsCommandLine(t)) {
            end = i;
            break;
        }
        TSourceToken* next = (*list)[i + 1];
        if (next && EndsCommandLine(next)) {
            s += t->AsPrettyText();
            end = i + 1;
            break;
        }
        s += t->AsText();
    }
    AddTrailingComments(s, *list, end);
    return s;
}

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TSqlplusCmdStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TSqlplusCmdStatementPP(this));
}
