#pragma once
// Renaming an object in place: an edit box over the tree node; confirming a
// new name renames the object with one ALTER statement on the page's session.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <QLineEdit>
class QTreeWidget;
class TObjectTreeItem;

namespace oradb {
class TOraSession;
}

// The fourteen characters a new name may not contain.
bool IsValidNewObjectName(const QString& Name);
// The statement that renames an object of the schema (constraints: of its table or view).
QString RenameObjectSQL(oradb::TOraSession& Session, const QString& Schema, const QString& NodeType,
                        const QString& OldName, const QString& NewName);

class TEditLink : public QObject {
  Q_OBJECT
 public:
  TEditLink(oradb::TOraSession* Session, const QString& SchemaParam, QObject* Parent = nullptr);
  ~TEditLink() override;
  bool PrepareEdit(QTreeWidget* Tree, TObjectTreeItem* Node, int Column);
  bool BeginEdit();
  bool CancelEdit();
  bool EndEdit();
  QRect GetBounds() const;
  void SetBounds(const QRect& R);
  QLineEdit* Edit() const { return FGuard ? FEdit : nullptr; }

 signals:
  void Finished();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // The edit box, and a guard that notices when the tree took it down with itself.
  QLineEdit* FEdit = nullptr;
  QPointer<QObject> FGuard;
  QTreeWidget* FTree = nullptr;
  TObjectTreeItem* FNode = nullptr;
  int FColumn = -1;
  oradb::TOraSession* FOraSession;
  QString FSchemaParam;
};
