/*
 * Changes and persists one display style. The setters compare first and call Changed only for a
 * real difference, and Changed hands the object to OnChange when a handler is set. Loading goes
 * through those setters, so one load can notify up to three times, while AssignColorAndStyle
 * gathers its differences into one notification.
 */
#include "editor/highlight/InkHighlighterAttributes.h"

#include "editor/highlight/InkIniFile.h"

TInkHighlighterAttributes::TInkHighlighterAttributes(const QString& AName, const QString& AFriendlyName)
    : fName(AName), fFriendlyName(AFriendlyName)
{
}

TInkHighlighterAttributes::~TInkHighlighterAttributes() = default;

void TInkHighlighterAttributes::SetBackground(TColor Value)
{
    if (fBackground != Value) {
        fBackground = Value;
        Changed();
    }
}

void TInkHighlighterAttributes::SetForeground(TColor Value)
{
    if (fForeground != Value) {
        fForeground = Value;
        Changed();
    }
}

void TInkHighlighterAttributes::SetStyle(TFontStyles Value)
{
    if (fStyle != Value) {
        fStyle = Value;
        Changed();
    }
}

int TInkHighlighterAttributes::IntegerStyle() const
{
    return int(fStyle.bits() & 15);
}

void TInkHighlighterAttributes::SetIntegerStyle(int Value)
{
    // Only the low four bits are kept: 19 (binary 10011) is stored as 3, bold and italic.
    SetStyle(TFontStyles::fromBits(std::uint64_t(Value) & 15));
}

void TInkHighlighterAttributes::Assign(const TInkHighlighterAttributes& Source)
{
    // The name is also the ini section, so later loads and saves use the source's section. A
    // changed name alone notifies nobody.
    fName = Source.fName;
    AssignColorAndStyle(Source);
}

void TInkHighlighterAttributes::AssignColorAndStyle(const TInkHighlighterAttributes& Source)
{
    bool Differs = false;
    if (fBackground != Source.fBackground) {
        fBackground = Source.fBackground;
        Differs = true;
    }
    if (fForeground != Source.fForeground) {
        fForeground = Source.fForeground;
        Differs = true;
    }
    if (fStyle != Source.fStyle) {
        fStyle = Source.fStyle;
        Differs = true;
    }
    if (Differs)
        Changed();
}

void TInkHighlighterAttributes::InternalSaveDefaultValues()
{
    fBackgroundDefault = fBackground;
    fForegroundDefault = fForeground;
    fStyleDefault = fStyle;
}

void TInkHighlighterAttributes::Changed()
{
    if (OnChange)
        OnChange(this);
}

bool TInkHighlighterAttributes::LoadFromFile(const TInkIniFile& Ini)
{
    if (!Ini.SectionHasValues(fName))
        return false;
    // The current value serves as the default, so a missing or unreadable key leaves that property
    // alone and raises no notification.
    SetBackground(Ini.ReadInteger(fName, QStringLiteral("Background"), fBackground));
    SetForeground(Ini.ReadInteger(fName, QStringLiteral("Foreground"), fForeground));
    SetIntegerStyle(Ini.ReadInteger(fName, QStringLiteral("Style"), IntegerStyle()));
    return true;
}

bool TInkHighlighterAttributes::SaveToFile(TInkIniFile& Ini) const
{
    // Alters only the lines TInkIniFile holds in memory; the disk file changes when its UpdateFile
    // runs.
    Ini.WriteInteger(fName, QStringLiteral("Background"), fBackground);
    Ini.WriteInteger(fName, QStringLiteral("Foreground"), fForeground);
    Ini.WriteInteger(fName, QStringLiteral("Style"), IntegerStyle());
    return true;
}
