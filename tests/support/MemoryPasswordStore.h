#pragma once
// A password store in memory for tests that connect without the desktop's secret store.

#include "connections/PasswordStore.h"

#include <QHash>

struct TMemoryStore : TPasswordStore {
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
