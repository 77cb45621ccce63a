// Method references that can be compared: an object and one of its member
// functions (or a plain function with a data pointer). Handler chains add and
// remove them by identity, so the same pair can be added twice and removed
// once, as with the original method pointers.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class TInkMethod {
 public:
  TInkMethod() = default;

  template <typename C>
  TInkMethod(C* Object, void (C::*Member)(Args...)) : fData(Object) {
    static_assert(sizeof(Member) <= sizeof(fKey), "member pointer too large");
    std::memcpy(fKey.data(), &Member, sizeof(Member));
    fCode = [Object, Member](Args... a) { (Object->*Member)(std::forward<Args>(a)...); };
  }

  TInkMethod(void* Data, void (*Function)(void* Data, Args...)) : fData(Data) {
    std::memcpy(fKey.data(), &Function, sizeof(Function));
    fCode = [Data, Function](Args... a) { Function(Data, std::forward<Args>(a)...); };
  }

  bool IsAssigned() const { return static_cast<bool>(fCode); }
  const void* Data() const { return fData; }
  void operator()(Args... a) const { fCode(std::forward<Args>(a)...); }
  // The same object with the same function.
  bool operator==(const TInkMethod& o) const { return fData == o.fData && fKey == o.fKey; }

 private:
  const void* fData = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> fKey{};
  std::function<void(Args...)> fCode;
};

// An ordered list of method references; Remove drops the last added equal one.
template <typename... Args>
class TMethodList {
 public:
  using Method = TInkMethod<Args...>;
  void Add(const Method& aHandler) { fData.push_back(aHandler); }
  void Remove(const Method& aHandler) {
    for (auto i = fData.size(); i-- > 0;) {
      if (fData[i] == aHandler) {
        fData.erase(fData.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  const Method& GetItem(int Index) const { return fData.at(static_cast<size_t>(Index)); }
  int Count() const { return static_cast<int>(fData.size()); }
  // A copy to run over, so handlers may add or remove entries while it runs.
  std::vector<Method> Snapshot() const { return fData; }

 private:
  std::vector<Method> fData;
};
