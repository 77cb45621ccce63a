/*
 * Runs a SQL statement and holds its result as an editable, partly fetched list of records. Open
 * and Execute turn the SQL text and parameters into binds, run them on the session's connection,
 * directly or in a background job, and hand a query's cursor to activate, which sets up the fields
 * and first rows; moving past the loaded rows fetches more. Fields read and write through the
 * current row, and an edit lives in a separate buffer until Post. Post either writes a change at
 * once or keeps it in memory, where ApplyUpdates writes it later unless LocalUpdate is on.
 */
#include "db/OraDataSet.h"

#include "db/SqliteUtil.h"
#include "db/OraFormat.h"
#include "db/OraSession.h"

namespace oradb {

// ---------------------------------------------------------------- fields

TOraField::TOraField(TOraDataSet* dataSet, const OraColumn& def, int index)
    : DisplayLabel(def.name), FDataSet(dataSet), FDef(def), FIndex(index) {}

QString TOraField::Origin() const {
  return FDef.table.isEmpty() ? QString() : FDef.schema + u'.' + FDef.table + u'.' + FDef.column;
}

QVariant TOraField::Value() const { return FDataSet->CurrentValue(FIndex); }

bool TOraField::IsNull() const {
  const QVariant v = Value();
  return !v.isValid() || v.isNull();
}

void TOraField::SetValue(const QVariant& value) {
  if (ReadOnly) throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(FDef.name));
  FDataSet->SetCurrentValue(FIndex, value);
}

QString TOraField::AsString() const { return TextOf(Value()); }

// Null gives an empty string, so callers that must tell null from empty text have to ask IsNull.
// Dates follow the session's format, with DD-MON-RR when there is no session or it has none.
QString TOraField::TextOf(const QVariant& v) const {
  if (!v.isValid() || v.isNull()) return QString();
  switch (v.typeId()) {
    case QMetaType::QDateTime: {
      QString fmt = FDataSet->Session() ? FDataSet->Session()->DateFormat() : QString();
      if (fmt.isEmpty()) fmt = QStringLiteral("DD-MON-RR");
      if (FDef.type == ftOraTimeStamp) fmt += QStringLiteral(" HH24:MI:SS.FF6");
      return FormatOraDate(v.toDateTime(), fmt);
    }
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3, not
    // 0.30000000000000004.
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
      // Only ftBytes columns show as hex, so the bytes 10 and 255 give 0AFF; byte arrays of other
      // column types are decoded as UTF-8 text.
      if (FDef.type == ftBytes) return QString::fromLatin1(v.toByteArray().toHex().toUpper());
      return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
  }
}

QDateTime TOraField::AsDateTime() const {
  const QVariant v = Value();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  QDateTime dt;
  IsoToDateTime(v.toString(), dt);
  return dt;
}

QByteArray TOraField::AsBytes() const {
  const QVariant v = Value();
  return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

QString TOraField::DisplayText() const { return DisplayTextOf(Value()); }

QString TOraField::DisplayTextOf(const QVariant& v) const {
  QString text;
  if (!DisplayFormat.isEmpty() && v.typeId() == QMetaType::QDateTime) {
    // A DisplayFormat that FormatOraDate rejects must not break painting a value, so the text
    // falls back to the session format.
    try {
      text = FormatOraDate(v.toDateTime(), DisplayFormat);
    } catch (const EOraError&) {
      text = TextOf(v);
    }
  } else
    text = TextOf(v);
  if (OnGetText) OnGetText(const_cast<TOraField*>(this), text, true);
  return text;
}

// ---------------------------------------------------------------- data set

TOraDataSet::TOraDataSet(QObject* owner) : QObject(owner) {}

TOraDataSet::~TOraDataSet() {
  // An exception leaving a destructor would end the program, so errors and handler exceptions
  // raised by Close are dropped here.
  try {
    Close();
  } catch (...) {
  }
}

TOraSession* TOraDataSet::Session() const { return FSession; }

// The cursor and the prepared column list belong to the old session, so both go before the pointer
// changes.
void TOraDataSet::SetSession(TOraSession* session) {
  if (session == FSession) return;
  Close();
  UnPrepare();
  FSession = session;
}

void TOraDataSet::SetSQLText(const QString& text) {
  FSQL = text.split(u'\n');
}

TOraParams& TOraDataSet::Params() {
  syncParams();
  return FParams;
}

// Compares the text with the one last parsed, so the SQL is scanned again only after it changed.
// Params and makeBinds both come through here, which lets SetSQLText leave the parameters alone.
void TOraDataSet::syncParams() {
  const QString text = SQLText();
  if (text != FParamsText) {
    FParams.UpdateFromSql(text);
    FParamsText = text;
  }
}

// Connects on demand, so opening, executing or preparing may bring up a login and fail with its
// error. It also makes the data set known to the session before any statement runs.
TOraSession& TOraDataSet::requireSession() {
  if (!FSession) throw EDatabaseError(QStringLiteral("Session is not defined"));
  if (!FSession->Connected()) FSession->Connect();
  FSession->RegisterUser(this);
  return *FSession;
}

std::vector<OraBind> TOraDataSet::makeBinds() {
  syncParams();
  std::vector<OraBind> binds;
  for (int i = 0; i < FParams.Count(); ++i) {
    const TOraParam* p = FParams.Items(i);
    // An output parameter is sent without its old value. Names go in upper case, and takeBinds
    // later uses them to find the parameters again.
    binds.push_back(
        {p->Name().toUpper(), p->ParamType() == ptOutput ? QVariant() : p->Value(), p->ParamType(), p->DataType()});
  }
  return binds;
}

void TOraDataSet::takeBinds(const std::vector<OraBind>& binds) {
  for (const OraBind& b : binds)
    if (TOraParam* p = FParams.FindParam(b.name)) {
      if (p->ParamType() != ptInput && b.value != p->Value()) p->SetValue(b.value);
    }
}

// Records the error and the SQL it belongs to, then throws unless the session says the error is
// already dealt with. It can therefore return, and callers must leave their own state consistent
// for that case.
void TOraDataSet::handle(const EOraError& e) {
  FLastError = e;
  FErrorText = SQLText();
  if (!FSession || FSession->ShouldRaise(e)) throw e;
}

// Turns the error offset into a 1-based row and column of the SQL that failed, even if the text
// was changed since. With "SELECT *", a line break and "FROM x", offset 14 leaves one line break
// before it, at index 8, so the row is 2 and the column 14 - 9 + 1 = 6, the x.
bool TOraDataSet::GetErrorPos(int& row, int& col) const {
  if (!FLastError) return false;
  const int offset = qBound(0, FLastError->ErrorOffset(), int(FErrorText.size()));
  const QString before = FErrorText.left(offset);
  row = int(before.count(u'\n')) + 1;
  col = int(offset - (before.lastIndexOf(u'\n') + 1)) + 1;
  return true;
}

void TOraDataSet::Prepare() {
  if (FPrepared && FPreparedText == SQLText()) return;
  TOraSession& s = requireSession();
  std::vector<OraBind> binds = makeBinds();
  try {
    // The cursor serves only to read the columns and is dropped at the end of the block; no row is
    // fetched. Hidden columns stay out of FFieldDefs, so its indexes match those of the fields.
    auto cursor = s.Connection().Execute(SQLText(), binds, {!ReadOnly, true});
    FFieldDefs.clear();
    for (const OraColumn& c : cursor->Columns())
      if (!c.hidden) FFieldDefs.push_back(c);
    FPrepared = true;
    FPreparedText = SQLText();
    FLastError.reset();
  } catch (const EOraError& e) {
    handle(e);
  }
}

void TOraDataSet::UnPrepare() {
  FPrepared = false;
  FPreparedText.clear();
}

const std::vector<OraColumn>& TOraDataSet::FieldDefs() {
  if (!Active() && !FPrepared) Prepare();
  return FFieldDefs;
}

// Creates the fields before the data set is opened, so formats and handlers can be set on them.
// activate keeps these objects as long as the result has the same column names in the same order.
void TOraDataSet::CreateFieldsFromDefs() {
  FieldDefs();
  FFields.clear();
  for (size_t i = 0; i < FFieldDefs.size(); ++i)
    FFields.push_back(std::make_unique<TOraField>(this, FFieldDefs[i], int(i)));
  FPersistentFields = true;
}

TOraField* TOraDataSet::FindField(const QString& name) const {
  for (const auto& f : FFields)
    if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
  return nullptr;
}

TOraField* TOraDataSet::FieldByName(const QString& name) const {
  if (TOraField* f = FindField(name)) return f;
  throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

// Does nothing when already open. With NonBlocking it returns before the rows are there, though a
// missing connection is still made here first. If the session silences an error, it returns with
// the data set closed, so callers should check Active.
void TOraDataSet::Open() {
  if (Active()) return;
  if (Executing()) throw EDatabaseError(QStringLiteral("The query is executing"));
  TOraSession& s = requireSession();
  if (NonBlocking) return runBackground(true);
  std::vector<OraBind> binds = makeBinds();
  std::unique_ptr<OraCursor> cursor;
  std::vector<std::vector<QVariant>> rows;
  bool more = false;
  try {
    cursor = s.Connection().Execute(SQLText(), binds, {!ReadOnly, false});
    if (!cursor->IsQuery()) throw EDatabaseError(QStringLiteral("SQL statement doesn't return rows"));
    more = cursor->Fetch(FetchAll ? -1 : qMax(1, FetchRows), rows);
  } catch (const EOraError& e) {
    return handle(e);
  }
  // Output values are stored before activate, because AfterOpen handlers run inside it and may
  // read the parameters.
  takeBinds(binds);
  activate(std::move(cursor), std::move(rows), more);
}

// Takes over a cursor whose first batch is already fetched and makes the data set active.
// FFieldDefs and FRowIdColumn have to be set before addRows, which uses both to reshape the rows.
// The events come last, when state, position and rows agree.
void TOraDataSet::activate(std::unique_ptr<OraCursor> cursor, std::vector<std::vector<QVariant>> rows, bool more) {
  FLastError.reset();
  FCursor = std::move(cursor);
  const auto& cols = FCursor->Columns();
  FRowIdColumn = -1;
  std::vector<OraColumn> defs;
  for (size_t i = 0; i < cols.size(); ++i) {
    if (cols[i].hidden) FRowIdColumn = int(i);
    else {
      OraColumn c = cols[i];
      if (RawAsString && c.type == ftBytes) c.type = ftString;
      defs.push_back(c);
    }
  }
  // Fields made by CreateFieldsFromDefs survive only if count, order and names all match. One
  // difference replaces the whole set, and pointers to the old fields become invalid.
  bool keep = FPersistentFields && defs.size() == FFields.size();
  for (size_t i = 0; keep && i < defs.size(); ++i) keep = FFields[i]->FieldName() == defs[i].name;
  FFieldDefs = defs;
  if (!keep) {
    FFields.clear();
    for (size_t i = 0; i < defs.size(); ++i) FFields.push_back(std::make_unique<TOraField>(this, defs[i], int(i)));
    FPersistentFields = false;
  }
  FRows.clear();
  FDeleted.clear();
  FFetchedAll = !more;
  addRows(rows);
  if (FFetchedAll) FCursor.reset();
  FState = dsBrowse;
  FRecNo = FRows.empty() ? -1 : 0;
  FBof = true;
  FEof = FRows.empty();
  FPrepared = true;
  FPreparedText = SQLText();
  if (AfterOpen) AfterOpen(this);
  changed();
  scrolled();
}

// Stores fetched rows as records. The hidden row id value is moved out of the row so that values
// line up with FFieldDefs: with FRowIdColumn 1, a row of 7, row id, A becomes 7, A. Ids grow in
// fetch order, which CancelUpdates relies on to put rows back in place.
void TOraDataSet::addRows(std::vector<std::vector<QVariant>>& rows) {
  for (auto& row : rows) {
    auto r = std::make_shared<Record>();
    r->id = FNextId++;
    if (FRowIdColumn >= 0) {
      r->rowId = row[size_t(FRowIdColumn)];
      row.erase(row.begin() + FRowIdColumn);
    }
    if (RawAsString)
      for (size_t i = 0; i < row.size() && i < FFieldDefs.size(); ++i)
        if (FFieldDefs[i].declaredType.startsWith(u"RAW") && row[i].typeId() == QMetaType::QByteArray)
          row[i] = QString::fromLatin1(row[i].toByteArray().toHex().toUpper());
    r->values = std::move(row);
    FRows.push_back(std::move(r));
  }
}

// Loads the next batch and returns true only if rows arrived; false means the end or a silenced
// error. Rows are appended, so indexes already in use stay valid.
bool TOraDataSet::fetchMore() {
  if (FFetchedAll || !FCursor) return false;
  if (BeforeFetch) BeforeFetch(this);
  std::vector<std::vector<QVariant>> rows;
  bool more = false;
  try {
    more = FCursor->Fetch(FetchAll ? -1 : qMax(1, FetchRows), rows);
  } catch (const EOraError& e) {
    // A failed fetch ends the result: the loaded rows stay, and later calls return false instead
    // of using the broken cursor again. AfterFetch comes before handle, which may throw, so it
    // still pairs with BeforeFetch.
    FFetchedAll = true;
    FCursor.reset();
    if (AfterFetch) AfterFetch(this);
    handle(e);
    return false;
  }
  addRows(rows);
  if (!more) FFetchedAll = true, FCursor.reset();
  if (!rows.empty()) changed();
  if (AfterFetch) AfterFetch(this);
  return !rows.empty();
}

void TOraDataSet::FetchAllRows() {
  while (fetchMore()) {
  }
}

// A running job uses members of this object, so it is interrupted and joined before anything is
// freed, even when the data set is not yet active. An open edit and all cached changes are
// discarded without a Post.
void TOraDataSet::Close() {
  if (FJob.Running()) {
    if (FJobConnection) FJobConnection->Break();
    FJob.Join();
    FJobCursor.reset();
    FJobRows.clear();
  }
  if (FState == dsInactive) return;
  FCursor.reset();
  FRows.clear();
  FDeleted.clear();
  FEditValues.clear();
  FRecNo = -1;
  FBof = FEof = true;
  FState = dsInactive;
  // Pointers to fields that activate created are invalid from here on; persistent fields stay.
  if (!FPersistentFields) FFields.clear();
  changed();
  if (AfterClose) AfterClose(this);
}

// Returns to the same row number, not the same row: if rows were added or removed before it,
// another record becomes current. With NonBlocking the data set is not active yet after Open, and
// the position is not restored.
void TOraDataSet::Refresh() {
  requireActive();
  const int recNo = RecNo();
  Close();
  Open();
  if (recNo > 0 && Active()) SetRecNo(recNo);
}

// Runs any kind of statement: a query ends up open, as after Open, and anything else only sets
// RowsProcessed and the output parameters. An open result is closed first, even if the statement
// then fails.
void TOraDataSet::Execute() {
  if (Executing()) throw EDatabaseError(QStringLiteral("The query is executing"));
  Close();
  FRowsProcessed = 0;  // a query or a failed statement processed no row
  TOraSession& s = requireSession();
  if (NonBlocking) return runBackground(false);
  std::vector<OraBind> binds = makeBinds();
  std::unique_ptr<OraCursor> cursor;
  try {
    cursor = s.Connection().Execute(SQLText(), binds, {!ReadOnly, false});
    if (cursor->IsQuery()) {
      std::vector<std::vector<QVariant>> rows;
      const bool more = cursor->Fetch(FetchAll ? -1 : qMax(1, FetchRows), rows);
      takeBinds(binds);
      activate(std::move(cursor), std::move(rows), more);
    } else
      executeNonQuery(cursor, binds);
  } catch (const EOraError& e) {
    // This does the work of handle by hand, because AfterExecute must report the failure before
    // the error is thrown on.
    FLastError = e;
    FErrorText = SQLText();
    if (AfterExecute) AfterExecute(this, false);
    if (!FSession || FSession->ShouldRaise(e)) throw;
    return;
  }
  if (AfterExecute) AfterExecute(this, true);
}

void TOraDataSet::executeNonQuery(std::unique_ptr<OraCursor>& cursor, std::vector<OraBind>& binds) {
  FRowsProcessed = cursor->RowsProcessed();
  takeBinds(binds);
  FLastError.reset();
  // Commits only when both the data set and the session ask for it and a transaction is really
  // open.
  if (AutoCommit && FSession->AutoCommit() && FSession->InTransaction()) FSession->Commit();
}

// The job gets its own copies of text, options and row count, so later property changes don't
// reach it. It fills FJobCursor, FJobRows, FJobMore and the output values in FJobBinds, which must
// not be touched from outside until FJob is joined.
void TOraDataSet::runBackground(bool open) {
  TOraSession& s = requireSession();
  FJobOpen = open;
  FJobConnection = &s.Connection();
  FJobBinds = makeBinds();
  FJobRows.clear();
  FJobCursor.reset();
  FLastError.reset();
  const QString text = SQLText();
  const OraExecOptions options{!ReadOnly, false};
  const int count = FetchAll ? -1 : qMax(1, FetchRows);
  FJob.Start(
      [this, text, options, count, conn = FJobConnection] {
        FJobCursor = conn->Execute(text, FJobBinds, options);
        if (FJobCursor->IsQuery()) FJobMore = FJobCursor->Fetch(count, FJobRows);
      },
      this, [this] { finishBackground(); });
}

// Not a plain query of state: when the job is done but not yet taken over, this finishes it, so
// the data set may open and handlers may run inside the call. Code that polls this gets its result
// without waiting for the job's callback.
bool TOraDataSet::Executing() {
  if (FJob.Running() && FJob.Done()) finishBackground();
  return FJob.Running();
}

void TOraDataSet::BreakExec() {
  if (FJob.Running() && FJobConnection) FJobConnection->Break();
}

// Reached from the job's callback or from Executing, whichever is first; the other call then finds
// no running job and returns. A job error is rethrown here so that it takes the same path as
// errors from activate and the handlers it calls.
void TOraDataSet::finishBackground() {
  if (!FJob.Running()) return;
  FJob.Join();
  std::exception_ptr error = FJob.Error();
  // Leave the job idle before handlers run: they may start the next one.
  std::unique_ptr<OraCursor> cursor = std::move(FJobCursor);
  std::vector<std::vector<QVariant>> rows = std::move(FJobRows);
  std::vector<OraBind> binds = std::move(FJobBinds);
  bool ok = false;
  try {
    if (error) std::rethrow_exception(error);
    takeBinds(binds);
    if (cursor->IsQuery()) activate(std::move(cursor), std::move(rows), FJobMore);
    else if (FJobOpen) throw EDatabaseError(QStringLiteral("SQL statement doesn't return rows"));
    else executeNonQuery(cursor, binds);
    ok = true;
  } catch (const EOraError& e) {
    FLastError = e;
    FErrorText = SQLText();
    if (FSession) FSession->ShouldRaise(e);  // the handler reports; nobody is there to catch
  } catch (const std::exception& e) {
    FLastError = EOraError(oraInternal, QString::fromUtf8(e.what()));
    FErrorText = SQLText();
  }
  if (AfterExecute) AfterExecute(this, ok);
  emit ExecuteComplete(ok);
}

// While controls are disabled, changes are only remembered, and the outermost EnableControls sends
// a single DataChanged for all of them.
void TOraDataSet::changed() {
  if (FDisableCount > 0) FChangedWhileDisabled = true;
  else emit DataChanged();
}

void TOraDataSet::EnableControls() {
  if (FDisableCount > 0 && --FDisableCount == 0 && FChangedWhileDisabled) {
    FChangedWhileDisabled = false;
    emit DataChanged();
  }
}

void TOraDataSet::requireActive() const {
  if (!Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TOraDataSet::scrolled() {
  if (AfterScroll) AfterScroll(this);
}

// Called before each move: a pending edit is posted first. If Post throws, the move doesn't happen
// and the edit stays open.
void TOraDataSet::checkBrowse() {
  requireActive();
  if (FState == dsEdit || FState == dsInsert) Post();
}

void TOraDataSet::First() {
  checkBrowse();
  FRecNo = FRows.empty() ? -1 : 0;
  FBof = true;
  FEof = FRows.empty();
  scrolled();
}

// FEof is set only by a step that finds no further row, not on reaching the last one, so a loop
// that runs until the end still handles the last row. Prior treats FBof the same way.
void TOraDataSet::Next() {
  checkBrowse();
  if (FRecNo + 1 < int(FRows.size()) || fetchMore()) {
    ++FRecNo;
    FBof = false;
    FEof = false;
    scrolled();
  } else
    FEof = true;
}

void TOraDataSet::Prior() {
  checkBrowse();
  if (FRecNo > 0) {
    --FRecNo;
    FBof = false;
    FEof = false;
    scrolled();
  } else
    FBof = true;
}

void TOraDataSet::Last() {
  checkBrowse();
  FetchAllRows();
  FRecNo = int(FRows.size()) - 1;
  FEof = true;
  FBof = FRows.empty();
  scrolled();
}

// Returns the rows really moved, negative when going back. On the second of three rows, a distance
// of 5 moves once, then the next step sets FEof and ends the loop, so the result is 1.
int TOraDataSet::MoveBy(int distance) {
  int moved = 0;
  while (distance > 0 && !FEof) {
    const int before = FRecNo;
    Next();
    if (FRecNo != before) ++moved;
    --distance;
  }
  while (distance < 0 && !FBof) {
    const int before = FRecNo;
    Prior();
    if (FRecNo != before) --moved;
    ++distance;
  }
  return moved;
}

// Row numbers start at 1, while FRecNo starts at 0. Rows are fetched until the wanted one is
// loaded, and a number beyond the end lands on the last row: 120 in a result of 110 rows gives
// FRecNo 109.
void TOraDataSet::SetRecNo(int recNo) {
  checkBrowse();
  while (recNo > int(FRows.size()) && fetchMore()) {
  }
  if (FRows.empty()) return;
  FRecNo = qBound(0, recNo - 1, int(FRows.size()) - 1);
  FBof = FEof = false;
  scrolled();
}

// Searches from the first row, not the current one, and fetches as it goes, so a miss loads the
// whole result. The position stays as it was on a miss. Several keys are given as names split by
// semicolons and a list of as many values.
bool TOraDataSet::Locate(const QString& keyFields, const QVariant& keyValues, int options) {
  checkBrowse();
  const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
  QVariantList values = keyValues.typeId() == QMetaType::QVariantList ? keyValues.toList() : QVariantList{keyValues};
  if (values.size() != names.size()) throw EDatabaseError(QStringLiteral("Key fields and values do not match"));
  std::vector<int> idx;
  for (const QString& n : names) idx.push_back(FieldByName(n.trimmed())->Index());
  const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  auto matches = [&](const Record& r) {
    for (size_t k = 0; k < idx.size(); ++k) {
      const QVariant& have = r.values[size_t(idx[k])];
      const QVariant& want = values[int(k)];
      const bool haveNull = !have.isValid() || have.isNull(), wantNull = !want.isValid() || want.isNull();
      // Null matches only null, unlike in SQL; a null on one side alone is a mismatch.
      if (haveNull || wantNull) {
        if (haveNull != wantNull) return false;
        continue;
      }
      // One string side is enough to compare as text, with dates in ISO form. With loPartialKey
      // the field has to start with the wanted text, so SMI finds SMITH.
      if (have.typeId() == QMetaType::QString || want.typeId() == QMetaType::QString) {
        const QString h = have.typeId() == QMetaType::QDateTime ? DateToIso(have.toDateTime()) : have.toString();
        const QString w = want.toString();
        if ((options & loPartialKey) ? !h.startsWith(w, cs) : h.compare(w, cs) != 0) return false;
      } else if (QVariant::compare(have, want) != QPartialOrdering::Equivalent) {
        if (have.toDouble() != want.toDouble() || !have.canConvert<double>()) return false;
      }
    }
    return true;
  };
  for (size_t i = 0;; ++i) {
    if (i >= FRows.size() && !fetchMore()) return false;
    if (i < FRows.size() && matches(*FRows[i])) {
      FRecNo = int(i);
      FBof = FEof = false;
      scrolled();
      return true;
    }
  }
}

// A bookmark is the record's id, not its position, so inserting or deleting other rows doesn't
// shift it. Zero stands for no row.
TBookmark TOraDataSet::GetBookmark() const {
  return FRecNo >= 0 && FRecNo < int(FRows.size()) ? FRows[size_t(FRecNo)]->id : 0;
}

bool TOraDataSet::BookmarkValid(TBookmark bookmark) const {
  return bookmark && std::any_of(FRows.begin(), FRows.end(), [&](const RecordPtr& r) { return r->id == bookmark; });
}

void TOraDataSet::GotoBookmark(TBookmark bookmark) {
  checkBrowse();
  for (size_t i = 0; i < FRows.size(); ++i)
    if (FRows[i]->id == bookmark) {
      FRecNo = int(i);
      FBof = FEof = false;
      scrolled();
      return;
    }
  throw EDatabaseError(QStringLiteral("Record not found"));
}

// During an edit or insert the buffer is the current row, so fields show values that are not
// posted yet.
QVariant TOraDataSet::CurrentValue(int index) const {
  if (FState == dsEdit || FState == dsInsert) return FEditValues.at(size_t(index));
  if (FRecNo < 0 || FRecNo >= int(FRows.size())) return {};
  return FRows[size_t(FRecNo)]->values.at(size_t(index));
}

QVariant TOraDataSet::RecordValue(int recNo, int index) const {
  // The current row goes through CurrentValue, so a grid asking by row number also sees the
  // unposted edit.
  if (recNo - 1 == FRecNo) return CurrentValue(index);
  if (recNo < 1 || recNo > int(FRows.size())) return {};
  return FRows[size_t(recNo - 1)]->values.at(size_t(index));
}

void TOraDataSet::SetCurrentValue(int index, const QVariant& value) {
  if (FState != dsEdit && FState != dsInsert)
    throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
  FEditValues.at(size_t(index)) = value;
}

void TOraDataSet::Edit() {
  requireActive();
  if (FState == dsEdit || FState == dsInsert) return;
  if (ReadOnly) throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
  if (FRows.empty()) return Insert();
  if (BeforeEdit) BeforeEdit(this);
  FEditValues = FRows[size_t(FRecNo)]->values;
  FState = dsEdit;
}

void TOraDataSet::Insert() {
  checkBrowse();
  if (ReadOnly) throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
  if (BeforeInsert) BeforeInsert(this);
  FEditValues.assign(FFields.size(), QVariant());
  // The new row goes in front of the current one; with FRecNo 1 it takes index 1 and the old row
  // moves to 2. FRows gets it only in Post, so Cancel has nothing to remove.
  FInsertAt = FRecNo < 0 ? 0 : FRecNo;
  FState = dsInsert;
  scrolled();
}

void TOraDataSet::Append() {
  checkBrowse();
  FetchAllRows();
  Insert();
  // Has to follow Insert, which sets FInsertAt to the current row. All rows are fetched first so
  // that the end of the list is the end of the result.
  FInsertAt = int(FRows.size());
}

void TOraDataSet::Post() {
  requireActive();
  if (FState != dsEdit && FState != dsInsert) return;
  if (BeforePost) BeforePost(this);
  const bool cached = CachedUpdates || LocalUpdate;
  if (FState == dsEdit) {
    Record& r = *FRows[size_t(FRecNo)];
    if (r.values != FEditValues) {
      // Works on a copy, so a failed write leaves the stored record as it was. The original values
      // are saved only on the first change; a second cached edit keeps the ones the database
      // holds.
      Record next = r;
      if (next.status == usUnmodified) next.original = r.values, next.status = usModified;
      next.values = FEditValues;
      if (!cached) {
        applyRecord(next);  // raises: the edit stays open for a correction
        next.status = usUnmodified;
        next.original.clear();
      }
      r = std::move(next);
    }
  } else {
    auto r = std::make_shared<Record>();
    r->id = FNextId++;
    r->values = FEditValues;
    r->status = usInserted;
    if (!cached) {
      applyRecord(*r);
      r->status = usUnmodified;
    }
    FRows.insert(FRows.begin() + qBound(0, FInsertAt, int(FRows.size())), r);
    FRecNo = qBound(0, FInsertAt, int(FRows.size()) - 1);
  }
  FEditValues.clear();
  FState = dsBrowse;
  FEof = FBof = false;
  changed();
  if (AfterPost) AfterPost(this);
}

void TOraDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  FEditValues.clear();
  FState = dsBrowse;
  scrolled();
}

// Deleting during an insert just drops the new row, and during an edit the edit is cancelled
// first. Without caching the row leaves the list only after the database has deleted it.
void TOraDataSet::Delete() {
  requireActive();
  if (FState == dsInsert) return Cancel();
  if (FState == dsEdit) Cancel();
  if (FRows.empty()) return;
  if (ReadOnly) throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
  if (BeforeDelete) BeforeDelete(this);
  RecordPtr r = FRows[size_t(FRecNo)];
  if (CachedUpdates || LocalUpdate) {
    // A cached insert never reached the database, so it needs no DELETE and simply disappears.
    // Other rows move to FDeleted with their original values, from which CancelUpdates restores
    // them.
    if (r->status != usInserted) {
      if (r->status == usUnmodified) r->original = r->values;
      r->status = usDeleted;
      FDeleted.push_back(r);
    }
  } else {
    Record gone = *r;
    gone.status = usDeleted;
    applyRecord(gone);
  }
  FRows.erase(FRows.begin() + FRecNo);
  if (FRecNo >= int(FRows.size())) FRecNo = int(FRows.size()) - 1;
  FEof = FRows.empty();
  changed();
  scrolled();
}

TUpdateStatus TOraDataSet::UpdateStatus() const {
  if (FState == dsInsert) return usInserted;
  return FRecNo >= 0 && FRecNo < int(FRows.size()) ? FRows[size_t(FRecNo)]->status : usUnmodified;
}

bool TOraDataSet::UpdatesPending() const {
  return !FDeleted.empty() ||
         std::any_of(FRows.begin(), FRows.end(), [](const RecordPtr& r) { return r->status != usUnmodified; });
}

// The table the updatable columns come from.
QString TOraDataSet::tableOf(QString* schema) const {
  for (const OraColumn& c : FFieldDefs)
    if (!c.table.isEmpty()) {
      *schema = c.schema;
      return c.table;
    }
  return QString();
}


// Writes one record according to its status, using only columns of the first table found in
// FFieldDefs. Updates and deletes find the row by its row id, so the query must have delivered
// one; inserts need none. On return the row is written or needed no statement; each failure leaves
// by an exception.
void TOraDataSet::applyRecord(Record& r) {
  QString schema;
  const QString table = tableOf(&schema);
  if (table.isEmpty() || (FRowIdColumn < 0 && r.status != usInserted))
    throw EOraError(oraNoRowid, QStringLiteral("cannot select ROWID from, or sample, a join view without a key-preserved table"));
  const QString target = QuoteName(schema) + u'.' + QuoteName(table);
  const std::function<bool(size_t)> own = [&](size_t i) {
    return FFieldDefs[i].table == table && FFieldDefs[i].schema == schema;
  };
  QString sql;
  std::vector<OraBind> binds;
  if (r.status == usModified) {
    QStringList sets;
    // Only changed columns are set, and each bind is named after its column index: a change to
    // just the third column gives one SET item with :P2.
    for (size_t i = 0; i < FFieldDefs.size(); ++i)
      if (own(i) && r.values[i] != r.original[i]) {
        const QString p = QStringLiteral("P%1").arg(i);
        sets << QuoteName(FFieldDefs[i].column) + QStringLiteral(" = :") + p;
        binds.push_back({p, r.values[i], ptInput});
      }
    if (sets.isEmpty()) return;
    // A row whose key is the engine's row id can get a new ROWID when its key changes
    // (db/ddl/RowIdKey.h): the row is found by the one the update returns afterwards.
    sql = QStringLiteral("UPDATE %1 SET %2 WHERE ROWID = :RID$ RETURNING ROWID INTO :NEWRID$").arg(target, sets.join(QStringLiteral(", ")));
  } else if (r.status == usDeleted) {
    sql = QStringLiteral("DELETE FROM %1 WHERE ROWID = :RID$").arg(target);
  } else if (r.status == usInserted) {
    QStringList cols, vals;
    for (size_t i = 0; i < FFieldDefs.size(); ++i)
      if (own(i) && r.values[i].isValid() && !r.values[i].isNull()) {
        const QString p = QStringLiteral("P%1").arg(i);
        cols << QuoteName(FFieldDefs[i].column);
        vals << u':' + p;
        binds.push_back({p, r.values[i], ptInput});
      }
    // A row with no value given takes every default: DEFAULT written for one of its columns.
    for (size_t i = 0; i < FFieldDefs.size() && cols.isEmpty(); ++i)
      if (own(i) && !FFieldDefs[i].hidden) cols << QuoteName(FFieldDefs[i].column), vals << QStringLiteral("DEFAULT");
    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ROWID INTO :RID$")
              .arg(target, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
  } else
    return;
  binds.push_back({QStringLiteral("RID$"), r.status == usInserted ? QVariant() : r.rowId, ptInputOutput});
  if (r.status == usModified) binds.push_back({QStringLiteral("NEWRID$"), QVariant(), ptOutput});
  TOraSession& s = requireSession();
  try {
    auto cursor = s.Connection().Execute(sql, binds, {});
    // No matching row means it was deleted or got another row id since it was fetched; that counts
    // as an error rather than a silent success.
    if (r.status != usInserted && cursor->RowsProcessed() != 1)
      throw EOraError(1403, QStringLiteral("no data found"));
    // Relies on the bind order above: the last bind is RID$ for an insert and NEWRID$ for an
    // update, and either holds the row id the statement returned.
    if (r.status == usInserted || r.status == usModified) r.rowId = binds.back().value;
    if (r.status != usDeleted) refreshRecord(r, target, own);
  } catch (const EOraError& e) {
    handle(e);
    throw EAbort();  // the handler chose silence; the row is still not applied
  }
}

// Re-reads the columns of the row's own table after it was written, so
// defaults and values the server computed show in the row.
void TOraDataSet::refreshRecord(Record& r, const QString& target, const std::function<bool(size_t)>& own) {
  if (FRowIdColumn < 0 && !r.rowId.isValid()) return;
  QStringList cols;
  std::vector<size_t> idx;
  for (size_t i = 0; i < FFieldDefs.size(); ++i)
    if (own(i)) cols << QuoteName(FFieldDefs[i].column), idx.push_back(i);
  if (cols.isEmpty()) return;
  std::vector<OraBind> binds{{QStringLiteral("RID$"), r.rowId, ptInput}};
  auto cursor = requireSession().Connection().Execute(
      QStringLiteral("SELECT %1 FROM %2 WHERE ROWID = :RID$").arg(cols.join(QStringLiteral(", ")), target), binds, {});
  std::vector<std::vector<QVariant>> rows;
  cursor->Fetch(1, rows);
  if (rows.empty()) return;
  for (size_t k = 0; k < idx.size(); ++k) {
    // Result column k belongs to field idx[k], since both lists were filled in the same loop.
    QVariant v = rows[0][k];
    if (RawAsString && FFieldDefs[idx[k]].declaredType.startsWith(u"RAW") && v.typeId() == QMetaType::QByteArray)
      v = QString::fromLatin1(v.toByteArray().toHex().toUpper());
    r.values[idx[k]] = v;
  }
}

// Writes the cached changes inside a transaction, started if needed, and leaves that transaction
// open: the caller has to commit it. With LocalUpdate nothing is sent.
void TOraDataSet::ApplyUpdates() {
  requireActive();
  if (FState == dsEdit || FState == dsInsert) Post();
  if (LocalUpdate || !UpdatesPending()) return;
  TOraSession& s = requireSession();
  if (!s.InTransaction()) s.StartTransaction();
  // All or nothing: a failing row rolls back this apply and keeps the cache.
  std::vector<OraBind> none;
  OraExecOptions layerOwn;
  layerOwn.layerOwn = true;
  s.Connection().Execute(QStringLiteral("SAVEPOINT ORA_APPLY"), none, {});
  try {
    // Deletes go first, so an inserted or changed row can take over a unique key that a deleted
    // row held.
    for (const RecordPtr& r : FDeleted) applyRecord(*r);
    for (const RecordPtr& r : FRows)
      if (r->status != usUnmodified) {
        QVariant before = r->rowId;
        try {
          applyRecord(*r);
        } catch (...) {
          r->rowId = before;
          throw;
        }
      }
    s.Connection().Execute(QStringLiteral("RELEASE ORA_APPLY"), none, layerOwn);
    CommitUpdates();  // applied rows are plain rows now: a new edit is an update of them
    changed();
  } catch (...) {
    // An error during the rollback is swallowed so that the caller gets the one that made the
    // apply fail.
    try {
      s.Connection().Execute(QStringLiteral("ROLLBACK TO ORA_APPLY"), none, {});
      s.Connection().Execute(QStringLiteral("RELEASE ORA_APPLY"), none, layerOwn);
    } catch (const EOraError&) {
    }
    throw;
  }
}

// Only forgets the change marks and original values; it sends nothing to the database and commits
// no transaction. Afterwards CancelUpdates can't bring the old values back.
void TOraDataSet::CommitUpdates() {
  FDeleted.clear();
  for (const RecordPtr& r : FRows) {
    r->status = usUnmodified;
    r->original.clear();
  }
}

// Rebuilds the list from memory, without a query: inserted rows go, changed rows get their
// originals back, and deleted rows return.
void TOraDataSet::CancelUpdates() {
  if (FState == dsEdit || FState == dsInsert) Cancel();
  std::vector<RecordPtr> kept;
  for (const RecordPtr& r : FRows) {
    if (r->status == usInserted) continue;
    if (r->status == usModified) r->values = r->original;
    r->status = usUnmodified;
    r->original.clear();
    kept.push_back(r);
  }
  for (const RecordPtr& r : FDeleted) {
    r->values = r->original;
    r->status = usUnmodified;
    r->original.clear();
    kept.push_back(r);
  }
  FDeleted.clear();
  // Deleted rows were added at the end; sorting by id puts them back among the others in fetch
  // order.
  std::sort(kept.begin(), kept.end(), [](const RecordPtr& a, const RecordPtr& b) { return a->id < b->id; });
  FRows = std::move(kept);
  changed();
  if (Active()) {
    FRecNo = FRows.empty() ? -1 : qBound(0, FRecNo, int(FRows.size()) - 1);
    FEof = FRows.empty();
    scrolled();
  }
}

}  // namespace oradb
