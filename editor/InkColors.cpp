/*
 * Turns editor colours into plain BGR integers and shifts their lightness. LighterColor and
 * DarkerColor go through InkColorToRGB, ColorToHSL and HSLToColor, so a system colour comes out as
 * a fixed value that no longer follows the palette. The whole-number percent scale is coarse, and
 * even a shift of 0 can change a colour slightly.
 */
#include "editor/InkColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// Red sits in the lowest byte: 0xD77800 is red 0, green 120, blue 215.
int Red(TColor c) { return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFF); }
int Green(TColor c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFF); }
int Blue(TColor c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFF); }
TColor Rgb(int r, int g, int b) {
  return static_cast<TColor>(static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
                             (static_cast<std::uint32_t>(b) << 16));
}

struct SystemColour {
  int index;
  QPalette::ColorRole role;
  TColor fallback;
};

// The fallbacks are in BGR order as well, so 0xE1FFFF is full red and green with blue 0xE1.
constexpr SystemColour kSystemColours[] = {
    {5, QPalette::Base, 0xFFFFFF},           {8, QPalette::Text, 0x000000},
    {13, QPalette::Highlight, 0xD77800},     {14, QPalette::HighlightedText, 0xFFFFFF},
    {15, QPalette::Button, 0xF0F0F0},        {16, QPalette::Dark, 0xA0A0A0},
    {18, QPalette::ButtonText, 0x000000},    {20, QPalette::Light, 0xFFFFFF},
    {23, QPalette::ToolTipText, 0x000000},   {24, QPalette::ToolTipBase, 0xE1FFFF},
};

}  // namespace

TColor InkColorToRGB(TColor Color) {
  // Tested first so that these two markers come back unaltered instead of being masked or looked
  // up.
  if (Color == clNone || Color == clDefault) return Color;
  if ((Color & clSystemColor) != clSystemColor) return Color & 0xFFFFFF;
  const int index = Color & 0xFF;
  for (const auto& s : kSystemColours) {
    if (s.index != index) continue;
    // The cast gives null both without an application object and with a console-only one, and then
    // the fallback is used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      const QColor c = QGuiApplication::palette().color(s.role);
      return Rgb(c.red(), c.green(), c.blue());
    }
    return s.fallback;
  }
  return 0xF0F0F0;  // another system colour: the usual face grey
}

THSLColor ColorToHSL(TColor Color) {
  const TColor rgb = InkColorToRGB(Color);
  const int r = Red(rgb), g = Green(rgb), b = Blue(rgb);
  const int mn = std::min({r, g, b});
  const int mx = std::max({r, g, b});
  THSLColor hsl;
  hsl.Lightness = (mn + mx) * 100 / 510;
  // Greys leave with hue and saturation 0, which also keeps the divisions below from dividing by
  // zero.
  if (mn == mx) return hsl;
  const int sum = mn + mx;
  // For red 0, green 120, blue 215 the lightness is 42 and the saturation 21500 / 215 = 100; the
  // hue is 240 - 33.5, rounded to 207.
  hsl.Saturation = (mx - mn) * 100 / (hsl.Lightness > 50 ? 510 - sum : sum);
  const double d = 60.0 / (mx - mn);
  double h = 0;
  if (r == mx) {
    h = d * (g - b);
    if (h < 0) h += 360;
  } else if (g == mx) {
    h = d * (b - r) + 120;
  } else {
    h = d * (r - g) + 240;
  }
  hsl.Hue = static_cast<int>(std::lround(h));
  return hsl;
}

TColor HSLToColor(const THSLColor& HSL) {
  const double l = std::clamp(HSL.Lightness, 0, 100) / 100.0;
  const double s = std::clamp(HSL.Saturation, 0, 100) / 100.0;
  if (HSL.Saturation <= 0) {
    // A face grey of 240 has lightness 94; made 20 points darker it is 74, which gives 189 here.
    const int v = static_cast<int>(std::lround(HSL.Lightness * 2.55));
    return Rgb(std::clamp(v, 0, 255), std::clamp(v, 0, 255), std::clamp(v, 0, 255));
  }
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  // Wraps any hue into 0..359: -30 becomes 330, and the 360 that rounding in ColorToHSL can
  // produce becomes 0.
  const double h = (((HSL.Hue % 360) + 360) % 360) / 360.0;
  auto channel = [p, q](double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    double v = p;
    if (t < 1.0 / 6)
      v = p + (q - p) * 6 * t;
    else if (t < 0.5)
      v = q;
    else if (t < 2.0 / 3)
      v = p + (q - p) * (2.0 / 3 - t) * 6;
    // Rounds up, but the tiny subtraction keeps floating-point noise just above a whole number
    // from adding 1.
    return std::clamp(static_cast<int>(std::ceil(v * 255 - 1e-9)), 0, 255);
  };
  return Rgb(channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3));
}

TColor LighterColor(TColor Color, int Points) {
  THSLColor hsl = ColorToHSL(Color);
  hsl.Lightness = std::clamp(hsl.Lightness + Points, 0, 100);
  return HSLToColor(hsl);
}

TColor DarkerColor(TColor Color, int Points) { return LighterColor(Color, -Points); }
