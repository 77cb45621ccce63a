#pragma once

// Finds links in plain text: addresses with a known protocol prefix, addresses
// that begin with "www" and e-mail addresses; everything else is plain text.
// No state runs over line ends.

#include "editor/highlight/InkHighlighter.h"

#include <array>
#include <functional>

// Answers whether an address was visited already (drawn in another colour).
using TAlreadyVisitedURIFunc = std::function<bool(const QString& URI)>;

class TInkURIHighlighter : public TInkCustomHighlighter
{
public:
    enum TtkTokenKind : int {
        tkNull = 0,
        tkSpace = 1,
        tkFtpLink = 2,
        tkGopherLink = 3,
        tkHttpLink = 4,
        tkHttpsLink = 5,
        tkMailtoLink = 6,
        tkNewsLink = 7,
        tkNntpLink = 8,
        tkProsperoLink = 9,
        tkTelnetLink = 10,
        tkWaisLink = 11,
        tkWebLink = 12,
        tkUnknown = 13,
        tkNullChar = 14,
    };

    explicit TInkURIHighlighter(QObject* AOwner = nullptr);
    ~TInkURIHighlighter() override;

    static const TInkHighlighterClassInfo& StaticClassInfo();
    TInkCustomHighlighterClass ClassType() const override { return &StaticClassInfo(); }

    // 1 identifier, 4 space, 6 link, 7 visited link.
    TInkHighlighterAttributes* GetDefaultAttribute(int Index) const override;
    bool GetEol() const override;
    TInkHighlighterAttributes* GetTokenAttribute() const override;
    int GetTokenKind() const override { return fTokenID; }
    TtkTokenKind GetTokenID() const { return fTokenID; }
    void Next() override;
    bool IsIdentChar(QChar AChar) const override;
    QString GetDefaultFilter() const override;
    bool IsDefaultFilterStored() const override;
    QString GetSampleSource() const override;

    // Stores the visited-address test, or clears it with an empty function.
    void SetAlreadyVisitedURIFunc(TAlreadyVisitedURIFunc Value) { fAlreadyVisitedURI = std::move(Value); }

    TInkHighlighterAttributes* URIAttri() const { return fURIAttri; }
    void SetURIAttri(const TInkHighlighterAttributes& Value) { fURIAttri->Assign(Value); }
    TInkHighlighterAttributes* VisitedURIAttri() const { return fVisitedURIAttri; }
    void SetVisitedURIAttri(const TInkHighlighterAttributes& Value) { fVisitedURIAttri->Assign(Value); }

private:
    struct TProtocol
    {
        QString Word;
        TtkTokenKind Kind = tkUnknown;
    };

    int WordHash();
    void WordProc();
    bool ScanEmailAddress();
    bool ScanURIBody();
    bool ScanWebLinkBody();
    bool IsAlreadyVisited(const QString& URI) const;

    TtkTokenKind fTokenID = tkNullChar;
    int fMayBeProtocol = 0;
    // One protocol word per hash key (0..15); empty where no word hashes.
    std::array<TProtocol, 16> fIdentFuncTable;
    TInkHighlighterAttributes* fURIAttri = nullptr;
    TInkHighlighterAttributes* fVisitedURIAttri = nullptr;
    // Kept outside the attribute list, so neither listed nor stored.
    std::unique_ptr<TInkHighlighterAttributes> fIdentifierAttri;
    std::unique_ptr<TInkHighlighterAttributes> fSpaceAttri;
    TAlreadyVisitedURIFunc fAlreadyVisitedURI;
};
