#pragma once
// Every message box of the program: centred on the main window, no help
// button, captions and titles from the Constant catalogue.

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QMessageBox;
class QWidget;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

class TMsgDlgButtons {
 public:
  TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> Buttons) {
    for (TMsgDlgBtn B : Buttons) FBits |= 1u << B;
  }
  bool Contains(TMsgDlgBtn B) const { return FBits & (1u << B); }

 private:
  unsigned FBits = 0;
};

// Modal results.
enum : int {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
  mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};

int MessageDialog(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// The box's buttons, in the order they are added (Yes, No, OK, Cancel, Abort,
// Retry, Ignore, All, No to All, Yes to All, Help, Close), take Captions[0],
// Captions[1], ... until the list ends.
int MessageDialogWithButtonCaptions(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                    const QStringList& Captions);
bool AskYesOrNo(const QString& Msg);             // true for Yes; closing the box is No
int AskYesOrNoAll(const QString& Msg);           // Yes, No, No to All, Yes to All
int SaveChanges(bool WithCancel);                // "Save changes?" with Yes, No [, Cancel]
void ShowInfoMessage(const QString& Msg);
void ShowErrorMessage(const QString& Msg);
void InformationBeep();

// The window boxes and dialogs centre on: the main window when there is one,
// else the active window.
QWidget* MainWindowForDialogs();

// Instead of showing a box, ask the hook which button was pressed (nullptr:
// the box was closed). Tests answer boxes this way; an empty hook shows them.
using TMessageBoxHook = std::function<QAbstractButton*(QMessageBox& Box)>;
void SetMessageBoxHook(TMessageBoxHook Hook);
