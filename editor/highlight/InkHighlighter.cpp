/*
 * Keeps the state that concrete highlighters share while they cut a line into tokens. SetLine or
 * SetLineExpandedAtWideGlyphs stores the text, PrepareLine resets the positions, and the virtual
 * Next scans the first token. A descendant's Next moves Run and then calls the base Next, which
 * brings the expanded position along. Attribute changes, Enabled and Loaded all end in
 * NotifyAttrChange, which holds the event back while an update is open.
 */
#include "editor/highlight/InkHighlighter.h"

#include "editor/highlight/InkIniFile.h"

#include <algorithm>

namespace {

// Filler that follows a glyph taking more than one column in the expanded line.
constexpr ushort kExpandedFiller = 0xE000;

// The result points into the string's own buffer, so it must be fetched again whenever that string
// is assigned or changed.
const QChar* TerminatedData(const QString& S)
{
    // utf16() guarantees a terminating zero, also for raw-data strings.
    return reinterpret_cast<const QChar*>(S.utf16());
}

} // namespace

const TInkHighlighterClassInfo& TInkCustomHighlighter::StaticClassInfo()
{
    // Create is null because this class is abstract, so code that builds highlighters from a class
    // entry must test it first.
    static const TInkHighlighterClassInfo Info{
        "TInkCustomHighlighter",
        [] { return QStringLiteral("<Unknown>"); },
        [] { return QStringLiteral("<Unknown>"); },
        [] { return TInkHighlighterCapabilities{hcRegistry}; },
        [](const QObject* Obj) { return dynamic_cast<const TInkCustomHighlighter*>(Obj) != nullptr; },
        nullptr,
    };
    return Info;
}

TInkCustomHighlighter::TInkCustomHighlighter(QObject* AOwner) : QObject(AOwner), fAttrChangeHooks(this)
{
    // Gives fLine and fCasedLine an empty, zero-terminated text, so reading them before the first
    // SetLine does not follow a null pointer. In a constructor this call runs the base version,
    // not an override.
    PrepareLine(QString(), 0);
}

TInkCustomHighlighter::~TInkCustomHighlighter() = default;

// ---- attributes

int TInkCustomHighlighter::GetAttrCount() const
{
    return int(fAttributes.size());
}

TInkHighlighterAttributes* TInkCustomHighlighter::GetAttribute(int Index) const
{
    if (Index < 0 || Index >= int(fAttributes.size()))
        return nullptr;
    return fAttributes[size_t(Index)].get();
}

// Keeps the list sorted ignoring case, which the binary search depends on. Inserting shifts later
// indexes: adding "Comment" to "Identifier", "String" makes "Identifier" index 1. The returned
// pointer stays valid, since only the owning pointers move. The argument must not be null.
TInkHighlighterAttributes* TInkCustomHighlighter::AddAttribute(std::unique_ptr<TInkHighlighterAttributes> AAttrib)
{
    const QString& Name = AAttrib->Name();
    auto At = std::lower_bound(fAttributes.begin(), fAttributes.end(), Name,
                               [](const std::unique_ptr<TInkHighlighterAttributes>& a, const QString& n) {
                                   return a->Name().compare(n, Qt::CaseInsensitive) < 0;
                               });
    if (At != fAttributes.end() && (*At)->Name().compare(Name, Qt::CaseInsensitive) == 0)
        throw EInkError(QStringLiteral("String list does not allow duplicates (%1)").arg(Name));
    return fAttributes.insert(At, std::move(AAttrib))->get();
}

void TInkCustomHighlighter::HookAttributeChanges()
{
    // Reaches only attributes already in the list, so call it after the last AddAttribute.
    // Capturing this is sound because the highlighter owns the attributes.
    for (auto It = fAttributes.rbegin(); It != fAttributes.rend(); ++It) {
        (*It)->OnChange = [this](TInkHighlighterAttributes* Sender) { NotifyAttrChange(Sender); };
        (*It)->InternalSaveDefaultValues();
    }
}

// ---- descriptive properties

QString TInkCustomHighlighter::GetDefaultFilter() const
{
    return fDefaultFilter;
}

void TInkCustomHighlighter::SetDefaultFilter(const QString& Value)
{
    fDefaultFilter = Value;
}

bool TInkCustomHighlighter::IsDefaultFilterStored() const
{
    return true;
}

QString TInkCustomHighlighter::GetSampleSource() const
{
    return QString();
}

void TInkCustomHighlighter::SetSampleSource(const QString&) {}

QString TInkCustomHighlighter::ExportName() const
{
    // Worked out on first use and cached, because ClassType is pure virtual here and cannot be
    // asked in the base constructor.
    if (FExportName.isEmpty())
        FExportName = StripClassNameAffixes(QString::fromLatin1(ClassType()->ClassName));
    return FExportName;
}

void TInkCustomHighlighter::SetEnabled(bool Value)
{
    if (fEnabled != Value) {
        fEnabled = Value;
        NotifyAttrChange(nullptr);
    }
}

// ---- scanning

void TInkCustomHighlighter::PrepareLine(const QString& Value, int LineNumber)
{
    if (fCaseSensitive) {
        fLineStr = Value;
        fCasedLineStr.clear();
        fLine = TerminatedData(fLineStr);
        // With case kept, one buffer serves both the scan and GetToken.
        fCasedLine = fLine;
    } else {
        // Scanning and word lookup see lower case; GetToken answers the original.
        fLineStr = UnicodeLowerCase(Value);
        // Positions found in the lower-case text are used to cut this original, so the two must
        // match character by character.
        fCasedLineStr = Value;
        fLine = TerminatedData(fLineStr);
        fCasedLine = TerminatedData(fCasedLineStr);
    }
    fLineLen = int(fLineStr.size());
    Run = 0;
    ExpandedRun = 0;
    // Equal to Run, so the base Next does nothing until a scanner has moved Run.
    fOldRun = 0;
    fTokenPos = 0;
    fExpandedTokenPos = 0;
    fLineNumber = LineNumber;
}

bool TInkCustomHighlighter::CurrentIdentEquals(const QString& Token) const
{
    // Comparing lengths first keeps the loop inside both strings. The comparison is exact against
    // fLine, so Token must be lower case unless the highlighter is case-sensitive.
    if (int(Token.size()) != fStringLen)
        return false;
    for (int i = 0; i < fStringLen; ++i)
        if (fLine[fToIdent + i] != Token[i])
            return false;
    return true;
}

bool TInkCustomHighlighter::IsAtLineEnd(int Index) const
{
    // The length test comes first so that an index behind the text is not read. A line feed or
    // carriage return inside the text also counts as an end.
    return Index >= fLineLen || fLine[Index] == QChar(10) || fLine[Index] == QChar(13);
}

QString TInkCustomHighlighter::GetExpandedToken() const
{
    if (!fExpandedLine)
        return GetToken();
    const int From = std::clamp(fExpandedTokenPos, 0, fExpandedLineLen);
    // From is the lower bound, so the length passed to mid cannot be negative.
    const int To = std::clamp(ExpandedRun, From, fExpandedLineLen);
    return fExpandedLineStr.mid(From, To - From);
}

int TInkCustomHighlighter::GetExpandedTokenPos() const
{
    return fExpandedLine ? fExpandedTokenPos : fTokenPos;
}

QString TInkCustomHighlighter::GetKeyWords(int) const
{
    return QString();
}

std::intptr_t TInkCustomHighlighter::GetRange() const
{
    return 0;
}

QString TInkCustomHighlighter::GetToken() const
{
    // The end-of-line token lies behind the text and reads empty.
    const int From = std::clamp(fTokenPos, 0, fLineLen);
    const int To = std::clamp(Run, From, fLineLen);
    return QString(fCasedLine + From, To - From);
}

int TInkCustomHighlighter::GetTokenPos() const
{
    return fTokenPos;
}

bool TInkCustomHighlighter::IsKeyword(const QString&) const
{
    return false;
}

void TInkCustomHighlighter::Next()
{
    // No character was consumed, so the expanded token position stays as it was.
    if (fOldRun == Run)
        return;
    // Taken before ExpandedRun moves: the end of the previous token is the start of this one.
    fExpandedTokenPos = ExpandedRun;
    if (fExpandedLine) {
        // One step for each source character, jumping over fillers in front of it. For "a", a wide
        // glyph, its filler and "b", moving Run from 0 to 3 takes ExpandedRun from 0 to 4.
        for (int i = fOldRun; i < Run; ++i) {
            while (ExpandedRun < fExpandedLineLen && fExpandedLine[ExpandedRun].unicode() == kExpandedFiller)
                ++ExpandedRun;
            ++ExpandedRun;
        }
    }
    fOldRun = Run;
}

void TInkCustomHighlighter::AddKeywords(QStringList&) const {}

void TInkCustomHighlighter::SetLineExpandedAtWideGlyphs(const QString& Line, const QString& ExpandedLine,
                                                        int LineNumber)
{
    // The expanded text must be in place before Next, which already reads it for the first token.
    fExpandedLineStr = ExpandedLine;
    fExpandedLine = TerminatedData(fExpandedLineStr);
    fExpandedLineLen = int(fExpandedLineStr.size());
    PrepareLine(Line, LineNumber);
    Next();
}

void TInkCustomHighlighter::SetLine(const QString& Value, int LineNumber)
{
    fExpandedLineStr.clear();
    // Null is the sign that there is no expanded text; the expanded getters then answer with the
    // plain token and position.
    fExpandedLine = nullptr;
    fExpandedLineLen = 0;
    PrepareLine(Value, LineNumber);
    Next();
}

void TInkCustomHighlighter::SetRange(std::intptr_t) {}

void TInkCustomHighlighter::ResetRange() {}

bool TInkCustomHighlighter::UseUserSettings(int)
{
    return false;
}

void TInkCustomHighlighter::EnumUserSettings(QStringList& Settings)
{
    Settings.clear();
}

bool TInkCustomHighlighter::IsIdentChar(QChar AChar) const
{
    const ushort c = AChar.unicode();
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || c == 196 ||
           c == 197 || c == 214 || c == 228 || c == 229 || c == 246;
}

bool TInkCustomHighlighter::IsWordBreakChar(QChar AChar) const
{
    const ushort c = AChar.unicode();
    // Code 95, the underscore, is left out between the ranges because IsIdentChar claims it. Space
    // is below 47, so it counts as both a break and white.
    return c <= 47 || (c >= 58 && c <= 64) || (c >= 91 && c <= 94) || c == 96 || (c >= 123 && c <= 126) ||
           c == 167 || c == 176 || c == 180;
}

bool TInkCustomHighlighter::IsWhiteChar(QChar AChar) const
{
    if (AChar.unicode() <= 32)
        return true;
    // Whatever neither list claims is white: code 233, for example, is in neither.
    return !IsIdentChar(AChar) && !IsWordBreakChar(AChar);
}

void TInkCustomHighlighter::NextToEol()
{
    // Ends only if the descendant's Next keeps moving towards the state that GetEol reports.
    while (!GetEol())
        Next();
}

int TInkCustomHighlighter::PosToExpandedPos(int Pos) const
{
    if (!fExpandedLine)
        return Pos;
    int Result = 0;
    // Counts the same way as Next, and the two must stay alike. With one wide glyph at index 1,
    // position 3 becomes 4.
    for (int i = 0; i < Pos; ++i) {
        while (Result < fExpandedLineLen && fExpandedLine[Result].unicode() == kExpandedFiller)
            ++Result;
        ++Result;
    }
    return Result;
}

// ---- change notification

void TInkCustomHighlighter::BeginUpdate()
{
    ++fUpdateCount;
}

void TInkCustomHighlighter::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never drops below zero.
    if (fUpdateCount == 0)
        return;
    --fUpdateCount;
    if (fUpdateCount == 0 && fUpdateChange) {
        // Cleared before firing, so a handler that opens its own update starts with no pending
        // change.
        fUpdateChange = false;
        NotifyAttrChange(nullptr);
    }
}

void TInkCustomHighlighter::HookAttrChangeEvent(const TInkNotifyEventChain::TNotifyEvent& ANotifyEvent)
{
    fAttrChangeHooks.Add(ANotifyEvent);
}

void TInkCustomHighlighter::UnhookAttrChangeEvent(const TInkNotifyEventChain::TNotifyEvent& ANotifyEvent)
{
    fAttrChangeHooks.Remove(ANotifyEvent);
}

void TInkCustomHighlighter::NotifyAttrChange(QObject* Sender)
{
    if (fUpdateCount > 0) {
        // Only the fact of a change is kept, not its sender, so several held-back changes become
        // one event with a null Sender.
        fUpdateChange = true;
        return;
    }
    fAttrChangeHooks.SetSender(Sender);
    fAttrChangeHooks.Fire();
}

void TInkCustomHighlighter::Loaded()
{
    NotifyAttrChange(nullptr);
}

void TInkCustomHighlighter::Assign(const TInkCustomHighlighter& Source)
{
    if (&Source == this)
        return;
    // Groups the colour, filter and Enabled changes into at most one notification.
    BeginUpdate();
    for (int i = 0; i < GetAttrCount(); ++i) {
        TInkHighlighterAttributes* Mine = GetAttribute(i);
        for (int j = 0; j < Source.GetAttrCount(); ++j) {
            const TInkHighlighterAttributes* Theirs = Source.GetAttribute(j);
            // Names must match in case here. An attribute without a counterpart in Source keeps
            // its settings.
            if (Theirs->Name() == Mine->Name()) {
                Mine->Assign(*Theirs);
                break;
            }
        }
    }
    // Sample text is taken only when Source is of this object's class or a descendant of it.
    if (ClassType()->IsInstance(&Source))
        SetSampleSource(Source.GetSampleSource());
    SetDefaultFilter(Source.GetDefaultFilter());
    SetEnabled(Source.Enabled());
    EndUpdate();
}

// ---- persistence

bool TInkCustomHighlighter::LoadFromFile(const QString& AFileName)
{
    const TInkIniFile Ini(AFileName);
    bool Result = true;
    for (int i = 0; i < GetAttrCount(); ++i)
        Result = GetAttribute(i)->LoadFromFile(Ini) && Result;
    return Result;
}

bool TInkCustomHighlighter::SaveToFile(const QString& AFileName) const
{
    TInkIniFile Ini(AFileName);
    bool Result = true;
    for (int i = 0; i < GetAttrCount(); ++i)
        Result = GetAttribute(i)->SaveToFile(Ini) && Result;
    // UpdateFile stands first, so it runs even when an attribute failed to save.
    return Ini.UpdateFile() && Result;
}
