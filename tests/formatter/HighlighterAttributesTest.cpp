// Highlight elements: their default colours and styles, the markup each gives, the colour texts,
// the blanks and tabs of the markup formats and the element keys of an option file.
#include <gtest/gtest.h>

#include <string>

#include "core/FmtOpt.h"
#include "core/HighlighterAttributes.h"
#include "core/LzMemIniFile.h"
#include "core/TokenTextEmitter.h"

// Restores the global options whatever a test changed.
class HighlightOptions : public ::testing::Test {
protected:
    // The options object is shared by the whole test program, so it is reset before each test as
    // well as after. That way a test does not depend on what ran earlier.
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }
};

namespace {

// Narrows each 16-bit unit to one byte, which is correct only for ASCII. The element names, font
// name and colour texts passed here stay within that range.
std::string Utf8Of(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// One expected row per element. The styles field is a set of bits, so several styles would be
// joined with |, and 0 means none.
struct ElementDefault {
    TLzHighlightingElement element;
    const char* name;
    const char* colour;  // as ColorToHtml writes it
    TLzFontStyles styles;
};

// Rows are looked up by their element value, so their order does not matter.
const ElementDefault kDefaults[] = {
    {sfkIdentifer, "Identifer", "maroon", 0},
    {sfkNumber, "Number", "black", 0},
    {sfkSymbol, "Symbol", "silver", 0},
    {sfkFunction, "Function", "#FF0080", fsBold},
    {sfkBuiltInFunction, "BuiltInFunction", "fuchsia", fsItalic},
    {sfkDatatype, "Datatype", "black", fsItalic},
    {sfkParameter, "Parameter", "maroon", 0},
    {sfksqlvar, "sqlvar", "#8000FF", 0},
    {sfkStandardkeyword, "Standardkeyword", "blue", 0},
    {sfkSQString, "SQString", "red", 0},
    {sfkDQString, "DQString", "red", 0},
    {sfkComment_dh, "Comment_dh", "green", fsItalic},
    {sfkComment_ss, "Comment_ss", "green", fsItalic},
    {sfkopenbracket, "openbracket", "maroon", 0},
    {sfkclosebracket, "closebracket", "maroon", 0},
    {sfkMssqlsystemvar, "Mssqlsystemvar", "fuchsia", fsItalic},
    {sfkOraclerem, "Oraclerem", "maroon", 0},
    {sfkOraclesqlplus, "Oraclesqlplus", "maroon", 0},
    {sfkOracleexception, "Oracleexception", "maroon", fsItalic},
    {sfkOraclepackage, "Oraclepackage", "maroon", fsBold},
    {sfkOraclecommand, "Oraclecommand", "maroon", 0},
    {sfkbindvar, "bindvar", "maroon", 0},
    {sfkVendordbkeyword, "Vendordbkeyword", "blue", 0},
    {sfkOracleplsqlkeyword, "Oracleplsqlkeyword", "maroon", 0},
    {sfkOracleplsqlmethod, "Oracleplsqlmethod", "maroon", 0},
    {sfkDelimitedIdentifier, "DelimitedIdentifier", "maroon", 0},
    {sfkComment_sign, "Comment_sign", "green", fsItalic},
    {sfkMssqlst1, "Mssqlst1", "#8000FF", 0},
    {sfkMssqlst2, "Mssqlst2", "#8000FF", 0},
    {sfkMssqlst3, "Mssqlst3", "#8000FF", 0},
    {sfkSybasesystemobj, "Sybasesystemobj", "maroon", 0},
    {sfkSybasest, "Sybasest", "maroon", 0},
    {sfkSybaseglobalvar, "Sybaseglobalvar", "maroon", 0},
    {sfkUserCustomized, "UserCustomized", "maroon", 0},
};
// Adding an element without a row here stops the build instead of leaving that element untested.
static_assert(sizeof kDefaults / sizeof kDefaults[0] == kHighlightingElementCount);

}  // namespace

TEST(HighlighterAttributes, EveryElementStartsWithItsDefaultColourStyleAndFont)
{
    // A local object is used rather than the shared one, so the result shows what construction
    // alone sets up.
    TLzFmtOpt options(nullptr);
    EXPECT_FALSE(options.Dirty);
    for (const ElementDefault& d : kDefaults) {
        const TLzHighlighterAttributes* a = options.HighlightingElements(d.element);
        // Adds the element's name to any failure reported in this turn of the loop, since the
        // checks below would otherwise not say which row failed.
        SCOPED_TRACE(d.name);
        EXPECT_EQ(a->sqltype(), d.element);
        EXPECT_EQ(Utf8Of(a->Name()), d.name);
        EXPECT_EQ(Utf8Of(ColorToHtml(a->Foreground())), d.colour);
        EXPECT_EQ(a->StyleFlags(), d.styles);
        EXPECT_EQ(a->Background(), clNone);
        EXPECT_EQ(a->Size(), 10);
        EXPECT_EQ(Utf8Of(a->fontname()), "Courier New");
    }
}

// An element made on its own does not get the colours that the options object gives to its
// elements. With nothing to say, the span form still writes a tag with an empty style, while the
// font form writes no tags at all, neither opening nor closing.
TEST(HighlighterAttributes, ANewElementHasNoColourAndNoStyle)
{
    const TLzHighlighterAttributes a(sfkNumber);
    EXPECT_EQ(a.Foreground(), clNone);
    EXPECT_EQ(a.Background(), clNone);
    EXPECT_EQ(a.StyleFlags(), 0);
    EXPECT_EQ(a.Name(), u"Number");
    EXPECT_EQ(a.GetHtmlSpanStart(), u"<span style=\"\">");
    EXPECT_EQ(a.GetHtmlFontstart(), u"");
    EXPECT_EQ(a.GetHtmlFontEnd(), u"");
}

TEST_F(HighlightOptions, SpanAndFontMarkupFollowColourAndStyles)
{
    const auto* identifier = GlobalFmtOpt->HighlightingElements(sfkIdentifer);
    EXPECT_EQ(identifier->GetHtmlStart(ofhtml), u"<span style=\"color: maroon; \">");
    EXPECT_EQ(identifier->GetHtmlEnd(ofhtml), u"</span>");
    // The stored colour 0x8000FF has no name, so the markup carries the hexadecimal form, followed
    // by the bold entry.
    const auto* function = GlobalFmtOpt->HighlightingElements(sfkFunction);
    EXPECT_EQ(function->GetHtmlStart(ofhtml), u"<span style=\"color: #FF0080; font-weight: bold; \">");
    const auto* comment = GlobalFmtOpt->HighlightingElements(sfkComment_dh);
    EXPECT_EQ(comment->GetHtmlStart(ofhtml2), u"<font color = \"green\"><i>");
    EXPECT_EQ(comment->GetHtmlEnd(ofhtmlkeeplayout2), u"</i></font>");
    // Only ofhtml itself takes spans; the other span-group formats still take font tags here.
    EXPECT_EQ(comment->GetHtmlStart(ofhtmlkeeplayout), u"<font color = \"green\"><i>");

    TLzHighlighterAttributes all(sfkUserCustomized);
    // The four flags stand for bold, italic, underline and strikeout, in that order. With all of
    // them set, the span shows the fixed order of its entries, with underline and strikeout as two
    // separate text-decoration entries.
    all.setAttributes(u"#102030", true, true, true, true);
    EXPECT_EQ(all.GetHtmlSpanStart(), u"<span style=\"color: #102030; font-weight: bold; font-style: italic; "
                                      u"text-decoration: underline; text-decoration: line-through; \">");
    // Closing tags in the order they were opened, not reversed.
    EXPECT_EQ(all.GetHtmlFontstart(), u"<font color = \"#102030\"><b><i><u><strike>");
    EXPECT_EQ(all.GetHtmlFontEnd(), u"</b></i></u></strike></font>");

    // Without a colour the font tag is left out on both sides, so the opening and closing markup
    // still match.
    TLzHighlighterAttributes boldOnly(sfkNumber);
    boldOnly.SetStyleBold(true);
    EXPECT_EQ(boldOnly.GetHtmlFontstart(), u"<b>");
    EXPECT_EQ(boldOnly.GetHtmlFontEnd(), u"</b>");
    EXPECT_EQ(boldOnly.GetHtmlSpanStart(), u"<span style=\"font-weight: bold; \">");
}

// RTF gives font sizes in half points, so size 10 is written as fs20 and size 12 as fs24. The
// closing text is empty because each start begins with \plain, which resets the character
// formatting left by the previous element.
TEST_F(HighlightOptions, RtfStartNamesStylesSizeAndColourIndex)
{
    const auto* keyword = GlobalFmtOpt->HighlightingElements(sfkStandardkeyword);
    EXPECT_EQ(keyword->GetRTFStart(ofrtf), u"\\plain \\f0\\fs20\\cf9 ");
    EXPECT_EQ(keyword->GetRTFEnd(ofrtf), u"");
    TLzHighlighterAttributes all(sfkIdentifer);
    // Colour 0 is black, which is written as index 1, where the blue of the keyword above is index
    // 9. The style words come between the font and the size.
    all.setAttributes(0, true, true, true, true);
    all.SetSize(12);
    EXPECT_EQ(all.GetRTFStart(ofrtfkeeplayout), u"\\plain \\f0\\b\\i\\ul\\strike\\fs24\\cf1 ");
}

TEST(HighlighterAttributes, ColourTextsBothWays)
{
    // Colours are stored with blue in the high byte and red in the low one. The value 0x8000FF
    // therefore has red FF, green 00 and blue 80, and is written as #FF0080.
    struct ToText {
        TLzColor colour;
        const char* text;
    };
    const ToText toText[] = {
        {0xFFFF00, "aqua"},      // red 0, green 255, blue 255: aqua comes before cyan
        {0xFF00FF, "fuchsia"},   // before magenta
        {0xD3D3D3, "lightgrey"}, // the one grey spelled so
        {0x808080, "gray"},
        {0x8000FF, "#FF0080"},   // no name: red, green, blue in hexadecimal
        {clNone, "#000000"},     // not a colour
        {static_cast<TLzColor>(0x80000005), "white"},  // the window colour of the desktop defaults
    };
    for (const ToText& c : toText)
        EXPECT_EQ(Utf8Of(ColorToHtml(c.colour)), c.text);

    struct FromText {
        const char16_t* text;
        TLzColor colour;
    };
    // The leading # is optional, and names and hexadecimal digits are read without regard to case.
    // Text that cannot be read gives 0, the same value as black, so a caller cannot tell the two
    // apart. The digits come in red, green, blue order and are swapped for storage: 0000FF becomes
    // 0xFF0000.
    const FromText fromText[] = {
        {u"#0000FF", 0xFF0000}, {u"0000FF", 0xFF0000}, {u"Navy", 0x800000}, {u"#ff0080", 0x8000FF},
        {u"beige", 0xDCF5F5},   {u"LightGrey", 0xD3D3D3}, {u"lightgray", 0}, {u"no such colour", 0},
        {u"#12", 0},            {u"", 0},
    };
    for (const FromText& c : fromText)
        EXPECT_EQ(HtmlColorToColor(c.text), c.colour) << Utf8Of(c.text);
}

TEST(HighlighterAttributes, NamedColourTableIsTheSortedKeywordList)
{
    int count = 0;
    const TLzNamedColour* table = NamedColours(count);
    // Stops the test on a wrong count, because the lines below index the table by it.
    ASSERT_EQ(count, 140);
    EXPECT_EQ(std::u16string(table[0].name), u"aliceblue");
    EXPECT_EQ(std::u16string(table[count - 1].name), u"yellowgreen");
    // The comparison is strict, so it also proves that no name appears twice.
    for (int i = 1; i < count; ++i)
        EXPECT_LT(std::u16string(table[i - 1].name), std::u16string(table[i].name));
    // The round trip goes from name to colour. The other way would not work for every entry, as
    // aqua and cyan share one colour and only aqua is ever written.
    for (int i = 0; i < count; ++i) {
        const std::u16string name = table[i].name;
        EXPECT_TRUE(name.find(u"grey") == std::u16string::npos || name == u"lightgrey") << Utf8Of(name);
        EXPECT_NE(name, u"lightgray");
        // Every name reads back as its own colour.
        EXPECT_EQ(HtmlColorToColor(name), table[i].colour) << Utf8Of(name);
    }
}

TEST(HighlighterAttributes, ChangesAreToldOnceAndOnlyWhenSomethingDiffers)
{
    TLzHighlighterAttributes source(sfkNumber);
    source.setAttributes(u"red", true, false, true, false);
    TLzHighlighterAttributes target(sfkSymbol);
    int told = 0;
    // Counts the notifications, so the checks can tell one call from two and from none.
    target.fOnChange = [&told](TLzHighlighterAttributes*) { ++told; };
    // Takes over the colour and two styles at once but reports a single change, and the target
    // keeps its own name.
    target.AssignColorAndStyle(source);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(target.Foreground(), source.Foreground());
    EXPECT_EQ(target.StyleFlags(), fsBold | fsUnderline);
    EXPECT_EQ(target.Name(), u"Symbol");
    target.AssignColorAndStyle(source);
    EXPECT_EQ(told, 1);
    // Unlike the call before, Assign also takes the name. Colour and styles already match by now,
    // so the count stays at 1: a different name alone is not reported.
    target.Assign(source);
    EXPECT_EQ(target.Name(), u"Number");
    EXPECT_EQ(told, 1);
    target.SetForeground(target.Foreground());
    EXPECT_EQ(told, 1);
    // The last two digits are blue, so #000001 is stored as 0x010000.
    target.SetForegroundInRGB(u"#000001");
    EXPECT_EQ(told, 2);
    EXPECT_EQ(target.Foreground(), 0x010000);
}

// The font name and size are held by each element, so the two global setters have to pass the new
// value on to all of them. Otherwise the markup would mix old and new fonts.
TEST_F(HighlightOptions, FontNameAndSizeReachEveryElement)
{
    GlobalFmtOpt->Dirty = false;
    GlobalFmtOpt->SetHighlightingFontsize(14);
    GlobalFmtOpt->SetHighlightingFontname(u"Mono");
    EXPECT_TRUE(GlobalFmtOpt->Dirty);
    for (const ElementDefault& d : kDefaults) {
        EXPECT_EQ(GlobalFmtOpt->HighlightingElements(d.element)->Size(), 14);
        EXPECT_EQ(GlobalFmtOpt->HighlightingElements(d.element)->fontname(), u"Mono");
    }
    // Size 14 falls on step 3 of the smaller scale, the same as 13.
    EXPECT_EQ(GlobalFmtOpt->HighlightingFontsize2(), 3);
    // A style that is off by default is switched on first, so the reset has to clear it as well as
    // bring the size back from 14 to 10.
    GlobalFmtOpt->HighlightingElements(sfkNumber)->SetStyleStrikeout(true);
    GlobalFmtOpt->InitDefaultConfig();
    EXPECT_EQ(GlobalFmtOpt->HighlightingElements(sfkNumber)->StyleFlags(), 0);
    EXPECT_EQ(GlobalFmtOpt->HighlightingElements(sfkComment_ss)->Size(), 10);
    EXPECT_FALSE(GlobalFmtOpt->Dirty);
}

TEST_F(HighlightOptions, BlanksAndTabsOfTheMarkupFormats)
{
    EXPECT_EQ(SpacesForOutputFmt(3, ofhtml2), u"&nbsp;&nbsp;&nbsp;");
    // Three blanks follow fs20 for a request of two: the first only ends the control word and is
    // not shown. The same rule explains the two blanks after fs16 further down, where one is asked
    // for.
    EXPECT_EQ(SpacesForOutputFmt(2, ofrtf), u"\\plain\\f0\\fs20   ");
    EXPECT_EQ(SpacesForOutputFmt(2, ofrtfkeeplayout), u"  ");
    // A count of zero or less gives an empty text, without even the RTF prefix.
    EXPECT_EQ(SpacesForOutputFmt(0, ofrtf), u"");
    EXPECT_EQ(SpacesForOutputFmt(-1, ofhtml), u"");
    // The RTF blanks take the line comment element's size.
    GlobalFmtOpt->HighlightingElements(sfkComment_dh)->SetSize(8);
    EXPECT_EQ(SpacesForOutputFmt(1, ofrtf), u"\\plain\\f0\\fs16  ");

    // The tab texts are checked after each size change, so they must follow the current size. Size
    // 0 gives an empty text in both formats.
    GlobalFmtOpt->SetTabSize(0);
    EXPECT_EQ(GlobalFmtOpt->TabHtmlStr(), u"");
    EXPECT_EQ(GlobalFmtOpt->TabRTFStr(), u"");
    GlobalFmtOpt->SetTabSize(2);
    EXPECT_EQ(GlobalFmtOpt->TabHtmlStr(), u"&nbsp;&nbsp;");
    // The input tab has a size of its own: it is set to 3 while the other tab stays at 2.
    GlobalFmtOpt->SetInputTabSize(3);
    EXPECT_EQ(GlobalFmtOpt->InputTabHtmlStr(), u"&nbsp;&nbsp;&nbsp;");
    EXPECT_EQ(GlobalFmtOpt->InputTabRTFStr(), u"   ");
    GlobalFmtOpt->SetInputTabSize(45);  // clamped
    EXPECT_EQ(GlobalFmtOpt->InputTabRTFStr().size(), 30u);
}

TEST(HighlighterAttributes, ElementKeysOfAnOptionFileRoundTrip)
{
    TLzHighlighterAttributes saved(sfkOraclepackage);
    saved.setAttributes(0x123456, false, true, true, true);
    TLzMemIniFile ini;
    // The text starts with two unrelated sections and no highlighter section, so saving has to add
    // one and leave the others as they are.
    ini.SetText(u"[main]\r\nindentlen=4\r\n\r\n[other]\r\nx=1\r\n");
    EXPECT_TRUE(saved.SaveToFile(ini));
    // Keys are made of the element's name and a suffix, and are found in any letter case. The
    // fallback -1 differs from both saved values, so a missing key cannot pass.
    EXPECT_EQ(ini.ReadInteger(u"HIGHLIGHTER", u"oraclepackage_foreground", -1), 0x123456);
    EXPECT_EQ(ini.ReadInteger(u"highlighter", u"Oraclepackage_Style", -1), fsItalic | fsUnderline | fsStrikeOut);
    EXPECT_EQ(ini.ReadString(u"main", u"IndentLen", u""), u"4");

    // Reading goes through a second object built from the written text, which tests the text form
    // and not just values still held in memory.
    TLzMemIniFile reread;
    reread.SetText(ini.Text());
    TLzHighlighterAttributes loaded(sfkOraclepackage);
    // Starts with bold on, the one style the saved element lacks. Loading must therefore replace
    // the styles; merely adding the saved ones would leave bold set.
    loaded.setAttributes(0, true, false, false, false);
    EXPECT_TRUE(loaded.LoadFromFile(reread));
    EXPECT_EQ(loaded.Foreground(), 0x123456);
    EXPECT_EQ(loaded.StyleFlags(), fsItalic | fsUnderline | fsStrikeOut);

    // Keys that are missing keep what the element holds.
    TLzHighlighterAttributes untouched(sfkNumber);
    untouched.setAttributes(0x010203, true, false, false, false);
    // The file holds keys for Oraclepackage only, so this element finds neither of its own and
    // stays as it was.
    untouched.LoadFromFile(reread);
    EXPECT_EQ(untouched.Foreground(), 0x010203);
    EXPECT_EQ(untouched.StyleFlags(), fsBold);
}

TEST(HighlighterAttributes, MemIniKeepsOtherLinesAndAddsKeysToTheirSection)
{
    TLzMemIniFile ini;
    ini.SetText(u"; note\n[a]\nk=1\n\n[b]\nm=2\n");
    // Section names ignore case, so this lands in [a]. The new key goes right after the last key
    // there, ahead of the blank line that separates the sections.
    ini.WriteInteger(u"A", u"n", 5);
    // Replaces the existing line in place and takes the new spelling of the key, so k=1 becomes
    // K=7 and no second entry appears.
    ini.WriteString(u"a", u"K", u"7");
    // There is no section c yet, so it is added at the end of the text, without a blank line
    // before it. The \n breaks of the input all come out as \r\n.
    ini.WriteString(u"c", u"z", u"x");
    EXPECT_EQ(ini.Text(), u"; note\r\n[a]\r\nK=7\r\nn=5\r\n\r\n[b]\r\nm=2\r\n[c]\r\nz=x\r\n");
    EXPECT_EQ(ini.ReadInteger(u"b", u"m", 0), 2);
    // A lookup stays inside its section: k exists only in [a] and m only in [b], so asking for
    // either in the other one finds nothing.
    EXPECT_EQ(ini.ReadInteger(u"b", u"k", -1), -1);
    EXPECT_FALSE(ini.ValueExists(u"a", u"m"));
}
