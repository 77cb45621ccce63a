#pragma once

// One display style of a highlighter: background, foreground and font style.
// A highlighter names one of these for every token it cuts from a line.

#include "editor/highlight/InkStyleTypes.h"

#include <QObject>
#include <QString>

#include <functional>

class TInkIniFile;


class TInkHighlighterAttributes : public QObject
{
public:
    TInkHighlighterAttributes(const QString& AName, const QString& AFriendlyName);
    ~TInkHighlighterAttributes() override;

    const QString& Name() const { return fName; }
    const QString& FriendlyName() const { return fFriendlyName; }

    TColor Background() const { return fBackground; }
    void SetBackground(TColor Value);
    TColor Foreground() const { return fForeground; }
    void SetForeground(TColor Value);
    TFontStyles Style() const { return fStyle; }
    void SetStyle(TFontStyles Value);
    // Bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
    int IntegerStyle() const;
    void SetIntegerStyle(int Value);

    // Copies Name, then colours and style.
    virtual void Assign(const TInkHighlighterAttributes& Source);
    // Copies the colours and style that differ; one change notification at most.
    void AssignColorAndStyle(const TInkHighlighterAttributes& Source);

    // Remembers the current colours and style as the defaults; a value counts as
    // worth storing only while it differs from its default.
    void InternalSaveDefaultValues();
    bool IsBackgroundStored() const { return fBackground != fBackgroundDefault; }
    bool IsForegroundStored() const { return fForeground != fForegroundDefault; }
    bool IsStyleStored() const { return fStyle != fStyleDefault; }

    // Ini persistence in the section named after the attribute: keys
    // "Background", "Foreground" and "Style". Loading answers False when the
    // section is missing or empty and reads only the keys that exist.
    bool LoadFromFile(const TInkIniFile& Ini);
    bool SaveToFile(TInkIniFile& Ini) const;

    // Fired with Sender = this attribute after each change.
    std::function<void(TInkHighlighterAttributes* Sender)> OnChange;

protected:
    // The change operation: fires OnChange.
    virtual void Changed();

private:
    QString fName;
    QString fFriendlyName;
    TColor fBackground = clNone;
    TColor fForeground = clNone;
    TFontStyles fStyle;
    TColor fBackgroundDefault = clNone;
    TColor fForegroundDefault = clNone;
    TFontStyles fStyleDefault;
};
