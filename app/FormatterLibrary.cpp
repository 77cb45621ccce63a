#include "FormatterLibrary.h"

#include "common/FileUtils.h"
#include "common/MessageDialogs.h"

#include <QLibrary>

namespace {
using TFormatSQL = char16_t* (*)(const char16_t*, int32_t);
using TFreeAString = void (*)(char16_t*);
constexpr int32_t KVendorOracle = 1;
}  // namespace

std::optional<QString> FormatSQLText(const QString& Text) {
  return FormatSQLTextWith(GetFormatterLibraryFilename(), Text);
}

std::optional<QString> FormatSQLTextWith(const QString& LibraryPath, const QString& Text) {
  QLibrary Library(LibraryPath);
  if (!Library.load()) {
    ShowErrorMessage(QStringLiteral("DLL load failure"));
    return std::nullopt;
  }
  auto FormatSQL = reinterpret_cast<TFormatSQL>(Library.resolve("FormatSQL"));
  auto FreeAString = reinterpret_cast<TFreeAString>(Library.resolve("FreeAString"));
  std::optional<QString> Result;
  char16_t* Answer = nullptr;
  // The buffer goes back to the library and the library is unloaded whatever happens.
  struct TRelease {
    QLibrary& Library;
    TFreeAString& Free;
    char16_t*& Buffer;
    ~TRelease() {
      if (Free) Free(Buffer);
      Library.unload();
    }
  } Release{Library, FreeAString, Answer};
  if (FormatSQL) {
    const std::u16string Input = Text.toStdU16String();
    Answer = FormatSQL(Input.c_str(), KVendorOracle);
    if (Answer) Result = QString::fromUtf16(Answer);
    else Result = QString();
  }
  return Result;
}
