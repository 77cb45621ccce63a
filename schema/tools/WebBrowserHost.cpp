/*
 * Lets a container object act as host of a QTextBrowser, deciding about its context menu and its
 * look. The link is a pointer to the container kept in a property of the browser; ContainerOf
 * reads it back, and the menu handler and the destructor both rely on it. The base class leaves
 * the browser's own behaviour alone, while TWBContainer answers from its options, which
 * ApplyHostInfo carries over to the widget.
 */
#include "schema/tools/WebBrowserHost.h"

#include "controls/StyleUtils.h"

#include <QMenu>
#include <QTextBrowser>
#include <QTextDocument>

#include <cassert>
#include <stdexcept>

namespace {
const char* const KContainerProperty = "QuilletWBContainer";
}

TBaseWBContainer::TBaseWBContainer(QWidget* HostedBrowser) {
  assert(HostedBrowser && "a browser host needs its browser");
  FHostedBrowser = qobject_cast<QTextBrowser*>(HostedBrowser);
  // Catches a widget of another class, and also a null one where the assert is compiled out.
  if (!FHostedBrowser) throw std::runtime_error("Browser's Default interface does not support IOleObject");
  // Installed as the browser's host: its right clicks come here.
  FHostedBrowser->setProperty(KContainerProperty, QVariant::fromValue(quintptr(this)));
  FHostedBrowser->setContextMenuPolicy(Qt::CustomContextMenu);
  // The handler captures the browser and not this, and looks up the container at each click, so it
  // does nothing once the property is cleared.
  FMenuConnection = QObject::connect(FHostedBrowser, &QWidget::customContextMenuRequested, FHostedBrowser, [B = FHostedBrowser](const QPoint& At) {
    TBaseWBContainer* C = ContainerOf(B);
    if (!C) return;
    const QPoint Global = B->viewport()->mapToGlobal(At);
    // S_FALSE means that the host did not handle the click.
    if (C->ShowContextMenu(0, Global) == S_FALSE) {
      // The browser's own menu.
      QMenu* Menu = B->createStandardContextMenu(At);
      // popup returns at once, so the menu has to delete itself when it closes.
      Menu->setAttribute(Qt::WA_DeleteOnClose);
      Menu->popup(Global);
    }
  });
}

TBaseWBContainer::~TBaseWBContainer() {
  // If another container has since been installed, its property and menu policy must stay.
  if (FHostedBrowser && ContainerOf(FHostedBrowser) == this) {
    FHostedBrowser->setProperty(KContainerProperty, QVariant());
    QObject::disconnect(FMenuConnection);
    FHostedBrowser->setContextMenuPolicy(Qt::DefaultContextMenu);
  }
}

TBaseWBContainer* TBaseWBContainer::ContainerOf(const QWidget* Browser) {
  if (!Browser) return nullptr;
  // A browser without the property yields 0 and so a null pointer. The type read must match the
  // quintptr stored by the constructor.
  return reinterpret_cast<TBaseWBContainer*>(Browser->property(KContainerProperty).value<quintptr>());
}

int TBaseWBContainer::ShowContextMenu(unsigned, const QPoint&) { return S_FALSE; }

int TBaseWBContainer::GetHostInfo(TDocHostUIInfo&) { return S_OK; }

int TBaseWBContainer::QueryInterface(const QString& Interface, void** Object) {
  if (Interface == QStringLiteral("IUnknown") || Interface == QStringLiteral("IDocHostUIHandler") ||
      Interface == QStringLiteral("IOleClientSite")) {
    // Stored as a TBaseWBContainer pointer, so the caller must cast back to that type. Object may
    // be null when only the answer matters.
    if (Object) *Object = this;
    return S_OK;
  }
  return Clear(Object, E_NOINTERFACE);
}

int TWBContainer::ShowContextMenu(unsigned, const QPoint& ScreenPoint) {
  if (!UseCustomCtxMenu) return S_FALSE;
  // S_OK is returned even without a PopupMenu, which suppresses the browser's own menu as well.
  if (PopupMenu) PopupMenu->popup(ScreenPoint);
  return S_OK;
}

int TWBContainer::GetHostInfo(TDocHostUIInfo& Info) {
  try {
    // Reset first, because the flags below are only added, and old ones would otherwise stay set.
    Info = TDocHostUIInfo();
    Info.cbSize = 20;
    if (!ShowScrollBars) Info.dwFlags |= DOCHOSTUIFLAG_SCROLL_NO;
    if (!Show3DBorder) Info.dwFlags |= DOCHOSTUIFLAG_NO3DBORDER;
    if (!AllowTextSelection) Info.dwFlags |= DOCHOSTUIFLAG_DIALOG;
    Info.dwFlags |= StyleEnabled() ? DOCHOSTUIFLAG_THEME : DOCHOSTUIFLAG_NOTHEME;
    Info.pchHostCss = CSS;
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

// Copies the options as they are now; a later change to them needs another call.
void TWBContainer::ApplyHostInfo() {
  TDocHostUIInfo Info;
  if (!FHostedBrowser || GetHostInfo(Info) != S_OK) return;
  const Qt::ScrollBarPolicy Bars = Info.dwFlags & DOCHOSTUIFLAG_SCROLL_NO ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  FHostedBrowser->setHorizontalScrollBarPolicy(Bars);
  FHostedBrowser->setVerticalScrollBarPolicy(Bars);
  FHostedBrowser->setFrameStyle(Info.dwFlags & DOCHOSTUIFLAG_NO3DBORDER ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
  // With text selection off, links still work by mouse and keyboard.
  FHostedBrowser->setTextInteractionFlags(Info.dwFlags & DOCHOSTUIFLAG_DIALOG
                                              ? Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard
                                              : Qt::TextBrowserInteraction);
  // Qt applies a default style sheet only to HTML set afterwards, so this must run before the page
  // is loaded.
  FHostedBrowser->document()->setDefaultStyleSheet(Info.pchHostCss);
}
