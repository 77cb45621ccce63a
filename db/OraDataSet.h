#pragma once
// TOraDataSet / TOraQuery: a query's rows on the client. Rows arrive in
// blocks of FetchRows (or all at once), carry their row identity, and can
// be edited; with CachedUpdates the edits wait in the cache until
// ApplyUpdates, which changes exactly the edited rows. With NonBlocking the
// query opens on a worker thread; Executing, BreakExec and the completion
// (on the owner's thread) follow it.
#include "db/OraDriver.h"
#include "db/OraError.h"
#include "db/OraJob.h"
#include "db/OraParams.h"
#include "db/OraTypes.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace oradb {

class TOraSession;
class TOraDataSet;

using TBookmark = quint64;  // 0: no bookmark

class TOraField {
public:
  TOraField(TOraDataSet* dataSet, const OraColumn& def, int index);

  QString FieldName() const { return FDef.name; }
  TFieldType DataType() const { return FDef.type; }
  int Size() const { return FDef.size; }
  int Precision() const { return FDef.precision; }
  int Scale() const { return FDef.scale; }
  int Index() const { return FIndex; }
  int FieldNo() const { return FIndex + 1; }
  const OraColumn& Def() const { return FDef; }
  // "SCHEMA.TABLE.COLUMN" for a table column, empty for an expression.
  QString Origin() const;
  bool IsBlob() const { return FDef.type == ftOraBlob || FDef.type == ftOraClob; }

  bool IsNull() const;
  QVariant Value() const;
  void SetValue(const QVariant& value);
  void Clear() { SetValue(QVariant()); }
  QString AsString() const;
  void SetAsString(const QString& v) { SetValue(v.isEmpty() ? QVariant() : QVariant(v)); }
  qint64 AsInteger() const { return Value().toLongLong(); }
  void SetAsInteger(qint64 v) { SetValue(qlonglong(v)); }
  double AsFloat() const { return Value().toDouble(); }
  void SetAsFloat(double v) { SetValue(v); }
  QDateTime AsDateTime() const;
  void SetAsDateTime(const QDateTime& v) { SetValue(v); }
  QByteArray AsBytes() const;
  void SetAsBytes(const QByteArray& v) { SetValue(v); }
  // The text a grid shows: OnGetText, else DisplayFormat (an Oracle format
  // model for dates), else AsString.
  QString DisplayText() const;
  // The same two texts for a value of this field's column in any row.
  QString TextOf(const QVariant& value) const;
  QString DisplayTextOf(const QVariant& value) const;

  QString DisplayFormat;
  QString DisplayLabel;
  bool Visible = true;
  bool ReadOnly = false;
  std::function<void(TOraField* Sender, QString& Text, bool DisplayText)> OnGetText;

private:
  TOraDataSet* FDataSet;
  OraColumn FDef;
  int FIndex;
};

class TOraDataSet : public QObject {
  Q_OBJECT

public:
  explicit TOraDataSet(QObject* owner = nullptr);
  ~TOraDataSet() override;

  TOraSession* Session() const;
  void SetSession(TOraSession* session);

  // The SQL text as lines; changing it closes nothing until the next Open.
  QStringList& SQL() { return FSQL; }
  QString SQLText() const { return FSQL.join(u'\n'); }
  void SetSQLText(const QString& text);
  TOraParams& Params();
  TOraParam* ParamByName(const QString& name) { return Params().ParamByName(name); }

  int FetchRows = 25;
  bool FetchAll = false;
  bool NonBlocking = false;
  bool CachedUpdates = false;
  bool LocalUpdate = false;   // edits stay on the client, ApplyUpdates sends nothing
  bool ReadOnly = false;
  bool AutoCommit = true;     // commits after a statement when the session's AutoCommit is on too
  bool RawAsString = false;   // RAW columns as hexadecimal text
  bool StrictUpdate = true;   // accepted; an update always changes exactly one row or fails
  bool RequiredFields = true; // accepted; the server checks NOT NULL
  bool CacheLobs = true;      // accepted; LOBs are read with the row
  bool DeferredLobRead = false;

  void Prepare();
  void UnPrepare();
  bool Prepared() const { return FPrepared; }
  const std::vector<OraColumn>& FieldDefs();

  void Open();
  Q_INVOKABLE void Close();
  bool Active() const { return FState != dsInactive; }
  void SetActive(bool active) { active ? Open() : Close(); }
  // Runs the text whatever it is: a query opens, another statement executes.
  void Execute();
  void ExecSQL() { Execute(); }
  void Refresh();

  bool Executing();
  void BreakExec();
  qint64 RowsProcessed() const { return FRowsProcessed; }
  // The last server error of this object, if any.
  const std::optional<EOraError>& LastError() const { return FLastError; }
  int ErrorOffset() const { return FLastError ? FLastError->ErrorOffset() : 0; }
  // Line and column (1-based) of the last error in the SQL text.
  bool GetErrorPos(int& row, int& col) const;

  // Fields of the open query (or made from the definitions before opening).
  int FieldCount() const { return int(FFields.size()); }
  TOraField* Fields(int i) const { return FFields.at(size_t(i)).get(); }
  TOraField* FindField(const QString& name) const;
  TOraField* FieldByName(const QString& name) const;  // EDatabaseError when missing
  // Persistent fields from FieldDefs, kept by the next Open (display settings survive).
  void CreateFieldsFromDefs();

  // Navigation; RecNo is 1-based, 0 when empty.
  void First();
  void Next();
  void Prior();
  void Last();
  int MoveBy(int distance);
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }
  bool IsEmpty() const { return FRows.empty(); }
  int RecNo() const { return FRows.empty() ? 0 : FRecNo + 1; }
  void SetRecNo(int recNo);
  int RecordCount() const { return int(FRows.size()); }
  // True when every row of the result is on the client.
  bool Fetched() const { return FFetchedAll; }
  void FetchAllRows();
  // Fetches the next block of rows; false when every row was already here.
  bool FetchNext() { return fetchMore(); }
  // The value at column index of row recNo (1-based) without moving the cursor;
  // the edit buffer for the row being edited.
  QVariant RecordValue(int recNo, int index) const;
  bool Locate(const QString& keyFields, const QVariant& keyValues, int options = 0);

  TBookmark GetBookmark() const;
  void GotoBookmark(TBookmark bookmark);
  bool BookmarkValid(TBookmark bookmark) const;

  TDataSetState State() const { return FState; }
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  TUpdateStatus UpdateStatus() const;
  bool UpdatesPending() const;
  // Sends the cached edits as one unit (all or none, the cache is kept on
  // failure); applied rows are re-read and count as unmodified afterwards.
  void ApplyUpdates();
  void CommitUpdates();
  void CancelUpdates();

  // Events, as settable handlers (callers save and restore them).
  std::function<void(TOraDataSet*)> AfterScroll, BeforeEdit, BeforeInsert, BeforeDelete, BeforePost, AfterPost,
      BeforeFetch, AfterFetch, AfterOpen, AfterClose;
  std::function<void(QObject* Sender, bool Result)> AfterExecute;

  // For fields: the value at column index of the current row (or the edit buffer).
  QVariant CurrentValue(int index) const;
  void SetCurrentValue(int index, const QVariant& value);

  // Data-aware views stop following the rows while controls are disabled
  // (nestable); EnableControls tells them once about what changed meanwhile.
  void DisableControls() { ++FDisableCount; }
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

signals:
  // A background Open or Execute finished (on this object's thread).
  void ExecuteComplete(bool success);
  // Rows came, went or changed (open, close, fetch, post, delete, cancel, apply).
  void DataChanged();

private:
  struct Record {
    quint64 id = 0;
    std::vector<QVariant> values;
    std::vector<QVariant> original;
    QVariant rowId;
    TUpdateStatus status = usUnmodified;
  };
  using RecordPtr = std::shared_ptr<Record>;

  TOraSession& requireSession();
  void syncParams();
  std::vector<OraBind> makeBinds();
  void takeBinds(const std::vector<OraBind>& binds);
  void handle(const EOraError& e);
  void activate(std::unique_ptr<OraCursor> cursor, std::vector<std::vector<QVariant>> rows, bool more);
  void addRows(std::vector<std::vector<QVariant>>& rows);
  bool fetchMore();
  void scrolled();
  void checkBrowse();
  void requireActive() const;
  void runBackground(bool open);
  void finishBackground();
  void applyRecord(Record& r);
  void refreshRecord(Record& r, const QString& target, const std::function<bool(size_t)>& own);
  void applyExisting(Record& r, bool remove);
  QString tableOf(QString* schema) const;
  void executeNonQuery(std::unique_ptr<OraCursor>& cursor, std::vector<OraBind>& binds);
  void changed();

  QPointer<TOraSession> FSession;
  QStringList FSQL;
  QString FParamsText;
  TOraParams FParams;
  bool FPrepared = false;
  QString FPreparedText;
  std::vector<OraColumn> FFieldDefs;
  std::vector<std::unique_ptr<TOraField>> FFields;
  bool FPersistentFields = false;
  std::unique_ptr<OraCursor> FCursor;
  int FRowIdColumn = -1;
  std::vector<RecordPtr> FRows;
  std::vector<RecordPtr> FDeleted;
  quint64 FNextId = 1;
  int FRecNo = -1;
  bool FBof = true, FEof = true, FFetchedAll = true;
  TDataSetState FState = dsInactive;
  std::vector<QVariant> FEditValues;
  int FInsertAt = 0;
  qint64 FRowsProcessed = 0;
  std::optional<EOraError> FLastError;
  QString FErrorText;
  int FDisableCount = 0;
  bool FChangedWhileDisabled = false;

  // Background run state; the worker only touches these.
  OraJob FJob;
  bool FJobOpen = false;
  OraConnection* FJobConnection = nullptr;
  std::unique_ptr<OraCursor> FJobCursor;
  std::vector<std::vector<QVariant>> FJobRows;
  std::vector<OraBind> FJobBinds;
  bool FJobMore = false;
};

class TOraQuery : public TOraDataSet {
  Q_OBJECT

public:
  explicit TOraQuery(QObject* owner = nullptr) : TOraDataSet(owner) {}
};

}  // namespace oradb
