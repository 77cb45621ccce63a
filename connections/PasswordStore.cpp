/*
 * Keeps passwords behind a replaceable store and asks for them through a replaceable prompt. Both
 * replacements sit in function-local statics that the getters and setters share. In a build
 * without the keychain library the default store fails each write and finds nothing on each read,
 * which sends callers to AskPassword.
 */
#include "connections/PasswordStore.h"

#include "common/MessageDialogs.h"

#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>

#ifdef QUILLET_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace {

const QString KService = QStringLiteral("Quillet");

class TKeychainStore : public TPasswordStore {
 public:
  bool Write(const QString& Key, const QString& Password) override {
#ifdef QUILLET_HAVE_KEYCHAIN
    QKeychain::WritePasswordJob Job(KService);
    // The job lives on the stack, so it must not delete itself when it finishes; the read also
    // needs it alive afterwards to fetch the text.
    Job.setAutoDelete(false);
    Job.setKey(Key);
    Job.setTextData(Password);
    return Run(Job);
#else
    (void)Key;
    (void)Password;
    return false;
#endif
  }
  std::optional<QString> Read(const QString& Key) override {
#ifdef QUILLET_HAVE_KEYCHAIN
    QKeychain::ReadPasswordJob Job(KService);
    Job.setAutoDelete(false);
    Job.setKey(Key);
    if (!Run(Job)) return std::nullopt;
    return Job.textData();
#else
    (void)Key;
    return std::nullopt;
#endif
  }
  void Remove(const QString& Key) override {
#ifdef QUILLET_HAVE_KEYCHAIN
    QKeychain::DeletePasswordJob Job(KService);
    Job.setAutoDelete(false);
    Job.setKey(Key);
    Run(Job);
#else
    (void)Key;
#endif
  }

 private:
#ifdef QUILLET_HAVE_KEYCHAIN
  // Makes the asynchronous job look synchronous by spinning a local event loop. The quit
  // connection is made before start, so the finish signal is not missed. Other events are still
  // handled during the wait.
  static bool Run(QKeychain::Job& Job) {
    QEventLoop Loop;
    QObject::connect(&Job, &QKeychain::Job::finished, &Loop, &QEventLoop::quit);
    Job.start();
    Loop.exec();
    return Job.error() == QKeychain::NoError;
  }
#endif
};

std::unique_ptr<TPasswordStore>& Store() {
  static std::unique_ptr<TPasswordStore> S;
  return S;
}

TPasswordPrompt& Prompt() {
  static TPasswordPrompt P;
  return P;
}

}  // namespace

TPasswordStore& PasswordStore() {
  if (!Store()) Store() = std::make_unique<TKeychainStore>();
  return *Store();
}

// Destroys the previous store, so a reference obtained earlier from PasswordStore must not be used
// after this call.
void SetPasswordStore(std::unique_ptr<TPasswordStore> S) { Store() = std::move(S); }

std::optional<QString> AskPassword(const QString& Connection) {
  if (Prompt()) return Prompt()(Connection);
  bool Ok = false;
  const QString Password = QInputDialog::getText(MainWindowForDialogs(), QStringLiteral("Password"),
                                                 QStringLiteral("Password for %1:").arg(Connection),
                                                 QLineEdit::Password, QString(), &Ok);
  // Cancel gives no value, whereas OK on an empty field gives an empty password.
  if (!Ok) return std::nullopt;
  return Password;
}

void SetPasswordPrompt(TPasswordPrompt P) { Prompt() = std::move(P); }
