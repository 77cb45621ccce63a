#pragma once
// A list of tokens whose reads outside it see an end mark instead of memory.
// The engine's readers look ahead and behind freely (t[k + 2], t[k - 1]), and
// an unfinished statement ("... GROUP BY", "... ORDER SIBLINGS") ends right
// where they look: the mark answers every such look with "nothing here" (a
// blank token, of a kind no reader looks for, at the edge of the list), so the
// reader goes on to the error the statement deserves. A write to the mark is
// lost. T provides `static T EdgeMark(const T* edge, bool before)`: the mark
// next to the first token (before) or after the last one; edge is null for an
// empty list.
#include <cstddef>
#include <vector>

namespace oradb {

template <class T>
class TokenList : public std::vector<T> {
public:
  using std::vector<T>::vector;
  TokenList() = default;
  TokenList(const std::vector<T>& v) : std::vector<T>(v) {}
  TokenList(std::vector<T>&& v) : std::vector<T>(std::move(v)) {}

  const T& operator[](std::ptrdiff_t i) const { return inside(i) ? this->data()[i] : mark(i); }
  T& operator[](std::ptrdiff_t i) { return inside(i) ? this->data()[i] : mark(i); }

private:
  bool inside(std::ptrdiff_t i) const { return i >= 0 && i < std::ptrdiff_t(this->size()); }
  T& mark(std::ptrdiff_t i) const {
    thread_local T end = T::EdgeMark(nullptr, false);
    end = T::EdgeMark(this->empty() ? nullptr : i < 0 ? &this->front() : &this->back(), i < 0);
    return end;
  }
};

}  // namespace oradb
