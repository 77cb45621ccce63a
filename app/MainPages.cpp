// The main window's pages: schema browsers, SQL editors and the SQL history.
#include "MainWindow.h"

#include "common/GeneralLib.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "controls/VXPageControl.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QTabBar>

namespace {

// The first child widget of a page is its content frame.
template <class T>
T* ContentOf(QWidget* Page, int ImageIndex) {
  // The image index is checked before the children are looked at, so a page of another kind gives
  // nullptr even if its content happened to have type T. A null page gives nullptr too, which lets
  // callers pass currentWidget() unchecked when no page is open.
  if (!Page || TVXPageControl::PageImageIndex(Page) != ImageIndex) return nullptr;
  // The sheet's layout is also a QObject child and comes before the frame, so non-widgets are
  // skipped. The search ends at the first widget, whether or not the cast succeeds.
  for (QObject* Child : Page->children())
    if (auto* W = qobject_cast<QWidget*>(Child)) return dynamic_cast<T*>(W);
  return nullptr;
}

}  // namespace

TSchemaBrowserPage* TMainForm::SchemaBrowserOf(QWidget* Page) {
  return ContentOf<TSchemaBrowserPage>(Page, KSchemaBrowserImage);
}
TSQLEditorPage* TMainForm::SQLEditorOf(QWidget* Page) { return ContentOf<TSQLEditorPage>(Page, KSQLEditorImage); }
TSQLHistoryPage* TMainForm::SQLHistoryOf(QWidget* Page) { return ContentOf<TSQLHistoryPage>(Page, KSQLHistoryImage); }

TSchemaBrowserPage* TMainForm::ActiveSchemaBrowserFrame() const { return SchemaBrowserOf(FPageControl->currentWidget()); }
TSQLEditorPage* TMainForm::ActiveSQLEditorFrame() const { return SQLEditorOf(FPageControl->currentWidget()); }
TSQLHistoryPage* TMainForm::ActiveSQLHistoryFrame() const { return SQLHistoryOf(FPageControl->currentWidget()); }

// Returns a snapshot, so callers can release pages while looping over it without shifting the
// indexes they walk.
QList<QWidget*> TMainForm::Pages() const {
  QList<QWidget*> Result;
  for (int I = 0; I < FPageControl->count(); ++I) Result << FPageControl->widget(I);
  return Result;
}

QList<TPageSession*> TMainForm::SchemaBrowserSessions() const {
  QList<TPageSession*> Result;
  for (QWidget* Page : Pages())
    if (TSchemaBrowserPage* S = SchemaBrowserOf(Page))
      if (S->Session()) Result << S->Session();
  return Result;
}

QWidget* TMainForm::AddPage(QWidget* Content, int ImageIndex, const QString& Caption) {
  // The content must already sit directly in its sheet: the parent widget, not the frame, becomes
  // the tab. The kind is stored before addTab because the first tab added to an empty page control
  // becomes current at once, and the accessors tell kinds by that index.
  QWidget* Page = Content->parentWidget();
  TVXPageControl::SetPageImageIndex(Page, ImageIndex);
  FPageControl->addTab(Page, Caption);
  return Page;
}

// A caption no other schema-browser page carries: N, N (2), N (3), ...
QString TMainForm::UniqueSchemaCaption(const QString& Name) const {
  // Captions tie editors to their connection in OpenSQLEditor and EndConnection, so two
  // connections must not share one. Editors that borrow a browser's caption are not counted when
  // browsers exist.
  QStringList Used;
  // Pages that own their connection: schema browsers, or SQL editors while there are none.
  const int Kind = MainFormServices().CreateSchemaBrowser ? KSchemaBrowserImage : KSQLEditorImage;
  for (int I = 0; I < FPageControl->count(); ++I)
    if (TVXPageControl::PageImageIndex(FPageControl->widget(I)) == Kind) Used << FPageControl->PageCaption(I);
  if (!Used.contains(Name)) return Name;
  // With "hr@db" and "hr@db (2)" in use the result is "hr@db (3)". A number freed by a closed page
  // is taken again, and the loop ends because the list of used captions is finite.
  for (int K = 2;; ++K) {
    const QString Candidate = QStringLiteral("%1 (%2)").arg(Name).arg(K);
    if (!Used.contains(Candidate)) return Candidate;
  }
}

// Without a schema-browser page kind the connection opens straight into an SQL
// editor page that owns it, captioned like the schema-browser page would be.
void TMainForm::OpenConnectionEditor(const QString& ConnectText) {
  FConnecting = true;
  const int Previous = FPageControl->currentIndex();
  auto* Sheet = new QWidget;
  auto* Layout = new QVBoxLayout(Sheet);
  Layout->setContentsMargins(0, 0, 0, 0);
  try {
    QString Name;
    TSQLEditorPage* Frame = nullptr;
    {
      // The inner block ends the wait cursor before the page is built. If the connect throws,
      // unwinding also ends it before the error message appears.
      TWaitCursor Wait;
      Frame = MainFormServices().ConnectSQLEditor(Sheet, ConnectText, Name);
    }
    if (Frame) {
      Layout->addWidget(Frame);
      Frame->SetDocumentPopupMenu(FDocumentPopupMenu);
      AddPage(Frame, KSQLEditorImage, UniqueSchemaCaption(Name));
      Frame->UpdateMarginsAndControls();
      SetPageControlOptions();
      FPageControl->setCurrentWidget(Sheet);
      Frame->New();
    } else {
      delete Sheet;
      if (Previous >= 0 && Previous < FPageControl->count()) FPageControl->setCurrentIndex(Previous);
    }
  } catch (const std::exception& E) {
    if (FPageControl->indexOf(Sheet) < 0) delete Sheet;
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
  // Reached on success, refusal and failure alike. The flag goes down before PageControlChange so
  // that the refresh already sees connecting as finished.
  FConnecting = false;
  PageControlChange();
}

void TMainForm::OpenConnection(const QString& ConnectText, const QString& Schema) {
  // With no schema-browser factory the Schema argument is not used and the connection goes to an
  // editor page. With neither factory the call does nothing.
  if (!MainFormServices().CreateSchemaBrowser) {
    if (MainFormServices().ConnectSQLEditor) OpenConnectionEditor(ConnectText);
    return;
  }
  FConnecting = true;
  const int Previous = FPageControl->currentIndex();
  auto* Sheet = new QWidget;
  auto* Layout = new QVBoxLayout(Sheet);
  Layout->setContentsMargins(0, 0, 0, 0);
  TSchemaBrowserPage* Frame = nullptr;
  // Tells the catch block who owns the sheet: once the page is added it stays open even if a later
  // step throws, while before that the sheet must be deleted here.
  bool Added = false;
  try {
    Frame = MainFormServices().CreateSchemaBrowser(Sheet);
    Layout->addWidget(Frame);
    bool Connected = false;
    {
      TWaitCursor Wait;
      Connected = Frame->Connect(ConnectText);
    }
    if (Connected) {
      const QString N = Frame->GetSchemaName();
      QString S = Schema;
      // An explicit schema wins. Otherwise the part of the name before the first "@" is used, so
      // "hr@db" gives "hr", and a name without "@" is taken whole.
      if (S.isEmpty()) S = N.left(N.indexOf(QLatin1Char('@')) >= 0 ? N.indexOf(QLatin1Char('@')) : N.size());
      Frame->SetSchemaParam(S);
      Frame->CreateFrames();
      AddPage(Frame, KSchemaBrowserImage, UniqueSchemaCaption(N));
      Added = true;
      FPageControl->setCurrentWidget(Sheet);
    } else {
      delete Sheet;
      // Set to null so that the delete in the catch block does nothing if restoring the previous
      // tab throws.
      Sheet = nullptr;
      if (Previous >= 0 && Previous < FPageControl->count()) FPageControl->setCurrentIndex(Previous);
    }
  } catch (const std::exception& E) {
    if (!Added) delete Sheet;
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
  FConnecting = false;
  PageControlChange();
}

TSQLEditorPage* TMainForm::OpenSQLEditor(const QString& Name, bool NewDocument) {
  const QString Key = FormatConnectionName(Name);
  // An editor page that already carries this caption is reused, which keeps one editor page per
  // connection. NewDocument has no effect on this path; a caller that needs a fresh document must
  // call New itself.
  for (QWidget* Page : Pages())
    if (TSQLEditorPage* E = SQLEditorOf(Page))
      if (FPageControl->PageCaption(FPageControl->indexOf(Page)) == Key) {
        FPageControl->setCurrentWidget(Page);
        return E;
      }
  // The new editor needs a browser page with the same caption, because its session, schema and
  // object names all come from there. Without one the user is told and nullptr is returned.
  TSchemaBrowserPage* Owner = nullptr;
  for (QWidget* Page : Pages())
    if (TSchemaBrowserPage* S = SchemaBrowserOf(Page))
      if (FPageControl->PageCaption(FPageControl->indexOf(Page)) == Key) Owner = S;
  if (!Owner) {
    ShowInfoMessage(QStringLiteral("Connection for the schema '%1' not found.").arg(Name));
    return nullptr;
  }
  if (!MainFormServices().CreateSQLEditor) return nullptr;
  auto* Sheet = new QWidget;
  auto* Layout = new QVBoxLayout(Sheet);
  Layout->setContentsMargins(0, 0, 0, 0);
  TSQLEditorPage* Frame = MainFormServices().CreateSQLEditor(Sheet);
  Layout->addWidget(Frame);
  Frame->SetDocumentPopupMenu(FDocumentPopupMenu);
  Frame->SetHighlighterTableNames(Owner->GetHighlighterObjects(false));
  Frame->SetObjectNames(Owner->GetHighlighterObjects(true));
  // The editor works on the browser's own session rather than a second connection, so both share
  // one transaction.
  Frame->SetSession(Owner->Session());
  Frame->SetSchemaParam(Owner->SchemaParam());
  AddPage(Frame, KSQLEditorImage, Key);
  Frame->UpdateMarginsAndControls();
  SetPageControlOptions();
  FPageControl->setCurrentWidget(Sheet);
  if (NewDocument) Frame->New();
  return Frame;
}

void TMainForm::LoadSQLIntoEditor(const QString& Schema, const QString& SQLText) {
  // Passing false leaves the single New call below in charge. It runs for a reused editor page as
  // well, so the text lands in a new document and does not replace the one the user had open.
  TSQLEditorPage* Frame = OpenSQLEditor(Schema, false);
  if (!Frame) return;
  Frame->New();
  Frame->SetActiveDocumentText(SQLText);
  Frame->InkEditOnChange();
  PageControlChange();
}

void TMainForm::OpenSQLHistory() {
  // There is at most one history page, found by its kind rather than its caption. An existing page
  // is only brought to the front and is not initialised again.
  for (QWidget* Page : Pages())
    if (TVXPageControl::PageImageIndex(Page) == KSQLHistoryImage) {
      FPageControl->setCurrentWidget(Page);
      return;
    }
  if (!MainFormServices().CreateSQLHistory) return;
  auto* Sheet = new QWidget;
  auto* Layout = new QVBoxLayout(Sheet);
  Layout->setContentsMargins(0, 0, 0, 0);
  TSQLHistoryPage* Frame = MainFormServices().CreateSQLHistory(Sheet);
  Layout->addWidget(Frame);
  AddPage(Frame, KSQLHistoryImage, QStringLiteral("SQL History"));
  Frame->DoInit();
  FPageControl->setCurrentWidget(Sheet);
}

void TMainForm::ReleasePage(QWidget* Page) {
  if (!Page) return;
  const int Index = FPageControl->indexOf(Page);
  // removeTab only detaches the page, so the delete is still needed; it takes the content frame
  // with it. A page that was never added is deleted all the same.
  if (Index >= 0) FPageControl->removeTab(Index);
  delete Page;
}

// The right neighbour becomes active, or the left one when the last page went.
void TMainForm::RemoveActivePage() {
  const int I = FPageControl->currentIndex();
  if (I < 0) return;
  QWidget* Page = FPageControl->widget(I);
  // Worked out before the release changes the count. Of three tabs, closing index 1 leaves index 1
  // active, now the former third tab, while closing index 2 activates index 1.
  const bool Last = I == FPageControl->count() - 1;
  ReleasePage(Page);
  if (FPageControl->count() > 0) FPageControl->setCurrentIndex(Last ? FPageControl->count() - 1 : I);
}

bool TMainForm::ClosePage(bool IncludeCancel) {
  QWidget* Page = FPageControl->currentWidget();
  if (!Page) return true;
  const QString Caption = FPageControl->ActivePageCaption();
  if (SchemaBrowserOf(Page)) {
    EndConnection(IncludeCancel);
    // EndConnection reports nothing back, so the result is read from the page control: the page is
    // gone if the connection ended and still there if the user declined. Page may be deleted by
    // now and serves only as an address to look up.
    return FPageControl->indexOf(Page) < 0;
  }
  if (TSQLEditorPage* E = SQLEditorOf(Page)) {
    if (!FNoIni) {
      try {
        TBigIniFile Ini(GetIniFilename());
        Ini.EraseSection(QStringLiteral("ActionToolBar"));
      } catch (const std::exception&) {
      }
    }
    // Asked before the transaction and the tab are touched, so a cancel leaves the page and its
    // session as they were.
    if (E->CloseAll(true, IncludeCancel) == mrCancel) return false;
    FPageControl->SetTabClosed(true);
    // An editor opened through OpenSQLEditor shares its browser's session, so this choice also
    // settles pending work done through that browser.
    if (TPageSession* Session = E->Session(); Session && Session->InTransaction()) {
      if (AskCommitOrRollback(Caption)) Session->Commit();
      else Session->Rollback();
    }
    RemoveActivePage();
  } else {
    FPageControl->SetTabClosed(true);
    RemoveActivePage();
  }
  FPageControl->update();
  return true;
}

void TMainForm::EndConnection(bool Ask) {
  QWidget* Page = FPageControl->currentWidget();
  TSchemaBrowserPage* S = SchemaBrowserOf(Page);
  if (!S) return;
  // Kept now because the active caption changes once pages are released, and it is the only link
  // to the editors that belong to this connection.
  const QString Name = FPageControl->ActivePageCaption();
  try {
    if (Ask && !AskYesOrNo(QStringLiteral("End connection %1, are you sure?").arg(Name))) return;
    // The connection's SQL documents are offered for saving before it goes.
    for (QWidget* Other : Pages())
      if (TSQLEditorPage* E = SQLEditorOf(Other))
        if (FPageControl->PageCaption(FPageControl->indexOf(Other)) == Name && E->ModifiedDocuments())
          if (E->CloseAll(true, Ask) == mrCancel) return;
    // The open transaction is settled before the disconnect, and after the documents, where the
    // user could still cancel.
    if (TPageSession* Session = S->Session(); Session && Session->InTransaction()) {
      if (AskCommitOrRollback(Name)) Session->Commit();
      else Session->Rollback();
    }
    S->Disconnect();
  } catch (const std::exception&) {
    // A failed commit, rollback or disconnect does not keep the pages.
  }
  const int Index = FPageControl->indexOf(Page);
  const bool Last = Index == FPageControl->count() - 1;
  ReleasePage(Page);
  // The connection's editors go with it, since their session belonged to the browser page just
  // deleted.
  for (QWidget* Other : Pages())
    if (FPageControl->PageCaption(FPageControl->indexOf(Other)) == Name) ReleasePage(Other);
  // Releasing editors can shrink the count below the old index. Closing index 1 of four pages
  // along with its editor at index 2 leaves two pages, and min(1, 1) selects the page that
  // followed them.
  if (FPageControl->count() > 0)
    FPageControl->setCurrentIndex(Last ? FPageControl->count() - 1 : std::min(Index, FPageControl->count() - 1));
  FPageControl->update();
}

void TMainForm::NextPage() {
  const int N = FPageControl->count();
  // Wraps at the end: with three pages, index 2 goes to (2 + 1) % 3 = 0.
  if (N > 0) FPageControl->setCurrentIndex((FPageControl->currentIndex() + 1) % N);
}

void TMainForm::PreviousPage() {
  const int N = FPageControl->count();
  // N is added because % of a negative number is not positive in C++. With three pages, index 0
  // goes to (0 - 1 + 3) % 3 = 2.
  if (N > 0) FPageControl->setCurrentIndex((FPageControl->currentIndex() - 1 + N) % N);
}

void TMainForm::PageControlChange() {
  TSQLEditorPage* E = ActiveSQLEditorFrame();
  const bool D = E && E->GetActiveDocumentFound();
  QWidget* Active = FPageControl->currentWidget();
  // With a document active in an editor, every browser gets true. Otherwise only the active
  // browser gets false.
  for (QWidget* Page : Pages())
    if (TSchemaBrowserPage* S = SchemaBrowserOf(Page)) S->SetShortCuts(D ? true : Page != Active);
  if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) {
    // Coming back to a browser whose session has dropped tries to reconnect at once. A failure is
    // shown and the page stays, so the next change to it tries again.
    if (S->Session() && !S->Session()->Connected()) {
      try {
        S->Session()->Reconnect();
        S->SetFrames(false);
      } catch (const std::exception& Error) {
        ShowErrorMessage(QString::fromUtf8(Error.what()));
      }
    }
  }
  if (E) E->RepaintToolButtons();
  SetFields();
}
