// What every printer shares: the statement printer frame (owner test, parse on demand, the
// statement marked as being printed while its clause texts are read), the text pieces of the
// printer layout (a token's or a child's pretty text, a fresh line at a margin, the indent text,
// a padded keyword, a list separator under the comma options) and the guards that hand the tree
// back as the printer found it.
//
// Printers serve callers of the library's API; the FormatSQL road never makes one. A printer
// may set a token's span or type, or a statement's InPrettyPrint, while it writes: the guards
// below put every such field back when the text is complete, so printing leaves the tree as it
// was and a later FormatSQL of the same tree is not affected.
#pragma once

#include <string>
#include <vector>

#include "core/FmtOpt.h"
#include "core/LzTypes.h"
#include "tree/Printer.h"

class TCustomSqlStatement;
class TLz_List;
class TLz_Node;
class TSourceToken;

// ---------------------------------------------------------------------------- pieces

// A token's pretty text (case options, the comments around it); empty for nil.
std::u16string PPTok(TSourceToken* t);
// A child's pretty text (its printer's once it has one, else its plain text); empty for nil.
std::u16string PPNode(TLz_Node* n);
// Raw tokens [from, from + count) of a node, each as its pretty text, joined by `glue`; the run
// stops at the node's last raw token.
std::u16string PPRaw(TLz_Node* n, int from, int count = 1, const std::u16string& glue = {});
// Every raw token of a node joined by `glue`.
std::u16string PPAllRaw(TLz_Node* n, const std::u16string& glue);
// Appends a blank and the piece when the piece is not empty.
void PPAppendWord(std::u16string& text, const std::u16string& piece);
void PPAppendWord(std::u16string& text, TSourceToken* t);
// A clause text that is there and is not the single blank.
bool PPPresentNotBlank(const std::u16string& s);

// X placed where the text ends, its further lines under its first character; with HangWord a
// blank first (nothing at all for an empty X).
void PPHang(std::u16string& text, const std::u16string& x);
void PPHangWord(std::u16string& text, const std::u16string& x);
// The IndentLen option (2 without an options object).
int PPIndentLen();

// n blanks (none for n < 1).
std::u16string PPBlanks(int n);
// The text without the line breaks, blanks and tabs that end it.
std::u16string PPWithoutTrailingWhiteSpace(std::u16string s);
// Whether the text ends with a line break, blanks and tabs after it aside.
bool PPEndsWithLineBreak(const std::u16string& s);
// The text ended by a line break (EnsureTrailingLineBreak) and `margin` blanks.
std::u16string PPNewLine(const std::u16string& text, int margin);
// The indent text before a clause body on a line of its own: IndentLen blanks, or under UseTab
// IndentLen div TabSize tabs and IndentLen mod TabSize blanks. A TabSize below 1 has no tab
// width, so the indent is then blanks.
std::u16string PPIndentText();
// The text ended by a line break, the indent text, and body laid out under it.
std::u16string PPOnIndentedLine(const std::u16string& text, const std::u16string& body);
// A clause keyword in a column of `width`: padded on the right (left-aligned) under aloLeft,
// on the left under aloRight and aloNone; a keyword of width or more characters as it is.
std::u16string PPPadKeyword(int width, const std::u16string& keyword, TAlignOption align);
// Appends a list separator after an item under an align style and a comma option: wrapped and
// no-line-break lists take it as it is; stacked lists break after it, or before it (with a blank
// after it for lfbeforeCommaWithSpace).
void PPAppendSeparator(std::u16string& list, const std::u16string& separator, TAlignStyle style,
                       TLinefeedsCommaOption comma);

// ---------------------------------------------------------------------------- guards

// Sets a statement's InPrettyPrint (its clause texts then give formatted text) and puts the old
// value back when it goes. Nil statements are ignored.
class TPrettyPrintMark {
public:
    explicit TPrettyPrintMark(TLz_Node* statement);
    ~TPrettyPrintMark();
    TPrettyPrintMark(const TPrettyPrintMark&) = delete;
    TPrettyPrintMark& operator=(const TPrettyPrintMark&) = delete;

private:
    TLz_Node* FNode;
    bool FOld = false;
};

// Keeps the span, type and comment style of the tokens a printer changes while it writes, and
// puts them back when it goes.
class TTokenFieldsKeeper {
public:
    TTokenFieldsKeeper() = default;
    ~TTokenFieldsKeeper();
    TTokenFieldsKeeper(const TTokenFieldsKeeper&) = delete;
    TTokenFieldsKeeper& operator=(const TTokenFieldsKeeper&) = delete;
    // Records the token's fields (the first record of a token wins). Nil is ignored.
    void Keep(TSourceToken* t);

private:
    struct TKept {
        TSourceToken* token;
        int ppStep;
        TTokenType type;
        TCommentStyle style;
    };
    std::vector<TKept> FKept;
};

// A child's printer text (its pretty text when it has no printer) with the child (a statement
// used as a sub-query) marked as being printed while it is written.
std::u16string PPMarkedText(TLz_Node* n);

// The text of a statement that stands in the body of another: its printer's text (its pretty
// text without one), or its tokens in order when that text would lose one of them, so that the
// body around it keeps its layout. Without withSemicolon the statement's closing semicolon
// (SemiColonEnded, else its own) is left out, for the body to write.
std::u16string PPChildStatementText(TCustomSqlStatement* s, bool withSemicolon);

// ---------------------------------------------------------------------------- whole texts

// The solid tokens of a node (comments, blanks and line breaks left out) in source order, each
// once; tokens made by the grammar (no source position) last, in walking order.
std::vector<TSourceToken*> PPSolidTokens(TLz_Node* n);
// Whether text holds every solid token of the node in source order (letters compared without
// case, as the case options may change them), leaving `except` out; the first token missing or
// out of order, or nil.
TSourceToken* PPFirstMissingToken(TLz_Node* n, const std::u16string& text, TSourceToken* except = nullptr);
// The node's tokens one after the other in source order, each as its pretty text, a line started where the
// layout marks of the tokens start one and single blanks elsewhere (none inside parentheses or
// before a comma).
std::u16string PPTokenStreamText(TLz_Node* n);

// ---------------------------------------------------------------------------- statements

// Parses the statement when it is not parsed yet (no parent statement, no parse tree kept);
// answers whether it is parsed now. A statement that holds a tree without being marked parsed
// (one nested in another, read by the outer statement's parse) is not parsed again. The syntax
// errors stay in the statement's error list.
bool PPParseOnDemand(TCustomSqlStatement& s);
// The statement's closing semicolon (which some printers leave to the printer around them).
TSourceToken* PPStatementSemicolon(TCustomSqlStatement& s);
// The printed text of a statement followed by the semicolon it holds itself (one in a routine
// body ends there, and the body writes it as part of it); the text as it is without one.
std::u16string PPWithOwnSemicolon(std::u16string text, TCustomSqlStatement& s);
// The text a statement split from a script holds after the semicolon that ends it (its solid
// tokens and what stands between them, as typed), when the printed text ends with that
// semicolon; else nothing.
std::u16string PPStatementTail(TCustomSqlStatement& s, const std::u16string& text);

// A printer header includes the header of its owner class: the printer's frame tests its owner
// against that class, which it needs whole.
//
// The printer of a statement class: parses its statement on demand and, when that fails, answers
// NotParsedText (the empty text unless the printer says otherwise) with the outcome NotParsed.
// With MarksStatement the statement's InPrettyPrint is set while PrintParsed runs.
template <class TStmt, class TBase = TCustomPP>
class TStatementPP : public TNodePP<TStmt, TBase> {
public:
    explicit TStatementPP(TStmt* AOwner) : TNodePP<TStmt, TBase>(AOwner) {}

protected:
    std::u16string Print(TStmt& s) final
    {
        if (!PPParseOnDemand(s)) {
            this->SetOutcome(TPrintOutcome::NotParsed);
            return NotParsedText(s);
        }
        TPrettyPrintMark mark(MarksStatement() ? &s : nullptr);
        // What trails the last token (its line end) is not part of the statement's text; what
        // the statement holds after its semicolon (a comment and an empty statement) is. A
        // printer whose layout ends its last line itself keeps that one line break.
        const std::u16string printed = PrintParsed(s);
        std::u16string text = PPWithoutTrailingWhiteSpace(printed);
        std::u16string tail = PPStatementTail(s, text);
        if (tail.empty() && EndsWithLineBreak() && PPEndsWithLineBreak(printed))
            text += u"\r\n";
        return text + tail;
    }
    // Some families leave the semicolon to the printer of the enclosing body.
    TSourceToken* LeftToOthers(TStmt& s) override { return PPStatementSemicolon(s); }
    virtual std::u16string PrintParsed(TStmt& s) = 0;
    virtual std::u16string NotParsedText(TStmt&) { return {}; }
    virtual bool MarksStatement() const { return true; }
    // Whether the text keeps the line break its layout ends with (a body whose every statement
    // ends its line); the others end at their last token.
    virtual bool EndsWithLineBreak() const { return false; }
};

// ---------------------------------------------------------------------------- whole trees

// Asks every node of the tree below (and including) root for its printer, so that root's pretty
// text is printed throughout. Nothing on the formatting road calls it.
void PPCreatePrinters(TLz_Node* root);
