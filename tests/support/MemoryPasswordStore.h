#pragma once
// A secret store that keeps passwords in memory, for tests that connect.
#include "connections/PasswordStore.h"

#include <QHash>
#include <QString>

#include <optional>

struct TMemoryPasswordStore : TPasswordStore {
  QHash<QString, QString> Values;
  bool Write(const QString& Key, const QString& Password) override {
    Values.insert(Key, Password);
    return true;
  }
  std::optional<QString> Read(const QString& Key) override {
    if (!Values.contains(Key)) return std::nullopt;
    return Values.value(Key);
  }
  void Remove(const QString& Key) override { Values.remove(Key); }
};
