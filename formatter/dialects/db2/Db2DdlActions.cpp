/*
 * Builds the parse nodes for the forms of DB2's ALTER TABLE, one form per call, from tokens and
 * subnodes that are already made. An alteration starts in NewAction, which sets its kind and
 * clears the preset words; the builder then stores the form's tokens in the fields that belong to
 * that kind. A column alteration takes two steps, as Db2ColumnAlteration fills the node for the
 * change and Db2AlterColumn wraps it in an option. Constraint attributes and the runs of index
 * words are nodes of their own, apart from these options.
 */
#include "dialects/db2/Db2DdlActions.h"

#include <string_view>
#include <vector>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2NameWords.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"

namespace {

// Builders must set their words after this call, because _stAdd, _stForeign, _stKey, _stUnique and
// _stPrimary are cleared here and then filled again by the forms that write them.
TLzAlterTableOption* NewAction(TLzCustomParser* p, TLzAlterTableOptionType kind)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    a->atOption = kind;
    // The constructor's own ADD, FOREIGN, KEY, UNIQUE, PRIMARY and INDEX words stand for forms
    // that write them; a DB2 form sets those it has.
    a->_stAdd = a->_stForeign = a->_stKey = a->_stUnique = a->_stPrimary = a->_stIndex = nullptr;
    return a;
}

// A missing token gives a null name, so a caller may pass an optional name on without testing it.
TLz_Attr* NameOf(TLzCustomParser* p, TSourceToken* t)
{
    return t ? p->yaccmakeAttrFromSourceToken(t) : nullptr;
}

}  // namespace

TLz_Node* Db2NamedForeignKey(TLz_Node* constraint, TSourceToken* name)
{
    // The name is kept in the field named for MySQL's index name. A node that is not a
    // TLzConstraint comes back unchanged, and the name is then not stored.
    if (auto* c = dynamic_cast<TLzConstraint*>(constraint))
        c->_stMySQLIndexName = Db2Named(name);
    return constraint;
}

TLz_Db2ColumnAlteration* Db2ColumnAlteration(TLzCustomParser* p, int kind, TSourceToken* column,
                                             std::initializer_list<TLzPartArg> parts)
{
    auto* c = p->yaccmakenode<TLz_Db2ColumnAlteration>();
    c->_Kind = kind;
    c->_stTableColumnName = column;
    // The column goes in ahead of the form's words, so that the part list follows the source from
    // its first token.
    c->AddPart(column);
    std::vector<TSourceToken*> words;
    TLz_Node* node = nullptr;
    for (const TLzPartArg& part : parts) {
        // Tokens and subnodes are numbered apart: words counts the tokens that are present, and
        // node keeps the first subnode. A part with neither is skipped and the words after it move
        // down one place.
        if (part.token) {
            c->AddPart(part.token);
            words.push_back(part.token);
        } else if (part.node) {
            c->AddPart(part.node, part.layout);
            if (!node) node = part.node;
        }
    }
    // An index past the last word gives nullptr, so a form with fewer words than its case reads
    // gets null fields.
    const auto word = [&words](std::size_t i) { return i < words.size() ? words[i] : nullptr; };
    switch (kind) {
    case 1:
        c->_stSet = word(0), c->_stData = word(1), c->_stType = word(2);
        c->_ndTypename = dynamic_cast<TLz_TypeName*>(node);
        break;
    case 2: c->_stSet = word(0), c->_ndGeneratedColumnSpec = node; break;
    case 3:
        // In SET EXPRESSION AS (expr) the tokens are words 0 to 4. The expression is a node and
        // takes no number, which is why the closing parenthesis is word 4 and not 5.
        c->_stSet = word(0), c->_stExpression = word(1), c->_stAs = word(2), c->_stLparen = word(3);
        c->_ndExpr = node, c->_stRparen = word(4);
        break;
    case 4: c->_stSet = word(0), c->_stInline = word(1), c->_stLength = word(2), c->_stLengthValue = word(3); break;
    case 5:
        c->_stCompress = word(0);
        // The number of words tells the two forms apart: COMPRESS OFF has two, while COMPRESS
        // SYSTEM DEFAULT has three and fills the fields from words 1 and 2.
        if (words.size() == 2)
            c->_stOff = word(1);
        else
            c->_stSystem = word(1), c->_stDefault = word(2);
        break;
    case 6: c->_stDrop = word(0), c->_stIdentity_default = word(1); break;
    case 7: c->_stSet = word(0), c->_stNot = word(1), c->_stNull = word(2); break;
    case 8: c->_stDrop = word(0), c->_stNot = word(1), c->_stNull = word(2); break;
    // An unlisted kind still returns a node with its column and parts; just the fields of the
    // single forms are not filled.
    default: break;
    }
    return c;
}

TLz_Node* Db2AlterAddColumn(TLzCustomParser* p, TSourceToken* add, TSourceToken* column, TLz_Node* definition)
{
    TLzAlterTableOption* a = NewAction(p, atoAddColumn);
    a->_stAdd = add;
    a->opt_rw_column = column;
    // A definition of another type leaves columnDef null, yet it still goes into the list below.
    a->columnDef = dynamic_cast<TLzColumnDef*>(definition);
    a->_lstColumnDefs = p->yaccmakeList1(definition, true);
    // Both fields point to one list, so a change made through either shows in the other.
    a->TableElementList = a->_lstColumnDefs;
    return a;
}

TLz_Node* Db2AlterAddConstraint(TLzCustomParser* p, TSourceToken* add, TLz_Node* constraint)
{
    TLzAlterTableOption* a = NewAction(p, atoAddConstraint);
    a->_stAdd = add;
    a->_Db2Constraint = dynamic_cast<TLzConstraint*>(constraint);
    // The statement reads the constraint's columns and references from here.
    a->_OracleTableConstraint = a->_Db2Constraint;
    return a;
}

TLz_Node* Db2AlterColumn(TLzCustomParser* p, TSourceToken* alter, TSourceToken* column, TLz_Node* node)
{
    // The cast is unchecked, so node must be one made by Db2ColumnAlteration and must not be null:
    // its column token is read below to name the option.
    auto* change = static_cast<TLz_Db2ColumnAlteration*>(node);
    TLzAlterTableOption* a = NewAction(p, atoAlterColumn);
    a->_stAlter = alter;
    a->_stColumn = column;
    a->_Db2ColumnAlteration = change;
    a->_ndColumnName = NameOf(p, change->_stTableColumnName);
    return a;
}

TLz_Node* Db2AlterConstraint(TLzCustomParser* p, TSourceToken* alter, TSourceToken* foreign, TSourceToken* key,
                             TSourceToken* check, TSourceToken* name, TLz_Node* attributes)
{
    // The CHECK token alone decides the kind, so the foreign key form has to pass nullptr for it.
    TLzAlterTableOption* a = NewAction(p, check ? atoAlterConstraintCheck : atoAlterConstraintFK);
    a->_stAlter = alter;
    a->_stForeign = foreign;
    a->_stKey = key;
    a->_stCheck = check;
    a->_stConstraintName = name;
    a->_Db2ConstraintAlteration = attributes;
    return a;
}

TLz_Node* Db2AlterDropColumn(TLzCustomParser* p, TSourceToken* drop, TSourceToken* column, TLz_Attr* name)
{
    TLzAlterTableOption* a = NewAction(p, atoDropColumn);
    a->_stDrop = drop;
    a->opt_rw_column = column;
    a->_stColName = name;
    a->_ndColumnName = name;
    return a;
}

TLz_Node* Db2AlterKeyed(TLzCustomParser* p, TLzAlterTableOptionType kind, std::initializer_list<TSourceToken*> words)
{
    TLzAlterTableOption* a = NewAction(p, kind);
    std::vector<TSourceToken*> w(words);
    // Makes the indexes 0 to 3 exist for each form below. DROP PRIMARY KEY brings three words and
    // gets nullptr as w[3]; a fifth word would be cut off.
    w.resize(4, nullptr);
    switch (kind) {
    case atoDb2RestrictOnDrop: a->_stAdd = w[0], a->_stRestrict = w[1], a->_stOn = w[2], a->_stDrop = w[3]; break;
    case atoDropConstraintPK:
        a->_stDrop = w[0], a->_stPrimary = w[1], a->_stKey = w[2], a->_Db2DropConstraintKind = 1;
        break;
    case atoDropConstraintFK:
        a->_stDrop = w[0], a->_stForeign = w[1], a->_stKey = w[2], a->_stConstraintName = w[3];
        a->_Db2DropConstraintKind = 2;
        break;
    case atoDropConstraintUnique:
        a->_stDrop = w[0], a->_stUnique = w[1], a->_stConstraintName = w[2], a->_Db2DropConstraintKind = 3;
        break;
    case atoDropConstraintCheck:
        a->_stDrop = w[0], a->_stCheck = w[1], a->_stConstraintName = w[2], a->_Db2DropConstraintKind = 4;
        break;
    case atoDropConstraint:
        a->_stDrop = w[0], a->_stConstraint = w[1], a->_stConstraintName = w[2], a->_Db2DropConstraintKind = 5;
        break;
    case atoDropConstraintPartitioningKey:
        a->_stDrop = w[0], a->_stPartitioning = w[1], a->_stKey = w[2], a->_Db2DropConstraintKind = 6;
        break;
    case atoDropConstraintRestrict:
        // This form has DROP twice: the leading one goes to _stDrop and the closing one to
        // _stDb2Drop. In ADD RESTRICT ON DROP above, the single DROP is the last word and takes
        // _stDrop.
        a->_stDrop = w[0], a->_stRestrict = w[1], a->_stOn = w[2], a->_stDb2Drop = w[3], a->_Db2DropConstraintKind = 7;
        break;
    default: break;
    }
    return a;
}

TLz_Node* Db2AlterRenameColumn(TLzCustomParser* p, TSourceToken* rename, TSourceToken* column, TSourceToken* oldName,
                               TSourceToken* to, TSourceToken* newName)
{
    TLzAlterTableOption* a = NewAction(p, atoRenameColumn);
    a->_ndColumnName = NameOf(p, oldName);
    a->_ndNewColumnName = NameOf(p, newName);
    auto* r = p->yaccmakenode<TLz_DummyNode>();
    // The holder keeps all five words in source order, while the two name nodes above are made
    // from the third and fifth of the same tokens.
    r->token1 = rename, r->token2 = column, r->token3 = oldName, r->token4 = to, r->token5 = newName;
    a->_OracleRenameColumn = r;
    return a;
}

TLz_Node* Db2AlterMisc(TLzCustomParser* p, std::initializer_list<TSourceToken*> words)
{
    TLzAlterTableOption* a = NewAction(p, atoDb2Misc);
    auto* m = p->yaccmakenode<TLz_DummyNode>();
    TSourceToken** slots[] = {&m->token1, &m->token2, &m->token3, &m->token4, &m->token5, &m->token6, &m->token7};
    std::size_t i = 0;
    // A null word still uses up its slot, so the later words keep their positions. Words after the
    // seventh are dropped.
    for (TSourceToken* t : words)
        if (i < std::size(slots)) *slots[i++] = t;
    a->_ndDb2Misc = m;
    return a;
}

TLz_Node* Db2ConstraintAttributes(TLzCustomParser* p, TLz_DummyNode* enforced, TLz_DummyNode* optimization,
                                  bool optimizationFirst)
{
    auto* a = p->yaccmakenode<TLz_Db2CheckConstraintAttributes>();
    // The order is recorded even when one of the two parts is missing.
    a->_order = optimizationFirst ? 2 : 1;
    if (enforced) {
        // token1 NOT (or nullptr), token2 ENFORCED.
        a->_stNot = enforced->token1;
        a->_stEnforced = enforced->token2;
    }
    if (optimization) {
        a->_stEDisable = optimization->token1;
        a->_stQuery = optimization->token2;
        a->_stOptimization = optimization->token3;
    }
    const auto addEnforced = [a] {
        a->AddPart(a->_stNot);
        a->AddPart(a->_stEnforced);
    };
    const auto addOptimization = [a] {
        a->AddPart(a->_stEDisable);
        a->AddPart(a->_stQuery);
        a->AddPart(a->_stOptimization);
    };
    // The lambdas read the fields set above, so the fields must be filled before this point.
    // Adding the parts as they were written keeps the part list in source order.
    if (optimizationFirst) {
        addOptimization();
        addEnforced();
    } else {
        addEnforced();
        addOptimization();
    }
    return a;
}

// Takes one word per call, and the caller passes the returned run in again with the next word. For
// COLLECT SAMPLED DETAILED STATISTICS the first call begins a line and the next three add to it.
TLzPartsNode* Db2IndexWord(TLzCustomParser* p, TLzPartsNode* run, TSourceToken* word)
{
    static constexpr std::u16string_view kStarts[] = {u"CLUSTER", u"COLLECT", u"PAGE", u"PARTITIONED", u"SPECIFICATION"};
    static constexpr std::u16string_view kGoesOn[] = {u"SAMPLED", u"UNSAMPLED", u"DETAILED", u"STATISTICS", u"SPLIT",
                                                      u"SYMMETRIC", u"HIGH", u"LOW", u"ONLY"};
    const auto among = [word](const auto& words) {
        for (std::u16string_view w : words)
            if (LzSameText(word->SourceCode, w))
                return true;
        return false;
    };
    if (among(kStarts)) {
        // The type is changed on the token itself, and just for a word that is accepted; a
        // rejected word keeps the type it came with.
        word->TokenType = ttKeyWord;
        return AppendDdlParts(p, run, {DdlLine(p, {word})});
    }
    if (run && among(kGoesOn)) {
        word->TokenType = ttKeyWord;
        return AppendDdlParts(p, run, {word});
    }
    // Reached by a word in neither list, and by a continuing word without a run, such as SAMPLED
    // at the very start. The run built so far is not returned.
    p->ReportSyntaxError(u"syntax error");
    return nullptr;
}
