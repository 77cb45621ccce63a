// TSourceToken: one unit of text of the library, with what it names and its layout marks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/LzTokenText.h"
#include "core/LzTypes.h"
#include "core/LzVisitedAbs.h"

class TSourceToken;
class TSourceTokenList;
struct TSourceTokenMore;
struct TSourceTokenRare;
class TLz_Attr;
class TLz_Node;

class TSourceToken : public TLzVisitedAbs {
public:
    // Inline: a script makes a token for every word, blank and line break, nearly all without an
    // owner.
    explicit TSourceToken(TLzComponent* AOwner = nullptr) : TLzVisitedAbs(AOwner)
    {
        // Given an owner, the base made its own record before the token was a token.
        if (AOwner && MoreRecord()) [[unlikely]]
            ReplaceMore(MakeMore());
    }
    // Inline too: deleting a token then runs its destructor without a second call.
    ~TSourceToken() override = default;
    TSourceToken* AsToken() override { return this; }

    // Copies kind, code, status, source, text, object kind, position, tags, vendor and posinlist.
    void Assign(const TSourceToken* source);

    // Text.
    const TLzTokenText& AsText() const { return SourceCode; }
    void SetAsText(std::u16string_view v) { SourceCode = v; }
    // The text as laid out: the run of ppStep solid tokens from this one with its comments
    // (empty when the run cannot be formed); a token in no list answers its own text.
    std::u16string AsPrettyText();
    void SetAsPrettyText(const std::u16string& v);
    std::u16string AsXmlText() const;
    std::u16string PrepareAsTextForXml() const;

    int Lines() const;
    bool IsEmptyLines() const;
    int TokenLen() const { return static_cast<int>(SourceCode.size()); }
    int LengthOfFirstLine() const;
    int LengthOfLastLine() const;
    int p3_tokenlength() const;
    std::u16string PrefixText() const;
    TSourceTokenList* RelatedTokens();
    // The related tokens when any list was made, else null (asking makes no record).
    TSourceTokenList* RelatedTokensIfAny() const;
    bool IsString(const std::u16string& s) const;

    // Layout marks.
    int pp_linebreakbefore() const { return fpp_linebreakbefore; }
    int pp_linebreakafter() const { return fpp_linebreakafter; }
    int pp_spacebefore() const { return fpp_spacebefore; }
    int pp_spaceafter() const { return fpp_spaceafter; }
    bool pp_allowToKeepEmptyLines() const { return fpp_allowToKeepEmptyLines; }
    // A mark that changes value is noted for the layout's range measures (MarkChanged).
    void Setpp_linebreakbefore(int v) { SetMark(fpp_linebreakbefore, v); }
    void Setpp_spacebefore(int v) { SetMark(fpp_spacebefore, v); }
    void Setpp_spaceafter(int v) { SetMark(fpp_spaceafter, v); }
    // Both marks that place a line's start, noted as one change: the wrap moves a line's start
    // from token to token once per level of a deep nesting, and the layout's measures read the
    // two marks together.
    void Setpp_linestart(int linebreakbefore, int spacebefore)
    {
        const int16_t breaks = LayoutCount(linebreakbefore);
        const int16_t blank = LayoutCount(spacebefore);
        if (fpp_linebreakbefore != breaks || fpp_spacebefore != blank) {
            fpp_linebreakbefore = breaks;
            fpp_spacebefore = blank;
            MarkChanged();
        }
    }
    // A line break asked for after a token goes after the comment that trails it on its line.
    void Setpp_linebreakafter(int v);
    void Setpp_allowToKeepEmptyLines(bool v);
    // The space between two tokens on one line is carried by the earlier token (as its space
    // after); on a line of its own the token takes it as its space before. Only the marks keep
    // it: no record is made for the value asked.
    void Setpp_spacebefore_afterprevtoken(int v);

    // Position queries.
    bool IsSolidToken() const;
    // In line in core/SourceTokenList.h (it needs the list), which its callers include.
    inline TSourceToken* NextSolidToken(int pStep, bool pcmtissolidtoken);
    TSourceToken* searchToken(int ptokencode, int pstep);
    // Whether the statement the splitter gave the token to began with it. A token keeps no link
    // to its statement (a long statement has hundreds of thousands of tokens, and only this
    // question and the statement's own checks ever asked it): the statement marks the token as it
    // takes it (TCustomSqlStatement::AddTokenToList, AddTokenRun).
    bool IsFirstTokenInStmt() const { return fFirstOfStatement; }
    void SetFirstOfStatement(bool v) { fFirstOfStatement = v; }

    // Dialect conversion of a quoted name, in place; each answers 0.
    int convertToOracle();
    int convertToMssql();
    int convertToMySQL();
    int convertToDb2();
    int convertToInformix();
    int convertToPostgreSQL();
    int convertToSybase();
    int convertToAnsi();

    // The fields that only a few tokens ever set, made on first use; the record is the
    // component's own side record (TLzComponent::MakeMore).
    TSourceTokenMore& More();
    const TSourceTokenMore* MoreIfAny() const;

    // The text a token had before the scanner or the tokenizing pass rewrote it (blanks emptied
    // at a line end, a bind variable with its line breaks); empty for most tokens.
    const std::u16string& PrevSourceCode() const;
    void SetPrevSourceCode(std::u16string v);

    // Links only name resolution sets (on few tokens): the column token a table or alias token
    // was last seen with, and the subquery a name stands for.
    TSourceToken* ChildToken() const;
    void SetChildToken(TSourceToken* v);
    TLzComponent* RelatedSubquery() const;
    void SetRelatedSubquery(TLzComponent* v);
    // Links name resolution sets while a statement's model is built: the table (or qualifier)
    // token a name belongs to, the alias a table token is paired with, and the dotted-name
    // node that holds the token.
    TSourceToken* ParentToken() const;
    void SetParentToken(TSourceToken* v);
    TSourceToken* RelatedToken() const;
    void SetRelatedToken(TSourceToken* v);
    TLz_Attr* ParentAttr() const;
    void SetParentAttr(TLz_Attr* v);
    // The number of solid tokens from this one that are laid out as one piece (the words of
    // NOT IN, IS NOT NULL, ...); 1 for nearly every token, so another count is held in the side
    // record.
    int ppStep() const;
    void SetppStep(int v);
    // The running number the parse tree's text walk gave the token when it wrote it (-1 when
    // not written); only that walk and its order check use it, so it is held in the side record.
    int pppos() const;
    void Setpppos(int v);
    // The separator a grammar action pairs with a token of a list (the comma before a column
    // name, ...): set on few tokens.
    TSourceToken* TokenBefore() const;
    void SetTokenBefore(TSourceToken* v);
    // Forgets what name resolution linked the token to (related tokens, column, subquery, the
    // table it belongs to, the name node holding it) once its statement's model is freed, so that a formatted script
    // does not keep a record per name until its end; the side record goes when nothing else
    // is in it. In line: every token of every statement passes here, and most have no record.
    void DropModelLinks()
    {
        // The node the layout recorded goes with the statement's model: no pointer to it is left.
        ppNode = nullptr;
        if (MoreRecord())
            DropRecordLinks();
    }

    // Fields. Ordered for size (a script has hundreds of thousands of tokens): the one-byte
    // kinds and the small kinds and flag bits packed into four bytes first (they fill the base's
    // tail), then the two-byte numbers, the four-byte ones, the text and the links. What few
    // tokens set (the code before a recoding) is in the side record.
    TTokenType TokenType = ttUnknown;
    TDBObjType DBObjType = ttObjUnknown;
    TLzOwnerLocation Location = elUnknown;
    // Each group of bits fits the byte it starts in.
    TTokenStatus TokenStatus : 4 = tsOriginal;
    TCodeSource CodeSource : 2 = csOriginal;
    bool insqlpluscmd : 1 = false;
    bool isTableDetermined : 1 = true;
    TWordType WordType : 3 = wtNotAWord;
    TCommentStyle CommentStyle : 3 = eNotAComment;
    bool isKeepLayout : 1 = false;
    bool isBegin_no_format : 1 = false;
    // The dialects are few (a signed field: five bits hold them).
    TDbVendor DbVendor : 5 = DbVMssql;
    bool isEnd_no_format : 1 = false;
    // Part of a statement written as it was read (not parsed): its comments are not re-indented.
    bool isInUnparsedText : 1 = false;
    // Some of the token's related tokens are in its statement's own record, not in its list
    // (a statement that keeps no name links: TCustomSqlStatement::DefersRelation).
    bool hasDeferredRelations : 1 = false;
    // (TLzComponent::Tag is the free mark used by grammar actions; MyTag holds a few flag bits.)
    std::uint8_t MyTag : 5 = 0;

private:
    bool fpp_allowToKeepEmptyLines : 1 = false;
    bool fFirstOfStatement : 1 = false;

public:
    // MyTag bits the layout sets on a word written against the word before it where the scanner
    // reads two tokens and the server one (64K, 1dm, 0x1F): the second stands glued to the first,
    // and both keep their letters (re-cased, 0x1 and F would read back as one hex number).
    static constexpr uint8_t kGluedToPrevious = 8;
    static constexpr uint8_t kKeepsLetters = 16;
    // Token codes are small numbers (keywords stay below two thousand), so two bytes hold them.
    int16_t TokenCode = 0;
    // The code a word had before it was read as a plain name (-1 when never changed); few words
    // are, so it is held in the side record.
    int16_t origTokenCode() const;
    void SetOrigTokenCode(int v);

private:
    // Line breaks and blanks take two bytes each; a count beyond that range is held at its
    // bound.
    static int16_t LayoutCount(int v) { return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }
    void SetMark(int16_t& mark, int v)
    {
        const int16_t count = LayoutCount(v);
        if (mark != count) {
            mark = count;
            MarkChanged();
        }
    }
    // Out of line (it needs the list): most calls set a mark to what it already is.
    void MarkChanged();
    int16_t fpp_linebreakafter = 0;
    int16_t fpp_linebreakbefore = 0;
    int16_t fpp_spaceafter = 0;
    int16_t fpp_spacebefore = 0;

public:
    int posinlist = -1;
    int XPosition = -1;  // line, from 1
    int YPosition = -1;  // column, from 1

    // Most texts are slices of the script's input, shared rather than copied (core/LzTokenText.h).
    TLzTokenText SourceCode;

    TSourceTokenList* Container = nullptr;
    TLz_Node* ppNode = nullptr;

protected:
    std::unique_ptr<TMore> MakeMore() const override;

private:
    TSourceTokenMore* MoreRecordOfToken() const;
    // The rarer record when made, else null.
    TSourceTokenRare* RareOfToken() const;
    // DropModelLinks for a token with a side record.
    void DropRecordLinks();
};

// Layout records of a token that nothing reads on the common path.
struct TSourceTokenFmtRecord {
    int posinlistfmt = -1;
    int FmtCols = 0;
    int FmtLines = 0;
    int TokenTag = -1;
    TNodeTag nodetype = T_Invalid;
    int isMarkedAsFirstTokenInStmt = 0;
    TPPGetTokenOptionSet ppOpts;
    TTokenStmtMark tsm = tsmNone;
    int lnbrBefore = -1;
    int lnbrAfter = -1;
    int spaceBefore = -1;
    int spaceAfter = -1;
    int indtIncrBefore = 0;
    int indtReduBefore = 0;
    int indtIncrAfter = 0;
    int indtReduAfter = 0;
    bool isKeywordUsedByFmt = false;
    int ToKenLevel = 0;
    TNodeTag ParentNodeType = T_Invalid;
    TSqlStatementType ParentSqlType = sstUnknown;
    TLzTokenLocations TokenLocations;
    int pp_logic_x = -1;
    int pp_logic_y = -1;
    int pp_physical_x = -1;
    int pp_physical_y = -1;
};

// What fewer tokens carry: the related tokens and the links kept on table and alias tokens, the
// piece length, the text walk's number, the code before a recoding, the text before rewriting,
// the laid-out text and the layout records. Apart from the side record, so that the record name
// resolution gives most name tokens (a column and the table it belongs to) holds links alone.
struct TSourceTokenRare {
    std::unique_ptr<TSourceTokenList> FRelatedTokens;
    TSourceToken* ChildToken = nullptr;
    TLzComponent* RelatedSubquery = nullptr;
    TSourceToken* RelatedToken = nullptr;
    int ppStep = 1;
    int pppos = -1;
    int16_t origTokenCode = -1;
    std::u16string PrevSourceCode;
    std::u16string FAsPrettyText;
    std::unique_ptr<TSourceTokenFmtRecord> FFmt;

    // Whether it holds nothing (it may then go).
    bool Empty() const
    {
        return !FRelatedTokens && !ChildToken && !RelatedSubquery && !RelatedToken && ppStep == 1 && pppos == -1 &&
               origTokenCode == -1 && PrevSourceCode.empty() && FAsPrettyText.empty() && !FFmt;
    }
    TSourceTokenRare();
    ~TSourceTokenRare();
};

// The rarely set fields of a token: the links name resolution sets on most name tokens (the
// table a column belongs to, the name node holding it, the separator before a list's part),
// and (made on first use in turn) the rarer fields.
struct TSourceTokenMore : TLzComponent::TMore {
    std::unique_ptr<TSourceTokenRare> FRare;
    TSourceToken* ParentToken = nullptr;
    TLz_Attr* ParentAttr = nullptr;
    TSourceToken* TokenBefore = nullptr;

    TSourceTokenRare& Rare();
    TSourceTokenFmtRecord& Fmt();

    TSourceTokenMore();
    ~TSourceTokenMore() override;
};

// Fills a new token: text, kind, word and comment class, column and line; clears object kind
// and code.
void SetTokenFields(TSourceToken* token, std::u16string_view text, TTokenType tokenType, int column, int line,
                    TCommentStyle commentStyle, TWordType wordType);

// True for a token that is neither white space nor a line break nor a comment.
inline bool IsSolidTokenType(TTokenType t)
{
    return t != ttReturn && t != ttWhiteSpace && t != ttSlashStarComment && t != ttDoublehyphenComment;
}
inline bool IsCommentTokenType(TTokenType t) { return t == ttSlashStarComment || t == ttDoublehyphenComment; }
inline bool IsWhiteTokenType(TTokenType t) { return t == ttReturn || t == ttWhiteSpace; }
