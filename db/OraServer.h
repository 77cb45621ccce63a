#pragma once
// Servers of the embedded engine. A server is a folder: "SYS.db" holds the
// catalogue (users with salted password hashes, sequences, comments and
// server properties, the side tables the dictionary views build on) and
// every schema has its own database file "<SCHEMA>.db". Connect identifiers
// reach a folder through tnsnames.ora or a direct host:port:SID/service text.
#include <QString>
#include <QStringList>

#include <map>

namespace oradb {

// Oracle homes: the one named by ORACLE_HOME (shown as its folder name) and
// any the program registers from its settings.
class OraHomes {
public:
  static QStringList Names();
  static QString Path(const QString& name);  // empty when unknown
  static void Add(const QString& name, const QString& path);
};

// One parsed entry of a tnsnames file.
struct TnsAddress {
  QString protocol;
  QString host;
  int port = 0;
  QString sid;
  QString serviceName;
  QString path;  // PROTOCOL=FILE: the server folder itself
};

class TnsNames {
public:
  // TNS_ADMIN/tnsnames.ora, else <home>/network/admin/tnsnames.ora, else the
  // tnsnames.ora beside the program; empty when none exists.
  static QString FileName(const QString& homeName = QString());
  // Aliases (upper-cased) with their descriptors.
  static std::map<QString, TnsAddress> Parse(const QString& text);
  static std::map<QString, TnsAddress> Load(const QString& homeName = QString());
};

// Where server folders live when an address names a host and a SID or
// service: <root>/<SID or SERVICE>. QUILLET_SERVERS overrides the default
// (the user's data folder, "Quillet/servers").
class OraServerRoot {
public:
  static QString Path();
  static void SetPath(const QString& path);  // empty: back to the default
};

// Resolves a connect identifier to a server folder; raises ORA-12154,
// ORA-12545, ORA-12505 or ORA-12514 the way a listener would.
QString ResolveServerFolder(const QString& server, bool direct, const QString& homeName);

// The catalogue of one server folder.
class OraServerCatalog {
public:
  explicit OraServerCatalog(const QString& folder) : FFolder(folder) {}

  static QString CatalogFile(const QString& folder);
  static QString SchemaFile(const QString& folder, const QString& schema);

  bool Exists() const;
  // Creates the folder and an empty catalogue (no accounts).
  void Create() const;
  // Adds a user and its schema; ORA-01920 when the name is taken.
  void CreateUser(const QString& username, const QString& password) const;
  void SetPassword(const QString& username, const QString& password) const;
  // The upper-cased user name on success; ORA-01017 otherwise.
  QString Authenticate(const QString& username, const QString& password) const;
  QStringList Users() const;
  // A user that holds the DBA role (the account a new server is set up with).
  void CreateAdministrator(const QString& username, const QString& password) const;
  // Grants a role (DBA, or one made with CREATE ROLE) or a system privilege.
  void Grant(const QString& grantee, const QString& privilegeOrRole) const;

  // PBKDF2-HMAC-SHA256 rounds for new password hashes; a login with a hash of
  // fewer rounds re-hashes the password. Test programs lower it for speed.
  static constexpr int DefaultHashIterations = 600000;
  static int HashIterations();
  static void SetHashIterations(int iterations);  // <= 0: back to the default
  static QByteArray HashPassword(const QByteArray& password, const QByteArray& salt, int iterations);

  // "SCOTT" for scott, "Mixed" for "Mixed"; ORA-00911 for names the server refuses.
  static QString NormalizeName(const QString& name);

private:
  QString FFolder;
};

// The catalogue's tables of roles, role grants, system privilege grants and
// pending two-file operations, with the DBA role; prefix "" or "SYS.".
QString PrivilegeTablesSql(const QString& prefix);

}  // namespace oradb
