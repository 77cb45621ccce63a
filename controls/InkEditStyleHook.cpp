/*
 * Keeps editor colours in step with the enabled state through one event filter on the application
 * object. Such a filter sees the events of all widgets in the main thread, so editors need no
 * registration of their own.
 */
#include "controls/InkEditStyleHook.h"

#include "controls/StyleUtils.h"
#include "editor/highlight/InkStyleTypes.h"
#include "editor/widget/InkEdit.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>

namespace {
// The application owns the hook as its parent; the QPointer turns null when the hook is deleted,
// which lets it be registered again.
QPointer<TInkEditStyleHook>& Hook() {
  static QPointer<TInkEditStyleHook> H;
  return H;
}
}  // namespace

void TInkEditStyleHook::Apply(TCustomInkEdit* Editor) {
  if (!Editor || !StyleEnabled()) return;
  const QPalette::ColorGroup Group = Editor->isEnabled() ? QPalette::Active : QPalette::Disabled;
  const QPalette Palette = QApplication::palette(Editor);
  Editor->SetColor(QColorToTColor(Palette.color(Group, QPalette::Base)));
  Editor->SetFontColor(QColorToTColor(Palette.color(Group, QPalette::Text)));
  Editor->viewport()->update();
}

bool TInkEditStyleHook::eventFilter(QObject* Watched, QEvent* Event) {
  // Qt sends this event after the state has changed, so Apply already reads the new one.
  if (Event->type() == QEvent::EnabledChange && Watched->isWidgetType())
    if (auto* Editor = dynamic_cast<TCustomInkEdit*>(Watched)) Apply(Editor);
  return QObject::eventFilter(Watched, Event);
}

void RegisterInkEditStyleHook() {
  auto* App = QCoreApplication::instance();
  if (!App || Hook()) return;
  Hook() = new TInkEditStyleHook(App);
  App->installEventFilter(Hook());
}

void UnregisterInkEditStyleHook() { delete Hook().data(); }
