// The 34 highlight elements of the markup output (HTML and RTF) and TLzHighlighterAttributes,
// the colour, font and styles of one element with the start and end markup it gives a token.
// The options object owns one attribute object per element (TLzFmtOpt::HighlightingElements).
//
// Colours are numbers with red in bits 0..7, green in 8..15 and blue in 16..23; clNone means
// "no colour" and leaves the colour out of the markup.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/LzTypes.h"

class TLzMemIniFile;

enum TLzHighlightingElement : uint8_t {
    sfkIdentifer,
    sfkNumber,
    sfkSymbol,
    sfkFunction,
    sfkBuiltInFunction,
    sfkDatatype,
    sfkParameter,
    sfksqlvar,
    sfkStandardkeyword,
    sfkSQString,
    sfkDQString,
    sfkComment_dh,
    sfkComment_ss,
    sfkopenbracket,
    sfkclosebracket,
    sfkMssqlsystemvar,
    sfkOraclerem,
    sfkOraclesqlplus,
    sfkOracleexception,
    sfkOraclepackage,
    sfkOraclecommand,
    sfkbindvar,
    sfkVendordbkeyword,
    sfkOracleplsqlkeyword,
    sfkOracleplsqlmethod,
    sfkDelimitedIdentifier,
    sfkComment_sign,
    sfkMssqlst1,
    sfkMssqlst2,
    sfkMssqlst3,
    sfkSybasesystemobj,
    sfkSybasest,
    sfkSybaseglobalvar,
    sfkUserCustomized
};
inline constexpr int kHighlightingElementCount = sfkUserCustomized + 1;

using TLzColor = int32_t;
inline constexpr TLzColor clNone = 0x1FFFFFFF;

// Font styles as a set of flags; the numbers are those of the style key of the option files.
enum TLzFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TLzFontStyles = uint8_t;

// "#RRGGBB" or a colour keyword (the first one of the named colour table with that value);
// "#000000" for anything that is not a colour.
std::u16string ColorToHtml(TLzColor colour);
// "#RRGGBB" (the "#" may be left out) or a colour keyword in any case; black for anything else.
TLzColor HtmlColorToColor(const std::u16string& text);
// The named colour table: the CSS colour keywords in alphabetical order, "gray" spelled so
// throughout except for "lightgrey".
struct TLzNamedColour {
    const char16_t* name;
    TLzColor colour;
};
const TLzNamedColour* NamedColours(int& count);
// The value of a hexadecimal digit in either case, or -1.
int HexDigitValue(char16_t c);

class TLzHighlighterAttributes {
public:
    explicit TLzHighlighterAttributes(TLzHighlightingElement psqltype);

    // Copies the name, then the colours and styles.
    void Assign(const TLzHighlighterAttributes& Source);
    // Copies background, foreground and the four styles; one Changed call when any differed.
    void AssignColorAndStyle(const TLzHighlighterAttributes& Source);
    void Changed();

    TLzHighlightingElement sqltype() const { return Fsqltype; }
    void Setsqltype(TLzHighlightingElement v) { Fsqltype = v; }
    const std::u16string& Name() const { return fName; }
    const std::u16string& fontname() const { return Ffontname; }
    void Setfontname(const std::u16string& v) { Ffontname = v; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TLzColor Foreground() const { return fForeground; }
    TLzColor Background() const { return fBackground; }
    // The published foreground is stored only when it differs from this reference value.
    TLzColor ForegroundDefault() const { return fForegroundDefault; }
    TLzColor BackgroundDefault() const { return fBackgroundDefault; }
    void SetForeground(TLzColor v);
    void SetBackground(TLzColor v);
    void SetForegroundInRGB(const std::u16string& htmlcolor);
    bool StyleBold() const { return FStyleBold; }
    bool StyleItalic() const { return FStyleItalic; }
    bool StyleUnderline() const { return FStyleUnderline; }
    bool StyleStrikeout() const { return FStyleStrikeout; }
    void SetStyleBold(bool v) { FStyleBold = v; }
    void SetStyleItalic(bool v) { FStyleItalic = v; }
    void SetStyleUnderline(bool v) { FStyleUnderline = v; }
    void SetStyleStrikeout(bool v) { FStyleStrikeout = v; }
    TLzFontStyles Styles() const { return StyleFlags(); }
    // 1 bold, 2 italic, 4 underline, 8 strikeout, added.
    TLzFontStyles StyleFlags() const;
    void SetStyleFlags(int flags);

    void setAttributes(TLzColor pcolor, bool pstylebold, bool pstyleitalic, bool pstyleunderline,
                       bool pstylestrikeout);
    void setAttributes(const std::u16string& pcolor, bool pstylebold, bool pstyleitalic, bool pstyleunderline,
                       bool pstylestrikeout);

    // Section "highlighter": Name + "_Foreground" and Name + "_Style". Both answer true.
    bool LoadFromFile(const TLzMemIniFile& Ini);
    bool SaveToFile(TLzMemIniFile& Ini) const;

    std::u16string GetHtmlStart(TOutputFmt ptype) const;
    std::u16string GetHtmlEnd(TOutputFmt ptype) const;
    std::u16string GetHtmlSpanStart() const;
    std::u16string GetHtmlSpanEnd() const;
    std::u16string GetHtmlFontstart() const;
    std::u16string GetHtmlFontEnd() const;
    std::u16string GetRTFStart(TOutputFmt ptype) const;
    std::u16string GetRTFEnd(TOutputFmt ptype) const;

    // Told of every change through Changed; nothing in the library listens.
    std::function<void(TLzHighlighterAttributes*)> fOnChange;

private:
    TLzColor fBackground = clNone;
    TLzColor fBackgroundDefault = 0;
    TLzColor fForeground = clNone;
    TLzColor fForegroundDefault = 0;
    std::u16string fName;
    int FSize = 10;
    TLzHighlightingElement Fsqltype;
    std::u16string Ffontname = u"Courier New";
    bool FStyleBold = false;
    bool FStyleStrikeout = false;
    bool FStyleItalic = false;
    bool FStyleUnderline = false;
};
