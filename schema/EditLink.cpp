/*
 * Renames a database object through a line edit laid over its tree node. PrepareEdit creates the
 * hidden box, BeginEdit shows it, and the event filter turns Enter into EndEdit and Escape into
 * CancelEdit. EndEdit checks the text, asks for confirmation, runs the statement built by
 * RenameObjectSQL and then updates the node. Both CancelEdit and a failed rename hide the box and
 * emit Finished, the signal that the edit is over.
 */
#include "schema/EditLink.h"

#include "common/MessageDialogs.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/ObjectTree.h"
#include "schema/SchemaLib.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

// Spaces inside a name pass, a name of spaces alone does not: MY TABLE is accepted, A/B is
// refused.
bool IsValidNewObjectName(const QString& Name) {
  static const QString Forbidden = QStringLiteral("\\*?/=\"<>|:,;+^");
  if (Name.trimmed().isEmpty()) return false;
  for (QChar C : Name)
    if (Forbidden.contains(C)) return false;
  return true;
}

QString RenameObjectSQL(oradb::TOraSession& Session, const QString& Schema, const QString& NodeType,
                        const QString& OldName, const QString& NewName) {
  if (NodeType != QStringLiteral("CONSTRAINT")) {
    // The kind comes from the tree's fixed list of node types.
    if (NameToObjectType(NodeType) == 255) throw std::runtime_error("This object cannot be renamed.");
    return QStringLiteral("ALTER %1 %2 RENAME TO %3").arg(NodeType, QualifiedName(Schema, OldName), QuoteName(NewName));
  }
  // A constraint is renamed on its table or view, looked up with its owner.
  oradb::TOraQuery Q;
  Q.SetSession(&Session);
  // Type 'O' gives VIEW and any other type TABLE, so a primary key of EMP leads to ALTER TABLE on
  // EMP.
  Q.SetSQLText(QStringLiteral("SELECT DECODE(constraint_type, 'O', 'VIEW', 'TABLE') type, table_name name FROM "
                              "all_constraints WHERE constraint_name = :constraint_name AND owner = :p_owner"));
  BindParam(Q, QStringLiteral("CONSTRAINT_NAME"), OldName);
  BindParam(Q, QStringLiteral("P_OWNER"), Schema);
  OpenAndWait(Q);
  if (Q.IsEmpty()) {
    Q.Close();
    throw std::runtime_error(QStringLiteral("Constraint %1 not found.").arg(OldName).toStdString());
  }
  const QString Type = Q.FieldByName(QStringLiteral("TYPE"))->AsString();
  const QString Table = Q.FieldByName(QStringLiteral("NAME"))->AsString();
  Q.Close();
  // One arg call with all four texts fills the placeholders in a single pass; chained calls would
  // also replace a %1 that occurs inside a name.
  return QStringLiteral("ALTER %1 %2 RENAME CONSTRAINT %3 TO %4")
      .arg(Type == QStringLiteral("VIEW") ? QStringLiteral("VIEW") : QStringLiteral("TABLE"),
           QualifiedName(Schema, Table), QuoteName(OldName), QuoteName(NewName));
}

TEditLink::TEditLink(oradb::TOraSession* Session, const QString& SchemaParam, QObject* Parent)
    : QObject(Parent), FOraSession(Session), FSchemaParam(SchemaParam) {}

TEditLink::~TEditLink() {
  // The box is a child of the tree's viewport, so the tree may have deleted it already; FGuard is
  // null then and a second delete is avoided.
  if (FGuard) delete FEdit;
}

// Tree and Node are borrowed and must stay alive until the edit has ended.
bool TEditLink::PrepareEdit(QTreeWidget* Tree, TObjectTreeItem* Node, int Column) {
  FTree = Tree;
  FNode = Node;
  FColumn = Column;
  if (FGuard) delete FEdit;
  FEdit = new QLineEdit(Tree->viewport());
  FGuard = FEdit;
  FEdit->setObjectName(QStringLiteral("RenameEdit"));
  FEdit->hide();
  FEdit->setText(Node->Rec.NodeText);
  FEdit->setMaxLength(255);
  // Upper-case character case, as the names are typed.
  connect(FEdit, &QLineEdit::textEdited, FEdit, [E = FEdit](const QString& T) {
    const int Pos = E->cursorPosition();
    E->setText(T.toUpper());
    E->setCursorPosition(Pos);
  });
  FEdit->installEventFilter(this);
  SetBounds(Tree->visualItemRect(Node));
  return true;
}

bool TEditLink::eventFilter(QObject* Watched, QEvent* Event) {
  if (FGuard && Watched == FGuard && Event->type() == QEvent::KeyPress) {
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      EndEdit();
      return true;
    }
    if (Key == Qt::Key_Escape) {
      CancelEdit();
      return true;
    }
  }
  return QObject::eventFilter(Watched, Event);
}

bool TEditLink::BeginEdit() {
  if (!FGuard) return false;
  FEdit->show();
  FEdit->setFocus();
  FEdit->selectAll();
  return true;
}

bool TEditLink::CancelEdit() {
  // The call can come from the box's own key event, during which deleting it would be invalid.
  // PrepareEdit or the destructor deletes it later.
  if (FGuard) FEdit->hide();
  emit Finished();
  return true;
}

bool TEditLink::EndEdit() {
  if (!FGuard || !FNode) return CancelEdit();
  const QString NewName = FEdit->text().left(255);
  if (!IsValidNewObjectName(NewName)) {
    InformationBeep();
    if (!NewName.isEmpty()) ShowErrorMessage(QStringLiteral("Error - Invalid Name: %1").arg(NewName));
    return CancelEdit();
  }
  if (NewName != FNode->Rec.NodeText) {
    if (AskYesOrNo(QStringLiteral("Do you want to rename %1 %2 to %3?").arg(FNode->Rec.NodeType, FNode->Rec.NodeText, NewName))) {
      FTree->setFocus();
      try {
        FOraSession->ExecSQL(
            RenameObjectSQL(*FOraSession, FSchemaParam, FNode->Rec.NodeType, FNode->Rec.NodeText, NewName));
        // Reached only when ExecSQL did not throw, so a refused rename leaves the old name on the
        // node.
        FNode->Rec.NodeText = NewName;
        FNode->UpdateLook();
      } catch (const std::exception& E) {
        FEdit->hide();
        ShowErrorMessage(QString::fromUtf8(E.what()));
        emit Finished();
        return true;
      }
    }
  }
  return CancelEdit();
}

QRect TEditLink::GetBounds() const { return FGuard ? FEdit->geometry() : QRect(); }

void TEditLink::SetBounds(const QRect& R) {
  if (!FGuard) return;
  QRect B = R;
  // The right edge of a QRect is inclusive: a viewport 300 wide gives 299.
  if (FTree) B.setRight(FTree->viewport()->width() - 1);
  FEdit->setGeometry(B);
}
