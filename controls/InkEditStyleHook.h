#pragma once
// Colours every editor control with the active custom style: while a style
// other than the platform look is active, an editor that is disabled takes
// the style's disabled edit colours and one that is enabled again takes the
// normal edit colours. Under the platform look editors keep their colours.

#include <QObject>

class TCustomInkEdit;

class TInkEditStyleHook : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Sets the editor's background and text colour for its enabled state.
  static void Apply(TCustomInkEdit* Editor);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Installs the hook on the application once (no effect before the
// application exists); UnregisterInkEditStyleHook removes it again.
void RegisterInkEditStyleHook();
void UnregisterInkEditStyleHook();
