/*
 * Shows a popup form beside an editor for code completion, parameter hints or plain hints, and
 * puts the chosen item into the text. The base class fills the form's lists, sizes and places it;
 * the derived class hooks into editors and opens the popup on a shortcut or after a timer started
 * by a trigger character. ShowForEditor finds the word before the caret, and ExecuteEx lets
 * OnExecute supply the items before the form is shown. The start column found on that way is what
 * InsertChosenItem later uses as the start of the replaced text, so a choice depends on a
 * preceding ShowForEditor.
 */
#include "editor/completion/InkCompletionProposal.h"

#include "editor/widget/InkEdit.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

// ---------------------------------------------------------------- base

TInkBaseCompletionProposal::TInkBaseCompletionProposal(QObject* AOwner)
    : QObject(AOwner), FForm(std::make_unique<TInkBaseCompletionProposalForm>(this)) {
  FForm->SetEndOfTokenChr(QStringLiteral("()[]. "));
  SetDefaultType(ctCode);
}

TInkBaseCompletionProposal::~TInkBaseCompletionProposal() = default;

// Sets the display type as well, so the form matches the default until ExecuteEx selects a type
// for one showing.
void TInkBaseCompletionProposal::SetDefaultType(InkCompletionType Value) {
  FForm->SetDefaultType(Value);
  FForm->SetDisplayType(Value);
}

// Passes the options on to the form one by one. The whole set is kept too, because
// InsertChosenItem reads scoEndCharCompletion from it.
void TInkBaseCompletionProposal::SetOptions(TInkCompletionOptions Value) {
  FOptions = Value;
  FForm->SetCaseSensitive(Value.contains(scoCaseSensitive));
  FForm->SetMatchText(Value.contains(scoLimitToMatchedText));
  FForm->SetCenterTitle(Value.contains(scoTitleIsCentered));
  FForm->SetUsePrettyText(Value.contains(scoUsePrettyText));
  FForm->SetUseInsertList(Value.contains(scoUseInsertList));
  FForm->SetCompleteWithTab(Value.contains(scoCompleteWithTab));
  FForm->SetCompleteWithEnter(Value.contains(scoCompleteWithEnter));
}

// The current string is set again after both lists are in place, so that the form handles it
// against the new items. The insert list is not touched.
void TInkBaseCompletionProposal::SetItemList(const QStringList& Value) {
  FForm->ItemList() = Value;
  FForm->SetAssignedList(Value);
  FForm->SetCurrentString(FForm->CurrentString());
}

// The two lists run in parallel: the same index gives the text shown and the text inserted. The
// assigned list is not updated here; ExecuteEx resets it before showing.
void TInkBaseCompletionProposal::AddItem(const QString& ADisplayText, const QString& AInsertText) {
  FForm->InsertList().append(AInsertText);
  FForm->ItemList().append(ADisplayText);
}

void TInkBaseCompletionProposal::AddItemAt(int Where, const QString& ADisplayText, const QString& AInsertText) {
  if (Where < 0 || Where > FForm->InsertList().size())
    throw ECompletionError(QStringLiteral("Cannot insert item at position %1.").arg(Where));
  FForm->InsertList().insert(Where, AInsertText);
  if (Where > FForm->ItemList().size())
    throw ECompletionError(QStringLiteral("Cannot insert item at position %1.").arg(Where));
  FForm->ItemList().insert(Where, ADisplayText);
}

void TInkBaseCompletionProposal::ClearList() {
  FForm->InsertList().clear();
  FForm->ItemList().clear();
}

void TInkBaseCompletionProposal::Activate() {
  if (!FForm->isVisible()) FForm->show();
  FForm->activateWindow();
}

void TInkBaseCompletionProposal::Deactivate() {
  // Must come before hiding. It concerns the code popup alone, the kind ExecuteEx gives the
  // keyboard focus to.
  if (TCustomInkEdit* e = FForm->CurrentEditor(); e && FForm->DisplayType() == ctCode) e->RemoveFocusControl(FForm.get());
  FForm->hide();
}

void TInkBaseCompletionProposal::EditorCommandHook(QObject*, bool, bool&, TInkEditorCommand&, QChar&, void*, void*) {}

// Bold text may be wider, so the line is measured once plain and once with each parameter in bold:
// three times for "a,b". Taking the largest lets the highlight move along the parameters without
// the text outgrowing the popup. The 1x1 image merely provides a painter to measure with.
int TInkBaseCompletionProposal::ParamsLineWidth(const QString& Text) {
  QImage img(1, 1, QImage::Format_ARGB32);
  QPainter p(&img);
  p.setFont(FForm->Font());
  const int n = static_cast<int>(SplitCommaText(Text).size());
  int best = MeasureItemMarkup(p, BoldParameterList(Text, -1), &FForm->Columns(), FForm->Images());
  for (int k = 0; k < n; ++k)
    best = std::max(best, MeasureItemMarkup(p, BoldParameterList(Text, k), &FForm->Columns(), FForm->Images()));
  return best;
}

// Expects x and y in screen coordinates with y just below the text line, works out the size for
// the display type and moves the form back onto the screen if needed.
void TInkBaseCompletionProposal::PlacePopup(int x, int y) {
  auto* f = FForm.get();
  const int ih = f->EffectiveItemHeight();
  int w = 0, h = 0;
  if (f->DisplayType() == ctCode) {
    f->SizeBitmaps();
    w = FWidth;
    // A code list has a fixed number of rows however many items there are: 8 rows of 16, a title
    // of 20 and two frames of 2 make 152.
    h = ih * FNbLinesInWindow + f->TitleHeight() + 2 * TInkBaseCompletionProposalForm::SystemFrameHeight();
  } else {
    QImage img(1, 1, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setFont(f->Font());
    const QStringList& items = f->ItemList();
    for (int i = 0; i < items.size(); ++i) {
      // The first row of a parameter hint is a comma list when FFormatParams is set, so its
      // mark-up is stripped and the width allows for any parameter in bold.
      int iw = (i == 0 && f->DisplayType() == ctParams && FFormatParams)
                   ? ParamsLineWidth(PlainItemText(items.at(i)))
                   : MeasureItemMarkup(p, items.at(i), nullptr, f->Images());
      if (f->DisplayType() == ctParams && f->OnMeasureItem) f->OnMeasureItem(f, i, p, iw);
      w = std::max(w, iw);
    }
    // Margins on both sides plus two pixels: three rows of 15 with a margin of 2 give a height of
    // 51.
    w += 2 * f->Margin() + 2;
    h = static_cast<int>(items.size()) * ih + 2 * f->Margin() + 2;
  }
  QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect desk = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  // QRect::right is the last pixel inside, hence the + 1. On a screen 1920 wide, a popup of 300 at
  // x 1700 moves to 1615, five pixels off the edge.
  if (x + w > desk.right() + 1) x = std::max(0, desk.right() + 1 - w - 5);
  // When there is no room below, the popup flips above the text line. As y is already below that
  // line, its height is taken off as well: y 700, height 152 and line height 16 give 530.
  if (y + h > desk.bottom() + 1) {
    const int lineHeight = f->CurrentEditor() ? f->CurrentEditor()->LineHeight() : 0;
    y = std::max(0, y - h - lineHeight - 2);
  }
  if (f->DisplayType() == ctCode)
    f->SetSnappedSize(w, h);
  else
    f->resize(w, h);
  f->move(x, y);
}

// Shows the popup for s. OnExecute runs first, as it may supply the items or refuse through
// FCanExecute; without items nothing is shown.
void TInkBaseCompletionProposal::ExecuteEx(QString s, int x, int y, InkCompletionType Kind) {
  auto* f = FForm.get();
  f->SetDisplayType(Kind);
  FCanExecute = true;
  if (OnExecute) OnExecute(Kind, this, s, x, y, FCanExecute);
  if (!FCanExecute || f->ItemList().isEmpty()) {
    // A parameter hint is run again after editor commands while it is open, so one that no longer
    // has items must be closed here.
    if (f->isVisible() && Kind == ctParams) f->hide();
    return;
  }
  if (TCustomInkEdit* e = f->CurrentEditor()) {
    const QFontMetrics fm(e->Font());
    // Moves the popup left by the width of the first FDotOffset characters of s, measured in the
    // editor's font and not the popup's. With an offset of 0 the x position stays as it is.
    x -= fm.horizontalAdvance(s.left(FDotOffset));
    if (FDotOffset > 1) x += 3 * (FDotOffset - 1);
  }
  // Has to follow OnExecute, which may have changed the item list.
  ResetAssignedList();
  if (Kind == ctCode) {
    if (f->AssignedList().isEmpty()) return;
    f->SetPosition(0);
    f->LayoutScrollBar();
    f->Scrollbar()->setValue(0);
    f->Scrollbar()->show();
    // Placed before it is shown, so it does not appear first at its previous position.
    PlacePopup(x, y);
    // A code list takes the keyboard, so this attribute is cleared; the branch for hints sets it,
    // leaving the focus in the editor while the user types.
    f->setAttribute(Qt::WA_ShowWithoutActivating, false);
    f->show();
    f->activateWindow();
    f->setFocus();
    f->SetCurrentString(s);
    // With text matching off, the bar is laid out again and scrolled to the selected item, capped
    // at its maximum so that the last items still fill the window.
    if (!f->MatchText()) {
      f->LayoutScrollBar();
      f->Scrollbar()->setValue(std::min(f->Position(), f->Scrollbar()->maximum()));
    }
    if (!f->AssignedList().isEmpty()) f->raise();
  } else {
    f->Scrollbar()->hide();
    f->SetCurrentString(s);
    PlacePopup(x, y);
    f->setAttribute(Qt::WA_ShowWithoutActivating, true);
    f->show();
    f->update();
  }
}

// ---------------------------------------------------------------- proposal

TInkCompletionProposal::TInkCompletionProposal(QObject* AOwner)
    : TInkBaseCompletionProposal(AOwner), FShortCut(::ShortCut(Qt::Key_Space, TShiftState{ssCtrl})) {
  // The form reports keys, the choice, cancelling and double clicks through these callbacks, and
  // the handlers act on the form's current editor.
  auto* f = FForm.get();
  f->OnKeyPress = [this](QObject* s, QChar& k) { PopupCharTyped(s, k); };
  f->OnValidate = [this](QObject* s, TShiftState sh, QChar e) { InsertChosenItem(s, sh, e); };
  f->OnCancel = [this](QObject* s) { PopupCancelled(s); };
  f->OnDblClick = [this](QObject* s) { PopupDoubleClicked(s); };
  SetEndOfTokenChr(QStringLiteral("()[]. "));
  SetTriggerChars(QStringLiteral("."));
  SetOptions(DefaultProposalOptions);
}

// The editors hold handlers that point to this object, so they must all be unhooked before it
// goes. RemoveEditor erases the entry it is given, which is what ends the loop.
TInkCompletionProposal::~TInkCompletionProposal() {
  if (FForm->isVisible()) CancelCompletion();
  SetEditor(nullptr);
  while (!fEditors.empty()) RemoveEditor(fEditors.back().Edit);
}

// The timer exists exactly while scoUseBuiltInTimer is set; elsewhere a null FTimer means that
// trigger characters do not open the popup.
void TInkCompletionProposal::SetOptions(TInkCompletionOptions Value) {
  TInkBaseCompletionProposal::SetOptions(Value);
  if (Value.contains(scoUseBuiltInTimer)) {
    if (!FTimer) {
      FTimer = std::make_unique<QTimer>();
      // The timer repeats, so the code that handles its signal has to stop it.
      FTimer->setSingleShot(false);
      FTimer->setInterval(FTimerInterval);
      QObject::connect(FTimer.get(), &QTimer::timeout, this, [this] { TriggerTimerFired(); });
    }
  } else {
    FTimer.reset();
  }
}

// The value is remembered even without a timer and used when SetOptions creates one.
void TInkCompletionProposal::SetTimerInterval(int Value) {
  FTimerInterval = Value;
  if (FTimer) FTimer->setInterval(Value);
}

TCustomInkEdit* TInkCompletionProposal::GetEditor(int i) const {
  if (i < 0 || i >= EditorsCount()) return nullptr;
  return fEditors[static_cast<size_t>(i)].Edit;
}

// An editor already listed is ignored, otherwise its handlers would be installed twice and a key
// handled twice.
void TInkCompletionProposal::AddEditor(TCustomInkEdit* AEditor) {
  if (!AEditor) return;
  for (const auto& e : fEditors)
    if (e.Edit == AEditor) return;
  // The editor is stored twice, as itself and as a plain QObject. The destroyed signal delivers a
  // QObject, and at that point the pointer can no longer be cast back, so EditorDestroyed compares
  // the second one.
  fEditors.push_back({AEditor, AEditor, QObject::connect(AEditor, &QObject::destroyed, this, [this](QObject* o) {
                        EditorDestroyed(o);
                      })});
  AEditor->KbdHandler().AddKeyDownHandler(TKeyEventMethod(this, &TInkCompletionProposal::ShortcutKeyHandler));
  AEditor->KbdHandler().AddKeyPressHandler(TKeyPressWMethod(this, &TInkCompletionProposal::TriggerKeyHandler));
  AEditor->installEventFilter(this);
  AEditor->RegisterCommandHandler(THookedCommandEvent(this, &TInkCompletionProposal::EditorCommandHook), this);
}

// Undoes what AddEditor installed, in the same order. Returns false for null or an editor that is
// not listed.
bool TInkCompletionProposal::RemoveEditor(TCustomInkEdit* AEditor) {
  auto it = std::find_if(fEditors.begin(), fEditors.end(), [&](const auto& e) { return e.Edit == AEditor; });
  if (it == fEditors.end() || !AEditor) return false;
  // An open popup belonging to this editor is cancelled while the editor is still known to the
  // form, since closing it may need the editor.
  if (FForm->CurrentEditor() == AEditor) {
    if (FForm->isVisible()) CancelCompletion();
    FForm->SetCurrentEditor(nullptr);
  }
  AEditor->KbdHandler().RemoveKeyDownHandler(TKeyEventMethod(this, &TInkCompletionProposal::ShortcutKeyHandler));
  AEditor->KbdHandler().RemoveKeyPressHandler(TKeyPressWMethod(this, &TInkCompletionProposal::TriggerKeyHandler));
  AEditor->removeEventFilter(this);
  AEditor->UnregisterCommandHandler(THookedCommandEvent(this, &TInkCompletionProposal::EditorCommandHook));
  QObject::disconnect(it->Destroyed);
  fEditors.erase(it);
  if (FEditor == AEditor) FEditor = nullptr;
  return true;
}

void TInkCompletionProposal::EditorDestroyed(QObject* AEditor) {
  // The editor is half destroyed: drop it without calling into it.
  std::erase_if(fEditors, [&](const TEditorEntry& e) { return e.Key == AEditor; });
  if (FForm->CurrentEditorObject() == AEditor || !FForm->CurrentEditorObject()) {
    // Cleared before hiding, because Deactivate would otherwise call into the editor that is being
    // destroyed.
    FForm->SetCurrentEditor(nullptr);
    if (FForm->isVisible()) HidePopup();
  }
}

// The former editor is removed completely, even if it had also been added through AddEditor.
void TInkCompletionProposal::SetEditor(TCustomInkEdit* Value) {
  if (FEditor == Value) return;
  if (FEditor) RemoveEditor(FEditor);
  FEditor = Value;
  if (Value) AddEditor(Value);
}

// Returns the part of the word left of the caret and records its 1-based start column for
// InsertChosenItem. In "foo.bar" with CaretX 8, the scan goes back from 7 to 4, stops at the dot,
// sets FCompletionStart to 5 and returns "bar".
QString TInkCompletionProposal::WordBeforeCaret(TCustomInkEdit* AEditor) {
  const QString line = AEditor->LineText();
  int i = AEditor->CaretX() - 1;
  FAdjustCompletionStart = false;
  // The caret may stand beyond the end of the line. There is no word then, and the insertion
  // starts at the caret.
  if (line.size() < i) {
    FAdjustCompletionStart = true;
    FCompletionStart = AEditor->CaretX();
    return QString();
  }
  while (i > 0 && line.at(i - 1).unicode() > 32 && !FForm->IsEndOfToken(line.at(i - 1))) --i;
  FCompletionStart = i + 1;
  return line.mid(i, AEditor->CaretX() - 1 - i);
}

// Unlike WordBeforeCaret, this steps over one delimiter directly before the caret: "foo." with
// CaretX 5 gives "foo". It changes no state.
QString TInkCompletionProposal::TokenBeforeCaret(TCustomInkEdit* AEditor) const {
  const QString line = AEditor->LineText();
  int i = AEditor->CaretX() - 1;
  if (i == 0 || line.size() < i || line.isEmpty()) return QString();
  if (FForm->IsEndOfToken(line.at(i - 1))) --i;
  const int end = i;
  while (i >= 1 && !FForm->IsEndOfToken(line.at(i - 1))) --i;
  return line.mid(i, end - i);
}

// Opens the default kind of popup for a registered editor; others are ignored, and so is a
// read-only one when the popup would insert code.
void TInkCompletionProposal::ShowForEditor(TCustomInkEdit* AEditor) {
  if (!AEditor) return;
  if (std::none_of(fEditors.begin(), fEditors.end(), [&](const auto& e) { return e.Edit == AEditor; })) return;
  if (DefaultType() == ctCode && AEditor->ReadOnly()) return;
  QPoint p;
  // A hint appears at the mouse pointer, the other kinds just below the caret's line.
  if (DefaultType() == ctHint) {
    p = QCursor::pos();
  } else {
    p = AEditor->viewport()->mapToGlobal(AEditor->RowColumnToPixels(AEditor->DisplayXY()));
    p.ry() += AEditor->LineHeight();
  }
  // Comes before ExecuteEx, which takes the font and line height from the form's current editor.
  FForm->SetCurrentEditor(AEditor);
  FPreviousToken = TokenBeforeCaret(AEditor);
  ExecuteEx(WordBeforeCaret(AEditor), p.x(), p.y(), DefaultType());
  // The shortcut's own key press brings no separate character here unless the
  // combination types one (no Ctrl or Alt): only then is it swallowed.
  int key = 0;
  TShiftState shift;
  ShortCutToKey(FShortCut, key, shift);
  const bool typesChar = !shift.contains(ssCtrl) && !shift.contains(ssAlt);
  // With Ctrl+Space nothing is swallowed. With Shift+Space the space typed by the shortcut would
  // land in the text, so TriggerKeyHandler drops it.
  FNoNextKey = DefaultType() == ctCode && FCanExecute && FForm->isVisible() && typesChar;
}

// Once the popup has been run by any route, a pending trigger must not open it a second time.
void TInkCompletionProposal::ExecuteEx(QString s, int x, int y, InkCompletionType Kind) {
  TInkBaseCompletionProposal::ExecuteEx(std::move(s), x, y, Kind);
  if (FTimer) FTimer->stop();
}

// Called from code and not by a key press, so no typed character follows that should be swallowed.
void TInkCompletionProposal::ActivateCompletion() {
  ShowForEditor(FEditor);
  FNoNextKey = false;
}

// Closes without telling anyone, which suits a completed choice or a destroyed editor;
// CancelCompletion adds the OnCancelled event.
void TInkCompletionProposal::HidePopup() {
  if (FTimer) FTimer->stop();
  FNoNextKey = false;
  if (FForm->isVisible()) Deactivate();
}

void TInkCompletionProposal::CancelCompletion() {
  HidePopup();
  if (OnCancelled) OnCancelled(this);
}

void TInkCompletionProposal::CancelParameterHint() {
  if (FForm->isVisible() && FForm->DisplayType() == ctParams) CancelCompletion();
}

// The timer signal does not say which editor it was started for, so the editor is noted in the
// form. Starting a running timer begins the interval again.
void TInkCompletionProposal::ActivateTimer(TCustomInkEdit* ACurrentEditor) {
  if (!FTimer) return;
  FForm->SetCurrentEditor(ACurrentEditor);
  FTimer->start();
}

void TInkCompletionProposal::DeactivateTimer() {
  if (FTimer) FTimer->stop();
}

// A shortcut of 0 turns this off. Key is set to 0 so that the combination counts as used and is
// not handled further by the editor.
void TInkCompletionProposal::ShortcutKeyHandler(QObject* Sender, int& Key, TShiftState Shift) {
  auto* e = dynamic_cast<TCustomInkEdit*>(Sender);
  if (!e || FShortCut == 0) return;
  if (DefaultType() == ctCode && e->ReadOnly()) return;
  if (::ShortCut(Key, Shift) == FShortCut) {
    FForm->SetCurrentEditor(e);
    Key = 0;
    ShowForEditor(e);
  }
}

// Qt sends ShortcutOverride before it looks for a matching menu or window shortcut. Accepting it
// makes the combination arrive as an ordinary key press, which ShortcutKeyHandler then sees. The
// conditions match that handler's, so keys it would ignore are left to the application.
bool TInkCompletionProposal::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::ShortcutOverride && FShortCut != 0) {
    auto* e = dynamic_cast<TCustomInkEdit*>(Watched);
    const bool Ours = std::any_of(fEditors.begin(), fEditors.end(), [e](const auto& En) { return En.Edit == e; });
    if (e && Ours && !(DefaultType() == ctCode && e->ReadOnly())) {
      auto* K = static_cast<QKeyEvent*>(Event);
      int Key = 0;
      TShiftState Shift;
      InkKeyFromQt(K->key(), K->modifiers(), Key, Shift);
      if (::ShortCut(Key, Shift) == FShortCut) {
        Event->accept();
        return true;
      }
    }
  }
  return TInkBaseCompletionProposal::eventFilter(Watched, Event);
}

// Drops the one character announced by FNoNextKey. Otherwise a trigger character starts the timer
// and any other one stops it, so the popup opens only if the user pauses after the trigger.
void TInkCompletionProposal::TriggerKeyHandler(QObject* Sender, QChar& Key) {
  if (FNoNextKey) {
    FNoNextKey = false;
    Key = QChar();
    return;
  }
  if (!FTimer) return;
  if (FForm->TriggerChars().contains(Key)) {
    if (auto* e = dynamic_cast<TCustomInkEdit*>(Sender)) ActivateTimer(e);
  } else {
    DeactivateTimer();
  }
}

// Stopped first because the timer repeats. If the application lost focus in the meantime, no popup
// is opened and a visible one is closed.
void TInkCompletionProposal::TriggerTimerFired() {
  if (FTimer) FTimer->stop();
  const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive || QApplication::activeWindow();
  if (active) {
    ShowForEditor(FForm->CurrentEditor());
    // The trigger character is already in the text by now, so the next one typed must not be
    // swallowed.
    FNoNextKey = false;
  } else if (FForm->isVisible()) {
    Deactivate();
  }
}

void TInkCompletionProposal::EditorCommandHook(QObject* Sender, bool AfterProcessing, bool&,
                                               TInkEditorCommand& Command, QChar& AChar, void*, void*) {
  // Waits until the command has run, so that the text and caret position used below are the new
  // ones.
  if (!AfterProcessing) return;
  if (FForm->isVisible()) {
    switch (FForm->DisplayType()) {
      case ctHint:
        CancelCompletion();
        break;
      case ctParams:
        // These commands close a parameter hint, as does character 27, Escape. After any other
        // command the hint is run again, so that OnExecute can follow the caret or end the hint by
        // supplying nothing.
        if (Command == 480 || Command == 481 || (Command == ecChar && AChar.unicode() == 27))
          CancelCompletion();
        else if (auto* e = dynamic_cast<TCustomInkEdit*>(Sender))
          ShowForEditor(e);
        break;
      case ctCode:
        break;
    }
  } else if (FTimer) {
    // A command other than typing a trigger character, such as moving the caret, calls off the
    // pending popup.
    if (!(Command == ecChar && FForm->TriggerChars().contains(AChar))) FTimer->stop();
  }
}

// Replaces the word at FCompletionStart with the chosen item. EndToken is the character that ended
// the choice, or 0 when there was none, as with a double click.
void TInkCompletionProposal::InsertChosenItem(QObject*, TShiftState Shift, QChar EndToken) {
  TCustomInkEdit* e = FForm->CurrentEditor();
  if (!e) return;
  auto* f = FForm.get();
  const int pos = f->Position();
  // The row in the shown list and the index in the full list differ once the list is narrowed: if
  // "C" leaves Clear and Count of Add, Clear, Count, row 0 is index 1.
  const int physical = f->LogicalToPhysicalIndex(pos);
  QString s;
  {
    e->BeginUpdate();
    e->BeginUndoBlock();
    // Ends the undo block and the update in reverse order of their start, also when an event
    // handler throws. The replacement thus stays a single undo step.
    struct TRelease {
      TCustomInkEdit* e;
      ~TRelease() {
        e->EndUndoBlock();
        e->EndUpdate();
      }
    } release{e};
    const TBufferCoord bb{FCompletionStart, e->CaretY()};
    // With an end character the text is replaced up to the caret, otherwise to the end of the
    // word. In "foo.bar" with the caret before the r, the first replaces "ba" and the second
    // "bar".
    const TBufferCoord be = EndToken.unicode() != 0 ? e->CaretXY() : TBufferCoord{e->WordEnd().Char, e->CaretY()};
    e->SetBlockBegin(bb);
    e->SetBlockEnd(be);
    const QString blockText = e->SelText();
    // Starts from the present text, so if no item applies the text stays as typed unless
    // OnCodeCompletion changes it.
    s = blockText;
    const bool inList = pos >= 0 && pos < f->AssignedList().size();
    if (inList && (FOptions.contains(scoEndCharCompletion) || EndToken.unicode() == 0)) {
      if (!f->UseInsertList()) {
        s = f->AssignedList().at(pos);
      } else if (f->MatchText()) {
        // A narrowed list needs the physical index, because the insert list is not narrowed along
        // with it.
        if (physical >= 0 && physical < f->InsertList().size()) s = f->InsertList().at(physical);
      } else if (pos < f->InsertList().size()) {
        s = f->InsertList().at(pos);
      }
    }
    if (OnCodeCompletion) OnCodeCompletion(this, s, Shift, physical, EndToken);
    if (blockText != s) e->SetSelText(s);
    HidePopup();
    if (e->isEnabled() && e->isVisible()) e->setFocus();
    e->EnsureCursorPosVisible();
    // Leaves an empty selection at the caret, so the next key typed does not overwrite the
    // inserted text.
    const TBufferCoord end = e->CaretXY();
    e->SetBlockBegin(end);
    e->SetBlockEnd(end);
  }
  // Outside the block, so the handler sees the finished text and its own edits do not join this
  // undo step.
  if (OnAfterCodeCompletion) OnAfterCodeCompletion(this, s, Shift, physical, EndToken);
}

// The code popup has the focus, so a typed character is passed on to the editor as if it had been
// typed there.
void TInkCompletionProposal::PopupCharTyped(QObject*, QChar& Key) {
  TCustomInkEdit* e = FForm->CurrentEditor();
  if (!e) return;
  e->CommandProcessor(ecChar, Key, nullptr);
  QCoreApplication::processEvents();
  // Pending events have just been processed and may have changed the current editor, so it is read
  // again; ShowForEditor accepts null.
  if (FForm->TriggerChars().contains(Key) && !FForm->isVisible()) ShowForEditor(FForm->CurrentEditor());
}

void TInkCompletionProposal::PopupCancelled(QObject*) {
  FNoNextKey = false;
  TCustomInkEdit* e = FForm->CurrentEditor();
  if (!e) return;
  if (FTimer) FTimer->stop();
  Deactivate();
  // The parent gets the focus first, so it is left there if the editor itself is disabled or
  // hidden.
  if (auto* owner = e->parentWidget(); owner && owner->isVisible()) owner->setFocus();
  if (e->isEnabled() && e->isVisible()) e->setFocus();
  if (OnCancelled) OnCancelled(this);
}

// An empty shift state and no end character, so the whole word is replaced.
void TInkCompletionProposal::PopupDoubleClicked(QObject* Sender) { InsertChosenItem(Sender, {}, QChar()); }
