#include "model/CustomSqlStatement.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "tree/DottedName.h"
#include "core/LzCase.h"
#include "core/LzNodeArena.h"
#include "core/LzText.h"
#include "core/LzUnquote.h"
#include "core/SubstitutionVars.h"
#include "model/Dialect.h"
#include "model/NestedRun.h"
#include "model/Parser.h"
#include "model/ParserFactory.h"
#include "model/StmtClauses.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "model/TokenCodes.h"
#include "tree/ClauseNodes.h"
#include "tree/QueryNodes.h"

TCustomSqlStatement::TCustomSqlStatement(TDbVendor pDbVendor)
    : TLz_Node(nullptr), FSourceTokenList(false), fParserFactory(pDbVendor)
{
    const TDbVendor vendor = TLzParserFactory::NormalizeVendor(pDbVendor);
    SetDBVendor(vendor);
    FIsProcessSubstitutionVar = DialectOf(vendor).ReadsSqlplusCommands();
}

// The statement's tables by name and by alias (unquoted, in capitals), so that resolving the
// qualifiers of a long join chain does not compare each one with every table read before it.
// Each key lists the positions of the tables that carry it, in list order.
//
// Apart, what a counting column search reads of the tables (SearchFieldTable with the relations
// counted and no host asked for the columns of a table): how many named tables give a table
// token and the first of those, and the subquery tables with the count of such tokens before
// each. A long INSERT ALL searches all its tables for each column of its INTO lists.
struct TCustomSqlStatement::TTableNameIndex {
    const TLzTableList* list = nullptr;
    unsigned revision = 0;
    int indexed = 0;
    std::unordered_map<std::u16string, std::vector<int>> positions;

    struct TColumnSearch {
        unsigned revision = 0;
        int indexed = 0;
        TSourceToken* first = nullptr;
        int count = 0;
        std::vector<std::pair<TLzTable*, int>> subqueries;
    };
    std::optional<TColumnSearch> columns;
};

// What a parse changes on a statement's tokens, as they were before the first: the driver reads
// a name as a keyword and back, name resolution marks what a name stands for and where it
// stands (and passes over a token it finds marked), a bind variable may take the host's value.
struct TCustomSqlStatement::TTokenMarks {
    struct TMark {
        TTokenType type;
        TDBObjType kind;
        TTokenStatus status;
        TLzOwnerLocation location;
        bool tableDetermined;
        int16_t code;
        int16_t origCode;
    };
    const TSourceTokenList* list = nullptr;
    std::vector<TMark> marks;
    std::vector<std::pair<int, TLzTokenText>> variableTexts;
};

TCustomSqlStatement::~TCustomSqlStatement()
{
    // The parse's objects go now, while the arena they were cut from is still there (the base
    // class would free its components after the members, the arena among them): first those the
    // arena holds (the newest, made by the parse), then the statement's own components, then
    // the parser (not a component: see fParser), whose nodes those objects may still point to.
    ForgetDeferredRelations();
    Destroying();
    if (FNodeArena)
        FNodeArena->DestroyHeld();
    DestroyComponents();
    delete fParser;
}

TLzNodeArena* TCustomSqlStatement::ChildrenArena() const noexcept
{
    if (FHoldingArena)
        return FHoldingArena;
    // A statement built inside another's parse without a parse of its own (a subquery): the same
    // rule as ParseArena, the open arena when it is its outermost statement's.
    TLzNodeArena* open = LzOpenNodeArena();
    return open && open == const_cast<TCustomSqlStatement*>(this)->AncestorStmt()->FNodeArena.get() ? open : nullptr;
}

TLzNodeArena* TCustomSqlStatement::ParseArena(TCustomSqlStatement* pParentSql)
{
    TCustomSqlStatement* top = pParentSql ? pParentSql->AncestorStmt() : AncestorStmt();
    if (TLzNodeArena* open = LzOpenNodeArena()) {
        // Nested in the parse of another statement: its objects are held there only when that
        // arena is this statement's outermost one, so that they go with the same statement.
        FHoldingArena = open == top->FNodeArena.get() ? open : nullptr;
        return nullptr;
    }
    if (!top->FNodeArena)
        top->FNodeArena = std::make_unique<TLzNodeArena>();
    FHoldingArena = top->FNodeArena.get();
    return FHoldingArena;
}

TCustomSqlStatement::TTableNameIndex& TCustomSqlStatement::TableNameIndex()
{
    if (!FTableNameIndex)
        FTableNameIndex = std::make_unique<TTableNameIndex>();
    TTableNameIndex& ix = *FTableNameIndex;
    TLzTableList& tables = Tables();
    if (ix.list != &tables || ix.revision != tables.Revision() || ix.indexed > tables.Count()) {
        ix.list = &tables;
        ix.revision = tables.Revision();
        ix.indexed = 0;
        ix.positions.clear();
    }
    auto note = [&ix](const std::u16string& name, int i) {
        std::vector<int>& at = ix.positions[LzUpperCase(UnquoteName(name))];
        if (at.empty() || at.back() != i)
            at.push_back(i);
    };
    for (; ix.indexed < tables.Count(); ++ix.indexed) {
        TLzTable* t = tables.Items(ix.indexed);
        note(t->TableName(), ix.indexed);
        if (TSourceToken* alias = t->TableAliasToken())
            note(alias->SourceCode, ix.indexed);
    }
    return ix;
}

void TCustomSqlStatement::AddTokenToList(TSourceToken* st)
{
    TSourceTokenList* list = SourceTokenList();
    const bool first = list->Count() == 0;
    st->SetFirstOfStatement(first);
    if (first) FGivenFirstToken = true;
    list->Add(st);
}

void TCustomSqlStatement::StartTokenRun(TSourceTokenList* list, int pos)
{
    TSourceToken* st = list->GetItem(pos);
    if (!FRunList && FSourceTokenList.Count() == 0) {
        st->SetFirstOfStatement(true);
        FGivenFirstToken = true;
        FRunList = list;
        FRunFirst = pos;
        FRunEnd = pos + 1;
    } else {
        AddTokenToList(st);
    }
}

void TCustomSqlStatement::MakeRunList() const
{
    TSourceTokenList* from = FRunList;
    FRunList = nullptr;
    // The run's positions were the list's when the splitter gave them, and the list only loses
    // tokens after its statements have taken theirs; a run past its end is still refused.
    if (FRunEnd > from->Count()) throw std::out_of_range("token list index out of bounds");
    // A long run is read where it stands: a statement of a million tokens would otherwise hold
    // eight more bytes a token for as long as it lives. A short one is copied, as the copy costs
    // less than following the list it came from.
    if (FRunEnd - FRunFirst >= kBorrowedRunAtLeast && FSourceTokenList.Count() == 0) {
        FSourceTokenList.BorrowRun(*from, FRunFirst, FRunEnd);
        return;
    }
    // The run's length is known: the list grows once rather than by doubling.
    FSourceTokenList.Reserve(FSourceTokenList.Count() + (FRunEnd - FRunFirst));
    FSourceTokenList.Append(from->begin() + FRunFirst, FRunEnd - FRunFirst);
}

TSourceToken* TCustomSqlStatement::FirstToken() const
{
    const TSourceTokenList* tokens = SourceTokenList();
    return tokens->Count() > 0 ? tokens->GetItem(0) : nullptr;
}

TSourceToken* TCustomSqlStatement::LastToken() const
{
    const TSourceTokenList* tokens = SourceTokenList();
    const int n = tokens->Count();
    return n > 0 ? tokens->GetItem(n - 1) : nullptr;
}

TSourceToken* TCustomSqlStatement::GetEndToken()
{
    if (SemiColonEnded) return SemiColonEnded;
    // The last solid token (comments count), else the last token.
    TSourceTokenList* tokens = SourceTokenList();
    for (int i = tokens->Count() - 1; i >= 0; --i) {
        TSourceToken* t = tokens->GetItem(i);
        if (t->TokenCode != 0 && !IsWhiteTokenType(t->TokenType)) return t;
    }
    return LastToken();
}

namespace {
// The statement owning a statement's parse, if it is a statement object.
TCustomSqlStatement* OwnerSqlStatement(const TLz_Node* s)
{
    TLzNodeStatement* owner = s->OwnerStmt();
    return owner ? owner->AsSqlStatement() : nullptr;
}
}  // namespace

TCustomSqlStatement* TCustomSqlStatement::AncestorStmt()
{
    TCustomSqlStatement* s = this;
    while (TCustomSqlStatement* owner = OwnerSqlStatement(s))
        s = owner;
    return s;
}

TCustomSqlStatement* TCustomSqlStatement::AncestorSubProgram()
{
    for (TCustomSqlStatement* s = this; s; s = OwnerSqlStatement(s))
        if (s->Nodetype() == T_Plsql_ProcedureDecl || s->Nodetype() == T_Plsql_Block)
            return s;
    return nullptr;
}

bool TCustomSqlStatement::InTrigger(TSourceToken*& tableToken)
{
    TCustomSqlStatement* top = AncestorStmt();
    if (top->Nodetype() != T_Plsql_Trigger)
        return false;
    tableToken = top->ScopeToken();
    return true;
}

bool TCustomSqlStatement::IsEnclosingSubprogramName(TSourceToken* token)
{
    TCustomSqlStatement* scope = token ? AncestorSubProgram() : nullptr;
    TSourceToken* name = scope ? scope->ScopeToken() : nullptr;
    return name && LzLowerCase(name->SourceCode) == LzLowerCase(token->SourceCode);
}

int TCustomSqlStatement::IncErrorCount() { return AncestorStmt()->FErrors.IncErrorCount(); }

void TCustomSqlStatement::SetErrorMessage(TSyntaxParseError ErrorType, const std::u16string& ErrorMessage,
                                          const std::u16string& errortoken, int errorxpos, int errorypos)
{
    AncestorStmt()->FErrors.Add(ErrorType, errortoken, ErrorMessage, errorxpos, errorypos);
}

void TCustomSqlStatement::ParseErrorMessageHandle(TLzParseErrorType ErrorType, const std::u16string& psMessage,
                                                  const std::u16string& errorstr, int errorxpos, int errorypos)
{
    SetErrorMessage(ErrorType, psMessage, errorstr, errorxpos, errorypos);
}

void TCustomSqlStatement::CopyErrorMsg(TCustomSqlStatement* Src)
{
    if (Src && Src != this) FErrors.CopyFrom(Src->FErrors);
}

std::u16string TCustomSqlStatement::ErrorMessages() const { return FErrors.ErrorMessages(); }

bool TCustomSqlStatement::isnotParsedOrParseError() const
{
    if (!IsParsed || SqlStatementType == sstInvalid) return true;
    for (int i = 0; i < FErrors.ErrorCount(); ++i)
        if (FErrors[i].ErrorType < spSyntaxError5) return true;
    return false;
}

void TCustomSqlStatement::RegisterParseObject(TLzComponent* obj)
{
    // A component made with no owner is freed with this statement: held by the arena of the
    // outermost statement while this one parses in it, else one of this statement's children.
    if (!obj || obj->Owner() || obj->IsHeldByArena()) return;
    if (FHoldingArena && FHoldingArena->Hold(obj)) return;
    InsertComponent(obj);
}

void TCustomSqlStatement::ResetModel()
{
    FErrors.Clear();
    // A statement parsed again builds its model anew.
    if (FFields)
        FFields->Clear();
    FTables.Clear();
    if (FTableTokens)
        FTableTokens->Clear();
}

TLzFieldList& TCustomSqlStatement::Fields()
{
    if (!FFields)
        FFields = std::make_unique<TLzFieldList>(nullptr);
    return *FFields;
}

TLzTableList& TCustomSqlStatement::Tables()
{
    return FTables;
}

TSourceTokenList& TCustomSqlStatement::KindTokens(std::unique_ptr<TSourceTokenList>& list)
{
    if (!list)
        list = std::make_unique<TSourceTokenList>(false);
    return *list;
}

void TCustomSqlStatement::AddYaccObj(TLzComponent* obj)
{
    if (obj && obj->Owner() != this) {
        if (obj->Owner())
            obj->Owner()->RemoveComponent(obj);
        InsertComponent(obj);
    }
}

// ---------------------------------------------------------------------------------------------
// Name resolution

namespace {

bool IsTableKind(TDBObjType k)
{
    return k == ttObjTable || k == ttobjTableTemp || k == ttobjTableVar || k == ttobjTableCTE;
}

// The query a table stands for, when it is one: only a query answers a column search
// (FieldInSelectList), and its model kind tells it without a cast through the class tree.
TCustomSqlStatement* QueryOf(TLz_Node* subquery)
{
    if (!subquery || subquery->ModelKind() != TLz_Node::TLzModelKind::SelectStatement)
        return nullptr;
    return static_cast<TCustomSqlStatement*>(subquery);
}

// Up to this many tables the plain walk is cheaper than building and asking the name index.
constexpr int kIndexedTablesFrom = 8;

// The first room of a deferred-relation record: a statement of a script relates a few names to
// a few tables, so its record grows once at most.
constexpr std::size_t kFirstRelationRoom = 32;

}  // namespace

bool TCustomSqlStatement::DefersRelation(TSourceToken* owner, TSourceToken* related)
{
    return AncestorStmt()->DeferRelation(owner, related);
}

// Called on the outermost statement.
bool TCustomSqlStatement::DeferRelation(TSourceToken* owner, TSourceToken* related)
{
    // A token that has a list goes on with it, so that its related tokens stay in the order they
    // were made: those in the record, then those in the list.
    if (LinksNames || owner->RelatedTokensIfAny())
        return false;
    owner->hasDeferredRelations = true;
    if (FDeferredRelations.capacity() == 0)
        FDeferredRelations.reserve(kFirstRelationRoom);
    FDeferredRelations.emplace_back(owner, related);
    return true;
}

void TCustomSqlStatement::LinkRelated(TCustomSqlStatement* top, TSourceToken* token, TSourceToken* to)
{
    // The parse reads a name's related token only for the query a table alias stands for
    // (DoOnFieldTokenEvent); a statement that keeps no name links sets it for that alone. A query's
    // alias has its query before any name can be linked to it (TableRefToTable), so the answer
    // is the same.
    if (to && !to->RelatedSubquery() && !top->LinksNames)
        to = nullptr;
    token->SetRelatedToken(to);
}

void TCustomSqlStatement::Relate(TCustomSqlStatement* top, TSourceToken* owner, TSourceToken* related)
{
    if (!top->DeferRelation(owner, related))
        owner->RelatedTokens()->Add(related);
}

TSourceToken* TCustomSqlStatement::FirstRelated(TCustomSqlStatement* top, TSourceToken* owner, bool hadDeferred,
                                                std::size_t from, int& count)
{
    TSourceToken* first = nullptr;
    count = 0;
    const auto& record = top->FDeferredRelations;
    for (std::size_t i = hadDeferred ? 0 : from; i < record.size(); ++i)
        if (record[i].first == owner) {
            if (!first)
                first = record[i].second;
            ++count;
        }
    if (const TSourceTokenList* list = owner->RelatedTokensIfAny(); list && list->Count() > 0) {
        if (!first)
            first = list->GetItem(0);
        count += list->Count();
    }
    return first;
}

void TCustomSqlStatement::ForgetDeferredRelations()
{
    for (const auto& relation : FDeferredRelations)
        relation.first->hasDeferredRelations = false;
    FDeferredRelations.clear();
}

bool TCustomSqlStatement::CheckTableColumn(TLzTable* table, TSourceToken* column, TSourceToken*& tableToken,
                                           TColumnTables* tables)
{
    if (!table || table->TableType != lttAttr)
        return false;
    TSourceToken* tt = table->TableToken();
    TCustomSqlStatement* top = AncestorStmt();
    const TEvents* events = top->EventsIfAny();
    if (events && events->OnMetaDatabaseTableColumn && tt &&
        events->OnMetaDatabaseTableColumn(this, table->TableOwner(), tt->SourceCode, column->SourceCode)) {
        tableToken = tt;
        return true;
    }
    if (!tt)
        return false;
    if (!tables) {
        Relate(top, column, tt);
    } else if (tables->count++ == 0) {
        tables->first = tt;
    }
    return false;
}

bool TCustomSqlStatement::SearchFieldTable(TSourceToken* column, TLzOwnerLocation location, bool followOwners,
                                           TSourceToken*& tableToken, TColumnTables* tables)
{
    bool found = false;
    tableToken = nullptr;
    const TEvents* events = tables ? AncestorStmt()->EventsIfAny() : nullptr;
    const bool counting = tables && !(events && events->OnMetaDatabaseTableColumn);
    if (counting) {
        // What the walk below would count, read from the index.
        if (!FTableNameIndex)
            FTableNameIndex = std::make_unique<TTableNameIndex>();
        std::optional<TTableNameIndex::TColumnSearch>& held = FTableNameIndex->columns;
        const TLzTableList& list = Tables();
        if (!held || held->revision != list.Revision() || held->indexed > list.Count())
            held = TTableNameIndex::TColumnSearch{list.Revision(), 0, nullptr, 0, {}};
        TTableNameIndex::TColumnSearch& ix = *held;
        for (; ix.indexed < list.Count(); ++ix.indexed) {
            TLzTable* t = list.Items(ix.indexed);
            if (t->TableType == lttAttr && !t->isfunction) {
                if (TSourceToken* tt = t->TableToken())
                    if (ix.count++ == 0)
                        ix.first = tt;
            } else if (t->TableType == lttSubquery) {
                ix.subqueries.emplace_back(t, ix.count);
            }
        }
        int counted = ix.count;
        for (const auto& [table, before] : ix.subqueries)
            if (TCustomSqlStatement* sub = QueryOf(table->SubQuery))
                if (TSourceToken* f = sub->FieldInSelectList(column, true)) {
                    found = true;
                    tableToken = f->ParentToken();
                    counted = before;
                    break;
                }
        if (counted > 0 && tables->count == 0)
            tables->first = ix.first;
        tables->count += counted;
    }
    for (int i = 0; !counting && !found && i < Tables().Count(); ++i) {
        TLzTable* t = Tables().Items(i);
        if (t->TableType == lttAttr && !t->isfunction) {
            found = CheckTableColumn(t, column, tableToken, tables);
        } else if (t->TableType == lttSubquery) {
            if (TCustomSqlStatement* sub = QueryOf(t->SubQuery))
                if (TSourceToken* f = sub->FieldInSelectList(column, true)) {
                    found = true;
                    tableToken = f->ParentToken();
                }
        }
    }
    // A column named in CREATE TABLE is the new table's; in ALTER TABLE it is the altered
    // table's unless a table of the statement was confirmed for it.
    if (SqlStatementType == sstCreateTable || (SqlStatementType == sstAlterTable && !found))
        if (TSourceToken* own = (Table && Table->TableAttr) ? Table->TableAttr->GetLastToken() : nullptr) {
            found = true;
            tableToken = own;
        }
    if (!found && followOwners && Location != eltable)
        if (TCustomSqlStatement* owner = OwnerSqlStatement(this))
            found = owner->SearchFieldTable(column, location, true, tableToken, tables);
    if (!found && location == elorderby)
        if (auto [left, right] = SetOperands(); left || right) {
            if (left)
                found = left->SearchFieldTable(column, location, false, tableToken, tables);
            if (!found && right)
                found = right->SearchFieldTable(column, location, false, tableToken, tables);
        }
    return found;
}

TCustomSqlStatement::TEvents& TCustomSqlStatement::Events()
{
    if (!FEvents)
        FEvents = std::make_unique<TEvents>();
    return *FEvents;
}

void TCustomSqlStatement::DoOnFieldTokenEvent(TLz_Node* sender, TSourceToken* pToken, TSourceToken* ptabletoken,
                                              bool pAddtoRelatedTokensOfTable)
{
    if (!pToken || pToken->DBObjType == ttobjConstant)
        return;
    if (DialectOf(DBVendor()).IsPseudoColumn(pToken->TokenCode))
        return;
    TCustomSqlStatement* top = AncestorStmt();
    // The parse reads a column's parent token back only for a query's fields (isFieldInFields):
    // without name links, the fields of an INSERT's own column and value lists set none.
    const bool setsParent = top->LinksNames || SqlStatementType != sstInsert || !sender ||
                            sender->ModelKind() != TLzModelKind::Field;
    auto setParent = [&](TSourceToken* parent) {
        if (setsParent)
            pToken->SetParentToken(parent);
    };
    if (pToken->DBObjType != ttObjFieldAlias) {
        if (ptabletoken) {
            if (IsTableKind(ptabletoken->DBObjType)) {
                if (pAddtoRelatedTokensOfTable)
                    Relate(top, ptabletoken, pToken);
                else if (top->LinksNames)
                    ptabletoken->SetChildToken(pToken);
                setParent(ptabletoken);
            } else if (ptabletoken->DBObjType == ttObjTableAlias) {
                if (top->LinksNames)
                    ptabletoken->SetChildToken(pToken);
                setParent(ptabletoken);
                if (TSourceToken* rel = ptabletoken->RelatedToken())
                    if (auto* sub = dynamic_cast<TCustomSqlStatement*>(rel->RelatedSubquery()))
                        if (TSourceToken* f = sub->FieldInSelectList(pToken, false))
                            if (f->ParentToken()) {
                                setParent(f->ParentToken());
                                Relate(top, f->ParentToken(), pToken);
                            }
            }
        } else if (!setsParent && !pToken->hasDeferredRelations && !pToken->RelatedTokensIfAny() &&
                   !top->EventsIfAny()) {
            // An INSERT's own column or value name, on a parse that keeps no name links and
            // tells no host. The relations the search makes go to the deferred record, which is
            // read only by a later search of the same token (or of a table's token as a column);
            // the parse resolves such a name once and never takes a table name for a column. So
            // only what the relations decide is kept: whether the table is determined.
            TColumnTables tables;
            TSourceToken* table = nullptr;
            if (!(SearchFieldTable(pToken, pToken->Location, true, table, &tables) && table) && tables.count > 1 &&
                (tables.first->DBObjType == ttObjTable || tables.first->DBObjType == ttobjTableTemp ||
                 tables.first->DBObjType == ttobjTableCTE))
                pToken->isTableDetermined = false;
        } else {
            // The search relates the column to the tables it may belong to: after those it had.
            const bool hadDeferred = pToken->hasDeferredRelations;
            const std::size_t searchFrom = top->FDeferredRelations.size();
            TSourceToken* table = nullptr;
            int related = 0;
            if (FindFieldTable(pToken, pToken->Location, true, table) && table) {
                Relate(top, table, pToken);
                setParent(table);
            } else if (TSourceToken* first = FirstRelated(top, pToken, hadDeferred, searchFrom, related)) {
                if (first->DBObjType == ttObjTable || first->DBObjType == ttobjTableTemp ||
                    first->DBObjType == ttobjTableCTE) {
                    Relate(top, first, pToken);
                    setParent(first);
                    if (related > 1)
                        pToken->isTableDetermined = false;
                }
            }
        }
    }
    if (const TEvents* events = top->EventsIfAny(); events && events->OnFieldToken)
        events->OnFieldToken(sender, pToken, this);
}

bool TCustomSqlStatement::IsCteName(TSourceToken* token)
{
    TCustomSqlStatement* s = this;
    while (s && !s->cte)
        s = OwnerSqlStatement(s);
    if (!s || !token)
        return false;
    TSourceToken* name = s->cte->FindName(token->SourceCode.view(), false);
    if (!name)
        return false;
    token->SetParentToken(name);
    Relate(AncestorStmt(), name, token);
    return true;
}

void TCustomSqlStatement::DoOnTableTokenEvent(TLz_Node* sender, TSourceToken* pToken, bool pAddtoTableTokens)
{
    if (!pToken)
        return;
    if (DialectOf(DBVendor()).IsPseudoTable(pToken->TokenCode))
        return;
    // Most senders are names, not tables: their kind tells, where a failed cast walks the
    // whole class tree of the name.
    auto* table = sender && sender->ModelKind() == TLzModelKind::Table ? static_cast<TLzTable*>(sender) : nullptr;
    if (pToken->DBObjType == ttObjTableAlias && table) {
        if (table->TableType == lttAttr) {
            if (TSourceToken* tt = table->TableToken()) {
                TCustomSqlStatement* top = AncestorStmt();
                LinkRelated(top, tt, pToken);
                LinkRelated(top, pToken, tt);
            }
        } else if (table->TableType == lttSubquery) {
            pToken->SetRelatedSubquery(table->SubQuery);
        }
    } else if (pToken->DBObjType == ttObjTable) {
        if (table) {
            if (IsCteName(pToken))
                pToken->DBObjType = ttobjTableCTE;
            else
                TableTokens().Add(pToken);
        } else if (pAddtoTableTokens || pToken->Location == elintoclause || pToken->Location == eldroptable ||
                   pToken->Location == elcreatetriggerTableName || pToken->Location == eltruncatetable ||
                   pToken->Location == elForeignKeyRefTable) {
            TableTokens().Add(pToken);
        }
    }
    if (pToken->DBObjType == ttobjTableTemp || pToken->DBObjType == ttobjTableVar ||
        (pToken->DBObjType == ttobjTableCTE && pToken->Location == elctenamedeclare))
        TableTokens().Add(pToken);
    TCustomSqlStatement* top = AncestorStmt();
    if (const TEvents* events = top->EventsIfAny(); events && events->OnTableToken)
        events->OnTableToken(sender, pToken, this);
}

void TCustomSqlStatement::DoOnIndexTokenEvent(TLz_Node*, TSourceToken* t, TLzOwnerLocation)
{
    AncestorStmt()->IndexTokens().Add(t);
}
void TCustomSqlStatement::DoOnFunctionTokenEvent(TLz_Node*, TSourceToken* t, TLzOwnerLocation)
{
    AncestorStmt()->FunctionTokens().Add(t);
}
void TCustomSqlStatement::DoOnDatabaseTokenEvent(TLz_Node*, TSourceToken* t, TLzOwnerLocation)
{
    AncestorStmt()->DatabaseTokens().Add(t);
}
void TCustomSqlStatement::DoOnSchemaTokenEvent(TLz_Node*, TSourceToken* t, TLzOwnerLocation)
{
    AncestorStmt()->SchemaTokens().Add(t);
}
void TCustomSqlStatement::DoOnServerTokenEvent(TLz_Node*, TSourceToken* t, TLzOwnerLocation)
{
    AncestorStmt()->ServerTokens().Add(t);
}
void TCustomSqlStatement::DoOnTriggerTokenEvent(TLz_Node*, TSourceToken* t, TLzOwnerLocation)
{
    AncestorStmt()->TriggerTokens().Add(t);
}
void TCustomSqlStatement::DoOnViewTokenEvent(TLz_Node*, TSourceToken* t) { AncestorStmt()->ViewTokens().Add(t); }
void TCustomSqlStatement::DoOnSequenceTokenEvent(TLz_Node*, TSourceToken* t)
{
    AncestorStmt()->SequenceTokens().Add(t);
}
void TCustomSqlStatement::DoOnPackageTokenEvent(TLz_Node*, TSourceToken* t)
{
    AncestorStmt()->PackageTokens().Add(t);
}

bool TCustomSqlStatement::TableOrTableAlias(TSourceToken* pToken, TLzOwnerLocation pLocation, TLz_Node*)
{
    if (!pToken)
        return false;
    // In the join conditions of an UPDATE the target tables listed after UPDATE are passed over.
    int from = 0;
    if (SqlStatementType == sstUpdate && pLocation == eljoinitemcondition) {
        const int n = UpdateTablesCount();
        if (n < Tables().Count())
            from = n;
    }
    // Names compare trimmed, without enclosing quotes or brackets, without regard to case; the
    // name looked for is unquoted once for the whole search rather than once per table.
    const std::u16string_view name = LzUnquotedView(pToken->SourceCode.view());
    auto isName = [name](std::u16string_view s) {
        // A name with nothing to trim or unquote at its ends is its own unquoted text: one of
        // another length is another name, and one written alike needs no case folding.
        if (!s.empty() && s.front() > 32 && s.back() > 32 && s.front() != u'"' && s.front() != u'[')
            return s.size() == name.size() && (s == name || LzSameText(s, name));
        return LzSameText(LzUnquotedView(s), name);
    };
    std::u16string spare;
    TCustomSqlStatement* top = nullptr;
    auto link = [&](TSourceToken* to) {
        if (!top)
            top = AncestorStmt();
        LinkRelated(top, pToken, to);
        Relate(top, to, pToken);
    };
    auto matches = [&](int i) {
        TLzTable* t = Tables().Items(i);
        if (t->IsPhysicalTable() && isName(t->TableNameView(spare))) {
            if (TSourceToken* tt = t->TableToken())
                link(tt);
            pToken->DBObjType = ttObjTable;
            return true;
        }
        if (TSourceToken* alias = t->TableAliasToken())
            if (isName(alias->SourceCode.view())) {
                link(alias);
                pToken->DBObjType = ttObjTableAlias;
                return true;
            }
        return false;
    };
    // The index only proposes tables; each is checked as the plain walk would check it. A name the
    // index does not know is looked for by that walk (a name or alias given to a table after it was
    // listed is found all the same). A short list is walked at once: its first match is the one the
    // index would have proposed.
    if (Tables().Count() - from > kIndexedTablesFrom) {
        const TTableNameIndex& ix = TableNameIndex();
        const auto hit = ix.positions.find(LzUpperCase(name));
        if (hit != ix.positions.end())
            for (int i : hit->second)
                if (i >= from && matches(i))
                    return true;
    }
    for (int i = from; i < Tables().Count(); ++i)
        if (matches(i))
            return true;
    if (cte)
        if (TSourceToken* cteName = cte->FindName(pToken->SourceCode.view(), true)) {
            link(cteName);
            pToken->DBObjType = ttobjTableCTE;
            return true;
        }
    auto* owner = OwnerSqlStatement(this);
    if (owner && !isCTEQuery)
        return owner->TableOrTableAlias(pToken, elUnknown, nullptr);
    return false;
}

void TCustomSqlStatement::KeepTokenMarks(TSourceTokenList* tokens)
{
    if (FTokenMarks || !tokens || !KeepsTokenMarks)
        return;
    auto record = std::make_unique<TTokenMarks>();
    record->list = tokens;
    record->marks.resize(static_cast<std::size_t>(tokens->Count()));
    TTokenMarks::TMark* m = record->marks.data();
    int i = 0;
    for (const TSourceToken* t : *tokens) {
        *m++ = {t->TokenType, t->DBObjType, t->TokenStatus, t->Location, t->isTableDetermined, t->TokenCode,
                t->origTokenCode()};
        if (t->TokenType == ttBindVar || t->TokenType == ttSqlVar)
            record->variableTexts.emplace_back(i, t->SourceCode);
        ++i;
    }
    FTokenMarks = std::move(record);
}

void TCustomSqlStatement::RestoreTokenMarks()
{
    if (!FTokenMarks)
        return;
    TSourceTokenList* tokens = SourceTokenList();
    if (tokens->Count() == 0 && fmysourcetokenlist)
        tokens = fmysourcetokenlist.get();
    const TTokenMarks& record = *FTokenMarks;
    if (tokens != record.list || tokens->Count() != static_cast<int>(record.marks.size())) {
        // Not the tokens the record was taken from: what they are now is all there is.
        FTokenMarks.reset();
        return;
    }
    for (int i = 0; i < tokens->Count(); ++i) {
        TSourceToken* t = tokens->GetItem(i);
        const TTokenMarks::TMark& m = record.marks[static_cast<std::size_t>(i)];
        t->TokenType = m.type;
        t->DBObjType = m.kind;
        t->TokenStatus = m.status;
        t->Location = m.location;
        t->isTableDetermined = m.tableDetermined;
        t->TokenCode = m.code;
        t->SetOrigTokenCode(m.origCode);
        t->DropModelLinks();
    }
    for (const auto& [i, text] : record.variableTexts)
        tokens->GetItem(i)->SourceCode = text;
    // What the last parse reported by kind, and its variables, are reported anew.
    for (std::unique_ptr<TSourceTokenList>& kind : FKindTokens)
        if (kind)
            kind->Clear();
    FParams.clear();
    FSqlVars.clear();
}

int TCustomSqlStatement::DoCheckSyntax()
{
    ResetModel();
    if (SourceTokenList()->Count() == 0 && !LzTrim(FRawSqlText).empty() && Parser() &&
        (!fmysourcetokenlist || fmysourcetokenlist->Count() == 0)) {
        fmysourcetokenlist = std::make_unique<TSourceTokenList>(false);
        if (FIsProcessSubstitutionVar && OnSubstitutionVar) {
            TSubStitutionVarProcess process;
            process.SetSubstitutionVarProcessEvent(OnSubstitutionVar);
            process.SetSqlText(FRawSqlText);
            process.ProcessIt();
            FRawSqlText = process.SqlText();
        }
        NewNestedRun(DBVendor())->ScanInto(fParser, FRawSqlText, fmysourcetokenlist.get());
    }
    TSourceTokenList* tokens = SourceTokenList();
    if (tokens->Count() == 0 && fmysourcetokenlist)
        tokens = fmysourcetokenlist.get();
    if (tokens->Count() == 0 || !Parser()) return -1;
    KeepTokenMarks(tokens);
    int r = -1;
    try {
        TLz_Node* root = nullptr;
        fcRoot = nullptr;
        ClosingClause = nullptr;
        fParser->ClosingClause = nullptr;
        r = fParserFactory.RunYacc(fParser, this, tokens, &root);
        if (r == 0 && AncestorStmt()->ErrorCount() == 0) {
            fcRoot = root;
            ClosingClause = fParser->ClosingClause;
            return r;
        }
        return AncestorStmt()->ErrorCount();
    } catch (const std::exception& e) {
        const std::string m = e.what();
        SetErrorMessage(spError, std::u16string(m.begin(), m.end()), u"fatal error 100090", -1, -1);
    } catch (...) {
        SetErrorMessage(spError, u"unknown failure", u"fatal error 100090", -1, -1);
    }
    return r;
}

TLzCustomParser* TCustomSqlStatement::Parser()
{
    // Made on first use: most statements of a long script are split long before they parse.
    if (!fParser) {
        fParser = fParserFactory.CreateYaccInstance(nullptr);
        if (fParser)
            fParser->HostStatement = this;
        if (fParser && FEvents) {
            fParser->OnParserToken = FEvents->OnParserToken;
            fParser->OnBindVar = FEvents->OnBindVar;
            fParser->OnSqlVar = FEvents->OnSqlVar;
        }
    }
    return fParser;
}

TLzCustomParser* TCustomSqlStatement::PlsqlParser()
{
    // Made on first use, like the SQL parser: only PL/SQL units parse with it.
    if (!fPlsqlParser) {
        fPlsqlParser = fParserFactory.CreateYaccPlSQLInstance(this);
        if (fPlsqlParser)
            fPlsqlParser->OnParseErrorHandle = [this](TLzParseErrorType type, const std::u16string& msg,
                                                      const std::u16string& text, int x, int y) {
                ParseErrorMessageHandle(type, msg, text, x, y);
            };
    }
    return fPlsqlParser;
}

int TCustomSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    SetOwnerStmt(pSql);
    ResetModel();
    IsParsed = true;
    return 0;
}

int TCustomSqlStatement::ParseStatement(TCustomSqlStatement* pParentSql, bool IsParseTreeAvailable)
{
    TLzNodeArena* const holdingBefore = FHoldingArena;
    const TLzNodeArenaScope arena(ParseArena(pParentSql));
    // What the statement registers after its parse is its own component again.
    struct TRestoreHolding {
        TLzNodeArena*& slot;
        TLzNodeArena* before;
        ~TRestoreHolding() { slot = before; }
    } restoreHolding{FHoldingArena, holdingBefore};
    // What an earlier parse deferred is that parse's.
    ForgetDeferredRelations();
    IsParsed = false;
    if (!IsParseTreeAvailable) {
        // Parsed before: the tokens are read as they were before the first parse.
        RestoreTokenMarks();
        int r = CheckSyntax();
        // Options after a CREATE INDEX body that the grammar does not know (storage and
        // physical clauses) are passed over like a command line, and the body is checked once
        // more without them. A CREATE TABLE tail is read whole or the statement is refused: its
        // clauses decide what the table is, and passing one over would hide a fault.
        if ((r != 0 || !fcRoot) && SqlStatementType == sstCreateIndex && PassOverCreateTail())
            r = CheckSyntax();
        if (r != 0 || !fcRoot) {
            if (pParentSql) pParentSql->AncestorStmt()->CopyErrorMsg(this);
            return r;
        }
    }
    const int a = DoParseStatement(pParentSql);
    if (a == 0) IsParsed = true;
    return a;
}

void TCustomSqlStatement::SetRawSqlText(const std::u16string& Value)
{
    FRawSqlText = Value;
    IsParsed = false;
    IsPrettySqlReady = false;
    // The token the statement began with no longer begins it.
    if (FGivenFirstToken)
        if (TSourceToken* first = FirstTokenInPlace()) first->SetFirstOfStatement(false);
    FRunList = nullptr;
    FSourceTokenList.Clear();
    FGivenFirstToken = false;
    fmysourcetokenlist.reset();
    FTokenMarks.reset();
}

bool TCustomSqlStatement::PassOverCreateTail()
{
    constexpr int kLparen = 40, kRparen = 41, kSemicolon = 59, kAs = 341, kSelect = 301;
    int depth = 0;
    int tailFrom = -1;
    for (int i = 0; i < SourceTokenList()->Count() && tailFrom < 0; ++i) {
        TSourceToken* t = SourceTokenList()->GetItem(i);
        if (t->TokenCode == kLparen) {
            ++depth;
        } else if (t->TokenCode == kRparen) {
            if (--depth == 0) {
                // "( columns ) as ( select ..." goes on into its query.
                const bool queryFollows =
                    t->searchToken(kAs, 1) && t->searchToken(kLparen, 2) && t->searchToken(kSelect, 3);
                if (!queryFollows)
                    tailFrom = i + 1;
            }
        }
    }
    if (tailFrom < 0)
        return false;
    bool solidTail = false;
    for (int i = tailFrom; i < SourceTokenList()->Count(); ++i) {
        TSourceToken* t = SourceTokenList()->GetItem(i);
        if (IsSolidTokenType(t->TokenType) && t->TokenCode != kSemicolon)
            solidTail = true;
        t->TokenCode = TC_SQLPLUSCMD;
    }
    return solidTail;
}

std::u16string TCustomSqlStatement::RawTokenText() const
{
    std::u16string s;
    for (const TSourceToken* t : *SourceTokenList()) {
        if (t->TokenCode == 0) break;
        s += t->SourceCode;
    }
    return s;
}

void TCustomSqlStatement::BuildSqlDesc() { FSqlDesc = RawTokenText(); }

std::u16string TCustomSqlStatement::GetAsText()
{
    BuildSqlDesc();
    return FSqlDesc;
}

void TCustomSqlStatement::ppv3(TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset,
                               TSourceToken* pOffsetToken, TLzOwnerLocation plocation)
{
    if (isnotParsedOrParseError()) return;
    TLz_Node::ppv3(pNode, pStartNewline, pStartPos, pOffset, pOffsetToken, plocation);
}

void TCustomSqlStatement::BreakBeforeClosingClause()
{
    if (ClosingClause) {
        ClosingClause->Setpp_linebreakbefore(1);
        ClosingClause->Setpp_spacebefore(0);
    }
}

void TCustomSqlStatement::ppv3_stmt()
{
    BreakBeforeClosingClause();
    TSourceToken* end = EndToken();
    if (!end) return;
    end->Setpp_allowToKeepEmptyLines(true);
    if (!upLevelNode && GlobalFmtOpt && GlobalFmtOpt->InsertBlankLineInBatchSqls() && SqlStatementType != sstSqlplusCmd)
        end->Setpp_linebreakafter(2);
}

void TCustomSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    if (!pVisitor || !pVisitor->ContinueVisiting) return;
    for (TSourceToken* t : *SourceTokenList()) {
        if (t->TokenCode == 0) break;
        if (t == SemiColonEnded) break;
        if (!IsSolidTokenType(t->TokenType)) continue;
        t->Iterate(pVisitor);
    }
}

namespace {

std::array<TLzStatementMaker, static_cast<std::size_t>(TLzStmtClass::Count)>& Makers()
{
    static std::array<TLzStatementMaker, static_cast<std::size_t>(TLzStmtClass::Count)> makers{};
    return makers;
}

}  // namespace

void RegisterStatementClass(TLzStmtClass kind, TLzStatementMaker maker)
{
    Makers()[static_cast<std::size_t>(kind)] = maker;
}

void InheritNameEvents(TCustomSqlStatement* to, const TCustomSqlStatement* from)
{
    const TCustomSqlStatement::TEvents* events = from->EventsIfAny();
    if (!events && !to->EventsIfAny())
        return;
    TCustomSqlStatement::TEvents& own = to->Events();
    own.OnTableToken = events ? events->OnTableToken : nullptr;
    own.OnFieldToken = events ? events->OnFieldToken : nullptr;
}

void AdoptSubStatement(TCustomSqlStatement* S, TCustomSqlStatement* stmt, TLz_Node* root)
{
    if (S)
        S->AddYaccObj(stmt);
    stmt->SetRoot(root);
    if (S)
        InheritNameEvents(stmt, S);
}

TCustomSqlStatement* NewSubStatement(TLzStmtClass kind, TCustomSqlStatement* S, TLz_Node* root)
{
    TCustomSqlStatement* stmt = NewStatement(kind, S ? S->DBVendor() : DbVOracle);
    AdoptSubStatement(S, stmt, root);
    return stmt;
}

bool TCustomSqlStatement::HasOwnXml() const
{
    switch (StatementClass) {
    case TLzStmtClass::Select:
    case TLzStmtClass::Delete:
    case TLzStmtClass::Insert:
    case TLzStmtClass::Update:
    case TLzStmtClass::SqlplusCmd: return true;
    default: return false;
    }
}

TCustomSqlStatement* NewStatement(TLzStmtClass kind, TDbVendor vendor, TSqlStatementType type)
{
    // The dialects' registration also registers the statement classes every dialect shares
    // (unknown statements, SQL*Plus command lines, ALTER SESSION): asking for the vendor's
    // dialect makes sure it has run.
    (void)DialectOf(vendor);
    TLzStatementMaker maker = Makers()[static_cast<std::size_t>(kind)];
    // A PL/SQL unit without its own class is kept as written: the SQL grammar cannot read it.
    if (!maker && kind == TLzStmtClass::Plsql)
        maker = Makers()[static_cast<std::size_t>(TLzStmtClass::Unknown)];
    TCustomSqlStatement* s = maker ? maker(vendor) : new TCustomSqlStatement(vendor);
    s->StatementClass = kind;
    if (type != sstUnknown) s->SqlStatementType = type;
    return s;
}
