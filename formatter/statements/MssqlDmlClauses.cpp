/*
 * Keeps the T-SQL-only parts of a statement as unowned pointers into its parse tree, plus an owned
 * join list that is created only on demand. Parse fills these fields, and LineBreaks, PadKeywords
 * and Layout then read them. Absent parts stay null and are skipped.
 */
#include "statements/MssqlDmlClauses.h"

#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtJoins.h"
#include "statements/DmlShared.h"
#include "tree/DummyNode.h"

TLzMssqlDmlClauses::TLzMssqlDmlClauses() = default;

// Defined here because unique_ptr needs the complete TLzJoinList to delete it, and the header only
// forward-declares that type.
TLzMssqlDmlClauses::~TLzMssqlDmlClauses() = default;

TLzJoinList& TLzMssqlDmlClauses::FromTables()
{
    if (!fFrom)
        fFrom = std::make_unique<TLzJoinList>();
    return *fFrom;
}

bool TLzMssqlDmlClauses::HasFromTables() const { return fFromKeyword && fFrom && fFrom->Count() > 0; }

void TLzMssqlDmlClauses::Clear()
{
    // Empties the list but keeps the object, so a later FROM reuses it.
    if (fFrom)
        fFrom->Clear();
    fOutput = nullptr;
    fOption = nullptr;
    fFromKeyword = nullptr;
    fMergeClauses = nullptr;
}

void TLzMssqlDmlClauses::Parse(TCustomSqlStatement* S, TLz_Node* output, TLz_DummyNode* from, TLz_Node* option)
{
    // This also drops the WHEN clauses, so ParseMergeClauses has to run after Parse.
    Clear();
    fOutput = output;
    fOption = option;
    if (from && from->RawTokenCount() > 0 && from->list1) {
        fFromKeyword = from->RawToken(0);
        // Items that yield no join are skipped; if none does, HasFromTables stays false even
        // though the keyword is set.
        for (int i = 0; i < from->list1->Count(); ++i)
            if (TLz_Node* item = from->list1->NodeAt(i))
                if (TLzJoin* join = FromItemToJoin(S, item))
                    FromTables().Add(join);
    }
    if (output)
        output->ParseInto(S);
}

void TLzMssqlDmlClauses::ParseMergeClauses(TCustomSqlStatement* S, TLz_List* clauses)
{
    fMergeClauses = clauses;
    for (int i = 0; clauses && i < clauses->Count(); ++i)
        if (TLz_Node* c = clauses->NodeAt(i))
            c->ParseInto(S);
}

void TLzMssqlDmlClauses::LineBreaks()
{
    if (HasFromTables())
        fFromKeyword->Setpp_linebreakbefore(1);
}

void TLzMssqlDmlClauses::PadKeywords(int width)
{
    if (HasFromTables())
        DmlPadKeyword(fFromKeyword, width);
}

void TLzMssqlDmlClauses::Layout(TCustomSqlStatement* S)
{
    for (int i = 0; fMergeClauses && i < fMergeClauses->Count(); ++i)
        if (TLz_Node* c = fMergeClauses->NodeAt(i))
            c->ppv3(S, true, 0, 0, nullptr, elUnknown);
    if (fOutput)
        fOutput->ppv3(S, true, 0, 0, nullptr, elMssqlOutputClause);
    if (HasFromTables())
        fFrom->ppv3(S, false, 0, 0, fFromKeyword, elfromclause);
    if (fOption)
        fOption->ppv3(S, true, 0, 0, nullptr, elUnknown);
}
