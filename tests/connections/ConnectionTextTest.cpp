/*
 * Checks how connection texts are taken apart, built and stored, without a dialog or a server. A
 * text splits into user, database, home and a direct flag, and a password found in it is moved out
 * of the text that is stored. The last test follows whole lists through an ini file, where loading
 * also rewrites the entries.
 */
#include <gtest/gtest.h>

#include "common/IniFile.h"
#include "common/StringUtils.h"
#include "connections/ConnectionText.h"

#include <QTemporaryDir>

namespace {

TEST(ConnectionText, EntriesSplitIntoTheirColumns) {
  // A null Legacy means that the text held no password. For SCOTT/tiger@ORCL^OraHome1 the password
  // comes out as tiger while the stored text keeps the bare slash, SCOTT/@ORCL^OraHome1. A text
  // with no user and no '@' leaves the columns empty but is kept as it is.
  const struct {
    const char* Text;
    const char* User;
    const char* Database;
    const char* Home;
    bool Direct;
    const char* Stored;
    const char* Legacy;
  } Cases[] = {
      {"SCOTT/@ORCL^OraHome1", "SCOTT", "ORCL", "OraHome1", false, "SCOTT/@ORCL^OraHome1", nullptr},
      {"SCOTT/tiger@ORCL^OraHome1", "SCOTT", "ORCL", "OraHome1", false, "SCOTT/@ORCL^OraHome1", "tiger"},
      {"HR/@DBHOST:1521:sn=ORCLPDB", "HR", "ORCLPDB", "", true, "HR/@DBHOST:1521:sn=ORCLPDB", nullptr},
      {"HR/@DBHOST:1521:sid=XE", "HR", "XE", "", true, "HR/@DBHOST:1521:sid=XE", nullptr},
      {"HR/@dbhost:1521/orclpdb", "HR", "dbhost:1521/orclpdb", "", true, "HR/@dbhost:1521/orclpdb", nullptr},
      {"ORCL", "", "", "", false, "ORCL", nullptr},
  };
  for (const auto& C : Cases) {
    const TConnectionEntry E = ParseConnectionEntry(QString::fromLatin1(C.Text));
    EXPECT_EQ(E.User, QString::fromLatin1(C.User)) << C.Text;
    EXPECT_EQ(E.Database, QString::fromLatin1(C.Database)) << C.Text;
    EXPECT_EQ(E.Home, QString::fromLatin1(C.Home)) << C.Text;
    EXPECT_EQ(E.Direct, C.Direct) << C.Text;
    EXPECT_EQ(E.Text, QString::fromLatin1(C.Stored)) << C.Text;
    EXPECT_EQ(E.LegacyPassword.has_value(), C.Legacy != nullptr) << C.Text;
    if (C.Legacy) {
      EXPECT_EQ(*E.LegacyPassword, QString::fromLatin1(C.Legacy));
    }
  }
}

TEST(ConnectionText, BuiltTextsCarryNoPasswordAndDefaultHomeIsLeftOut) {
  EXPECT_EQ(ClientConnectionText("SCOTT", "ORCL", "Default"), QStringLiteral("SCOTT/@ORCL"));
  EXPECT_EQ(ClientConnectionText("SCOTT", "ORCL", "OraHome1"), QStringLiteral("SCOTT/@ORCL^OraHome1"));
  // The SID is trimmed and wins over the service name; the next case shows that a blank SID lets
  // the service name through.
  EXPECT_EQ(DirectConnectionText("HR", "h", "1521", " XE ", "PDB"), QStringLiteral("HR/@h:1521:sid=XE"));
  EXPECT_EQ(DirectConnectionText("HR", "h", "1521", " ", "PDB"), QStringLiteral("HR/@h:1521:sn=PDB"));
  const TDirectParts P = ParseDirectText(QStringLiteral("HR/@DBHOST:1521:sn=ORCLPDB"));
  EXPECT_EQ(P.Host, QStringLiteral("DBHOST"));
  EXPECT_EQ(P.Port, QStringLiteral("1521"));
  EXPECT_EQ(P.ServiceName, QStringLiteral("ORCLPDB"));
  EXPECT_TRUE(P.SID.isEmpty());
  // The semicolon inside the quotes belongs to the password, so cutting at the first one would
  // leave y" behind.
  EXPECT_EQ(RemoveSessionPassword(QStringLiteral("User ID=A;Password=\"x;y\";Data Source=ORCL")),
            QStringLiteral("User ID=A;Data Source=ORCL"));
}

TEST(ConnectionText, ListLoadsRewritesOldPasswordsAwayAndSavesClientEntriesFirst) {
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("Quillet.ini"));
  {
    // The block ends this object, after UpdateFile has written the entries, before the list is
    // loaded from the same file. The keys have gaps on purpose, to show the renumbering.
    TBigIniFile Ini(File);
    Ini.WriteString("Connections", "0", EncodeString("HR/@DBHOST:1521:sn=ORCLPDB"));
    Ini.WriteString("Connections", "5", EncodeString("SCOTT/tiger@ORCL^OraHome1"));
    Ini.WriteString("Connections", "9", EncodeString("ADAM/@XE"));
    Ini.UpdateFile();
  }
  const TConnectionList List = LoadConnectionList(File);
  ASSERT_EQ(List.Client.size(), 2u);
  ASSERT_EQ(List.Direct.size(), 1u);
  EXPECT_EQ(List.Client[0].User, QStringLiteral("SCOTT"));
  EXPECT_EQ(List.Client[0].Database, QStringLiteral("ORCL"));
  // The old password is still handed to the caller in memory, although the file no longer holds
  // it.
  EXPECT_EQ(*List.Client[0].LegacyPassword, QStringLiteral("tiger"));

  // Opened anew to see what loading wrote; the test makes no save call. Client entries come first
  // in their old order, then direct ones, so keys 5, 9 and 0 become 0, 1 and 2.
  const TBigIniFile Ini(File);
  QStringList Stored;
  for (const QString& Key : Ini.ReadSection("Connections"))
    Stored << Key + "=" + DecodeString(Ini.ReadString("Connections", Key, QString()));
  EXPECT_EQ(Stored, (QStringList{"0=SCOTT/@ORCL^OraHome1", "1=ADAM/@XE", "2=HR/@DBHOST:1521:sn=ORCLPDB"}));
}

}  // namespace
