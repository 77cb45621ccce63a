/*
 * Rejects any assignment that a derived class has not handled by overriding Assign.
 */
#include "editor/InkPersistent.h"

void TInkPersistent::Assign(const TInkPersistent& Source) {
  throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                          .arg(QLatin1String(Source.ClassName()), QLatin1String(ClassName())));
}
