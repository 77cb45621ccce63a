#pragma once
// The object pages other than the table page: view, function and
// procedure, package, trigger, constraint, index, sequence, synonym,
// database link, recycle-bin entry and user.

#include "schema/pages/ObjectPage.h"

#include <QSet>

class QTreeWidget;
class TDataTab;

class TViewBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TViewBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);
  void OpenQuery(oradb::TOraQuery* Query, bool RefreshQuery);
  void OpenQuery(bool RefreshQuery) override { OpenQuery(nullptr, RefreshQuery); }
  void CopyToClipboard() override;
  bool QueryOpened() const;
  TDataTab* DataTab() const { return FDataTab; }
  void GetViewComments();
  void SetShowDataSearchPanel(bool Value);

 protected:
  void AfterOpen(oradb::TOraQuery* Query) override;
  void BindParams(oradb::TOraQuery* Query) override;
  void RefreshActive() override { OpenQuery(nullptr, true); }

 private:
  TDataTab* FDataTab = nullptr;
  TTab* FDataSheet = nullptr;
};

// Function or procedure: the source as CREATE OR REPLACE, grants, synonyms, dependencies.
class TFuncProcBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TFuncProcBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);

 protected:
  void AfterOpen(oradb::TOraQuery* Query) override;
};

class TPackageBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TPackageBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);
  TVXInkEdit* SpecInkEdit() const;
  TVXInkEdit* BodyInkEdit() const;
  bool SelectionFound() const override;
  TVXInkEdit* SourceEditor() const override;

 protected:
  void AfterOpen(oradb::TOraQuery* Query) override;
};

class TTriggerBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TTriggerBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);
  void CopyToClipboard() override;

 protected:
  void AfterOpen(oradb::TOraQuery* Query) override;
};

class TConstraintBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TConstraintBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);

 protected:
  void AfterOpen(oradb::TOraQuery* Query) override;

 private:
  void Scrolled();
};

class TIndexBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TIndexBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);

 protected:
  oradb::TOraQuery* TabQuery(TTab* Tab) override;
};

class TSequenceBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TSequenceBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);
  void CopyToClipboard() override;
  // The re-creation script of the shown sequence.
  QString SequenceSource();

 protected:
  oradb::TOraQuery* TabQuery(TTab* Tab) override;
  void AfterOpen(oradb::TOraQuery* Query) override;
};

class TSynonymBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TSynonymBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);
};

class TDBLinkBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TDBLinkBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);
  void CopyToClipboard() override;

 protected:
  oradb::TOraQuery* TabQuery(TTab* Tab) override;
  void AfterOpen(oradb::TOraQuery* Query) override;
};

class TRecycleBinBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TRecycleBinBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session);
  // The dropped object's type, read after opening.
  QString ObjectType() const { return FObjectType; }

 protected:
  void AfterOpen(oradb::TOraQuery* Query) override;

 private:
  QString FObjectType;
};

class TUserBrowserFrame : public TObjectBrowserFrame {
  Q_OBJECT
 public:
  TUserBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam);
  QTreeWidget* VirtualDrawTree() const { return FTree; }
  void CopyToClipboard() override;
  // Images of the tree's role and privilege nodes in the shared image list.
  static constexpr int RoleImage = 228;
  static constexpr int PrivilegeImage = 110;

 protected:
  oradb::TOraQuery* TabQuery(TTab* Tab) override;
  void AfterOpen(oradb::TOraQuery* Query) override;

 private:
  // Reads a role node's object privileges into the tree (once, on expansion).
  void AddPrivilegeChildren(QTreeWidgetItem* Node);

  QTreeWidget* FTree = nullptr;
  QSet<QString> FPrivilegedRoles;  // grantees of the privileges query
};

// The source rows of a stored unit as one CREATE OR REPLACE statement.
QString StoredUnitSource(const QString& Schema, const QString& Name, const QList<QPair<QString, QString>>& Rows,
                         bool Trim);
