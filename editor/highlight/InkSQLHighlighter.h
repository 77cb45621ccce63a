#pragma once

// The highlighter of every SQL text: cuts a line into tokens of nineteen
// kinds, recognises the words of one of ten SQL dialects through a hashed word
// table, marks the names of the connected schema's tables, and carries block
// comments and strings over line ends in a four-value range state.

#include "editor/highlight/InkHashEntry.h"
#include "editor/highlight/InkHighlighter.h"
#include "editor/highlight/InkSQLWords.h"

class TInkSQLHighlighter : public TInkCustomHighlighter, public TInkSQLTypes
{
public:
    explicit TInkSQLHighlighter(QObject* AOwner = nullptr);
    ~TInkSQLHighlighter() override;

    static const TInkHighlighterClassInfo& StaticClassInfo();
    TInkCustomHighlighterClass ClassType() const override { return &StaticClassInfo(); }

    // 0 comment, 1 identifier, 2 reserved word, 3 string, 4 space, 5 symbol.
    TInkHighlighterAttributes* GetDefaultAttribute(int Index) const override;
    bool GetEol() const override;
    QString GetKeyWords(int TokenKind) const override;
    std::intptr_t GetRange() const override { return fRange; }
    TInkHighlighterAttributes* GetTokenAttribute() const override;
    int GetTokenKind() const override { return fTokenID; }
    TtkTokenKind GetTokenID() const { return fTokenID; }
    // True for a word of the table with a word kind (data type, package,
    // exception, function, reserved or PL/SQL word); looked up as given, and
    // the table holds lower-case words.
    bool IsKeyword(const QString& AKeyword) const override;
    void Next() override;
    void AddKeywords(QStringList& StringList) const override;
    void SetRange(std::intptr_t Value) override;
    void ResetRange() override { fRange = rsUnknown; }
    bool IsIdentChar(QChar AChar) const override;
    QString GetDefaultFilter() const override;
    bool IsDefaultFilterStored() const override;
    QString GetSampleSource() const override;
    // The base Assign, then the dialect of another SQL highlighter.
    void Assign(const TInkCustomHighlighter& Source) override;

    TSQLDialect SQLDialect() const { return fDialect; }
    void SetSQLDialect(TSQLDialect Value);
    // Every change of either list rebuilds the word table; replace the whole
    // list at once so that only one rebuild happens.
    const QStringList& TableNames() const { return fTableNames; }
    void SetTableNames(const QStringList& Value);
    const QStringList& FunctionNames() const { return fFunctionNames; }
    void SetFunctionNames(const QStringList& Value);

    TInkHighlighterAttributes* CommentAttri() const { return fCommentAttri; }
    TInkHighlighterAttributes* ConditionalCommentAttri() const { return fConditionalCommentAttri; }
    TInkHighlighterAttributes* DataTypeAttri() const { return fDataTypeAttri; }
    TInkHighlighterAttributes* DefaultPackageAttri() const { return fDefaultPackageAttri; }
    TInkHighlighterAttributes* DelimitedIdentifierAttri() const { return fDelimitedIdentifierAttri; }
    TInkHighlighterAttributes* ExceptionAttri() const { return fExceptionAttri; }
    TInkHighlighterAttributes* FunctionAttri() const { return fFunctionAttri; }
    TInkHighlighterAttributes* IdentifierAttri() const { return fIdentifierAttri; }
    TInkHighlighterAttributes* KeyAttri() const { return fKeyAttri; }
    TInkHighlighterAttributes* NumberAttri() const { return fNumberAttri; }
    TInkHighlighterAttributes* PLSQLAttri() const { return fPLSQLAttri; }
    TInkHighlighterAttributes* SpaceAttri() const { return fSpaceAttri; }
    TInkHighlighterAttributes* SQLPlusAttri() const { return fSQLPlusAttri; }
    TInkHighlighterAttributes* StringAttri() const { return fStringAttri; }
    TInkHighlighterAttributes* SymbolAttri() const { return fSymbolAttri; }
    TInkHighlighterAttributes* TableNameAttri() const { return fTableNameAttri; }
    TInkHighlighterAttributes* VariableAttri() const { return fVariableAttri; }

private:
    TInkHighlighterAttributes* MakeAttribute(const QString& Name, const QString& FriendlyName,
                                             TFontStyles Style);
    void RebuildKeywordTable();
    void AddKeywordEntry(const QString& Word, int Kind);
    void AddNameEntries(const QStringList& Names, int Kind);
    // Hash key of the word starting at Index of Text; Len receives its length.
    int WordHash(const QChar* Text, int Index, int TextLen, int& Len) const;
    int CharValue(QChar c) const;
    // Kind of the identifier at Run (sets the identifier range).
    TtkTokenKind WordKind();
    bool IsIdentStop(const QChar* Text, int Index) const;

    // Scanner rules.
    void NullProc();
    void SpaceProc();
    void CRProc();
    void LFProc();
    void IdentProc();
    void NumberProc();
    void StringProc();
    void DelimitedProc(QChar Close);
    void CommentRangeProc();
    void VariableProc();
    void ToLineEnd(TtkTokenKind Kind);
    void Symbol(int Len, TtkTokenKind Kind = tkSymbol);

    TRangeState fRange = rsUnknown;
    TtkTokenKind fTokenID = tkNull;
    TInkHashEntryList fKeywords;
    QStringList fTableNames;
    QStringList fFunctionNames;
    TSQLDialect fDialect = sqlStandard;

    TInkHighlighterAttributes* fCommentAttri = nullptr;
    TInkHighlighterAttributes* fConditionalCommentAttri = nullptr;
    TInkHighlighterAttributes* fDataTypeAttri = nullptr;
    TInkHighlighterAttributes* fDefaultPackageAttri = nullptr;
    TInkHighlighterAttributes* fDelimitedIdentifierAttri = nullptr;
    TInkHighlighterAttributes* fExceptionAttri = nullptr;
    TInkHighlighterAttributes* fFunctionAttri = nullptr;
    TInkHighlighterAttributes* fIdentifierAttri = nullptr;
    TInkHighlighterAttributes* fKeyAttri = nullptr;
    TInkHighlighterAttributes* fNumberAttri = nullptr;
    TInkHighlighterAttributes* fPLSQLAttri = nullptr;
    TInkHighlighterAttributes* fSpaceAttri = nullptr;
    TInkHighlighterAttributes* fSQLPlusAttri = nullptr;
    TInkHighlighterAttributes* fStringAttri = nullptr;
    TInkHighlighterAttributes* fSymbolAttri = nullptr;
    TInkHighlighterAttributes* fTableNameAttri = nullptr;
    TInkHighlighterAttributes* fVariableAttri = nullptr;
};
