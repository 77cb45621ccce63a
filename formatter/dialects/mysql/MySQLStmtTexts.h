// How a statement of MySQL stored code writes itself out. One composition per statement class
// serves two readers: the statement's description (its tokens, nodes and child statements as
// their plain texts, each child its own description) and its printer (their pretty texts, each
// child its printer's text). The style decides which texts the composition reads.
#pragma once

#include <string>

class TCustomSqlStatement;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLz_TypeName;
class TLzStatementList;
class TSourceToken;

class TMySQLTextStyle {
public:
    explicit TMySQLTextStyle(bool pretty) : fPretty(pretty) {}
    bool Pretty() const { return fPretty; }

    std::u16string Tok(TSourceToken* t) const;
    // " word" when the word is there, nothing otherwise.
    std::u16string Spaced(TSourceToken* t) const;
    std::u16string Node(TLz_Node* n) const;
    // A data type with the words it keeps as raw tokens (UNSIGNED, ZEROFILL, a character set,
    // ENUM and SET values).
    std::u16string Type(TLz_TypeName* type) const;
    // A child statement's text, ending with its ";" when it has one.
    std::u16string Stmt(TCustomSqlStatement* s) const;
    // The statement's ";" (for a printer, also the one a statement split from a script ends with).
    std::u16string Semicolon(TCustomSqlStatement* s) const;
    // The statements of a body on consecutive lines.
    std::u16string Join(TLzStatementList& body) const;
    std::u16string JoinNodes(TLz_List* body) const;
    // A routine's parameters as their separators give them, on one line.
    std::u16string Params(TLz_List* params) const;
    // The words of a clause node (token1 ... token3) one blank apart.
    std::u16string Words(TLz_DummyNode* n) const;
    // The words a statement kept as its words (SET, SHOW, CALL ...) with the source text between
    // them: blanks, line breaks and comments as written.
    std::u16string RawStatement(TLz_Node* n) const;

private:
    bool fPretty;
};

// New line: the text gets a trailing line break.
void MySQLNewLine(std::u16string& t);
// X placed where it starts on the current line, its further lines under its first character.
void MySQLHang(std::u16string& t, const std::u16string& x);
// A nested body: new line, two blanks, the body two columns in.
void MySQLNested(std::u16string& t, const std::u16string& body);
