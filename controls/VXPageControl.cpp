/*
 * Extends a tab widget by steering Qt's own movable and closable switches. An event filter on the
 * tab bar decides at each left press whether that press may drag, and a release restores the
 * general setting. Close requests are turned into a signal about the current page. Caption changes
 * and new tabs pass through one padding routine, so the stored tab text may end in blanks that the
 * caption getters trim off.
 */
#include "controls/VXPageControl.h"

#include "controls/StyleUtils.h"
#include "controls/VXImageList.h"

#include <QMouseEvent>
#include <QTabBar>
#include <QVariant>

namespace {
const char* const KImageIndex = "ImageIndex";
}

TVXPageControl::TVXPageControl(QWidget* Parent) : QTabWidget(Parent) {
  // Presses on tabs go to the tab bar, not to this widget, hence the filter.
  tabBar()->installEventFilter(this);
  connect(this, &QTabWidget::tabCloseRequested, this, &TVXPageControl::CloseRequested);
}

int TVXPageControl::CaptionPadding(bool ShowCloseButton) {
  if (!ShowCloseButton || !StyleEnabled()) return 0;
  return ActiveStyleName() == QStringLiteral("Carbon") ? 9 : 6;
}

QString TVXPageControl::PageCaption(int Index) const { return tabText(Index).trimmed(); }

void TVXPageControl::SetPageCaption(int Index, const QString& Caption) {
  if (Index < 0 || Index >= count()) return;
  setTabText(Index, Caption);
  UpdatePageCaption(Index);
}

QString TVXPageControl::ActivePageCaption() const {
  return currentIndex() < 0 ? QString() : PageCaption(currentIndex());
}

void TVXPageControl::SetActivePageCaption(const QString& Value) { SetPageCaption(currentIndex(), Value); }

void TVXPageControl::UpdatePageCaption(int Index) {
  if (Index < 0 || Index >= count()) return;
  // Trimming before padding keeps repeated calls from piling up blanks: "Query" with 6 blanks
  // stays 11 characters long.
  const QString Caption =
      tabText(Index).trimmed() + QString(CaptionPadding(FShowCloseButton), QLatin1Char(' '));
  if (tabText(Index) != Caption) setTabText(Index, Caption);
}

void TVXPageControl::Invalidate() {
  setTabsClosable(FShowCloseButton && StyleEnabled());
  for (int I = 0; I < count(); ++I) UpdatePageCaption(I);
  update();
}

void TVXPageControl::SetShowCloseButton(bool Value) {
  FShowCloseButton = Value;
  Invalidate();
}

void TVXPageControl::SetTabDragDrop(bool Value) {
  FTabDragDrop = Value;
  setMovable(Value);
}

int TVXPageControl::PageImageIndex(const QWidget* Page) {
  if (!Page) return -1;
  const QVariant V = Page->property(KImageIndex);
  return V.isValid() ? V.toInt() : -1;
}

// Set this before adding the page: the number is read when the tab is inserted, and a later change
// leaves the icon as it is.
void TVXPageControl::SetPageImageIndex(QWidget* Page, int Index) {
  if (Page) Page->setProperty(KImageIndex, Index);
}

void TVXPageControl::tabInserted(int Index) {
  QTabWidget::tabInserted(Index);
  // The tab shows the shared list's image of the page's kind.
  const int Image = PageImageIndex(widget(Index));
  if (Image >= 0) setTabIcon(Index, ImageListIcon(Image));
  UpdatePageCaption(Index);
}

void TVXPageControl::CloseRequested(int Index) {
  // CloseButtonClick carries no index, so the page must be current before handlers run. Dragging
  // is off meanwhile and then returns to its saved value.
  setCurrentIndex(Index);
  const bool Drag = FTabDragDrop;
  SetTabDragDrop(false);
  emit CloseButtonClick();
  SetTabDragDrop(Drag);
}

bool TVXPageControl::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == tabBar()) {
    if (Event->type() == QEvent::MouseButtonPress) {
      auto* Mouse = static_cast<QMouseEvent*>(Event);
      const int Index = tabBar()->tabAt(Mouse->position().toPoint());
      if (Mouse->button() == Qt::LeftButton) {
        // A press that just closed a tab, or one without Shift while Shift is
        // required, must not start a drag.
        const bool Drag = FTabDragDrop && !FTabClosed &&
                          (!FHoldShiftToDragDrop || (Mouse->modifiers() & Qt::ShiftModifier));
        FTabClosed = false;
        // The filter runs before the tab bar handles the press, so this takes effect for the same
        // press. FTabDragDrop stays unchanged for the release to restore.
        setMovable(Drag);
      }
      emit TabMouseDown(Mouse->button(), Index);
    } else if (Event->type() == QEvent::MouseButtonRelease) {
      setMovable(FTabDragDrop);
    } else if (Event->type() == QEvent::MouseButtonDblClick) {
      emit DblClick();
    }
  }
  return QTabWidget::eventFilter(Watched, Event);
}
