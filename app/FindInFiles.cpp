#include "FindInFiles.h"

#include "common/FileUtils.h"
#include "common/LanguageDataModule.h"
#include "common/StringUtils.h"
#include "editor/InkEditStringList.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

QString SearchElapsedText(qint64 Ms) {
  auto Word = [](const char* Name, const char* Fallback) {
    QString T;
    try {
      T = LanguageDataModule()->GetConstant(QString::fromLatin1(Name));
    } catch (...) {
    }
    return T.isEmpty() ? QString::fromLatin1(Fallback) : T;
  };
  const qint64 Minutes = (Ms / 60000) % 60, Seconds = (Ms / 1000) % 60, Millis = Ms % 1000;
  const QString Sec = QStringLiteral("%1.%2 %3").arg(Seconds).arg(Millis, 3, 10, QLatin1Char('0')).arg(Word("Second", "s"));
  return Seconds + 60 * Minutes >= 60 ? QStringLiteral("%1 %2 %3").arg(Minutes).arg(Word("Minute", "min"), Sec) : Sec;
}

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

QStringList ReadFileLines(const QString& FileName, TInkTextEncoding* Encoding) {
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly)) throw std::runtime_error(F.errorString().toStdString());
  TInkEditStringList Lines;
  const TInkTextEncoding Found = Lines.LoadFromStream(F);
  if (Encoding) *Encoding = Found;
  QStringList R;
  R.reserve(Lines.Count());
  for (int I = 0; I < Lines.Count(); ++I) R << Lines.Get(I);
  return R;
}

bool TFindInFilesResultTree::HitOf(const QTreeWidgetItem* Item, QString& FileName, int& Line, int& Character) {
  if (!Item || !Item->parent()) return false;
  FileName = Item->data(0, Qt::UserRole).toString();
  Line = Item->data(0, Qt::UserRole + 1).toInt();
  Character = Item->data(0, Qt::UserRole + 2).toInt();
  return !FileName.isEmpty() && Line > 0;
}

TFindInFilesResultTree::TFindInFilesResultTree(QWidget* Parent) : QTreeWidget(Parent) {
  setObjectName(QStringLiteral("FindInFilesTree"));
  setHeaderHidden(true);
  setUniformRowHeights(true);
}

void TFindInFilesResultTree::AddTreeViewLine(const QString& FileName, int Line, int Character, const QString& Text,
                                             const QString& SearchString) {
  if (FCancelSearch) return;
  if (FileName.isEmpty()) {
    auto* Item = new QTreeWidgetItem(this);
    Item->setText(0, Text);
    return;
  }
  if (!FRoot || FRoot->data(0, Qt::UserRole).toString() != FileName) {
    FRoot = nullptr;
    for (int I = 0; I < topLevelItemCount() && !FRoot; ++I)
      if (topLevelItem(I)->data(0, Qt::UserRole).toString() == FileName) FRoot = topLevelItem(I);
    if (!FRoot) {
      FRoot = new QTreeWidgetItem(this);
      FRoot->setText(0, FileName);
      FRoot->setData(0, Qt::UserRole, FileName);
    }
  }
  auto* Hit = new QTreeWidgetItem(FRoot);
  Hit->setText(0, QStringLiteral("[%1, %2] %3").arg(Line).arg(Character).arg(Text.trimmed()));
  Hit->setData(0, Qt::UserRole, FileName);
  Hit->setData(0, Qt::UserRole + 1, Line);
  Hit->setData(0, Qt::UserRole + 2, Character);
  Hit->setData(0, Qt::UserRole + 3, SearchString.left(255));
  ++FCount;
}

namespace {

// Tree is guarded: letting events run may close the result tab, which ends the search.
void SearchFolder(const QPointer<TFindInFilesResultTree>& Tree, const TFindInFilesParams& P, const QString& Folder,
                  const std::function<void()>& Step, QSet<QString>& Visited) {
  // A folder reached twice (a link loop, or two links to one place) is searched once.
  const QString Canonical = QFileInfo(Folder).canonicalFilePath();
  if (Canonical.isEmpty() || Visited.contains(Canonical)) return;
  Visited.insert(Canonical);
  const QFileInfoList Entries = QDir(Folder).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
  for (const QFileInfo& E : Entries) {
    if (!Tree || Tree->FCancelSearch) return;
    if (E.isDir()) {
      if (P.LookInSubfolders) SearchFolder(Tree, P, E.filePath(), Step, Visited);
      continue;
    }
    if (Step) Step();
    QApplication::processEvents();
    if (!Tree || Tree->FCancelSearch) return;
    if (P.FileType != QStringLiteral("*.*") &&
        !IsExtInFileTypes(E.suffix().isEmpty() ? QString() : QLatin1Char('.') + E.suffix(), P.FileType))
      continue;
    try {
      const QStringList Lines = ReadFileLines(E.filePath(), P.Encoding);
      if (Lines.join(QString()).trimmed().isEmpty()) continue;
      for (int L = 0; L < Lines.size(); ++L)
        for (int Column : FindInLine(Lines[L], P.FindWhat, P.CaseSensitive)) {
          if (Tree->FCancelSearch) break;
          Tree->AddTreeViewLine(E.filePath(), L + 1, Column, Lines[L], P.FindWhat);
        }
    } catch (...) {
      Tree->AddTreeViewLine(QString(), -1, 0, QStringLiteral("File %1 access error.").arg(E.filePath()), QString());
    }
  }
}

}  // namespace

void FindInFiles(TFindInFilesResultTree* Tree, const TFindInFilesParams& Params, const std::function<void()>& Step) {
  QSet<QString> Visited;
  const QPointer<TFindInFilesResultTree> Guard(Tree);
  SearchFolder(Guard, Params, Params.Folder, Step, Visited);
}

TFindInFilesDialog::TFindInFilesDialog(QWidget* Owner) : TDialog(Owner) {
  setObjectName(QStringLiteral("FindInFilesDialog"));
  setWindowTitle(QStringLiteral("Find in Files"));
  auto* Form = new QFormLayout;
  FindWhatComboBox = new QComboBox(this);
  FindWhatComboBox->setEditable(true);
  FileTypeComboBox = new QComboBox(this);
  FileTypeComboBox->setEditable(true);
  FolderEdit = new QLineEdit(QDir::currentPath(), this);
  auto* Browse = new QToolButton(this);
  Browse->setText(QStringLiteral("..."));
  connect(Browse, &QToolButton::clicked, this, [this] {
    const QString D = QFileDialog::getExistingDirectory(this, QStringLiteral("Folder"), FolderEdit->text());
    if (!D.isEmpty()) FolderEdit->setText(D);
  });
  auto* FolderRow = new QHBoxLayout;
  FolderRow->addWidget(FolderEdit, 1);
  FolderRow->addWidget(Browse);
  CaseSensitiveCheckBox = new QCheckBox(QStringLiteral("Case sensitive"), this);
  LookInSubfoldersCheckBox = new QCheckBox(QStringLiteral("Look in subfolders"), this);
  LookInSubfoldersCheckBox->setChecked(true);
  Form->addRow(QStringLiteral("Find what:"), FindWhatComboBox);
  Form->addRow(QStringLiteral("File type:"), FileTypeComboBox);
  Form->addRow(QStringLiteral("Folder:"), FolderRow);
  Form->addRow(CaseSensitiveCheckBox);
  Form->addRow(LookInSubfoldersCheckBox);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, [this] {
    if (!GetFindWhatText().isEmpty() && QFileInfo(GetFolderText()).isDir()) accept();
  });
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* Main = new QVBoxLayout(this);
  Main->addLayout(Form);
  Main->addWidget(Buttons);
  StoreDesignedSize();
}

void TFindInFilesDialog::SetExtensions(const QString& Extensions) {
  const QString Current = FileTypeComboBox->currentText();
  FileTypeComboBox->clear();
  for (const QString& E : Extensions.split(QLatin1Char('|'), Qt::SkipEmptyParts)) FileTypeComboBox->addItem(E);
  if (!Current.isEmpty()) FileTypeComboBox->setCurrentText(Current);
}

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
  return Dialog;
}
