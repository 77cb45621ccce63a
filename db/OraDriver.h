#pragma once
// The small interface between the Oracle access classes (TOraSession,
// TOraQuery, TOraSQL, TOraScript) and whatever executes SQL. The embedded
// engine (SqliteDriver) is the one driver today; a driver for a real Oracle
// client implements the same three classes and registers itself under a name.
#include "db/OraTypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace oradb {

struct OraConnectParams {
  QString username;
  QString password;
  QString server;    // TNS alias, easy-connect text or host:port:sid=/sn=
  bool direct = false;
  QString homeName;  // Oracle home whose network/admin holds tnsnames.ora
  QString schema;    // schema the session works in; empty = the user's own
  QString dateFormat;
};

// One bind variable of a statement; the driver reads Value for input and
// writes it for output (RETURNING ... INTO). A text bound as ftFixedChar is a
// CHAR value, which compares blank-padded with CHAR columns and literals;
// any other text is a VARCHAR2 value, compared as it is.
struct OraBind {
  QString name;  // upper-cased
  QVariant value;
  TParamType direction = ptUnknown;
  TFieldType type = ftUnknown;
};

struct OraColumn {
  QString name;
  TFieldType type = ftUnknown;
  QString declaredType;  // as the table declares it, upper-cased ("VARCHAR2(30)")
  int size = 0;
  int precision = 0;
  int scale = 0;
  QString schema;        // origin of a table column; empty for expressions
  QString table;
  QString column;
  bool hidden = false;   // the row identity column
};

// A statement that ran: fetch its rows, read its counts.
class OraCursor {
public:
  virtual ~OraCursor() = default;
  virtual const std::vector<OraColumn>& Columns() const = 0;
  // Appends up to count rows to rows; false when the result is exhausted.
  virtual bool Fetch(int count, std::vector<std::vector<QVariant>>& rows) = 0;
  virtual qint64 RowsProcessed() const = 0;
  virtual bool IsQuery() const = 0;
};

struct OraExecOptions {
  bool wantRowId = false;   // add the row identity to single-table queries
  bool describeOnly = false;  // compile and describe, do not run
  // The PL/SQL runtime's own query of a PL/SQL expression's value, where a
  // BOOLEAN may be an operand (NVL(n > 2, FALSE)) as PL/SQL allows and SQL does not.
  bool plsqlExpression = false;
  // A statement of this layer's own, never a user's text: the data set releasing the savepoint
  // it applies its rows under (RELEASE is no statement of the server, so a user's is refused).
  bool layerOwn = false;
};

class OraConnection {
public:
  virtual ~OraConnection() = default;
  // Runs a statement (or only describes it); binds are read and written.
  // Raises EOraError with the offset in sql.
  virtual std::unique_ptr<OraCursor> Execute(const QString& sql, std::vector<OraBind>& binds,
                                             const OraExecOptions& options) = 0;
  virtual void StartTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;
  // Cancels what runs now; callable from any thread.
  virtual void Break() = 0;
  virtual QString ServerVersion() const = 0;
  virtual QString ServerVersionFull() const = 0;
  virtual QString Username() const = 0;
  virtual QString Schema() const = 0;
  virtual void SetDateFormat(const QString& format) = 0;
};

class OraDriver {
public:
  virtual ~OraDriver() = default;
  virtual std::unique_ptr<OraConnection> Connect(const OraConnectParams& params) = 0;
  // The connect identifiers the client configuration knows (TNS aliases), sorted.
  virtual QStringList ServerList(const QString& homeName) = 0;
  // The tnsnames file in use, empty when there is none.
  virtual QString TnsNamesFile(const QString& homeName) = 0;

  // The driver sessions use unless told otherwise (the embedded engine).
  static OraDriver& Default();
  static void SetDefault(std::shared_ptr<OraDriver> driver);
};

}  // namespace oradb
