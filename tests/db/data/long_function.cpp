// Input for the function-length check: with a limit of 4 lines, only Long is over it.
#include <string>

struct Shape {
  int Short() const { return 1; }
  std::string Long(int n) const {
    std::string s = "{";  // a brace in a text does not count
    for (int i = 0; i < n; ++i) {
      s += '}';
    }
    return s;
  }
};

auto table = [] { return 0; };
