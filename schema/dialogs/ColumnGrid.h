#pragma once
// The column lists of the DDL dialogs: an in-memory table of named text
// fields that never reaches the server (TColumnTable), and grids that show
// some of its fields with titles, check boxes ("True"/"False"), pick lists,
// number-only and upper-case cells (TColumnGrid). Several grids may show one
// table; they share its current row.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QTableView>

#include <functional>

class TColumnTable : public QObject {
  Q_OBJECT
 public:
  TColumnTable(const QStringList& Fields, QObject* Parent = nullptr);

  const QStringList& Fields() const { return FFields; }
  int RecordCount() const { return int(FRows.size()); }
  // The current row, 0-based; -1 when the table is empty.
  int RecNo() const { return FCurrent; }
  void SetRecNo(int Row);
  QString Value(int Row, const QString& Field) const;
  void SetValue(int Row, const QString& Field, const QString& Value);
  QString Current(const QString& Field) const { return Value(FCurrent, Field); }
  // Field of the first row whose KeyField holds Key (empty for an empty key or no such row).
  QString ValueWhere(const QString& KeyField, const QString& Key, const QString& Field) const;

  void Clear();
  // Appends a row (OnNewRecord fills it) and makes it current.
  int Append();
  void Delete();
  // Exchange the current row with its neighbour; the cursor follows the row.
  void MoveUp();
  void MoveDown();

  std::function<void(int Row)> OnNewRecord;

 signals:
  void Reset();
  void CellChanged(int Row, int Field);
  void CurrentChanged(int Row);

 private:
  QStringList FFields;
  QList<QStringList> FRows;
  int FCurrent = -1;
};

struct TGridColumn {
  enum TKind { gcText, gcCheck, gcPick, gcNumber };
  TGridColumn(const char* AField, const char* ATitle, TKind AKind = gcText, const QStringList& APickList = {},
              bool AReadOnly = false, bool AUpperCase = false, Qt::Alignment AAlignment = Qt::AlignLeft | Qt::AlignVCenter)
      : Field(QString::fromLatin1(AField)), Title(QString::fromLatin1(ATitle)), Kind(AKind), PickList(APickList),
        ReadOnly(AReadOnly), UpperCase(AUpperCase), Alignment(AAlignment) {}
  QString Field;
  QString Title;
  TKind Kind;
  QStringList PickList;
  bool ReadOnly;
  bool UpperCase;
  Qt::Alignment Alignment;
};

class TColumnGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TColumnGridModel(TColumnTable* Table, const QList<TGridColumn>& Columns, QObject* Parent);
  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  const QList<TGridColumn>& Columns() const { return FColumns; }
  // Cell colours: the row, the field, and the colours to change (invalid: the grid's own).
  std::function<void(int Row, const QString& Field, QColor& Background, QColor& Foreground)> OnGetCellParams;

 private:
  TColumnTable* FTable;
  QList<TGridColumn> FColumns;
};

class TColumnGrid : public QTableView {
  Q_OBJECT
 public:
  TColumnGrid(TColumnTable* Table, const QList<TGridColumn>& Columns, QWidget* Parent = nullptr);
  TColumnGridModel* GridModel() const { return FModel; }
  TColumnTable* Table() const { return FTable; }
  // Types Text into the cell of a row and field as the user would (upper-case
  // columns turn it to upper case; check columns take "True"/"False").
  void EditCell(int Row, const QString& Field, const QString& Text);

 private:
  TColumnTable* FTable;
  TColumnGridModel* FModel;
};
