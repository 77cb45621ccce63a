#pragma once

// Base of the highlighters. The editor asks a highlighter, line by line, to
// cut a line into tokens and to name a display attribute for each. Constructs
// that run over line ends (block comments, strings) are carried by a range
// state that the line buffer stores at the end of every line.
//
// Token loop of every user:
//   1. ResetRange for the first line, else SetRange(state stored for the previous line);
//   2. SetLine(text, index) (or SetLineExpandedAtWideGlyphs): the first token is ready;
//   3. while !GetEol(): GetTokenPos, GetToken, GetTokenKind, GetTokenAttribute, Next;
//   4. NextToEol then GetRange gives the state at the end of the line.
// Tokens are contiguous and cover the whole line; positions are 0-based.
//
// A highlighter holds one line at a time and may be shared by several editors,
// so each sets line and range before reading tokens.

#include "editor/InkFoldRanges.h"
#include "editor/InkMethodChain.h"
#include "editor/highlight/InkHighlighterAttributes.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TInkCustomHighlighter;

enum TInkHighlighterCapability : std::uint8_t { hcUserSettings = 0, hcRegistry = 1 };
using TInkHighlighterCapabilities = TInkSet<TInkHighlighterCapability>;

// A set of byte characters (the word-break and identifier additions).
using TSysCharSet = std::bitset<256>;

// What the class of a highlighter answers without an instance: the entry of
// the highlighter registry and the class reference of the highlighter lists.
struct TInkHighlighterClassInfo
{
    const char* ClassName;
    QString (*LanguageName)();
    QString (*FriendlyLanguageName)();
    TInkHighlighterCapabilities (*Capabilities)();
    // True when Obj is an instance of the class or of a descendant.
    bool (*IsInstance)(const QObject* Obj);
    TInkCustomHighlighter* (*Create)(QObject* AOwner);
};
using TInkCustomHighlighterClass = const TInkHighlighterClassInfo*;

class TInkCustomHighlighter : public QObject
{
public:
    explicit TInkCustomHighlighter(QObject* AOwner = nullptr);
    ~TInkCustomHighlighter() override;

    TInkCustomHighlighter(const TInkCustomHighlighter&) = delete;
    TInkCustomHighlighter& operator=(const TInkCustomHighlighter&) = delete;

    static const TInkHighlighterClassInfo& StaticClassInfo();
    virtual TInkCustomHighlighterClass ClassType() const = 0;

    // ---- attributes
    virtual int GetAttrCount() const;
    // Attribute at Index of the list sorted by Name; none outside 0..count-1.
    virtual TInkHighlighterAttributes* GetAttribute(int Index) const;
    // 0 comment, 1 identifier, 2 keyword, 3 string, 4 whitespace, 5 symbol.
    virtual TInkHighlighterAttributes* GetDefaultAttribute(int Index) const = 0;
    int AttrCount() const { return GetAttrCount(); }
    TInkHighlighterAttributes* Attribute(int Index) const { return GetAttribute(Index); }
    TInkHighlighterAttributes* CommentAttribute() const { return GetDefaultAttribute(0); }
    TInkHighlighterAttributes* IdentifierAttribute() const { return GetDefaultAttribute(1); }
    TInkHighlighterAttributes* KeywordAttribute() const { return GetDefaultAttribute(2); }
    TInkHighlighterAttributes* StringAttribute() const { return GetDefaultAttribute(3); }
    TInkHighlighterAttributes* WhitespaceAttribute() const { return GetDefaultAttribute(4); }
    TInkHighlighterAttributes* SymbolAttribute() const { return GetDefaultAttribute(5); }

    // ---- descriptive properties
    virtual QString GetDefaultFilter() const;
    virtual void SetDefaultFilter(const QString& Value);
    virtual bool IsDefaultFilterStored() const;
    QString DefaultFilter() const { return GetDefaultFilter(); }
    virtual QString GetSampleSource() const;
    virtual void SetSampleSource(const QString& Value);
    QString SampleSource() const { return GetSampleSource(); }
    // Class-level answers, through the class of this instance.
    QString GetLanguageName() const { return ClassType()->LanguageName(); }
    QString GetFriendlyLanguageName() const { return ClassType()->FriendlyLanguageName(); }
    TInkHighlighterCapabilities GetCapabilities() const { return ClassType()->Capabilities(); }
    QString LanguageName() const { return GetLanguageName(); }
    QString FriendlyLanguageName() const { return GetFriendlyLanguageName(); }
    TInkHighlighterCapabilities Capabilities() const { return GetCapabilities(); }
    // The class name without its "TInk" prefix and "Highlighter" suffix.
    QString ExportName() const;

    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool Value);
    const TSysCharSet& AdditionalIdentChars() const { return FAdditionalIdentChars; }
    void SetAdditionalIdentChars(const TSysCharSet& Value) { FAdditionalIdentChars = Value; }
    const TSysCharSet& AdditionalWordBreakChars() const { return FAdditionalWordBreakChars; }
    void SetAdditionalWordBreakChars(const TSysCharSet& Value) { FAdditionalWordBreakChars = Value; }
    // The highlighter's own fold regions, used when the folding options ask for
    // them; empty unless a user of the highlighter fills them.
    TFoldRegions& FoldRegions() { return fFoldRegions; }
    const TFoldRegions& FoldRegions() const { return fFoldRegions; }

    // ---- scanning
    virtual void PrepareLine(const QString& Value, int LineNumber);
    virtual bool CurrentIdentEquals(const QString& Token) const;
    virtual bool IsAtLineEnd(int Index) const;
    virtual bool GetEol() const = 0;
    virtual QString GetExpandedToken() const;
    virtual int GetExpandedTokenPos() const;
    // Comma-separated words of one token kind; empty in the base.
    virtual QString GetKeyWords(int TokenKind) const;
    virtual std::intptr_t GetRange() const;
    virtual QString GetToken() const;
    // None means no attribute of its own: the editor's colours apply.
    virtual TInkHighlighterAttributes* GetTokenAttribute() const = 0;
    virtual int GetTokenKind() const = 0;
    virtual int GetTokenPos() const;
    virtual bool IsKeyword(const QString& AKeyword) const;
    // Descendants scan one token and then call this one.
    virtual void Next();
    virtual void AddKeywords(QStringList& StringList) const;
    virtual void SetLineExpandedAtWideGlyphs(const QString& Line, const QString& ExpandedLine, int LineNumber);
    virtual void SetLine(const QString& Value, int LineNumber);
    virtual void SetRange(std::intptr_t Value);
    virtual void ResetRange();
    virtual bool UseUserSettings(int settingIndex);
    virtual void EnumUserSettings(QStringList& Settings);
    virtual bool IsIdentChar(QChar AChar) const;
    virtual bool IsWhiteChar(QChar AChar) const;
    virtual bool IsWordBreakChar(QChar AChar) const;

    void NextToEol();
    int PosToExpandedPos(int Pos) const;
    int LineNumber() const { return fLineNumber; }

    // ---- change notification
    void BeginUpdate();
    void EndUpdate();
    // Editors that use the highlighter hook a handler here; it fires with the
    // changed attribute, the highlighter or none as Sender.
    void HookAttrChangeEvent(const TInkNotifyEventChain::TNotifyEvent& ANotifyEvent);
    void UnhookAttrChangeEvent(const TInkNotifyEventChain::TNotifyEvent& ANotifyEvent);
    // Call after the highlighter's settings were loaded in one go.
    virtual void Loaded();

    // Copies the colours of same-named attributes, the sample source (from a
    // highlighter of this class), the filter and Enabled.
    virtual void Assign(const TInkCustomHighlighter& Source);

    // ---- persistence of the attribute settings (one ini section per attribute);
    // True only when every attribute succeeded, all being processed in any case.
    bool LoadFromFile(const QString& AFileName);
    bool SaveToFile(const QString& AFileName) const;

protected:
    // Takes ownership; a second attribute of the same name raises EInkError.
    TInkHighlighterAttributes* AddAttribute(std::unique_ptr<TInkHighlighterAttributes> AAttrib);
    void NotifyAttrChange(QObject* Sender);
    // Hooks every listed attribute to NotifyAttrChange and records its colours
    // and style as its defaults.
    void HookAttributeChanges();
    // Sets the hash position of the identifier just looked up.
    void SetIdentRange(int Start, int Len)
    {
        fToIdent = Start;
        fStringLen = Len;
    }

    // The current line: fLine is the scanned text (lower case unless
    // case-sensitive), fCasedLine the original; both end with a zero.
    QString fLineStr;
    const QChar* fLine = nullptr;
    int fLineLen = 0;
    QString fCasedLineStr;
    const QChar* fCasedLine = nullptr;
    QString fExpandedLineStr;
    const QChar* fExpandedLine = nullptr;
    int fExpandedLineLen = 0;
    int fLineNumber = 0;
    bool fCaseSensitive = false;
    QString fDefaultFilter;
    // Scanner positions (0-based): start of the current token and next character.
    int fTokenPos = 0;
    int Run = 0;
    int ExpandedRun = 0;
    int fExpandedTokenPos = 0;
    int fOldRun = 0;
    int fStringLen = 0;
    int fToIdent = 0;
    TSysCharSet FAdditionalWordBreakChars;
    TSysCharSet FAdditionalIdentChars;

private:
    std::vector<std::unique_ptr<TInkHighlighterAttributes>> fAttributes;  // sorted by Name
    TInkNotifyEventChain fAttrChangeHooks;
    int fUpdateCount = 0;
    bool fUpdateChange = false;
    bool fEnabled = true;
    mutable QString FExportName;
    TFoldRegions fFoldRegions;
};
