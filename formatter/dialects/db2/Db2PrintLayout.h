// The layout pieces the DB2 printers share (Db2Printers.cpp defines them).
#pragma once

#include <string>

class TCustomSqlStatement;
class TLzStatementList;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

namespace Db2Layout {

int IndentLen();
// X on the next line, IndentLen blanks in, its further lines as far in.
void Block(std::u16string& t, const std::u16string& x);
// A blank and X, its further lines under its first character.
void Aligned(std::u16string& t, const std::u16string& x);
// The text ended by a line break, then x.
void NewLine(std::u16string& t, const std::u16string& x);
// A child statement's text (its printer's once it has one).
std::u16string Child(TCustomSqlStatement* s);
// The statements of a body one a line.
std::u16string StatementList(TLzStatementList* body);
// The items of a list, each directly after the separator before it, each placed where it starts.
std::u16string Stacked(TLz_List* list);
// The label before a statement and a blank; the end label after a blank.
std::u16string Label(TLz_Node* n);
void EndLabel(std::u16string& s, TLz_Node* n);
// A holder's words token1 .. token3 joined by blanks.
std::u16string HolderWords(TLz_DummyNode* d);
std::u16string Semicolon(TCustomSqlStatement& s);

}  // namespace Db2Layout
