#pragma once
// Cuts SQL or PL/SQL text into a flat list of typed tokens in one pass and
// walks that list with a cursor. It knows characters, not grammar: callers use
// it to find the name before a ".", the name of a program unit, the members of
// a package specification or the query behind a grid. White space and
// comments are tokens like any other; callers skip them where they want to.

#include <QString>

#include <memory>
#include <string>
#include <vector>

// The order of the members is part of the type.
enum TSQLTokenType : int {
  ttNone,               // past the last token
  ttOpenParens,         // "("
  ttCloseParens,        // ")"
  ttWhiteSpace,         // a run of tab, line feed, carriage return and space
  ttOtherNode,          // a word, and a lone "!"
  ttSingleLineComment,  // "--" comment (value: the text after the dashes, its line break included)
  ttMultiLineComment,   // "/* */" comment, nestable (value: between the outer delimiters)
  ttString,             // single-quoted string (value: quoted, doubled quotes reduced to one)
  ttNationalString,     // never produced
  ttBracketQuotedName,  // "[...]" name (value: without brackets, "]]" reduced to "]")
  ttQuotedString,       // double-quoted name (value: quoted, doubled quotes reduced to one)
  ttComma,              // ","
  ttPeriod,             // "." not followed by a digit
  ttSemicolon,          // ";"
  ttColon,              // ":"
  ttAsterisk,           // "*"
  ttEqualsSign,         // never produced ("=" is an operator)
  ttMonetaryValue,      // "$" followed by a non-letter, with digits and one decimal point
  ttNumber,             // decimal number with optional fraction and exponent
  ttBinaryValue,        // "0x" or "0X" with hexadecimal digits
  ttOtherOperator,      // operators of one or two characters
  ttPseudoName          // "$" followed by a letter, and the rest of that word
};

class TSQLToken {
 public:
  TSQLToken(TSQLTokenType TokenType, const QString& Value) : FTokenType(TokenType), FValue(Value) {}
  TSQLTokenType TokenType() const { return FTokenType; }
  const QString& Value() const { return FValue; }

 private:
  TSQLTokenType FTokenType;
  QString FValue;
};

// The tokens of one text in source order.
class TSQLTokenList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  const TSQLToken& Items(int Index) const { return FItems[static_cast<size_t>(Index)]; }
  const TSQLToken& operator[](int Index) const { return Items(Index); }
  void Add(TSQLTokenType TokenType, const QString& Value) { FItems.emplace_back(TokenType, Value); }
  // The text ended inside a block comment, a quoted string or name or a bracket name.
  bool HasUnfinishedToken = false;

 private:
  std::vector<TSQLToken> FItems;
};

class TSQLTokenizer {
 public:
  TSQLTokenizer() = default;
  explicit TSQLTokenizer(const QString& SQL) { SetText(SQL); }

  // Tokenizes SQL into a new list (the previous one is released) and puts the cursor on the first token.
  void SetText(const QString& SQL);
  // The list of the last SetText; nullptr before the first.
  const TSQLTokenList* SQLTokenList() const { return FSQLTokenList.get(); }

  // Cursor. Next has no bound check: past the end Eof stays true.
  void Next() { ++FCursor; }
  bool Eof() const;
  QString TokenStr() const;
  // TokenStr as a single-byte string of at most 255 characters (characters
  // outside Latin-1 become "?").
  std::string ShortTokenStr() const;
  TSQLTokenType TokenType() const;
  // False at Eof. Case-insensitive comparison changes only the letters a..z.
  bool TokenStrIs(const QString& Value, bool CaseSensitive) const;

  // The one-pass tokenizing of a text (what SetText runs).
  static std::unique_ptr<TSQLTokenList> Tokenize(const QString& SQL);

 private:
  std::unique_ptr<TSQLTokenList> FSQLTokenList;
  int FCursor = 0;
};
