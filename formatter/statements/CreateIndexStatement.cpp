/*
 * Models, lays out, describes and walks a CREATE INDEX from its parse record. Parsing gathers the
 * option bits, name, table, column fields, filter and join; layout is split between
 * ppv3_linebreak, which starts clauses on new lines, and ppv3_subnodes, which arranges what stands
 * inside them. The description pairs the fields of the model with the column entries of the record
 * by position, so both must keep the same order. Whether FJoinTables holds a join decides in
 * layout, description and walk if the joined tables appear.
 */
#include "statements/CreateIndexStatement.h"

#include <exception>

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/StmtFields.h"
#include "model/StmtJoins.h"
#include "model/StmtTables.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/OracleElement.h"
#include "tree/StorageClauseNodes.h"

namespace {

// Run once at program start to register the factory for this statement class; the value itself
// carries no information.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::CreateIndex, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TCreateIndexSqlStatement(v);
    });
    return true;
}();

// An absent token reads as empty text, so optional words need no test before they are used.
std::u16string T(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }

// Null when the entry is of another class, which is why callers test the result before using its
// parts.
TLz_DummyNode* Column(TLz_List* list, int i) { return dynamic_cast<TLz_DummyNode*>(list->NodeAt(i)); }

// USING [=] BTREE | HASH, its words one blank apart, when it stands on the chosen side of the
// column list.
std::u16string UsingText(TLz_DummyNode* u, bool afterColumns)
{
    // BuildSqlDesc calls this once for each side of the columns, and the test lets only the
    // matching side produce text. Each word brings its own leading blank, so USING BTREE comes
    // back as " USING BTREE" and the other side as an empty string.
    std::u16string s;
    if (u && MySQLUsingAfterColumns(u) == afterColumns)
        for (TSourceToken* t : {u->token1, u->token2, u->token3})
            if (t)
                s += u" " + T(t);
    return s;
}

// Uses the same side test as UsingText, so the walk meets these words where the description writes
// them.
void VisitUsing(TLz_DummyNode* u, bool afterColumns, TLzVisitorAbs* pVisitor)
{
    if (u && MySQLUsingAfterColumns(u) == afterColumns)
        for (TSourceToken* t : {u->token1, u->token2, u->token3})
            LzVisit(t, pVisitor);
}

}  // namespace

TCreateIndexSqlStatement::TCreateIndexSqlStatement(TDbVendor pDbVendor)
    : TCustomSqlStatement(pDbVendor), FJoinTables(std::make_unique<TLzJoinList>(nullptr))
{
    (void)gRegistered;
    SqlStatementType = sstCreateIndex;
    StatementClass = TLzStmtClass::CreateIndex;
    FNodetype = T_CreateIndexStmt;
    // Made at construction, so ResetModel, parsing and the description use it without a null test.
    FIndexTable = new TLzTable(this);
}

TCreateIndexSqlStatement::~TCreateIndexSqlStatement() = default;

TLz_CreateIndexSqlStatement* TCreateIndexSqlStatement::IndexRoot() const
{
    return dynamic_cast<TLz_CreateIndexSqlStatement*>(fcRoot);
}

std::u16string TCreateIndexSqlStatement::IndexName() const { return qi_name ? qi_name->AsText() : std::u16string(); }

void TCreateIndexSqlStatement::ResetModel()
{
    FIndexTable->clear();
    // The condition is a node of the parse tree, so the pointer is dropped and nothing is deleted.
    FWhereCondition = nullptr;
    FJoinTables->Clear();
    TCustomSqlStatement::ResetModel();
}

// Fills the model from the record. A missing or foreign root gives -1, and so does a standard
// exception, in which case the parts read up to then remain set.
int TCreateIndexSqlStatement::DoParseStatement(TCustomSqlStatement*)
{
    TLz_CreateIndexSqlStatement* root = IndexRoot();
    if (!root || root->Nodetype() != T_CreateIndexStmt)
        return -1;
    try {
        // Each option is one bit at the position of its enum value, which HasOption shifts back
        // down: value 3 would set the mask 8. Using OR lets the cluster word below add its bit
        // beside the kind.
        FCreateIndexOptions |= 1u << root->CreateIndexOption;
        if (root->_stCluster) {
            // Compared in upper case, so the spelling in the text does not matter; any other word
            // sets no bit.
            const std::u16string word = LzUpperCase(root->_stCluster->SourceCode);
            if (word == u"CLUSTERED")
                FCreateIndexOptions |= 1u << ctoclustered;
            else if (word == u"NONCLUSTERED")
                FCreateIndexOptions |= 1u << ctononclustered;
        }
        qi_name = root->qi_name;
        FIndexTable->TableType = lttAttr;
        FIndexTable->TableAttr = root->qt_name;
        if (TLz_List* columns = root->column_list)
            for (int i = 0; i < columns->Count(); ++i)
                if (TLz_DummyNode* c = Column(columns, i); c && c->Nodetype() == T_DummyNode) {
                    // Fields are added in the order of the column list because BuildSqlDesc looks
                    // up the entry at index i for field i.
                    auto* f = new TLzField(this);
                    ResTargetToField(this, c->node1, f);
                    Fields().Add(f);
                }
        if (auto* props = dynamic_cast<_TOracleElement*>(root->_ndIndexProperties))
            props->DoParse(this);
        if (TLz_DummyNode* w = root->_ndWhereClause)
            if (auto* e = dynamic_cast<TLzCustomExpression*>(w->node1)) {
                // Only an expression counts as a filter. It is stored first and then parsed as a
                // WHERE condition, so that its names are resolved against this statement.
                FWhereCondition = e;
                e->doParse(this, elWhere, true, nullptr);
            }
        // The join is added only when the conversion yields one; otherwise the list stays empty
        // and the later steps leave the joined tables out.
        if (root->_ndJoinClause)
            if (TLzJoin* join = FromItemToJoin(this, root->_ndJoinClause))
                FJoinTables->Add(join);
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

void TCreateIndexSqlStatement::ppv3_linebreak()
{
    TLz_CreateIndexSqlStatement* root = IndexRoot();
    if (!root)
        return;
    const int indent = GlobalFmtOpt->IndentLen();
    if (root->_stOn) {
        // The break and the indent go together: ON opens the next line, set in by one indent step.
        root->_stOn->Setpp_linebreakbefore(1);
        root->_stOn->Setpp_spacebefore(indent);
    }
    // The INCLUDE, WHERE, WITH, ON and FILESTREAM_ON parts of the index options each start a line.
    TSourceToken* starts[5] = {};
    const auto start = [](TLz_Node* part) { return part ? part->StartToken() : nullptr; };
    starts[0] = start(root->_ndMssqlCreateIndexOption);
    starts[1] = start(root->_ndWhereClause);
    if (auto* o = dynamic_cast<TLz_CreateIndexOption*>(root->_ndMssqlCreateIndexOption)) {
        starts[2] = start(o->_ndCreateindex_option_with);
        starts[3] = start(o->_ndCreateindex_option_on);
        // For this part the line starts at its third token instead of the node's start token.
        starts[4] = o->_ndCreateindex_option_filestream ? o->_ndCreateindex_option_filestream->token3 : nullptr;
    }
    // Should two slots hold the same token, as when the options begin with their WITH part, it
    // just receives the same settings twice.
    for (TSourceToken* st : starts)
        if (st) {
            st->Setpp_linebreakbefore(1);
            st->Setpp_spacebefore(indent);
        }
    // The parentheses of the columns hold no blanks inside, whatever the text had.
    if (root->_stLparen && root->_stRparen && !root->_stJoin) {
        // Join indexes are excluded by the test above. For the rest, ( a, b ) becomes (a, b).
        root->_stLparen->Setpp_spaceafter(0);
        root->_stRparen->Setpp_spacebefore_afterprevtoken(0);
    }
}

void TCreateIndexSqlStatement::ppv3_subnodes()
{
    TLz_CreateIndexSqlStatement* root = IndexRoot();
    if (!root)
        return;
    if (TLz_List* columns = root->column_list; columns && columns->Count() > 0) {
        // Every column is laid out by itself first; the run as a whole is moved afterwards.
        for (int i = 0; i < columns->Count(); ++i)
            if (TLz_DummyNode* c = Column(columns, i); c && c->node1)
                c->node1->ppv3(this, false, 0, 0, nullptr, elUnknown);
        TLz_DummyNode* first = Column(columns, 0);
        TLz_DummyNode* last = Column(columns, columns->Count() - 1);
        TSourceToken* from = first && first->node1 ? first->node1->StartToken() : nullptr;
        // The run must take in the token that may follow the last column. If b in a, b has such a
        // token the run ends there, otherwise at the end of b itself.
        TSourceToken* to = last ? (last->token1 ? last->token1 : (last->node1 ? last->node1->EndToken() : nullptr))
                                : nullptr;
        // A run lacking either end is not moved. ColumnsOnOwnLine decides, by vendor unless
        // overridden, whether the first column also starts a line.
        if (from && to)
            LzAdjustOffset(from, to, this, nullptr, true, 0, GlobalFmtOpt->IndentLen(), ColumnsOnOwnLine());
    }
    if (root->_ndIndexProperties)
        root->_ndIndexProperties->ppv3(this, true, 0, 0, nullptr, elUnknown);
    // The joined tables of a join index go on after FOR like those of a FROM clause.
    if (FJoinTables->Count() > 0)
        FJoinTables->ppv3(this, false, 0, 0, root->_stFor, elfromclause);
    if (TLz_DummyNode* w = root->_ndWhereClause; w && w->node1 && w->token1) {
        // The lines of a long filter go on under its first operand.
        w->node1->ppv3(this, false, 0, 0, nullptr, elUnknown);
        // The sum is the indent that ppv3_linebreak gives the clause, the length of its keyword
        // and one blank. With an indent of 2 and WHERE that is 2 + 5 + 1 = 8, the offset of the
        // first operand.
        const int offset = GlobalFmtOpt->IndentLen() + static_cast<int>(T(w->token1).size()) + 1;
        LzAdjustOffset(w->node1->StartToken(), w->node1->EndToken(), this, nullptr, true, offset, 0, false);
    }
}

// Writes the parts in statement order and leaves out those that are absent. Without a root the
// earlier description stays as it is.
void TCreateIndexSqlStatement::BuildSqlDesc()
{
    TLz_CreateIndexSqlStatement* root = IndexRoot();
    if (!root)
        return;
    std::u16string s = u"create";
    if (root->_TokenIndex)
        s += u" " + T(root->_TokenIndex);
    if (root->_stCluster)
        s += u" " + T(root->_stCluster);
    if (root->_stColumnstore)
        s += u" " + T(root->_stColumnstore);
    if (root->_stJoin)
        s += u" join ";
    s += u" index " + IndexName();
    s += UsingText(root->_ndMySQLUsingName, false);
    if (root->_stOn)
        s += u" on " + FIndexTable->AsText();
    // Only the first join is written, and FOR stands alone when parsing produced none.
    if (root->_stFor)
        s += u" for " + (FJoinTables->Count() > 0 ? FJoinTables->Items(0)->AsText() : std::u16string());
    // Each column goes on its own line: a, and b with a trailing DESC give "(", a line break,
    // "a,", a line break and "b DESC)".
    if (Fields().Count() > 0) {
        s += u"(\r\n";
        for (int i = 0; i < Fields().Count(); ++i) {
            if (i > 0)
                s += u",\r\n";
            s += Fields().Items(i)->AsText();
            // The trailing token is not part of the field, so it is fetched from the column entry
            // at the same index.
            TLz_DummyNode* c = root->column_list ? Column(root->column_list, i) : nullptr;
            if (c && c->token1)
                s += u" " + T(c->token1);
        }
        s += u")";
    }
    s += UsingText(root->_ndMySQLUsingName, true);
    // The line break is ensured first, so the options, and likewise the properties below, begin a
    // fresh line.
    if (root->_ndMssqlCreateIndexOption)
        s = EnsureTrailingLineBreak(s) + root->_ndMssqlCreateIndexOption->AsText();
    if (root->_ndIndexProperties)
        s = EnsureTrailingLineBreak(s) + root->_ndIndexProperties->AsText();
    FSqlDesc = s;
}

void TCreateIndexSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_CreateIndexSqlStatement* root = IndexRoot();
    // The ordered walk needs a parsed model; before that the base class does the visiting.
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t :
             {root->_stCreate, root->_TokenIndex, root->_stCluster, root->_stColumnstore, root->_stJoin, root->_stIndex})
            LzVisit(t, pVisitor);
        LzVisit(root->qi_name, pVisitor);
        VisitUsing(root->_ndMySQLUsingName, false, pVisitor);
        LzVisit(root->_stOn, pVisitor);
        LzVisit(root->qt_name, pVisitor);
        LzVisit(root->_stFor, pVisitor);
        if (FJoinTables->Count() > 0)
            LzVisit(FJoinTables.get(), pVisitor);
        if (TLz_List* columns = root->column_list) {
            LzVisit(root->_stLparen, pVisitor);
            for (int i = 0; i < columns->Count(); ++i) {
                TLz_DummyNode* c = Column(columns, i);
                if (!c)
                    continue;
                // The separator is stored with the entry that follows it, so it is visited from
                // the second column on, ahead of that column.
                if (i > 0)
                    LzVisit(c->TokenBefore, pVisitor);
                LzVisit(c->node1, pVisitor);
                LzVisit(c->token1, pVisitor);
            }
            LzVisit(root->_stRparen, pVisitor);
        }
        // Counterpart of the call before ON: for a given USING clause just one of the two visits
        // its tokens.
        VisitUsing(root->_ndMySQLUsingName, true, pVisitor);
        LzVisit(root->_ndMssqlCreateIndexOption, pVisitor);
        LzVisit(root->_ndIndexProperties, pVisitor);
    });
}
