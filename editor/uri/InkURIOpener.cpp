/*
 * Hooks key, mouse and cursor handlers into an editor and turns a click on a highlighted link into
 * an opened address. MouseDown notes where the press was, MouseUp checks the release against it,
 * asks IsLinkAt for the token and passes that to OpenURI, which records the text and sends the
 * result of LinkUrl to UrlOpener. The highlighter calls back into VisitedURI, so the record also
 * feeds the drawing. FControlDown is shared by the key, cursor and mouse handlers.
 */
#include "editor/uri/InkURIOpener.h"

#include "editor/widget/InkEdit.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>

#include <algorithm>

TInkURIOpener::TInkURIOpener(QObject* AOwner)
    : QObject(AOwner), UrlOpener([](const QUrl& Url) { return QDesktopServices::openUrl(Url); }) {}

// The editor's handlers and the highlighter's callback hold this object, so both are withdrawn
// here. The guarded pointers are null if either object was destroyed earlier.
TInkURIOpener::~TInkURIOpener() {
  if (FEditor) Detach(FEditor);
  if (FURIHighlighter) FURIHighlighter->SetAlreadyVisitedURIFunc({});
}

void TInkURIOpener::Attach(TCustomInkEdit* E) {
  E->KbdHandler().AddKeyDownHandler(TKeyEventMethod(this, &TInkURIOpener::KeyDown));
  E->KbdHandler().AddKeyUpHandler(TKeyEventMethod(this, &TInkURIOpener::KeyUp));
  E->AddMouseCursorHandler(TMouseCursorMethod(this, &TInkURIOpener::MouseCursor));
  E->KbdHandler().AddMouseDownHandler(TMouseEventMethod(this, &TInkURIOpener::MouseDown));
  E->KbdHandler().AddMouseUpHandler(TMouseEventMethod(this, &TInkURIOpener::MouseUp));
}

// Has to name the same object and method pairs as Attach; a handler added there needs its removal
// here.
void TInkURIOpener::Detach(TCustomInkEdit* E) {
  E->KbdHandler().RemoveKeyDownHandler(TKeyEventMethod(this, &TInkURIOpener::KeyDown));
  E->KbdHandler().RemoveKeyUpHandler(TKeyEventMethod(this, &TInkURIOpener::KeyUp));
  E->RemoveMouseCursorHandler(TMouseCursorMethod(this, &TInkURIOpener::MouseCursor));
  E->KbdHandler().RemoveMouseDownHandler(TMouseEventMethod(this, &TInkURIOpener::MouseDown));
  E->KbdHandler().RemoveMouseUpHandler(TMouseEventMethod(this, &TInkURIOpener::MouseUp));
}

void TInkURIOpener::SetEditor(TCustomInkEdit* Value) {
  if (FEditor == Value) return;
  if (FEditor) Detach(FEditor);
  FEditor = Value;
  if (Value) Attach(Value);
}

void TInkURIOpener::SetURIHighlighter(TInkURIHighlighter* Value) {
  // The old highlighter's callback captures this object and would outlive the link between the
  // two.
  if (FURIHighlighter) FURIHighlighter->SetAlreadyVisitedURIFunc({});
  FURIHighlighter = Value;
  if (Value) Value->SetAlreadyVisitedURIFunc([this](const QString& URI) { return VisitedURI(URI); });
}

// The binary search needs the list in the same case-insensitive order that OpenURI uses when
// inserting.
bool TInkURIOpener::VisitedURI(const QString& URI) const {
  const auto it = std::lower_bound(FVisitedLinks.begin(), FVisitedLinks.end(), URI, [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return it != FVisitedLinks.end() && it->compare(URI, Qt::CaseInsensitive) == 0;
}

bool TInkURIOpener::IsLinkAt(const TBufferCoord& Pos, QString& Token, int& Kind) const {
  if (!FURIHighlighter || !FEditor) return false;
  TInkHighlighterAttributes* attr = nullptr;
  int start = 0;
  if (!FEditor->GetHighlighterAttriAtRowColEx(Pos, Token, Kind, start, attr)) return false;
  if (attr != FURIHighlighter->URIAttri() && attr != FURIHighlighter->VisitedURIAttri()) return false;
  // With drag-and-drop editing on, a point inside the selection does not count as a link, since a
  // press there belongs to dragging.
  return !(FEditor->Options().contains(eoDragDropEditing) && FEditor->IsPointInSelection(Pos));
}

QUrl TInkURIOpener::LinkUrl(const QString& Text, int TokenKind) {
  QString s = Text.trimmed();
  if (TokenKind == TInkURIHighlighter::tkMailtoLink && !s.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
    s.prepend(QStringLiteral("mailto:"));
  else if (TokenKind == TInkURIHighlighter::tkWebLink)
    s.prepend(QStringLiteral("http://"));
  const QUrl url(s, QUrl::StrictMode);
  if (!url.isValid()) return {};
  const QString scheme = url.scheme().toLower();
  // A mailto address carries no host, so its path is tested instead.
  if (scheme == QLatin1String("mailto")) return url.path().isEmpty() ? QUrl() : url;
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("ftp")) return {};
  return url.host().isEmpty() ? QUrl() : url;
}

void TInkURIOpener::OpenURI(const QString& Text, int TokenKind) {
  if (!VisitedURI(Text)) {
    const auto it = std::lower_bound(FVisitedLinks.begin(), FVisitedLinks.end(), Text, [](const QString& a, const QString& b) {
      return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Inserting at the lower bound keeps the list sorted for VisitedURI.
    FVisitedLinks.insert(it, Text);
  }
  const QUrl url = LinkUrl(Text, TokenKind);
  if (url.isValid() && UrlOpener) UrlOpener(url);
}

void TInkURIOpener::KeyDown(QObject*, int& Key, TShiftState) {
  // While FControlDown is set, repeated key events for a held Ctrl end here.
  if (Key != Qt::Key_Control || FControlDown || !FEditor) return;
  const QPoint p = FEditor->viewport()->mapFromGlobal(QCursor::pos());
  if (!FEditor->viewport()->rect().contains(p)) return;
  FControlDown = true;
  FEditor->RefreshMouseCursor(p.x(), p.y());
}

void TInkURIOpener::KeyUp(QObject*, int& Key, TShiftState) {
  if (Key != Qt::Key_Control || !FControlDown || !FEditor) return;
  // Unlike in KeyDown, the mouse may be outside the viewport: the flag has to be cleared wherever
  // the key is released.
  FControlDown = false;
  const QPoint p = FEditor->viewport()->mapFromGlobal(QCursor::pos());
  FEditor->RefreshMouseCursor(p.x(), p.y());
}

void TInkURIOpener::MouseCursor(QObject*, const TBufferCoord& aLineCharPos, Qt::CursorShape& aCursor) {
  // Catches a Ctrl pressed while another window had the keyboard. The flag is only set here; KeyUp
  // clears it.
  FControlDown = (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0 || FControlDown;
  if (FCtrlActivatesLinks && !FControlDown) return;
  if (!FEditor || !(FEditor->hasFocus() || FEditor->viewport()->hasFocus())) return;
  QString token;
  int kind = 0;
  if (IsLinkAt(aLineCharPos, token, kind)) aCursor = Qt::PointingHandCursor;
}

void TInkURIOpener::MouseDown(QObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Shift.contains(ssCtrl)) FControlDown = true;
  if ((Button == mbLeft && !FCtrlActivatesLinks) || FControlDown) {
    FMouseDownX = X;
    FMouseDownY = Y;
  }
}

void TInkURIOpener::MouseUp(QObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button != mbLeft || !FEditor) return;
  if (FCtrlActivatesLinks && !(FControlDown || Shift.contains(ssCtrl))) return;
  // A release more than 4 pixels from the press on either axis is taken as a drag: from X 100, 104
  // still opens the link and 105 does not.
  if (std::abs(X - FMouseDownX) > 4 || std::abs(Y - FMouseDownY) > 4) return;
  if (X < FEditor->GutterWidth()) return;
  const TBufferCoord pos = FEditor->DisplayToBufferPos(FEditor->PixelsToRowColumn(X, Y));
  QString token;
  int kind = 0;
  if (!IsLinkAt(pos, token, kind)) return;
  OpenURI(token, kind);
  FEditor->InvalidateLine(pos.Line);
}
