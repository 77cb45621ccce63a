/*
 * Provides text helpers that work on UTF-16 code units, with a reversible shift for stored texts
 * at their head. EncodeString and DecodeString run the same loop in opposite directions, mapping
 * each unit separately, so a text keeps its length. The rest build word lists, fill message texts
 * and shorten server names for display; none keeps state between calls.
 */
#include "common/StringUtils.h"

#include <QLocale>

#include <algorithm>

namespace {

constexpr char16_t KOffset = 1;

// Moves C by the offset inside the ring [First, First + Size).
char16_t Turn(char16_t C, char16_t First, unsigned Size, bool Up) {
  // Going down adds Size - 1 instead of subtracting 1, which keeps the unsigned sum from falling
  // below zero: 0 in a ring of 256 gives 255 % 256 = 255, and up again (255 + 1) % 256 = 0.
  return char16_t(First + (unsigned(C - First) + (Up ? KOffset : Size - KOffset)) % Size);
}

char16_t Rotate(char16_t C, bool Up) {
  if (C <= 0xFF) return Turn(C, 0, 0x100, Up);
  // Surrogates turn among their own halves, so a pair stays a pair and the
  // encoded text of any character survives being stored as UTF-8.
  if (C >= 0xD800 && C <= 0xDBFF) return Turn(C, 0xD800, 0x400, Up);
  if (C >= 0xDC00 && C <= 0xDFFF) return Turn(C, 0xDC00, 0x400, Up);
  // The other codes from 256 on form one ring that skips the surrogates.
  constexpr unsigned KSurrogates = 0x800;
  const unsigned Ring = 0x10000 - 0x100 - KSurrogates;
  const unsigned Pos = C < 0xD800 ? C - 0x100u : C - 0x100u - KSurrogates;
  const unsigned Moved = (Pos + (Up ? KOffset : Ring - KOffset)) % Ring;
  // Closes the gap again: 0xD7FF has position 0xD6FF, moves up to 0xD700, which is not below
  // 0xD700, and so becomes 0x100 + 0xD700 + 0x800 = 0xE000.
  return char16_t(Moved < 0xD800 - 0x100 ? 0x100 + Moved : 0x100 + Moved + KSurrogates);
}

QString RotateAll(const QString& Text, bool Up) {
  // Left unfilled here because the loop writes every position.
  QString R(Text.size(), Qt::Uninitialized);
  for (qsizetype I = 0; I < Text.size(); ++I) R[I] = QChar(Rotate(Text[I].unicode(), Up));
  return R;
}

bool IsWhiteSpace(QChar C) {
  const char16_t U = C.unicode();
  if (U <= 0xFF) return U == 0x20 || (U >= 0x09 && U <= 0x0D) || U == 0x85 || U == 0xA0;
  const QChar::Category Cat = C.category();
  return Cat == QChar::Separator_Space || Cat == QChar::Separator_Line || Cat == QChar::Separator_Paragraph;
}

}  // namespace

QString EncodeString(const QString& Text) { return RotateAll(Text, true); }

QString DecodeString(const QString& Text) { return RotateAll(Text, false); }

QString Capitalize(const QString& Text) {
  if (Text.isEmpty()) return Text;
  const QLocale L;
  // The first character may be half of a surrogate pair: take the whole pair.
  const qsizetype First = Text.size() > 1 && Text[0].isHighSurrogate() && Text[1].isLowSurrogate() ? 2 : 1;
  return L.toUpper(Text.left(First)) + L.toLower(Text.mid(First));
}

QString UpperCaseASCII(const QString& Text) {
  QString R = Text;
  for (QChar& C : R)
    if (C >= u'a' && C <= u'z') C = QChar(C.unicode() - 32);
  return R;
}

QString RemoveWhiteSpace(const QString& Text) {
  QString R;
  R.reserve(Text.size());
  for (QChar C : Text)
    if (!IsWhiteSpace(C)) R += C;
  return R;
}

bool ContainsAnyChar(const QString& Chars, const QString& Text) {
  return std::any_of(Chars.begin(), Chars.end(), [&](QChar C) { return Text.contains(C); });
}

QString GetWordsForCompletion(const QString& Text, const QStringList& Keywords, bool CaseSensitive,
                              QStringList& Words) {
  const Qt::CaseSensitivity Cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  Words.clear();
  QString Longest;
  auto Add = [&](const QString& W) {
    // The first spelling wins: without case, "Foo foo" adds only "Foo", and words of the text come
    // before keywords.
    if (!W.isEmpty() && !Words.contains(W, Cs)) Words << W;
  };
  qsizetype I = 0;
  while (I < Text.size()) {
    // Digits and underscores end a word, so "tab1_x" gives "tab" and "x".
    if (!Text[I].isLetter()) {
      ++I;
      continue;
    }
    const qsizetype Start = I;
    while (I < Text.size() && Text[I].isLetter()) ++I;
    const QString W = Text.mid(Start, I - Start);
    if (W.size() > Longest.size()) Longest = W;
    Add(W);
  }
  for (const QString& K : Keywords) Add(K);
  Words.sort(Cs);
  return Longest;
}

QString Format(const QString& Fmt, const QStringList& Args) {
  QString R;
  qsizetype Next = 0;
  for (qsizetype I = 0; I < Fmt.size(); ++I) {
    if (Fmt[I] == u'%' && I + 1 < Fmt.size()) {
      const QChar K = Fmt[I + 1];
      if (K == u'%') {
        R += u'%';
        ++I;
        continue;
      }
      if ((K == u's' || K == u'd') && Next < Args.size()) {
        R += Args[Next++];
        ++I;
        continue;
      }
    }
    // Also reached by a place with no argument left: the "%" is copied here and its letter in the
    // next round.
    R += Fmt[I];
  }
  return R;
}

QString FormatServerName(const QString& Server) {
  QString Rest = Server.toUpper();
  const qsizetype Colon = Rest.lastIndexOf(QLatin1Char(':'));
  if (Colon >= 0) Rest = Rest.mid(Colon + 1);
  const qsizetype Eq = Rest.indexOf(QLatin1Char('='));
  if (Eq >= 0) Rest = Rest.mid(Eq + 1);
  return Rest;
}

QString FormatConnectionName(const QString& Text) {
  const qsizetype At = Text.indexOf(QLatin1Char('@'));
  if (At < 0) return FormatServerName(Text);
  // Splits at the first "@": "hr@host:1521:sid=orcl" becomes "hr@ORCL".
  return Text.left(At + 1) + FormatServerName(Text.mid(At + 1));
}
