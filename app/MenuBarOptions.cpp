#include "MenuBarOptions.h"

#include "common/OptionsContainer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QProxyStyle>

namespace {

// Answers the underline hint for one menu bar and its menus only.
class TMenuBarStyle : public QProxyStyle {
 public:
  explicit TMenuBarStyle(bool Persistent) : FPersistent(Persistent) {}
  void SetPersistent(bool Value) { FPersistent = Value; }
  int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                QStyleHintReturn* Return) const override {
    if (Hint == SH_UnderlineShortcut) return FPersistent ? 1 : 0;
    return QProxyStyle::styleHint(Hint, Option, Widget, Return);
  }

 private:
  bool FPersistent;
};

const char* const KShadows = "QuilletShadows";
const char* const KAnimationStyle = "QuilletAnimationStyle";
const char* const KAnimateDuration = "QuilletAnimateDuration";

// Applies the bar's menu settings to a menu just before it opens.
void PrepareMenu(QMenuBar* Bar, QMenu* Menu) {
  const bool Shadows = Bar->property(KShadows).toBool();
  Menu->setWindowFlag(Qt::NoDropShadowWindowHint, !Shadows);
  if (Bar->property(KAnimationStyle).toInt() == 4) {
    const int Duration = Bar->property(KAnimateDuration).toInt();
    Menu->setWindowOpacity(0.0);
    auto* Fade = new QPropertyAnimation(Menu, "windowOpacity", Menu);
    Fade->setDuration(std::max(0, Duration));
    Fade->setStartValue(0.0);
    Fade->setEndValue(1.0);
    Fade->start(QAbstractAnimation::DeleteWhenStopped);
  } else {
    Menu->setWindowOpacity(1.0);
  }
}

void HookMenus(QMenuBar* Bar, const QList<QAction*>& Actions) {
  for (QAction* A : Actions) {
    QMenu* M = A->menu();
    if (!M) continue;
    if (!M->property("QuilletMenuHooked").toBool()) {
      M->setProperty("QuilletMenuHooked", true);
      QObject::connect(M, &QMenu::aboutToShow, M, [Bar, M] {
        if (Bar) PrepareMenu(Bar, M);
      });
    }
    M->setStyle(Bar->style());
    HookMenus(Bar, M->actions());
  }
}

}  // namespace

bool AssignMenuBarOptions(const TOptionsContainer& Options, QObject* Dest) {
  auto* Bar = qobject_cast<QMenuBar*>(Dest);
  if (!Bar) return false;
  // Hot keys and shadows.
  // One style per bar, kept and updated: its menus hold on to it.
  auto* Style = dynamic_cast<TMenuBarStyle*>(Bar->style());
  if (!Style) {
    Style = new TMenuBarStyle(Options.PersistentHotKeys);
    Style->setParent(Bar);
    Bar->setStyle(Style);
  }
  Style->SetPersistent(Options.PersistentHotKeys);
  Bar->update();
  Bar->setProperty(KShadows, Options.Shadows);
  // Font: the system menu font as it was at start-up, or the chosen one.
  QFont Font = Bar->font();
  const QString Name = Options.MainMenuUseSystemFont ? Options.MainMenuSystemFontName : Options.MainMenuFontName;
  const int Size = Options.MainMenuUseSystemFont ? Options.MainMenuSystemFontSize : Options.MainMenuFontSize;
  if (!Name.isEmpty()) Font.setFamily(Name);
  if (Size > 0) Font.setPointSize(Size);
  Bar->setFont(Font);
  // Animation: the low byte of the style; slide and unfold use the platform's
  // menu animation, a fade is drawn here with the configured duration.
  const int Animation = Options.AnimationStyle & 0xFF;
  Bar->setProperty(KAnimationStyle, Animation);
  Bar->setProperty(KAnimateDuration, Options.AnimationDuration);
  // Menu effects need the general switch on as well.
  if (Animation >= 1 && Animation <= 3) QApplication::setEffectEnabled(Qt::UI_General, true);
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, Animation >= 1 && Animation <= 3);
  QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
  HookMenus(Bar, Bar->actions());
  return true;
}
