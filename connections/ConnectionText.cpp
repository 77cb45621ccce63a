/*
 * Converts saved connections between their encoded ini form and the columns of the two lists.
 * Loading decodes each line of the section, splits it with ParseConnectionEntry and files it under
 * client or direct; saving rebuilds the text of an entry and encodes it again. RemovePassword runs
 * on both paths, before the columns are cut and again before a text is written. The other
 * functions join separate fields into a text, take a direct text apart, or derive the key for the
 * password store.
 */
#include "connections/ConnectionText.h"

#include "common/IniFile.h"
#include "common/StringUtils.h"

namespace {
const QString KConnections = QStringLiteral("Connections");
}

// The slash and the "@" both stay: "scott/tiger@orcl" gives "scott/@orcl" and the password
// "tiger". Without a slash the text comes back unchanged and *Password is not touched; without an
// "@" everything after the slash is taken as the password.
QString RemovePassword(const QString& Text, QString* Password) {
  const int Slash = Text.indexOf(QLatin1Char('/'));
  if (Slash < 0) return Text;
  const int At = Text.indexOf(QLatin1Char('@'), Slash + 1);
  const int End = At < 0 ? Text.size() : At;
  if (Password) *Password = Text.mid(Slash + 1, End - Slash - 1);
  return Text.left(Slash + 1) + Text.mid(End);
}

TConnectionEntry ParseConnectionEntry(const QString& Decoded) {
  TConnectionEntry E;
  QString Password;
  E.Text = RemovePassword(Decoded, &Password);
  // Stays unset for an empty password, because LoadConnectionList rewrites the file as soon as one
  // entry has this value.
  if (!Password.isEmpty()) E.LegacyPassword = Password;
  const QString& Text = E.Text;
  const int At = Text.indexOf(QLatin1Char('@'));
  QString Rest = At >= 0 ? Text.mid(At + 1) : QString();
  E.Direct = Rest.contains(QLatin1Char(':'));
  if (const int Caret = Rest.indexOf(QLatin1Char('^')); Caret >= 0) Rest = Rest.left(Caret);
  if (E.Direct) {
    // "scott/@db1:1521:sid=ORCL" arrives here as "db1:1521:sid=ORCL" and leaves "ORCL" for the
    // Database column.
    if (const int Sid = Rest.indexOf(QStringLiteral("sid=")); Sid >= 0) Rest = Rest.mid(Sid + 4);
    if (const int Sn = Rest.indexOf(QStringLiteral("sn=")); Sn >= 0) Rest = Rest.mid(Sn + 3);
  }
  E.Database = Rest;
  const int Caret = Text.indexOf(QLatin1Char('^'));
  E.Home = Caret >= 0 ? Text.mid(Caret + 1) : QString();
  const int Slash = Text.indexOf(QLatin1Char('/'));
  E.User = Slash >= 0 ? Text.left(Slash) : QString();
  return E;
}

QString ClientConnectionText(const QString& User, const QString& Database, const QString& Home) {
  QString T = User + QStringLiteral("/@") + Database;
  if (!Home.isEmpty() && Home != QStringLiteral("Default")) T += QLatin1Char('^') + Home;
  return T;
}

QString DirectConnectionText(const QString& User, const QString& Host, const QString& Port, const QString& SID,
                             const QString& ServiceName) {
  QString T = User + QStringLiteral("/@") + Host + QLatin1Char(':') + Port + QLatin1Char(':');
  if (!SID.trimmed().isEmpty()) T += QStringLiteral("sid=") + SID.trimmed();
  else T += QStringLiteral("sn=") + ServiceName.trimmed();
  return T;
}

TDirectParts ParseDirectText(const QString& Text) {
  TDirectParts P;
  const int At = Text.indexOf(QLatin1Char('@'));
  QString Rest = At >= 0 ? Text.mid(At + 1) : Text;
  if (const int Caret = Rest.indexOf(QLatin1Char('^')); Caret >= 0) Rest = Rest.left(Caret);
  const int C1 = Rest.indexOf(QLatin1Char(':'));
  // left(-1) returns the whole string, so a text without a colon becomes the host, and the other
  // three parts stay empty.
  P.Host = Rest.left(C1);
  Rest = C1 >= 0 ? Rest.mid(C1 + 1) : QString();
  const int C2 = Rest.indexOf(QLatin1Char(':'));
  P.Port = Rest.left(C2);
  Rest = C2 >= 0 ? Rest.mid(C2 + 1) : QString();
  if (Rest.startsWith(QStringLiteral("sid="))) P.SID = Rest.mid(4);
  else if (Rest.startsWith(QStringLiteral("sn="))) P.ServiceName = Rest.mid(3);
  return P;
}

QString PasswordKey(const TConnectionEntry& Entry) {
  const int Caret = Entry.Text.indexOf(QLatin1Char('^'));
  return (Caret >= 0 ? Entry.Text.left(Caret) : Entry.Text).toUpper();
}

QString RemoveSessionPassword(const QString& SessionText) {
  QStringList Kept;
  QString Current;
  bool Quoted = false;
  QStringList Items;
  for (QChar C : SessionText) {
    // A semicolon inside quotes belongs to the value: Password="a;b" is one item and is dropped
    // whole.
    if (C == QLatin1Char('"')) Quoted = !Quoted;
    if (C == QLatin1Char(';') && !Quoted) {
      Items << Current;
      Current.clear();
    } else {
      Current += C;
    }
  }
  Items << Current;
  for (const QString& Item : Items) {
    const QString Key = Item.left(Item.indexOf(QLatin1Char('='))).trimmed();
    if (Key.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0 ||
        Key.compare(QStringLiteral("Pwd"), Qt::CaseInsensitive) == 0)
      continue;
    Kept << Item;
  }
  return Kept.join(QLatin1Char(';'));
}

TConnectionList LoadConnectionList(const QString& IniFileName) {
  TConnectionList List;
  bool Legacy = false;
  {
    // The inner block closes this reader before SaveConnectionList opens the same file for
    // writing.
    const TBigIniFile Ini(IniFileName);
    for (const QString& Line : Ini.ReadSectionValues(KConnections)) {
      TConnectionEntry E = ParseConnectionEntry(DecodeString(Line.mid(Line.indexOf(QLatin1Char('=')) + 1)));
      if (E.LegacyPassword) Legacy = true;
      (E.Direct ? List.Direct : List.Client).push_back(E);
    }
  }
  // Passwords written by older versions do not stay in the file.
  if (Legacy) SaveConnectionList(IniFileName, List);
  return List;
}

void SaveConnectionList(const QString& IniFileName, const TConnectionList& List) {
  TBigIniFile Ini(IniFileName);
  // Without the erase, a list shortened from three entries to two would leave the old key 2
  // behind.
  Ini.EraseSection(KConnections);
  int Counter = 0;
  for (const auto* Entries : {&List.Client, &List.Direct})
    for (const TConnectionEntry& E : *Entries) {
      if (E.Text.trimmed().isEmpty()) continue;
      QString T = RemovePassword(E.Text);
      // The Home field wins over a home inside the text: "scott/@orcl^Old" with Home "New" is
      // written as "scott/@orcl^New".
      if (const int Caret = T.indexOf(QLatin1Char('^')); Caret >= 0) T = T.left(Caret);
      if (!E.Home.isEmpty()) T += QLatin1Char('^') + E.Home;
      Ini.WriteString(KConnections, QString::number(Counter++), EncodeString(T));
    }
  Ini.UpdateFile();
}
