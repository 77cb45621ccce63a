#pragma once
// The functions a user's SQL may call: the ones the engine defines for the
// Oracle dialect (its built-ins and helpers, registered on each connection)
// and those of the engine's own library that the server has under the same
// name with the same meaning (ABS, SUBSTR, COUNT, ...). Everything else the
// library carries (its version and option probes, blob makers, tokenizer
// pointers, JSON, date helpers) is not a function of the server: a call is
// refused as the server refuses an unknown function.
#include <QSet>
#include <QString>

#include <sqlite3.h>

namespace oradb {

class CallableFunctions {
public:
  // What the connection knows before the engine registers its functions
  // (the library's extensions register some of their own at open).
  void NoteBefore(sqlite3* db);
  // Everything registered since NoteBefore is the engine's.
  void NoteAfter(sqlite3* db);
  // name in any letter case.
  bool Allows(const QString& name) const;

private:
  QSet<QString> FBefore, FEngine;
};

}  // namespace oradb
