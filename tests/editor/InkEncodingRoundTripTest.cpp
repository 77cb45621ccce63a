/*
 * Loads raw byte sequences into a TInkEditStringList, then saves them back and compares the bytes.
 * Load returns the encoding that the list detected, and the parameterised test passes it to Save,
 * so detection and writing are checked as a pair. The single tests go further and edit a line
 * first, which forces the list to write changed text while still keeping bytes that do not decode
 * cleanly.
 */
#include "editor/InkEditStringList.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

struct AwkwardFile {
  const char* Name;
  QByteArray Bytes;
  TInkTextEncoding Encoding;
};

// Takes ints so that values above 0x7F need no cast at the call; the length comes from the list,
// so zero bytes inside UTF-16 text are kept.
QByteArray B(std::initializer_list<int> bytes) {
  QByteArray r;
  for (int b : bytes) r.append(static_cast<char>(b));
  return r;
}

TInkTextEncoding Load(TInkEditStringList& L, const QByteArray& Bytes) {
  QBuffer in;
  in.setData(Bytes);
  in.open(QIODevice::ReadOnly);
  return L.LoadFromStream(in);
}

QByteArray Save(const TInkEditStringList& L, TInkTextEncoding Encoding) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  L.SaveToStream(out, Encoding);
  return out.data();
}

class EncodingRoundTrip : public testing::TestWithParam<AwkwardFile> {};

TEST_P(EncodingRoundTrip, UneditedSaveGivesTheSameBytes) {
  TInkEditStringList L;
  const TInkTextEncoding enc = Load(L, GetParam().Bytes);
  EXPECT_EQ(static_cast<int>(enc), static_cast<int>(GetParam().Encoding));
  // Compared as spaced hex text, so a failure prints readable bytes.
  EXPECT_EQ(Save(L, enc).toHex(' ').toStdString(), GetParam().Bytes.toHex(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncodingRoundTrip,
    testing::Values(
        AwkwardFile{"InvalidUtf8AfterValid", B({0xC3, 0xA9, 0xE9, 0x0A}), TInkTextEncoding::Ansi},
        AwkwardFile{"DoubledUtf8Bom", B({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 'a', 0x0D, 0x0A}), TInkTextEncoding::UTF8BOM},
        AwkwardFile{"DoubledUtf16Bom", B({0xFF, 0xFE, 0xFF, 0xFE, 'a', 0}), TInkTextEncoding::UTF16LE},
        AwkwardFile{"OddLengthUtf16", B({0xFF, 0xFE, 'A', 0, 'B', 0, 'C'}), TInkTextEncoding::UTF16LE},
        AwkwardFile{"OddLengthUtf16BE", B({0xFE, 0xFF, 0, 'A', 0x42}), TInkTextEncoding::UTF16BE},
        AwkwardFile{"MixedLineBreaks", QByteArray("a\r\nb\nc\rd\n\r\ne"), TInkTextEncoding::Ansi},
        AwkwardFile{"Cp1252WithUndefinedBytes", B({0x80, ' ', 0xE9, 0x81, 0x8D, 0x9D, 0x0D, 0x0A}),
                    TInkTextEncoding::Ansi},
        AwkwardFile{"ValidUtf8NoFinalBreak", QByteArray("caf\xC3\xA9\r\nna\xC3\xAFve"), TInkTextEncoding::UTF8}),
    [](const testing::TestParamInfo<AwkwardFile>& I) { return std::string(I.param.Name); });

TEST(EncodingRoundTrip, InvalidUtf8LaterIsReadAsAnsiAndSurvivesAnEdit) {
  TInkEditStringList L;
  // C3 A9 alone would be valid UTF-8, but E9 opens a three-byte sequence that 0A cannot continue,
  // so the whole text falls back to Ansi.
  ASSERT_EQ(Load(L, B({0xC3, 0xA9, 0xE9, 0x0A})), TInkTextEncoding::Ansi);
  L.Add(QStringLiteral("x"));
  // Checks the prefix alone, because the added line puts further bytes behind it.
  EXPECT_TRUE(Save(L, TInkTextEncoding::Ansi).startsWith(B({0xC3, 0xA9, 0xE9})));
}

TEST(EncodingRoundTrip, ByteOrderMarkAfterTheMarkIsText) {
  TInkEditStringList L;
  Load(L, B({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 'a'}));
  EXPECT_EQ(L.Get(0), QString(QChar(0xFEFF)) + QLatin1Char('a'));
  TInkEditStringList U;
  Load(U, B({0xFF, 0xFE, 0xFF, 0xFE, 'a', 0}));
  EXPECT_EQ(U.Get(0), QString(QChar(0xFEFF)) + QLatin1Char('a'));
  // An edited document keeps the second mark too.
  U.Put(0, U.Get(0) + QLatin1Char('b'));
  EXPECT_EQ(Save(U, TInkTextEncoding::UTF16LE), B({0xFF, 0xFE, 0xFF, 0xFE, 'a', 0, 'b', 0}));
}

TEST(EncodingRoundTrip, OddUtf16TailIsKeptAfterAnEdit) {
  TInkEditStringList L;
  Load(L, B({0xFF, 0xFE, 'A', 0, 'C'}));
  L.Put(0, QStringLiteral("AB"));
  // The lone byte 'C' is half a UTF-16 unit and belongs to no line, so it must still follow the
  // new text.
  EXPECT_EQ(Save(L, TInkTextEncoding::UTF16LE), B({0xFF, 0xFE, 'A', 0, 'B', 0, 'C'}));
}

}  // namespace
