/*
 * Turns the raw-statement node of a short T-SQL statement into the row of words it was written
 * with. NewMssqlJumpStatement picks the class. DoParseStatement then runs the raw reading and, on
 * a root of the right tag, ReadRoot, which fills the class's token fields. The description, the
 * pretty text and the visitor walk are all built from Words(), so a change there shows in all
 * three. GOTO and the cursor statements answer it from fields set by ReadRoot, the others straight
 * from the root's raw tokens.
 */
#include "dialects/mssql/MssqlJumpStatements.h"

#include <exception>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlRawNodes.h"

namespace {

bool IsWord(const TSourceToken* t)
{
    return t && t->TokenType != ttReturn && t->TokenType != ttWhiteSpace && !IsCommentTokenType(t->TokenType) &&
           t->TokenType != ttSemicolon;
}

// The solid raw tokens of a node up to its ";" (a label's, a WAITFOR's run).
std::vector<TSourceToken*> RawWords(TLz_Node* root)
{
    std::vector<TSourceToken*> out;
    // The null test sits in the loop condition, so a null root gives an empty list. TMssqlLabel
    // and TMssqlWaitFor rely on this, as they pass WordsRoot() in unchecked.
    for (int i = 0; root && i < root->RawTokenCount(); ++i) {
        TSourceToken* t = root->RawToken(i);
        if (t && t->TokenType == ttSemicolon)
            break;
        if (IsWord(t))
            out.push_back(t);
    }
    return out;
}

// Drops the null tokens and keeps the order, so callers can list optional words in their places:
// {OPEN, null, null, c} gives OPEN, c.
std::vector<TSourceToken*> Present(std::initializer_list<TSourceToken*> tokens)
{
    std::vector<TSourceToken*> out;
    for (TSourceToken* t : tokens)
        if (t)
            out.push_back(t);
    return out;
}

}  // namespace

TCustomSqlStatement* NewMssqlJumpStatement(TDbVendor vendor, TSqlStatementType type)
{
    switch (type) {
    case sstMssqlBreak: return new TMssqlBreak(vendor);
    case sstMssqlContinue: return new TMssqlContinue(vendor);
    case sstMssqlGoto: return new TMssqlGoTo(vendor);
    case sstMssqlLabel: return new TMssqlLabel(vendor);
    case sstMssqlWaitfor: return new TMssqlWaitFor(vendor);
    case sstMssqlOpen: return new TMssqlOpen(vendor);
    case sstMssqlClose: return new TMssqlClose(vendor);
    case sstMssqlDeallocate: return new TMssqlDeallocate(vendor);
    default: return nullptr;
    }
}

// ---- TMssqlWordsStatement

TMssqlWordsStatement::TMssqlWordsStatement(TDbVendor pDbVendor, TSqlStatementType type) : TMssqlDummyStmt(pDbVendor)
{
    // The base constructor receives only the vendor, so the type is set once it has run.
    SqlStatementType = type;
}

TLz_Node* TMssqlWordsStatement::WordsRoot() const
{
    TLz_Node* root = Root();
    return root && AcceptsTag(root->Nodetype()) ? root : nullptr;
}

int TMssqlWordsStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    // Has to be taken before the base call, since that call can change SqlStatementType.
    const TSqlStatementType type = SqlStatementType;
    const int r = TMssqlDummyStmt::DoParseStatement(pSql);
    TLz_Node* root = WordsRoot();
    // The raw statement names the type by the node; a node of another kind keeps the class's.
    if (!root)
        SqlStatementType = type;
    // Putting the type back depends on the root alone: when the raw reading fails but the root is
    // accepted, the type set by the base call stays.
    if (r != 0 || !root)
        return -1;
    // A standard exception thrown while the fields are read ends as the same -1 as an unread
    // statement, so it does not reach the caller.
    try {
        if (!ReadRoot(root))
            return -1;
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

void TMssqlWordsStatement::BuildSqlDesc()
{
    FSqlDesc.clear();
    // No blank goes before the first word because FSqlDesc is still empty then: GOTO and done give
    // "GOTO done". Without the clear above, a second call would append to the first result.
    for (TSourceToken* t : Words())
        FSqlDesc += (FSqlDesc.empty() ? u"" : u" ") + t->AsText();
}

std::u16string TMssqlWordsStatement::GetAsPrettyText()
{
    std::u16string s;
    for (TSourceToken* t : Words())
        s += (s.empty() ? u"" : u" ") + t->AsPrettyText();
    return s;
}

void TMssqlWordsStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : Words()) {
            // A token with code 0 ends the walk altogether: the words after it are not visited
            // either, though the text methods still write them.
            if (t->TokenCode == 0)
                break;
            t->Iterate(pVisitor);
        }
    });
}

// ---- BREAK, CONTINUE, GOTO, label

std::vector<TSourceToken*> TMssqlOneWordStatement::Words()
{
    TLz_Node* root = WordsRoot();
    // Takes the first raw token whatever its type, without the filter RawWords applies.
    return root ? Present({root->RawToken(0)}) : std::vector<TSourceToken*>{};
}

bool TMssqlGoTo::ReadRoot(TLz_Node* root)
{
    auto* node = dynamic_cast<_TMssqlDummyStmt*>(root);
    // If the cast fails, labelname is null and the text is the keyword alone. The method still
    // returns true, so a missing label does not make the parse fail.
    labelname = node ? node->_labelname : nullptr;
    std::u16string text = root->RawToken(0) ? root->RawToken(0)->AsText() : std::u16string();
    if (labelname)
        text += u" " + labelname->AsText();
    AssignRawSqlText(text);
    return true;
}

std::vector<TSourceToken*> TMssqlGoTo::Words()
{
    TLz_Node* root = WordsRoot();
    return root ? Present({root->RawToken(0), labelname}) : std::vector<TSourceToken*>{};
}

bool TMssqlLabel::ReadRoot(TLz_Node* root)
{
    std::u16string text;
    // The words are joined without a blank, unlike in BuildSqlDesc: two words a and b would give
    // "ab" here and "a b" there.
    for (TSourceToken* t : RawWords(root))
        text += t->SourceCode;
    AssignRawSqlText(text);
    return true;
}

std::vector<TSourceToken*> TMssqlLabel::Words() { return RawWords(WordsRoot()); }

// ---- WAITFOR

bool TMssqlWaitFor::ReadRoot(TLz_Node* root)
{
    const std::vector<TSourceToken*> w = RawWords(root);
    // DELAY, TIME, TIMEOUT and the RECEIVE in parentheses are the statement's keywords.
    for (TSourceToken* t : w)
        if (t->TokenType == ttIdentifier || t->TokenType == ttKeyWord_NotUsed)
            for (const char16_t* word : {u"delay", u"time", u"timeout", u"receive"})
                if (LzCompareTextInvariant(t->SourceCode, word) == 0)
                    t->TokenType = ttKeyWord;
    // The fields go by position, null where the run is too short: a bare WAITFOR sets only
    // stWaitFor and still counts as read. Only an empty run returns false.
    stWaitFor = !w.empty() ? w[0] : nullptr;
    stDelay = w.size() > 1 ? w[1] : nullptr;
    stTimeStr = w.size() > 2 ? w[2] : nullptr;
    return stWaitFor != nullptr;
}

// Every word of the run, so that the longer forms (a RECEIVE in parentheses, TIMEOUT) keep theirs.
std::vector<TSourceToken*> TMssqlWaitFor::Words() { return RawWords(WordsRoot()); }

// ---- OPEN, CLOSE, DEALLOCATE

TMssqlCursorWordsStatement::TMssqlCursorWordsStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
    : TMssqlWordsStatement(pDbVendor, type), FTag(tag)
{
}

void TMssqlCursorWordsStatement::ResetModel()
{
    // With these four null, Words() gives nothing even while a root is still there, so no token of
    // an earlier reading is written out.
    stKeyword = stGlobal = stCursor = stCursorName = nullptr;
    TMssqlWordsStatement::ResetModel();
}

bool TMssqlCursorWordsStatement::ReadRoot(TLz_Node* root)
{
    auto* node = dynamic_cast<_TMssqlDummyStmt*>(root);
    if (!node)
        return false;
    stKeyword = node->RawToken(0);
    // The flag decides whether raw token 1 is looked at. Without GLOBAL the field stays null and
    // Words() leaves it out.
    stGlobal = node->_hasglobal ? node->RawToken(1) : nullptr;
    stCursor = node->_stcursor;
    stCursorName = node->_cursor_name;
    // cursor_name and hasglobal are inherited members, filled here from the same node so that they
    // agree with this class's own fields.
    cursor_name = stCursorName;
    hasglobal = node->_hasglobal;
    return true;
}

std::vector<TSourceToken*> TMssqlCursorWordsStatement::Words()
{
    if (!WordsRoot())
        return {};
    return Present({stKeyword, stGlobal, stCursor, stCursorName});
}
