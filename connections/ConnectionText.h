#pragma once
// The connection texts the program stores. A saved entry is
//   client: user "/" "@" alias [ "^" Oracle home ]
//   direct: user "/" "@" host ":" port ":" ("sid=" SID | "sn=" service name)
// always without the password, which lives in the desktop secret store or is
// asked for at connect time. Files written by older versions may still hold
// "user/password@..."; such a password is taken out once and the entry is
// written back without it.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TConnectionEntry {
  QString User;      // column "User"
  QString Database;  // column "Database": alias, SID or service name
  QString Text;      // the full stored text (no password)
  QString Home;      // Oracle home name, empty for the default
  bool Direct = false;
  // A password found in an entry of an older file (to move to the secret store).
  std::optional<QString> LegacyPassword;
};

// Splits one decoded text of section "Connections" into its columns.
TConnectionEntry ParseConnectionEntry(const QString& Text);
// "user/@rest": the text with the password between the first "/" and the
// next "@" removed; the password goes to Password when asked for.
QString RemovePassword(const QString& Text, QString* Password = nullptr);
// The client text of a user, alias and home ("" or "Default": no home).
QString ClientConnectionText(const QString& User, const QString& Database, const QString& Home);
// The direct text; SID wins when it is not blank.
QString DirectConnectionText(const QString& User, const QString& Host, const QString& Port, const QString& SID,
                             const QString& ServiceName);
// Host, port, SID and service name of a direct text.
struct TDirectParts {
  QString Host, Port, SID, ServiceName;
};
TDirectParts ParseDirectText(const QString& Text);
// The key under which a saved password is kept: the text without the home.
QString PasswordKey(const TConnectionEntry& Entry);
// A session's rendered connection text without its "Password=" item.
QString RemoveSessionPassword(const QString& SessionText);

// Section "Connections" of the ini file. Loading moves passwords of older
// entries out (see LegacyPassword) and rewrites the section without them.
struct TConnectionList {
  std::vector<TConnectionEntry> Client;
  std::vector<TConnectionEntry> Direct;
};
TConnectionList LoadConnectionList(const QString& IniFileName);
// Erases the section and writes the client entries, then the direct ones,
// numbered from 0, each as its text up to "^" plus "^home" when it has one.
void SaveConnectionList(const QString& IniFileName, const TConnectionList& List);
