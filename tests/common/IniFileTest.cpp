/*
 * Tests the INI file class by the exact bytes it leaves on disk. A typical test writes a raw file,
 * changes it through a TBigIniFile in an inner scope, whose destructor writes the changes, and
 * then compares the bytes or reads the values with a second object. A change may touch only its
 * own line: comments, line ends, byte order marks and even bytes that cannot be decoded stay.
 * Texts that a line cannot hold are stored quoted and escaped, and must read back unchanged. Tests
 * that expect a write error call UpdateFile themselves, which raises EIniFileError.
 */
#include "TempIni.h"

#include "common/IniFile.h"
#include "common/StringUtils.h"

#include <QFileInfo>

namespace {

using IniFile = TempIniTest;

TEST_F(IniFile, KeepsLayoutAndMatchesWithoutCase) {
  WriteFile(
      "; top comment\n"
      "[Options]\n"
      "FontName = Courier New\n"
      "; keep me\n"
      "Language=de\n"
      "garbage line\n"
      "\n"
      "[Other]\n"
      "A=1\n");
  {
    // The changes reach the disk when Ini is destroyed at the closing brace, so the file may be
    // compared only after that.
    TBigIniFile Ini(IniName);
    EXPECT_EQ(Ini.ReadString("options", "FONTNAME", "x"), "Courier New");
    EXPECT_EQ(Ini.ReadString("OPTIONS", "language", "x"), "de");
    EXPECT_EQ(Ini.ReadString("Options", "Missing", "dflt"), "dflt");
    EXPECT_EQ(Ini.ReadSection("options"), QStringList({"FontName", "Language"}));
    Ini.WriteString("OPTIONS", "fontname", "Consolas");  // in place, key spelling kept
    Ini.WriteString("Options", "TabWidth", "4");         // after the last entry
    Ini.WriteString("New", "K", "v");                    // new section at the end
    Ini.DeleteKey("other", "a");
  }
  // The rewritten FontName line loses the blanks around its equals sign. TabWidth goes after
  // Language, the last real entry, and so ahead of the garbage line. [Other] keeps its header
  // although its only key is gone.
  EXPECT_EQ(ReadFile(),
            "; top comment\n"
            "[Options]\n"
            "FontName=Consolas\n"
            "; keep me\n"
            "Language=de\n"
            "TabWidth=4\n"
            "garbage line\n"
            "\n"
            "[Other]\n"
            "[New]\n"
            "K=v\n");
}

TEST_F(IniFile, EmptyValueIsNotMissing) {
  WriteFile("[S]\nEmpty=\n");
  const TBigIniFile Ini(IniName);
  EXPECT_EQ(Ini.ReadString("S", "Empty", "dflt"), "");
  EXPECT_TRUE(Ini.ValueExists("S", "Empty"));
  EXPECT_FALSE(Ini.ValueExists("S", "Other"));
}

TEST_F(IniFile, IntegerAndBooleanReading) {
  WriteFile("[S]\nNum= 42 \nAbc=abc\nEmpty=\nT=True\nF=false\nOne=1\nZero=0\nOdd=maybe\n");
  const TBigIniFile Ini(IniName);
  // Blanks around the number do not matter: "Num= 42 " gives 42.
  EXPECT_EQ(Ini.ReadInteger("S", "Num", 7), 42);
  EXPECT_EQ(Ini.ReadInteger("S", "Abc", 7), 7);
  // ReadString returns an empty value as it is, but an empty text is no number, so the default is
  // used.
  EXPECT_EQ(Ini.ReadInteger("S", "Empty", 7), 7);
  // For the four recognised words the default is the opposite of the expected result, so a reader
  // that merely returned the default would fail. Odd appears with both defaults, because an
  // unknown word must give back whichever was passed.
  const struct { const char* Key; bool Default; bool Expected; } Cases[] = {
      {"T", false, true}, {"F", true, false}, {"One", false, true},
      {"Zero", true, false}, {"Odd", true, true}, {"Odd", false, false}, {"Missing", true, true}};
  for (const auto& C : Cases) EXPECT_EQ(Ini.ReadBool("S", C.Key, C.Default), C.Expected) << C.Key;
}

TEST_F(IniFile, NewFileIsPrivateAndUnchangedFileIsNotWritten) {
  { TBigIniFile Ini(IniName); }
  // Nothing was changed, so destroying the object must not create the file.
  EXPECT_FALSE(QFileInfo::exists(IniName));
  {
    TBigIniFile Ini(IniName);
    Ini.WriteString("S", "K", "secret");
  }
  const QFileDevice::Permissions P = QFileInfo(IniName).permissions();
  EXPECT_TRUE(P.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_FALSE(P & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
}

TEST_F(IniFile, CrLfAndByteOrderMarkAreKept) {
  // The bytes C3 A4 are one letter in UTF-8. The line added below takes over the file's CR LF, and
  // the three mark bytes stay in front.
  WriteFile("\xEF\xBB\xBF[S]\r\nK=\xC3\xA4\r\n");
  {
    TBigIniFile Ini(IniName);
    EXPECT_EQ(Ini.ReadString("S", "K", ""), QString::fromUtf8("\xC3\xA4"));
    Ini.WriteString("S", "L", "x");
  }
  EXPECT_EQ(ReadFile(), "\xEF\xBB\xBF[S]\r\nK=\xC3\xA4\r\nL=x\r\n");
}

// Texts the line format cannot hold as they stand, before and after encoding.
const QString AwkwardStrings[] = {
    QString(),
    QStringLiteral("scott/tiger@orcl"),
    QStringLiteral("tab\there"),          // encodes to a line feed
    QStringLiteral("form\ffeed"),         // encodes to a carriage return
    QStringLiteral("line\r\nbreak\n"),
    QStringLiteral("[not a section]"),
    QStringLiteral(";not a comment"),
    QStringLiteral("#not a comment"),
    QStringLiteral("Z:\\path"),           // "Z" encodes to "[", "\\" to "]"
    QStringLiteral(":leading colon"),     // encodes to ";"
    QStringLiteral("  blanks around  "),
    QStringLiteral("\"quoted\""),
    QStringLiteral("!bang!"),             // encodes to a quoted-looking text
    QStringLiteral("a=b=c"),
    QStringLiteral("back\\slash\\"),
    QString::fromUtf8("Привет, 世界, ÿ"),  // 0xFF encodes to NUL
    QString(QChar(0xFFFF)),
    QString(QChar(0xFFFE)) + QChar(0xD7FF),  // encode to U+FFFF and a lone surrogate
    QString::fromUtf8("emoji 😀"),
    QString(QChar(0x7F)) + QChar(0x9F) + QChar(0x2028) + QChar(0xFEFF),
};

TEST_F(IniFile, AwkwardStringsRoundTripAsKeysAndValues) {
  // Runs the list once as plain text and once through EncodeString, since the encoding can turn
  // harmless characters into ones with a meaning in the file.
  for (bool Encode : {false, true}) {
    // Starts each pass without a file; otherwise entries of the first pass would still be there in
    // the second.
    QFile::remove(IniName);
    auto Stored = [&](const QString& S) { return Encode ? EncodeString(S) : S; };
    {
      TBigIniFile Ini(IniName);
      int N = 0;
      for (const QString& S : AwkwardStrings) {
        Ini.WriteString("Values", QString::number(N++), Stored(S));
        // N has already been raised by the line above: the second string is stored as value 1, and
        // its key entry holds "k2". The reading loop raises N in the same place, so the numbers
        // agree. The empty string is left out, as it is not tested as a key.
        if (!S.isEmpty()) Ini.WriteString("Keys", Stored(S), "k" + QString::number(N));
      }
      Ini.UpdateFile();
    }
    const TBigIniFile Ini(IniName);
    int N = 0;
    for (const QString& S : AwkwardStrings) {
      const QString Key = QString::number(N++);
      const QString Read = Ini.ReadString("Values", Key, "<missing>");
      EXPECT_EQ(Encode ? DecodeString(Read) : Read, S) << "value " << Key.toStdString() << " encode " << Encode;
      if (!S.isEmpty()) {
        EXPECT_EQ(Ini.ReadString("Keys", Stored(S), "<missing>"), "k" + QString::number(N))
            << "key " << Key.toStdString() << " encode " << Encode;
      }
    }
    // A text such as "[not a section]" that reached the file unescaped would show up here as a
    // further section.
    EXPECT_EQ(Ini.ReadSections(), QStringList({"Values", "Keys"}));
  }
}

TEST_F(IniFile, ReadsEntriesOfThePlainRotation) {
  // Lines as the plain rotation wrote them, with no escaping.
  const QString Plain[] = {QStringLiteral("scott/tiger@orcl^OraHome"), QStringLiteral("Z:\\dir\\file.sql"),
                           QStringLiteral("SELECT * FROM dual WHERE a = 'x'"), QString::fromUtf8("Grüße")};
  QByteArray Bytes = "[Connections]\n";
  int N = 0;
  // The lines are put together by hand and not by WriteString, so the reader has to cope with
  // encoded text that carries no quotes.
  for (const QString& S : Plain) Bytes += QByteArray::number(N++) + "=" + EncodeString(S).toUtf8() + "\n";
  WriteFile(Bytes);
  const TBigIniFile Ini(IniName);
  N = 0;
  for (const QString& S : Plain) EXPECT_EQ(DecodeString(Ini.ReadString("Connections", QString::number(N++), "")), S);
}

TEST_F(IniFile, EraseSectionAndUnwritableFileRaises) {
  // The names A and a count as one section, so a single EraseSection removes both blocks and only
  // [B] is left.
  WriteFile("[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n");
  {
    TBigIniFile Ini(IniName);
    Ini.EraseSection("A");
  }
  EXPECT_EQ(ReadFile(), "[B]\ny=2\n");
  // The parent folder is missing, so the write must fail. The explicit UpdateFile is what lets the
  // caller catch the error, since an exception leaving a destructor would end the program.
  TBigIniFile Bad(Dir.filePath("missing-folder/Quillet.ini"));
  Bad.WriteString("S", "K", "V");
  EXPECT_THROW(Bad.UpdateFile(), EIniFileError);
}


// Gives the low byte of each unit first, whatever the machine's own order: 'K' becomes 4B 00. It
// stops at the first zero unit, so the text cannot contain one.
QByteArray Utf16(const char16_t* S) {
  QByteArray R;
  for (; *S; ++S) {
    R += char(*S & 0xFF);
    R += char(*S >> 8);
  }
  return R;
}

// One change to an awkward file keeps every other byte, in every encoding the
// class reads, and the file reads back with the same values afterwards.
TEST_F(IniFile, OneChangeKeepsEveryOtherByte) {
  const struct {
    const char* Name;
    QByteArray Before;
    QString Section, Key, Value;
    QByteArray After;
  } Cases[] = {
      {"utf-8", "[S]\nK=caf\xC3\xA9\n", "S", "L", "w", "[S]\nK=caf\xC3\xA9\nL=w\n"},
      {"utf-8 mark, invalid bytes", "\xEF\xBB\xBF[S]\nA=\xFF\xC3(\xED\xA0\x80\n", "S", "B", "x",
       "\xEF\xBB\xBF[S]\nA=\xFF\xC3(\xED\xA0\x80\nB=x\n"},
      {"utf-8 mark, invalid bytes, value changed", "\xEF\xBB\xBF[S]\nA=\xFE\nB=1\n", "S", "B", "2",
       "\xEF\xBB\xBF[S]\nA=\xFE\nB=2\n"},
      {"latin-1 with a NUL", QByteArray("A\0\xE9", 3), "S", "K", "v", QByteArray("A\0\xE9\n[S]\nK=v\n", 12)},
      {"latin-1 value", "[S]\nK=caf\xE9\n", "S", "K", QString::fromUtf8("\xC3\xBC\xE2\x82\xAC"),
       "[S]\nK=\"\xFC\\u20ac\"\n"},
      {"utf-16, mark, odd length", QByteArray("\xFF\xFE", 2) + Utf16(u"[S]\r\nK=v\r\n") + "A", "S", "L", "w",
       QByteArray("\xFF\xFE", 2) + Utf16(u"[S]\r\nK=v\r\nL=w\r\n") + "A"},
      {"utf-16 without mark", Utf16(u"[S]\nK=v\n"), "S", "K", "x", Utf16(u"[S]\nK=x\n")},
      {"utf-16, lone surrogate kept", QByteArray("\xFF\xFE", 2) + Utf16(u"[S]\nK=\xD800!\n"), "T", "L", "w",
       QByteArray("\xFF\xFE", 2) + Utf16(u"[S]\nK=\xD800!\n[T]\nL=w\n")},
      {"CR at the end, no LF", "[S]\nK=v\n[T]\nX=1\r", "S", "L", "w", "[S]\nK=v\nL=w\n[T]\nX=1\r"},
      {"CR at the end, line follows", "[S]\nK=v\r", "S", "L", "w", "[S]\nK=v\r\r\nL=w\n"},
      {"mixed line ends", "[S]\r\nA=1\nB=2\r\n", "S", "A", "9", "[S]\r\nA=9\nB=2\r\n"},
      {"no final line end", "[S]\nA=1", "S", "A", "2", "[S]\nA=2"},
      {"section with a line break", "", "a\nb", "K", "v", "[\"a\\nb\"]\nK=v\n"},
      {"section with a lone surrogate", "", QString(QChar(0xD800)) + "x", "K", "v", "[\"\\ud800x\"]\nK=v\n"},
  };
  for (const auto& C : Cases) {
    QFile::remove(IniName);
    // The last two cases have no bytes to begin with and start without a file.
    if (!C.Before.isEmpty()) WriteFile(C.Before);
    // Holds the other entries as section/key=value, read before the change. The entry about to be
    // written is left out, as its value may differ afterwards.
    QStringList Before;
    {
      TBigIniFile Ini(IniName);
      for (const QString& S : Ini.ReadSections())
        for (const QString& K : Ini.ReadSection(S))
          if (!(S == C.Section && K == C.Key)) Before << S + "/" + K + "=" + Ini.ReadString(S, K, {});
      Ini.WriteString(C.Section, C.Key, C.Value);
    }
    EXPECT_EQ(ReadFile(), C.After) << C.Name;
    const TBigIniFile Ini(IniName);
    // Read by a new object, so this also proves that the escapes turn back into the string that
    // was written.
    EXPECT_EQ(Ini.ReadString(C.Section, C.Key, "<missing>"), C.Value) << C.Name;
    for (const QString& Line : Before) {
      // Cuts at the first slash and then at the first equals sign, so "S/K=a=b" gives S and K.
      // Section names with a slash or keys with an equals sign would not work here. Values may
      // hold both, because the whole line is compared.
      const QString S = Line.section('/', 0, 0), K = Line.section('/', 1).section('=', 0, 0);
      EXPECT_EQ(S + "/" + K + "=" + Ini.ReadString(S, K, "<missing>"), Line) << C.Name;
    }
  }
}

}  // namespace
