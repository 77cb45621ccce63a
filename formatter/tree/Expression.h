// TLzCustomExpression: the node of every value, condition and list expression, a binary tree of
// an operator kind, up to two operands and up to three operator tokens.
//
// Long left-deep chains (10,000 ORed conditions, long || chains) and the right-nested comma
// chains built for long IN lists are walked with explicit stacks by every operation here, so
// no walk's native stack depth grows with the length of a chain; other nesting is bounded by
// the parser's stack limit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tree/Node.h"

class TLzNodeStatement;
class TLzNestedRun;
class TSourceTokenList;

enum TLzOPGroupCompareType : uint8_t { gctNone, gctany, gctSome, gctAll };

// Whether a node's walk enters it through the walk frame, PreExecute first and its children
// skipped when the token-finding visitor knows what they would tell: the walks of names,
// constants, calls and plain expressions do.
bool LzWalkedInFrame(const TLz_Node* n);

// A visit function of the traversals: answers false to stop the walk.
using TLzExprVisitFunc = std::function<bool(TLz_Node* pNode, bool pIsLeafNode)>;

class TLzCustomExpression : public TLz_Node {
public:
    explicit TLzCustomExpression(TLzComponent* AOwner = nullptr);
    ~TLzCustomExpression() override;
    TLzCustomExpression* AsExpression() override { return this; }
    bool DropsWithArena() const noexcept override
    {
        return LzPlainNodeDrops(this);
    }

    std::u16string GetAsText() override;
    // Setting the text parses it as a condition and, when it reads as one whole condition, the
    // expression becomes that condition; otherwise (or with IsParseAfterSetValue false) the text
    // is stored and the expression is written as that text.
    void SetAsText(const std::u16string& Value) override;
    // Parses pSql the same way whatever IsParseAfterSetValue holds; true when the expression
    // took the parsed condition over.
    bool ParseAsText(const std::u16string& pSql);
    // Collects the table (and table-alias) and field tokens of the expression into TableTokens
    // and FieldTokens.
    void GetInvolvedDbObjects();
    TSourceTokenList* TableTokens();
    TSourceTokenList* FieldTokens();
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Gives the expression its printer (TLzCustomExpressionPP), which then writes its pretty text.
    void CreatePP() override;

    // The semantic pass: marks names for the statement and reports misplaced operators.
    virtual void doParse(TLzNodeStatement* pSql, TLzOwnerLocation pLocation, bool pTopExpr,
                         TLzCustomExpression* pParentExpr);
    void doParseChildNode(TLz_Node* pChildnode);

    void PreOrderTraverse(const TLzExprVisitFunc& pVisit);
    void InOrderTraverse(const TLzExprVisitFunc& pVisit);
    void PostOrderTraverse(const TLzExprVisitFunc& pVisit);
    void flatten();
    void FlattenExpr();
    void AnalyzeIt() {}
    std::u16string toplevelExpr(TLz_Node*) { return TLz_Node::GetAsPrettyText(); }

    // Layout phases, and the two condition routines the statements run on their WHERE.
    // A constant of one token that starts no line and fits it needs no run (see
    // TLzLayoutEngine::MayPlaceWithoutRun).
    void ppv3(TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset, TSourceToken* pOffsetToken,
              TLzOwnerLocation plocation) override;
    // Whether the phases set no mark and lay out no child, as a constant's (but a subclass's).
    bool LaysOutNothing() const;
    void ppv3_linebreak() override;
    void ppv3_space() override;
    void ppv3_subnodes() override;
    TLz_Node* ppv3_leadchild() override;
    // First and last tokens; for a node that begins with its left operand they come from the
    // operand's and this node's own parts, so a chain of thousands of links finds them without
    // walking the chain again for each link.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    // Whether the node's walk visits its left operand first (an operand, a call, EXISTS, NOT).
    bool LeftLeadsWalk() const;
    // True for a + or || chain laid out as a whole; its operands go to `operands` when given
    // (the caller's scratch: a record on the node per link would outlive the layout).
    bool FlattenPlusChain(std::vector<TLz_Node*>* operands);
    void ppv3_subnodes_afterlead() override;
    void p3_indentAndOrUnderWhere(int pIndent);
    void p3_alignExprAfterAndOr();
    static void SetOperatorSpacing(TSourceToken* t);
    // Whether an operator token of this type gets its blanks from SetOperatorSpacing.
    static bool IsSpacedOperator(TTokenType type);

    std::vector<TLz_Node*>& flatexprs() { return Extras().fflatexprs; }
    // The operator after each operand of a flattened AND/OR chain; filled by flatten (which
    // answers at least one entry, Expr_Unknown for a single operand), empty before. Only the
    // chains flatten reaches have one, so it is kept with the rarely set fields.
    std::vector<TLzOpType>& operlist() { return Extras().foperlist; }
    TLz_List* ChildNodes();

    // The one-byte fields stand together: a statement holds tens of thousands of expressions,
    // and each scattered flag cost a padded word.
    // They fill the two bytes the base leaves in its last word: the operator, then the flags
    // and the group comparison in one byte.
    TLzOpType oper = Expr_Unknown;
    bool is_string_concat : 1 = false;
    bool IsParseAfterSetValue : 1 = true;
    bool IsTopExpr : 1 = true;
    bool IsVisitSubTree : 1 = true;
    TLzOPGroupCompareType groupcompareType : 2 = gctNone;
    TSourceToken* opname = nullptr;
    TLz_Node* lexpr = nullptr;
    TLz_Node* rexpr = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    // The second word of a two-word operator, and ANY, SOME or ALL of a group comparison: few
    // expressions have either, so they are kept with the rarely set fields.
    TSourceToken* opname2() const { return KnownExtras() ? KnownExtras()->opname2 : nullptr; }
    void Setopname2(TSourceToken* t)
    {
        if (t || KnownExtras())
            Extras().opname2 = t;
    }
    TSourceToken* sub_type() const { return KnownExtras() ? KnownExtras()->sub_type : nullptr; }
    void Setsub_type(TSourceToken* t)
    {
        if (t || KnownExtras())
            Extras().sub_type = t;
    }

protected:
    // The text of this node from its left operand's text (already computed) and its parts.
    std::u16string ComposeText(const std::u16string& L);
    // The same for the kinds that begin with their left operand, growing text in place; lead
    // counts blanks still to be written in front of the text.
    void AppendComposed(std::u16string& text, int& lead);
    // Visits this node's parts that follow its left operand.
    void VisitPartsAfterLeft(TLzVisitorAbs* pVisitor);
    // Visits all parts of a node whose left operand does not start a chain.
    void VisitAllParts(TLzVisitorAbs* pVisitor);
    // The semantic pass of this node without its left operand (chains handle that).
    void DoParseAfterLeft();
    void ReportError(const std::u16string& msg, TSourceToken* at);

private:
    // Parses Value as a WHERE condition and takes it over; false leaves the expression as it was.
    bool AdoptParsedCondition(const std::u16string& Value, bool withOpname2);

    // The nested run that parsed a set text; it owns the nodes and tokens taken over from it.
    struct TNestedRunDeleter {
        void operator()(TLzNestedRun* k) const;
    };
    // What few expressions ever use (a text set on them, the object token lists, the operands
    // of a flattened chain, the flattened child list), made on first use: a one-line select
    // list of a million names holds that many expressions, and the empty owners cost 56 bytes
    // each. The record is the node's class rare record, so it costs an expression no word.
    struct TLzExprExtras : TLzNodeClassRare {
        std::unique_ptr<TLzNestedRun, TNestedRunDeleter> lckorvel;
        std::unique_ptr<TSourceTokenList> fTableTokens;
        std::unique_ptr<TSourceTokenList> fFieldTokens;
        std::vector<TLz_Node*> fflatexprs;
        std::vector<TLzOpType> foperlist;
        std::unique_ptr<TLz_List> fChildNodes;
        TSourceToken* opname2 = nullptr;
        TSourceToken* sub_type = nullptr;
    };
    TLzExprExtras& Extras() { return ClassRareRecord<TLzExprExtras>(); }
    // The record when made, else null.
    const TLzExprExtras* KnownExtras() const { return static_cast<const TLzExprExtras*>(ClassRare()); }
};

// A node is a leaf of the expression tree when it is nil, not an expression, a CASE
// expression, or an expression neither of whose operands is an expression.
bool IsLeafExpr(TLz_Node* node);
// Oracle's functions that are conditions themselves (REGEXP_LIKE, LNNVL, ...), not values.
bool IsOracleConditionFunction(const std::u16string& name);
TLzCustomExpression* AsExpr(TLz_Node* node);
// Whether a condition stands where the statement expects one; the offender is answered.
bool CheckConditionExpr(TLzCustomExpression* e, TLzCustomExpression*& offender, TDbVendor vendor);
