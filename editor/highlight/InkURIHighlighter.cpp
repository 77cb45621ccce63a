/*
 * Splits a line into blanks, links and plain text, one token per call of Next. A token that begins
 * with an ASCII letter goes to WordProc, which tries an e-mail address first and then a protocol
 * prefix found through a 16-entry hash table, whose body is checked by a further scanner. The
 * scanners share Run: on success it stands behind the token, on failure it goes back to where that
 * scanner began. GetTokenAttribute then picks the link colour, asking the visited-address function
 * about the token's text.
 */
#include "editor/highlight/InkURIHighlighter.h"

namespace {

const QString kURIFilter = QStringLiteral("All Files (*.*)|*.*");

bool IsAsciiLetter(ushort c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsMark(QChar c)
{
    switch (c.unicode()) {
    case '!': case '\'': case '(': case ')': case '*': case '-': case '.': case '_': case '~': return true;
    default: return false;
    }
}

bool IsReserved(QChar c)
{
    switch (c.unicode()) {
    case '#': case '$': case '%': case '&': case '+': case ',': case '/': case ':': case ';': case '=': case '?':
    case '@': return true;
    default: return false;
    }
}

bool IsAddressChar(QChar c)
{
    // Character zero is excluded explicitly, so a scan over address characters stops at it.
    return (c.unicode() != 0 && IsWideCharAlphaNumeric(c)) || IsMark(c) || IsReserved(c);
}

// Punctuation that more likely belongs to the surrounding sentence than to the address; the
// apostrophe, slash and dollar sign may end one.
bool IsNeverAtEnd(QChar c)
{
    return (IsMark(c) && c != u'\'') || (IsReserved(c) && c != u'/' && c != u'$');
}

bool IsEmailChar(QChar c)
{
    return (c.unicode() != 0 && IsWideCharAlphaNumeric(c)) || c == u'-' || c == u'.' || c == u'@' || c == u'_';
}

int HashStep(int Key, QChar c)
{
    // The remainder keeps the key within 0..15, the bounds of the table. For "www" each letter
    // adds 119 / 9 = 13, so the key runs 13, 4, 9.
    return (3 * Key + c.unicode() / 9) % 16;
}

// The same hash as the scanner's, over a protocol word.
int ProtocolKey(const QString& Word)
{
    int Key = 0;
    for (const QChar c : Word)
        Key = HashStep(Key, c);
    return Key;
}

} // namespace

const TInkHighlighterClassInfo& TInkURIHighlighter::StaticClassInfo()
{
    static const TInkHighlighterClassInfo Info{
        "TInkURIHighlighter",
        [] { return QStringLiteral("URI"); },
        [] { return QStringLiteral("URI"); },
        [] { return TInkHighlighterCapabilities{hcRegistry}; },
        [](const QObject* Obj) { return dynamic_cast<const TInkURIHighlighter*>(Obj) != nullptr; },
        [](QObject* AOwner) -> TInkCustomHighlighter* { return new TInkURIHighlighter(AOwner); },
    };
    return Info;
}

TInkURIHighlighter::TInkURIHighlighter(QObject* AOwner) : TInkCustomHighlighter(AOwner)
{
    fCaseSensitive = false;
    auto Uri = std::make_unique<TInkHighlighterAttributes>(QStringLiteral("URI"), QStringLiteral("URI"));
    Uri->SetForeground(clBlue);
    Uri->SetStyle({fsUnderline});
    fURIAttri = AddAttribute(std::move(Uri));
    auto Visited =
        std::make_unique<TInkHighlighterAttributes>(QStringLiteral("VisitedURI"), QStringLiteral("Visited URI"));
    Visited->SetForeground(clPurple);
    Visited->SetStyle({fsUnderline});
    fVisitedURIAttri = AddAttribute(std::move(Visited));
    fIdentifierAttri =
        std::make_unique<TInkHighlighterAttributes>(QStringLiteral("Identifier"), QStringLiteral("Identifier"));
    fSpaceAttri = std::make_unique<TInkHighlighterAttributes>(QStringLiteral("Space"), QStringLiteral("Space"));
    HookAttributeChanges();

    const TProtocol Protocols[] = {
        {QStringLiteral("http://"), tkHttpLink},      {QStringLiteral("https://"), tkHttpsLink},
        {QStringLiteral("news:"), tkNewsLink},        {QStringLiteral("gopher://"), tkGopherLink},
        {QStringLiteral("prospero://"), tkProsperoLink}, {QStringLiteral("news://"), tkNewsLink},
        {QStringLiteral("www"), tkWebLink},           {QStringLiteral("nntp://"), tkNntpLink},
        {QStringLiteral("ftp://"), tkFtpLink},        {QStringLiteral("wais://"), tkWaisLink},
        {QStringLiteral("telnet://"), tkTelnetLink},  {QStringLiteral("mailto:"), tkMailtoLink},
    };
    for (const TProtocol& P : Protocols)
        fIdentFuncTable[size_t(ProtocolKey(P.Word))] = P;
    fDefaultFilter = kURIFilter;
}

TInkURIHighlighter::~TInkURIHighlighter() = default;

TInkHighlighterAttributes* TInkURIHighlighter::GetDefaultAttribute(int Index) const
{
    switch (Index) {
    case 1: return fIdentifierAttri.get();
    case 4: return fSpaceAttri.get();
    case 6: return fURIAttri;
    case 7: return fVisitedURIAttri;
    default: return nullptr;
    }
}

QString TInkURIHighlighter::GetDefaultFilter() const
{
    return fDefaultFilter;
}

bool TInkURIHighlighter::IsDefaultFilterStored() const
{
    return fDefaultFilter != kURIFilter;
}

QString TInkURIHighlighter::GetSampleSource() const
{
    return QStringLiteral("Universal Resource Identifier highlighting\n\n"
                          "http://www.example.com/index.html\n"
                          "https://example.org/search?q=quillet\n"
                          "ftp://ftp.example.net/pub/readme.txt\n"
                          "www.example.com\n"
                          "mailto:someone@example.com\n"
                          "someone@example.com\n");
}

bool TInkURIHighlighter::IsIdentChar(QChar AChar) const
{
    return IsWideCharAlphaNumeric(AChar);
}

bool TInkURIHighlighter::GetEol() const
{
    // Run equal to fLineLen is not yet the end: Next still delivers a tkNullChar token there, and
    // that step moves Run beyond the length.
    return Run > fLineLen;
}

bool TInkURIHighlighter::IsAlreadyVisited(const QString& URI) const
{
    return fAlreadyVisitedURI && fAlreadyVisitedURI(URI);
}

TInkHighlighterAttributes* TInkURIHighlighter::GetTokenAttribute() const
{
    switch (fTokenID) {
    case tkSpace: return fSpaceAttri.get();
    case tkUnknown: return fIdentifierAttri.get();
    case tkNull:
    case tkNullChar: return nullptr;
    // The visited test runs again on each query for a link token, so the supplied function should
    // be quick.
    default: return IsAlreadyVisited(GetToken()) ? fVisitedURIAttri : fURIAttri;
    }
}

int TInkURIHighlighter::WordHash()
{
    const int Start = Run;
    int Key = 0;
    while (IsAsciiLetter(fLine[Run].unicode())) {
        Key = HashStep(Key, fLine[Run]);
        ++Run;
    }
    if (fLine[Run] == u':') {
        Key = HashStep(Key, fLine[Run]);
        ++Run;
    }
    for (int Slashes = 0; Slashes < 2 && fLine[Run] == u'/'; ++Slashes) {
        Key = HashStep(Key, fLine[Run]);
        ++Run;
    }
    SetIdentRange(Start, Run - Start);
    return Key;
}

bool TInkURIHighlighter::ScanEmailAddress()
{
    const int Start = Run;
    int At = -1;
    int Dot = -1;
    while (IsEmailChar(fLine[Run])) {
        if (fLine[Run] == u'@') {
            At = Run;
        } else if (fLine[Run] == u'.') {
            // A dot at the start or directly after another dot ends the address.
            if (Run == Start || Run - 1 == Dot)
                break;
            Dot = Run;
        }
        ++Run;
    }
    while (Run > Start && (fLine[Run - 1] == u'.' || fLine[Run - 1] == u'@'))
        --Run;
    // The last dot is searched again because trimming may have removed the one recorded above.
    Dot = -1;
    for (int i = Run - 1; i >= Start; --i)
        if (fLine[i] == u'.') {
            Dot = i;
            break;
        }
    if (Start < At && At < Run - 1 && Dot > At + 1)
        return true;
    Run = Start;
    return false;
}

bool TInkURIHighlighter::ScanURIBody()
{
    const int Start = Run;
    int Dot = -1;
    while (IsAddressChar(fLine[Run])) {
        if (fLine[Run] == u'.') {
            if (Dot >= 0 && Run - 1 == Dot) {
                // Two dots in a row end the address, unless they stand as /../.
                const bool BetweenSlashes = Run >= 2 && fLine[Run - 2] == u'/' && fLine[Run + 1] == u'/';
                if (!BetweenSlashes)
                    break;
            }
            Dot = Run;
        }
        ++Run;
    }
    while (Run > Start && IsNeverAtEnd(fLine[Run - 1]))
        --Run;
    if (Run > Start)
        return true;
    Run = Start;
    return false;
}

bool TInkURIHighlighter::ScanWebLinkBody()
{
    const int Start = Run;
    if (fLine[Start] != u'.')
        return false;
    if (!ScanURIBody())
        return false;
    // "www" + "." + at least one character + "." + at least one character.
    for (int i = Start + 2; i < Run - 1; ++i)
        if (fLine[i] == u'.')
            return true;
    Run = Start;
    return false;
}

void TInkURIHighlighter::WordProc()
{
    if (ScanEmailAddress()) {
        fTokenID = tkMailtoLink;
        return;
    }
    fMayBeProtocol = Run;
    const TProtocol& Entry = fIdentFuncTable[size_t(WordHash())];
    fTokenID = tkUnknown;
    // Many words share a key, so the text itself must match too. On a mismatch everything WordHash
    // consumed becomes one plain token.
    if (Entry.Word.isEmpty() || !CurrentIdentEquals(Entry.Word))
        return;
    // If the body is rejected, Run stays behind the prefix, which alone becomes plain text.
    const bool Valid = Entry.Kind == tkWebLink ? ScanWebLinkBody() : ScanURIBody();
    if (Valid)
        fTokenID = Entry.Kind;
}

void TInkURIHighlighter::Next()
{
    fTokenPos = Run;
    const ushort c = Run < fLineLen ? fLine[Run].unicode() : 0;
    if (c == 0) {
        fTokenID = tkNullChar;
        ++Run;
    } else if (c == 13) {
        fTokenID = tkSpace;
        ++Run;
        if (fLine[Run] == QChar(10))
            ++Run;
    } else if (c == 10) {
        fTokenID = tkSpace;
        ++Run;
    } else if (c <= 32) {
        fTokenID = tkSpace;
        ++Run;
        // The run takes in all characters up to 32, including a CR, LF or zero that follows a
        // blank.
        while (Run < fLineLen && fLine[Run].unicode() <= 32)
            ++Run;
    } else if (IsAsciiLetter(c)) {
        WordProc();
    } else {
        fTokenID = tkUnknown;
        ++Run;
    }
    // A token must cover at least one character, otherwise a loop until GetEol would not finish.
    if (Run == fTokenPos)
        ++Run;
    TInkCustomHighlighter::Next();
}
