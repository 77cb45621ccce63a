/*
 * Walks parse trees to report, collect or record the database objects they name, and to blank the
 * WHERE conditions that use a dropped host variable. The two visitors start in Convert; PreExecute
 * and PostExecute keep track of the enclosing statements and tables, and Execute acts on tokens by
 * their DBObjType, so the object kinds must be set before the walk. The condition remover works in
 * two steps: a post-order traversal gathers the conditions, then the tokens of each are scanned in
 * their token list.
 */
#include "model/ObjectVisitors.h"

#include <algorithm>

#include "tree/DottedName.h"
#include "core/LzText.h"
#include "tree/Node.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtTables.h"
#include "tree/Expression.h"
#include "tree/ValueNodes.h"

namespace {

TCustomSqlStatement* AsSelectStatement(TLzVisitedAbs* v)
{
    auto* s = dynamic_cast<TCustomSqlStatement*>(v);
    return s && s->StatementClass == TLzStmtClass::Select ? s : nullptr;
}

bool SameText(const std::u16string& a, const std::u16string& b) { return LzCompareText(a, b) == 0; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Fields of an expression

int TLzFldInExprVisitor::Convert()
{
    if (!ParseTree || (IterateType == 2 && !strlist))
        return 0;
    if (IterateType == 2)
        strlist->clear();
    // A table left from an earlier walk would otherwise be reported for tokens that stand in no
    // table.
    CurrentTable = nullptr;
    ParseTree->Iterate(this);
    return 0;
}

bool TLzFldInExprVisitor::AcceptVisited()
{
    TLzVisitedAbs* v = GetVisited();
    return v && v->AsToken();
}

// Outside any nested SELECT the answer is SqlStatement, which may be null.
TCustomSqlStatement* TLzFldInExprVisitor::InnermostStatement() const
{
    return PPInfoStack.empty() ? SqlStatement : PPInfoStack.back();
}

void TLzFldInExprVisitor::PreExecute(TLzVisitedAbs* pVisited)
{
    if (TCustomSqlStatement* select = AsSelectStatement(pVisited)) {
        if (IterateType == 1) {
            ContinueVisiting = true;
            // The owner is looked up before the push; afterwards InnermostStatement would answer
            // select itself and make it its own owner.
            if (TCustomSqlStatement* owner = InnermostStatement())
                select->SetOwnerStmt(owner);
            PPInfoStack.push_back(select);
        }
        return;
    }
    if (auto* table = dynamic_cast<TLzTable*>(pVisited)) {
        CurrentTable = table;
        return;
    }
    if (auto* attr = dynamic_cast<TLz_Attr*>(pVisited)) {
        ParentNode = attr;
        // The whole dotted text is added once per occurrence: a.x = a.x puts a.x in the list
        // twice. A function's name parses as a dotted name too, hence the isfuncname test.
        if (IterateType == 2 && strlist && !attr->isfuncname && attr->IsField())
            strlist->push_back(attr->AsText());
    }
}

void TLzFldInExprVisitor::Execute(TLzVisitedAbs* pVisited)
{
    TLzVisitorAbs::Execute(pVisited);
    if (IterateType != 1 || !AcceptVisited() || !SqlStatement)
        return;
    TSourceToken* token = pVisited->AsToken();
    const TCustomSqlStatement::TEvents* events = SqlStatement->EventsIfAny();
    if (!events)
        return;
    TCustomSqlStatement* stmt = InnermostStatement();
    switch (token->DBObjType) {
    case ttObjField:
    case ttObjFieldAlias:
        if (events->OnFieldToken)
            events->OnFieldToken(ParentNode, token, stmt);
        break;
    case ttObjTable:
    case ttObjTableAlias:
        // Within a table the event gets the table itself. For a token outside one it gets the
        // dotted name being visited, or null when there is none.
        if (events->OnTableToken)
            events->OnTableToken(CurrentTable ? static_cast<TLz_Node*>(CurrentTable) : ParentNode, token, stmt);
        break;
    default:
        break;
    }
}

void TLzFldInExprVisitor::PostExecute(TLzVisitedAbs* pVisited)
{
    if (AsSelectStatement(pVisited)) {
        // Mode 2 pushes nothing in PreExecute, so the stack can be empty here.
        if (!PPInfoStack.empty())
            PPInfoStack.pop_back();
        ContinueVisiting = true;
    } else if (dynamic_cast<TLz_Attr*>(pVisited)) {
        ParentNode = nullptr;
    } else if (dynamic_cast<TLzTable*>(pVisited)) {
        CurrentTable = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Objects of a statement

TLzInspectDBObj::TLzInspectDBObj() : FObjTokens(std::make_unique<TSourceTokenList>(false)) {}

TLzInspectDBObj::~TLzInspectDBObj() = default;

int TLzInspectDBObjVisitor::Convert()
{
    if (ParseTree && InspectDBObjs)
        ParseTree->Iterate(this);
    return 0;
}

// PreExecute brings in tables by this answer and PostExecute takes them out where it is not 0, so
// a statement type added here is handled on both sides.
int TLzInspectDBObjVisitor::TableScope(TCustomSqlStatement* stmt)
{
    if (!stmt)
        return 0;
    switch (stmt->SqlStatementType) {
    case sstSelect:
    case sstDropTable:
        return 1;
    case sstUpdate:
        // An UPDATE with a table list brings the whole list, otherwise just its main table.
        return stmt->UpdateTablesCount() > 0 ? 1 : 2;
    case sstDelete:
    case sstInsert:
    case sstCreateTable:
    case sstAlterTable:
        return 2;
    default:
        return 0;
    }
}

void TLzInspectDBObjVisitor::PreExecute(TLzVisitedAbs* pVisited)
{
    TLz_Node* node = pVisited ? pVisited->AsNode() : nullptr;
    if (!node)
        return;
    PPInfoStack.push_back(node);
    auto* stmt = dynamic_cast<TCustomSqlStatement*>(node);
    auto bring = [&](TLzTable* t) {
        if (!t)
            return;
        // The tag is what lets PostExecute remove this statement's tables and leave those of the
        // enclosing statements.
        t->DummyTag = static_cast<int16_t>(Depth());
        Tables.push_back(t);
    };
    // The tables come in before the statement's parts are visited, so an alias used in the select
    // list is known although FROM comes later.
    switch (TableScope(stmt)) {
    case 1:
        for (int i = 0; i < stmt->Tables().Count(); ++i)
            bring(stmt->Tables().GetTable(i));
        break;
    case 2:
        bring(stmt->Table);
        break;
    default:
        break;
    }
}

// Looks for a record of the token's own kind and name, then, for a table token, through the
// aliases in scope. With FROM emp e, the token e has no record of its own; the alias matches, name
// becomes emp, viaAlias is set and the record of emp is answered. Name and viaAlias are set even
// when emp has no record yet, and Execute relies on that.
TLzInspectDBObj* TLzInspectDBObjVisitor::Lookup(TSourceToken* token, std::u16string& name, bool& viaAlias) const
{
    name = token->SourceCode;
    viaAlias = false;
    auto find = [&](TDBObjType kind, const std::u16string& n) -> TLzInspectDBObj* {
        for (const auto& rec : *InspectDBObjs)
            if (rec->ObjType == kind && SameText(rec->ObjName, n))
                return rec.get();
        return nullptr;
    };
    if (TLzInspectDBObj* rec = find(token->DBObjType, name))
        return rec;
    // A table named by its alias belongs to the table's record.
    if (token->DBObjType == ttObjTable || token->DBObjType == ttObjTableAlias) {
        // The innermost statement's tables are last, so searching from the back lets an inner
        // alias hide the same alias further out.
        for (auto it = Tables.rbegin(); it != Tables.rend(); ++it) {
            TLzTable* t = *it;
            if (!t->AliasClause)
                continue;
            const std::u16string alias = t->AliasClause->aliastext();
            if (!alias.empty() && SameText(alias, token->SourceCode)) {
                name = t->TableName();
                viaAlias = true;
                return find(ttObjTable, name);
            }
        }
    }
    return nullptr;
}

void TLzInspectDBObjVisitor::Execute(TLzVisitedAbs* pVisited)
{
    TLzVisitorAbs::Execute(pVisited);
    TSourceToken* token = pVisited ? pVisited->AsToken() : nullptr;
    if (!token || !InspectDBObjs)
        return;
    switch (token->DBObjType) {
    case ttObjTable:
    case ttObjField:
    case ttObjTableAlias:
    case ttObjFunction:
        break;
    // Other kinds, a field alias among them, get no record.
    default:
        return;
    }
    std::u16string name;
    bool viaAlias = false;
    if (TLzInspectDBObj* rec = Lookup(token, name, viaAlias)) {
        rec->ObjTokens()->Add(token);
        return;
    }
    auto rec = std::make_unique<TLzInspectDBObj>();
    // In SELECT e.id FROM emp e the alias comes first: the record is made as table emp, and the
    // later token emp is added to it instead of starting a second one.
    rec->ObjType = viaAlias ? ttObjTable : token->DBObjType;
    rec->ObjName = name;
    rec->ObjTokens()->Add(token);
    InspectDBObjs->push_back(std::move(rec));
}

void TLzInspectDBObjVisitor::PostExecute(TLzVisitedAbs* pVisited)
{
    TLz_Node* node = pVisited ? pVisited->AsNode() : nullptr;
    if (!node)
        return;
    // Nested statements have already taken their tables out, so this statement's are at the back
    // and the loop stops at the first one with another depth.
    if (TableScope(dynamic_cast<TCustomSqlStatement*>(node)) != 0)
        while (!Tables.empty() && Tables.back()->DummyTag == Depth())
            Tables.pop_back();
    if (!PPInfoStack.empty())
        PPInfoStack.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Conditions on dropped host variables

bool TLzRemoveVarInWhereClause::visit(TLz_Node* pnode, bool)
{
    auto* e = dynamic_cast<TLzCustomExpression*>(pnode);
    if (!e || (e->oper != Expr_AND && e->oper != Expr_OR))
        return true;
    // An operand that is a chain itself is left to its own visit. With a AND b AND c parsed from
    // the left, the inner AND gives a and b, the outer one just c.
    for (TLz_Node* operand : {e->lexpr, e->rexpr}) {
        auto* oe = dynamic_cast<TLzCustomExpression*>(operand);
        if (operand && !(oe && (oe->oper == Expr_AND || oe->oper == Expr_OR)))
            FInfoStack.push_back(operand);
    }
    return true;
}

namespace {

// Calls f for each token of the node's run (its start token to its end token, in the start
// token's list); f answers true to stop.
template <typename F>
void ScanNodeTokens(TLz_Node* node, F&& f)
{
    TSourceToken* start = node->StartToken();
    TSourceToken* end = node->EndToken();
    if (!start || !end || !start->Container)
        return;
    TSourceTokenList* list = start->Container;
    // The range is clamped to the list, and an end that stands before the start scans nothing.
    const int last = std::min(end->posinlist, list->Count() - 1);
    for (int i = std::max(0, start->posinlist); i <= last; ++i)
        if (f(list->GetItem(i)))
            return;
}

bool IsDroppedVar(const TSourceToken* t) { return t && t->TokenType == ttSqlVar && t->TokenStatus == tsDeleted; }

}  // namespace

void TLzRemoveVarInWhereClause::go(TLzCustomExpression* pexpr)
{
    expr = pexpr;
    FInfoStack.clear();
    stackPos = 0;
    if (!expr)
        return;
    expr->PostOrderTraverse([this](TLz_Node* n, bool leaf) { return visit(n, leaf); });
    if (!FInfoStack.empty()) {
        for (TLz_Node* cond : FInfoStack) {
            bool blank = false;
            ScanNodeTokens(cond, [&](TSourceToken* t) {
                if (IsDroppedVar(t)) {
                    blank = true;
                    t->TokenStatus = tsOriginal;
                }
                // The scan goes on after a hit, so that every dropped variable of the condition
                // has its status put back.
                return false;
            });
            // The text is replaced after the scan is over, so the loop does not walk tokens that
            // are being replaced.
            if (blank)
                cond->SetAsText(u"  ");
        }
        return;
    }
    // No operands were collected, so the whole expression is treated as one condition.
    bool found = false;
    ScanNodeTokens(expr, [&](TSourceToken* t) {
        found = IsDroppedVar(t);
        // The scan must stop at the first hit, as the next token would set found back to false.
        return found;
    });
    if (found)
        expr->SetAsText(u"  ");
}
