/*
 * Pins the exact results of the string helpers: the reversible character rotation, the small
 * clean-up routines, the completion word list and the display form of connection names. The
 * rotation is checked three ways: against fixed pairs, over the 16-bit range, and through a UTF-8
 * round trip. The tests share no state, and their only common helper builds strings from raw
 * UTF-16 units.
 */
#include "common/StringUtils.h"

#include <gtest/gtest.h>

namespace {

// Takes raw units so that control characters and lone surrogate halves, which a text literal can't
// carry cleanly, can be used as input.
QString Codes(std::initializer_list<char16_t> Units) {
  QString S;
  for (char16_t U : Units) S += QChar(U);
  return S;
}

TEST(EncodeString, RotatesByOneWithTwoRings) {
  // Each pair is checked in both directions. A unit moves up by one inside its own ring: '/'
  // (0x2F) becomes '0' (0x30), and 0xFF wraps to 0x00.
  const struct { QString Plain, Encoded; } Cases[] = {
      {QString(), QString()},
      {"abc", "bcd"},
      {"scott/tiger", "tdpuu0ujhfs"},
      {Codes({0x09, 0x0C}), Codes({0x0A, 0x0D})},  // TAB -> LF, FF -> CR
      {Codes({0xFF, 0xFE}), Codes({0x00, 0xFF})},  // the 8-bit ring
      {Codes({0x100, 0x4E16}), Codes({0x101, 0x4E17})},
      {Codes({0xFFFF}), Codes({0x100})},           // the upper ring
      {Codes({0xD7FF}), Codes({0xE000})},          // which skips the surrogates
      {Codes({0xD800, 0xDFFF}), Codes({0xD801, 0xDC00})},  // each surrogate half is a ring
      {Codes({0xDBFF, 0xDC00}), Codes({0xD800, 0xDC01})},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(EncodeString(C.Plain), C.Encoded) << C.Plain.toStdString();
    EXPECT_EQ(DecodeString(C.Encoded), C.Plain) << C.Plain.toStdString();
  }
}

TEST(EncodeString, EveryCodeRoundTripsAndEightBitStaysEightBit) {
  QString All;
  // The counter is an int because a char16_t would wrap after 0xFFFF and the loop would not end.
  for (int C = 0; C <= 0xFFFF; ++C) All += QChar(char16_t(C));
  const QString Encoded = EncodeString(All);
  EXPECT_EQ(DecodeString(Encoded), All);
  for (int C = 0; C <= 0xFF; ++C) EXPECT_LE(Encoded[C].unicode(), 0xFF);
}

TEST(EncodeString, EveryCharacterSurvivesStorageAsUtf8) {
  // Stored texts are written as UTF-8: the encoded form of every character,
  // those beyond U+FFFF included, must be valid UTF-16 to come back.
  QString All;
  for (char32_t C = 0; C <= 0x10FFFF; ++C)
    if (C < 0xD800 || C > 0xDFFF) All += QString::fromUcs4(&C, 1);
  // An unpaired surrogate would be replaced in toUtf8 and the text could not be decoded again.
  const QString Stored = QString::fromUtf8(EncodeString(All).toUtf8());
  // EXPECT_TRUE keeps a failure from printing more than a million characters.
  EXPECT_TRUE(DecodeString(Stored) == All);
}

TEST(StringRoutines, Table) {
  EXPECT_EQ(Capitalize(""), "");
  EXPECT_EQ(Capitalize("hELLO wORLD"), "Hello world");
  EXPECT_EQ(Capitalize(QString::fromUtf8("äBC")), QString::fromUtf8("Äbc"));
  EXPECT_EQ(UpperCaseASCII(QString::fromUtf8("abz_äß1")), QString::fromUtf8("ABZ_äß1"));
  EXPECT_EQ(RemoveWhiteSpace(Codes({'a', ' ', '\t', '\n', 0x0B, 0x0C, '\r', 0x85, 0xA0, 'b', 0x2003, 0x2028, 0x2029,
                                    0x3000, 'c'})),
            "abc");
  EXPECT_EQ(RemoveWhiteSpace(Codes({'a', 0x200B, 'b'})), Codes({'a', 0x200B, 'b'}));  // zero width is no space
  EXPECT_TRUE(ContainsAnyChar(" .", "my table"));
  EXPECT_FALSE(ContainsAnyChar(" .", "MY_TABLE"));
  EXPECT_FALSE(ContainsAnyChar("", "anything"));
}

TEST(StringRoutines, WordsForCompletion) {
  QStringList Words;
  const QString Longest =
      GetWordsForCompletion("select emp_no2x, Emp from EMP_TABLE; select", {"FROM", "WHERE"}, false, Words);
  EXPECT_EQ(Longest, "select");
  // Digits and underscores split words, so emp_no2x gives emp, no and x. Without case sensitivity
  // the first spelling wins: Emp is dropped after emp, and the extra FROM after from.
  EXPECT_EQ(Words, QStringList({"emp", "from", "no", "select", "TABLE", "WHERE", "x"}));
  GetWordsForCompletion("Emp emp", {"emp"}, true, Words);
  EXPECT_EQ(Words, QStringList({"Emp", "emp"}));
}

}  // namespace

TEST(StringUtils, ConnectionDisplayNames) {
  EXPECT_EQ(FormatServerName(QStringLiteral("demo")), QStringLiteral("DEMO"));
  EXPECT_EQ(FormatServerName(QStringLiteral("dbhost:1521:sid=orcl")), QStringLiteral("ORCL"));
  EXPECT_EQ(FormatServerName(QStringLiteral("dbhost:1521:sn=sales.example")), QStringLiteral("SALES.EXAMPLE"));
  // Only the server part is upper-cased; the user keeps the case it was given.
  EXPECT_EQ(FormatConnectionName(QStringLiteral("hr@dbhost:1521:sid=orcl")), QStringLiteral("hr@ORCL"));
  EXPECT_EQ(FormatConnectionName(QStringLiteral("HR@demo")), QStringLiteral("HR@DEMO"));
  EXPECT_EQ(FormatConnectionName(QStringLiteral("demo")), QStringLiteral("DEMO"));
}
