#pragma once
// The three dialogs that narrow or arrange the object tree: the schema filter
// of a connection, the folder customisation and the named object filters.
// Each keeps its state in the ini file only.

#include "common/Dialog.h"
#include <QString>

class QListWidget;
class QComboBox;
class QTableWidget;

namespace oradb {
class TOraSession;
}

// Schemas offered by the schema combo box of a connection ("SchemaFilters").
class TSchemaFilterDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TSchemaFilterDialog(QWidget* Parent = nullptr);
  // Shows the dialog for a connection's schema name; true after OK.
  static bool Open(oradb::TOraSession& Session, const QString& KeyValue);
  // The stored list of a connection ("'A','B'"), empty for none.
  static QString StoredFilter(const QString& KeyValue);
  QListWidget* SchemaFilterCheckListBox = nullptr;
  void Fill(oradb::TOraSession& Session, const QString& KeyValue);
  void Save();

 private:
  QString FKeyValue;
};

// Which folders the tree shows and in which order ("CustomizeObjectTree").
class TCustomizeObjectBrowserDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TCustomizeObjectBrowserDialog(QWidget* Parent = nullptr);
  static bool Open();
  QTableWidget* ValueListEditor = nullptr;
  void Load();
  void Save();
  void MoveRow(int Step);
};

// A named object filter of one kind ("SchemaObjectFilters").
class TCustomizeObjectFiltersDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TCustomizeObjectFiltersDialog(QWidget* Parent = nullptr);
  void Setup(oradb::TOraSession& Session, const QString& SchemaParam, const QString& SchemaName,
             const QString& ObjectType);
  QString FilterName() const;
  // Stores the checked names under the name; false with "Set name." when there is none.
  bool Save();
  void Remove();
  void FillList();
  QComboBox* NameComboBox = nullptr;
  QListWidget* ObjectsCheckListBox = nullptr;

 private:
  oradb::TOraSession* FSession = nullptr;
  QString FSchemaParam, FObjectType, FSchemaName;
};
