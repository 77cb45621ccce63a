/*
 * Fills in an action's icon at the moment it is added to a tool bar or pop-up menu, so
 * "ImageIndex" must be set before that. The icon is stored on the action itself, and other widgets
 * showing the same action share it.
 */
#include "controls/VXToolBar.h"

#include "controls/VXImageList.h"

#include <QAction>
#include <QActionEvent>

void AssignActionImage(QAction* Action) {
  if (!Action || !Action->icon().isNull()) return;
  bool Ok = false;
  // An unset property leaves Ok false, which keeps it from being taken for index 0.
  const int Index = Action->property("ImageIndex").toInt(&Ok);
  if (!Ok || Index < 0 || Index >= ImagesDataModule().ImageList.Count()) return;
  Action->setIcon(ImageListIcon(Index));
}

TVXToolBar::TVXToolBar(QWidget* Parent) : QToolBar(Parent) {
  const TVXImageList& L = ImagesDataModule().ImageList;
  setIconSize(QSize(L.Width(), L.Height()));
  SetFlat(true);
}

void TVXToolBar::SetFlat(bool Value) {
  FFlat = Value;
  setToolButtonStyle(Value ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TVXToolBar::actionEvent(QActionEvent* Event) {
  if (Event->type() == QEvent::ActionAdded) AssignActionImage(Event->action());
  QToolBar::actionEvent(Event);
}

TVXPopupMenu::TVXPopupMenu(QWidget* Parent) : QMenu(Parent) {}

void TVXPopupMenu::actionEvent(QActionEvent* Event) {
  if (Event->type() == QEvent::ActionAdded) AssignActionImage(Event->action());
  QMenu::actionEvent(Event);
}
