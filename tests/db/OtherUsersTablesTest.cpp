// Definitions over another user's tables that the engine cannot hold (a
// schema's file holds its owner's tables alone, and a foreign key is kept in
// its owner's file) are refused where the other user's table is written, not
// made over a table of the owner's own or failing inside.
#include "DbTestSupport.h"

#include "db/OraError.h"

using namespace oradb;

namespace {

class OtherUsersTablesTest : public DbTest {};

// Each statement answers ORA-03001 at the table's name; SCOTT's table stays
// as it was, with no key made. An unqualified name written by
// another user names that user's table.
TEST_F(OtherUsersTablesTest, KeysOverThemAreRefused) {
  auto hr = Connect(QStringLiteral("HR"));
  auto scott = Connect(QStringLiteral("SCOTT"));
  hr->ExecSQL(QStringLiteral("CREATE TABLE par (id NUMBER PRIMARY KEY)"));
  hr->ExecSQL(QStringLiteral("GRANT REFERENCES, SELECT ON par TO scott"));
  scott->ExecSQL(QStringLiteral("CREATE TABLE ch (id NUMBER, p NUMBER)"));
  scott->ExecSQL(QStringLiteral("INSERT INTO ch VALUES (1, 1)"));
  scott->ExecSQL(QStringLiteral("GRANT ALTER ON ch TO hr"));
  const struct {
    bool byHr;
    const char* statement;
    const char* table;  // the other user's table as written, where the error points
  } cases[] = {
      {false, "ALTER TABLE ch ADD CONSTRAINT ch_fk FOREIGN KEY (p) REFERENCES hr.par (id)", "hr.par (id)"},
      {false, "ALTER TABLE ch ADD (q NUMBER REFERENCES hr.par)", "hr.par)"},
      {false, "ALTER TABLE ch MODIFY (p REFERENCES hr.par)", "hr.par)"},
      {false, "CREATE TABLE ch2 (p NUMBER REFERENCES hr.par (id))", "hr.par"},
      {false, "CREATE TABLE ch2 (p NUMBER, CONSTRAINT ch2_fk FOREIGN KEY (p) REFERENCES hr.par)", "hr.par"},
      {true, "ALTER TABLE scott.ch ADD CONSTRAINT ch_fk FOREIGN KEY (p) REFERENCES par (id)", "par (id)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    const QString statement = QString::fromLatin1(c.statement);
    try {
      (c.byHr ? *hr : *scott).ExecSQL(statement);
      ADD_FAILURE() << "ran";
    } catch (const EOraError& e) {
      EXPECT_EQ(e.ErrorCode(), 3001);
      EXPECT_EQ(e.ErrorOffset(), statement.lastIndexOf(QLatin1String(c.table)));
    }
    EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT * FROM ch")), QStringList{"1|1"});
    EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT constraint_name FROM user_constraints WHERE constraint_type = 'R'")),
              QStringList{});
  }
}

}  // namespace
