// Chains that broadcast one notification to several listeners, in the order
// they were added. An exception from a listener goes to the chain's exception
// handler, which decides whether the remaining listeners still run; without a
// handler it passes on to the caller.
#pragma once

#include "editor/InkMethod.h"
#include "editor/InkTypes.h"

#include <exception>
#include <functional>

class QObject;
class TInkMethodChain;

// The exception handler, called with the chain as Sender: DoContinue starts
// True; set it False to stop the chain.
using TInkExceptionEvent = std::function<void(TInkMethodChain* Sender, const std::exception& E, bool& DoContinue)>;

class EInkMethodChain : public EInkError {
 public:
  using EInkError::EInkError;
};

class TInkMethodChain {
 public:
  virtual ~TInkMethodChain() = default;
  void Fire();
  TInkExceptionEvent ExceptionHandler;

 protected:
  virtual int EntryCount() const = 0;
  // Invokes entry Index of a snapshot taken when Fire started.
  virtual void BeginFire() = 0;
  virtual void Invoke(int Index) = 0;
  virtual void EndFire() = 0;
  virtual const char* ClassName() const = 0;
  // Whether to continue after E; rethrows when there is no handler.
  virtual bool DoHandleException(const std::exception& E);
};

class TInkNotifyEventChain : public TInkMethodChain {
 public:
  using TNotifyEvent = TInkMethod<QObject*>;
  explicit TInkNotifyEventChain(QObject* Sender = nullptr) : fSender(Sender) {}
  static TInkNotifyEventChain* CreateEx(QObject* Sender) { return new TInkNotifyEventChain(Sender); }

  void Add(const TNotifyEvent& AEvent) { fList.Add(AEvent); }
  void Remove(const TNotifyEvent& AEvent);  // every equal entry, searching from the end
  int Count() const { return fList.Count(); }
  QObject* Sender() const { return fSender; }
  void SetSender(QObject* Value) { fSender = Value; }

 protected:
  int EntryCount() const override { return static_cast<int>(fRunning.size()); }
  void BeginFire() override { fRunning = fList.Snapshot(); }
  void Invoke(int Index) override { fRunning[static_cast<size_t>(Index)](fSender); }
  void EndFire() override { fRunning.clear(); }
  const char* ClassName() const override { return "TInkNotifyEventChain"; }

 private:
  QObject* fSender;
  TMethodList<QObject*> fList;
  std::vector<TNotifyEvent> fRunning;
};
