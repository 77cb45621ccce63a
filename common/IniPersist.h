#pragma once
// Reading and writing a whole object from and to the ini file. A class that
// stores itself this way describes its stored members in one table of
// TIniProperty entries (section, key, default text, Boolean flag, member
// access); TIniPersist walks the tables of the class and of its ancestors.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

// The ini file beside the executable: its path with the extension replaced by
// ".ini" ("Quillet" keeps "Quillet.ini"). Asked each time; nothing caches it.
QString GetIniFilename();
// Points GetIniFilename at another file (tests; an empty name restores the default).
void SetIniFilename(const QString& FileName);

class EIniPersist : public std::runtime_error {
 public:
  explicit EIniPersist(const QString& Message);
};

// Section, key and default of one stored member.
class IniValueAttribute {
 public:
  IniValueAttribute(QString aSection, QString aName, QString aDefaultValue)
      : FName(std::move(aName)), FDefaultValue(std::move(aDefaultValue)), FSection(std::move(aSection)) {}
  IniValueAttribute(QString aSection, QString aName, const char* aDefaultValue)
      : IniValueAttribute(std::move(aSection), std::move(aName), QString::fromUtf8(aDefaultValue)) {}
  // The Boolean form: default "True" or "False"; a stored "1"/"0" reads as True/False.
  template <std::same_as<bool> B>
  IniValueAttribute(QString aSection, QString aName, B aDefaultBooleanValue)
      : FName(std::move(aName)),
        FDefaultValue(aDefaultBooleanValue ? QStringLiteral("True") : QStringLiteral("False")),
        FSection(std::move(aSection)),
        FBooleanValue(true) {}

  const QString& Name() const { return FName; }
  const QString& DefaultValue() const { return FDefaultValue; }
  const QString& Section() const { return FSection; }
  bool BooleanValue() const { return FBooleanValue; }

 private:
  QString FName;
  QString FDefaultValue;
  QString FSection;
  bool FBooleanValue = false;
};

enum class TIniTypeKind { tkInteger, tkInt64, tkChar, tkString, tkEnumeration, tkFloat, tkSet, tkOther };

class TIniPersistent;

// One stored member: its attribute, its kind and access to its value.
// Values travel as QVariant: int, qlonglong, QChar, QString, int (ordinal),
// double, qulonglong (set bits).
struct TIniProperty {
  explicit TIniProperty(IniValueAttribute A) : Attribute(std::move(A)) {}
  IniValueAttribute Attribute;
  TIniTypeKind Kind = TIniTypeKind::tkOther;
  QStringList Identifiers;  // enumeration and set members; Boolean: "False", "True"
  bool IsField = false;     // a plain field: loaded without the "0"/"1" Boolean step
  std::function<QVariant(const TIniPersistent&)> Get;
  std::function<void(TIniPersistent&, const QVariant&)> Set;
};

// An object that TIniPersist can load and save.
class TIniPersistent {
 public:
  virtual ~TIniPersistent() = default;
  // Every stored member of the object's actual class, ancestors' first.
  virtual std::vector<const TIniProperty*> IniProperties() const = 0;
};

namespace IniDetail {
template <class C>
const C& As(const TIniPersistent& O) { return static_cast<const C&>(O); }
template <class C>
C& As(TIniPersistent& O) { return static_cast<C&>(O); }
}  // namespace IniDetail

// A table entry for a member of class C of type int, qint64, bool, QChar,
// QString or double.
template <class C, class T>
TIniProperty IniProperty(T C::*Member, IniValueAttribute Attribute) {
  TIniProperty P(std::move(Attribute));
  if constexpr (std::is_same_v<T, bool>) {
    P.Kind = TIniTypeKind::tkEnumeration;
    P.Identifiers = {QStringLiteral("False"), QStringLiteral("True")};
    P.Get = [Member](const TIniPersistent& O) { return QVariant(IniDetail::As<C>(O).*Member ? 1 : 0); };
    P.Set = [Member](TIniPersistent& O, const QVariant& V) { IniDetail::As<C>(O).*Member = V.toInt() != 0; };
  } else {
    if constexpr (std::is_same_v<T, int>) P.Kind = TIniTypeKind::tkInteger;
    else if constexpr (std::is_same_v<T, qint64>) P.Kind = TIniTypeKind::tkInt64;
    else if constexpr (std::is_same_v<T, QChar>) P.Kind = TIniTypeKind::tkChar;
    else if constexpr (std::is_same_v<T, QString>) P.Kind = TIniTypeKind::tkString;
    else if constexpr (std::is_same_v<T, double>) P.Kind = TIniTypeKind::tkFloat;
    else static_assert(sizeof(T) == 0, "Type not Supported");
    P.Get = [Member](const TIniPersistent& O) { return QVariant::fromValue(IniDetail::As<C>(O).*Member); };
    P.Set = [Member](TIniPersistent& O, const QVariant& V) { IniDetail::As<C>(O).*Member = V.value<T>(); };
  }
  return P;
}

// A table entry for an enumeration member; Names are its identifiers by ordinal.
template <class C, class E>
  requires std::is_enum_v<E>
TIniProperty IniEnumProperty(E C::*Member, IniValueAttribute Attribute, QStringList Names) {
  TIniProperty P(std::move(Attribute));
  P.Kind = TIniTypeKind::tkEnumeration;
  P.Identifiers = std::move(Names);
  P.Get = [Member](const TIniPersistent& O) { return QVariant(static_cast<int>(IniDetail::As<C>(O).*Member)); };
  P.Set = [Member](TIniPersistent& O, const QVariant& V) { IniDetail::As<C>(O).*Member = static_cast<E>(V.toInt()); };
  return P;
}

// A table entry for a set held as bits (bit i = member Names[i]).
template <class C, class T>
  requires std::is_unsigned_v<T>
TIniProperty IniSetProperty(T C::*Member, IniValueAttribute Attribute, QStringList Names) {
  TIniProperty P(std::move(Attribute));
  P.Kind = TIniTypeKind::tkSet;
  P.Identifiers = std::move(Names);
  P.Get = [Member](const TIniPersistent& O) { return QVariant(qulonglong(IniDetail::As<C>(O).*Member)); };
  P.Set = [Member](TIniPersistent& O, const QVariant& V) { IniDetail::As<C>(O).*Member = static_cast<T>(V.toULongLong()); };
  return P;
}

class TIniPersist {
 public:
  // Fills every stored member of Obj from the file. A missing file or key gives
  // the default; a text that does not fit the member's type (FontSize=abc) also
  // gives the default, and the remaining members are still read.
  static void Load(const QString& FileName, TIniPersistent& Obj);
  // Writes every stored member, also those equal to their default; raises
  // EIniFileError when the file cannot be written.
  static void Save(const QString& FileName, const TIniPersistent& Obj);

  // The conversions, one member at a time.
  static bool TextToValue(const TIniProperty& Property, const QString& Text, QVariant& Value);
  static QString ValueToText(const TIniProperty& Property, const QVariant& Value);
};
