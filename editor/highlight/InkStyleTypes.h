#pragma once

// Colours and font styles as the highlighters store them: a colour is a BGR
// integer (red in the low byte), a system colour (high byte 0xFF, low byte the
// system colour index) or one of the two markers clNone ("no colour of its
// own") and clDefault. Conversion to QColor happens only when painting.

#include "editor/InkTypes.h"

#include <QColor>

#include <cstdint>

using TColor = std::int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours: 0xFF000000 plus the system colour index.
inline constexpr TColor clSystemColor = TColor(0xFF000000u);
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;

// A colour for painting: BGR values as they are, system colours from the
// application palette (window and window text, falling back to white and
// black); clNone and clDefault give an invalid QColor ("use the surrounding one").
QColor TColorToQColor(TColor Color);
// The BGR integer of an RGB colour.
TColor QColorToTColor(const QColor& Color);

enum TFontStyle : std::uint8_t { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3 };
using TFontStyles = TInkSet<TFontStyle>;
