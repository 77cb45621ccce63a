#pragma once
// The program's visual styles: the plain platform look is the style named
// "Windows"; any other style is a Qt style sheet ("<name>.qss") from the
// "Styles" folder beside the executable. These routines keep the active
// style's name and adapt what a style sheet does not reach by itself.

#include <QColor>
#include <QString>

class TDialog;

// The name of the active style ("Windows" when none was loaded).
QString ActiveStyleName();
// True when a style other than the platform look is active.
bool StyleEnabled();
// Makes Name the active style; "Windows" (any empty name too) drops the style
// sheet. Other names load "<Styles>/<Name>.qss"; false when that file cannot be read.
bool SetActiveStyle(const QString& Name);
// Loads a style sheet file and makes it active under its base name; false
// when the file cannot be read.
bool LoadStyleFile(const QString& FileName);
// The folder of style files beside the executable, with a trailing "/".
QString StylesFolder();
// The style's name a style file carries: its file name without the extension.
QString StyleNameOfFile(const QString& FileName);
// True when the file looks like a usable style sheet (readable, not empty).
bool IsValidStyleFile(const QString& FileName);

// Every channel moves toward 225 by Factor, rounded half to even, kept in 0..255.
QColor LightenColor(const QColor& Color, double Factor);
// The right padding of panels that hold editors: 3 under "Windows", else 2 on
// a light panel colour (lightness above 500), else 1.
int GetStyledRightPadding();
// Resets a dialog to its designed size, 10 pixels wider under a custom style.
void SetStyledFormSize(TDialog* Dialog);
