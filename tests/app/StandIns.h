/*
 * Lets a test put a page into a chosen state through public fields, with no database behind it.
 * The editor page answers from its flags and its text edit, while the schema page owns a
 * TFakeSession and hands it out through Session(). The static members are shared by all pages and
 * outlive them, so a changed value carries over into the next test unless it is put back.
 */
#pragma once
// Stand-ins for the pages other parts of the program supply: an SQL editor
// page with one plain-text document and a schema-browser page on a session
// whose behaviour the test sets.

#include "frame/PageFrames.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Commit and Rollback both end the transaction and differ only in the word left in FLastEnd, which
// stays empty until one of them runs.
struct TFakeSession : TPageSession {
  bool FConnected = true;
  bool FInTransaction = false;
  QString FLastEnd;  // "Commit" or "Rollback"
  QObject FObject;
  bool Connected() const override { return FConnected; }
  bool InTransaction() const override { return FInTransaction; }
  void Commit() override { FInTransaction = false; FLastEnd = QStringLiteral("Commit"); }
  void Rollback() override { FInTransaction = false; FLastEnd = QStringLiteral("Rollback"); }
  QString ServerVersion() const override { return QStringLiteral("19.0.0"); }
  void Reconnect() override { FConnected = true; }
  QObject* SessionObject() override { return &FObject; }
};

class TFakeEditorPage : public TSQLEditorPage {
 public:
  explicit TFakeEditorPage(QWidget* Parent) : TSQLEditorPage(Parent) {
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(FEdit = new QPlainTextEdit(this));
  }
  bool FHasDocument = true;
  bool FModified = false;
  // Counts calls of SetActiveDocumentText only. Text that a test puts straight into FEdit is not
  // counted, so the two can be told apart.
  int FTextSets = 0;
  static inline int SaveQuestions = 0;  // over all pages: a page may be gone when it is read
  QPlainTextEdit* FEdit;

  bool GetActiveDocumentFound() const override { return FHasDocument; }
  bool GetActiveDocumentModified() const override { return FModified; }
  bool ModifiedDocuments() const override { return FModified; }
  int GetOpenTabSheetCount() const override { return FHasDocument ? 1 : 0; }
  bool GetSelectionFound() const override { return FEdit->textCursor().hasSelection(); }
  QString ActiveDocumentText() const override { return FEdit->toPlainText(); }
  void SetActiveDocumentText(const QString& Text) override {
    ++FTextSets;
    FEdit->setPlainText(Text);
  }
  // Counts one question per call while FModified is set and returns 6 either way. Both arguments
  // are ignored, and the flags stay as they were.
  int CloseAll(bool, bool) override {
    if (FModified) ++SaveQuestions;
    return 6;
  }
};

class TFakeSchemaPage : public TSchemaBrowserPage {
 public:
  explicit TFakeSchemaPage(QWidget* Parent) : TSchemaBrowserPage(Parent) {
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(new QLabel(QStringLiteral("Objects of the schema"), this));
  }
  // Connect reads these two, so a test can set them before the page exists.
  static inline bool NextConnectSucceeds = true;
  static inline QString NextSchemaName = QStringLiteral("SCOTT@ORCL");
  TFakeSession FSession;
  QString FSchema;
  QString FName;

  // Takes over the name even when it reports failure, and leaves FSession.FConnected alone: the
  // result and the session's state are set separately.
  bool Connect(const QString&) override {
    FName = NextSchemaName;
    return NextConnectSucceeds;
  }
  // FSession is const inside a const method, hence the cast. The page keeps ownership, so the
  // pointer lives no longer than the page.
  TPageSession* Session() const override { return const_cast<TFakeSession*>(&FSession); }
  QString GetSchemaName() const override { return FName; }
  QString GetConnectString() const override { return QStringLiteral("User ID=SCOTT;Data Source=ORCL"); }
  QString SchemaParam() const override { return FSchema; }
  void SetSchemaParam(const QString& Value) override { FSchema = Value; }
  void Disconnect() override { FSession.FConnected = false; }
};
