#include "db/OraError.h"

namespace oradb {

EOraError::EOraError(int code, const QString& text, int offset)
    : std::runtime_error((CodeText(code) + QStringLiteral(": ") + text).toStdString()),
      FErrorCode(code),
      FMessage(CodeText(code) + QStringLiteral(": ") + text),
      FErrorOffset(offset) {}

QString EOraError::CodeText(int code) {
  return QStringLiteral("ORA-%1").arg(code, 5, 10, QLatin1Char('0'));
}

}  // namespace oradb
