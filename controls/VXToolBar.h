#pragma once
// Tool bar and pop-up menu that take their images from the shared image list:
// an action added to them shows the image its "ImageIndex" property names,
// greyed while the action is disabled.

#include <QMenu>
#include <QToolBar>

class QAction;

// Gives Action the shared list's icon of its "ImageIndex" property (nothing
// for an index below 0 or beyond the list, or an action that has an icon).
void AssignActionImage(QAction* Action);

class TVXToolBar : public QToolBar {
  Q_OBJECT
 public:
  explicit TVXToolBar(QWidget* Parent = nullptr);
  // A flat bar with images shows only the images; otherwise also captions.
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);

 protected:
  void actionEvent(QActionEvent* Event) override;

 private:
  bool FFlat = true;
};

class TVXPopupMenu : public QMenu {
  Q_OBJECT
 public:
  explicit TVXPopupMenu(QWidget* Parent = nullptr);

 protected:
  void actionEvent(QActionEvent* Event) override;
};
