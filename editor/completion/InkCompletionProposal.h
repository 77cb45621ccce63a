// The completion proposal: a component that serves any number of editor
// controls with a popup list (code list, hint or parameter hint) and, when
// the user accepts an entry, replaces the word being typed with it. It opens
// on its shortcut, on a trigger character after a delay, or on request.
#pragma once

#include "editor/completion/InkCompletionForm.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

// Splits the work between two classes. TInkBaseCompletionProposal owns the popup form and passes
// most properties straight to it, keeping for itself only settings such as width, line count and
// options. TInkCompletionProposal adds the editor side: a list of served editors, the current
// editor, a timer, and handlers for keys, commands and popup events. Execute enters through the
// virtual ExecuteEx, so a request made on the base reaches the editor-aware override. Display
// texts and insert texts are two separate lists, each read by index.
class TCustomInkEdit;

// The values are bit numbers in a 16-bit set, so a new option needs a value of at most 15.
// Renumbering an existing one also changes what DefaultProposalOptions contains.
enum TInkCompletionOption : std::uint8_t {
  scoCaseSensitive = 0,
  scoLimitToMatchedText = 1,
  scoTitleIsCentered = 2,
  scoUseInsertList = 3,
  scoUsePrettyText = 4,
  scoUseBuiltInTimer = 5,
  scoEndCharCompletion = 6,
  scoConsiderWordBreakChars = 7,
  scoCompleteWithTab = 8,
  scoCompleteWithEnter = 9
};
using TInkCompletionOptions = TInkSet<TInkCompletionOption, std::uint16_t>;
// 834 is 512 + 256 + 64 + 2, that is bits 9, 8, 6 and 1: scoCompleteWithEnter, scoCompleteWithTab,
// scoEndCharCompletion and scoLimitToMatchedText.
inline constexpr TInkCompletionOptions DefaultProposalOptions = TInkCompletionOptions::fromBits(834);

using TCompletionExecute = std::function<void(InkCompletionType Kind, QObject* Sender, QString& CurrentInput, int& x,
                                              int& y, bool& CanExecute)>;
using TCodeCompletionEvent =
    std::function<void(QObject* Sender, QString& Value, TShiftState Shift, int Index, QChar EndToken)>;
using TAfterCodeCompletionEvent =
    std::function<void(QObject* Sender, const QString& Value, TShiftState Shift, int Index, QChar EndToken)>;

class ECompletionError : public EInkError {
 public:
  using EInkError::EInkError;
};

class TInkBaseCompletionProposal : public QObject {
 public:
  explicit TInkBaseCompletionProposal(QObject* AOwner = nullptr);
  ~TInkBaseCompletionProposal() override;

  // Lends the form without giving up ownership; the pointer must not be deleted or kept beyond the
  // life of this component.
  TInkBaseCompletionProposalForm* Form() const { return FForm.get(); }

  // Takes the kind from the form's default type at the moment of the call, so a later
  // SetDefaultType affects the next Execute.
  void Execute(const QString& s, int x, int y) { ExecuteEx(s, x, y, DefaultType()); }
  virtual void ExecuteEx(QString s, int x, int y, InkCompletionType Kind);
  void Activate();
  void Deactivate();
  void AddItem(const QString& ADisplayText, const QString& AInsertText);
  void AddItemAt(int Where, const QString& ADisplayText, const QString& AInsertText);
  void ClearList();
  // QStringList::at needs an index from 0 to count - 1. Check it against the list being read,
  // since InsertItem uses the other list, which may have its own length.
  QString DisplayItem(int AIndex) const { return FForm->ItemList().at(AIndex); }
  QString InsertItem(int AIndex) const { return FForm->InsertList().at(AIndex); }
  // Hands the form its own full display list as the assigned list. The insert texts are not
  // touched.
  void ResetAssignedList() { FForm->SetAssignedList(FForm->ItemList()); }
  // Sizes and places the popup for DisplayType at screen position (x, y).
  void PlacePopup(int x, int y);
  // Width of the widest parameter-list rendering (no entry or one entry bold).
  int ParamsLineWidth(const QString& Text);

  // ---- properties
  InkCompletionType DefaultType() const { return FForm->DefaultType(); }
  void SetDefaultType(InkCompletionType Value);
  TInkCompletionOptions Options() const { return FOptions; }
  // Virtual because TInkCompletionProposal overrides it; code holding a base pointer still reaches
  // that version.
  virtual void SetOptions(TInkCompletionOptions Value);
  const QStringList& ItemList() const { return FForm->ItemList(); }
  void SetItemList(const QStringList& Value);
  const QStringList& InsertList() const { return FForm->InsertList(); }
  // Writes through the reference the form returns and leaves ItemList alone, so a caller that
  // pairs the two by index has to replace both.
  void SetInsertList(const QStringList& Value) { FForm->InsertList() = Value; }
  int NbLinesInWindow() const { return FNbLinesInWindow; }
  // Only stores the number, as SetWidth and SetDotOffset do with theirs; a popup already on screen
  // is not resized by this call.
  void SetNbLinesInWindow(int Value) { FNbLinesInWindow = Value; }
  int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }
  QString EndOfTokenChr() const { return FForm->EndOfTokenChr(); }
  void SetEndOfTokenChr(const QString& Value) { FForm->SetEndOfTokenChr(Value); }
  QString TriggerChars() const { return FForm->TriggerChars(); }
  void SetTriggerChars(const QString& Value) { FForm->SetTriggerChars(Value); }
  QString Title() const { return FForm->Title(); }
  void SetTitle(const QString& Value) { FForm->SetTitle(Value); }
  const QFont& Font() const { return FForm->Font(); }
  void SetFont(const QFont& Value) { FForm->SetFont(Value); }
  const QFont& TitleFont() const { return FForm->TitleFont(); }
  void SetTitleFont(const QFont& Value) { FForm->SetTitleFont(Value); }
  // Gives a mutable reference, so edits to the columns reach the form's own collection without
  // passing through a setter here.
  TProposalColumns& Columns() { return FForm->Columns(); }
  bool Resizeable() const { return FForm->Resizeable(); }
  void SetResizeable(bool Value) { FForm->SetResizeable(Value); }
  int ItemHeight() const { return FForm->ItemHeight(); }
  void SetItemHeight(int Value) { FForm->SetItemHeight(Value); }
  TInkImageList* Images() const { return FForm->Images(); }
  void SetImages(TInkImageList* Value) { FForm->SetImages(Value); }
  int Margin() const { return FForm->Margin(); }
  void SetMargin(int Value) { FForm->SetMargin(Value); }
  TColor ClSelect() const { return FForm->ClSelect(); }
  void SetClSelect(TColor Value) { FForm->SetClSelect(Value); }
  TColor ClSelectedText() const { return FForm->ClSelectedText(); }
  void SetClSelectedText(TColor Value) { FForm->SetClSelectedText(Value); }
  TColor ClBackground() const { return FForm->ClBackground(); }
  void SetClBackground(TColor Value) { FForm->SetClBackground(Value); }
  TColor ClTitleBackground() const { return FForm->ClTitleBackground(); }
  void SetClTitleBackground(TColor Value) { FForm->SetClTitleBackground(Value); }
  TColor ClBorder() const { return FForm->ClBorder(); }
  void SetClBorder(TColor Value) { FForm->SetClBorder(Value); }
  QString CurrentString() const { return FForm->CurrentString(); }
  void SetCurrentString(const QString& Value) { FForm->SetCurrentString(Value); }
  int DotOffset() const { return FDotOffset; }
  void SetDotOffset(int Value) { FDotOffset = Value; }
  InkCompletionType DisplayType() const { return FForm->DisplayType(); }
  void SetDisplayType(InkCompletionType Value) { FForm->SetDisplayType(Value); }
  QString PreviousToken() const { return FPreviousToken; }
  int Position() const { return FForm->Position(); }
  void SetPosition(int Value) { FForm->SetPosition(Value); }
  bool FormatParams() const { return FFormatParams; }
  void SetFormatParams(bool Value) { FFormatParams = Value; }
  // False until an execution changes it. There is no public setter, so outside code can only read
  // it.
  bool CanExecute() const { return FCanExecute; }

  // ---- events
  TCompletionChange OnChange;
  TInkNotifyEvent OnClose;
  // The handler receives the input text, the position and CanExecute by reference, which lets it
  // rewrite the text, move the popup or refuse the request.
  TCompletionExecute OnExecute;
  TInkNotifyEvent OnShow;
  // This setter and the five below assign a handler held by the form, so a new value replaces the
  // previous one instead of joining a chain.
  void SetOnMeasureItem(const TInkBaseCompletionProposalMeasureItem& Value) { FForm->OnMeasureItem = Value; }
  void SetOnPaintItem(const TInkBaseCompletionProposalPaintItem& Value) { FForm->OnPaintItem = Value; }
  void SetOnParameterToken(const TCompletionParameter& Value) { FForm->OnParameterToken = Value; }
  void SetOnKeyPress(const std::function<void(QObject*, QChar&)>& Value) { FForm->OnKeyPress = Value; }
  void SetOnValidate(const TValidateEvent& Value) { FForm->OnValidate = Value; }
  void SetOnCancel(const TInkNotifyEvent& Value) { FForm->OnCancel = Value; }

 protected:
  // A parameter hint's own cancel step; nothing here.
  virtual void CancelParameterHint() {}
  virtual void EditorCommandHook(QObject* Sender, bool AfterProcessing, bool& Handled, TInkEditorCommand& Command,
                                 QChar& AChar, void* Data, void* HandlerData);

  // The inline accessors above dereference this without a test, so it must hold a form whenever
  // they can be called.
  std::unique_ptr<TInkBaseCompletionProposalForm> FForm;
  int FWidth = 260;
  QString FPreviousToken;
  int FDotOffset = 0;
  TInkCompletionOptions FOptions;
  int FNbLinesInWindow = 8;
  bool FFormatParams = true;
  bool FCanExecute = false;
};

class TInkCompletionProposal : public TInkBaseCompletionProposal {
 public:
  explicit TInkCompletionProposal(QObject* AOwner = nullptr);
  ~TInkCompletionProposal() override;

  void SetOptions(TInkCompletionOptions Value) override;
  void ExecuteEx(QString s, int x, int y, InkCompletionType Kind) override;
  virtual void ShowForEditor(TCustomInkEdit* AEditor);

  void AddEditor(TCustomInkEdit* AEditor);
  bool RemoveEditor(TCustomInkEdit* AEditor);
  int EditorsCount() const { return static_cast<int>(fEditors.size()); }
  TCustomInkEdit* GetEditor(int i) const;
  // FEditor is a QPointer, so this turns null by itself once the editor is destroyed; test the
  // result before use.
  TCustomInkEdit* Editor() const { return FEditor.data(); }
  void SetEditor(TCustomInkEdit* Value);
  void ActivateCompletion();
  void CancelCompletion();
  void ActivateTimer(TCustomInkEdit* ACurrentEditor);
  void DeactivateTimer();

  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value) { FShortCut = Value; }
  int TimerInterval() const { return FTimerInterval; }
  void SetTimerInterval(int Value);
  int CompletionStart() const { return FCompletionStart; }
  void SetCompletionStart(int Value) { FCompletionStart = Value; }
  // Null while no timer object exists. The component keeps ownership of the one it returns.
  QTimer* Timer() const { return FTimer.get(); }
  bool NoNextKey() const { return FNoNextKey; }

  QString WordBeforeCaret(TCustomInkEdit* AEditor);
  QString TokenBeforeCaret(TCustomInkEdit* AEditor) const;

  // Value is a mutable reference here, so a handler can change the text. OnAfterCodeCompletion
  // receives it as const and can only observe it.
  TCodeCompletionEvent OnCodeCompletion;
  TAfterCodeCompletionEvent OnAfterCodeCompletion;
  TInkNotifyEvent OnCancelled;

  // Handlers the component registers on its editors (public so the editors'
  // chains can name them).
  void ShortcutKeyHandler(QObject* Sender, int& Key, TShiftState Shift);
  // Key comes by reference, so the handler is able to alter the character that the rest of the
  // editor's chain sees.
  void TriggerKeyHandler(QObject* Sender, QChar& Key);
  void EditorCommandHook(QObject* Sender, bool AfterProcessing, bool& Handled, TInkEditorCommand& Command,
                         QChar& AChar, void* Data, void* HandlerData) override;
  void InsertChosenItem(QObject* Sender, TShiftState Shift, QChar EndToken);
  void PopupCharTyped(QObject* Sender, QChar& Key);
  void PopupCancelled(QObject* Sender);
  void PopupDoubleClicked(QObject* Sender);
  void TriggerTimerFired();

 protected:
  // Replaces the empty step of the base, which makes a base-class call to it act on the
  // editor-side popup.
  void CancelParameterHint() override;
  // While one of its editors has the focus, the popup's own key wins over a
  // window shortcut on the same key, so the popup it opens can be reached.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void HidePopup();
  // Takes a plain QObject because QObject::destroyed is emitted from the QObject destructor, when
  // the editor part of the object is already gone and a cast back to it would be invalid.
  void EditorDestroyed(QObject* AEditor);

  // One served editor. The entry does not own it, and Edit must not be dereferenced once the
  // destroyed signal has come; Key exists so the entry can still be found then.
  struct TEditorEntry {
    TCustomInkEdit* Edit;
    QObject* Key;  // the same object as a QObject, compared when it is destroyed
    // Keeping the handle allows exactly this connection to be cut, without disturbing other
    // connections between the same two objects.
    QMetaObject::Connection Destroyed;
  };
  std::vector<TEditorEntry> fEditors;
  TShortCut FShortCut;
  bool FNoNextKey = false;
  int FCompletionStart = 0;
  bool FAdjustCompletionStart = false;
  std::unique_ptr<QTimer> FTimer;
  // In milliseconds when given to a QTimer, so the initial value is one second.
  int FTimerInterval = 1000;
  QPointer<TCustomInkEdit> FEditor;
};
