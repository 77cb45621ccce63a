/*
 * Turns the tokens and subtrees the parser hands over into the nodes of Access statements and
 * clauses. TRANSFORM, PARAMETERS and DROP TABLE get their nodes directly, while the UPDATE,
 * DELETE, ALTER and constraint forms start from a shared Make helper and then fill in the fields
 * that helper was not given. Where a clause word reaches the parser as a plain name, the function
 * compares its text first, reports a syntax error and returns nullptr on a mismatch, and otherwise
 * retypes the token as a keyword.
 */
#include "dialects/access/AccessGrammarActions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/access/AccessStatements.h"
#include "dialects/access/AccessTokenCodes.h"
#include "dialects/oracle/OracleDdlActions.h"
#include "dialects/oracle/OracleDmlActions.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/ObjectDdlNodes.h"
#include "model/DmlNodes.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"
#include "tree/NodeCast.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/TypeName.h"

TLz_Node* AccessTransform(TLzCustomParser* p, TSourceToken* transform, TLz_Node* aggregate, TLz_Node* query,
                          TSourceToken* pivot, TLz_Node* pivotField)
{
    auto* n = p->yaccmakenode<_TAccessTransform>();
    n->_stTransform = transform;
    n->_ndAggfunction = aggregate;
    n->_ndSelectstatement = query;
    n->_stPivot = pivot;
    n->_ndPivotfield = pivotField;
    return n;
}

TLz_Node* AccessParameters(TLzCustomParser* p, TSourceToken* parameters, TLz_List* declarations)
{
    auto* n = p->yaccmakenode<_TAccessParameters>();
    n->_stParameters = parameters;
    n->_lstVars = declarations;
    return n;
}

TLz_Node* AccessParamDecl(TLzCustomParser* p, TSourceToken* name, TLz_Node* controlName, TLz_TypeName* type)
{
    auto* n = p->yaccmakenode<_TAccessParamDecl>();
    // Either name or controlName must be given. For a control such as Forms!f!c the declaration is
    // anchored on the expression's start token, so _var_name is filled in both cases and a set
    // _ndName tells the two apart.
    n->_var_name = name ? Named(name) : controlName->GetStartToken();
    n->_ndName = controlName;
    n->_datatype = type;
    return n;
}

TLz_Node* AccessUpdate(TLzCustomParser* p, TSourceToken* update, TLz_List* tables, TSourceToken* set,
                       TLz_List* assignments, TLz_DummyNode* from, TLz_DummyNode* where)
{
    // The shared helper takes a single target table, so it gets the first of the list and the
    // whole list is attached afterwards. For UPDATE a, b SET ... the helper sees a, and _tablerefs
    // holds both a and b. An empty or null list passes nullptr.
    TLz_Node* first = tables && tables->Count() > 0 ? tables->NodeAt(0) : nullptr;
    TLz_Node* n = MakeUpdate(p, update, first, set, assignments, where, nullptr);
    if (auto* s = LzNodeCast<TLz_UpdateStmt>(n)) {
        s->_tablerefs = tables;
        s->_fromlistnode = from;
        // The FROM holder is kept as well as its list, and both stay null when the clause is
        // absent.
        s->_fromlist = from ? from->list1 : nullptr;
    }
    return n;
}

TLz_Node* AccessDelete(TLzCustomParser* p, TSourceToken* del, TLz_List* targets, TSourceToken* from, TLz_Node* table,
                       TLz_DummyNode* where)
{
    TLz_Node* n = MakeDelete(p, del, from, table, where, nullptr);
    if (auto* s = LzNodeCast<TLz_DeleteStmt>(n)) s->_lstTargetList = targets;
    return n;
}

TLz_Node* AccessDeleteFrom(TLzCustomParser* p, TSourceToken* del, TSourceToken* distinctrow, TLz_List* targets,
                           TSourceToken* from, TLz_List* tables, TLz_DummyNode* where)
{
    TLz_Node* first = tables && tables->Count() > 0 ? tables->NodeAt(0) : nullptr;
    // Decided before the loop below moves first. A lone join also has Count() 1, but its node is
    // no TLz_TableRef, so it does not count as one table.
    const bool oneTable = tables && tables->Count() == 1 && LzNodeCast<TLz_TableRef>(first);
    // Follows the left side of nested joins down to a node that is no join. For (a JOIN b) JOIN c
    // it steps from the outer join to the inner one and stops at a.
    while (auto* j = LzNodeCast<TLz_JoinExpr>(first))
        first = j->larg;
    TLz_Node* n = AccessDelete(p, del, targets, from, first, where);
    auto* s = LzNodeCast<TLz_DeleteStmt>(n);
    if (!s)
        return n;
    // Set only for joined or listed tables, so a null _lstRefTables means the statement's own
    // table is the single source.
    if (!oneTable)
        s->_lstRefTables = tables;
    if (distinctrow)
        s->_ndMySQLModifiers = MakeHolder(p, distinctrow);
    return n;
}

TLz_Node* AccessAddColumns(TLzCustomParser* p, TSourceToken* add, TSourceToken* column, TLz_List* columns)
{
    // The helper has no parameter for the COLUMN word, so the word is put on the returned option
    // afterwards.
    TLz_Node* n = MakeAlterColumns(p, atoAddColumn, add, nullptr, columns, nullptr);
    if (auto* a = dynamic_cast<TLzAlterTableOption*>(n))
        a->opt_rw_column = column;
    return n;
}

TLz_Node* AccessAlterColumn(TLzCustomParser* p, TSourceToken* alter, TSourceToken* column, TLz_Node* definition)
{
    // The one definition is wrapped in a list because the helper takes columns as a list, the same
    // form ADD COLUMN gives it.
    TLz_Node* n = MakeAlterColumns(p, atoAlterColumn, alter, nullptr, p->yaccmakeList1(definition, true), nullptr);
    if (auto* a = dynamic_cast<TLzAlterTableOption*>(n))
        a->opt_rw_column = column;
    return n;
}

TLz_Node* AccessCompression(TLzCustomParser* p, TSourceToken* with, TSourceToken* word)
{
    // A null word is treated like a wrong one. Both spellings lead to the same constraint, and the
    // token kept in the holder still shows which was written.
    if (!word || (!LzSameText(word->SourceCode, u"COMPRESSION") && !LzSameText(word->SourceCode, u"COMP"))) {
        p->ReportSyntaxError(u"syntax error");
        return nullptr;
    }
    // Retyped only after the text has matched, so a rejected word keeps the type the scanner gave
    // it.
    word->TokenType = ttKeyWord;
    auto* c = static_cast<TLzConstraint*>(MakeConstraint(p, ctDb2CompressSystemDefault, nullptr, nullptr));
    // WITH and the word are kept together in one holder, as the constraint is made without a token
    // of its own.
    c->_ndDb2CompressSystemDefault = DdlHolder(p, with, word);
    return c;
}

TLz_Node* AccessCheck(TLzCustomParser* p, TSourceToken* word, TSourceToken* lparen, TLz_Node* condition,
                      TSourceToken* rparen)
{
    if (!word || !LzSameText(word->SourceCode, u"CHECK")) {
        p->ReportSyntaxError(u"syntax error");
        return nullptr;
    }
    word->TokenType = ttKeyWord;
    TLz_Node* c = MakeConstraint(p, ctCheck, word, nullptr);
    // The condition and both parentheses are attached in a second step, since MakeConstraint only
    // receives the CHECK word.
    SetConstraintCheck(c, lparen, condition, rparen);
    return c;
}

// The what token and its code what2 arrive separately and are not compared here, so the caller
// must pass a matching pair.
TLz_DummyNode* AccessCascade(TLzCustomParser* p, TSourceToken* on, TSourceToken* what, TSourceToken* word, int what2)
{
    if (!word || !LzSameText(word->SourceCode, u"CASCADE")) {
        p->ReportSyntaxError(u"syntax error");
        return nullptr;
    }
    word->TokenType = ttKeyWord;
    TLz_DummyNode* h = DdlHolder(p, on, what, word);
    h->int1 = 2;  // CASCADE, as the shared reference clause codes it
    h->int2 = what2;
    return h;
}

TLz_Node* AccessDefault(TLzCustomParser* p, TSourceToken* word, TLz_Node* value)
{
    if (!word || !LzSameText(word->SourceCode, u"DEFAULT")) {
        p->ReportSyntaxError(u"syntax error");
        return nullptr;
    }
    word->TokenType = ttKeyWord;
    TLz_Node* n = MakeConstraint(p, ctDefault, word, nullptr);
    // The value goes straight into ColExpr, the constraint having been made with the DEFAULT word
    // alone.
    static_cast<TLzConstraint*>(n)->ColExpr = value;
    return n;
}

TLz_Node* AccessDropTable(TLzCustomParser* p, TSourceToken* drop, TSourceToken* table, TLz_List* names)
{
    auto* s = p->yaccmakenode<TLz_DropTableStmt>();
    s->TempTableType = tttnone;
    s->name_list = names;
    // The verb tokens are added in source order, DROP before TABLE.
    AddRawToken(s, drop);
    AddRawToken(s, table);
    return s;
}

TLzFieldDataType AccessTypeKind(const TSourceToken* word)
{
    using namespace msaccess;
    struct TKind {
        int code;
        TLzFieldDataType kind;
    };
    // Synonyms keep kinds of their own: INT gives lfdInt and INTEGER gives lfdInteger, so the
    // spelling used can still be told from the kind. Each code occurs once, so the order of the
    // rows does not matter.
    static constexpr TKind kKinds[] = {
        {RW_INTEGER, lfdInteger},     {RW_INT, lfdInt},           {RW_SMALLINT, lfdSmallint},
        {RW_REAL, lfdReal},           {RW_BIT, lfdBit},           {RW_DATE, lfdDate},
        {RW_TIME, lfdTime},           {RW_LONG, lfdLong},         {RW_IEEEDOUBLE, lfdIeeeDouble},
        {RW_INTEGER1, lfdInteger1},   {RW_INTEGER2, lfdInteger2}, {RW_INTEGER4, lfdInteger4},
        {RW_BOOLEAN, lfdBoolean},     {RW_LOGICAL, lfdlogical},   {RW_LOGICAL1, lfdlogical1},
        {RW_YESNO, lfdyesno},         {RW_CURRENCY, lfdcurrency}, {RW_MONEY, lfdmoney},
        {RW_SINGLE, lfdsingle},       {RW_IEEESINGLE, lfdIeeesingle}, {RW_SHORT, lfdshort},
        {RW_LONGTEXT, lfdlongtext},   {RW_LONGBINARY, lfdlongbinary}, {RW_MEMO, lfdmemo},
        {RW_GENERAL, lfdgeneral},     {RW_OLEOBJECT, lfdoleobject},   {RW_GUID, lfdguid},
    };
    if (word)
        for (const TKind& k : kKinds)
            if (k.code == word->TokenCode) return k.kind;
    // Reached for a null word too. The match is on TokenCode, not on text, so a type word coded as
    // a plain name also ends here.
    return lfdGeneric;
}
