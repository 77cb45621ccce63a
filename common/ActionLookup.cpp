/*
 * Looks actions up by name in a hash, with nullptr or an exception for a miss.
 */
#include "common/ActionLookup.h"

#include <QObject>

#include <stdexcept>

QAction* FindActionByName(const QHash<QString, QAction*>& Actions, const QString& Name) { return Actions.value(Name); }

QAction* ActionByName(const QHash<QString, QAction*>& Actions, const QString& Name, const QObject* Owner) {
  // A name stored with a null action counts as missing too, so the caller never receives nullptr.
  if (QAction* A = Actions.value(Name)) return A;
  const QString Of = Owner && !Owner->objectName().isEmpty() ? Owner->objectName() : QStringLiteral("the window");
  throw std::invalid_argument(QStringLiteral("There is no action \"%1\" in %2.").arg(Name, Of).toStdString());
}
