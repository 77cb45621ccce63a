#pragma once
// One background execution: the work runs on its own thread and touches
// nothing but what it captured; completion is posted to the owner's thread.
#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace oradb {

class OraJob {
public:
  OraJob() = default;
  ~OraJob() { Join(); }
  OraJob(const OraJob&) = delete;
  OraJob& operator=(const OraJob&) = delete;

  // Runs work on a new thread; afterwards onDone is queued to context's thread.
  void Start(std::function<void()> work, QObject* context, std::function<void()> onDone) {
    Join();
    FDone = false;
    FError = nullptr;
    FThread = std::thread([this, work = std::move(work), context, onDone = std::move(onDone)] {
      try {
        work();
      } catch (...) {
        FError = std::current_exception();
      }
      FDone = true;
      QMetaObject::invokeMethod(context, onDone, Qt::QueuedConnection);
    });
  }
  bool Running() const { return FThread.joinable(); }
  bool Done() const { return FDone; }
  // Waits for the thread; its error, if any, stays in Error().
  void Join() {
    if (FThread.joinable()) FThread.join();
  }
  std::exception_ptr Error() const { return FError; }

private:
  std::thread FThread;
  std::atomic<bool> FDone{false};
  std::exception_ptr FError;
};

}  // namespace oradb
