/*
 * Writes, walks, parses and lays out an index clause: USING, an optional NO, INDEX, then an index
 * name, an inner CREATE INDEX in parentheses and index properties, as far as the grammar found
 * them. DoParse turns the inner node into a statement object; until it has run, writing and
 * walking fall back on the raw node. The layout pass works on the nodes alone.
 */
#include "model/OracleUsingIndexClause.h"

#include "tree/DottedName.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/ObjectDdlNodes.h"

_TOracleUsingIndexClause::_TOracleUsingIndexClause(TLzComponent* AOwner) : _TOracleElement(AOwner)
{
    FNodetype = T_OracleUsingIndexClause;
}

_TOracleUsingIndexClause::~_TOracleUsingIndexClause() { delete CreateIndexStmt; }

std::u16string _TOracleUsingIndexClause::GetAsPrettyText()
{
    std::u16string s = LzTokText(_stUsing, false);
    if (_stNo)
        s += u" " + LzTokText(_stNo, false);
    s += u" " + LzTokText(_stIndex, false);
    if (_ndIndex)
        s += u" " + _ndIndex->AsText();  // a last token's pretty text carries the layout's line break
    if (_ndCreateIndexStmt) {
        // The inner statement as parsed, else as the grammar left it.
        TLz_Node* inner = CreateIndexStmt ? static_cast<TLz_Node*>(CreateIndexStmt) : _ndCreateIndexStmt;
        // The parenthesis joins s first, so that LastLineLength counts it: after USING INDEX( the
        // indent passed for the inner text is 12.
        s += LzTokText(_stLparen, false);
        s += IndentLines(inner->AsPrettyText(), LastLineLength(s)) + LzTokText(_stRparen, false);
    }
    if (_ndIndexProperties)
        s = EnsureTrailingLineBreak(s) + _ndIndexProperties->AsPrettyText();
    return s;
}

void _TOracleUsingIndexClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stUsing, pVisitor);
        LzVisit(_stNo, pVisitor);
        LzVisit(_stIndex, pVisitor);
        LzVisit(_ndIndex, pVisitor);
        if (_ndCreateIndexStmt) {
            LzVisit(_stLparen, pVisitor);
            LzVisit(CreateIndexStmt ? static_cast<TLz_Node*>(CreateIndexStmt) : _ndCreateIndexStmt, pVisitor);
            LzVisit(_stRparen, pVisitor);
        }
        LzVisit(_ndIndexProperties, pVisitor);
    });
}

int _TOracleUsingIndexClause::DoParse(TCustomSqlStatement* psql)
{
    if (!_ndCreateIndexStmt)
        return 0;
    // A second parse replaces the statement object of the first, so pointers kept to the old one
    // go stale here.
    delete CreateIndexStmt;
    CreateIndexStmt = NewStatement(TLzStmtClass::CreateIndex, DbVOracle, sstCreateIndex);
    CreateIndexStmt->SetRoot(_ndCreateIndexStmt);
    // The tree is there already: the statement reads it without checking a text of its own.
    return CreateIndexStmt->ParseStatement(psql, true);
}

void _TOracleUsingIndexClause::ppv3_subnodes()
{
    if (auto* inner = dynamic_cast<TLz_CreateIndexSqlStatement*>(_ndCreateIndexStmt)) {
        // Each column entry is a holder with its expression in node1; entries of another kind or
        // without an expression are passed over.
        if (TLz_List* columns = inner->column_list)
            for (int i = 0; i < columns->Count(); ++i)
                if (auto* c = dynamic_cast<TLz_DummyNode*>(columns->NodeAt(i)); c && c->node1)
                    c->node1->ppv3(this, false, 0, 0, nullptr, elUnknown);
        if (inner->_ndIndexProperties)
            inner->_ndIndexProperties->ppv3(this, false, 0, 0, nullptr, elUnknown);
    }
    if (_ndIndexProperties)
        _ndIndexProperties->ppv3(this, false, 0, 0, nullptr, elUnknown);
}
