#include "facade/SyntaxColumns.h"

#include "facade/SyntaxPlaces.h"

#include "core/LzText.h"
#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateTableStatement.h"
#include "tree/DdlNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Node.h"
#include "tree/ObjectDdlNodes.h"
#include "tree/TypeName.h"

#include <stdexcept>

namespace tidewell {
namespace {

// The word after t, blanks and comments left out.
TSourceToken* NextSolid(TSourceToken* t)
{
    for (int i = t->posinlist + 1; t->Container && i < t->Container->Count(); ++i)
        if (TSourceToken* n = (*t->Container)[i]; IsSolidTokenType(n->TokenType)) return n;
    throw std::logic_error("no word after the column's name");
}

// The type as written, its first word the one after the column's name (the
// type node of schema.type begins at its last name).
SyntaxNode DataType(SyntaxPlaces& at, TSourceToken* name, TLz_TypeName* type)
{
    return SyntaxDataType(at, at.Of(NextSolid(name)), type);
}

// Where an item of a list stands, a node or a token (lists of names hold tokens).
SyntaxSpan ItemAt(SyntaxPlaces& at, TLz_List* list, int i)
{
    if (TLz_Node* node = list->NodeAt(i)) return at.Of(node);
    if (TSourceToken* token = list->TokenAt(i)) return at.Of(token);
    throw std::logic_error("an empty item of a list");
}

// A constraint part over the constraint's text, with its name when CONSTRAINT names it.
SyntaxNode ConstraintPart(SyntaxPlaces& at, SyntaxKind kind, TLzConstraint* c, TSourceToken* keyword)
{
    if (!keyword) throw std::logic_error("constraint without its word");
    SyntaxNode n = SyntaxPart(kind, at.Of(c), at.Of(keyword));
    if (c->_keyword && c->_name) n.constraintName = at.Of(c->_name);
    for (int i = 0; c->ColumnList && i < c->ColumnList->Count(); ++i) n.operands.push_back(ItemAt(at, c->ColumnList, i));
    return n;
}

// REFERENCES [schema.]table [( columns )] [ON DELETE rule]: the table, its
// columns and the rule after ON DELETE (the first clause whose second word is DELETE).
void Referenced(SyntaxPlaces& at, TLzConstraintRefClause* ref, SyntaxNode& n)
{
    if (!ref || !ref->q_name) throw std::logic_error("REFERENCES without its table");
    n.op = at.Of(ref->q_name);
    for (int i = 0; ref->column_list && i < ref->column_list->Count(); ++i)
        n.referencedColumns.push_back(ItemAt(at, ref->column_list, i));
    const TLz_DummyNode* action = ref->_keyactionnode;
    if (!action) return;
    const auto isDelete = [](TSourceToken* t) { return t && LzSameText(t->AsText(), u"DELETE"); };
    TSourceToken* const* words[2][3] = {{&action->token3, &action->token4, &action->token2},
                                        {&action->token7, &action->token8, &action->token6}};
    for (auto& w : words)
        if (isDelete(*w[2]) && *w[0]) {
            n.op2 = *w[1] ? at.Of(*w[0], *w[1]) : at.Of(*w[0]);
            return;
        }
}

// One constraint of a column or of the table, each kind the Oracle grammar
// makes told apart.
void Constraint(SyntaxPlaces& at, TLzConstraint* c, std::vector<SyntaxNode>& out)
{
    switch (c->ConstraintType) {
    case ctDefault: {
        if (!c->_stDefault || !c->ColExpr) throw std::logic_error("DEFAULT without its value");
        SyntaxNode n = SyntaxPart(SyntaxKind::Default, {at.Begin(c->_stDefault), at.End(c->ColExpr->EndToken())}, at.Of(c->_stDefault));
        if (c->_stDefaultOn && c->_stDefaultOnNull) n.op = at.Of(c->_stDefaultOn, c->_stDefaultOnNull);
        n.operands.push_back(at.Of(c->ColExpr));
        out.push_back(std::move(n));
        return;
    }
    case ctNotnull:
        if (!c->_stNot || !c->_stNull) throw std::logic_error("NOT NULL without its words");
        out.push_back(ConstraintPart(at, SyntaxKind::NotNull, c, c->_stNot));
        return;
    case ctNull: out.push_back(ConstraintPart(at, SyntaxKind::Null, c, c->_stNull)); return;
    case ctPrimarykey: out.push_back(ConstraintPart(at, SyntaxKind::PrimaryKey, c, c->_stPrimary)); return;
    case ctUnique: out.push_back(ConstraintPart(at, SyntaxKind::Unique, c, c->_stUnique)); return;
    case ctForeignkey:
    case ctReference: {
        SyntaxNode n = ConstraintPart(at, SyntaxKind::References, c, c->ConstraintType == ctForeignkey ? c->_stForeign : c->_stReferences);
        Referenced(at, c->RefClause(), n);
        out.push_back(std::move(n));
        return;
    }
    case ctCheck: {
        if (!c->ColExpr) throw std::logic_error("CHECK without its condition");
        SyntaxNode n = ConstraintPart(at, SyntaxKind::Check, c, c->_stCheck);
        n.operands = {at.Of(c->ColExpr)};
        out.push_back(std::move(n));
        return;
    }
    default: return;
    }
}

// The sequence options of an identity clause's run: each option node (a
// START WITH LIMIT VALUE is a run of its own words), the run itself passed over.
class IdentityOptions : public TLzVisitorAbs {
public:
    explicit IdentityOptions(TLz_Node* clause) : fClause(clause) {}
    std::vector<TLz_Node*> options;

    void PreExecute(TLzVisitedAbs* visited) override
    {
        TLz_Node* node = visited ? visited->AsNode() : nullptr;
        if (!node || node == fClause) return;
        if (dynamic_cast<TLz_SequenceOption*>(node) || dynamic_cast<TLzPartsNode*>(node)) options.push_back(node);
        SkipChildrenOf = visited;
    }

private:
    TLz_Node* fClause;
};

// A SequenceOption per option of the identity clause, in the order written.
void SequenceOptions(SyntaxPlaces& at, TLz_Node* clause, std::vector<SyntaxNode>& out)
{
    IdentityOptions found(clause);
    clause->Iterate(&found);
    for (TLz_Node* option : found.options) {
        TSourceToken* first = option->StartToken();
        TSourceToken* last = option->EndToken();
        if (!first || !last) throw std::logic_error("a sequence option without its words");
        SyntaxNode n = SyntaxPart(SyntaxKind::SequenceOption, at.Of(option), at.Of(first));
        if (auto* o = dynamic_cast<TLz_SequenceOption*>(option)) {
            if (o->_ndValue) n.operands = {at.Of(o->_ndValue)};
        } else if (TSourceToken* limit = NextSolid(NextSolid(first)); limit != last) {
            n.op = at.Of(limit, last);  // LIMIT VALUE of START WITH LIMIT VALUE
        }
        out.push_back(std::move(n));
    }
}

// GENERATED [ALWAYS | BY DEFAULT [ON NULL]] AS IDENTITY [( options )], or a
// MODIFY's DROP IDENTITY: the clause keeps its words and options as one run, so its parts are read from
// the words it covers.
void Identity(SyntaxPlaces& at, TLz_Node* clause, std::vector<SyntaxNode>& out)
{
    TSourceToken* first = clause->StartToken();
    TSourceToken* last = clause->EndToken();
    if (!first || !last || !first->Container) throw std::logic_error("identity clause without its words");
    std::vector<TSourceToken*> words;
    for (int i = first->posinlist; i <= last->posinlist && i < first->Container->Count(); ++i)
        if (TSourceToken* w = (*first->Container)[i]; IsSolidTokenType(w->TokenType)) words.push_back(w);
    if (words.size() == 2 && LzSameText(words.front()->AsText(), u"DROP")) {
        out.push_back(SyntaxPart(SyntaxKind::DropIdentity, at.Of(clause), at.Of(words.front())));
        return;
    }
    size_t as = 1;
    while (as < words.size() && !LzSameText(words[as]->AsText(), u"AS")) ++as;
    if (as + 1 >= words.size()) throw std::logic_error("identity clause without its words");
    SyntaxNode n = SyntaxPart(SyntaxKind::Identity, at.Of(clause), at.Of(words.front()));
    if (as > 1) n.op = at.Of(words[1], words[as - 1]);
    const size_t options = as + 2;
    if (options < words.size() && words[options]->SourceCode == u"(") {
        n.arguments = at.Of(words[options], words.back());
        if (options + 2 < words.size()) n.op2 = at.Of(words[options + 1], words[words.size() - 2]);
    } else if (options < words.size()) {
        n.op2 = at.Of(words[options], words.back());
    }
    out.push_back(std::move(n));
    SequenceOptions(at, clause, out);
}

void Column(SyntaxPlaces& at, TLzColumnDef* column, std::vector<SyntaxNode>& out)
{
    if (!column->ColumnName) throw std::logic_error("column without its name");
    out.push_back(SyntaxPart(SyntaxKind::ColumnDefinition, at.Of(column), at.Of(column->ColumnName)));
    if (TLz_TypeName* type = column->ColumnType()) out.push_back(DataType(at, column->ColumnName, type));
    if (column->_ndIdentity) Identity(at, column->_ndIdentity, out);
    for (int k = 0; column->RawColumnConstraintList && k < column->RawColumnConstraintList->Count(); ++k)
        if (auto* c = dynamic_cast<TLzConstraint*>(column->RawColumnConstraintList->NodeAt(k))) Constraint(at, c, out);
}

// The columns and constraints of one element list, in the order written.
void Elements(SyntaxPlaces& at, TLz_List* list, std::vector<SyntaxNode>& out)
{
    for (int i = 0; list && i < list->Count(); ++i) {
        TLz_Node* item = list->NodeAt(i);
        if (auto* column = dynamic_cast<TLzColumnDef*>(item)) Column(at, column, out);
        else if (auto* c = dynamic_cast<TLzConstraint*>(item)) Constraint(at, c, out);
    }
}

// DROP COLUMN c, DROP ( c, ... ), SET UNUSED COLUMN c and SET UNUSED ( c, ... ): the columns named.
void DropColumns(SyntaxPlaces& at, TLzAlterTableOption* action, std::vector<SyntaxNode>& out)
{
    const TLz_DummyNode* d = action->_OracleDropColumn;
    if (!d || d->int2 < 1 || d->int2 > 4) return;  // DROP UNUSED COLUMNS and DROP COLUMNS CONTINUE name none
    SyntaxNode n = SyntaxPart(SyntaxKind::DropColumns, at.Of(action), at.Of(d->token1));
    if (TSourceToken* column = d->int2 == 1 ? d->token4 : d->int2 == 3 ? d->token3 : nullptr) n.operands.push_back(at.Of(column));
    for (int i = 0; d->list1 && i < d->list1->Count(); ++i) n.operands.push_back(ItemAt(at, d->list1, i));
    if (n.operands.empty()) throw std::logic_error("a dropped column list without its columns");
    out.push_back(std::move(n));
}

// DROP CONSTRAINT name, DROP PRIMARY KEY and DROP UNIQUE ( c, ... ), each with what follows it.
void DropConstraint(SyntaxPlaces& at, TLzAlterTableOption* action, std::vector<SyntaxNode>& out)
{
    if (!action->_stDrop) throw std::logic_error("DROP of a constraint without its word");
    SyntaxNode n = SyntaxPart(SyntaxKind::DropConstraint, at.Of(action), at.Of(action->_stDrop));
    if (action->atOption == atoDropConstraint) {
        if (!action->_stConstraint || !action->_stConstraintName) throw std::logic_error("DROP CONSTRAINT without its name");
        n.op = at.Of(action->_stConstraint), n.constraintName = at.Of(action->_stConstraintName);
    } else if (action->atOption == atoDropConstraintPK) {
        if (!action->_stPrimary || !action->_stKey) throw std::logic_error("DROP PRIMARY KEY without its words");
        n.op = at.Of(action->_stPrimary, action->_stKey);
    } else {
        if (!action->_stUnique) throw std::logic_error("DROP UNIQUE without its word");
        n.op = at.Of(action->_stUnique);
        for (int i = 0; action->_lstColumnDefList && i < action->_lstColumnDefList->Count(); ++i)
            n.operands.push_back(ItemAt(at, action->_lstColumnDefList, i));
    }
    out.push_back(std::move(n));
}

// RENAME COLUMN old TO new: the two names.
void RenameColumn(SyntaxPlaces& at, TLzAlterTableOption* action, std::vector<SyntaxNode>& out)
{
    const TLz_DummyNode* d = action->_OracleRenameColumn;
    if (!d || !d->token1 || !d->token3 || !d->token5) throw std::logic_error("RENAME COLUMN without its names");
    SyntaxNode n = SyntaxPart(SyntaxKind::RenameColumn, at.Of(action), at.Of(d->token1));
    n.operands = {at.Of(d->token3), at.Of(d->token5)};
    out.push_back(std::move(n));
}

// RENAME CONSTRAINT old TO new: the two names.
void RenameConstraint(SyntaxPlaces& at, TLzAlterTableOption* action, std::vector<SyntaxNode>& out)
{
    if (!action->_stRename || !action->_stConstraint || !action->_stConstraintName || !action->_stNewName)
        throw std::logic_error("RENAME CONSTRAINT without its names");
    SyntaxNode n = SyntaxPart(SyntaxKind::RenameConstraint, at.Of(action), at.Of(action->_stRename));
    n.op = at.Of(action->_stConstraint), n.constraintName = at.Of(action->_stConstraintName);
    n.operands = {at.Of(action->_stConstraintName), at.Of(action->_stNewName)};
    out.push_back(std::move(n));
}

// ALTER TABLE's ADD and MODIFY of columns, and its ADD of a constraint,
// action by action, and the columns and constraints it drops or renames.
void AlterActions(SyntaxPlaces& at, TLz_alterTableStmt* root, std::vector<SyntaxNode>& out)
{
    for (int i = 0; root->_ndAlterOptionList && i < root->_ndAlterOptionList->Count(); ++i) {
        auto* action = dynamic_cast<TLzAlterTableOption*>(root->_ndAlterOptionList->NodeAt(i));
        if (!action) continue;
        switch (action->atOption) {
        case atoDropColumn:
        case atoSetUnUsedColumn: DropColumns(at, action, out); continue;
        case atoDropConstraint:
        case atoDropConstraintPK:
        case atoDropConstraintUnique: DropConstraint(at, action, out); continue;
        case atoRenameColumn: RenameColumn(at, action, out); continue;
        case atoRenameConstraint: RenameConstraint(at, action, out); continue;
        default: break;
        }
        // A list with a constraint among its columns is an ADD of constraints to the statement's model.
        const bool defines = action->atOption == atoAddColumn || action->atOption == atoModifyColumn || action->atOption == atoAddConstraint;
        if (defines && action->_lstColumnDefs) Elements(at, action->_lstColumnDefs, out);
        else if (defines && action->_ndConstraint) Constraint(at, action->_ndConstraint, out);
    }
}

// The elements of one list, each walked whole.
void Walked(TLz_List* list, std::vector<TLz_Node*>& out)
{
    for (int i = 0; list && i < list->Count(); ++i)
        if (TLz_Node* item = list->NodeAt(i)) out.push_back(item);
}

}  // namespace

SyntaxNode SyntaxDataType(SyntaxPlaces& at, SyntaxSpan first, TLz_TypeName* type)
{
    const SyntaxSpan node = at.Of(type);
    if (first.begin > node.begin) throw std::logic_error("type before its first word");
    SyntaxNode n = SyntaxPart(SyntaxKind::DataType, {first.begin, node.end}, first);
    if (type->_stPrecision) n.operands.push_back(at.Of(type->_stPrecision));
    if (type->_stScale) n.operands.push_back(at.Of(type->_stScaleSign ? type->_stScaleSign : type->_stScale, type->_stScale));
    if (type->_stByteChar) n.op = at.Of(type->_stByteChar);
    return n;
}

std::vector<TLz_Node*> DefinitionExpressions(TCustomSqlStatement* statement)
{
    std::vector<TLz_Node*> out;
    if (auto* alter = dynamic_cast<TAlterTableStatement*>(statement)) {
        TLz_alterTableStmt* root = alter->AlterRoot();
        for (int i = 0; root && root->_ndAlterOptionList && i < root->_ndAlterOptionList->Count(); ++i) {
            auto* action = dynamic_cast<TLzAlterTableOption*>(root->_ndAlterOptionList->NodeAt(i));
            const bool defines = action && (action->atOption == atoAddColumn || action->atOption == atoModifyColumn ||
                                            action->atOption == atoAddConstraint);
            if (defines && action->_lstColumnDefs) Walked(action->_lstColumnDefs, out);
            else if (defines && action->_ndConstraint) out.push_back(action->_ndConstraint);
        }
        return out;
    }
    if (auto* view = dynamic_cast<TLz_CreateViewSqlStatement*>(statement->Root())) {
        if (view->SubQuery) out.push_back(view->SubQuery);
        return out;
    }
    auto* create = dynamic_cast<TCreateTableSqlStatement*>(statement);
    if (TLz_CreateTableStmt* root = create ? create->CreateRoot() : nullptr) {
        Walked(root->element_list, out);
        if (root->RawSelectStmt) out.push_back(root->RawSelectStmt);
    }
    return out;
}

std::vector<SyntaxNode> ColumnDefinitionParts(SyntaxPlaces& at, TCustomSqlStatement* statement)
{
    std::vector<SyntaxNode> out;
    if (auto* alter = dynamic_cast<TAlterTableStatement*>(statement)) {
        if (TLz_alterTableStmt* root = alter->AlterRoot()) AlterActions(at, root, out);
        return out;
    }
    auto* create = dynamic_cast<TCreateTableSqlStatement*>(statement);
    TLz_CreateTableStmt* root = create ? create->CreateRoot() : nullptr;
    if (root) Elements(at, root->element_list, out);
    return out;
}

}  // namespace tidewell
