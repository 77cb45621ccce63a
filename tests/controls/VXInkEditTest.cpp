/*
 * Sends files through TVXInkEdit and compares the bytes on disk, so that encoding, line breaks
 * and, after a failed save, the old content are all held to. Encoding() is empty until a file has
 * been loaded or saved, and a save may change it when the text no longer fits. The later tests
 * check the colours of the highlighter and the editor under the platform look and under a
 * temporary style sheet. The active style outlives a test, so those tests set "Windows" again at
 * their end.
 */
#include <gtest/gtest.h>

#include "controls/VXInkEdit.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString& Name) {
  QFile F(Name);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void WriteAll(const QString& Name, const QByteArray& Bytes) {
  QFile F(Name);
  // A failure here leaves only this helper, not the calling test. The file is flushed and closed
  // when F goes out of scope, before an editor reads it.
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(Bytes);
}

TEST(VXInkEdit, DocumentsAreWrittenBackInTheEncodingTheyWereReadIn) {
  // The first byte above 127 follows 20002 ASCII bytes, so a look at the start alone would give
  // Ansi, as for the plain ASCII case.
  const QByteArray LateUtf8 = QByteArray(20000, 'a') + "\r\n\xC3\xBC\r\n";
  const struct {
    const char* Name;
    // The UTF-16 case states its length, 12 bytes with the mark, because its zero bytes would
    // otherwise end the string early.
    QByteArray Bytes;
    TInkTextEncoding Encoding;
  } Cases[] = {
      {"utf8", "select '\xC3\xBC' from dual;\r\n", TInkTextEncoding::UTF8},
      {"utf8bom", "\xEF\xBB\xBFselect '\xC3\xBC';\r\n", TInkTextEncoding::UTF8BOM},
      {"utf16le", QByteArray("\xFF\xFEs\0e\0\xFC\0\r\0\n\0", 12), TInkTextEncoding::UTF16LE},
      {"ascii", "select 1 from dual;\r\n", TInkTextEncoding::Ansi},
      {"late utf8", LateUtf8, TInkTextEncoding::UTF8},  // judged on the whole file
  };
  QTemporaryDir Dir;
  for (const auto& C : Cases) {
    const QString In = Dir.filePath(QStringLiteral("in.sql")), Out = Dir.filePath(QStringLiteral("out.sql"));
    WriteAll(In, C.Bytes);
    TVXInkEdit Edit;
    Edit.LoadFromFile(In);
    ASSERT_TRUE(Edit.Encoding().has_value()) << C.Name;
    EXPECT_EQ(*Edit.Encoding(), C.Encoding) << C.Name;
    // Loading and decoding must not mark a line as changed.
    for (int I = 0; I < Edit.Lines().Count(); ++I) EXPECT_EQ(Edit.Lines().GetAttributes(I)->aLineState, lsNone) << C.Name;
    Edit.SaveToFile(Out);
    EXPECT_EQ(ReadAll(Out), C.Bytes) << C.Name;
  }
}

TEST(VXInkEdit, TypedTextIsNeverWrittenAsQuestionMarks) {
  // Cyrillic letters and a euro sign. The code page of these cases holds the euro but not the
  // letters, so the case that adds the euro alone can stay Ansi.
  const QString Typed = QString::fromUtf8("-- \xD0\x96\xD1\x83\xD0\xBA \xE2\x82\xAC");
  const struct {
    const char* Name;
    QByteArray Original;  // null: a new document, never loaded
    QString Added;
    // The encoding after the save. A new document becomes UTF-8 without a mark, while a loaded
    // Ansi file whose text no longer fits becomes UTF-8 with one, and its byte E9 is then written
    // as C3 A9.
    TInkTextEncoding Saved;
    QByteArray Start;
  } Cases[] = {
      {"new document", QByteArray(), Typed, TInkTextEncoding::UTF8, "select 1;"},
      {"ascii file", "select 1;\r\n", Typed, TInkTextEncoding::UTF8BOM, "\xEF\xBB\xBFselect 1;"},
      {"code page file", "select '\xE9';\r\n", Typed, TInkTextEncoding::UTF8BOM, "\xEF\xBB\xBFselect '\xC3\xA9';"},
      {"code page text that fits", "select '\xE9';\r\n", QString::fromUtf8("-- \xE2\x82\xAC"), TInkTextEncoding::Ansi,
       "select '\xE9';"},
  };
  QTemporaryDir Dir;
  for (const auto& C : Cases) {
    const QString Name = Dir.filePath(QStringLiteral("doc.sql"));
    // The cases share one name, so the new document must not find the file of an earlier case.
    QFile::remove(Name);
    TVXInkEdit Edit;
    if (C.Original.isNull()) {
      Edit.Lines().SetText(QStringLiteral("select 1;"));
    } else {
      WriteAll(Name, C.Original);
      Edit.LoadFromFile(Name);
    }
    Edit.Lines().Add(C.Added);
    const QString Expected = Edit.Lines().Text();
    Edit.SaveToFile(Name);
    EXPECT_EQ(Edit.Encoding(), C.Saved) << C.Name;
    EXPECT_TRUE(ReadAll(Name).startsWith(C.Start)) << C.Name << ": " << ReadAll(Name).toHex().toStdString();
    // A conversion to a code page commonly puts a question mark for what it cannot hold. No case's
    // text has one, so finding one means a lost character.
    EXPECT_FALSE(ReadAll(Name).contains('?')) << C.Name;
    TVXInkEdit Again;
    Again.LoadFromFile(Name);
    EXPECT_EQ(Again.Lines().Text(), Expected) << C.Name;
  }
}

TEST(VXInkEdit, EditedFilesKeepTheirLineBreaks) {
  const struct {
    const char* Name;
    QByteArray Original, Saved;
  } Cases[] = {
      {"LF", "a\nb\n", "a\nb\nc\n"},
      {"CR LF", "a\r\nb\r\n", "a\r\nb\r\nc\r\n"},
      {"CR", "a\rb\r", "a\rb\rc\r"},
  };
  QTemporaryDir Dir;
  for (const auto& C : Cases) {
    const QString Name = Dir.filePath(QStringLiteral("breaks.sql"));
    WriteAll(Name, C.Original);
    TVXInkEdit Edit;
    Edit.LoadFromFile(Name);
    // Index 2 is the place after "a" and "b"; the new line must end with the break the file
    // already uses.
    Edit.Lines().Insert(2, QStringLiteral("c"));
    Edit.SaveToFile(Name);
    EXPECT_EQ(ReadAll(Name), C.Saved) << C.Name;
  }
}

TEST(VXInkEdit, AFailedSaveKeepsTheFileAndSaysSo) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("doc.sql"));
  WriteAll(Name, "select 1 from dual;\r\n");
  TVXInkEdit Edit;
  Edit.LoadFromFile(Name);
  // These 10000 characters take the document well past the 4096 bytes allowed below, so the save
  // cannot complete.
  Edit.Lines().Add(QString(10000, QLatin1Char('x')));
  {
    TFileSizeLimit Limit(4096);
    // Without the limit the save would succeed and the test would prove nothing.
    ASSERT_TRUE(Limit.Set());
    EXPECT_THROW(Edit.SaveToFile(Name), EInkError);
  }
  EXPECT_EQ(ReadAll(Name), "select 1 from dual;\r\n");
  // A failed save must leave no temporary file beside the document either.
  EXPECT_EQ(FolderEntries(Dir.path()), QStringList{QStringLiteral("doc.sql")});
}

TEST(VXInkEdit, AFileThatCannotBeOpenedKeepsTheLines) {
  QTemporaryDir Dir;
  TVXInkEdit Edit;
  Edit.Lines().SetText(QStringLiteral("kept"));
  // The load must fail before it touches the lines or sets an encoding.
  EXPECT_THROW(Edit.LoadFromFile(Dir.filePath(QStringLiteral("missing.sql"))), EInkError);
  EXPECT_FALSE(Edit.Encoding().has_value());
  EXPECT_EQ(Edit.Lines().Text(), QStringLiteral("kept"));
}

}  // namespace

#include "controls/HighlighterColors.h"
#include "controls/StyleUtils.h"
#include "editor/highlight/InkSQLHighlighter.h"

namespace {

TEST(HighlighterColors, PlatformLookIsLightAndDarkStylesTurnKeywordsAqua) {
  const struct {
    bool Styled;
    QColor Edit;
    TColor Key, Comment;
  } Cases[] = {{false, QColor(30, 30, 30), clBlue, clGreen},
               {true, QColor(Qt::white), clBlue, clGreen},
               {true, QColor(40, 40, 40), clAqua, clLime}};
  for (const auto& C : Cases) {
    QTemporaryDir Dir;
    if (C.Styled) {
      QFile F(Dir.filePath(QStringLiteral("Dark.qss")));
      ASSERT_TRUE(F.open(QIODevice::WriteOnly));
      F.write("QWidget {}");
      F.close();
      ASSERT_TRUE(LoadStyleFile(F.fileName()));
    }
    TInkSQLHighlighter H;
    UpdateSQLHighlighterColors(&H, C.Edit);
    EXPECT_EQ(H.KeyAttri()->Foreground(), C.Key) << C.Styled;
    EXPECT_EQ(H.FunctionAttri()->Foreground(), C.Key) << C.Styled;
    EXPECT_EQ(H.CommentAttri()->Foreground(), C.Comment) << C.Styled;
    EXPECT_EQ(H.ConditionalCommentAttri()->Foreground(), C.Comment) << C.Styled;
    EXPECT_TRUE(H.KeyAttri()->Style() == TFontStyles());
    SetActiveStyle(QStringLiteral("Windows"));
  }
}

}  // namespace

#include "controls/EditorStyle.h"
#include "editor/InkGutter.h"

#include <QApplication>
#include <QPalette>

namespace {

TEST(EditorStyle, PlatformLookGetsTheGradientGutterAndStylesDoNot) {
  TVXInkEdit Edit;
  UpdateInkEditStyle(&Edit);
  EXPECT_TRUE(Edit.Gutter().Gradient());
  EXPECT_EQ(Edit.Gutter().BorderStyle(), gbsNone);
  EXPECT_EQ(Edit.Gutter().Color(), QColorToTColor(QApplication::palette().color(QPalette::Button)));
  EXPECT_EQ(Edit.Color(), QColorToTColor(QApplication::palette().color(QPalette::Base)));

  QTemporaryDir Dir;
  QFile F(Dir.filePath(QStringLiteral("Slate.qss")));
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write("QWidget {}");
  F.close();
  ASSERT_TRUE(LoadStyleFile(F.fileName()));
  UpdateInkEditStyle(&Edit);
  EXPECT_FALSE(Edit.Gutter().Gradient());
  EXPECT_EQ(Edit.SelectedColor().Background(), QColorToTColor(QApplication::palette().color(QPalette::Highlight)));
  SetActiveStyle(QStringLiteral("Windows"));
}

}  // namespace
