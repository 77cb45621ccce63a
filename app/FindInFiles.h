#pragma once
// Find in files: a text looked for line by line in every file of a folder
// (optionally its subfolders), the hits handed to a sink (the output pane's
// search tab: one node per file, one child per hit). The search runs
// on the GUI thread and lets events run after every file, so the window stays
// responsive and the search can be cancelled. Symbolic links to folders are
// followed at most once each, so a link loop ends.

#include "common/Dialog.h"
#include "common/GeneralLib.h"
#include "editor/InkEditStringList.h"
#include "editor/TextFileRead.h"

#include <QSet>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The 1-based columns of every occurrence of Text in Line, without overlaps.
// Without case sensitivity only the letters a to z are folded.
QList<int> FindInLine(const QString& Line, const QString& Text, bool CaseSensitive);
// Where a search puts its hits: AddLine(file, line, column, line text,
// searched text) for each hit, or with an empty file name for a message
// line; Cancelled is asked before every folder entry and every hit.
struct TFindInFilesSink {
  std::function<void(const QString& FileName, int Line, int Character, const QString& Text,
                     const QString& SearchString)> AddLine;
  std::function<bool()> Cancelled;
};

struct TFindInFilesParams {
  QString Folder;     // with a trailing delimiter
  QString FileType;   // "*.*" or patterns separated by ";"
  QString FindWhat;
  bool CaseSensitive = false;
  bool LookInSubfolders = true;
  TInkTextEncoding* Encoding = nullptr;  // receives the encoding of each file read, when given
};

// Searches one folder (and below) into Sink. Step runs after every file (the
// progress bar's step); the search stops at the next entry once the sink is cancelled.
void FindInFiles(const TFindInFilesSink& Sink, const TFindInFilesParams& Params, const std::function<void()>& Step);

// The find-in-files dialog.
class TFindInFilesDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TFindInFilesDialog(QWidget* Owner = nullptr);
  QComboBox* FindWhatComboBox;
  QComboBox* FileTypeComboBox;
  QLineEdit* FolderEdit;
  QCheckBox* CaseSensitiveCheckBox;
  QCheckBox* LookInSubfoldersCheckBox;
  QPushButton* FindButton;
  QPushButton* CancelButton;
  // A "|"-terminated list of file types for the type box ("*.*|*.sql|").
  void SetExtensions(const QString& Extensions);
  QString GetFindWhatText() const;
  QString GetFileTypeText() const;
  QString GetFolderText() const;  // trimmed, with a trailing delimiter
  void SetFolderText(const QString& Folder);  // as given
  bool GetSearchCaseSensitive() const;
  bool GetLookInSubfolders() const;

 protected:
  void showEvent(QShowEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;

 private:
  // "&Find" is on exactly while the text to find is not blank.
  void UpdateFindButton();
  QLabel* FindWhatLabel;
  QLabel* FileTypeLabel;
  QLabel* FolderLabel;
};

TFindInFilesDialog* FindInFilesDialog();
