#pragma once
// The dialog that edits one SQL history record: its date and time, its
// schema and its SQL text.

#include "common/Dialog.h"

class QDateEdit;
class QTimeEdit;
class TInkEdit;
class TInkSQLHighlighter;
class TVXEdit;

class THistoryEditDialog : public TDialog {
 public:
  explicit THistoryEditDialog(QWidget* AOwner = nullptr);
  ~THistoryEditDialog() override;

  // True on OK.
  bool Open();

  // The date and time as one locale text; setting a text that does not parse
  // shows the error and leaves the pickers as they were.
  QString HistoryDate() const;
  void SetHistoryDate(const QString& Value);
  QString Schema() const;
  void SetSchema(const QString& Value);
  QString SQLStatement() const;
  void SetSQLStatement(const QString& Value);

  QDateEdit* DateTimePicker = nullptr;
  QTimeEdit* TimeTimePicker = nullptr;
  TVXEdit* SchemaEdit = nullptr;
  TInkEdit* SQLInkEdit = nullptr;

 private:
  TInkSQLHighlighter* FHighlighter = nullptr;
};

// The dialog of the running edit (made on first use; the caller frees it).
THistoryEditDialog* HistoryEditDialog(QWidget* Owner = nullptr);
