#pragma once
// Size and place of a tool window in the ini file: section Prefix + "Size"
// (keys "Width", "Height"; default half the screen) and Prefix + "Position"
// ("Left", "Top"; default centred), the left edge kept inside the work areas.

#include <QString>

class QWidget;

void RestoreToolWindowPlace(QWidget* Window, const QString& Prefix);
// Written only while the window is in its normal state.
void WriteToolWindowPlace(QWidget* Window, const QString& Prefix);
