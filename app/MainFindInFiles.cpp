// The main window's Find in Files command.
#include "MainWindow.h"

#include "FindInFiles.h"
#include "common/FileUtils.h"
#include "common/LanguageDataModule.h"
#include "common/StringUtils.h"
#include "controls/VXControls.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>

namespace {

// Falls back both when the lookup throws and when it yields an empty text. Message chooses the
// message table over the constants.
QString Text(const char* Name, const char* Fallback, bool Message = false) {
  QString T;
  try {
    T = Message ? LanguageDataModule()->GetMessage(QString::fromLatin1(Name))
                : LanguageDataModule()->GetConstant(QString::fromLatin1(Name));
  } catch (...) {
  }
  if (T.isEmpty()) T = QString::fromLatin1(Fallback);
  return T;
}

}  // namespace

// Runs the whole search inside this call, from the dialog to the summary. Events are processed on
// the way, so the page may be closed before the method ends.
void TMainForm::SearchFindInFilesActionExecute() {
  TSQLEditorPage* E = ActiveSQLEditorFrame();
  // The running flag refuses a second search that events processed during the first one could
  // start.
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
  // A pointer to the window's own field, not a copy.
  P.Encoding = &FEncoding;

  // A range of 0 to 0 would turn the bar into a busy indicator, so an empty folder counts as 1.
  FProgressBar->setRange(0, std::max(1, CountFilesInFolder(P.Folder, 0)));
  FProgressBar->setValue(0);
  PositionProgressBar();
  FProgressBar->show();
  QElapsedTimer Clock;
  Clock.start();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FFindInFilesRunning = true;
  const QString Caption = Format(Text("SearchFor", "Search for '%s'"), {P.FindWhat});
  // Becomes null when the page is destroyed. After the first processEvents the code must go
  // through Page and no longer through E.
  const QPointer<TSQLEditorPage> Page(E);
  if (E->AddOutputTreeView(Caption)) {
    // The action update reads this mark and keeps the close and search actions disabled meanwhile.
    E->SetOutputProcessingTabSheet(true);
    QApplication::processEvents();
    if (Page) Page->SetOutputSearchScrollBars(false);
    TFindInFilesSink Sink;
    // A page that has gone counts as cancelled, which lets the search stop.
    Sink.Cancelled = [Page] { return !Page || Page->OutputSearchCancelled(); };
    Sink.AddLine = [Page](const QString& File, int Ln, int Ch, const QString& Line, const QString& Search) {
      if (Page) Page->AddOutputTreeViewLine(File, Ln, Ch, Line, Search);
    };
    try {
      FindInFiles(Sink, P, [this] { FProgressBar->setValue(FProgressBar->value() + 1); });
    } catch (...) {
    }
    // Also reached after an exception, so the scroll bars come back in any case.
    if (Page) Page->SetOutputSearchScrollBars(true);
  }
  FProgressBar->hide();
  if (Page && !Page->OutputSearchCancelled()) {
    if (Page->OutputSearchTreeEmpty()) {
      Page->AddOutputTreeViewLine(QString(), -1, 0,
                                  Format(Text("CannotFindString", "Cannot find the string '%s'", true), {P.FindWhat}), QString());
      SetStatusPanelText(3, QString());
    }
    SetStatusPanelText(3, Format(Text("OccurencesFound", "%d occurence(s) have been found in %s"),
                                 {QString::number(Page->OutputSearchHitCount()), SearchElapsedText(Clock.elapsed())}));
  }
  if (Page) Page->SetOutputProcessingTabSheet(false);
  // Cleared before the update is scheduled, so that the update can enable the search action again.
  FFindInFilesRunning = false;
  QApplication::restoreOverrideCursor();
  ScheduleSetFields();
}
