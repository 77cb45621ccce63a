// Makes the links that the URI highlighter marks in an editor clickable: the
// hand cursor over a link, opening it on a click (by default only while Ctrl
// is held), and the links opened remembered so the highlighter draws them as
// visited. Only http, https, ftp and mailto links are opened, after strict
// parsing; anything else is refused.
#pragma once

#include "editor/InkKbdHandler.h"
#include "editor/highlight/InkURIHighlighter.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>

class TCustomInkEdit;

class TInkURIOpener : public QObject {
 public:
  explicit TInkURIOpener(QObject* AOwner = nullptr);
  ~TInkURIOpener() override;

  bool CtrlActivatesLinks() const { return FCtrlActivatesLinks; }
  void SetCtrlActivatesLinks(bool Value) { FCtrlActivatesLinks = Value; }
  TCustomInkEdit* Editor() const { return FEditor.data(); }
  void SetEditor(TCustomInkEdit* Value);
  TInkURIHighlighter* URIHighlighter() const { return FURIHighlighter.data(); }
  void SetURIHighlighter(TInkURIHighlighter* Value);
  bool VisitedURI(const QString& URI) const;
  const QStringList& VisitedLinks() const { return FVisitedLinks; }

  // The address a link token opens, or an invalid URL when it is not one of
  // the schemes opened here or does not parse strictly.
  static QUrl LinkUrl(const QString& Text, int TokenKind);
  // Opens a link token's text (and remembers it as visited).
  void OpenURI(const QString& Text, int TokenKind);
  // How an address is handed to the system (QDesktopServices by default).
  std::function<bool(const QUrl&)> UrlOpener;

  // Handlers registered with the editor.
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void KeyUp(QObject* Sender, int& Key, TShiftState Shift);
  void MouseCursor(QObject* Sender, const TBufferCoord& aLineCharPos, Qt::CursorShape& aCursor);
  void MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void MouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  bool CtrlState() const { return FControlDown; }

 private:
  bool IsLinkAt(const TBufferCoord& Pos, QString& Token, int& Kind) const;
  void Attach(TCustomInkEdit* AEditor);
  void Detach(TCustomInkEdit* AEditor);

  bool FCtrlActivatesLinks = true;
  QPointer<TCustomInkEdit> FEditor;
  QPointer<TInkURIHighlighter> FURIHighlighter;
  bool FControlDown = false;
  int FMouseDownX = 0;
  int FMouseDownY = 0;
  QStringList FVisitedLinks;  // sorted, compared without regard to case
};
