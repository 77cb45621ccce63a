/*
 * Checks the formatter's options in the ini file and the calls into the formatting library, first
 * with a small fake library and then from the main window's action. Each test has its own ini file
 * in a temporary folder and gathers the texts of message boxes, so an unexpected box shows up as
 * an entry in the list. The ini name, the box hook and the options object are shared by the whole
 * process and are therefore put back after each test.
 */
#include <gtest/gtest.h>

#include "FormatterLibrary.h"
#include "MainWindow.h"
#include "StandIns.h"
#include "common/TidewellOptions.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"

#include <QAbstractButton>
#include <QLibrary>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

class FormatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetIniFilename(FDir.filePath(QStringLiteral("Quillet.ini")));
    SetMessageBoxHook([this](QMessageBox& Box) -> QAbstractButton* {
      FMessages << Box.text();
      return nullptr;
    });
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, which is destroyed after the test.
    SetMessageBoxHook(nullptr);
    SetIniFilename(QString());
    FreeTidewellOptions();
  }
  QTemporaryDir FDir;
  QStringList FMessages;
};

TEST_F(FormatterTest, OptionsDefaultWithoutSectionAndWriteAllKeysInTheirTextForm) {
  TTidewellOptions* O = TidewellOptions();
  O->ReadIniFile();
  EXPECT_TRUE(O->SelectColumnListAlignAlias);
  EXPECT_TRUE(O->IndentationBlockLeftOnNewline);
  EXPECT_FALSE(O->SelectWhereClauseInNewline);
  EXPECT_EQ(O->CapitalizationFuncname, 1);
  EXPECT_EQ(O->CapitalizationQuotedIdentifier, 3);
  EXPECT_EQ(O->IndentationIndentLength, 2);
  O->InsertColumnsPerLine = 12;
  O->WriteIniFile();
  const TBigIniFile Ini(GetIniFilename());
  // Keys still at their defaults are written too, so a new option changes this count.
  EXPECT_EQ(Ini.ReadSection("Tidewell").size(), 56);
  const struct {
    const char* Key;
    const char* Text;
  } Cases[] = {{"SelectColumnListAlignAlias", "True"},     {"SelectWhereClauseInNewline", "False"},
               {"IndentationBlockLeftOnNewline", "True"},  {"InsertColumnsPerLine", "12"},
               {"CapitalizationFuncname", "1"},            {"CapitalizationDatatype", "0"}};
  // A missing key reads as "?", which matches no expected text and so fails.
  for (const auto& C : Cases) EXPECT_EQ(Ini.ReadString("Tidewell", C.Key, "?"), QString::fromLatin1(C.Text)) << C.Key;
}

TEST_F(FormatterTest, TheAnswerIsCopiedAndItsBufferGoesBackThroughFreeAString) {
  // A value left from an earlier call could otherwise pass the check below.
  qunsetenv("FAKE_TIDEWELL_FREED");
  const std::optional<QString> Answer = FormatSQLTextWith(QStringLiteral(FAKE_TIDEWELL_PATH), QStringLiteral("x = 'ü'"));
  ASSERT_TRUE(Answer.has_value());
  EXPECT_EQ(*Answer, QStringLiteral("formatted:x = 'ü'"));
  // The fake sets "1" only when the freed pointer is the one it returned last; null or a copy
  // gives "0".
  EXPECT_EQ(qgetenv("FAKE_TIDEWELL_FREED"), QByteArray("1"));
  EXPECT_TRUE(FMessages.isEmpty());
}

TEST_F(FormatterTest, AMissingLibraryGivesNoResultAndTheLoadFailureBox) {
  EXPECT_FALSE(FormatSQLTextWith(FDir.filePath(QStringLiteral("libTidewell.so")), QStringLiteral("select 1")));
  EXPECT_EQ(FMessages, QStringList{QStringLiteral("DLL load failure")});
}

TEST_F(FormatterTest, FormatSQLThroughTheLibraryReplacesTheDocumentAndSkipsBlankOnes) {
  TMainFormServices S;
  S.CreateSchemaBrowser = [](QWidget* P) { return new TFakeSchemaPage(P); };
  S.CreateSQLEditor = [](QWidget* P) { return new TFakeEditorPage(P); };
  RegisterMainFormServices(S);
  auto Form = std::make_unique<TMainForm>();
  Form->show();
  ASSERT_TRUE(Form->TidewellDLLFound()) << "libTidewell.so must lie beside the test";
  Form->OpenConnection(QString(), QString());
  // The cast holds because the factory registered above makes this type.
  auto* E = static_cast<TFakeEditorPage*>(Form->OpenSQLEditor(QStringLiteral("SCOTT@ORCL"), true));
  ASSERT_NE(E, nullptr);
  Form->SetFields();
  EXPECT_TRUE(Form->Action("FormatSQLAction")->isEnabled());

  const QString Blank = QStringLiteral("  \n\t \n");
  E->FEdit->setPlainText(Blank);
  Form->FormatSQLActionExecute();
  // FTextSets does not count the setPlainText above; zero shows that the blank text was not even
  // replaced by itself.
  EXPECT_EQ(E->FTextSets, 0);
  EXPECT_EQ(E->ActiveDocumentText(), Blank);

  const QString Input = QStringLiteral("select a,b from emp where a=1");
  E->FEdit->setPlainText(Input);
  Form->Action("FormatSQLAction")->trigger();
  EXPECT_EQ(E->FTextSets, 1);
  // Asking the library directly for the expected text keeps the test free of any particular
  // layout.
  const std::optional<QString> Direct = FormatSQLText(Input);
  ASSERT_TRUE(Direct.has_value());
  // The document reads back with plain line feeds, so the library's CR LF pairs are reduced before
  // comparing.
  EXPECT_EQ(E->ActiveDocumentText(), QString(*Direct).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  EXPECT_NE(E->ActiveDocumentText(), Input);
  EXPECT_TRUE(FMessages.isEmpty());
  Form->SetNoIni(true);
  Form->close();
  // Clears the factories so that a later window does not get the fake pages.
  RegisterMainFormServices({});
}

}  // namespace
