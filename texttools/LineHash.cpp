/*
 * Turns text lines into integers so that a comparison of lines becomes a comparison of numbers.
 * HashLines shares its two maps between both lists, so within one call two lines get the same
 * value exactly when their normalised texts are equal. A value moved by a collision depends on the
 * lines met before it, so it can differ from HashLine's result or from another call's.
 */
#include "texttools/LineHash.h"

#include "common/StringUtils.h"

#include <QHash>

namespace {

// Letters outside A to Z keep their case and so still differ.
QString LowerCaseASCII(const QString& Text) {
  QString Result = Text;
  for (QChar& C : Result)
    if (C >= QLatin1Char('A') && C <= QLatin1Char('Z')) C = QChar(C.unicode() + 32);
  return Result;
}

std::uint32_t Fnv1a(const QString& Text) {
  std::uint32_t Hash = 2166136261u;
  for (QChar C : Text) {
    Hash ^= C.unicode();
    Hash *= 16777619u;
  }
  return Hash;
}

}  // namespace

QString CompareTextOfLine(const QString& Line, bool IgnoreCase, bool IgnoreBlanks) {
  QString Text = IgnoreBlanks ? RemoveWhiteSpace(Line) : Line;
  return IgnoreCase ? LowerCaseASCII(Text) : Text;
}

std::uint32_t HashLine(const QString& Line, bool IgnoreCase, bool IgnoreBlanks) {
  return Fnv1a(CompareTextOfLine(Line, IgnoreCase, IgnoreBlanks));
}

void HashLines(const QStringList& Left, const QStringList& Right, bool IgnoreCase, bool IgnoreBlanks,
               std::vector<std::int32_t>& LeftHashes, std::vector<std::int32_t>& RightHashes) {
  QHash<QString, std::uint32_t> ValueOfText;
  QHash<std::uint32_t, QString> TextOfValue;
  auto ValueOf = [&](const QString& Line) {
    const QString Text = CompareTextOfLine(Line, IgnoreCase, IgnoreBlanks);
    if (auto It = ValueOfText.constFind(Text); It != ValueOfText.cend()) return *It;
    std::uint32_t Value = Fnv1a(Text);
    // A collision with a different text: take the next free value.
    while (TextOfValue.contains(Value)) ++Value;
    ValueOfText.insert(Text, Value);
    TextOfValue.insert(Value, Text);
    return Value;
  };
  LeftHashes.clear();
  RightHashes.clear();
  LeftHashes.reserve(static_cast<size_t>(Left.size()));
  RightHashes.reserve(static_cast<size_t>(Right.size()));
  // The cast maps values one to one, 4294967295 to -1 for example, so equality survives it.
  for (const QString& L : Left) LeftHashes.push_back(static_cast<std::int32_t>(ValueOf(L)));
  for (const QString& R : Right) RightHashes.push_back(static_cast<std::int32_t>(ValueOf(R)));
}
