/*
 * Moves an object's stored members between memory and an ini file, as text, and works out which
 * file that is by default. Load and Save walk the table that the object's IniProperties returns:
 * Load takes each key's text through TextToValue into the entry's Set, and Save takes the entry's
 * Get through ValueToText into the file. The two conversions are a pair, so a change to the text
 * form in one needs the matching change in the other. The file name override is the only state
 * shared between calls, and a mutex guards it.
 */
#include "common/IniPersist.h"

#include "common/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>

#include <limits>

namespace {

QMutex GIniNameLock;
QString GIniNameOverride;

// Without an application object Qt cannot give the path, so the link under /proc is resolved
// instead; this lets GetIniFilename work before the application object is made.
QString ExecutablePath() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// Accepts decimal, "$" hex and "0x" hex, so "$1F", "0x1f" and "31" all give 31. The whole trimmed
// text must be a number; on false, Value is not to be used.
bool TextToInt64(const QString& Text, qint64& Value) {
  const QString T = Text.trimmed();
  bool Ok = false;
  if (T.startsWith(u'$')) Value = T.mid(1).toLongLong(&Ok, 16);
  else if (T.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) Value = T.mid(2).toLongLong(&Ok, 16);
  else Value = T.toLongLong(&Ok, 10);
  return Ok;
}

int IdentifierIndex(const QStringList& Names, const QString& Text) {
  const QString T = Text.trimmed();
  for (int I = 0; I < Names.size(); ++I)
    if (Names[I].compare(T, Qt::CaseInsensitive) == 0) return I;
  return -1;
}

}  // namespace

QString GetIniFilename() {
  {
    QMutexLocker Lock(&GIniNameLock);
    if (!GIniNameOverride.isEmpty()) return GIniNameOverride;
  }
  const QFileInfo Exe(ExecutablePath());
  const QString Suffix = Exe.suffix();
  // Only the last extension goes: "/opt/tool.bin" has the suffix "bin", so four characters with
  // the dot are chopped, giving "/opt/tool.ini".
  QString Path = Exe.absoluteFilePath();
  if (!Suffix.isEmpty()) Path.chop(Suffix.size() + 1);
  return Path + QStringLiteral(".ini");
}

void SetIniFilename(const QString& FileName) {
  QMutexLocker Lock(&GIniNameLock);
  GIniNameOverride = FileName;
}

EIniPersist::EIniPersist(const QString& Message) : std::runtime_error(Message.toStdString()) {}

// Returns false when the text does not fit the kind, leaving Value untouched so that the caller
// can try another text. An unsupported kind raises EIniPersist instead.
bool TIniPersist::TextToValue(const TIniProperty& Property, const QString& Text, QVariant& Value) {
  switch (Property.Kind) {
    case TIniTypeKind::tkInteger: {
      qint64 V = 0;
      if (!TextToInt64(Text, V) || V < std::numeric_limits<int>::min() || V > std::numeric_limits<int>::max())
        return false;
      Value = int(V);
      return true;
    }
    case TIniTypeKind::tkInt64: {
      qint64 V = 0;
      if (!TextToInt64(Text, V)) return false;
      Value = qlonglong(V);
      return true;
    }
    case TIniTypeKind::tkChar:
      Value = Text.isEmpty() ? QChar() : Text.front();
      return true;
    case TIniTypeKind::tkString:
      Value = Text;
      return true;
    case TIniTypeKind::tkEnumeration: {
      int I = IdentifierIndex(Property.Identifiers, Text);
      qint64 Number = 0;
      // A Boolean written as a number by other code: anything but 0 is True.
      if (I < 0 && Property.Identifiers == QStringList{QStringLiteral("False"), QStringLiteral("True")} && TextToInt64(Text, Number))
        I = Number != 0 ? 1 : 0;
      if (I < 0) return false;
      Value = I;
      return true;
    }
    case TIniTypeKind::tkFloat: {
      bool Ok = false;
      // ValueToText writes in the default locale, so that one is tried first: 1.5 saved as "1,5"
      // under a decimal comma reads back as 1.5.
      double V = QLocale().toDouble(Text.trimmed(), &Ok);
      if (!Ok) V = QLocale::c().toDouble(Text.trimmed(), &Ok);
      if (!Ok) return false;
      Value = V;
      return true;
    }
    // Brackets are optional and empty parts are skipped, so an empty text is the empty set. With
    // the names A, B, C, "[A, C]" sets bits 0 and 2, which is 5. One unknown name refuses the
    // whole text.
    case TIniTypeKind::tkSet: {
      QString T = Text.trimmed();
      if (T.startsWith(u'[') && T.endsWith(u']')) T = T.mid(1, T.size() - 2);
      qulonglong Bits = 0;
      for (const QString& Part : T.split(u',', Qt::SkipEmptyParts)) {
        if (Part.trimmed().isEmpty()) continue;
        const int I = IdentifierIndex(Property.Identifiers, Part);
        if (I < 0 || I >= 64) return false;
        Bits |= qulonglong(1) << I;
      }
      Value = Bits;
      return true;
    }
    case TIniTypeKind::tkOther:
      break;
  }
  throw EIniPersist(QStringLiteral("Type not Supported"));
}

QString TIniPersist::ValueToText(const TIniProperty& Property, const QVariant& Value) {
  switch (Property.Kind) {
    case TIniTypeKind::tkInteger:
    case TIniTypeKind::tkInt64:
      return QString::number(Value.toLongLong());
    case TIniTypeKind::tkChar:
      return Value.toChar().isNull() ? QString() : QString(Value.toChar());
    case TIniTypeKind::tkString:
      return Value.toString();
    case TIniTypeKind::tkEnumeration: {
      const int I = Value.toInt();
      // An ordinal outside the names has no identifier, so its number is written.
      return I >= 0 && I < Property.Identifiers.size() ? Property.Identifiers[I] : QString::number(I);
    }
    case TIniTypeKind::tkFloat:
      return QLocale().toString(Value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case TIniTypeKind::tkSet: {
      QStringList Members;
      const qulonglong Bits = Value.toULongLong();
      for (int I = 0; I < Property.Identifiers.size() && I < 64; ++I)
        if (Bits & (qulonglong(1) << I)) Members << Property.Identifiers[I];
      return Members.join(u',');
    }
    case TIniTypeKind::tkOther:
      break;
  }
  throw EIniPersist(QStringLiteral("Type not Supported"));
}

void TIniPersist::Load(const QString& FileName, TIniPersistent& Obj) {
  const TBigIniFile Ini(FileName);
  for (const TIniProperty* P : Obj.IniProperties()) {
    const IniValueAttribute& A = P->Attribute;
    QString Text = Ini.ReadString(A.Section(), A.Name(), A.DefaultValue());
    if (A.BooleanValue() && !P->IsField) {
      if (Text == u"0") Text = QStringLiteral("False");
      else if (Text == u"1") Text = QStringLiteral("True");
    }
    QVariant Value;
    // A text that does not fit (letters in an integer key, an empty integer key,
    // an unknown identifier) gives the key's default; a default that does not
    // fit either leaves the member as it is.
    if (TIniPersist::TextToValue(*P, Text, Value) || TIniPersist::TextToValue(*P, A.DefaultValue(), Value))
      P->Set(Obj, Value);
  }
}

void TIniPersist::Save(const QString& FileName, const TIniPersistent& Obj) {
  TBigIniFile Ini(FileName);
  for (const TIniProperty* P : Obj.IniProperties())
    Ini.WriteString(P->Attribute.Section(), P->Attribute.Name(), ValueToText(*P, P->Get(Obj)));
  // Called here because the destructor swallows write errors; this way they reach the caller.
  Ini.UpdateFile();
}
