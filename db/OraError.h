#pragma once
// Oracle-style errors raised by the access layer: a numeric code, the full
// "ORA-nnnnn: ..." message and the 0-based character offset of the error in
// the statement text as the user wrote it (0 when it is not known).
#include <QString>

#include <stdexcept>

namespace oradb {

class EOraError : public std::runtime_error {
public:
  EOraError(int code, const QString& text, int offset = 0);

  int ErrorCode() const { return FErrorCode; }
  // The whole message, "ORA-01017: invalid username/password; logon denied".
  const QString& Message() const { return FMessage; }
  int ErrorOffset() const { return FErrorOffset; }
  void SetErrorOffset(int offset) { FErrorOffset = offset; }

  // "ORA-00942" for 942.
  static QString CodeText(int code);

private:
  int FErrorCode;
  QString FMessage;
  int FErrorOffset;
};

// The server's message for a code, as SQLERRM(code) reads it: the text after
// "ORA-nnnnn: " of the errors whose wording is fixed (no names filled in);
// empty for a code the engine has no wording of.
QString ServerMessageText(int code);

// Errors of the access classes themselves (not of the server): a dataset
// used in the wrong state, a parameter that does not exist, ...
class EDatabaseError : public std::runtime_error {
public:
  explicit EDatabaseError(const QString& message)
      : std::runtime_error(message.toStdString()), FMessage(message) {}
  const QString& Message() const { return FMessage; }

private:
  QString FMessage;
};

// A silent abort: the user cancelled (the connect dialog), or an error
// handler chose not to raise the error. Callers treat it as "nothing done".
class EAbort : public std::runtime_error {
public:
  EAbort() : std::runtime_error("Operation aborted") {}
};

// Codes the layer raises in more than one place.
enum OraCode : int {
  oraUniqueViolated = 1,
  oraResourceBusy = 54,
  oraInvalidSql = 900,
  oraInvalidIdentifier = 904,
  oraMissingExpression = 936,
  oraNotProperlyEnded = 933,
  oraTableNotFound = 942,
  oraNameInUse = 955,
  oraCannotInsertNull = 1400,
  oraUserCancel = 1013,
  oraLogonDenied = 1017,
  oraInsufficientPrivileges = 1031,
  oraNotConnected = 3114,
  oraNestingTooDeep = 3001,  // "unimplemented feature": the engine's bound on nesting
  oraRecursiveSqlLevels = 36,
  oraNoRowid = 1445,
  oraInvalidNumber = 1722,
  oraDateFormat = 1821,
  oraDateFormatTwice = 1810,
  oraNotValidMonth = 1843,
  oraDayOfMonth = 1847,
  oraLiteralMismatch = 1861,
  oraTooManyLinks = 2020,
  oraSequenceMissing = 2289,
  oraCheckViolated = 2290,
  oraParentMissing = 2291,
  oraChildFound = 2292,
  oraCurrvalUndefined = 8002,
  oraSequenceLimit = 8004,
  oraTnsUnresolved = 12154,
  oraSidUnknown = 12505,
  oraServiceUnknown = 12514,
  oraHostUnknown = 12545,
  oraInternal = 600,
};

}  // namespace oradb
