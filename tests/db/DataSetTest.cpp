// Fetching, navigation, typed fields, locate, bookmarks and cached updates.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"

using namespace oradb;

namespace {

// Gives each test a connected session and a new parts table of 30 committed rows. Tests use
// query() for the dataset they examine and column() to read the table separately, so a dataset's
// own cache cannot pass for stored data.
class DataSetTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    s->ExecSQL(QStringLiteral("CREATE TABLE parts (id NUMBER(6) PRIMARY KEY, name VARCHAR2(30), price NUMBER(8,2),"
                              " added DATE, stamp TIMESTAMP, notes CLOB, image BLOB, code RAW(4))"));
    // Prices are id * 1.5, so id 4 costs 6 and id 30 costs 45; tests look rows up by these values.
    // The day i % 28 + 1 stays within 1 to 28: id 1 gets 2 January, id 28 gets the 1st.
    for (int i = 1; i <= 30; ++i)
      s->ExecSQL(QStringLiteral("INSERT INTO parts (id, name, price, added) VALUES (:id, :name, :price, :added)"),
                 {i, QStringLiteral("part %1").arg(i), i * 1.5, QDateTime(QDate(2024, 1, i % 28 + 1), QTime(8, 30))});
    s->Commit();
  }
  // The query comes back closed so that options and event handlers can be set before Open. It is
  // given a plain pointer to the session and must not outlive s.
  std::unique_ptr<TOraQuery> query(const QString& sql) {
    auto q = std::make_unique<TOraQuery>();
    q->SetSession(s.get());
    q->SetSQLText(sql);
    return q;
  }
  // Reads through a dataset of its own on the given session: the session under test shows its
  // uncommitted work too, a second one only what was committed.
  QStringList column(const QString& sql, TOraSession* on) {
    TOraQuery q;
    q.SetSession(on);
    q.SetSQLText(sql);
    q.FetchAll = true;
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsString();
    return out;
  }
  std::unique_ptr<TOraSession> s;
};

TEST_F(DataSetTest, FetchesInBlocksAndCountsWhatArrived) {
  auto q = query(QStringLiteral("SELECT id, name FROM parts ORDER BY id"));
  q->FetchRows = 12;
  int fetches = 0, changes = 0;
  QObject::connect(q.get(), &TOraDataSet::DataChanged, [&] { ++changes; });
  q->AfterFetch = [&](TOraDataSet*) { ++fetches; };
  q->Open();
  EXPECT_EQ(q->RecordCount(), 12);
  EXPECT_FALSE(q->Fetched());
  // Row 13 is the first one past the block of 12, so moving there has to bring in exactly one more
  // block.
  q->SetRecNo(13);
  EXPECT_EQ(q->RecordCount(), 24);
  EXPECT_EQ(q->FieldByName(QStringLiteral("ID"))->AsInteger(), 13);
  q->Last();
  EXPECT_TRUE(q->Fetched());
  EXPECT_EQ(q->RecordCount(), 30);
  EXPECT_EQ(q->RecNo(), 30);
  // Blocks arrive as 12, 12 and 6 rows. AfterFetch counts only the two that follow the open, while
  // DataChanged counts all three.
  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(changes, 3);  // the open and two further blocks
  q->Next();
  EXPECT_TRUE(q->Eof());
  q->First();
  EXPECT_TRUE(q->Bof());
  EXPECT_EQ(q->Fields(0)->AsInteger(), 1);
  q->DisableControls();
  q->Close();
  q->Open();
  EXPECT_EQ(changes, 3);
  q->EnableControls();
  EXPECT_EQ(changes, 4);  // one notice for what happened meanwhile
}

TEST_F(DataSetTest, FieldsAreTyped) {
  s->ExecSQL(QStringLiteral("UPDATE parts SET stamp = TIMESTAMP '2024-05-06 07:08:09.250', notes = :n, image = :b, code = :c WHERE id = 1"),
             {QStringLiteral("long text"), QByteArray("\x01\x02\xff", 3), QByteArray("\xab\xcd", 2)});
  auto q = query(QStringLiteral("SELECT id, name, price, added, stamp, notes, image, code, price * 2 dbl FROM parts WHERE id = 1"));
  q->Open();
  const std::vector<std::pair<const char*, TFieldType>> types = {
      {"ID", ftInteger}, {"NAME", ftString},  {"PRICE", ftFloat}, {"ADDED", ftDateTime}, {"STAMP", ftOraTimeStamp},
      {"NOTES", ftOraClob}, {"IMAGE", ftOraBlob}, {"CODE", ftBytes}, {"DBL", ftFloat}};
  for (const auto& [name, type] : types) EXPECT_EQ(q->FieldByName(QString::fromLatin1(name))->DataType(), type) << name;
  EXPECT_EQ(q->FieldByName(QStringLiteral("NAME"))->Size(), 30);
  EXPECT_EQ(q->FieldByName(QStringLiteral("ADDED"))->AsDateTime(), QDateTime(QDate(2024, 1, 2), QTime(8, 30)));
  // Connect() set the session's date format to DD.MM.YYYY, so the text leaves out the 08:30 that
  // AsDateTime still returns.
  EXPECT_EQ(q->FieldByName(QStringLiteral("ADDED"))->AsString(), QStringLiteral("02.01.2024"));
  q->FieldByName(QStringLiteral("STAMP"))->DisplayFormat = QStringLiteral("DD.MM.YYYY HH24:MI:SS");
  EXPECT_EQ(q->FieldByName(QStringLiteral("STAMP"))->DisplayText(), QStringLiteral("06.05.2024 07:08:09"));
  EXPECT_EQ(q->FieldByName(QStringLiteral("IMAGE"))->AsBytes(), QByteArray("\x01\x02\xff", 3));
  EXPECT_EQ(q->FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("ABCD"));
  EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("DBL"))->AsFloat(), 3.0);
  EXPECT_EQ(q->FieldByName(QStringLiteral("NOTES"))->AsString(), QStringLiteral("long text"));
}

TEST_F(DataSetTest, LocateAndBookmarks) {
  auto q = query(QStringLiteral("SELECT id, name FROM parts ORDER BY id"));
  q->FetchRows = 5;
  q->Open();
  // With blocks of 5, row 17 is in the fourth block, so Locate has to fetch past the 5 rows loaded
  // by Open.
  EXPECT_TRUE(q->Locate(QStringLiteral("NAME"), QStringLiteral("PART 17"), loCaseInsensitive));
  EXPECT_EQ(q->Fields(0)->AsInteger(), 17);
  const TBookmark mark = q->GetBookmark();
  EXPECT_TRUE(q->Locate(QStringLiteral("id;name"), QVariantList{22, QStringLiteral("part 22")}));
  EXPECT_FALSE(q->Locate(QStringLiteral("NAME"), QStringLiteral("part 9"), 0) && q->Fields(0)->AsInteger() != 9);
  // The prefix fits ids 2 and 20 to 29. Landing on 2 shows that the search starts from the first
  // row, not from the current one.
  EXPECT_TRUE(q->Locate(QStringLiteral("NAME"), QStringLiteral("part 2"), loPartialKey));
  EXPECT_EQ(q->Fields(0)->AsInteger(), 2);
  EXPECT_FALSE(q->Locate(QStringLiteral("NAME"), QStringLiteral("PART 17"), 0));
  // The bookmark has to outlast the moves and further fetches made since it was taken.
  q->GotoBookmark(mark);
  EXPECT_EQ(q->Fields(0)->AsInteger(), 17);
  EXPECT_FALSE(q->BookmarkValid(987654));
  EXPECT_THROW(q->GotoBookmark(987654), EDatabaseError);
}

TEST_F(DataSetTest, CachedUpdatesChangeExactlyTheEditedRows) {
  s->ExecSQL(QStringLiteral("UPDATE parts SET name = 'same' WHERE id IN (3, 4)"));  // rows a key-less update could mix up
  s->Commit();
  auto before = column(QStringLiteral("SELECT name || '/' || price FROM parts ORDER BY id"), s.get());
  // Loads ids 3, 4 and 26 to 30 only, so the later comparison also covers rows the dataset never
  // held.
  auto q = query(QStringLiteral("SELECT id, name, price FROM parts WHERE name = 'same' OR id > 25 ORDER BY id"));
  q->CachedUpdates = true;
  int beforeEdit = 0;
  q->BeforeEdit = [&](TOraDataSet*) { ++beforeEdit; };
  q->Open();
  ASSERT_TRUE(q->Locate(QStringLiteral("PRICE"), 6.0));  // id 4, name 'same'
  q->Edit();
  q->FieldByName(QStringLiteral("PRICE"))->SetAsFloat(99.5);
  q->Post();
  ASSERT_TRUE(q->Locate(QStringLiteral("PRICE"), 45.0));  // id 30
  q->Delete();
  q->Append();
  q->FieldByName(QStringLiteral("ID"))->SetAsInteger(31);
  q->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("new part"));
  q->Post();
  EXPECT_EQ(beforeEdit, 1);
  EXPECT_TRUE(q->UpdatesPending());
  // Nothing reached the table before ApplyUpdates.
  EXPECT_EQ(column(QStringLiteral("SELECT name || '/' || price FROM parts ORDER BY id"), s.get()), before);
  q->ApplyUpdates();
  q->CommitUpdates();
  EXPECT_FALSE(q->UpdatesPending());
  // The second session sees only committed rows, so the transaction is ended here before it reads.
  s->Commit();
  auto other = Connect();
  auto after = column(QStringLiteral("SELECT name || '/' || price FROM parts ORDER BY id"), other.get());
  auto expected = before;
  // Rows are ordered by id, so index 3 is id 4 and index 29 is id 30; replacing a value shifts
  // nothing. The appended row has no price, and NULL joins as nothing, hence the bare slash.
  expected[3] = QStringLiteral("same/99.5");
  expected.removeAt(29);
  expected << QStringLiteral("new part/");
  EXPECT_EQ(after, expected);
}

TEST_F(DataSetTest, CancelUpdatesRestoresAndFailedApplyKeepsTheCache) {
  auto q = query(QStringLiteral("SELECT id, name FROM parts ORDER BY id"));
  q->CachedUpdates = true;
  q->FetchAll = true;
  q->Open();
  q->Edit();
  q->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("changed"));
  q->Post();
  q->Next();
  q->Delete();
  // Has to undo both cached changes: the posted rename of row 1 and the deletion of row 2, which
  // brings the count back to 30.
  q->CancelUpdates();
  EXPECT_EQ(q->RecordCount(), 30);
  q->First();
  EXPECT_EQ(q->FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("part 1"));
  // A duplicate key fails the apply as a whole: the first, valid edit is rolled back too.
  q->Edit();
  q->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("renamed"));
  q->Post();
  q->Next();
  q->Edit();
  // Id 3 already exists, so this update breaks the primary key while the rename before it is
  // valid.
  q->FieldByName(QStringLiteral("ID"))->SetAsInteger(3);
  q->Post();
  EXPECT_THROW(q->ApplyUpdates(), EOraError);
  EXPECT_TRUE(q->UpdatesPending());
  // Counted on the same session, which would see its own uncommitted rename; zero therefore means
  // the rename was undone, not merely uncommitted.
  EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM parts WHERE name = 'renamed'"), s.get()).value(0).toInt(), 0);
}

TEST_F(DataSetTest, PostWithoutCacheWritesAtOnceAndLocalUpdateNever) {
  auto q = query(QStringLiteral("SELECT name FROM parts WHERE id = 5"));
  q->Open();
  q->Edit();
  q->Fields(0)->SetAsString(QStringLiteral("direct"));
  q->Post();
  EXPECT_TRUE(s->InTransaction());
  EXPECT_EQ(column(QStringLiteral("SELECT name FROM parts WHERE id = 5"), s.get()).value(0), QStringLiteral("direct"));
  auto local = query(QStringLiteral("SELECT name FROM parts WHERE id = 6"));
  local->LocalUpdate = true;
  local->Open();
  local->Edit();
  local->Fields(0)->SetAsString(QStringLiteral("grid only"));
  local->Post();
  // Even an explicit apply must send nothing for a LocalUpdate dataset; the new value lives in the
  // dataset alone.
  local->ApplyUpdates();
  EXPECT_EQ(local->Fields(0)->AsString(), QStringLiteral("grid only"));
  EXPECT_EQ(column(QStringLiteral("SELECT name FROM parts WHERE id = 6"), s.get()).value(0), QStringLiteral("part 6"));
}

TEST_F(DataSetTest, ARowAppendedWithNoValueTakesEveryDefault) {
  s->ExecSQL(QStringLiteral("CREATE TABLE notes (id NUMBER DEFAULT 7, state VARCHAR2(10) DEFAULT 'NEW')"));
  auto q = query(QStringLiteral("SELECT id, state FROM notes"));
  q->CachedUpdates = true;
  q->Open();
  q->Append();
  // No field was set, so the insert must leave the columns to their defaults. Sending explicit
  // NULLs would override DEFAULT and store an empty row.
  q->Post();
  q->ApplyUpdates();
  q->CommitUpdates();
  EXPECT_EQ(column(QStringLiteral("SELECT id || '/' || state FROM notes"), s.get()), QStringList{QStringLiteral("7/NEW")});
}

TEST_F(DataSetTest, AppliedRowsShowWhatTheServerStored) {
  s->ExecSQL(QStringLiteral("CREATE TABLE orders (id NUMBER(6) PRIMARY KEY, state VARCHAR2(10) DEFAULT 'NEW', qty NUMBER)"));
  auto q = query(QStringLiteral("SELECT id, state, qty FROM orders"));
  q->CachedUpdates = true;
  q->Open();
  q->Append();
  q->FieldByName(QStringLiteral("ID"))->SetAsInteger(1);
  q->FieldByName(QStringLiteral("QTY"))->SetAsString(QStringLiteral("5"));
  q->Post();
  // The default belongs to the server, so the cached row cannot know it until ApplyUpdates sends
  // the insert and brings the stored values back.
  EXPECT_TRUE(q->FieldByName(QStringLiteral("STATE"))->IsNull());
  q->ApplyUpdates();
  EXPECT_EQ(q->FieldByName(QStringLiteral("STATE"))->AsString(), QStringLiteral("NEW"));
  EXPECT_EQ(q->FieldByName(QStringLiteral("QTY"))->Value(), QVariant(qlonglong(5)));
  // The new row has its identity: a second edit updates it, not another one.
  q->Edit();
  q->FieldByName(QStringLiteral("QTY"))->SetAsInteger(6);
  q->Post();
  q->ApplyUpdates();
  q->CommitUpdates();
  EXPECT_EQ(column(QStringLiteral("SELECT id || state || qty FROM orders"), s.get()), QStringList{QStringLiteral("1NEW6")});
}

TEST_F(DataSetTest, RowsWithoutIdentityCannotBeUpdated) {
  // A join row comes from two tables, so no single row identity exists to address an update; Post
  // must refuse with an error.
  auto q = query(QStringLiteral("SELECT p.name, q.name FROM parts p, parts q WHERE p.id = q.id AND p.id = 1"));
  q->Open();
  q->Edit();
  q->Fields(0)->SetAsString(QStringLiteral("x"));
  try {
    q->Post();
    FAIL();
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), oraNoRowid);
  }
}

TEST_F(DataSetTest, PrepareDescribesWithoutRunning) {
  auto q = query(QStringLiteral("SELECT id, name FROM parts WHERE id = :id"));
  q->Prepare();
  ASSERT_EQ(q->FieldDefs().size(), 2u);
  EXPECT_EQ(q->FieldDefs()[1].name, QStringLiteral("NAME"));
  // Creates the field objects before Open, so the OnGetText handler can be attached now and must
  // still be in place once the query runs.
  q->CreateFieldsFromDefs();
  q->FieldByName(QStringLiteral("NAME"))->OnGetText = [](TOraField*, QString& text, bool) { text = text.toUpper(); };
  q->ParamByName(QStringLiteral("ID"))->SetAsInteger(7);
  q->Open();
  EXPECT_EQ(q->FieldByName(QStringLiteral("NAME"))->DisplayText(), QStringLiteral("PART 7"));
}

}  // namespace
