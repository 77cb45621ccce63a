/*
 * Blocks the caller in a modal loop until background work ends or the user cancels. Each Open
 * hands Wait two callbacks, one telling whether the work still runs and one judging its result. A
 * timer drives Poll, which refreshes the label and closes the dialog. FOnProgress carries the
 * outcome: it stays true until a cancel clears it, and a cancelled wait returns false.
 */
#include "sqleditor/ProgressDialogs.h"

#include "common/MessageDialogs.h"
#include "controls/StyleUtils.h"
#include "db/OraDataSet.h"
#include "db/OraSQL.h"
#include "sqleditor/SQLEditorTexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TStatementProgressDialog::TStatementProgressDialog(QWidget* AOwner) : TDialog(AOwner) {
  setObjectName(QStringLiteral("ProgressDialog"));
  setWindowTitle(QStringLiteral("Statement Processing..."));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  resize(298, 86);
  auto* L = new QVBoxLayout(this);
  ExecutionTimeLabel = new QLabel(this);
  ExecutionTimeLabel->setObjectName(QStringLiteral("ExecutionTimeLabel"));
  ExecutionTimeLabel->setAlignment(Qt::AlignCenter);
  L->addWidget(ExecutionTimeLabel);
  CancelAction = new QAction(QStringLiteral("Cancel"), this);
  CancelAction->setObjectName(QStringLiteral("CancelAction"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setDefault(true);
  L->addWidget(CancelButton, 0, Qt::AlignHCenter);
  connect(CancelButton, &QPushButton::clicked, CancelAction, &QAction::trigger);
  connect(CancelAction, &QAction::triggered, this, [this] {
    // Only the flag is cleared here; the next Poll sees it and closes the dialog as rejected.
    FOnProgress = false;
    ExecutionTimeLabel->setText(QStringLiteral("Canceling..."));
  });
  FTimer = new QTimer(this);
  FTimer->setInterval(20);
  connect(FTimer, &QTimer::timeout, this, [this] { Poll(); });
  StoreDesignedSize();
}

// The wait is a modal loop that keeps the user interface alive; a short timer
// polls the background work and updates the elapsed time.
bool TStatementProgressDialog::Wait(const QElapsedTimer& StartTime, const std::function<bool()>& Executing,
                                    const std::function<bool()>& Succeeded) {
  FOnProgress = true;
  ExecutionTimeLabel->clear();
  // The clock is the caller's, so the time shown includes whatever passed before the dialog
  // opened.
  FStartTime = StartTime;
  FExecuting = Executing;
  FTimer->start();
  Poll();
  // Work that finished before this point needs no dialog. The timer was started earlier because
  // exec does not return until Poll closes the dialog.
  if (FExecuting()) exec();
  FTimer->stop();
  const bool Done = FOnProgress;  // the loop ended because the work finished
  // Succeeded is not asked after a cancel, when the work may still be running.
  const bool Ok = Done && Succeeded();
  // Dropping the callback makes any later Poll return at once and lets reject and closeEvent go
  // straight to the base class.
  FExecuting = nullptr;
  hide();
  deleteLater();  // one dialog per wait
  return Ok;
}

void TStatementProgressDialog::Poll() {
  if (!FExecuting) return;
  ExecutionTimeLabel->setText(
      FOnProgress ? QStringLiteral("Time Elapsed: %1").arg(FormatElapsed(FStartTime.elapsed())) : QStringLiteral("Canceling..."));
  if (!FOnProgress || !FExecuting()) {
    FTimer->stop();
    // Wait calls Poll once before exec, when there is no visible dialog to close.
    if (isVisible()) done(FOnProgress ? QDialog::Accepted : QDialog::Rejected);
  }
}

void TStatementProgressDialog::reject() {
  // Esc and the window's close button cancel the wait.
  if (FOnProgress && FExecuting && FExecuting()) {
    CancelAction->trigger();
    return;
  }
  TDialog::reject();
}

void TStatementProgressDialog::closeEvent(QCloseEvent* Event) {
  if (FOnProgress && FExecuting && FExecuting()) {
    CancelAction->trigger();
    Event->ignore();
    return;
  }
  TDialog::closeEvent(Event);
}

bool TQueryProgressDialog::Open(oradb::TOraQuery* OraQuery, const QElapsedTimer& StartTime) {
  return Wait(StartTime, [OraQuery] { return OraQuery->Executing(); },
              [OraQuery] { return OraQuery->Active() && !OraQuery->LastError(); });
}

bool TSQLProgressDialog::Open(oradb::TOraSQL* OraSQL, const QElapsedTimer& StartTime) {
  // Failure is the error itself, whatever offset it carries.
  return Wait(StartTime, [OraSQL] { return OraSQL->Executing(); }, [OraSQL] { return !OraSQL->LastError(); });
}

TQueryProgressDialog* QueryProgressDialog() {
  auto* D = new TQueryProgressDialog(MainWindowForDialogs());
  SetStyledFormSize(D);
  return D;
}

TSQLProgressDialog* SQLProgressDialog() {
  auto* D = new TSQLProgressDialog(MainWindowForDialogs());
  SetStyledFormSize(D);
  return D;
}
