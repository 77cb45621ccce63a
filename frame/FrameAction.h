#pragma once
// The main window's actions as features name them: one enumerator per entry
// of the action list (frame/FrameActions.def), in list order. A feature asks
// the frame for an action by enumerator, so a misspelt name fails to compile
// instead of finding nothing at run time.

#include <QString>
#include <QStringList>

#include <optional>

enum class TFrameAction : int {
#define QUILLET_ACTION(Name, Caption, Shortcuts, Image, Hint, Tag) Name,
#include "frame/FrameActions.def"
#undef QUILLET_ACTION
};

// The number of actions in the list.
int FrameActionCount();
// The action's object name, e.g. "FileNewAction".
QString FrameActionName(TFrameAction Action);
// The action of an object name; none for a name the list does not hold
// (a stored tool bar may name an action of an older version).
std::optional<TFrameAction> FrameActionByName(const QString& Name);

// The SQL editor pages' default tool bar: action names and "-" dividers.
QStringList DefaultToolBarItems();
