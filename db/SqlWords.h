#pragma once
// The words of a text as the library's Oracle scanner reads them, for the
// engine's readers that need names, literals or binds but no parse: bind
// variable names, script splitting, the DDL handlers, the name parts of a part
// of a syntax view, a quick look at which words a text holds. Internal to the
// engine (it names the library's public view).
#include "tidewell/SyntaxView.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace oradb {

using tidewell::SyntaxSpan;
using tidewell::SyntaxWord;
using tidewell::WordKind;

// The words of a text, blanks and comments left out; spans index the text.
std::vector<SyntaxWord> WordsOf(const QString& sql);

inline QStringView TextOf(const QString& sql, SyntaxSpan s) { return QStringView(sql).mid(s.begin, s.end - s.begin); }

// The name the engine knows a written name by: an unquoted one upper-cased,
// a quoted one without its quotes ("" read as ").
QString NameOf(QStringView written);

inline bool IsName(const SyntaxWord& w) { return w.kind == WordKind::Name || w.kind == WordKind::QuotedName; }
// An unquoted word, case-insensitively.
bool IsWord(const QString& sql, const SyntaxWord& w, const char* word);
// A symbol as written ("(", ".", "=").
bool IsSymbol(const QString& sql, const SyntaxWord& w, const char* symbol);

// A text with its words, read by index; a look past either end reads no word
// (an empty symbol at the edge), so a reader never leaves the list.
class WordText {
public:
  explicit WordText(QString text) : fText(std::move(text)), fWords(WordsOf(fText)) {}

  const QString& Text() const { return fText; }
  int Count() const { return int(fWords.size()); }
  bool Empty() const { return fWords.empty(); }
  WordKind Kind(int k) const { return inside(k) ? fWords[size_t(k)].kind : WordKind::Symbol; }
  QStringView At(int k) const { return inside(k) ? TextOf(fText, fWords[size_t(k)].span) : QStringView(); }
  int Begin(int k) const { return inside(k) ? fWords[size_t(k)].span.begin : edge(k); }
  int End(int k) const { return inside(k) ? fWords[size_t(k)].span.end : edge(k); }
  bool IsName(int k) const { return inside(k) && oradb::IsName(fWords[size_t(k)]); }
  bool IsWord(int k, const char* word) const { return inside(k) && oradb::IsWord(fText, fWords[size_t(k)], word); }
  bool IsSymbol(int k, const char* symbol) const { return inside(k) && oradb::IsSymbol(fText, fWords[size_t(k)], symbol); }
  QString Name(int k) const { return NameOf(At(k)); }
  QString Str(int k) const { return At(k).toString(); }
  int Length(int k) const { return End(k) - Begin(k); }
  // An operator: a symbol other than ( ) , . ;
  bool IsOperator(int k) const {
    return Kind(k) == WordKind::Symbol && inside(k) && !IsSymbol(k, "(") && !IsSymbol(k, ")") && !IsSymbol(k, ",") &&
           !IsSymbol(k, ".") && !IsSymbol(k, ";");
  }
  // The index of the ")" closing the "(" at open; -1 when none does.
  int Closing(int open) const {
    int depth = 0;
    for (int k = open; k < Count(); ++k) {
      if (IsSymbol(k, "(")) ++depth;
      else if (IsSymbol(k, ")") && --depth == 0) return k;
    }
    return -1;
  }
  // The first `word` from `from` on that no bracket opened after `from` holds; Count() when none.
  int TopLevelWord(int from, const char* word) const {
    int depth = 0;
    for (int k = from; k < Count(); ++k) {
      if (IsSymbol(k, "(")) ++depth;
      else if (IsSymbol(k, ")")) --depth;
      else if (depth == 0 && IsWord(k, word)) return k;
    }
    return Count();
  }
  // For index loops over the words in size_t.
  size_t size() const { return fWords.size(); }
  bool empty() const { return fWords.empty(); }
  // Leaves the last word out (a closing ";" or "/").
  void DropLast() {
    if (!fWords.empty()) fWords.pop_back();
  }

private:
  bool inside(int k) const { return k >= 0 && k < Count(); }
  int edge(int k) const { return fWords.empty() ? 0 : k < 0 ? fWords.front().span.begin : fWords.back().span.end; }

  QString fText;
  std::vector<SyntaxWord> fWords;
};

// The names a text's words give (as NameOf), in order, repeats included.
std::vector<QString> NamesIn(const QString& text);

// Distinct bind variable names (":name", ":1") of a statement or script in
// order of appearance, upper-cased, without the colon.
std::vector<QString> BindNames(const QString& text);

}  // namespace oradb
