/*
 * Writes and walks a table's sampling clause for three SQL dialects. Parts picks the dialect by
 * vendor and builds one ordered list of tokens and nodes, each with a flag for a blank before it;
 * Text and Iterate both run over that list, so a part added there reaches both. The two ppv3
 * methods work for Oracle only and read the fields directly.
 */
#include "tree/TableSample.h"

#include "core/SourceToken.h"
#include "tree/OracleTableClauses.h"

std::vector<TLz_TableSample::Part> TLz_TableSample::Parts()
{
    std::vector<Part> p;
    // Stores the pointer untested, so optional parts need their own check before the call.
    auto add = [&](TLzVisitedAbs* o, bool blank) { p.push_back({o, blank}); };
    switch (DBVendor()) {
    case DbVMssql:
        add(_stTableSample, false);
        if (_stSystem)
            add(_stSystem, true);
        // No blank before "(" in T-SQL: TABLESAMPLE SYSTEM(10 PERCENT) REPEATABLE(5).
        add(_stLparen1, false);
        add(_stSampleNumber, false);
        add(_stPercentOrRows, true);
        add(_stRparen1, false);
        if (_stRepeatable) {
            add(_stRepeatable, true);
            add(_stLparen2, false);
            add(_stRepeatSeed, false);
            add(_stRparen2, false);
        }
        break;
    case DbVOracle:
        // Oracle puts a blank before every part but the first, as in PARTITION BY ( e ) SAMPLE (
        // 10 ).
        if (_stPartition) {
            add(_stPartition, false);
            if (_stBy)
                add(_stBy, true);
            add(_stLparen1, true);
            add(_ndExpr1, true);
            add(_stRparen1, true);
        }
        if (_stSample) {
            // SAMPLE may open the clause or follow the partition part; it takes a blank only in
            // the second case, so the text never starts with one.
            add(_stSample, !p.empty());
            if (_stBlock)
                add(_stBlock, true);
            add(_stLparen2, true);
            add(_ndExpr2, true);
            add(_stRparen2, true);
            // SEED is looked at only inside SAMPLE, so a seed without a sample is left out of text
            // and walk.
            if (_stSeed) {
                add(_stSeed, true);
                add(_stLparen3, true);
                add(_ndExpr3, true);
                add(_stRparen3, true);
            }
        }
        break;
    case DbVDB2:
        add(_stTableSample, false);
        if (_stBernoulli)
            add(_stBernoulli, true);
        if (_stSystem)
            add(_stSystem, true);
        add(_stLparen1, true);
        add(_ndExpr1, true);
        add(_stRparen1, true);
        // For DB2 the second expression, not the keyword, decides whether REPEATABLE is written.
        // The same slot holds the SAMPLE expression in Oracle.
        if (_ndExpr2) {
            add(_stRepeatable, true);
            add(_stLparen2, true);
            add(_ndExpr2, true);
            add(_stRparen2, true);
        }
        break;
    // Any other vendor gives an empty list, hence empty text and no visits.
    default:
        break;
    }
    return p;
}

std::u16string TLz_TableSample::Text(bool pretty)
{
    std::u16string s;
    for (const Part& part : Parts()) {
        if (part.blankBefore)
            s += u' ';
        // A part is either a token or a node, which have different text methods, so its real type
        // is tested here.
        if (auto* t = dynamic_cast<TSourceToken*>(part.object))
            s += pretty ? t->AsPrettyText() : t->SourceCode;
        else if (auto* n = dynamic_cast<TLz_Node*>(part.object))
            s += pretty ? n->AsPrettyText() : n->AsText();
    }
    return s;
}

void TLz_TableSample::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (const Part& part : Parts())
            LzVisit(part.object, pVisitor);
    });
}

void TLz_TableSample::ppv3_space()
{
    if (DBVendor() != DbVOracle)
        return;
    // Each call needs the keyword that stands directly before "(": BY or BLOCK when present,
    // otherwise PARTITION or SAMPLE.
    LzSpaceParenthesisedPart(_stBy ? _stBy : _stPartition, _stLparen1, _stRparen1);
    LzSpaceParenthesisedPart(_stBlock ? _stBlock : _stSample, _stLparen2, _stRparen2);
    LzSpaceParenthesisedPart(_stSeed, _stLparen3, _stRparen3);
}

void TLz_TableSample::ppv3_subnodes()
{
    if (DBVendor() != DbVOracle)
        return;
    for (TLz_Node* e : {_ndExpr1, _ndExpr2, _ndExpr3})
        if (e)
            e->ppv3(this, false, 0, 0, GetStartToken(), elUnknown);
}
