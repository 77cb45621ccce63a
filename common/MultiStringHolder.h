#pragma once
// A component that holds named lists of strings (the text catalogues). Item
// names are trimmed, unique and matched without regard to the case of A-Z.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

class EVXMultiStringHolderException : public std::runtime_error {
 public:
  explicit EVXMultiStringHolderException(const QString& Message);
};

class TVXMultiStringHolderCollection;

class TVXMultiStringHolderCollectionItem {
 public:
  explicit TVXMultiStringHolderCollectionItem(TVXMultiStringHolderCollection* Collection)
      : FCollection(Collection) {}

  const QString& Name() const { return FName; }
  // Trims the text; an empty result clears the name. A name that any item
  // (this one included) already has raises EVXMultiStringHolderException.
  void SetName(const QString& Value);
  QStringList& Strings() { return FStrings; }
  const QStringList& Strings() const { return FStrings; }
  QString DisplayName() const;  // the name, or "(unnamed)"

 private:
  TVXMultiStringHolderCollection* FCollection;
  QString FName;
  QStringList FStrings;
};

class TVXMultiStringHolderCollection {
 public:
  int Count() const { return int(FItems.size()); }
  TVXMultiStringHolderCollectionItem* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
  TVXMultiStringHolderCollectionItem* Add();
  // Adds an item at the end, then moves it to Index.
  TVXMultiStringHolderCollectionItem* Insert(int Index);
  bool DoesNameExist(const QString& Name) const;
  void Clear() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<TVXMultiStringHolderCollectionItem>> FItems;
};

class TVXMultiStringHolder : public QObject {
 public:
  explicit TVXMultiStringHolder(QObject* Owner = nullptr) : QObject(Owner) {}

  TVXMultiStringHolderCollection& MultipleStrings() { return FMultipleStrings; }
  const TVXMultiStringHolderCollection& MultipleStrings() const { return FMultipleStrings; }

  // The first item of that name; raises EVXMultiStringHolderException when none.
  TVXMultiStringHolderCollectionItem* GetItemByName(const QString& Name) const;
  QStringList GetStringsByName(const QString& Name) const { return GetItemByName(Name)->Strings(); }

 private:
  TVXMultiStringHolderCollection FMultipleStrings;
};

// Equal without regard to the case of the letters A to Z.
bool SameTextASCII(const QString& A, const QString& B);
