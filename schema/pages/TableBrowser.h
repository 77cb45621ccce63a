#pragma once
// The table page: eleven tabs on the selected table (columns, DDL source,
// data, constraints, triggers, indexes, grants, synonyms, the tables that
// reference it and that it references, dependencies).

#include "schema/pages/ObjectPage.h"

class TDataTab;

class TTableBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TTableBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);

  // Opens Query (nullptr: the active tab's) for the current table.
  void OpenQuery(oradb::TOraQuery* Query, bool RefreshQuery);
  void OpenQuery(bool RefreshQuery) override { OpenQuery(nullptr, RefreshQuery); }
  void CopyToClipboard() override;
  bool QueryOpened() const;
  TDataTab* DataTab() const { return FDataTab; }
  void UpdateFilterDropDownMenu();
  void UpdateSortDropDownMenu();
  void SetShowDataSearchPanel(bool Value);
  // The table's comment to the main window's status bar.
  void GetTableComments();
  // Regenerates the Source tab's DDL script.
  void GenerateTableSource();
  // The DDL script of the current table with the stored options.
  QString TableSource();
  // The text chosen for the indexes query (with or without the column order).
  QString IndexesText();

 protected:
  oradb::TOraQuery* TabQuery(TTab* Tab) override;
  void BindParams(oradb::TOraQuery* Query) override;
  void AfterOpen(oradb::TOraQuery* Query) override;
  void RefreshActive() override;

 private:
  void ConstraintScrolled();
  void FillReferences(bool ReferencedBy);
  void DropIndex();

  TDataTab* FDataTab = nullptr;
  TTab* FDataSheet = nullptr;
};
