/*
 * Holds the colour and style flags of one highlighted element and turns them into HTML or RTF
 * markup. Colours come in as text through HtmlColorToColor and go out through ColorToHtml, both
 * searching the same name table. The start and end strings are built from the current fields, so a
 * pair fits together only if nothing changes between the two calls. Foreground and styles can be
 * stored in an ini section under keys built from fName, and a change of colour is reported through
 * fOnChange.
 */
#include "core/HighlighterAttributes.h"

#include <cstdio>
#include <string>

#include "core/LzMemIniFile.h"
#include "core/LzText.h"

namespace {

// Colour numbers hold red in the low byte: a table written as 0xRRGGBB is turned round here.
constexpr TLzColor Rgb(uint32_t rrggbb)
{
    // Red and blue swap places while green already sits in the middle byte: 0xFF8C00 (darkorange)
    // becomes 0x008CFF.
    return static_cast<TLzColor>(((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16));
}

// Names must be lower case, because HtmlColorToColor lowers its text before comparing. Order
// matters where two names share a value: aqua stands before cyan and fuchsia before magenta, so
// ColorToHtml answers aqua and fuchsia.
const TLzNamedColour kNamedColours[] = {
    {u"aliceblue", Rgb(0xF0F8FF)},         {u"antiquewhite", Rgb(0xFAEBD7)},
    {u"aqua", Rgb(0x00FFFF)},              {u"aquamarine", Rgb(0x7FFFD4)},
    {u"azure", Rgb(0xF0FFFF)},             {u"beige", Rgb(0xF5F5DC)},
    {u"bisque", Rgb(0xFFE4C4)},            {u"black", Rgb(0x000000)},
    {u"blanchedalmond", Rgb(0xFFEBCD)},    {u"blue", Rgb(0x0000FF)},
    {u"blueviolet", Rgb(0x8A2BE2)},        {u"brown", Rgb(0xA52A2A)},
    {u"burlywood", Rgb(0xDEB887)},         {u"cadetblue", Rgb(0x5F9EA0)},
    {u"chartreuse", Rgb(0x7FFF00)},        {u"chocolate", Rgb(0xD2691E)},
    {u"coral", Rgb(0xFF7F50)},             {u"cornflowerblue", Rgb(0x6495ED)},
    {u"cornsilk", Rgb(0xFFF8DC)},          {u"crimson", Rgb(0xDC143C)},
    {u"cyan", Rgb(0x00FFFF)},              {u"darkblue", Rgb(0x00008B)},
    {u"darkcyan", Rgb(0x008B8B)},          {u"darkgoldenrod", Rgb(0xB8860B)},
    {u"darkgray", Rgb(0xA9A9A9)},          {u"darkgreen", Rgb(0x006400)},
    {u"darkkhaki", Rgb(0xBDB76B)},         {u"darkmagenta", Rgb(0x8B008B)},
    {u"darkolivegreen", Rgb(0x556B2F)},    {u"darkorange", Rgb(0xFF8C00)},
    {u"darkorchid", Rgb(0x9932CC)},        {u"darkred", Rgb(0x8B0000)},
    {u"darksalmon", Rgb(0xE9967A)},        {u"darkseagreen", Rgb(0x8FBC8F)},
    {u"darkslateblue", Rgb(0x483D8B)},     {u"darkslategray", Rgb(0x2F4F4F)},
    {u"darkturquoise", Rgb(0x00CED1)},     {u"darkviolet", Rgb(0x9400D3)},
    {u"deeppink", Rgb(0xFF1493)},          {u"deepskyblue", Rgb(0x00BFFF)},
    {u"dimgray", Rgb(0x696969)},           {u"dodgerblue", Rgb(0x1E90FF)},
    {u"firebrick", Rgb(0xB22222)},         {u"floralwhite", Rgb(0xFFFAF0)},
    {u"forestgreen", Rgb(0x228B22)},       {u"fuchsia", Rgb(0xFF00FF)},
    {u"gainsboro", Rgb(0xDCDCDC)},         {u"ghostwhite", Rgb(0xF8F8FF)},
    {u"gold", Rgb(0xFFD700)},              {u"goldenrod", Rgb(0xDAA520)},
    {u"gray", Rgb(0x808080)},              {u"green", Rgb(0x008000)},
    {u"greenyellow", Rgb(0xADFF2F)},       {u"honeydew", Rgb(0xF0FFF0)},
    {u"hotpink", Rgb(0xFF69B4)},           {u"indianred", Rgb(0xCD5C5C)},
    {u"indigo", Rgb(0x4B0082)},            {u"ivory", Rgb(0xFFFFF0)},
    {u"khaki", Rgb(0xF0E68C)},             {u"lavender", Rgb(0xE6E6FA)},
    {u"lavenderblush", Rgb(0xFFF0F5)},     {u"lawngreen", Rgb(0x7CFC00)},
    {u"lemonchiffon", Rgb(0xFFFACD)},      {u"lightblue", Rgb(0xADD8E6)},
    {u"lightcoral", Rgb(0xF08080)},        {u"lightcyan", Rgb(0xE0FFFF)},
    {u"lightgoldenrodyellow", Rgb(0xFAFAD2)}, {u"lightgreen", Rgb(0x90EE90)},
    {u"lightgrey", Rgb(0xD3D3D3)},         {u"lightpink", Rgb(0xFFB6C1)},
    {u"lightsalmon", Rgb(0xFFA07A)},       {u"lightseagreen", Rgb(0x20B2AA)},
    {u"lightskyblue", Rgb(0x87CEFA)},      {u"lightslategray", Rgb(0x778899)},
    {u"lightsteelblue", Rgb(0xB0C4DE)},    {u"lightyellow", Rgb(0xFFFFE0)},
    {u"lime", Rgb(0x00FF00)},              {u"limegreen", Rgb(0x32CD32)},
    {u"linen", Rgb(0xFAF0E6)},             {u"magenta", Rgb(0xFF00FF)},
    {u"maroon", Rgb(0x800000)},            {u"mediumaquamarine", Rgb(0x66CDAA)},
    {u"mediumblue", Rgb(0x0000CD)},        {u"mediumorchid", Rgb(0xBA55D3)},
    {u"mediumpurple", Rgb(0x9370DB)},      {u"mediumseagreen", Rgb(0x3CB371)},
    {u"mediumslateblue", Rgb(0x7B68EE)},   {u"mediumspringgreen", Rgb(0x00FA9A)},
    {u"mediumturquoise", Rgb(0x48D1CC)},   {u"mediumvioletred", Rgb(0xC71585)},
    {u"midnightblue", Rgb(0x191970)},      {u"mintcream", Rgb(0xF5FFFA)},
    {u"mistyrose", Rgb(0xFFE4E1)},         {u"moccasin", Rgb(0xFFE4B5)},
    {u"navajowhite", Rgb(0xFFDEAD)},       {u"navy", Rgb(0x000080)},
    {u"oldlace", Rgb(0xFDF5E6)},           {u"olive", Rgb(0x808000)},
    {u"olivedrab", Rgb(0x6B8E23)},         {u"orange", Rgb(0xFFA500)},
    {u"orangered", Rgb(0xFF4500)},         {u"orchid", Rgb(0xDA70D6)},
    {u"palegoldenrod", Rgb(0xEEE8AA)},     {u"palegreen", Rgb(0x98FB98)},
    {u"paleturquoise", Rgb(0xAFEEEE)},     {u"palevioletred", Rgb(0xDB7093)},
    {u"papayawhip", Rgb(0xFFEFD5)},        {u"peachpuff", Rgb(0xFFDAB9)},
    {u"peru", Rgb(0xCD853F)},              {u"pink", Rgb(0xFFC0CB)},
    {u"plum", Rgb(0xDDA0DD)},              {u"powderblue", Rgb(0xB0E0E6)},
    {u"purple", Rgb(0x800080)},            {u"red", Rgb(0xFF0000)},
    {u"rosybrown", Rgb(0xBC8F8F)},         {u"royalblue", Rgb(0x4169E1)},
    {u"saddlebrown", Rgb(0x8B4513)},       {u"salmon", Rgb(0xFA8072)},
    {u"sandybrown", Rgb(0xF4A460)},        {u"seagreen", Rgb(0x2E8B57)},
    {u"seashell", Rgb(0xFFF5EE)},          {u"sienna", Rgb(0xA0522D)},
    {u"silver", Rgb(0xC0C0C0)},            {u"skyblue", Rgb(0x87CEEB)},
    {u"slateblue", Rgb(0x6A5ACD)},         {u"slategray", Rgb(0x708090)},
    {u"snow", Rgb(0xFFFAFA)},              {u"springgreen", Rgb(0x00FF7F)},
    {u"steelblue", Rgb(0x4682B4)},         {u"tan", Rgb(0xD2B48C)},
    {u"teal", Rgb(0x008080)},              {u"thistle", Rgb(0xD8BFD8)},
    {u"tomato", Rgb(0xFF6347)},            {u"turquoise", Rgb(0x40E0D0)},
    {u"violet", Rgb(0xEE82EE)},            {u"wheat", Rgb(0xF5DEB3)},
    {u"white", Rgb(0xFFFFFF)},             {u"whitesmoke", Rgb(0xF5F5F5)},
    {u"yellow", Rgb(0xFFFF00)},            {u"yellowgreen", Rgb(0x9ACD32)},
};
// Stops the build when a row is lost or doubled; a deliberate change to the table has to change
// this number too.
static_assert(sizeof kNamedColours / sizeof kNamedColours[0] == 140);

// Widens byte by byte, which is right for ASCII only; the callers here pass nothing but hex digits
// and RTF control words.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Shared by LoadFromFile and SaveToFile; a new value would leave settings already saved under the
// old section unread.
const std::u16string kHighlighterSection = u"highlighter";

}  // namespace

// Accepts both cases and answers -1 for anything else, so callers test for a negative result
// before doing arithmetic with it.
int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Hands out the static table itself, which the caller must not free. It has no end marker, so
// count is the only bound.
const TLzNamedColour* NamedColours(int& count)
{
    count = static_cast<int>(sizeof kNamedColours / sizeof kNamedColours[0]);
    return kNamedColours;
}

std::u16string ColorToHtml(TLzColor colour)
{
    // A system colour is its desktop default; anything else that is not a red-green-blue number
    // (clNone) answers black rather than a text no browser reads.
    if (colour < 0)
        colour = ColorToRGBValue(colour);
    if (colour < 0 || colour > 0xFFFFFF)
        return u"#000000";
    // The first row with the value wins, and a name is preferred to a number: 0x0000FF gives
    // "red", while 0x030201 has no name and becomes "#010203".
    for (const TLzNamedColour& c : kNamedColours)
        if (c.colour == colour)
            return c.name;
    // Exactly room for the hash, six digits and the closing zero; the range check above keeps each
    // part to two digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return Ascii(buf);
}

// Tries six hex digits first, with or without a leading hash, and then the colour names.
// Characters after the sixth digit are ignored.
TLzColor HtmlColorToColor(const std::u16string& text)
{
    std::size_t i = !text.empty() && text[0] == u'#' ? 1 : 0;
    int parts[3] = {-1, -1, -1};
    // The bound guarantees that both digits of a pair exist. A part that is not reached or not hex
    // stays -1, which marks the number as incomplete.
    for (int p = 0; p < 3 && i + 2 <= text.size(); ++p, i += 2) {
        const int hi = HexDigitValue(text[i]);
        const int lo = HexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        parts[p] = hi * 16 + lo;
    }
    // All three parts are needed because a name may begin with hex digits: "beige" yields 0xBE for
    // the first part, stops at "ig" and goes on to the name search.
    if (parts[0] >= 0 && parts[1] >= 0 && parts[2] >= 0)
        return parts[0] + parts[1] * 256 + parts[2] * 65536;
    const std::u16string lower = LzLowerCase(text);
    for (const TLzNamedColour& c : kNamedColours)
        if (lower == c.name)
            return c.colour;
    // Unknown or empty text gives black, which the caller cannot tell from a real "black".
    return 0;
}

// Starts with no colours of its own. The element type supplies fName, the stem of the ini keys,
// and later the colour index in GetRTFStart.
TLzHighlighterAttributes::TLzHighlighterAttributes(TLzHighlightingElement psqltype) : Fsqltype(psqltype)
{
    SetBackground(clNone);
    SetForeground(clNone);
    fName = HighlightElementName(psqltype);
}

// Copies the name too, so this object then loads and saves under the ini keys of Source. Fsqltype
// and FSize stay as they were, and a difference in the name alone is not reported.
void TLzHighlighterAttributes::Assign(const TLzHighlighterAttributes& Source)
{
    fName = Source.fName;
    AssignColorAndStyle(Source);
}

void TLzHighlighterAttributes::AssignColorAndStyle(const TLzHighlighterAttributes& Source)
{
    // Has to be worked out before the fields are overwritten, or both sides would always be equal.
    const bool differs = fBackground != Source.fBackground || fForeground != Source.fForeground ||
                         FStyleBold != Source.FStyleBold || FStyleItalic != Source.FStyleItalic ||
                         FStyleUnderline != Source.FStyleUnderline || FStyleStrikeout != Source.FStyleStrikeout;
    // Written straight to the fields rather than through the setters, so a copy reports at most
    // one change, and the listener sees it complete.
    fBackground = Source.fBackground;
    fForeground = Source.fForeground;
    FStyleBold = Source.FStyleBold;
    FStyleItalic = Source.FStyleItalic;
    FStyleUnderline = Source.FStyleUnderline;
    FStyleStrikeout = Source.FStyleStrikeout;
    if (differs)
        Changed();
}

// Without a handler the change passes silently.
void TLzHighlighterAttributes::Changed()
{
    if (fOnChange)
        fOnChange(this);
}

// Setting the same value again reports nothing. The field is stored before Changed runs, so a
// handler already reads the new colour.
void TLzHighlighterAttributes::SetForeground(TLzColor v)
{
    if (fForeground == v)
        return;
    fForeground = v;
    Changed();
}

void TLzHighlighterAttributes::SetBackground(TLzColor v)
{
    if (fBackground == v)
        return;
    fBackground = v;
    Changed();
}

// Text that cannot be read sets black, not clNone.
void TLzHighlighterAttributes::SetForegroundInRGB(const std::u16string& htmlcolor)
{
    SetForeground(HtmlColorToColor(htmlcolor));
}

// Packs the four flags into one number for the ini file; SetStyleFlags is the reverse. The parts
// combine as int, hence the cast.
TLzFontStyles TLzHighlighterAttributes::StyleFlags() const
{
    return static_cast<TLzFontStyles>((FStyleBold ? fsBold : 0) | (FStyleItalic ? fsItalic : 0) |
                                      (FStyleUnderline ? fsUnderline : 0) | (FStyleStrikeout ? fsStrikeOut : 0));
}

// Replaces all four styles: a missing bit switches its style off, and other bits are ignored.
void TLzHighlighterAttributes::SetStyleFlags(int flags)
{
    SetStyleBold((flags & fsBold) != 0);
    SetStyleItalic((flags & fsItalic) != 0);
    SetStyleUnderline((flags & fsUnderline) != 0);
    SetStyleStrikeout((flags & fsStrikeOut) != 0);
}

// Leaves the background alone. The colour is set first and reports on its own, so a handler called
// at that point still sees the old styles.
void TLzHighlighterAttributes::setAttributes(TLzColor pcolor, bool pstylebold, bool pstyleitalic,
                                             bool pstyleunderline, bool pstylestrikeout)
{
    SetForeground(pcolor);
    SetStyleBold(pstylebold);
    SetStyleItalic(pstyleitalic);
    SetStyleUnderline(pstyleunderline);
    SetStyleStrikeout(pstylestrikeout);
}

void TLzHighlighterAttributes::setAttributes(const std::u16string& pcolor, bool pstylebold, bool pstyleitalic,
                                             bool pstyleunderline, bool pstylestrikeout)
{
    setAttributes(HtmlColorToColor(pcolor), pstylebold, pstyleitalic, pstyleunderline, pstylestrikeout);
}

// Passes the current values as the defaults for the two keys. The background is not read, and the
// result is true whatever the file holds.
bool TLzHighlighterAttributes::LoadFromFile(const TLzMemIniFile& Ini)
{
    SetForeground(Ini.ReadInteger(kHighlighterSection, fName + u"_Foreground", fForeground));
    SetStyleFlags(Ini.ReadInteger(kHighlighterSection, fName + u"_Style", StyleFlags()));
    return true;
}

// Writes the same two keys that LoadFromFile reads. The foreground goes out as the raw number, so
// clNone is stored as such and not as a colour.
bool TLzHighlighterAttributes::SaveToFile(TLzMemIniFile& Ini) const
{
    Ini.WriteInteger(kHighlighterSection, fName + u"_Foreground", fForeground);
    Ini.WriteInteger(kHighlighterSection, fName + u"_Style", StyleFlags());
    return true;
}

// Only ofhtml gets a styled span; every other format gets font and style tags. GetHtmlEnd makes
// the same choice, so both need the same ptype.
std::u16string TLzHighlighterAttributes::GetHtmlStart(TOutputFmt ptype) const
{
    return ptype == ofhtml ? GetHtmlSpanStart() : GetHtmlFontstart();
}

std::u16string TLzHighlighterAttributes::GetHtmlEnd(TOutputFmt ptype) const
{
    return ptype == ofhtml ? GetHtmlSpanEnd() : GetHtmlFontEnd();
}

// The span is opened even when no colour or style is set, which lets GetHtmlSpanEnd return a fixed
// text.
std::u16string TLzHighlighterAttributes::GetHtmlSpanStart() const
{
    std::u16string r = u"<span style=\"";
    if (fForeground != clNone)
        r += u"color: " + ColorToHtml(fForeground) + u"; ";
    if (FStyleBold)
        r += u"font-weight: bold; ";
    if (FStyleItalic)
        r += u"font-style: italic; ";
    if (FStyleUnderline)
        r += u"text-decoration: underline; ";
    if (FStyleStrikeout)
        r += u"text-decoration: line-through; ";
    return r + u"\">";
}

std::u16string TLzHighlighterAttributes::GetHtmlSpanEnd() const { return u"</span>"; }

// Opens a tag only for what is set, so with no colour and no style the result is empty.
std::u16string TLzHighlighterAttributes::GetHtmlFontstart() const
{
    std::u16string r;
    if (fForeground != clNone)
        r += u"<font color = \"" + ColorToHtml(fForeground) + u"\">";
    if (FStyleBold)
        r += u"<b>";
    if (FStyleItalic)
        r += u"<i>";
    if (FStyleUnderline)
        r += u"<u>";
    if (FStyleStrikeout)
        r += u"<strike>";
    return r;
}

// Tests the same fields as GetHtmlFontstart, so each opened tag gets its closing one. The font tag
// was opened first and is closed last.
std::u16string TLzHighlighterAttributes::GetHtmlFontEnd() const
{
    std::u16string r;
    if (FStyleBold)
        r += u"</b>";
    if (FStyleItalic)
        r += u"</i>";
    if (FStyleUnderline)
        r += u"</u>";
    if (FStyleStrikeout)
        r += u"</strike>";
    if (fForeground != clNone)
        r += u"</font>";
    return r;
}

// Begins with plain, which resets the character formatting left by the previous element. The fs
// control word counts half points, hence FSize * 2, and cf is one above the element type because
// entry 0 of an RTF colour table is usually the default colour. Bold at size 10 for type 0 gives
// "\plain \f0\b\fs20\cf1 ", whose last space ends the control word. The colour comes from the
// document's colour table, which must follow the order of the element types; fForeground is not
// used here.
std::u16string TLzHighlighterAttributes::GetRTFStart(TOutputFmt) const
{
    std::string styles;
    if (FStyleBold)
        styles += "\\b";
    if (FStyleItalic)
        styles += "\\i";
    if (FStyleUnderline)
        styles += "\\ul";
    if (FStyleStrikeout)
        styles += "\\strike";
    return Ascii("\\plain \\f0" + styles + "\\fs" + std::to_string(FSize * 2) + "\\cf" +
                 std::to_string(static_cast<int>(Fsqltype) + 1) + " ");
}

// Nothing to close: the next GetRTFStart resets the formatting itself.
std::u16string TLzHighlighterAttributes::GetRTFEnd(TOutputFmt) const { return {}; }
