#pragma once
// Actions looked up by their component names. Action answers the action or
// raises: a name no action carries is a fault of the program, reported as an
// error instead of being used as a null action. FindAction is for names that
// come from outside (settings, tool-bar lists) and answers nullptr.

#include <QHash>
#include <QString>

class QAction;
class QObject;

QAction* FindActionByName(const QHash<QString, QAction*>& Actions, const QString& Name);
// Raises std::invalid_argument naming the action and its owner.
QAction* ActionByName(const QHash<QString, QAction*>& Actions, const QString& Name, const QObject* Owner);
