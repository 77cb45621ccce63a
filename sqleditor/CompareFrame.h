#pragma once
// Two text files side by side, aligned line by line by the difference engine,
// with a narrow overview bar between them that maps the whole comparison.
// Each side's file is chosen by name, by the open dialog, from the documents
// open in the SQL editor or by dropping it; the user steps through the
// differences, edits a line of either side, copies selected lines across and
// saves either side in the encoding it was read in.

#include "editor/InkEditStringList.h"
#include "texttools/Diff.h"

#include <QFrame>
#include <QStringList>

#include <cstdint>
#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class TVXComboBox;

class TCompareFrame : public QFrame {
 public:
  enum TSide { sdLeft, sdRight };

  explicit TCompareFrame(QWidget* AOwner = nullptr);
  ~TCompareFrame() override;

  // Not dropped: the left side when its name is empty, else the right side
  // when its name is empty, else nothing. Dropped: the side under the mouse.
  void SetCompareFile(const QString& Filename, bool AFileDragDrop);
  // Both file-name fields hold a name.
  bool ComparedFilesSet() const;
  // The names of the open documents, sorted into both document lists.
  void SetOpenDocumentsList(const QStringList& Value);
  bool SpecialChars() const { return FSpecialChars; }
  void SetSpecialChars(bool Value);
  // The right padding of the panes (the style's panel padding).
  int RightPadding() const;
  void SetRightPadding(int Value);
  bool LineNumbers() const { return FLineNumbers; }
  void SetLineNumbers(bool Value);
  bool ToggleSpecialChars();
  bool ToggleLineNumbers();
  void UpdateLanguage(const QString& SelectedLanguage);
  void RepaintFrame();

  // Loads a file into a side (the name is unquoted and trimmed first).
  void LoadFile(TSide Side, const QString& FileName);
  void FindNextDifference();
  void CopySelection(TSide Target);
  void UpdateRow(TSide Side);
  void CancelRow(TSide Side);
  void SaveSide(TSide Side);
  void RefreshDocuments();
  void MoveToRow(int Row);

  // Read access for the painters and for tests.
  const TDiff& Diff() const { return *FDiff; }
  const QStringList& Source(TSide Side) const { return Side == sdLeft ? FSourceLeft : FSourceRight; }
  QTableWidget* Grid(TSide Side) const { return Side == sdLeft ? LeftStringGrid : RightStringGrid; }
  QLineEdit* FileNameEdit(TSide Side) const { return Side == sdLeft ? LeftFileNameEdit : RightFileNameEdit; }
  QLineEdit* RowEdit(TSide Side) const { return Side == sdLeft ? LeftRowEdit : RightRowEdit; }
  TVXComboBox* DocumentList(TSide Side) const { return Side == sdLeft ? LeftDocumentComboBox : RightDocumentComboBox; }
  int CurrentRow() const;
  // The side whose text grid holds the point (frame coordinates); -1 for none.
  int SideAt(const QPoint& Pos) const;

  QAction* RefreshAction = nullptr;
  QAction* SaveLeftGridAction = nullptr;
  QAction* SaveRightGridAction = nullptr;
  QAction* FindNextDifferenceAction = nullptr;
  QAction* CopySelectionRightAction = nullptr;
  QAction* CopySelectionLeftAction = nullptr;
  QAction* UpdateLeftRowAction = nullptr;
  QAction* UpdateRightRowAction = nullptr;
  QAction* CancelLeftRowAction = nullptr;
  QAction* CancelRightRowAction = nullptr;
  QAction* OpenDocumentsLeftAction = nullptr;
  QAction* OpenDocumentsRightAction = nullptr;
  QAction* LeftDocumentButtonClickAction = nullptr;
  QAction* RightDocumentButtonClickAction = nullptr;
  QAction* LeftComboBoxChangeAction = nullptr;
  QAction* RightComboBoxChangeAction = nullptr;

  QLineEdit* LeftFileNameEdit = nullptr;
  QLineEdit* RightFileNameEdit = nullptr;
  TVXComboBox* LeftDocumentComboBox = nullptr;
  TVXComboBox* RightDocumentComboBox = nullptr;
  QTableWidget* LeftStringGrid = nullptr;
  QTableWidget* RightStringGrid = nullptr;
  QTableWidget* OverviewStringGrid = nullptr;
  QLineEdit* LeftRowEdit = nullptr;
  QLineEdit* RightRowEdit = nullptr;
  QLabel* LeftRowLabel = nullptr;
  QLabel* RightRowLabel = nullptr;
  QWidget* LeftPanel = nullptr;
  QWidget* RightPanel = nullptr;

 protected:
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QHBoxLayout* FPanes = nullptr;
  QAction* Action(const char* Name, const QString& Hint, bool Enabled = false);
  QWidget* CreatePane(TSide Side);
  void ResetSide(TSide Side);
  void Rehash();
  void Compare();
  void FillGridFromSource(TSide Side);
  void RebuildSourceFromGrid(TSide Side);
  void SizeColumns(TSide Side);
  void UpdateDifferenceActions();
  void ShowRowText(TSide Side, int Row);
  void RowEdited(TSide Side);
  void ChooseFile(TSide Side);
  void PickDocument(TSide Side);
  void SyncScroll(int Value);

  TDiff* FDiff = nullptr;
  QStringList FSourceLeft, FSourceRight;
  std::vector<std::int32_t> FHashListLeft, FHashListRight;
  // How each side's file was written, so a save writes it the same way.
  struct TSideFile {
    TInkTextEncoding Encoding = TInkTextEncoding::UTF8;
    TInkEditFileFormat Format = sffDos;
    bool FinalBreak = true;  // the last line ends with a line break
  };
  TSideFile FFileLeft, FFileRight;
  TSideFile& SideFile(TSide Side) { return Side == sdLeft ? FFileLeft : FFileRight; }
  bool FSpecialChars = false;
  bool FLineNumbers = true;
  bool FSyncingScroll = false;
  bool FMoving = false;
};
