#pragma once
// The HTML schema document: title, table of contents and chapters for a
// schema's tables, views, functions, procedures, triggers, sequences and the
// users who granted privileges on its objects. TSchemaDocumentBuilder writes
// the text from the dictionary (every value escaped for HTML);
// TSchemaDocumentForm shows it in a browser and prints or saves it (UTF-8).

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTextBrowser;
class TWBContainer;

namespace oradb {
class TOraSession;
}

class TSchemaDocumentBuilder {
 public:
  TSchemaDocumentBuilder(oradb::TOraSession& Session, const QString& Schema, const QString& Server);
  // Runs before each of the twelve steps with its message.
  std::function<void(int Step, const QString& Message)> OnStep;
  // Asked between steps, objects and rows; true stops the document there.
  std::function<bool()> Cancelled;
  QDate Today = QDate::currentDate();
  QString Build();

 private:
  struct TRows;
  bool IsCancelled() const { return Cancelled && Cancelled(); }
  TRows Query(const QString& Name, const QString& ObjectName = QString()) const;
  void TableOfContents(QString& Out);
  void Tables(QString& Out, int& N);
  void Views(QString& Out, int& N);
  void Sources(QString& Out, int& N, const QString& QueryName, const QString& Column, const QString& Title);
  void Triggers(QString& Out, int& N);
  void Sequences(QString& Out, int& N);
  void Users(QString& Out, int& N);
  // The synonyms and the per-grantee privileges of one table or view.
  static void Synonyms(QString& Out, TRows& D, const QString& Name);
  static void Privileges(QString& Out, TRows& D, const QString& Name);
  oradb::TOraSession& FSession;
  QString FSchema, FServer;
};

// "%s_%s.html" with the schema and the server, every "." of the server as "_".
QString SchemaDocumentFileName(const QString& Schema, const QString& Server);

class TSchemaDocumentForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TSchemaDocumentForm(QWidget* Parent = nullptr);
  ~TSchemaDocumentForm() override;
  void Open(oradb::TOraSession* Session, const QString& Schema);
  void SaveActionExecute();
  void PrintActionExecute();
  void PrinterSettingsActionExecute();
  // Saves the loaded document to FileName as UTF-8; false (after the error box
  // saying why) when it could not, the file then as it was.
  bool SaveDocument(const QString& FileName) const;
  QString Document() const { return FDocument; }
  QTextBrowser* WebBrowser = nullptr;
  QMenu* PopupMenu = nullptr;
  QAction* SaveAction = nullptr;
  QAction* PrinterSettingsAction = nullptr;
  QAction* PrintAction = nullptr;
  TWBContainer* WBContainer() const { return FWBContainer.get(); }

 protected:
  void closeEvent(QCloseEvent* Event) override;

 private:
  QString CreateDocument();
  void LoadDocument(const QString& Text);
  QPointer<oradb::TOraSession> FSession;
  QString FSchemaParam;
  QString FDocument;
  std::unique_ptr<TWBContainer> FWBContainer;
};

TSchemaDocumentForm* SchemaDocumentForm();
