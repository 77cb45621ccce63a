/*
 * Turns the source text of a package into a flat list of members with kind, image, caret position
 * and parameters. ScanPackageSource walks the lines, strips comments, hands the first two words of
 * a line to Classify and, for procedures, functions and types, the text after the name to
 * ScanParameters. Two flags carry state from line to line: one for an open block comment, one for
 * a declaration whose semicolon has not come yet. No state outlives a call.
 */
#include "schema/PackageOutline.h"

#include "texttools/SQLTokenizer.h"

#include <QRegularExpression>

namespace {

void SkipWhiteSpace(TSQLTokenizer& T) {
  while (!T.Eof() && T.TokenType() == ttWhiteSpace) T.Next();
}

// The kind of a cleaned line: name, kind word and image; empty name for none.
struct TKind {
  QString Name, Word;
  int Image = 0;
};

// First must arrive in upper case; Following keeps the case of the source because it can become
// the name. CONSTANT and EXCEPTION are tested early because there the name leads the line: LIMIT
// CONSTANT NUMBER gives the name LIMIT. A body yields procedures and functions only, while in a
// head a word that matches no other rule counts as a variable.
TKind Classify(const QString& First, const QString& Following, bool Body) {
  const QString F = Following.toUpper();
  if (!Body) {
    if (First == QStringLiteral("PACKAGE") || First == QStringLiteral("PRAGMA") || First == QStringLiteral("END") ||
        First == QStringLiteral("IS") || First == QStringLiteral("AS"))
      return {};
    if (F == QStringLiteral("CONSTANT")) return {First, QStringLiteral("CONSTANT"), 241};
    if (F == QStringLiteral("EXCEPTION")) return {First, QStringLiteral("EXCEPTION"), 242};
    if (First == QStringLiteral("TYPE")) return {Following, QStringLiteral("TYPE"), 243};
  }
  if (First == QStringLiteral("PROCEDURE")) return {Following, QStringLiteral("PROCEDURE"), 240};
  if (First == QStringLiteral("FUNCTION")) return {Following, QStringLiteral("FUNCTION"), 239};
  if (Body) return {};
  if (First == QStringLiteral("CURSOR")) return {Following, QStringLiteral("CURSOR"), 244};
  return {First, First, 245};
}

// The parameters and return type after the name of a procedure, function or type.
void ScanParameters(const QString& R, TOutlineMember& M) {
  TSQLTokenizer T(R);
  while (!T.Eof() && (T.TokenType() == ttWhiteSpace || T.TokenType() == ttOpenParens)) T.Next();
  if (T.TokenStrIs(QStringLiteral("AS"), true)) return;
  QString Q;
  bool Return = false;
  // For FUNCTION F(A IN NUMBER) RETURN NUMBER; the text starts at A, the closing bracket stores "A
  // IN NUMBER", and RETURN makes the node text "F: NUMBER". Whatever is left in Q at the end is
  // dropped.
  while (!T.Eof()) {
    if (!Return && T.TokenStrIs(QStringLiteral("RETURN"), false)) {
      Return = true;
      T.Next();
      SkipWhiteSpace(T);
      M.NodeText += QStringLiteral(": ") + T.TokenStr();
    }
    if (T.Eof()) break;
    if (T.TokenType() == ttColon)
      Q += QStringLiteral(" :");
    else if (T.TokenStr() == QStringLiteral("="))
      Q += QStringLiteral("=");
    else
      Q = (Q + QLatin1Char(' ') + T.TokenStr()).trimmed();
    T.Next();
    SkipWhiteSpace(T);
    if (!T.Eof() && (T.TokenType() == ttComma || T.TokenType() == ttCloseParens)) {
      QString P = Q;
      const int Dot = int(P.indexOf(QStringLiteral(" . ")));
      // Tokens are joined with blanks, which pulls a qualified name apart; this closes up the
      // first dot again.
      if (Dot >= 0) P.replace(Dot, 3, QStringLiteral("."));
      M.Parameters << P.trimmed();
      Q.clear();
      T.Next();
    }
  }
}

}  // namespace

TPackageOutline ScanPackageSource(const QString& Source, bool Body) {
  TPackageOutline Result;
  const QStringList Lines = Source.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  if (!Lines.isEmpty()) {
    TSQLTokenizer T(Lines.first());
    for (; !T.Eof(); T.Next())
      if (T.TokenStrIs(QStringLiteral("WRAPPED"), false)) {
        Result.Wrapped = true;
        return Result;
      }
  }
  bool InComment = false, InDeclaration = false;
  for (int I = 0; I < Lines.size(); ++I) {
    const QString& Line = Lines[I];
    if (Line.trimmed().isEmpty()) continue;
    QString W = Line;
    if (InComment && !W.contains(QStringLiteral("*/"))) continue;
    if (W.contains(QLatin1Char(';'))) InDeclaration = false;
    if (InComment) {
      W = W.mid(W.indexOf(QStringLiteral("*/")) + 2);
      InComment = false;
    }
    if (W.contains(QStringLiteral("--"))) W = W.left(W.indexOf(QStringLiteral("--")));
    if (W.contains(QStringLiteral("/*"))) {
      if (!W.contains(QStringLiteral("*/"))) InComment = true;
      W = W.left(W.indexOf(QStringLiteral("/*")));
    }
    TSQLTokenizer T(W);
    SkipWhiteSpace(T);
    const QString First = T.TokenStr().toUpper();
    if (!T.Eof()) T.Next();
    SkipWhiteSpace(T);
    const QString Following = T.TokenStr();
    if (InDeclaration || First.isEmpty()) continue;
    const TKind K = Classify(First, Following, Body);
    if (K.Name.isEmpty()) continue;
    InDeclaration = !Line.contains(QLatin1Char(';'));
    TOutlineMember M;
    M.NodeText = K.Name;
    M.SourceType = K.Word;
    M.ImageIndex = K.Image;
    // The name of a procedure, function, type or cursor follows its kind word:
    // search after that word, so PROCEDURE PROC finds PROC, not PROCEDURE.
    const bool NameFollows = K.Name == Following;
    auto NameAt = [&](const QString& Text) {
      int From = 0;
      if (NameFollows) {
        while (From < Text.size() && Text[From].isSpace()) ++From;
        From += int(First.size());
      }
      return int(Text.indexOf(K.Name, From));
    };
    // With two leading blanks, "  PROCEDURE PROC;" is searched from index 2 + 9 = 11, finds PROC
    // at 12 and gives column 13. A name that is not found gives -1 + 1 = 0.
    M.CaretX = NameAt(Line) + 1;
    M.CaretY = I + 1;
    if (K.Word == QStringLiteral("FUNCTION") || K.Word == QStringLiteral("PROCEDURE") ||
        K.Word == QStringLiteral("TYPE")) {
      InDeclaration = false;
      const int At = NameAt(W);
      QString R = At < 0 ? QString() : W.mid(At + K.Name.size() + 1);
      if (I + 1 < Lines.size() && !Lines[I + 1].startsWith(QStringLiteral("IS")) && !Line.contains(QLatin1Char(';'))) {
        while (I + 1 < Lines.size()) {
          // This also advances the outer loop, so joined lines are not classified as members of
          // their own.
          ++I;
          R += Lines[I];
          if (Lines[I].contains(QLatin1Char(';'))) break;
        }
      }
      R = R.trimmed();
      if (!R.isEmpty()) ScanParameters(R, M);
    }
    Result.Members.push_back(M);
  }
  return Result;
}
