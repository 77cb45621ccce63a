/*
 * Builds the question shown for one occurrence during a prompted replace and works out where it
 * goes on the screen. ConfirmReplaceDialog supplies the single instance, PrepareShow then sets the
 * text and moves the dialog, and each button ends it with its own result code through done.
 * PrepareShow has to run before each question, since text and position belong to one occurrence.
 */
#include "sqleditor/ConfirmReplaceDialog.h"

#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/StringUtils.h"
#include "controls/StyleUtils.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include <cmath>

namespace {

// QPointer turns null by itself when the dialog is deleted, so the next request builds a new one
// instead of returning a dangling pointer.
QPointer<TConfirmReplaceDialog> GConfirmReplaceDialog;

}  // namespace

TConfirmReplaceDialog::TConfirmReplaceDialog(QWidget* AOwner) : TDialog(AOwner) {
  setObjectName(QStringLiteral("ConfirmReplaceDialog"));
  setWindowTitle(QStringLiteral("Confirm Replace"));
  ImageLabel = new QLabel(this);
  ImageLabel->setObjectName(QStringLiteral("ImageLabel"));
  ImageLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  ConfirmationLabel = new QLabel(this);
  ConfirmationLabel->setObjectName(QStringLiteral("ConfirmationLabel"));
  ConfirmationLabel->setWordWrap(true);
  const auto MakeButton = [this](const char* Name, const QString& Caption, int Result) {
    auto* B = new QPushButton(Caption, this);
    B->setObjectName(QString::fromLatin1(Name));
    // Without auto-default, a button that gets the focus does not take over as the default, and
    // Yes keeps that role.
    B->setAutoDefault(false);
    connect(B, &QPushButton::clicked, this, [this, Result] { done(Result); });
    return B;
  };
  YesButton = MakeButton("YesButton", QStringLiteral("&Yes"), mrYes);
  YesButton->setDefault(true);
  NoButton = MakeButton("NoButton", QStringLiteral("&No"), mrNo);
  CancelButton = MakeButton("CancelButton", QStringLiteral("Cancel"), mrCancel);
  YesToAllButton = MakeButton("YesToAllButton", QStringLiteral("Yes to &all"), mrYesToAll);
  auto* Grid = new QGridLayout(this);
  Grid->addWidget(ImageLabel, 0, 0, Qt::AlignTop);
  Grid->addWidget(ConfirmationLabel, 0, 1);
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch(1);
  for (QPushButton* B : {YesButton, NoButton, CancelButton, YesToAllButton}) Buttons->addWidget(B);
  Grid->addLayout(Buttons, 1, 0, 1, 2);
  resize(360, 110);
  StoreDesignedSize();
}

// A dialog at least as wide as the editor is centred over it: width 360 over an editor at 100 with
// width 300 gives 70. A narrower one starts at X and is pushed left to end at the editor's right
// edge: X 600 in an editor from 0 to 800 gives 440.
QPoint TConfirmReplaceDialog::Placement(const QSize& Size, const QRect& AEditorRect, int X, int Y1, int Y2) {
  const int W = Size.width(), H = Size.height();
  const int EditorRight = AEditorRect.left() + AEditorRect.width();
  int Left;
  if (W >= AEditorRect.width()) {
    Left = AEditorRect.left() - (W - AEditorRect.width()) / 2;
  } else {
    Left = X;
    if (Left + W > EditorRight) Left = EditorRight - W;
  }
  // With the editor's top at 100 and height 300 the limit is 300. For Y1 300, Y2 320 and height
  // 110 the dialog goes above the line, at 186; a Y2 of exactly 300 still goes below, at 304. The
  // 4 pixels keep it off the line.
  const int TwoThirds = AEditorRect.top() + static_cast<int>(std::lround(AEditorRect.height() * 2.0 / 3.0));
  const int Top = Y2 > TwoThirds ? Y1 - H - 4 : Y2 + 4;
  return {Left, Top};
}

void TConfirmReplaceDialog::PrepareShow(const QRect& AEditorRect, int X, int Y1, int Y2, const QString& AReplaceText) {
  ConfirmationLabel->setText(
      Format(LanguageDataModule()->GetYesOrNoMessage(QStringLiteral("ReplaceOccurence")), {AReplaceText}));
  // The position follows from the frame size at this moment, so a later resize is not taken into
  // account.
  move(Placement(frameGeometry().size(), AEditorRect, X, Y1, Y2));
}

// Owner matters only when the dialog is created; while one is alive, it is returned with the owner
// it already has.
TConfirmReplaceDialog* ConfirmReplaceDialog(QWidget* Owner) {
  if (!GConfirmReplaceDialog) GConfirmReplaceDialog = new TConfirmReplaceDialog(Owner);
  SetStyledFormSize(GConfirmReplaceDialog);
  return GConfirmReplaceDialog;
}
