// The main window's Find in Files command.
#include "MainWindow.h"

#include "FindInFiles.h"
#include "common/FileUtils.h"
#include "common/LanguageDataModule.h"
#include "common/StringUtils.h"
#include "controls/VXControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>

namespace {

QString Text(const char* Name, const char* Fallback, bool Message = false) {
  QString T;
  try {
    T = Message ? LanguageDataModule()->GetMessage(QString::fromLatin1(Name))
                : LanguageDataModule()->GetConstant(QString::fromLatin1(Name));
  } catch (...) {
  }
  if (T.isEmpty()) T = QString::fromLatin1(Fallback);
  return T.replace(QStringLiteral("''"), QStringLiteral("'"));
}

// A result window of its own: closing it cancels a running search.
class TResultWindow : public TFindInFilesResultTree {
 public:
  using TFindInFilesResultTree::TFindInFilesResultTree;

 protected:
  void closeEvent(QCloseEvent* Event) override {
    FCancelSearch = true;
    TFindInFilesResultTree::closeEvent(Event);
  }
};

}  // namespace

void TMainForm::SearchFindInFilesActionExecute() {
  TSQLEditorPage* E = ActiveSQLEditorFrame();
  if (!E || FFindInFilesRunning) return;
  TFindInFilesDialog* D = FindInFilesDialog();
  D->SetExtensions(QStringLiteral("*.*|*.sql|"));
  if (E->GetSelectionFound() && !E->GetSelectedText().isEmpty()) D->FindWhatComboBox->setCurrentText(E->GetSelectedText());
  if (D->exec() != QDialog::Accepted) return;
  TFindInFilesParams P;
  P.FindWhat = D->GetFindWhatText();
  P.FileType = D->GetFileTypeText();
  P.Folder = D->GetFolderText();
  P.CaseSensitive = D->GetSearchCaseSensitive();
  P.LookInSubfolders = D->GetLookInSubfolders();
  P.Encoding = &FEncoding;

  FProgressBar->setRange(0, std::max(1, CountFilesInFolder(P.Folder, 0)));
  FProgressBar->setValue(0);
  PositionProgressBar();
  FProgressBar->show();
  QElapsedTimer Clock;
  Clock.start();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FFindInFilesRunning = true;
  const QString Caption = Format(Text("SearchFor", "Search for '%s'"), {P.FindWhat});
  QPointer<TFindInFilesResultTree> Tree = new TResultWindow;
  const QPointer<TSQLEditorPage> Page(E);
  const bool InPane = E->AddOutputTab(Tree, Caption);
  if (InPane) {
    E->SetOutputProcessingTabSheet(true);
  } else {
    Tree->setParent(this, Qt::Window);
    Tree->setWindowTitle(Caption);
    Tree->resize(640, 360);
    Tree->show();
  }
  QApplication::processEvents();
  // No scroll bars while the tree fills, so it does not jump with every hit.
  if (Tree) {
    Tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  try {
    FindInFiles(Tree, P, [this] { FProgressBar->setValue(FProgressBar->value() + 1); });
  } catch (...) {
  }
  if (Tree) {
    Tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  FProgressBar->hide();
  if (Tree && !Tree->FCancelSearch) {
    if (Tree->IsEmpty()) {
      Tree->AddTreeViewLine(QString(), -1, 0, Format(Text("CannotFindString", "Cannot find the string '%s'", true), {P.FindWhat}),
                            QString());
      SetStatusPanelText(3, QString());
    }
    SetStatusPanelText(3, Format(Text("OccurencesFound", "%d occurence(s) have been found in %s"),
                                 {QString::number(Tree->Count()), SearchElapsedText(Clock.elapsed())}));
  }
  if (InPane && Page) E->SetOutputProcessingTabSheet(false);
  FFindInFilesRunning = false;
  QApplication::restoreOverrideCursor();
  ScheduleSetFields();
}
