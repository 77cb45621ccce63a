#pragma once
// The two waits of statement execution: a query being opened and a statement
// being executed in the background. The dialog shows the elapsed time and
// offers Cancel; it closes by itself when the work is done.

#include "common/Dialog.h"

#include <QElapsedTimer>
#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace oradb {
class TOraQuery;
class TOraSQL;
}  // namespace oradb

class TStatementProgressDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TStatementProgressDialog(QWidget* AOwner = nullptr);

  QLabel* ExecutionTimeLabel = nullptr;
  QPushButton* CancelButton = nullptr;
  QAction* CancelAction = nullptr;
  bool OnProgress() const { return FOnProgress; }

 protected:
  // Waits while Executing answers true; Succeeded decides the result once the
  // wait ended without a cancel.
  bool Wait(const QElapsedTimer& StartTime, const std::function<bool()>& Executing,
            const std::function<bool()>& Succeeded);
  void closeEvent(QCloseEvent* Event) override;
  void reject() override;

 private:
  void Poll();
  bool FOnProgress = false;
  QElapsedTimer FStartTime;
  std::function<bool()> FExecuting;
  QTimer* FTimer = nullptr;
};

class TQueryProgressDialog : public TStatementProgressDialog {
  Q_OBJECT
 public:
  using TStatementProgressDialog::TStatementProgressDialog;
  // True when the query opened (not cancelled, no error).
  bool Open(oradb::TOraQuery* OraQuery, const QElapsedTimer& StartTime);
};

class TSQLProgressDialog : public TStatementProgressDialog {
  Q_OBJECT
 public:
  using TStatementProgressDialog::TStatementProgressDialog;
  // True when the statement succeeded (not cancelled, no error).
  bool Open(oradb::TOraSQL* OraSQL, const QElapsedTimer& StartTime);
};

// A new dialog for each wait; it frees itself when closed.
TQueryProgressDialog* QueryProgressDialog();
TSQLProgressDialog* SQLProgressDialog();
