#pragma once
// What the dialog tests share: expected texts written as lines joined by the
// dialogs' CR LF, and readable texts in failure messages.
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <ostream>

inline void PrintTo(const QString& S, std::ostream* Os) { *Os << '"' << S.toStdString() << '"'; }

inline QString Lines(std::initializer_list<const char*> L) {
  QStringList Out;
  for (const char* S : L) Out << QString::fromUtf8(S);
  return Out.join(QStringLiteral("\r\n"));
}
