#pragma once
// "Object Search": a text looked for in the dictionary of one session: in
// object names, in the source lines of stored units and triggers, in table
// and view column names and in table, view and column comments. Hits are
// grouped by object kind; tables and views expand to their matching columns
// and comments. The first occurrence of the text is drawn red and bold.

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QCheckBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace oradb {
class TOraQuery;
class TOraSession;
}  // namespace oradb

// The object search text and the column search text, case-sensitive or not.
QString ObjectSearchSQL(bool CaseSensitive);
QString ObjectSearchColumnsSQL(bool CaseSensitive);

class TObjectSearhForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TObjectSearhForm(QWidget* Parent = nullptr);
  ~TObjectSearhForm() override;
  void Open(oradb::TOraSession* Session);
  void SearchActionExecute();

  QLineEdit* SearchEdit = nullptr;
  QCheckBox* CaseSensitiveCheckBox = nullptr;
  QTreeWidget* VirtualDrawTree = nullptr;
  QString StatusText() const;

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Expand(QTreeWidgetItem* Item);
  std::unique_ptr<oradb::TOraQuery> ObjectSearchQuery;
  std::unique_ptr<oradb::TOraQuery> ColumnsQuery;
  QString FSearchText;
};

TObjectSearhForm* ObjectSearhForm();
