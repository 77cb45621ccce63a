#pragma once
// Saved passwords live in the desktop secret store, never in a file. When no
// store is reachable nothing is saved and the password is asked for at
// connect time.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TPasswordStore {
 public:
  virtual ~TPasswordStore() = default;
  // False when the store cannot be reached (the caller then asks the user).
  virtual bool Write(const QString& Key, const QString& Password) = 0;
  virtual std::optional<QString> Read(const QString& Key) = 0;
  virtual void Remove(const QString& Key) = 0;
};

// The store in use: the desktop secret store unless another was set.
TPasswordStore& PasswordStore();
// Replaces the store (tests use an in-memory one); nullptr restores the default.
void SetPasswordStore(std::unique_ptr<TPasswordStore> Store);

// Asks the user for the password of a connection (nothing when cancelled).
using TPasswordPrompt = std::function<std::optional<QString>(const QString& Connection)>;
std::optional<QString> AskPassword(const QString& Connection);
// Replaces the question (tests answer it); an empty prompt restores the dialog.
void SetPasswordPrompt(TPasswordPrompt Prompt);
