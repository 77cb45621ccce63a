// Colour helpers of the editor's option objects: the system colours they use
// as defaults, their RGB value, and the lightness arithmetic on a 0..100 scale
// that derives the folding bar colours.
#pragma once

#include "editor/highlight/InkStyleTypes.h"

// System colours beyond window and window text (0xFF000000 plus the index).
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clInfoBk = clSystemColor | 24;

// The RGB value of a colour as a BGR integer: system colours from the
// application palette when there is a GUI application, else the usual light
// defaults; clNone and clDefault stay as they are.
TColor InkColorToRGB(TColor Color);

struct THSLColor {
  int Hue = 0;         // degrees
  int Saturation = 0;  // percent
  int Lightness = 0;   // percent
  bool operator==(const THSLColor&) const = default;
};

THSLColor ColorToHSL(TColor Color);
TColor HSLToColor(const THSLColor& HSL);
// The colour with its lightness raised (or lowered) by Points, hue and
// saturation kept; the lightness stays within 0..100.
TColor LighterColor(TColor Color, int Points);
TColor DarkerColor(TColor Color, int Points);
