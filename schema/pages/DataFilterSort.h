#pragma once
// Named WHERE filters and ORDER BY sorts per table or view, one of each
// current per object, and the two dialogs that edit them. The stores are
// ordered key/value lists in the stored-string encoding: key
// OBJECT@SCHEMA:NAME holds a filter or sort text, OBJECT@SCHEMA:CURRENT the
// name of the current one. The main window keeps the lists in the ini file
// ("SQLFilters", "SQLSorts"); the dialogs work on those lists.

#include "common/Dialog.h"

#include <QStringList>

class QLineEdit;
class QListWidget;
class QRadioButton;
class QPushButton;
class TInkEdit;

// An ordered list of encoded "key=value" lines.
class TValuesList {
 public:
  explicit TValuesList(QStringList* Lines) : FLines(Lines) {}
  int Count() const { return int(FLines->size()); }
  // Decoded key and value of a row.
  QString Key(int Row) const;
  QString Value(int Row) const;
  // The first row whose decoded key is Key exactly, -1 when none.
  int Find(const QString& Key) const;
  // The last such row.
  int FindLast(const QString& Key) const;
  void Set(const QString& Key, const QString& Value);  // sets the first such row or appends
  void Delete(int Row);
  QStringList& Lines() { return *FLines; }

 private:
  QStringList* FLines;
};

// The key of an object's entry ("O@S:N") and of its current marker ("O@S:CURRENT").
QString DataEntryKey(const QString& ObjectName, const QString& SchemaParam, const QString& Name);
QString DataMarkerKey(const QString& ObjectName, const QString& SchemaParam);
// The names stored for an object: keys starting with exactly "O@S:", the marker excluded.
QStringList DataEntryNames(const TValuesList& Store, const QString& ObjectName, const QString& SchemaParam);

// The common part of the two dialogs: the store and its current-entry rules.
class TDataStoreDialog : public TDialog {
  Q_OBJECT
 public:
  TDataStoreDialog(QStringList* Lines, QWidget* Parent);
  TValuesList& ValuesList() { return FValuesList; }
  QString GetCurrentName(const QString& ObjectName, const QString& SchemaParam) const;
  // The stored text of the current entry (empty when none).
  QString GetCurrentText(const QString& ObjectName, const QString& SchemaParam) const;
  // Makes Name current; its text goes into the editor when it exists.
  void SetCurrent(const QString& ObjectName, const QString& SchemaParam, const QString& Name);
  // Removes the object's current marker (the last one found).
  void RemoveCurrent(const QString& ObjectName, const QString& SchemaParam);
  // Removes a named entry and the object's marker.
  void RemoveEntry(const QString& ObjectName, const QString& SchemaParam, const QString& Name);
  QLineEdit* NameEdit() const { return FNameEdit; }
  QListWidget* ColumnListBox() const { return FColumns; }
  QPushButton* OKButton() const { return FOK; }
  // The OK button: stores the entry under the edited name and makes it current.
  void Accept();
  // Fills the dialog for an object without showing it.
  void Prepare(const QString& ObjectName, const QString& SchemaParam, const QStringList& Columns);
  bool Open(const QString& ObjectName, const QString& SchemaParam, const QStringList& Columns);

 protected:
  virtual QString EditedText() const = 0;
  virtual void SetEditedText(const QString& Text) = 0;
  virtual void UpdateActions() = 0;
  // A click in the column list.
  virtual void ColumnClick() = 0;
  QLineEdit* NewNameEdit(const QString& Name);
  // OK (stores the entry and closes), Cancel, and the column list's click.
  void AddButtons(class QVBoxLayout* Layout);

  TValuesList FValuesList;
  QString FObjectName, FSchemaParam;
  QLineEdit* FNameEdit = nullptr;
  QListWidget* FColumns = nullptr;
  QPushButton* FOK = nullptr;
};

class TDataFilterDialog : public TDataStoreDialog {
  Q_OBJECT
 public:
  TDataFilterDialog(QStringList* Lines, QWidget* Parent);
  QString GetCurrentFilterName(const QString& O, const QString& S) const { return GetCurrentName(O, S); }
  QString GetCurrentDataFilter(const QString& O, const QString& S) const { return GetCurrentText(O, S); }
  void SetCurrentDataFilter(const QString& O, const QString& S, const QString& N) { SetCurrent(O, S, N); }
  QString DataFilter() const { return EditedText(); }
  TInkEdit* FilterInkEdit() const { return FEdit; }
  // The operator buttons: inserts Text at the caret and moves it Back characters left.
  void InsertOperator(const QString& Text, int Back);
  void ColumnClick() override;

 protected:
  QString EditedText() const override;
  void SetEditedText(const QString& Text) override;
  void UpdateActions() override;

 private:
  TInkEdit* FEdit = nullptr;
};

class TDataSortDialog : public TDataStoreDialog {
  Q_OBJECT
 public:
  TDataSortDialog(QStringList* Lines, QWidget* Parent);
  QString GetCurrentSortName(const QString& O, const QString& S) const { return GetCurrentName(O, S); }
  // The current sort as an ORDER BY list.
  QString GetCurrentDataSort(const QString& O, const QString& S) const;
  void SetCurrentDataSort(const QString& O, const QString& S, const QString& N) { SetCurrent(O, S, N); }
  QString DataSort() const { return EditedText(); }
  QListWidget* SortListBox() const { return FSortList; }
  QRadioButton* DescRadioButton() const { return FDesc; }
  QRadioButton* LastRadioButton() const { return FLast; }
  void ColumnClick() override;
  void MoveLine(int Step);
  void RemoveLine();

 protected:
  QString EditedText() const override;
  void SetEditedText(const QString& Text) override;
  void UpdateActions() override;

 private:
  QListWidget* FSortList = nullptr;
  QRadioButton *FAsc = nullptr, *FDesc = nullptr, *FFirst = nullptr, *FLast = nullptr;
  QPushButton *FUp = nullptr, *FDown = nullptr, *FRemove = nullptr;
};

// The stored sort text as an ORDER BY list.
QString SortTextToOrderBy(const QString& Text);

TDataFilterDialog* DataFilterDialog();
TDataSortDialog* DataSortDialog();
