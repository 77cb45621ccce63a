#pragma once
// The pages of the options dialog, one class per tree entry.

#include "options/OptionsFrame.h"

#include <QList>
#include <QPointer>

class QAction;
class QSlider;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TVXInkEdit;
namespace oradb {
class TOraSession;
}

// ---- Editor pages (settings of the editors)

class TOptionsEditorOptionsFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsEditorOptionsFrame(QWidget* AOwner);
};

class TOptionsEditorFontFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsEditorFontFrame(QWidget* AOwner);
  void Init() override;
  TVXInkEdit* Preview() const { return FPreview; }
  TFontLabel* EditorFontLabel() const { return FEditorFont; }
  TVXEdit* MinimapWidthEdit() const { return FMinimapWidth; }
  QSlider* BrightnessBar() const { return FBrightness; }

 private:
  void SetActiveLineColor(int Brightness);
  TFontLabel* FEditorFont;
  TFontLabel* FMarginFont;
  TFontLabel* FMinimapFont;
  TVXEdit* FMinimapWidth;
  QSlider* FBrightness;
  TVXInkEdit* FPreview;
};

class TOptionsEditorLeftMarginFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsEditorLeftMarginFrame(QWidget* AOwner);
};

class TOptionsEditorRightMarginFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsEditorRightMarginFrame(QWidget* AOwner);
};

class TOptionsEditorSearchFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsEditorSearchFrame(QWidget* AOwner);
};

// The completion shortcut list: the 110 shortcut texts in list order.
QStringList CompletionProposalShortcutTexts();

class TOptionsEditorCompletionProposalFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsEditorCompletionProposalFrame(QWidget* AOwner);
  void Init() override;
  TVXComboBox* ShortcutList() const { return FShortcut; }

 private:
  TVXComboBox* FShortcut;
  QString FStored;  // the stored text, kept when it is not in the list and the list is left alone
};

// ---- Tab, browser, output, print and menu pages

// One shape for the three tab pages; the seven options differ by prefix.
class TOptionsTabsFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  TOptionsTabsFrame(QWidget* AOwner, bool* CloseTabByDblClick, bool* CloseTabByMiddleClick, bool* MultiLine,
                    bool* DoubleBuffered, bool* ShowCloseButton, bool* ShowImage, bool* RightClickSelect);
};

class TOptionsEditorTabsFrame : public TOptionsTabsFrame {
  Q_OBJECT
 public:
  explicit TOptionsEditorTabsFrame(QWidget* AOwner);
};

class TOptionsConnectionTabsFrame : public TOptionsTabsFrame {
  Q_OBJECT
 public:
  explicit TOptionsConnectionTabsFrame(QWidget* AOwner);
};

class TOptionsOutputTabsFrame : public TOptionsTabsFrame {
  Q_OBJECT
 public:
  explicit TOptionsOutputTabsFrame(QWidget* AOwner);
};

class TOptionsSchemaBrowserFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsSchemaBrowserFrame(QWidget* AOwner);
};

class TOptionsObjectFrameFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsObjectFrameFrame(QWidget* AOwner);
};

class TOptionsOutputFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsOutputFrame(QWidget* AOwner);
};

class TOptionsDBMSOutputFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsDBMSOutputFrame(QWidget* AOwner);
  QSlider* PollingBar() const { return FBar; }
  QLabel* PollingLabel() const { return FLabel; }

 private:
  QSlider* FBar;
  QLabel* FLabel;
};

class TOptionsCompareFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsCompareFrame(QWidget* AOwner);
};

class TOptionsPrintFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsPrintFrame(QWidget* AOwner);
};

class TOptionsMainMenuFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsMainMenuFrame(QWidget* AOwner);
};

class TOptionsStatusBarFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsStatusBarFrame(QWidget* AOwner);
};

// ---- Date and time format pages

// The example is the server's answer for the typed format, asked with the
// format as a bind value and at most a few times a second while typing.
class TOptionsDateFormatFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  TOptionsDateFormatFrame(QWidget* AOwner, bool Time);
  oradb::TOraSession* FSession = nullptr;
  void SetSession(oradb::TOraSession* Session) { FSession = Session; }
  TVXEdit* FormatEdit() const { return FEdit; }
  TVXEdit* ExampleEdit() const { return FExample; }
  // Asks the server now (the typing delay is for the edit's changes).
  void UpdateExample();
  static constexpr int KExampleDelay = 300;  // milliseconds

 private:
  TVXEdit* FEdit;
  TVXEdit* FExample;
  QTimer* FDelay;
};

class TOptionsTimeFormatFrame : public TOptionsDateFormatFrame {
  Q_OBJECT
 public:
  explicit TOptionsTimeFormatFrame(QWidget* AOwner) : TOptionsDateFormatFrame(AOwner, true) {}
};

// ---- Formatter pages (the "Tidewell" settings)

class TOptionsSQLAlignmentsFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsSQLAlignmentsFrame(QWidget* AOwner);
};

class TOptionsSQLCapitalizationFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsSQLCapitalizationFrame(QWidget* AOwner);
};

class TOptionsSQLIndentationFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsSQLIndentationFrame(QWidget* AOwner);
};

class TOptionsSQLInsertFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsSQLInsertFrame(QWidget* AOwner);
};

class TOptionsSQLSelectFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsSQLSelectFrame(QWidget* AOwner);
  void Init() override;
  QTabWidget* Tabs() const { return FTabs; }

 private:
  QTabWidget* FTabs;
};

class TOptionsSQLUpdateFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsSQLUpdateFrame(QWidget* AOwner);
};

class TOptionsSQLWhitespaceFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsSQLWhitespaceFrame(QWidget* AOwner);
};

// ---- Tool-bar items page

class TOptionsToolBarFrame : public TOptionsFrame {
  Q_OBJECT
 public:
  explicit TOptionsToolBarFrame(QWidget* AOwner);
  ~TOptionsToolBarFrame() override;
  // Stores the candidates and shows the stored list again.
  void SetActionList(const QList<QAction*>& List);
  void PutData() override;
  void GetToolBarItems();
  QAction* FindActionByName(const QString& Value) const;
  QTreeWidget* List() const { return FList; }
  // The item names in list order ("-" for a divider).
  QStringList ItemNames() const;
  // The commands of the page.
  void AddItems(const QList<QAction*>& Chosen);
  void AddDivider();
  void DeleteItem();
  void Reset();
  bool FIsChanged = false;
  QList<QAction*> FActionList;

 private:
  QTreeWidgetItem* InsertItem(QAction* Action, QTreeWidgetItem* After);
  QAction* NewDivider();
  QTreeWidget* FList;
  QList<QAction*> FDividers;  // owned
  bool FInserting = false;    // the page itself is adding an item
};

// The "Select Items" dialog: the candidates that are not on the list, each with a check box.
class TOptionsToolBarItemsDialog;
TOptionsToolBarItemsDialog* OptionsToolBarItemsDialog(const QList<QAction*>& Candidates, QWidget* Owner);
