/*
 * Builds and merges the constraint nodes that stand for DB2 column options while a table
 * definition is parsed. Db2ColumnConstraint makes the bare node, and the option builders fill the
 * fields of their own kind. Db2AppendColumnOption then puts the finished option in the column's
 * list or folds it into the option before it. Check attributes take another path:
 * Db2AttachCheckAttributes changes a constraint that already exists and reports by its result
 * whether the part may stand there.
 */
#include "dialects/db2/Db2ColumnOptions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2DdlActions.h"
#include "dialects/db2/Db2TableClauses.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "dialects/oracle/OracleDdlActions.h"
#include "dialects/oracle/OracleDdlTableActions.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"

TLzConstraint* Db2ColumnConstraint(TLzCustomParser* p, TLzConstraintType type)
{
    auto* c = p->yaccmakenode<TLzConstraint>();
    c->ConstraintType = type;
    c->ConstraintLevel = clColumn;
    return c;
}

TLz_Node* Db2LobOption(TLzCustomParser* p, TSourceToken* notWord, TSourceToken* word)
{
    // NOT is stored beside the word it negates, in separate fields for LOGGED and COMPACT, so both
    // pairs can later share one node. Any word other than LOGGED, a null one included, goes to the
    // COMPACT fields.
    TLzConstraint* c = Db2ColumnConstraint(p, ctDb2LobOption);
    if (word && word->TokenCode == db2::RW_LOGGED) {
        c->_stNotLob = notWord;
        c->_stLob = word;
    } else {
        c->_stNotCompact = notWord;
        c->_stCompact = word;
    }
    return c;
}

TLz_Node* Db2WordsOption(TLzCustomParser* p, bool inlineLength, std::initializer_list<TSourceToken*> words)
{
    TLzConstraint* c = Db2ColumnConstraint(p, inlineLength ? ctDb2InlineLength : ctDb2CompressSystemDefault);
    // Three entries are read without checking the count, so a two-word option must still pass
    // nullptr as its third.
    const auto* w = words.begin();
    TLz_DummyNode* d = DdlHolder(p, w[0], w[1], w[2]);
    if (inlineLength)
        c->_ndDb2InlineLength = d;
    else
        c->_ndDb2CompressSystemDefault = d;
    return c;
}

bool Db2IsWord(TSourceToken* t, std::u16string_view word) { return t && LzSameText(t->SourceCode, word); }

TLz_Node* Db2DatalinkOption(TLzCustomParser* p, TLz_DummyNode* control)
{
    TLzConstraint* c = Db2ColumnConstraint(p, ctDb2DatalinkOption);
    c->_ndDb2DatalinkOption = control;
    return c;
}

TLz_Node* Db2LastOption(TLz_List* options)
{
    return options && options->Count() > 0 ? options->NodeAt(options->Count() - 1) : nullptr;
}

TLz_List* Db2AppendColumnOption(TLzCustomParser* p, TLz_List* options, TLz_Node* option)
{
    // A null option or an empty list gives a null cast here, and the option then takes the plain
    // append at the end.
    auto* lob = dynamic_cast<TLzConstraint*>(option);
    auto* last = dynamic_cast<TLzConstraint*>(Db2LastOption(options));
    // LOGGED [NOT] COMPACT is one option: the COMPACT part joins a LOGGED part that has none yet.
    if (lob && last && lob->ConstraintType == ctDb2LobOption && last->ConstraintType == ctDb2LobOption &&
        lob->_stCompact && !lob->_stLob && last->_stLob && !last->_stCompact) {
        // For NOT LOGGED NOT COMPACT the first item holds the LOGGED pair and the second the
        // COMPACT pair; the second is copied into the first and does not enter the list itself.
        // COMPACT before LOGGED fails the test and stays two options.
        last->_stNotCompact = lob->_stNotCompact;
        last->_stCompact = lob->_stCompact;
        ForgetBounds(last);
        return options;
    }
    return AppendConstraintItem(p, options, option);
}

bool Db2AttachCheckAttributes(TLzCustomParser* p, TLz_Node* constraint, TLz_DummyNode* enforced,
                              TLz_DummyNode* optimization)
{
    auto* c = dynamic_cast<TLzConstraint*>(constraint);
    if (!c || (c->ConstraintType != ctCheck && c->ConstraintType != ctReference && c->ConstraintType != ctForeignkey))
        return false;
    // A new attributes node replaces the old one, so an enforcement part read earlier has to be
    // carried over. With NOT ENFORCED ENABLE QUERY OPTIMIZATION, the second call rebuilds the NOT
    // ENFORCED holder from the old node and passes it on with the optimization part. Both refusals
    // come before the constraint is changed.
    TLz_DummyNode* hadEnforced = nullptr;
    TLz_DummyNode* hadOptimization = nullptr;
    if (auto* a = dynamic_cast<TLz_Db2CheckConstraintAttributes*>(c->_ndDb2CheckConstraintAttributes)) {
        // The enforcement part comes first; each part is written once.
        if (a->_stEDisable || (enforced && a->_stEnforced)) return false;
        if (a->_stEnforced) hadEnforced = DdlHolder(p, a->_stNot, a->_stEnforced);
    }
    c->_ndDb2CheckConstraintAttributes =
        Db2ConstraintAttributes(p, enforced ? enforced : hadEnforced, optimization ? optimization : hadOptimization, false);
    ForgetBounds(c);
    return true;
}

TLz_Node* Db2DeterminedBy(TLzCustomParser* p, TLz_Node* left, TSourceToken* determined, TSourceToken* by, TLz_Node* right)
{
    // The dependency becomes an ordinary two-operand expression with DETERMINED as its operator
    // and BY as the second operator word.
    TLzCustomExpression* e = p->yaccmakeA_Expr(Expr_DeterminedBy, determined, left, right);
    e->Setopname2(by);
    return e;
}

TLz_Node* Db2TypedTable(TLzCustomParser* p, TLz_Node* createTable, TSourceToken* of, TLz_Node* type)
{
    // A node that is not a CREATE TABLE statement is returned unchanged, without the OF part.
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable)) s->_opt_physical_properties = DdlParts(p, {of, type});
    return createTable;
}
