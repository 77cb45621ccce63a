#pragma once
// The host of the schema document's browser (a QTextBrowser): it decides how
// the browser is presented (scroll bars, border, text selection, an extra
// style sheet) and whose context menu a right click shows. The base answers
// the host questions with neutral defaults; TWBContainer adds the settings and
// answers the host information and the context menu from them. The answers
// keep the status codes of a browser host, so callers can test them.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QMenu;
class QTextBrowser;
class QWidget;

// Status codes of the host answers.
enum : int {
  S_OK = 0,
  S_FALSE = 1,
  E_NOTIMPL = int(0x80004001u),
  E_NOINTERFACE = int(0x80004002u),
  E_FAIL = int(0x80004005u)
};

// Host information flags.
enum : unsigned {
  DOCHOSTUIFLAG_DIALOG = 0x1,       // no text selection
  DOCHOSTUIFLAG_NO3DBORDER = 0x4,   // no sunken border
  DOCHOSTUIFLAG_SCROLL_NO = 0x8,    // no scroll bars
  DOCHOSTUIFLAG_THEME = 0x40000,    // follow the active style
  DOCHOSTUIFLAG_NOTHEME = 0x80000,  // plain look
};

// The host information record (20 bytes on the original platform).
struct TDocHostUIInfo {
  unsigned cbSize = 0;
  unsigned dwFlags = 0;
  unsigned dwDoubleClick = 0;
  QString pchHostCss;  // the extra style sheet, always set (empty when none)
  QString pchHostNS;
};

class TBaseWBContainer {
 public:
  // Browser is required. Raises std::runtime_error "Browser's Default
  // interface does not support IOleObject" when it is no QTextBrowser.
  explicit TBaseWBContainer(QWidget* HostedBrowser);
  virtual ~TBaseWBContainer();
  TBaseWBContainer(const TBaseWBContainer&) = delete;
  TBaseWBContainer& operator=(const TBaseWBContainer&) = delete;

  QTextBrowser* HostedBrowser() const { return FHostedBrowser; }
  // The container installed on a browser, nullptr when none.
  static TBaseWBContainer* ContainerOf(const QWidget* Browser);

  // Reference counting is off: the owner frees the object.
  int AddRef() { return -1; }
  int Release() { return -1; }

  virtual int ShowContextMenu(unsigned MenuId, const QPoint& ScreenPoint);
  virtual int GetHostInfo(TDocHostUIInfo& Info);
  int ShowUI() { return S_OK; }
  int HideUI() { return S_OK; }
  int UpdateUI() { return S_OK; }
  int EnableModeless(bool) { return S_OK; }
  int OnDocWindowActivate(bool) { return S_OK; }
  int OnFrameWindowActivate(bool) { return S_OK; }
  int ResizeBorder() { return S_FALSE; }
  int TranslateAccelerator() { return S_FALSE; }
  int GetOptionKeyPath(QString& Key) {
    Key.clear();
    return E_FAIL;
  }
  int GetDropTarget(void** Target) { return Clear(Target, E_FAIL); }
  int GetExternal(void** Object) { return Clear(Object, E_FAIL); }
  int TranslateUrl(const QString&, QString& Out) {
    Out.clear();
    return E_FAIL;
  }
  int FilterDataObject(void** Object) { return Clear(Object, S_FALSE); }
  int SaveObject() { return S_OK; }
  int ShowObject() { return S_OK; }
  int OnShowWindow(bool) { return S_OK; }
  int GetMoniker(void** Moniker) { return Clear(Moniker, E_NOTIMPL); }
  int GetContainer(void** Container) { return Clear(Container, E_NOINTERFACE); }
  int RequestNewObjectLayout() { return E_NOTIMPL; }
  // S_OK for the host interfaces ("IUnknown", "IDocHostUIHandler", "IOleClientSite").
  int QueryInterface(const QString& Interface, void** Object);

 protected:
  static int Clear(void** Out, int Result) {
    if (Out) *Out = nullptr;
    return Result;
  }
  QTextBrowser* FHostedBrowser = nullptr;
  QMetaObject::Connection FMenuConnection;
};

class TWBContainer : public TBaseWBContainer {
 public:
  using TBaseWBContainer::TBaseWBContainer;

  bool UseCustomCtxMenu = false;
  bool ShowScrollBars = true;
  bool Show3DBorder = true;
  bool AllowTextSelection = true;
  QString CSS;
  // The control's own popup menu, shown instead of the browser's with UseCustomCtxMenu.
  QPointer<QMenu> PopupMenu;

  int ShowContextMenu(unsigned MenuId, const QPoint& ScreenPoint) override;
  int GetHostInfo(TDocHostUIInfo& Info) override;
  // What a navigation does: asks the host information and presents the browser by it.
  void ApplyHostInfo();
};
