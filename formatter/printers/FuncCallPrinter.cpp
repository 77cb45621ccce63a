/*
 * Turns one function call into formatted text piece by piece: name, opening parenthesis,
 * arguments, closing parenthesis and any analytic clause. The argument list is built as if it
 * began at column 0, and Print then shifts its later lines under the first argument. A DECODE is
 * broken into pairs, a SQL Server CONVERT takes an argument path of its own, and other calls are
 * wrapped or stacked as the global option says. Where commas go depends on the printer's lf_comma,
 * not on the global options.
 */
#include "printers/FuncCallPrinter.h"

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "tree/FuncCall.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/TreeVisitors.h"
#include "tree/ValueNodes.h"
#include "printers/PrinterSupport.h"

namespace {


// The text of one argument at the column where it starts.
std::u16string ArgumentText(const TLzListItem& item, int column)
{
    // The token wins when an item has one; an item with neither token nor node prints as empty
    // text.
    if (item.token)
        return IndentLines(item.token->AsPrettyText(), column);
    TLz_Node* node = item.node;
    if (!node)
        return {};
    // The two dummy-node kinds keep their words in separate tokens, so the blanks between them are
    // put in here. If the cast fails, the break leads to the general path below.
    switch (node->Nodetype()) {
    case T_MySQLCastTypename:
        return node->AsPrettyText();
    case T_MSSQLLangTerm:
        if (auto* d = dynamic_cast<TLz_DummyNode*>(node))
            return PPTok(d->token1) + u" " + PPTok(d->token2);
        break;
    case T_MySQLAddDateInterval:
        if (auto* d = dynamic_cast<TLz_DummyNode*>(node))
            return PPTok(d->token1) + u" " + PPNode(d->node1) + u" " + PPTok(d->token2);
        break;
    default:
        break;
    }
    return IndentLines(node->AsPrettyText(), column);
}

// " IGNORE NULLS" or " RESPECT NULLS" of a call, wherever it stands.
std::u16string IgnoreNullsText(TLz_FuncCall& call)
{
    // stIgnore() is read without a check, so a caller must only come here for a call that has one.
    return u" " + call.stIgnore()->AsPrettyText() + u" " + PPTok(call.stNulls());
}

// The separator written before argument i (a missing one reads as a comma).
std::u16string SeparatorText(const TLzListItem& item)
{
    TSourceToken* sep = item.tokenBefore();
    return sep ? sep->AsPrettyText() : std::u16string(u",");
}

}  // namespace

std::u16string TLz_FuncCallPP::Print(TLz_FuncCall& c)
{
    TLz_FuncCall* call = &c;
    std::u16string text;
    if (TLz_Attr* name = call->funcname()) {
        // The flag is set before the name is asked for its text, so that its printing can already
        // see it; it stays set on the node afterwards.
        name->isfuncname = true;
        text += name->AsPrettyText();
    }
    text += PPTok(call->_stLparen);
    // A call written without parentheses (T-SQL's EXECUTE procedure @p = 1) keeps a blank after
    // its name: "proc@p" would read as one name.
    if (!call->_stLparen && call->args && call->args->Count() > 0 && !text.empty())
        text += u" ";
    if (call->stArgPrefix())
        text += call->stArgPrefix()->AsPrettyText() + u" ";

    const std::u16string args = (call->DBVendor() == DbVMssql && call->FuncType == fntConvert)
                                    ? ConvertArgumentsText(*call)
                                    : ArgumentsText(*call);
    // With "sum(" written, the last line is 4 long, so the later argument lines move 4 columns
    // right and stand under the first argument.
    if (!args.empty())
        text += IndentLines(args, LastLineLength(text));

    // IGNORE | RESPECT NULLS within the parentheses follow the first argument (ArgumentsText).
    if (call->stIgnore() && !call->IgnoreNullsAfter() && args.empty())
        text += IgnoreNullsText(*call);
    text += PPTok(call->_stRparen);
    if (call->IgnoreNullsAfter())
        text += IgnoreNullsText(*call);

    if (call->analyticFunction()) {
        const int indent = GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2;
        // IndentLines leaves a first line where it is, so the clause's first line gets its margin
        // from PPBlanks and only the later ones from IndentLines.
        text = EnsureTrailingLineBreak(text) + PPBlanks(indent) +
               IndentLines(call->analyticFunction()->AsPrettyText(), indent);
    }
    return text;
}

std::u16string TLz_FuncCallPP::ConvertArgumentsText(TLz_FuncCall& call)
{
    // Type, expression and style are read from fields of their own, not from args. Each separator
    // is the token in front of the part that follows it.
    std::u16string a = PPNode(call.ndTypename());
    if (call.stNull()) {
        if (call.stNot())
            a += u" " + call.stNot()->AsPrettyText();
        a += u" " + call.stNull()->AsPrettyText();
    }
    if (call.ndExpr())
        a += PPTok(call.ndExpr()->TokenBefore) + call.ndExpr()->AsPrettyText();
    if (call.ndStyle())
        a += PPTok(call.ndStyle()->TokenBefore) + call.ndStyle()->AsPrettyText();
    return a;
}

std::u16string TLz_FuncCallPP::ArgumentsText(TLz_FuncCall& call)
{
    std::u16string a;
    if (!call.args || call.args->Count() == 0)
        return a;
    const int count = call.args->Count();
    const bool decode = call.funcname() && LzSameText(call.funcname()->AsText(), u"decode");
    // The width of the first argument's last line. For decode(a,1,'x',2,'y') it is 1, so with
    // lfAfterComma the second pair starts at column 1 + 1 = 2, right below the first search value.
    const std::u16string pad =
        decode ? PPBlanks(LastLineLength(ArgumentText(call.args->Items(0), 0))) : std::u16string();
    const TAlignStyle style = GlobalFmtOpt ? GlobalFmtOpt->functionparamsalignstyle() : asWrapped;

    for (int i = 0; i < count; ++i) {
        // The width counts from the start of the argument list, so the function name in front is
        // not part of the 40.
        if (!decode && LastLineLength(a) > 40)
            a = EnsureTrailingLineBreak(a);
        a += ArgumentText(call.args->Items(i), LastLineLength(a));
        if (i == 0 && call.stIgnore() && !call.IgnoreNullsAfter())
            a += IgnoreNullsText(call);
        if (i == count - 1)
            break;
        const std::u16string sep = SeparatorText(call.args->Items(i + 1));
        if (decode) {
            // Index 0 is the tested value and odd indexes are search values, so their separators
            // stay on the line. Breaks can only follow the results at 2, 4 and so on, which puts a
            // closing default on a line of its own.
            if (i == 0 || i % 2 == 1) {
                a += sep;
                continue;
            }
            switch (lf_comma) {
            case lfAfterComma:
                a = EnsureTrailingLineBreak(a + sep) + pad + u" ";
                break;
            case lfBeforeComma:
                a = EnsureTrailingLineBreak(a) + pad + u" " + sep;
                break;
            case lfbeforeCommaWithSpace:
                a = EnsureTrailingLineBreak(a) + pad + sep + u" ";
                break;
            case lfNolinebreakComma:
                a += sep;
                break;
            }
            continue;
        }
        // When wrapping, the comma is added before the width test, so it ends the old line instead
        // of opening the new one.
        if (style == asWrapped)
            a += sep;
        if (LastLineLength(a) > 40)
            a = EnsureTrailingLineBreak(a);
        if (style == asStacked) {
            switch (lf_comma) {
            case lfAfterComma:
                a += EnsureTrailingLineBreak(sep);
                break;
            case lfBeforeComma:
                a = EnsureTrailingLineBreak(a) + sep;
                break;
            case lfbeforeCommaWithSpace:
                a = EnsureTrailingLineBreak(a) + sep + u" ";
                break;
            case lfNolinebreakComma:
                a += sep;
                break;
            }
        }
    }
    return a;
}

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TLz_FuncCall::CreatePP()
{
    // A node that already has a printer keeps it, so repeated calls are harmless.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLz_FuncCallPP(this));
}
