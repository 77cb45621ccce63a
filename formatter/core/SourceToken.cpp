/*
 * Keeps a token's seldom-set properties out of the token itself and derives its XML text, line
 * measures, layout marks and converted names. Parent, attribute and token-before links sit in a
 * side record, rarer values in a second record hanging from it. Getters return a default when the
 * record is absent; most setters make one only for a value that differs from that default.
 * DropRecordLinks undoes this once the links are no longer needed, offering an unused record to
 * the run's spares, from which MakeMore draws first. Mark setters may write to a neighbouring
 * token instead of this one.
 */
#include "core/SourceToken.h"

#include "core/LayoutMarkStamps.h"
#include "core/LzConsts.h"
#include "core/LzText.h"
#include "core/SourceTokenList.h"
#include "core/SpareTokenRecords.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "a&b" becomes "a&amp;b" and the search goes on at the "b". The searched text
// must not be empty, as it would match at every position and the loop would not end.
std::u16string ReplaceAll(std::u16string s, const std::u16string& from, const std::u16string& to)
{
    std::size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::u16string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
    return s;
}

bool IsMultiLineStringType(TTokenType t) { return t == ttSQString || t == ttDQString || t == ttDBString; }

// Rewrites a quoted name for a target dialect; see the conversion operations.
void ConvertQuotedName(TLzTokenText& text, bool dropBrackets, bool dropBackQuotes)
{
    // Two characters or fewer leave no name between delimiters, so "[]" stays as it is.
    if (text.size() <= 2)
        return;
    std::u16string s = text;
    // Just the opening character decides; the last one is cut off with it. The back quote test
    // then sees the result, so with both flags set a name nested in both loses both pairs.
    if (dropBrackets && s.front() == u'[')
        s = s.substr(1, s.size() - 2);
    if (dropBackQuotes && !s.empty() && s.front() == u'`')
        s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::u16string();
    // A name with a blank needs delimiting; one still delimited by the target's own quotes keeps them.
    const bool delimited = !s.empty() && (s.front() == u'[' || s.front() == u'`' || s.front() == u'"');
    // With both flags set, "[Order Details]" is now bare and contains a blank, so it gets double
    // quotes, while "[Orders]" ends as plain Orders.
    if (!delimited && s.find(u' ') != std::u16string::npos)
        s = u"\"" + s + u"\"";
    if (s != text)
        text = s;
}

}  // namespace

// A long statement makes a token for every word and blank: the record is kept to ten words.
static_assert(sizeof(void*) != 8 || sizeof(TSourceToken) <= 80, "a token grew");
// Name resolution gives most name tokens a side record: it holds the links and the base's
// three words.
static_assert(sizeof(void*) != 8 || sizeof(TSourceTokenMore) <= 56, "a token's side record grew");

// The returned pointer owns the record in either case, so a spare taken here has left the waiting
// ones for good unless it is given back.
std::unique_ptr<TLzComponent::TMore> TSourceToken::MakeMore() const
{
    if (TSourceTokenMore* spare = LzTakeSpareTokenRecord())
        return std::unique_ptr<TMore>(spare);
    return std::make_unique<TSourceTokenMore>();
}

// The cast relies on MakeMore being the place where a token's record is made: a record of another
// type there would break every getter and setter below. Null stays null and means that no record
// exists.
TSourceTokenMore* TSourceToken::MoreRecordOfToken() const { return static_cast<TSourceTokenMore*>(MoreRecord()); }

const TSourceTokenMore* TSourceToken::MoreIfAny() const { return MoreRecordOfToken(); }

// Null if either record is missing, which the getters read as "still the default".
TSourceTokenRare* TSourceToken::RareOfToken() const
{
    const TSourceTokenMore* more = MoreRecordOfToken();
    return more ? more->FRare.get() : nullptr;
}

// Defined here, where TSourceTokenList is a complete type, as deleting through the unique_ptr to
// it requires.
TSourceTokenRare::TSourceTokenRare() = default;
TSourceTokenRare::~TSourceTokenRare() = default;
TSourceTokenMore::TSourceTokenMore() = default;
TSourceTokenMore::~TSourceTokenMore() = default;

TSourceTokenRare& TSourceTokenMore::Rare()
{
    if (!FRare)
        FRare = std::make_unique<TSourceTokenRare>();
    return *FRare;
}

// Makes up to two objects on the way, so it is meant for writing; a mere look should test the
// pointers instead.
TSourceTokenFmtRecord& TSourceTokenMore::Fmt()
{
    TSourceTokenRare& rare = Rare();
    if (!rare.FFmt)
        rare.FFmt = std::make_unique<TSourceTokenFmtRecord>();
    return *rare.FFmt;
}

TSourceTokenMore& TSourceToken::More() { return static_cast<TSourceTokenMore&>(TLzComponent::More()); }

// The result is a reference, so a missing record needs an empty string that outlives the call. A
// reference into the record lasts only as long as the record does.
const std::u16string& TSourceToken::PrevSourceCode() const
{
    static const std::u16string kNone;
    const TSourceTokenMore* more = MoreRecordOfToken();
    return more && more->FRare ? more->FRare->PrevSourceCode : kNone;
}

void TSourceToken::SetPrevSourceCode(std::u16string v)
{
    // Scans clear it before every token: clearing what is already empty makes no record and no
    // assignment.
    if (v.empty() && PrevSourceCode().empty())
        return;
    More().Rare().PrevSourceCode = std::move(v);
}

TSourceToken* TSourceToken::ChildToken() const { return RareOfToken() ? RareOfToken()->ChildToken : nullptr; }

// Null on a token without the rare record is what the getter returns anyway, so nothing is
// allocated. With the record present, null must be written or the old link would remain.
void TSourceToken::SetChildToken(TSourceToken* v)
{
    if (v || RareOfToken())
        More().Rare().ChildToken = v;
}

TLzComponent* TSourceToken::RelatedSubquery() const { return RareOfToken() ? RareOfToken()->RelatedSubquery : nullptr; }

void TSourceToken::SetRelatedSubquery(TLzComponent* v)
{
    if (v || RareOfToken())
        More().Rare().RelatedSubquery = v;
}

TSourceToken* TSourceToken::ParentToken() const { return MoreRecordOfToken() ? MoreRecordOfToken()->ParentToken : nullptr; }

// The parent link lies in the side record itself, so the test asks for that record and not for the
// rare one.
void TSourceToken::SetParentToken(TSourceToken* v)
{
    if (v || MoreRecord())
        More().ParentToken = v;
}

TSourceToken* TSourceToken::RelatedToken() const { return RareOfToken() ? RareOfToken()->RelatedToken : nullptr; }

void TSourceToken::SetRelatedToken(TSourceToken* v)
{
    if (v || RareOfToken())
        More().Rare().RelatedToken = v;
}

TLz_Attr* TSourceToken::ParentAttr() const { return MoreRecordOfToken() ? MoreRecordOfToken()->ParentAttr : nullptr; }

void TSourceToken::SetParentAttr(TLz_Attr* v)
{
    if (v || MoreRecord())
        More().ParentAttr = v;
}

TSourceToken* TSourceToken::TokenBefore() const { return MoreRecord() ? MoreRecordOfToken()->TokenBefore : nullptr; }

void TSourceToken::SetTokenBefore(TSourceToken* v)
{
    if (v || MoreRecord())
        More().TokenBefore = v;
}

// This 1 has to agree with the initial value of the field in a fresh rare record; otherwise
// storing some other rare property would change the step that is read here.
int TSourceToken::ppStep() const { return RareOfToken() ? RareOfToken()->ppStep : 1; }

// Setting 1 on a token without the record does nothing, but after a step of 3 it has to be stored
// to bring the 1 back.
void TSourceToken::SetppStep(int v)
{
    if (v != 1 || RareOfToken())
        More().Rare().ppStep = v;
}

int TSourceToken::pppos() const { return RareOfToken() ? RareOfToken()->pppos : -1; }

void TSourceToken::Setpppos(int v)
{
    if (v != -1 || RareOfToken())
        More().Rare().pppos = v;
}

int16_t TSourceToken::origTokenCode() const
{
    return RareOfToken() ? RareOfToken()->origTokenCode : static_cast<int16_t>(-1);
}

// The code is kept in 16 bits, so it must lie between -32768 and 32767; -1 stands for "none set".
void TSourceToken::SetOrigTokenCode(int v)
{
    if (v != -1 || RareOfToken())
        More().Rare().origTokenCode = static_cast<int16_t>(v);
}

void TSourceToken::SetAsPrettyText(const std::u16string& v) { More().Rare().FAsPrettyText = v; }

// Layout marks, Container and the side record's links are not copied. The position is, so it still
// counts in the source's list.
void TSourceToken::Assign(const TSourceToken* source)
{
    if (!source)
        return;
    TokenType = source->TokenType;
    TokenCode = source->TokenCode;
    TokenStatus = source->TokenStatus;
    CodeSource = source->CodeSource;
    SourceCode = source->SourceCode;
    DBObjType = source->DBObjType;
    XPosition = source->XPosition;
    YPosition = source->YPosition;
    Tag = source->Tag;
    MyTag = source->MyTag;
    DbVendor = source->DbVendor;
    posinlist = source->posinlist;
}

// XPosition receives the line and YPosition the column, the reverse of what the names suggest.
// Object type and token code are reset, so whatever classifies the token must run after this call.
void SetTokenFields(TSourceToken* token, std::u16string_view text, TTokenType tokenType, int column, int line,
                    TCommentStyle commentStyle, TWordType wordType)
{
    if (!token)
        return;
    token->SourceCode = text;
    token->TokenType = tokenType;
    token->WordType = wordType;
    token->CommentStyle = commentStyle;
    token->YPosition = column;
    token->XPosition = line;
    token->DBObjType = ttObjUnknown;
    token->TokenCode = 0;
}

// A token outside a list has no neighbours to be laid out with and gives its raw text.
std::u16string TSourceToken::AsPrettyText()
{
    if (!Container || posinlist < 0)
        return SourceCode;
    std::u16string s;
    Container->TokensToString(this, ppStep(), TPPGetTokenOptionSet{}, s);
    return s;
}

std::u16string TSourceToken::AsXmlText() const
{
    return u"<sourcetoken toketype=\"\" dbobjtype=\"" + std::u16string(DBObjTypeNames(DBObjType)) + u"\">" +
           PrepareAsTextForXml() + u"</sourcetoken>";
}

// The token code picks the escape first, then the token type for codes below 255; what is left
// gets the full XML escape.
std::u16string TSourceToken::PrepareAsTextForXml() const
{
    const std::u16string s = SourceCode;
    switch (TokenCode) {
    case LzTokenCode::Ampersand:
        return ReplaceAll(s, u"&", u"&amp;");
    case LzTokenCode::SlashStarComment:
    case LzTokenCode::DoubleHyphenComment:
        return XmlCdata(s);
    case LzTokenCode::QuotedString:
        // The entity path below leaves ">" as it is, which XML text allows except at the end of
        // "]]>"; hence the test for that sequence as well as for "<".
        if (s.find(u'<') != std::u16string::npos || s.find(u"]]>") != std::u16string::npos)
            return XmlCdata(s);
        // "&" has to be replaced first, or the "&" of "&quot;" and "&apos;" would be escaped
        // again.
        return ReplaceAll(ReplaceAll(ReplaceAll(s, u"&", u"&amp;"), u"\"", u"&quot;"), u"'", u"&apos;");
    case LzTokenCode::Identifier: {
        if (TokenType == ttDQString || TokenType == ttDBString)
            return XmlEscape(s);
        if (!s.empty() && s[0] == u'&') {
            if (s.size() == 1)
                return u"&amp;";
            if (s.compare(0, 2, u"&&") == 0)
                return u"&amp;&amp;" + s.substr(2);
            return u"&amp;" + s.substr(1);
        }
        return XmlEscape(s);
    }
    case LzTokenCode::Operator1:
    case LzTokenCode::Operator2:
        // Here too "&" goes first: "<=" becomes "&lt;=" and not "&amp;lt;=".
        return ReplaceAll(ReplaceAll(ReplaceAll(s, u"&", u"&amp;"), u"<", u"&lt;"), u">", u"&gt;");
    case LzTokenCode::ShiftLeft:
        return u"&lt;&lt;";
    case LzTokenCode::ShiftRight:
        return u"&gt;&gt;";
    default:
        break;
    }
    if (TokenCode < 255) {
        if (TokenType == ttLessThan)
            return u"&lt;";
        if (TokenType == ttGreaterThan)
            return u"&gt;";
    }
    // Whatever else a token holds (a name in brackets or back quotes, say) is escaped too.
    return XmlEscape(s);
}

// A double-hyphen comment is not listed and counts as 0. p3_tokenlength uses 0 to mean that the
// token stays on one line.
int TSourceToken::Lines() const
{
    switch (TokenType) {
    case ttReturn:
    case ttSlashStarComment:
    case ttSQString:
    case ttDQString:
    case ttDBString:
        return LineFeedCount(SourceCode);
    default:
        return 0;
    }
}

// The first break merely ends the line; it takes a second to leave an empty one.
bool TSourceToken::IsEmptyLines() const { return TokenType == ttReturn && TrailingLineBreakCount(SourceCode) > 1; }

// A block comment is not among the string types, so its whole length is returned even when it
// spans lines, although Lines() counts its breaks.
int TSourceToken::LengthOfFirstLine() const
{
    return IsMultiLineStringType(TokenType) ? FirstLineLength(SourceCode) : TokenLen();
}

int TSourceToken::LengthOfLastLine() const
{
    if (!IsMultiLineStringType(TokenType))
        return TokenLen();
    // Only CR LF separates pieces here; a text with lone line feeds counts as one piece.
    const auto pos = SourceCode.rfind(u"\r\n");
    if (pos == std::u16string::npos)
        return TokenLen();
    // The 2 is the length of CR LF. In a text of 8 characters with the break at 3, the last line
    // has 8 - 3 - 2 = 3.
    const auto lastLen = SourceCode.size() - pos - 2;
    if (lastLen > 0)
        return static_cast<int>(lastLen);
    // The empty rest after the last line break is no piece: the last piece is the one before it.
    const auto prev = pos == 0 ? std::u16string::npos : SourceCode.rfind(u"\r\n", pos - 1);
    // A break at position 0 also ends here: pos - 1 would wrap round there and search the whole
    // text again.
    if (prev == std::u16string::npos)
        return TokenLen();  // a single piece
    // With breaks at 2 and 6 in a text of 8, the piece between them has 6 - 2 - 2 = 2 characters.
    return static_cast<int>(pos - prev - 2);
}

// Measures what the token adds to the line it ends on. Space before a multi-line token belongs to
// its first line, so it is left out: a last line of 3 with one space on each side gives 4, a
// single-line word of 5 gives 7.
int TSourceToken::p3_tokenlength() const
{
    return LastLineLength(SourceCode) + fpp_spaceafter + (Lines() == 0 ? fpp_spacebefore : 0);
}

// Walks left from the token and puts each part in front of what it has, up to the first token that
// is not solid or is an operator. For the c of "a.b.c" the result is "a.b".
std::u16string TSourceToken::PrefixText() const
{
    if (!Container || posinlist < 0 || posinlist > Container->Count())
        return {};
    std::u16string prefix;
    for (int i = posinlist - 1; i >= 0; --i) {
        const TSourceToken* t = Container->GetItem(i);
        if (!IsSolidTokenType(t->TokenType))
            break;
        if (t->TokenType == ttDot) {
            // The dot directly before this token meets an empty prefix and is dropped; later dots
            // join two parts and are kept.
            if (!prefix.empty())
                prefix = t->SourceCode + prefix;
            continue;
        }
        if (t->TokenCode < 255 || t->TokenCode == LzTokenCode::Operator1 || t->TokenCode == LzTokenCode::Operator2)
            break;
        prefix = t->SourceCode + prefix;
    }
    return prefix;
}

// The list belongs to the rare record, so the pointer is dead after DropRecordLinks. To look
// without making records, use RelatedTokensIfAny.
TSourceTokenList* TSourceToken::RelatedTokens()
{
    TSourceTokenRare& rare = More().Rare();
    if (!rare.FRelatedTokens)
        rare.FRelatedTokens = std::make_unique<TSourceTokenList>(false);
    return rare.FRelatedTokens.get();
}

// The token must have a side record, as it is used without a null test. After the call the record
// may be gone, so pointers to it must not be kept.
void TSourceToken::DropRecordLinks()
{
    TSourceTokenMore* more = static_cast<TSourceTokenMore*>(MoreRecord());
    more->ParentToken = nullptr;
    more->ParentAttr = nullptr;
    if (TSourceTokenRare* rare = more->FRare.get()) {
        rare->FRelatedTokens.reset();
        rare->RelatedToken = nullptr;
        rare->ChildToken = nullptr;
        rare->RelatedSubquery = nullptr;
        // Asked after the links are cleared, so that they alone do not keep the rare record alive.
        if (rare->Empty())
            more->FRare.reset();
    }
    // A remaining rare record still holds values, so the side record has to stay with it. If the
    // spares accept the record they now own it, and release() prevents a second delete; if they
    // refuse, the unique_ptr frees it.
    if (!more->FRare)
        if (std::unique_ptr<TMore> record = TakeMoreIfUnused())
            if (LzKeepSpareTokenRecord(static_cast<TSourceTokenMore*>(record.get())))
                (void)record.release();
}

TSourceTokenList* TSourceToken::RelatedTokensIfAny() const
{
    return RareOfToken() ? RareOfToken()->FRelatedTokens.get() : nullptr;
}

bool TSourceToken::IsString(const std::u16string& s) const { return LzSameText(SourceCode, s); }

// The layout's measures over a range also ask whether a mark in the range changed since
// (core/LayoutMarkStamps.h).
void TSourceToken::MarkChanged()
{
    LzNoteMarkStamp(this);
}

void TSourceToken::Setpp_linebreakafter(int v)
{
    // A surplus semicolon the splitter keeps as a line comment (";;") does not end its line: the
    // break goes on to what follows it on the line, as after a block comment.
    auto endsLine = [](const TSourceToken* t) { return t->TokenType == ttDoublehyphenComment && t->SourceCode != u";"; };
    if (endsLine(this)) {
        SetMark(fpp_linebreakafter, v);
        return;
    }
    TSourceToken* next = NextSolidToken(1, true);
    // A comment with a break before it already stands on another line, so the mark then stays on
    // this token.
    if (next && next->fpp_linebreakbefore <= 0) {
        if (endsLine(next)) {
            // Zero or less is dropped, since without its line break a line comment would swallow
            // the code after it.
            if (v > 0)
                next->Setpp_linebreakafter(v);
            return;
        }
        if (IsCommentTokenType(next->TokenType)) {
            next->Setpp_linebreakafter(v);
            return;
        }
    }
    SetMark(fpp_linebreakafter, v);
}

// Follows trailing comments as Setpp_linebreakafter does, but hands false on to a line comment
// too, and stops at a ";" kept as a line comment.
void TSourceToken::Setpp_allowToKeepEmptyLines(bool v)
{
    if (TokenType == ttDoublehyphenComment) {
        fpp_allowToKeepEmptyLines = v;
        return;
    }
    TSourceToken* next = NextSolidToken(1, true);
    if (next && next->fpp_linebreakbefore <= 0 && IsCommentTokenType(next->TokenType)) {
        next->Setpp_allowToKeepEmptyLines(v);
        return;
    }
    fpp_allowToKeepEmptyLines = v;
}

// The gap between two tokens on a line is kept in one place, the space after the left one; this
// token's own space is zeroed so that the gap does not count twice. Across a line break the space
// goes before this token, where it acts as indentation.
void TSourceToken::Setpp_spacebefore_afterprevtoken(int v)
{
    TSourceToken* prev = NextSolidToken(-1, true);
    if (fpp_linebreakbefore <= 0 && prev && prev->fpp_linebreakafter <= 0) {
        prev->SetMark(prev->fpp_spaceafter, v);
        SetMark(fpp_spacebefore, 0);
    } else {
        SetMark(fpp_spacebefore, v);
    }
}

bool TSourceToken::IsSolidToken() const { return IsSolidTokenType(TokenType); }

TSourceToken* TSourceToken::searchToken(int ptokencode, int pstep)
{
    if (!Container)
        return nullptr;
    return Container->searchToken(ptokencode, std::u16string(), this, pstep);
}

// The conversions differ just in which delimiters they drop, and return 0 whether or not the name
// changed.
int TSourceToken::convertToOracle()
{
    ConvertQuotedName(SourceCode, true, true);
    return 0;
}
// Brackets are kept: "[a b]" stays, while a back-quoted a b comes out in double quotes.
int TSourceToken::convertToMssql()
{
    ConvertQuotedName(SourceCode, false, true);
    return 0;
}
// Back quotes are kept and brackets dropped, so "[a b]" comes out in double quotes.
int TSourceToken::convertToMySQL()
{
    ConvertQuotedName(SourceCode, true, false);
    return 0;
}
int TSourceToken::convertToDb2()
{
    ConvertQuotedName(SourceCode, true, true);
    return 0;
}
int TSourceToken::convertToInformix()
{
    ConvertQuotedName(SourceCode, true, true);
    return 0;
}
int TSourceToken::convertToPostgreSQL()
{
    ConvertQuotedName(SourceCode, true, true);
    return 0;
}
int TSourceToken::convertToSybase()
{
    ConvertQuotedName(SourceCode, true, true);
    return 0;
}
// A name already in double quotes passes through unchanged, as neither flag concerns them.
int TSourceToken::convertToAnsi()
{
    ConvertQuotedName(SourceCode, true, true);
    return 0;
}
