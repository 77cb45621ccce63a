// Base of the editor's option objects: a change event that the owning editor
// hooks, and Assign between objects of the same class.
#pragma once

#include "editor/InkTypes.h"

#include <functional>

// Raised when an object cannot be assigned from another.
class EConvertError : public EInkError {
 public:
  using EInkError::EInkError;
};

class TInkPersistent {
 public:
  virtual ~TInkPersistent() = default;
  // The base assignment: raises EConvertError "Cannot assign a <source class>
  // to a <this class>".
  virtual void Assign(const TInkPersistent& Source);
  virtual const char* ClassName() const = 0;

  std::function<void(TInkPersistent* Sender)> OnChange;

 protected:
  TInkPersistent() = default;
  TInkPersistent(const TInkPersistent&) = delete;
  TInkPersistent& operator=(const TInkPersistent&) = delete;
  void Changed() {
    if (OnChange) OnChange(this);
  }
  // Stores the value and notifies, only on a real change.
  template <typename T, typename V>
  void SetProp(T& Field, const V& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }
};
