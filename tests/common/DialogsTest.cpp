/*
 * Tests the message box and file dialog helpers, mostly without a visible dialog: a hook receives
 * the finished dialog, records what is to be compared and returns the answer a user would give.
 * Where the real box matters, for its closing or its size, no hook is set and a zero timer reaches
 * the box from within its modal loop. The hooks are global, so the fixtures clear them in
 * TearDown. The file dialog helpers deliver their result in Files, a list outside the fixture,
 * which is why SetUp empties it.
 */
#include "common/FileDialogs.h"
#include "common/MessageDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Sorted, so that the expected lists do not depend on the platform's button order. "&" sorts
// before letters, which puts "&Yes" ahead of "Cancel".
QStringList Captions(const QMessageBox& Box) {
  QStringList R;
  for (QAbstractButton* B : Box.buttons()) R << B->text();
  R.sort();
  return R;
}

// The match is exact, ampersand included: "&No" finds the button, "No" gives null.
QAbstractButton* ButtonWithText(QMessageBox& Box, const QString& Text) {
  for (QAbstractButton* B : Box.buttons())
    if (B->text() == Text) return B;
  return nullptr;
}

class MessageBoxes : public ::testing::Test {
 protected:
  void TearDown() override { SetMessageBoxHook(nullptr); }
  // Answers every box with the button of that caption (none: the box is closed).
  void AnswerWith(const QString& Caption) {
    // The hook runs after AnswerWith has returned, so it holds its own copy of Caption. It also
    // holds this, so it must be removed before the fixture goes.
    SetMessageBoxHook([this, Caption](QMessageBox& Box) {
      Seen = Captions(Box);
      Title = Box.windowTitle();
      Icon = Box.icon();
      return ButtonWithText(Box, Caption);
    });
  }
  QStringList Seen;
  QString Title;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

TEST_F(MessageBoxes, ResultsFollowTheButtonPressed) {
  // The empty caption matches no button, so the last case stands for a closed box, which must
  // count as No.
  const struct { const char* Press; bool Expected; } YesNo[] = {{"&Yes", true}, {"&No", false}, {"", false}};
  for (const auto& C : YesNo) {
    AnswerWith(C.Press);
    EXPECT_EQ(AskYesOrNo("Continue?"), C.Expected) << C.Press;
    EXPECT_EQ(Seen, QStringList({"&No", "&Yes"}));
    EXPECT_EQ(Title, "Confirm");
    EXPECT_EQ(Icon, QMessageBox::Question);
  }
  AnswerWith("Yes to &All");
  EXPECT_EQ(AskYesOrNoAll("Replace?"), mrYesToAll);
  EXPECT_EQ(Seen, QStringList({"&No", "&Yes", "N&o to All", "Yes to &All"}));
  AnswerWith("Cancel");
  EXPECT_EQ(SaveChanges(true), mrCancel);
  EXPECT_EQ(Seen, QStringList({"&No", "&Yes", "Cancel"}));
  AnswerWith("OK");
  ShowErrorMessage("Broken");
  EXPECT_EQ(Icon, QMessageBox::Critical);
  EXPECT_EQ(Title, "Error");
  ShowInfoMessage("Fine");
  EXPECT_EQ(Icon, QMessageBox::Information);
}

TEST_F(MessageBoxes, CaptionsRenameButtonsInOrder) {
  AnswerWith("Commit");
  // The result belongs to the button and not to its caption: "Commit" renames the first one,
  // mbYes, so pressing it gives mrYes.
  EXPECT_EQ(MessageDialogWithButtonCaptions("Pending transaction", mtConfirmation, {mbYes, mbNo}, {"Commit", "Rollback"}),
            mrYes);
  EXPECT_EQ(Seen, QStringList({"Commit", "Rollback"}));
  AnswerWith("&No");
  // With fewer captions than buttons the rest keep their own text, so mbNo still shows "&No".
  EXPECT_EQ(MessageDialogWithButtonCaptions("Pending transaction", mtConfirmation, {mbYes, mbNo}, {"Commit"}), mrNo);
  EXPECT_EQ(Seen, QStringList({"&No", "Commit"}));
}

TEST_F(MessageBoxes, RealBoxClosedOrClicked) {
  // Queued before the call, because AskYesOrNo does not return until the box is closed; the timer
  // fires inside the box's own event loop.
  QTimer::singleShot(0, [] {
    if (QWidget* Box = QApplication::activeModalWidget()) Box->close();
  });
  EXPECT_FALSE(AskYesOrNo("Close me"));
  QTimer::singleShot(0, [] {
    // The button is found by its object name, so this does not depend on the caption.
    if (QWidget* Box = QApplication::activeModalWidget())
      if (auto* Yes = Box->findChild<QPushButton*>("SMsgDlgYes")) Yes->click();
  });
  EXPECT_TRUE(AskYesOrNo("Click yes"));
}

TEST_F(MessageBoxes, AShortTextStillLeavesRoomForTheWholeTitle) {
  int Width = 0, TitleWidth = 0;
  // Capturing by reference is sound here because ShowInfoMessage returns only after the box has
  // closed.
  QTimer::singleShot(0, [&] {
    if (QWidget* Box = QApplication::activeModalWidget()) {
      Width = Box->width();
      TitleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(Box->windowTitle());
      Box->close();
    }
  });
  ShowInfoMessage("Ok");
  // Had the timer found no box, both widths would still be 0, and 0 >= 100 fails, so the test
  // cannot pass unnoticed.
  EXPECT_GE(Width, TitleWidth + 100);
}

TEST_F(MessageBoxes, TheRoomGivenToTheTitleNeverCutsTheMessage) {
  // A server error longer than the title's room was cut at that room ("quoted strin").
  const QString Msg = QStringLiteral("ORA-01756: quoted string not properly terminated");
  bool Whole = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* Box = QApplication::activeModalWidget()) {
      // This is the name Qt itself gives to the text label of a QMessageBox.
      if (auto* Label = Box->findChild<QLabel*>("qt_msgbox_label")) {
        const int Needed = Label->fontMetrics().horizontalAdvance(Msg);
        // Either the whole text fits on one line, or the label wraps and is as high as its width
        // requires.
        Whole = Label->width() >= Needed ||
                (Label->wordWrap() && Label->height() >= Label->heightForWidth(Label->width()));
      }
      Box->close();
    }
  });
  ShowErrorMessage(Msg);
  EXPECT_TRUE(Whole);
}

class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Files.clear();
    // OpenFiles moves the process's current folder into Dir, so TearDown must go back before Dir
    // deletes that folder.
    OldCurrent = QDir::currentPath();
  }
  void TearDown() override {
    SetFileDialogHook(nullptr);
    SetMessageBoxHook(nullptr);
    QDir::setCurrent(OldCurrent);
  }
  // Sets the answer for the following dialogs; nullopt stands for Cancel. A given filter is
  // selected in the dialog first, as a user would do, so that the returned filter index can be
  // checked.
  void Answer(std::optional<QStringList> Chosen, const QString& Filter = QString()) {
    SetFileDialogHook([this, Chosen, Filter](QFileDialog& D) {
      Filters = D.nameFilters();
      Title = D.windowTitle();
      if (!Filter.isEmpty()) D.selectNameFilter(Filter);
      return Chosen;
    });
  }
  QString Touch(const QString& Name) {
    QFile F(Dir.filePath(Name));
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    return F.fileName();
  }
  QTemporaryDir Dir;
  QString OldCurrent;
  QStringList Filters;
  QString Title;
};

TEST_F(FileDialogs, FilterTextsBecomeNameFilters) {
  // Filter texts are pairs of name and pattern, split by NUL or by a bar. A name without its
  // pattern gets it added in brackets, with semicolons turned into blanks: "Scripts|*.sql;*.txt|"
  // becomes "Scripts (*.sql *.txt)". A name that already shows its pattern stays as it is.
  const struct { QString Filter; QStringList Expected; } Cases[] = {
      {QString("SQL Files (*.sql)") + QChar(0) + "*.sql" + QChar(0) + "All Files" + QChar(0) + "*.*" + QChar(0) + QChar(0),
       {"SQL Files (*.sql)", "All Files (*.*)"}},
      {"Zip Files (*.zip)|*.zip", {"Zip Files (*.zip)"}},
      {"Scripts|*.sql;*.txt|", {"Scripts (*.sql *.txt)"}},
      {"", {}},
  };
  for (const auto& C : Cases) EXPECT_EQ(FilterToNameFilters(C.Filter), C.Expected) << C.Filter.toStdString();
}

TEST_F(FileDialogs, SaveFileCancelledOrWithDefaultExtension) {
  // A cancelled SaveFile must empty the list, unlike a cancelled OpenFiles, which leaves it alone.
  Files << "stale";
  int FilterIndex = 1;
  Answer(std::nullopt);
  EXPECT_FALSE(SaveFile(nullptr, Dir.path(), "SQL Files (*.sql)|*.sql", "Save As", FilterIndex, "", "sql"));
  EXPECT_TRUE(Files.isEmpty());

  // The name has no extension, so the default one is added: "report" becomes "report.sql" although
  // the text filter was chosen. The index counts from 1, so the second filter gives 2.
  Answer(QStringList{Dir.filePath("report")}, "Text Files (*.txt)");
  EXPECT_TRUE(SaveFile(nullptr, Dir.path(), "SQL Files (*.sql)|*.sql|Text Files (*.txt)|*.txt", "Save As",
                       FilterIndex, "Query1", "sql"));
  EXPECT_EQ(Files, QStringList{Dir.filePath("report.sql")});
  EXPECT_EQ(FilterIndex, 2);
  EXPECT_EQ(Title, "Save As");

  // A name with an extension keeps it; "sql" is not added to "keep.txt".
  Answer(QStringList{Dir.filePath("keep.txt")});
  EXPECT_TRUE(SaveFile(nullptr, Dir.path(), "", "", FilterIndex, "", "sql"));
  EXPECT_EQ(Files, QStringList{Dir.filePath("keep.txt")});
}

TEST_F(FileDialogs, OpenFilesGivesBareNamesForSeveralAndAPathForOne) {
  const QString A = Touch("a.sql"), B = Touch("b.sql"), C = Touch("c.sql");
  // Several files come back as bare names, which resolve only because the current folder has moved
  // to theirs. A single file comes back with its full path.
  Answer(QStringList{A, B, C});
  EXPECT_TRUE(OpenFiles(nullptr, Dir.path(), "SQL Files (*.sql)|*.sql", "Open"));
  EXPECT_EQ(Files, QStringList({"a.sql", "b.sql", "c.sql"}));
  EXPECT_EQ(QDir::current(), QDir(Dir.path()));
  Answer(QStringList{B});
  EXPECT_TRUE(OpenFiles(nullptr, Dir.path(), "", "Open"));
  EXPECT_EQ(Files, QStringList{B});
  Answer(std::nullopt);
  EXPECT_FALSE(OpenFiles(nullptr, Dir.path(), "", "Open"));
  EXPECT_EQ(Files, QStringList{B});  // untouched
}

TEST_F(FileDialogs, OpenFileAsksBeforeNamingANewFile) {
  const QString A = Touch("a.sql");
  // An existing file must bring no question. No message box hook is set yet, so a box would block
  // the test here.
  Answer(QStringList{A});
  EXPECT_TRUE(OpenFile(nullptr, Dir.path(), "", "Open", "sql"));
  EXPECT_EQ(Files, QStringList{A});
  // This file does not exist, so OpenFile asks first: "&No" makes it return false, "&Yes" delivers
  // the name.
  Answer(QStringList{Dir.filePath("new.sql")});
  SetMessageBoxHook([](QMessageBox& Box) { return ButtonWithText(Box, "&No"); });
  EXPECT_FALSE(OpenFile(nullptr, Dir.path(), "", "Open", "sql"));
  SetMessageBoxHook([](QMessageBox& Box) { return ButtonWithText(Box, "&Yes"); });
  EXPECT_TRUE(OpenFile(nullptr, Dir.path(), "", "Open", "sql"));
  EXPECT_EQ(Files, QStringList{Dir.filePath("new.sql")});
}

}  // namespace
