/*
 * Shows the state of a long operation that runs on the GUI thread. Open arms FOnProgress, the
 * setters repaint and let pending events run, and Cancel disarms the flag. That event pumping is
 * what lets a click on Cancel arrive while the operation is busy.
 */
#include "schema/ProgressDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<TProgressDialog> GProgressDialog;
}

// The guarded pointer becomes null when the dialog is destroyed, so the next call makes a new one.
// Owner counts only for the call that creates it.
TProgressDialog* ProgressDialog(QWidget* Owner) {
  if (!GProgressDialog) GProgressDialog = new TProgressDialog(Owner);
  return GProgressDialog;
}

TProgressDialog::TProgressDialog(QWidget* Owner) : TDialog(Owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QStringLiteral("Progress..."));
  setModal(false);
  auto* L = new QVBoxLayout(this);
  auto* Top = new QWidget(this);
  Top->setAutoFillBackground(true);
  QPalette P = Top->palette();
  P.setColor(QPalette::Window, Qt::white);
  Top->setPalette(P);
  auto* TL = new QVBoxLayout(Top);
  FBar = new QProgressBar(Top);
  FLabel = new QLabel(Top);
  FLabel->setAlignment(Qt::AlignCenter);
  TL->addWidget(FBar);
  TL->addWidget(FLabel);
  L->addWidget(Top);
  FCancel = new QPushButton(QStringLiteral("Cancel"), this);
  FCancel->setDefault(true);
  L->addWidget(FCancel, 0, Qt::AlignCenter);
  connect(FCancel, &QPushButton::clicked, this, &TProgressDialog::Cancel);
}

TProgressDialog::~TProgressDialog() = default;

// Handlers of other windows can run inside this call too, so callers must expect their state to
// change across each setter.
void TProgressDialog::Update() {
  repaint();
  QCoreApplication::processEvents();
}

void TProgressDialog::Open(int ProgressMin, int ProgressMax, bool ShowCancel, bool Marquee) {
  FOnProgress = true;
  FBar->setRange(ProgressMin, ProgressMax);
  FLabel->clear();
  FCancel->setVisible(ShowCancel);
  setFixedHeight(ShowCancel ? 140 : 99);
  if (Marquee) FBar->setRange(0, 0);  // a busy bar moves by itself
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  show();
}

void TProgressDialog::SetRange(int ProgressMin, int ProgressMax) {
  FBar->setValue(0);
  FBar->setRange(ProgressMin, ProgressMax);
  Update();
}

void TProgressDialog::SetInformationText(const QString& Text) {
  // After Cancel, later texts are ignored so that "Canceling..." stays visible until the operation
  // notices the cleared flag.
  if (!FOnProgress) return;
  FLabel->setText(Text);
  Update();
}

void TProgressDialog::SetProgressPosition(int Position) {
  if (!FOnProgress) return;
  FBar->setValue(Position);
  Update();
}

void TProgressDialog::reject() {
  // The base reject is not called, so Esc cannot hide the window.
  if (FCancel->isVisible() && FOnProgress) Cancel();
}

void TProgressDialog::Cancel() {
  FOnProgress = false;
  FLabel->setText(QStringLiteral("Canceling..."));
  Update();
}
