// TLz_FuncCall: the parse node of a function call in every dialect: a dotted name, parentheses,
// arguments, and the special forms (CAST, CONVERT, TRIM, EXTRACT, XML functions, an analytic
// OVER clause, IGNORE NULLS).
#pragma once

#include <string>

#include "tree/Node.h"

class TLz_Attr;
class TLz_TrimList;
class TLz_ExtractList;
class TLz_TypeName;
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
    TLz_FuncCall* AsFuncCall() override { return this; }

    TLz_Attr* funcname() const { return Ffuncname; }
    // Stores the name and marks its last part as a function (the keyword UPDATE excepted).
    void Setfuncname(TLz_Attr* value);
    std::u16string GetFunctionName();
    bool DropsWithArena() const noexcept override
    {
        return LzPlainNodeDrops(this) && LzTextInPlace(FFunctionName) && LzTextInPlace(FFunctionPrefix);
    }
    std::u16string GetFunctionPrefix();
    void SetFunctionName(const std::u16string& v) { FFunctionName = v; }
    void SetFunctionPrefix(const std::u16string& v) { FFunctionPrefix = v; }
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

    TSourceToken* funcnametoken = nullptr;
    bool agg_star = false;
    bool agg_distinct = false;
    bool agg_all = false;
    TLz_List* args = nullptr;
    TLzFuncType FuncType = fntNormal;
    TLz_TrimList* trimlist = nullptr;
    TLzTrimType trimtype = trtnone;
    TLz_ExtractList* _extractlist = nullptr;
    TLz_Node* CastExpr = nullptr;
    TLz_Node* FuncTypename = nullptr;  // the data type node of a cast
    TSourceToken* _converttype = nullptr;
    TLz_AnalyticFunction* _analyticFunction = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stArgPrefix = nullptr;
    TSourceToken* _stFrom = nullptr;
    TLz_Node* _ndTypename = nullptr;  // the data type node of the MSSQL CONVERT
    TSourceToken* _stNull = nullptr;
    TSourceToken* _stNot = nullptr;
    TLz_Node* _ndExpr = nullptr;
    TLz_Node* _ndStyle = nullptr;
    TSourceToken* _stIgnore = nullptr;
    TSourceToken* _stNulls = nullptr;
    TLz_Node* _ndXmlQueryParam = nullptr;
    TLz_Node* _ndXmlSerialize = nullptr;
    TLz_Node* _ndXmlElement = nullptr;
    TLz_Node* _ndXmlRoot = nullptr;

private:
    TLz_Node* XmlBody() const;
    bool IsDecode();
    TSourceToken* NameStart();
    TSourceToken* Separator(int i) const;
    TLz_Attr* Ffuncname = nullptr;
    std::u16string FFunctionName;
    std::u16string FFunctionPrefix;
};
