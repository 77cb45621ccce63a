/*
 * Turns parsed T-SQL routines, blocks, IF ... ELSE and DECLARE statements into laid-out text.
 * CreatePP hangs a printer on a node or statement; a statement printer builds its header word by
 * word and hands nested statements to PPMssqlBody, Branch or PPChildStatementText, which print the
 * children in turn. A nested text is built as if it began at the left edge and is shifted when it
 * is placed under its header. Name widths travel from PPMssqlParameterList to the item printers
 * through dummyint1, so the list sets the width before it prints the item.
 */
#include "dialects/mssql/MssqlRoutinePrinters.h"

#include <algorithm>

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/StatementList.h"
#include "model/StmtFields.h"
#include "tree/ConstraintLists.h"
#include "tree/DdlNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace {

int IndentLen() { return PPIndentLen(); }
void Hang(std::u16string& t, const std::u16string& x) { PPHang(t, x); }
void HangWord(std::u16string& t, const std::u16string& x) { PPHangWord(t, x); }

// A body or branch on the next line, `indent` blanks in (never tabs on its first line).
void Indented(std::u16string& t, const std::u16string& body, int indent)
{
    // The blanks place the first line and IndentLines shifts the lines after it by the same
    // amount, so both need the same indent.
    t = EnsureTrailingLineBreak(t) + PPBlanks(indent) + IndentLines(body, indent);
}

// CREATE [OR ALTER] or ALTER.
std::u16string CreateWords(TSourceToken* create, TSourceToken* orWord, TSourceToken* alter)
{
    std::u16string s = PPTok(create);
    PPAppendWord(s, orWord);
    PPAppendWord(s, alter);
    return s;
}

// The length of the name a list item pads: a parameter's or variable's name as typed.
int NameLength(TLz_Node* n)
{
    if (auto* p = dynamic_cast<_TMssql_ParameterDecl*>(n))
        return p->_parameter_name ? LastLineLength(p->_parameter_name->SourceCode) : 0;
    if (auto* v = dynamic_cast<_TMssql_declare_var*>(n))
        return v->_var_name ? LastLineLength(v->_var_name->SourceCode) : 0;
    // An item of another kind has no name to pad, so it adds no length of its own to the measured
    // width.
    return 0;
}

// Reads the two list options for parameters and variables alike. Without options the list is
// stacked with the comma after each item.
std::u16string ParameterList(TLz_List* list, bool parametersOnly = false)
{
    const TAlignStyle style = GlobalFmtOpt ? GlobalFmtOpt->Parameters_Style() : asStacked;
    const TLinefeedsCommaOption comma = GlobalFmtOpt ? GlobalFmtOpt->Parameters_Comma() : lfAfterComma;
    return PPMssqlParameterList(list, style, comma, parametersOnly);
}

// A branch of IF or ELSE: the wrapped statement's text, and its ";" unless it is a block.
std::u16string Branch(_TMssqlStmt* wrapper)
{
    // An IF or ELSE without a wrapper gives empty text rather than failing.
    if (!wrapper)
        return {};
    TCustomSqlStatement* s = wrapper->_sqlstmt.get();
    const bool block = dynamic_cast<TMssqlBlock*>(s) != nullptr;
    std::u16string t = s ? PPChildStatementText(s, block) : PPWithoutTrailingWhiteSpace(PPNode(wrapper));
    // TMssqlBlockPP ends its text with the block's semicolon, so adding it here for a block would
    // print it twice.
    if (s && !block && s->SemiColonEnded)
        t += PPTok(s->SemiColonEnded);
    return t;
}

}  // namespace

// ---------------------------------------------------------------------------- shared layouts

std::u16string PPMssqlBody(TLzStatementList& body)
{
    // Without options the blank line between statements is on.
    const bool blankLines = !GlobalFmtOpt || GlobalFmtOpt->InsertBlankLineInBatchSqls();
    std::u16string b;
    for (int i = 0; i < body.Count(); ++i) {
        TCustomSqlStatement* st = body.GetStatement(i);
        if (!st)
            continue;
        // A BEGIN ... END writes its own semicolon.
        const bool block = st->SqlStatementType == sstMssqlBlock;
        // Trailing blanks are cut before the semicolon is added, so none stands between a
        // statement and its ";".
        b += TrimTrailingBlanks(PPChildStatementText(st, block));
        if (st->SemiColonEnded && !block)
            b += PPTok(st->SemiColonEnded);
        // The breaks are counted once, before any is added. Text ending in ";" has n = 0: it gets
        // one break to end its line and, if another statement follows and blank lines are on, a
        // second one for the empty line. A nested text that already ends its line has n = 1 and
        // gets just the second; with n = 2 nothing is added.
        const int n = TrailingLineBreakCount(b);
        if (n == 0)
            b += u"\r\n";
        if (i + 1 < body.Count() && blankLines && n <= 1)
            b += u"\r\n";
    }
    return b;
}

// Works in two passes: the first measures the names of a stacked list, the second prints the items
// with their separators. In the other styles the width handed to the items stays 0. A null or
// empty list gives empty text, which the callers test to decide how the header goes on.
std::u16string PPMssqlParameterList(TLz_List* list, TAlignStyle style, TLinefeedsCommaOption comma,
                                    bool parametersOnly)
{
    std::u16string l;
    if (!list || list->Count() == 0)
        return l;
    int width = 0;
    int allowance = 0;
    if (style == asStacked) {
        // A leading comma pushes the names after the first one column to the right, a comma with a
        // space two columns.
        allowance = comma == lfBeforeComma ? 1 : comma == lfbeforeCommaWithSpace ? 2 : 0;
        bool first = true;
        for (int i = 0; i < list->Count(); ++i) {
            TLz_Node* n = list->NodeAt(i);
            if (!n || (parametersOnly && n->Nodetype() != T_Mssql_ParameterDecl))
                continue;
            // With a comma and a space in front, @id and @name count 3 and 5 + 2 = 7, so the width
            // is 7. The first name is padded to 7 and the second to 7 - 2 = 5 behind its ", ", and
            // both types start in the same column.
            const int len = NameLength(n) + (first ? 0 : allowance);
            if (first || len > width)
                width = len;
            first = false;
        }
    }
    for (int i = 0; i < list->Count(); ++i) {
        TLz_Node* n = list->NodeAt(i);
        // The item's printer reads this width while it prints, so it has to be stored before
        // PPNode is called below.
        if (n && n->PrettyPrinter())
            n->PrettyPrinter()->dummyint1 = i == 0 ? width : width - allowance;
        // An entry without a node is a bare token and is printed as it stands. Trailing white
        // space goes so that a following comma touches the item.
        Hang(l, n ? PPWithoutTrailingWhiteSpace(PPNode(n)) : PPTok(list->TokenAt(i)));
        // The separator is held by the item after it, as the token before that item, so the last
        // item needs none.
        if (i + 1 < list->Count())
            PPAppendSeparator(l, PPTok(list->Items(i + 1).tokenBefore()), style, comma);
    }
    return l;
}

// ---------------------------------------------------------------------------- node printers

std::u16string _TMssqlStmtPP::Print(_TMssqlStmt& n) { return n._sqlstmt ? n._sqlstmt->AsPrettyText() : std::u16string(); }

// Writes what may follow a parameter's type: the varying word and its tokens, the default value,
// then the output word. Any of them may be missing. The text starts without a blank because the
// parameter printer joins it on with HangWord.
std::u16string _TMssql_opt_declaration_exprPP::Print(_TMssql_opt_declaration_expr& n)
{
    std::u16string s = PPTok(n._stVarying);
    // These tokens are joined to the word before them and to each other without blanks.
    if (TLz_DummyNode* p = n._ndVaryingPrecison)
        s += PPTok(p->token1) + PPTok(p->token2) + PPTok(p->token3);
    if (n._expr) {
        // The value starts where it stands: after "= ".
        if (!s.empty())
            s += u" ";
        s += PPTok(n._equal) + u" ";
        Hang(s, PPNode(n._expr));
    }
    PPAppendWord(s, n._stOut);
    return s;
}

// Pads the name to the width the list left in dummyint1, so that the types of a stacked list line
// up. Names stand at the left unless the alignment option says otherwise.
std::u16string _TMssql_ParameterDeclPP::Print(_TMssql_ParameterDecl& n)
{
    const bool left = !GlobalFmtOpt || GlobalFmtOpt->Parameters_align_option() == aloLeft;
    std::u16string s = PadText(dummyint1, PPTok(n._parameter_name), left);
    PPAppendWord(s, n._stAs);
    // Where there is no type node the cursor word takes the place of the type.
    PPAppendWord(s, n._datatype ? PPNode(n._datatype) : PPTok(n._stCursor));
    if (n._opt_declaration_expr)
        HangWord(s, PPNode(n._opt_declaration_expr));
    return s;
}

// Writes one declared variable in one of two forms: a type with an optional initial value, or
// TABLE with its columns and constraints in parentheses. The name is padded as a parameter's is,
// with one blank always after it.
std::u16string _TMssql_declare_varPP::Print(_TMssql_declare_var& n)
{
    const bool left = !GlobalFmtOpt || GlobalFmtOpt->Parameters_align_option() == aloLeft;
    std::u16string s = PadText(dummyint1, PPTok(n._var_name), left) + u" ";
    if (n._withas)
        s += PPTok(n._withas) + u" ";
    // A variable that is not a table ends in this branch, so the code below can count on a table's
    // parentheses.
    if (n._vartype != dvtTable) {
        Hang(s, PPNode(n._datatype));
        if (n._ndValue) {
            s += u" " + PPTok(n._stEqual) + u" ";
            Hang(s, PPNode(n._ndValue));
        }
        return s;
    }
    s += PPTok(n._stTable) + PPTok(n._stLparen);
    // Measured once, right after the parenthesis, since s grows below. "@t TABLE(" is 9 long, so
    // columns and constraints both start on new lines behind 9 blanks.
    const int column = LastLineLength(s);
    if (n.Fields)
        s = EnsureTrailingLineBreak(s) + PPBlanks(column) + IndentLines(PPNode(n.Fields.get()), column);
    // The comma between the last column and the first constraint is the token before that
    // constraint. It is written only when there are columns for it to follow.
    if (n.TableConstraints && n.TableConstraints->Count() > 0) {
        if (n.Fields && n.Fields->Count() > 0)
            if (TLz_Node* first = n.TableConstraints->Items(0); first && first->TokenBefore)
                s += PPTok(first->TokenBefore);
        s = EnsureTrailingLineBreak(s) + PPBlanks(column) + IndentLines(PPNode(n.TableConstraints.get()), column);
    }
    return s + PPTok(n._stRparen);
}

// ---------------------------------------------------------------------------- routines

std::u16string TMssqlCreateProcedurePP::PrintParsed(TMssqlCreateProcedure& st)
{
    // A statement whose root is missing or of another kind gives empty text.
    auto* root = dynamic_cast<_TMssqlCreateProcedure*>(st.Root());
    if (!root)
        return {};
    std::u16string h = CreateWords(root->_col, root->_stOr, root->_stAlter);
    PPAppendWord(h, root->_prockeyword);
    // The length up to the routine word is the indent of the parameters: "CREATE PROCEDURE" gives
    // 16. It must be taken before the name is appended.
    const int keyword = LastLineLength(h);
    PPAppendWord(h, PPNode(root->_procedurename));
    // Raw token 0 is the separator before the group number. Both are appended without blanks, as
    // in p;2.
    if (st.groupnumber && root->RawTokenCount() > 0)
        h += PPTok(root->RawToken(0)) + PPTok(root->_groupnumber);
    if (root->_withparens)
        h += PPTok(root->LeftParen());
    const std::u16string l = ParameterList(st.procedure_parameters_declaration, true);
    if (root->_withparens) {
        // An empty list keeps its parentheses as "( )". Otherwise the list starts on the next line
        // and the closing parenthesis follows the last parameter directly.
        if (l.empty())
            h += u" " + PPTok(root->RightParen());
        else
            h += u"\r\n" + PPBlanks(keyword) + IndentLines(l, keyword) + PPTok(root->RightParen());
    } else if (!l.empty()) {
        h = PPNewLine(h, keyword) + IndentLines(l, keyword);
    }
    if (root->_opt_createprocedure_withopt)
        h = EnsureTrailingLineBreak(h) + PPNode(root->_opt_createprocedure_withopt);
    if (TLz_DummyNode* rep = root->_opt_createprocedure_forrep_node; rep && rep->int1 != 0 && rep->int1 != -9999)
        h = EnsureTrailingLineBreak(h) + PPAllRaw(rep, u" ");
    // The inner call starts a new line for AS and the outer one ends it, so AS stands alone and
    // what follows needs no break of its own.
    h = EnsureTrailingLineBreak(EnsureTrailingLineBreak(h) + PPTok(root->AsWord()));
    if (root->_stExternal) {
        h += PPTok(root->_stExternal);
        PPAppendWord(h, root->_stName);
        PPAppendWord(h, PPNode(root->_ndMethodName));
    }
    // The text already ends with a line break, so blanks alone start the first statement. An empty
    // body, as an external procedure has, adds nothing. PPMssqlBody ends its text with a break,
    // which is what EndsWithLineBreak promises for this printer.
    const std::u16string body = PPMssqlBody(st.SqlStatements());
    if (!body.empty())
        h += PPBlanks(IndentLen()) + IndentLines(body, IndentLen());
    return h;
}

namespace {

// The columns of a table function's result: stacked or wrapped by the column-list options, a
// stacked list padding each name to the widest (a later one counted with its leading comma), so
// the data types line up; the table constraints after them, one a line.
std::u16string ResultColumns(_TMssql_declare_var& var)
{
    std::u16string list;
    if (!var.Fields)
        return list;
    TLzFieldList& fields = *var.Fields;
    const TAlignStyle style = GlobalFmtOpt ? GlobalFmtOpt->Createtable_Fieldlist_Style() : asStacked;
    const TLinefeedsCommaOption comma = GlobalFmtOpt ? GlobalFmtOpt->Createtable_Fieldlist_Comma_option() : lfAfterComma;
    if (fields.Count() > 0 && style == asStacked) {
        const int allowance = comma == lfBeforeComma ? 1 : comma == lfbeforeCommaWithSpace ? 2 : 0;
        // With a bare leading comma, the columns id and name count 2 and 4 + 1 = 5. The first is
        // padded to 5, the later one to 4 after its comma.
        int width = LastLineLength(fields.Items(0)->FieldName());
        for (int i = 1; i < fields.Count(); ++i)
            width = std::max(width, LastLineLength(fields.Items(i)->FieldName()) + allowance);
        for (int i = 0; i < fields.Count(); ++i)
            fields.Items(i)->alignlen = i == 0 ? width : width - allowance;
    }
    for (int i = 0; i < fields.Count(); ++i) {
        Hang(list, PPWithoutTrailingWhiteSpace(fields.Items(i)->AsPrettyText()));
        if (i + 1 < fields.Count()) {
            // A column without a recorded separator gets a plain comma.
            TSourceToken* sep = fields.Items(i + 1)->TokenBefore;
            PPAppendSeparator(list, sep ? PPTok(sep) : u",", style, comma);
        }
    }
    TLzConstraintList* constraints = var.TableConstraints.get();
    for (int i = 0; constraints && i < constraints->Count(); ++i) {
        TLz_Node* c = constraints->Items(i);
        if (!c)
            continue;
        // The first constraint needs a separator only when columns stand before it, a later one
        // always does.
        if (i > 0 || fields.Count() > 0)
            list = EnsureTrailingLineBreak(list + PPTok(c->TokenBefore));
        Hang(list, PPWithoutTrailingWhiteSpace(c->AsPrettyText()));
    }
    return list;
}

}  // namespace

// Takes several header words from the root's raw tokens by position: 0 is the FUNCTION word, 1 and
// 2 the parentheses, 3 the RETURNS word. The order of these raw tokens must hold for the header to
// come out right.
std::u16string TMssqlCreateFunctionPP::PrintParsed(TMssqlCreateFunction& st)
{
    auto* root = dynamic_cast<_TMssqlCreateFunction*>(st.Root());
    if (!root)
        return {};
    std::u16string h = CreateWords(root->_col, root->_stOr, root->_stAlter);
    PPAppendWord(h, PPRaw(root, 0));
    const int keyword = LastLineLength(h);
    PPAppendWord(h, PPNode(root->_functionname));
    const std::u16string l = ParameterList(root->_procedure_parameters_declaration);
    // The opening parenthesis starts a new line under the end of the FUNCTION word and takes one
    // column, so later parameters are indented by keyword + 1. For "CREATE FUNCTION" that is 15
    // for the parenthesis and 16 for the parameters.
    if (!l.empty())
        h = PPNewLine(h, keyword) + PPRaw(root, 1) + IndentLines(l, keyword + 1) + PPRaw(root, 2);
    else
        h += PPRaw(root, 1) + u" " + PPRaw(root, 2);
    h = EnsureTrailingLineBreak(h) + PPRaw(root, 3);
    // The function type picks the form of the result: a type, the bare word for an inline table,
    // or a table variable with its column list. A table result that is not a declared table
    // variable is printed as a plain node.
    if (st.functiontype == uftScalar) {
        HangWord(h, PPNode(root->_returntype));
    } else if (TLz_DummyNode* table = root->_table) {
        if (st.functiontype == uftInlineTableValued)
            PPAppendWord(h, table->token1 ? PPTok(table->token1) : PPAllRaw(table, u" "));
        else if (auto* var = dynamic_cast<_TMssql_declare_var*>(st.Table); var && var->_vartype == dvtTable) {
            // @var TABLE ( columns ): the columns where the parenthesis leaves them.
            PPAppendWord(h, var->_var_name);
            PPAppendWord(h, var->_stTable);
            h += PPTok(var->_stLparen);
            Hang(h, ResultColumns(*var));
            h += PPTok(var->_stRparen);
        } else
            HangWord(h, PPNode(st.Table ? st.Table : table->node1));
    }
    if (root->_opt_createprocedure_withopt)
        h = EnsureTrailingLineBreak(h) + PPNode(root->_opt_createprocedure_withopt);
    if (root->_withas)
        h = EnsureTrailingLineBreak(h) + PPTok(root->_withas);
    // The body's semicolon is added here only for BodyType 2. A BEGIN ... END body writes its own
    // in TMssqlBlockPP.
    if (TCustomSqlStatement* body = st.Body())
        Indented(h, PPChildStatementText(body, false) +
                        (st.BodyType == 2 && body->SemiColonEnded ? PPTok(body->SemiColonEnded) : std::u16string()),
                 IndentLen());
    return h;
}

namespace {

// The DML trigger's ON line and the clauses under it.
void DmlTriggerClauses(std::u16string& s, _TMssqlCreatetrigger& root)
{
    PPAppendWord(s, PPNode(root._ndTableName));
    if (TLz_DummyNode* enc = root._ndOptWithencryption)
        s = EnsureTrailingLineBreak(s) + PPTok(enc->token1) + u" " + PPTok(enc->token2);
    if (TLz_DummyNode* when = root._ndForafterinstead) {
        s = EnsureTrailingLineBreak(s) + PPTok(when->token1);
        PPAppendWord(s, when->token2);
    }
    // The actions go on the line the timing words opened, as in "AFTER INSERT", so that clause has
    // to be written first.
    PPAppendWord(s, ListToPrettyText(root._ndInsertdeleteupdate, false));
    if (TLz_DummyNode* append = root._ndWithAppend)
        s = EnsureTrailingLineBreak(s) + PPTok(append->token1) + u" " + PPTok(append->token2);
    if (TLz_DummyNode* rep = root._ndNotForReplication) {
        s = EnsureTrailingLineBreak(s) + PPTok(rep->token1);
        PPAppendWord(s, rep->token2);
        PPAppendWord(s, rep->token3);
    }
}

// The DDL trigger's scope, options and events on the ON line.
void DdlTriggerClauses(std::u16string& s, _TMssqlCreatetrigger& root)
{
    PPAppendWord(s, root._stDatabase);
    if (TLz_DummyNode* options = root._ndwith_ddl_trigger_option_list) {
        s += u"\r\n" + PPTok(options->token1);
        for (int i = 0; options->list1 && i < options->list1->Count(); ++i)
            if (auto* item = dynamic_cast<TLz_DummyNode*>(options->list1->NodeAt(i)))
                PPAppendWord(s, item->token1);
    }
    if (root._ndForafterinstead)
        PPAppendWord(s, root._ndForafterinstead->token1);
    // The events after a blank each, a separator written after the event before it.
    TLz_List* events = root._lstevent_type_group_list;
    for (int i = 0; events && i < events->Count(); ++i) {
        if (i > 0)
            s += PPTok(events->Items(i).tokenBefore());
        auto* item = dynamic_cast<TLz_DummyNode*>(events->NodeAt(i));
        // An event is either a node that holds its word in token1 or a bare token in the list.
        PPAppendWord(s, item ? item->token1 : events->TokenAt(i));
    }
}

}  // namespace

// Writes the header, the ON line with its clauses, AS, and the indented body. The ON word is
// written before the branch below because both kinds of trigger continue that same line.
std::u16string TMssqlCreateTriggerPP::PrintParsed(TMssqlCreateTrigger& st)
{
    auto* root = dynamic_cast<_TMssqlCreatetrigger*>(st.Root());
    if (!root)
        return {};
    std::u16string s = CreateWords(root->_stCreate, root->_stOr, root->_stAlter);
    PPAppendWord(s, root->_stTrigger);
    PPAppendWord(s, PPNode(root->_ndTriggername));
    s = EnsureTrailingLineBreak(s) + PPTok(root->_stOn);
    if (root->triggerType == mttDMLTrigger)
        DmlTriggerClauses(s, *root);
    else
        DdlTriggerClauses(s, *root);
    s = EnsureTrailingLineBreak(s) + PPTok(root->_stAs);
    const std::u16string body = PPMssqlBody(st.SqlStatements());
    if (!body.empty())
        Indented(s, body, IndentLen());
    return s;
}

// ---------------------------------------------------------------------------- blocks

std::u16string TMssqlBlockPP::PrintParsed(TMssqlBlock& st)
{
    auto* root = dynamic_cast<_TMssqlBlock*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stBegin);
    PPAppendWord(s, root->_stSemiColon);
    // TRY and CATCH share _stSemiColon2, which relies on a block having only one of the two
    // opening words.
    if (root->_stTry1)
        s += u" " + PPTok(root->_stTry1) + PPTok(root->_stSemiColon2);
    if (root->_stCatch1)
        s += u" " + PPTok(root->_stCatch1) + PPTok(root->_stSemiColon2);
    // Every semicolon is written, MssqlIgnoreSemiColon or not: a printer loses no token.
    const std::u16string body = PPMssqlBody(st.SqlStatements());
    if (!body.empty())
        Indented(s, body, IndentLen());
    s = EnsureTrailingLineBreak(s) + PPTok(root->_stEnd);
    PPAppendWord(s, root->_stTry2);
    PPAppendWord(s, root->_stCatch2);
    // This is the semicolon that PPMssqlBody and Branch leave out for a block.
    return s + PPTok(st.SemiColonEnded);
}

std::u16string TMssqlIfElsePP::PrintParsed(TMssqlIfElse& st)
{
    auto* root = dynamic_cast<_TMssqlIfElse*>(st.Root());
    if (!root)
        return {};
    // With the option on, a branch starts in the same column as IF and ELSE.
    const bool align = GlobalFmtOpt && GlobalFmtOpt->AlignIFStatement();
    std::u16string s = PPRaw(root, 0);
    HangWord(s, PPNode(st.condition));
    Indented(s, Branch(st.ifstmt), align ? 0 : IndentLen());
    if (st.haselse) {
        s = EnsureTrailingLineBreak(EnsureTrailingLineBreak(s) + PPRaw(root, 1));
        // The ELSE branch stands two in, whatever IndentLen says.
        Indented(s, Branch(st.elsestmt), align ? 0 : 2);
    }
    return s;
}

namespace {

// Whether `lowText` (in small letters) names the variable `name` as a whole word.
bool MentionsVariable(const std::u16string& lowText, const std::u16string& name)
{
    // An empty name would be found at any position, so it is turned away first.
    if (name.empty())
        return false;
    const std::u16string lowName = LzLowerCase(name);
    // Capitals are not tested because the text is already in small letters. Characters beyond
    // ASCII count as part of a name, so an accented letter next to a match rules it out.
    auto isNameChar = [](char16_t c) {
        return c == u'_' || c == u'@' || c == u'#' || c == u'$' || (c >= u'0' && c <= u'9') ||
               (c >= u'a' && c <= u'z') || c > 0x7f;
    };
    // Looking for @a in "@ab + @a" first hits position 0, where the b after it rules the match
    // out. The search goes on from position 1 and finds the whole word at 6.
    for (std::size_t at = lowText.find(lowName); at != std::u16string::npos; at = lowText.find(lowName, at + 1)) {
        const std::size_t end = at + lowName.size();
        const bool startOk = at == 0 || !isNameChar(lowText[at - 1]);
        const bool endOk = end >= lowText.size() || !isNameChar(lowText[end]);
        if (startOk && endOk)
            return true;
    }
    return false;
}

// Sorting is safe only when no declaration reads another one of the same statement: T-SQL
// evaluates the initial values in the order written, so `DECLARE @z INT = 1, @a INT = @z`
// must keep @z first.
bool DeclarationsReadEachOther(TLz_List* vars)
{
    for (int i = 0; i < vars->Count(); ++i) {
        auto* v = dynamic_cast<_TMssql_declare_var*>(vars->NodeAt(i));
        if (!v)
            return true;  // not a plain declaration: leave the statement alone
        // A declaration without an initial value reads nothing.
        if (!v->_ndValue)
            continue;
        // The comparison works on text, so a name inside a string literal counts as well. That can
        // only keep the written order where sorting would have been possible.
        const std::u16string value = LzLowerCase(v->_ndValue->GetAsText());
        for (int j = 0; j < vars->Count(); ++j) {
            auto* w = dynamic_cast<_TMssql_declare_var*>(vars->NodeAt(j));
            if (j != i && w && w->_var_name && MentionsVariable(value, w->_var_name->SourceCode))
                return true;
        }
    }
    return false;
}

// The cast is unchecked. It relies on DeclarationsReadEachOther having stopped the sort when an
// entry is not a _TMssql_declare_var.
std::u16string DeclaredName(TLz_List* vars, int i)
{
    auto* v = static_cast<_TMssql_declare_var*>(vars->NodeAt(i));
    return v->_var_name ? v->_var_name->SourceCode : std::u16string();
}

// Exchanges two whole declarations; the separators stay with their positions.
void ExchangeDeclarations(TLz_List* vars, int i, int j)
{
    // Needs i < j. Taking out j first keeps i valid, and putting b in at i first makes j the right
    // place for a. With A, B, C and i = 0, j = 2 the list goes to A, B, then B, then C, B, and
    // ends as C, B, A.
    TLz_Node* a = vars->NodeAt(i);
    TLz_Node* b = vars->NodeAt(j);
    // The comma is stored on the declaration after it. Without this swap a later declaration would
    // carry its comma to the front of the list.
    std::swap(a->TokenBefore, b->TokenBefore);
    vars->Remove(j);
    vars->Remove(i);
    vars->Insert(i, b);
    vars->Insert(j, a);
}

// Puts the declarations in name order in the tree itself (an exchange sort, as the option
// promises: the parse tree keeps the new order afterwards).
void SortDeclarationsByName(TLz_List* vars)
{
    if (!vars || vars->Count() < 2 || DeclarationsReadEachOther(vars))
        return;
    // After the inner loop position i holds the smallest of the remaining names. Equal names are
    // not exchanged.
    for (int i = 0; i < vars->Count(); ++i)
        for (int j = i + 1; j < vars->Count(); ++j)
            if (LzCompareText(DeclaredName(vars, i), DeclaredName(vars, j)) > 0)
                ExchangeDeclarations(vars, i, j);
}

}  // namespace

std::u16string TMssqlDeclarePP::PrintParsed(TMssqlDeclare& st)
{
    auto* root = dynamic_cast<_TMssqlDeclare*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPRaw(root, 0);
    // Type 2 is a cursor and type 1 a list of variables. Any other type gives just the opening
    // word.
    if (st.declaretype == 2) {
        PPAppendWord(s, st.cursorname);
        PPAppendWord(s, PPNode(root->_ansicursoroption));
        s += u" " + PPRaw(root, 1) + u" ";
        for (int i = 0; root->_cursoroption && i < root->_cursoroption->Count(); ++i) {
            if (i > 0)
                s += u" ";
            TLz_Node* n = root->_cursoroption->NodeAt(i);
            s += n ? PPNode(n) : PPTok(root->_cursoroption->TokenAt(i));
        }
        // The query starts at the left edge of its own line. Its trailing white space is cut so
        // that the enclosing body can put the semicolon right after it.
        s += u" " + PPRaw(root, 2) + u"\r\n" + PPWithoutTrailingWhiteSpace(PPMarkedText(st.selectstmt.get()));
        return s;
    }
    if (st.declaretype != 1 || !st.vars)
        return s;
    // Sorting comes before printing because the padding and the commas depend on an item's place
    // in the list.
    if (GlobalFmtOpt && GlobalFmtOpt->SortDeclareVars())
        SortDeclarationsByName(st.vars);
    const std::u16string l = ParameterList(st.vars);
    // On the same line the list follows two blanks. Its length is measured before they are
    // appended, hence the + 2: after "DECLARE", 7 long, the later lines are indented by 9.
    if (GlobalFmtOpt && GlobalFmtOpt->LinebreakAfterDeclare())
        s = EnsureTrailingLineBreak(s) + u"  " + IndentLines(l, 2);
    else
        s += u"  " + IndentLines(l, LastLineLength(s) + 2);
    return s;
}

// ---------------------------------------------------------------------------- printer creation

void _TMssqlStmt::CreatePP()
{
    // A node keeps the first printer it gets, so a repeated call changes nothing. The other
    // CreatePP methods follow the same rule.
    if (!PrettyPrinter())
        SetPrettyPrinter(new _TMssqlStmtPP(this));
}

void _TMssql_opt_declaration_expr::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new _TMssql_opt_declaration_exprPP(this));
}

void _TMssql_ParameterDecl::CreatePP()
{
    // Keeping the existing printer also keeps the width a list has stored in its dummyint1.
    if (!PrettyPrinter())
        SetPrettyPrinter(new _TMssql_ParameterDeclPP(this));
}

void _TMssql_declare_var::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new _TMssql_declare_varPP(this));
}

void TMssqlCreateProcedure::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlCreateProcedurePP(this));
}

void TMssqlCreateFunction::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlCreateFunctionPP(this));
}

void TMssqlCreateTrigger::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlCreateTriggerPP(this));
}

void TMssqlBlock::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlBlockPP(this));
}

void TMssqlIfElse::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlIfElsePP(this));
}

void TMssqlDeclare::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMssqlDeclarePP(this));
}
