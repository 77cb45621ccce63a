#include "facade/SyntaxColumns.h"

#include "facade/SyntaxPlaces.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateTableStatement.h"
#include "tree/DdlNodes.h"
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

// One constraint of a column or of the table: DEFAULT, NOT NULL, PRIMARY
// KEY and CHECK are told apart; the others are not shown.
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
        out.push_back(SyntaxPart(SyntaxKind::NotNull, at.Of(c), at.Of(c->_stNot)));
        return;
    case ctPrimarykey: {
        if (!c->_stPrimary) throw std::logic_error("PRIMARY KEY without its word");
        SyntaxNode n = SyntaxPart(SyntaxKind::PrimaryKey, at.Of(c), at.Of(c->_stPrimary));
        for (int i = 0; c->ColumnList && i < c->ColumnList->Count(); ++i) n.operands.push_back(at.Of(c->ColumnList->NodeAt(i)));
        out.push_back(std::move(n));
        return;
    }
    case ctCheck: {
        if (!c->_stCheck || !c->ColExpr) throw std::logic_error("CHECK without its condition");
        SyntaxNode n = SyntaxPart(SyntaxKind::Check, at.Of(c), at.Of(c->_stCheck));
        n.operands.push_back(at.Of(c->ColExpr));
        out.push_back(std::move(n));
        return;
    }
    default: return;
    }
}

void Column(SyntaxPlaces& at, TLzColumnDef* column, std::vector<SyntaxNode>& out)
{
    if (!column->ColumnName) throw std::logic_error("column without its name");
    out.push_back(SyntaxPart(SyntaxKind::ColumnDefinition, at.Of(column), at.Of(column->ColumnName)));
    if (TLz_TypeName* type = column->ColumnType()) out.push_back(DataType(at, column->ColumnName, type));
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

// ALTER TABLE's ADD and MODIFY of columns, and its ADD of a constraint,
// action by action; its other actions define nothing.
void AlterActions(SyntaxPlaces& at, TLz_alterTableStmt* root, std::vector<SyntaxNode>& out)
{
    for (int i = 0; root->_ndAlterOptionList && i < root->_ndAlterOptionList->Count(); ++i) {
        auto* action = dynamic_cast<TLzAlterTableOption*>(root->_ndAlterOptionList->NodeAt(i));
        if (!action) continue;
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
