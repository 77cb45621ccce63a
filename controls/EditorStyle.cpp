/*
 * Derives editor, gutter, selection and right edge colours from the application palette, by one of
 * two routes depending on whether a custom style is enabled. Both update functions apply the base
 * colours first and then read the editor's colour back to work out the gutter, so that order must
 * stay. The palette is read at the time of the call, so a later style change shows after another
 * call. Choosing a fixed-pitch font is independent of all this.
 */
#include "controls/EditorStyle.h"

#include "controls/StyleUtils.h"
#include "editor/InkGutter.h"
#include "editor/InkEditOptions.h"
#include "editor/widget/InkEdit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>

namespace {

TColor PaletteColor(QPalette::ColorRole Role) { return QColorToTColor(QApplication::palette().color(Role)); }

// Plain sum of the three channels, from 0 for black to 765 for white.
int Lightness(TColor C) {
  const QColor Q = TColorToQColor(C);
  return Q.red() + Q.green() + Q.blue();
}

// The base text colour the gutter numbers are derived from.
TColor BaseTextColor(TColor EditColor) {
  // Under a custom style an edit colour above 500 counts as light: white (765) takes the window
  // text colour, while a grey of 100 per channel (300) takes the edit text colour.
  if (StyleEnabled() && Lightness(EditColor) > 500) return PaletteColor(QPalette::WindowText);
  return PaletteColor(QPalette::Text);
}

void ApplyStyledColors(TCustomInkEdit* Editor) {
  Editor->SetFontColor(PaletteColor(QPalette::Text));
  Editor->SetColor(PaletteColor(QPalette::Base));
  Editor->SelectedColor().SetBackground(PaletteColor(QPalette::Highlight));
  Editor->SelectedColor().SetForeground(PaletteColor(QPalette::HighlightedText));
  Editor->Gutter().SetBorderColor(PaletteColor(QPalette::Base));
  Editor->Gutter().SetBookmarkPanelColor(PaletteColor(QPalette::Window));
  Editor->RightEdge().SetColor(PaletteColor(QPalette::Window));
}

void ApplyPlatformColors(TCustomInkEdit* Editor) {
  Editor->Gutter().SetGradient(true);
  Editor->Gutter().SetFontColor(PaletteColor(QPalette::WindowText));
  Editor->Gutter().SetGradientStartColor(PaletteColor(QPalette::Base));
  Editor->Gutter().SetGradientEndColor(PaletteColor(QPalette::Button));
  Editor->Gutter().SetBorderColor(PaletteColor(QPalette::Base));
  Editor->Gutter().SetColor(PaletteColor(QPalette::Button));
  Editor->SetColor(PaletteColor(QPalette::Base));
}

}  // namespace

void UpdateInkEditStyle(TCustomInkEdit* Editor) {
  if (!Editor) return;
  // Switched off for both routes first; the platform route turns the gradient on again.
  Editor->Gutter().SetGradient(false);
  Editor->Gutter().SetBorderStyle(gbsNone);
  if (!StyleEnabled()) {
    ApplyPlatformColors(Editor);
    return;
  }
  // Must come before BaseTextColor, which judges the background that is set here.
  ApplyStyledColors(Editor);
  const TColor Text = BaseTextColor(Editor->Color());
  Editor->Gutter().SetFontColor(QColorToTColor(LightenColor(TColorToQColor(Text), 0.2)));
  // Compares by value to see which text colour was chosen. With the window text colour the gutter
  // gets a lightened edit colour, otherwise the edit colour itself.
  Editor->Gutter().SetColor(Text == PaletteColor(QPalette::WindowText) && StyleEnabled()
                                ? QColorToTColor(LightenColor(TColorToQColor(Editor->Color()), 0.2))
                                : Editor->Color());
}

void UpdateDocumentEditorStyle(TCustomInkEdit* Editor) {
  if (!Editor) return;
  Editor->Gutter().SetBorderStyle(gbsNone);
  if (StyleEnabled()) ApplyStyledColors(Editor);
  else ApplyPlatformColors(Editor);
  const TColor Edit = Editor->Color();
  // Exact matches count here; a nearly black background still goes through BaseTextColor.
  const bool Dark = Edit == clNavy || Edit == clBlack;
  const TColor Text = Dark ? clWhite : BaseTextColor(Edit);
  // The gutter numbers follow the text colour, also without a style.
  Editor->Gutter().SetFontColor(QColorToTColor(LightenColor(TColorToQColor(Text), 0.2)));
  // Without a style the gutter keeps the button colour from ApplyPlatformColors.
  if (StyleEnabled())
    Editor->Gutter().SetColor(Text == PaletteColor(QPalette::WindowText)
                                  ? QColorToTColor(LightenColor(TColorToQColor(Edit), 0.2))
                                  : Edit);
  Editor->viewport()->update();
}

QFont FixedPitchFont(const QString& Family, int PointSize) {
  QFont F(Family, PointSize);
  // QFontInfo describes the font that was really matched, not the one requested, so a missing
  // family replaced by a proportional one is caught too.
  if (!QFontInfo(F).fixedPitch()) {
    F = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system font arrives with its own size, so the requested one is set again.
    F.setPointSize(PointSize);
  }
  return F;
}
