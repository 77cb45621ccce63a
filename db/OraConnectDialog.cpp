/*
 * Keeps one process-wide map from dialog class names to factory functions, guarded by a mutex, and
 * runs the factory that a connect dialog names. Execute needs the name registered beforehand and
 * throws EDatabaseError otherwise. The server enumerator passes its questions on to the Oracle
 * driver and the list of homes.
 */
#include "db/OraConnectDialog.h"

#include "db/OraDriver.h"
#include "db/OraServer.h"
#include "db/OraSession.h"

#include <map>
#include <mutex>

namespace oradb {
namespace {

std::mutex gMutex;
// Built on the first call, so a registration made from another file's static initializer finds a
// ready map. Callers hold gMutex.
std::map<QString, TConnectDialog::Factory>& registry() {
  static std::map<QString, TConnectDialog::Factory> r;
  return r;
}

}  // namespace

TOraSession* TConnectDialog::Session() const { return static_cast<TOraSession*>(FSession.data()); }

void TConnectDialog::SetSession(TOraSession* session) { FSession = session; }

bool TConnectDialog::Execute() {
  // Copied out under the lock but called after it is released, so a running dialog can itself use
  // the registry without deadlocking.
  Factory factory;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = registry().find(FDialogClass);
    if (it == registry().end())
      throw EDatabaseError(QStringLiteral("Connect dialog class %1 is not registered").arg(FDialogClass));
    factory = it->second;
  }
  return factory(this) && Session() && Session()->Connected();
}

void TConnectDialog::RegisterDialogClass(const QString& name, Factory factory) {
  std::lock_guard<std::mutex> lock(gMutex);
  registry()[name] = std::move(factory);
}

void TConnectDialog::UnregisterDialogClass(const QString& name) {
  std::lock_guard<std::mutex> lock(gMutex);
  registry().erase(name);
}

bool TConnectDialog::IsRegistered(const QString& name) {
  std::lock_guard<std::mutex> lock(gMutex);
  return registry().count(name) > 0;
}

void TOraServerEnumerator::GetServerList(QStringList& list) const {
  list = OraDriver::Default().ServerList(HomeName);
}

QStringList TOraServerEnumerator::HomeNames() { return OraHomes::Names(); }

QString TOraServerEnumerator::TnsNamesFile() const { return OraDriver::Default().TnsNamesFile(HomeName); }

}  // namespace oradb
