// A formatting library for tests: answers "formatted:" + the text and records
// which buffer came back through FreeAString.
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
char16_t* LastAnswer = nullptr;
char16_t* LastFreed = nullptr;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) char16_t* FormatSQL(const char16_t* Text, int32_t) {
  const char16_t Prefix[] = u"formatted:";
  size_t N = 0;
  while (Text[N]) ++N;
  const size_t P = sizeof(Prefix) / sizeof(char16_t) - 1;
  auto* Answer = new char16_t[P + N + 1];
  std::memcpy(Answer, Prefix, P * sizeof(char16_t));
  std::memcpy(Answer + P, Text, (N + 1) * sizeof(char16_t));
  LastAnswer = Answer;
  return Answer;
}

__attribute__((visibility("default"))) void FreeAString(char16_t* Buffer) {
  LastFreed = Buffer;
  // The library is unloaded after each call: the finding goes where the host can read it.
  setenv("FAKE_TIDEWELL_FREED", LastFreed && LastFreed == LastAnswer ? "1" : "0", 1);
  delete[] Buffer;
}
}
