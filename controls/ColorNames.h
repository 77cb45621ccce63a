#pragma once
// Colour names as the settings store them ("clYellow", "clBtnFace", or a
// "$00BBGGRR" hexadecimal value) and back.

#include "editor/highlight/InkStyleTypes.h"

#include <QString>
#include <QStringList>

#include <optional>

// The colour a name stands for; nothing for a text that names no colour.
std::optional<TColor> StringToColor(const QString& Name);
// The name of a colour: its "cl" name when it has one, else "$00BBGGRR".
QString ColorToString(TColor Color);
// The names a colour box offers, in order: standard, extended, then system colours.
QStringList ColorNames();
