/*
 * Builds the program's message boxes and turns the pressed button into a modal result. The public
 * helpers choose a type and a button set and end in RunBox, which takes texts from the Constant
 * catalogue, then shows the box or passes it to the installed hook. The hook is shared by all
 * boxes, and the answer is mapped back through the list of buttons added.
 */
#include "common/MessageDialogs.h"

#include "common/LanguageDataModule.h"

#include <QApplication>
#include <QMainWindow>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// Created on first use; while it is empty, boxes are really shown.
TMessageBoxHook& Hook() {
  static TMessageBoxHook H;
  return H;
}

struct TButtonInfo {
  TMsgDlgBtn Button;
  const char* Caption;  // Constant catalogue item
  QMessageBox::ButtonRole Role;
  int Result;
};

// Buttons are added in the order of these rows, whatever order the caller names them in, and
// replacement captions are matched in that same order. Moving a row therefore changes which button
// a caption lands on.
const TButtonInfo KButtons[] = {
    {mbYes, "SMsgDlgYes", QMessageBox::YesRole, mrYes},
    {mbNo, "SMsgDlgNo", QMessageBox::NoRole, mrNo},
    {mbOK, "SMsgDlgOK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "SMsgDlgCancel", QMessageBox::RejectRole, mrCancel},
    {mbAbort, "SMsgDlgAbort", QMessageBox::RejectRole, mrAbort},
    {mbRetry, "SMsgDlgRetry", QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, "SMsgDlgIgnore", QMessageBox::AcceptRole, mrIgnore},
    {mbAll, "SMsgDlgAll", QMessageBox::YesRole, mrAll},
    {mbNoToAll, "SMsgDlgNoToAll", QMessageBox::NoRole, mrNoToAll},
    {mbYesToAll, "SMsgDlgYesToAll", QMessageBox::YesRole, mrYesToAll},
    {mbHelp, "SMsgDlgHelp", QMessageBox::HelpRole, mrHelp},
    {mbClose, "SMsgDlgClose", QMessageBox::RejectRole, mrClose},
};

// Room a title bar takes besides its text (icon, buttons, margins).
constexpr int KTitleBarButtons = 120;

int RunBox(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, const QStringList& Captions) {
  TLanguageDataModule* Texts = LanguageDataModule();
  QMessageBox Box(MainWindowForDialogs());
  // Indexed directly by DlgType, so the rows must follow the order of TMsgDlgType. The null title
  // in the last row, for mtCustom, selects the application name.
  static const struct { QMessageBox::Icon Icon; const char* Title; } KTypes[] = {
      {QMessageBox::Warning, "SMsgDlgWarning"}, {QMessageBox::Critical, "SMsgDlgError"},
      {QMessageBox::Information, "SMsgDlgInformation"}, {QMessageBox::Question, "SMsgDlgConfirm"},
      {QMessageBox::NoIcon, nullptr}};
  const auto& Type = KTypes[DlgType];
  Box.setIcon(Type.Icon);
  Box.setWindowTitle(Type.Title ? Texts->GetConstant(QString::fromLatin1(Type.Title)) : QApplication::applicationName());
  Box.setTextFormat(Qt::PlainText);  // texts may carry file names or server replies
  Box.setText(Msg);
  std::vector<std::pair<QPushButton*, int>> Added;
  for (const TButtonInfo& B : KButtons) {
    if (!Buttons.Contains(B.Button)) continue;
    QPushButton* P = Box.addButton(Texts->GetConstant(QString::fromLatin1(B.Caption)), B.Role);
    // The catalogue name stays on the button when its caption is translated or replaced, so a hook
    // can find it by a fixed name.
    P->setObjectName(QString::fromLatin1(B.Caption));
    if (B.Button == mbCancel) Box.setEscapeButton(P);
    Added.emplace_back(P, B.Result);
  }
  // With Yes, No and Cancel added and Captions holding two texts, Yes and No are renamed and
  // Cancel keeps its catalogue text. Surplus captions are ignored.
  for (qsizetype I = 0; I < Captions.size() && I < qsizetype(Added.size()); ++I) Added[size_t(I)].first->setText(Captions[I]);
  // A short text makes a narrow box whose title bar cuts the title ("Inf...ion"): the box is
  // widened by an empty row under its contents. Fixing the label's width instead cut longer texts.
  const int Title = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(Box.windowTitle());
  // The row goes below the existing ones and spans all columns, so its width counts for the whole
  // box: an 80 pixel title asks for 80 + 120 = 200. It is added after the buttons, and the layout
  // takes ownership of the spacer.
  if (auto* Grid = qobject_cast<QGridLayout*>(Box.layout()))
    Grid->addItem(new QSpacerItem(Title + KTitleBarButtons, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  Grid->rowCount(), 0, 1, Grid->columnCount());
  QAbstractButton* Clicked = nullptr;
  // The hook gets the finished box, with texts and buttons in place, and exec is not called.
  if (Hook()) {
    Clicked = Hook()(Box);
  } else {
    Box.exec();
    Clicked = Box.clickedButton();
  }
  // Comparing pointers needs no knowledge of captions or roles. A null Clicked matches nothing and
  // falls through to mrCancel, even for a box without a Cancel button.
  for (const auto& [Button, Result] : Added)
    if (Button == Clicked) return Result;
  return mrCancel;
}

}  // namespace

// Without a visible main window the result may be null, as activeWindow returns null when no
// window of the application has the focus; the box then has no parent.
QWidget* MainWindowForDialogs() {
  for (QWidget* W : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(W) && W->isVisible()) return W;
  return QApplication::activeWindow();
}

void SetMessageBoxHook(TMessageBoxHook H) { Hook() = std::move(H); }

int MessageDialog(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  return RunBox(Msg, DlgType, Buttons, {});
}

int MessageDialogWithButtonCaptions(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                    const QStringList& Captions) {
  return RunBox(Msg, DlgType, Buttons, Captions);
}

// Only mrYes counts as consent, so the mrCancel of an unanswered box gives false.
bool AskYesOrNo(const QString& Msg) { return MessageDialog(Msg, mtConfirmation, {mbYes, mbNo}) == mrYes; }

int AskYesOrNoAll(const QString& Msg) {
  return MessageDialog(Msg, mtConfirmation, {mbYes, mbNo, mbNoToAll, mbYesToAll});
}

// Callers should be ready for mrCancel even when WithCancel is false, since RunBox returns it when
// the hook answers nullptr.
int SaveChanges(bool WithCancel) {
  const QString Msg = LanguageDataModule()->GetYesOrNoMessage(QStringLiteral("SaveChanges"));
  return WithCancel ? MessageDialog(Msg, mtConfirmation, {mbYes, mbNo, mbCancel})
                    : MessageDialog(Msg, mtConfirmation, {mbYes, mbNo});
}

void ShowInfoMessage(const QString& Msg) { MessageDialog(Msg, mtInformation, {mbOK}); }

void ShowErrorMessage(const QString& Msg) { MessageDialog(Msg, mtError, {mbOK}); }

void InformationBeep() { QApplication::beep(); }
