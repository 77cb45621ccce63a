/*
 * Translates between colour texts and TColor values through one table, which is searched from the
 * top in both directions. Reading tries the names first, then hexadecimal after "$" or "0x", then
 * decimal. Writing takes the first entry with an equal value and otherwise prints hexadecimal that
 * the reader accepts again. The list of names comes from the same table, so reordering the table
 * reorders that list.
 */
#include "controls/ColorNames.h"

#include "editor/InkColors.h"

namespace {

struct TColorName {
  const char* Name;
  TColor Color;
};

// Combines the system colour marker with an index, so Sys(5) is the value behind "clWindow".
constexpr TColor Sys(int Index) { return clSystemColor | Index; }

// Standard, extended and system colours, in the order a colour box lists them.
constexpr TColorName KColorNames[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clScrollBar", Sys(0)}, {"clBackground", Sys(1)}, {"clActiveCaption", Sys(2)},
    {"clInactiveCaption", Sys(3)}, {"clMenu", Sys(4)}, {"clWindow", Sys(5)}, {"clWindowFrame", Sys(6)},
    {"clMenuText", Sys(7)}, {"clWindowText", Sys(8)}, {"clCaptionText", Sys(9)},
    {"clActiveBorder", Sys(10)}, {"clInactiveBorder", Sys(11)}, {"clAppWorkSpace", Sys(12)},
    {"clHighlight", Sys(13)}, {"clHighlightText", Sys(14)}, {"clBtnFace", Sys(15)},
    {"clBtnShadow", Sys(16)}, {"clGrayText", Sys(17)}, {"clBtnText", Sys(18)},
    {"clInactiveCaptionText", Sys(19)}, {"clBtnHighlight", Sys(20)}, {"cl3DDkShadow", Sys(21)},
    {"cl3DLight", Sys(22)}, {"clInfoText", Sys(23)}, {"clInfoBk", Sys(24)},
    {"clHotLight", Sys(26)}, {"clGradientActiveCaption", Sys(27)},
    {"clGradientInactiveCaption", Sys(28)}, {"clMenuHighlight", Sys(29)}, {"clMenuBar", Sys(30)},
    {"clNone", clNone}, {"clDefault", clDefault},
};

}  // namespace

std::optional<TColor> StringToColor(const QString& Name) {
  const QString T = Name.trimmed();
  for (const TColorName& C : KColorNames)
    if (T.compare(QLatin1String(C.Name), Qt::CaseInsensitive) == 0) return C.Color;
  bool Ok = false;
  qlonglong V = 0;
  if (T.startsWith(u'$')) V = T.mid(1).toLongLong(&Ok, 16);
  else if (T.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) V = T.mid(2).toLongLong(&Ok, 16);
  else V = T.toLongLong(&Ok, 10);
  // The 64-bit value admits both signed and unsigned 32-bit notation: "-1" and "4294967295" both
  // pass and end up as the same 32 bits.
  if (!Ok || V < INT32_MIN || V > UINT32_MAX) return std::nullopt;
  return TColor(std::uint32_t(V));
}

QString ColorToString(TColor Color) {
  for (const TColorName& C : KColorNames)
    if (C.Color == Color) return QLatin1String(C.Name);
  // Padded to eight digits without a sign: 0x123456 becomes "$00123456".
  return QStringLiteral("$%1").arg(std::uint32_t(Color), 8, 16, QLatin1Char('0')).toUpper();
}

QStringList ColorNames() {
  QStringList R;
  // clNone and clDefault convert in both directions but are not offered for choice.
  for (const TColorName& C : KColorNames)
    if (C.Color != clNone && C.Color != clDefault) R << QLatin1String(C.Name);
  return R;
}
