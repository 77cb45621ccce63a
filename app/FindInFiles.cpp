#include "FindInFiles.h"

#include "common/FileUtils.h"
#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "controls/StyleUtils.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/StringUtils.h"
#include "editor/InkEditStringList.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

QList<int> FindInLine(const QString& Line, const QString& Text, bool CaseSensitive) {
  QList<int> R;
  if (Text.isEmpty()) return R;
  const QString L = CaseSensitive ? Line : UpperCaseASCII(Line);
  const QString T = CaseSensitive ? Text : UpperCaseASCII(Text);
  qsizetype From = 0;
  while (true) {
    const qsizetype P = L.indexOf(T, From, Qt::CaseSensitive);
    if (P < 0) break;
    R << int(P + 1);
    From = P + T.size();
  }
  return R;
}

namespace {

void SearchFolder(const TFindInFilesSink& Sink, const TFindInFilesParams& P, const QString& Folder,
                  const std::function<void()>& Step, QSet<QString>& Visited) {
  // A folder reached twice (a link loop, or two links to one place) is searched once.
  const QString Canonical = QFileInfo(Folder).canonicalFilePath();
  if (Canonical.isEmpty() || Visited.contains(Canonical)) return;
  Visited.insert(Canonical);
  const QFileInfoList Entries = QDir(Folder).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
  auto Cancelled = [&Sink] { return Sink.Cancelled && Sink.Cancelled(); };
  for (const QFileInfo& E : Entries) {
    if (Cancelled()) return;
    if (E.isDir()) {
      if (P.LookInSubfolders) SearchFolder(Sink, P, E.filePath(), Step, Visited);
      continue;
    }
    if (Step) Step();
    QApplication::processEvents();
    if (Cancelled()) return;
    if (P.FileType != QStringLiteral("*.*") &&
        !IsExtInFileTypes(E.suffix().isEmpty() ? QString() : QLatin1Char('.') + E.suffix(), P.FileType))
      continue;
    try {
      const QStringList Lines = ReadFileLines(E.filePath(), P.Encoding);
      if (Lines.join(QString()).trimmed().isEmpty()) continue;
      for (int L = 0; L < Lines.size(); ++L)
        for (int Column : FindInLine(Lines[L], P.FindWhat, P.CaseSensitive)) {
          if (Cancelled()) break;
          Sink.AddLine(E.filePath(), L + 1, Column, Lines[L], P.FindWhat.left(255));
        }
    } catch (...) {
      Sink.AddLine(QString(), -1, 0, QStringLiteral("File %1 access error.").arg(E.filePath()), QString());
    }
  }
}

}  // namespace

void FindInFiles(const TFindInFilesSink& Sink, const TFindInFilesParams& Params, const std::function<void()>& Step) {
  QSet<QString> Visited;
  SearchFolder(Sink, Params, Params.Folder, Step, Visited);
}

TFindInFilesDialog::TFindInFilesDialog(QWidget* Owner) : TDialog(Owner) {
  setObjectName(QStringLiteral("FindInFilesDialog"));
  setWindowTitle(QStringLiteral("Find in Files"));
  auto* Grid = new QGridLayout;
  FindWhatLabel = new QLabel(QStringLiteral("Find what"), this);
  FileTypeLabel = new QLabel(QStringLiteral("File type"), this);
  FolderLabel = new QLabel(QStringLiteral("Folder"), this);
  FindWhatComboBox = new QComboBox(this);
  FindWhatComboBox->setObjectName(QStringLiteral("FindWhatComboBox"));
  FindWhatComboBox->setEditable(true);
  FindWhatComboBox->setInsertPolicy(QComboBox::NoInsert);
  FileTypeComboBox = new QComboBox(this);
  FileTypeComboBox->setObjectName(QStringLiteral("FileTypeComboBox"));
  FileTypeComboBox->setEditable(true);
  FileTypeComboBox->setMaxVisibleItems(20);
  FileTypeComboBox->setCurrentText(QStringLiteral("*.*"));
  FolderEdit = new QLineEdit(QDir::currentPath(), this);
  FolderEdit->setObjectName(QStringLiteral("FolderEdit"));
  auto* Browse = new QToolButton(this);
  Browse->setObjectName(QStringLiteral("FolderButton"));
  Browse->setText(QStringLiteral("..."));
  connect(Browse, &QToolButton::clicked, this, Guarded([this] {
    QString Title = QStringLiteral("Select Root Directory");
    try {
      const QString T = LanguageDataModule()->GetConstant(QStringLiteral("SelectRootDirectory"));
      if (!T.isEmpty()) Title = T;
    } catch (...) {
    }
    const QString D = QFileDialog::getExistingDirectory(this, Title, FolderEdit->text());
    if (!D.isEmpty()) FolderEdit->setText(D);
  }));
  auto* FolderRow = new QHBoxLayout;
  FolderRow->addWidget(FolderEdit, 1);
  FolderRow->addWidget(Browse);
  // The case box has a label of its own.
  CaseSensitiveCheckBox = new QCheckBox(this);
  CaseSensitiveCheckBox->setObjectName(QStringLiteral("CaseSensitiveCheckBox"));
  auto* CaseLabel = new QLabel(QStringLiteral("C&ase sensitive"), this);
  CaseLabel->setBuddy(CaseSensitiveCheckBox);
  LookInSubfoldersCheckBox = new QCheckBox(QStringLiteral(" &Look in subfolders"), this);
  LookInSubfoldersCheckBox->setObjectName(QStringLiteral("LookInSubfoldersCheckBox"));
  LookInSubfoldersCheckBox->setChecked(true);
  auto* Checks = new QHBoxLayout;
  Checks->addWidget(CaseSensitiveCheckBox);
  Checks->addWidget(CaseLabel);
  Checks->addSpacing(16);
  Checks->addWidget(LookInSubfoldersCheckBox);
  Checks->addStretch();
  Grid->addWidget(FindWhatLabel, 0, 0);
  Grid->addWidget(FindWhatComboBox, 0, 1);
  Grid->addWidget(FileTypeLabel, 1, 0);
  Grid->addWidget(FileTypeComboBox, 1, 1);
  Grid->addWidget(FolderLabel, 2, 0);
  Grid->addLayout(FolderRow, 2, 1);
  Grid->addLayout(Checks, 3, 1);
  FindButton = new QPushButton(QStringLiteral("&Find"), this);
  FindButton->setObjectName(QStringLiteral("FindButton"));
  FindButton->setDefault(true);
  FindButton->setEnabled(false);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  connect(FindButton, &QPushButton::clicked, this, Guarded([this] {
    if (!FindButton->isEnabled()) return;
    if (!QFileInfo(GetFolderText()).isDir()) {
      // The dialog stays with its input so the folder can be corrected.
      ShowErrorMessage(QStringLiteral("Folder '%1' does not exist.").arg(FolderEdit->text().trimmed()));
      FolderEdit->setFocus();
      return;
    }
    InsertTextToCombo(FindWhatComboBox);
    accept();
  }));
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(FindWhatComboBox, &QComboBox::editTextChanged, this, Guarded([this] { UpdateFindButton(); }));
  auto* Buttons = new QVBoxLayout;
  Buttons->addWidget(FindButton);
  Buttons->addWidget(CancelButton);
  Buttons->addStretch();
  auto* Main = new QHBoxLayout(this);
  Main->addLayout(Grid, 1);
  Main->addLayout(Buttons);
  StoreDesignedSize();
}

void TFindInFilesDialog::UpdateFindButton() { FindButton->setEnabled(!GetFindWhatText().trimmed().isEmpty()); }

void TFindInFilesDialog::showEvent(QShowEvent* Event) {
  TDialog::showEvent(Event);
  // The label column as wide as the widest label plus 12, the buttons as the wider caption plus 10 (at least 83).
  int Labels = 0;
  for (QLabel* L : {FindWhatLabel, FileTypeLabel, FolderLabel}) Labels = std::max(Labels, L->fontMetrics().horizontalAdvance(L->text()));
  for (QLabel* L : {FindWhatLabel, FileTypeLabel, FolderLabel}) L->setFixedWidth(Labels + 12);
  int ButtonsWidth = 0;
  for (QPushButton* B : {FindButton, CancelButton})
    ButtonsWidth = std::max(ButtonsWidth, B->fontMetrics().horizontalAdvance(QString(B->text()).remove(QLatin1Char('&'))));
  for (QPushButton* B : {FindButton, CancelButton}) B->setFixedWidth(std::max(83, ButtonsWidth + 10));
  UpdateFindButton();
  if (FindWhatComboBox->isEnabled()) FindWhatComboBox->setFocus();
}

void TFindInFilesDialog::keyReleaseEvent(QKeyEvent* Event) {
  TDialog::keyReleaseEvent(Event);
  UpdateFindButton();
}

void TFindInFilesDialog::SetExtensions(const QString& Extensions) {
  const QString Current = FileTypeComboBox->currentText();
  FileTypeComboBox->clear();
  // Each mask ends with "|"; a piece after the last one is no mask.
  QStringList Masks = Extensions.split(QLatin1Char('|'));
  Masks.removeLast();
  for (const QString& E : Masks)
    if (!E.isEmpty()) FileTypeComboBox->addItem(E);
  FileTypeComboBox->setCurrentText(Current.isEmpty() ? QStringLiteral("*.*") : Current);
}

void TFindInFilesDialog::SetFolderText(const QString& Folder) { FolderEdit->setText(Folder); }

QString TFindInFilesDialog::GetFindWhatText() const { return FindWhatComboBox->currentText(); }
QString TFindInFilesDialog::GetFileTypeText() const { return FileTypeComboBox->currentText().trimmed(); }
QString TFindInFilesDialog::GetFolderText() const {
  QString F = FolderEdit->text().trimmed();
  if (!F.isEmpty() && !F.endsWith(QLatin1Char('/'))) F += QLatin1Char('/');
  return F;
}
bool TFindInFilesDialog::GetSearchCaseSensitive() const { return CaseSensitiveCheckBox->isChecked(); }
bool TFindInFilesDialog::GetLookInSubfolders() const { return LookInSubfoldersCheckBox->isChecked(); }

TFindInFilesDialog* FindInFilesDialog() {
  static QPointer<TFindInFilesDialog> Dialog;
  if (!Dialog) Dialog = new TFindInFilesDialog(QApplication::activeWindow());
  SetStyledFormSize(Dialog);
  return Dialog;
}
