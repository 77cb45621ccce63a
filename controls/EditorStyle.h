#pragma once
// Editor, gutter and selection colours for the active style: under the
// platform look a gradient gutter in the system colours, under a custom style
// the style sheet's edit and panel colours (taken from the application palette).

class TCustomInkEdit;

void UpdateInkEditStyle(TCustomInkEdit* Editor);
// The same for the options dialog's font preview, where a navy or black
// editor gets a white base text colour; repaints the editor.
void UpdateDocumentEditorStyle(TCustomInkEdit* Editor);

#include <QFont>
#include <QString>

// Family at PointSize when it is installed and fixed-pitch, else the
// system's fixed-pitch font at that size.
QFont FixedPitchFont(const QString& Family, int PointSize);
