// TLz_FuncCall: the parse node of a function call in every dialect: a dotted name, parentheses,
// arguments, and the special forms (CAST, CONVERT, TRIM, EXTRACT, XML functions, an analytic
// OVER clause, IGNORE NULLS).
#pragma once

#include <memory>
#include <string>

#include "tree/Node.h"

class TLz_Attr;
class TLz_AnalyticFunction;

enum TLzFuncType : uint8_t {
    fntNormal,
    fntTrim,
    fntCast,
    fntConvert,
    fntExtract,
    fntTreat,
    fntXmlQuery,
    fntContains,
    fntFreeText,
    fntXmlSerialize,
    fntXmlElement,
    fntXmlRoot,
    fntTranslate,
    fntChangeTable
};

enum TLzTrimType : uint8_t { trtnone, trtBoth, trtLeading, trtTrailing };

class TLz_FuncCall : public TLz_Node {
public:
    explicit TLz_FuncCall(TLzComponent* AOwner = nullptr);
    ~TLz_FuncCall() override;
    TLz_FuncCall* AsFuncCall() override { return this; }

    TLz_Attr* funcname() const { return Ffuncname; }
    // Stores the name and marks its last part as a function (the keyword UPDATE excepted).
    void Setfuncname(TLz_Attr* value);
    std::u16string GetFunctionName();
    // The parts record holds only links and is cut beside the call, so it goes with the arena.
    bool DropsWithArena() const noexcept override
    {
        return LzPlainNodeDrops(this) && (!FParts || LzNodeArenaMemory(FParts.get()));
    }
    std::u16string GetFunctionPrefix();
    std::u16string GetName() const override;

    std::u16string ArgAsTextByIndex(int pIndex);
    // Marks the tokens of the call for statement pSql; pexpr is the node that holds the call.
    virtual void doParse(TLzNodeStatement* psql, TLz_Node* pexpr, TLzOwnerLocation pLocation);

    // The bounds a walk through the call finds, from its name and its closing parts; the name is
    // flagged (and marked) a function as that walk flags it.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    // The first token for a walk that enters the call (the parent's walk): as GetStartToken, but
    // the name is flagged before it is asked, as the walk does. Nil when only a walk can tell.
    TSourceToken* StartAsWalked();
    std::u16string GetAsText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Creates the call's printer (owned by the call) on first use.
    void CreatePP() override;

    // Layout: blanks inside the parentheses, the argument commas, the arguments themselves.
    void ppv3_space() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    // First: they fill the two bytes the base leaves in its last word.
    bool agg_star : 1 = false;
    bool agg_distinct : 1 = false;
    bool agg_all : 1 = false;
    TLzFuncType FuncType = fntNormal;
    TLz_List* args = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;

    // The parts of the rarer forms (a word before the arguments, CAST and CONVERT, IGNORE
    // NULLS, the XML functions, an OVER clause): a long statement holds a call for many of its
    // items and few of them have any, so they stand in one record made when the first is set.
    // A read of a part never set answers null without making the record.
    struct TLzFuncCallParts {
        // DISTINCT, ALL, * or TRIM's LEADING, TRAILING or BOTH before the arguments.
        TSourceToken* stArgPrefix = nullptr;
        // The value a CAST or CONVERT lays out as the expression it is, and the data type node
        // of a cast.
        TLz_Node* castExpr = nullptr;
        TLz_Node* funcTypename = nullptr;
        TLz_AnalyticFunction* analyticFunction = nullptr;
        // T-SQL CONVERT: the data type, NOT NULL, the value and the style.
        TLz_Node* ndTypename = nullptr;
        TSourceToken* stNot = nullptr;
        TSourceToken* stNull = nullptr;
        TLz_Node* ndExpr = nullptr;
        TLz_Node* ndStyle = nullptr;
        TSourceToken* stIgnore = nullptr;
        TSourceToken* stNulls = nullptr;
        // The body of an XML function, by its kind.
        TLz_Node* ndXmlQueryParam = nullptr;
        TLz_Node* ndXmlSerialize = nullptr;
        TLz_Node* ndXmlElement = nullptr;
        TLz_Node* ndXmlRoot = nullptr;
    };
    TSourceToken* stArgPrefix() const { return Part(&TLzFuncCallParts::stArgPrefix); }
    TLz_Node* castExpr() const { return Part(&TLzFuncCallParts::castExpr); }
    TLz_Node* funcTypename() const { return Part(&TLzFuncCallParts::funcTypename); }
    TLz_AnalyticFunction* analyticFunction() const { return Part(&TLzFuncCallParts::analyticFunction); }
    TLz_Node* ndTypename() const { return Part(&TLzFuncCallParts::ndTypename); }
    TSourceToken* stNot() const { return Part(&TLzFuncCallParts::stNot); }
    TSourceToken* stNull() const { return Part(&TLzFuncCallParts::stNull); }
    TLz_Node* ndExpr() const { return Part(&TLzFuncCallParts::ndExpr); }
    TLz_Node* ndStyle() const { return Part(&TLzFuncCallParts::ndStyle); }
    TSourceToken* stIgnore() const { return Part(&TLzFuncCallParts::stIgnore); }
    // IGNORE NULLS written after the closing parenthesis (before OVER), not inside it.
    bool IgnoreNullsAfter() const
    {
        const TSourceToken* ignore = stIgnore();
        return ignore && _stRparen && ignore->posinlist > _stRparen->posinlist;
    }
    TSourceToken* stNulls() const { return Part(&TLzFuncCallParts::stNulls); }
    TLz_Node* ndXmlQueryParam() const { return Part(&TLzFuncCallParts::ndXmlQueryParam); }
    TLz_Node* ndXmlSerialize() const { return Part(&TLzFuncCallParts::ndXmlSerialize); }
    TLz_Node* ndXmlElement() const { return Part(&TLzFuncCallParts::ndXmlElement); }
    TLz_Node* ndXmlRoot() const { return Part(&TLzFuncCallParts::ndXmlRoot); }
    void SetstArgPrefix(TSourceToken* v) { SetPart(&TLzFuncCallParts::stArgPrefix, v); }
    void SetcastExpr(TLz_Node* v) { SetPart(&TLzFuncCallParts::castExpr, v); }
    void SetfuncTypename(TLz_Node* v) { SetPart(&TLzFuncCallParts::funcTypename, v); }
    void SetanalyticFunction(TLz_AnalyticFunction* v) { SetPart(&TLzFuncCallParts::analyticFunction, v); }
    void SetndTypename(TLz_Node* v) { SetPart(&TLzFuncCallParts::ndTypename, v); }
    void SetstNot(TSourceToken* v) { SetPart(&TLzFuncCallParts::stNot, v); }
    void SetstNull(TSourceToken* v) { SetPart(&TLzFuncCallParts::stNull, v); }
    void SetndExpr(TLz_Node* v) { SetPart(&TLzFuncCallParts::ndExpr, v); }
    void SetndStyle(TLz_Node* v) { SetPart(&TLzFuncCallParts::ndStyle, v); }
    void SetstIgnore(TSourceToken* v) { SetPart(&TLzFuncCallParts::stIgnore, v); }
    void SetstNulls(TSourceToken* v) { SetPart(&TLzFuncCallParts::stNulls, v); }
    void SetndXmlQueryParam(TLz_Node* v) { SetPart(&TLzFuncCallParts::ndXmlQueryParam, v); }
    void SetndXmlSerialize(TLz_Node* v) { SetPart(&TLzFuncCallParts::ndXmlSerialize, v); }
    void SetndXmlElement(TLz_Node* v) { SetPart(&TLzFuncCallParts::ndXmlElement, v); }
    void SetndXmlRoot(TLz_Node* v) { SetPart(&TLzFuncCallParts::ndXmlRoot, v); }

private:
    template <class T>
    T Part(T TLzFuncCallParts::*part) const
    {
        return FParts ? FParts.get()->*part : nullptr;
    }
    template <class T>
    void SetPart(T TLzFuncCallParts::*part, T value)
    {
        if (value || FParts)
            Parts().*part = value;
    }
    struct TLzPartsDelete {
        void operator()(TLzFuncCallParts* p) const noexcept;
    };
    TLzFuncCallParts& Parts();
    TLz_Node* XmlBody() const;
    bool IsDecode();
    TSourceToken* NameStart();
    TSourceToken* Separator(int i) const;
    TLz_Attr* Ffuncname = nullptr;
    std::unique_ptr<TLzFuncCallParts, TLzPartsDelete> FParts;
};
