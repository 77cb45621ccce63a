#include "statements/MssqlDmlClauses.h"

#include "core/SourceToken.h"
#include "dialects/mssql/MssqlOutputClause.h"
#include "engine/CustomSqlStatement.h"
#include "engine/StmtJoins.h"
#include "statements/DmlShared.h"
#include "tree/DummyNode.h"

TLzMssqlDmlClauses::TLzMssqlDmlClauses() : fFrom(std::make_unique<TLzJoinList>()) {}

TLzMssqlDmlClauses::~TLzMssqlDmlClauses() = default;

void TLzMssqlDmlClauses::Clear()
{
    fFrom->Clear();
    fOutput = nullptr;
    fOption = nullptr;
    fFromKeyword = nullptr;
}

void TLzMssqlDmlClauses::Parse(TCustomSqlStatement* S, TLz_Node* output, TLz_DummyNode* from, TLz_Node* option)
{
    Clear();
    fOutput = output;
    fOption = option;
    if (from && from->RawTokenCount() > 0 && from->list1) {
        fFromKeyword = from->RawToken(0);
        for (int i = 0; i < from->list1->Count(); ++i)
            if (TLz_Node* item = from->list1->NodeAt(i))
                if (TLzJoin* join = FromItemToJoin(S, item))
                    fFrom->Add(join);
    }
    MssqlOutputDoParse(output, S);
}

void TLzMssqlDmlClauses::LineBreaks()
{
    if (fFromKeyword && fFrom->Count() > 0)
        fFromKeyword->Setpp_linebreakbefore(1);
}

void TLzMssqlDmlClauses::PadKeywords(int width)
{
    if (fFromKeyword && fFrom->Count() > 0)
        DmlPadKeyword(fFromKeyword, width);
}

void TLzMssqlDmlClauses::Layout(TCustomSqlStatement* S)
{
    if (fOutput)
        fOutput->ppv3(S, true, 0, 0, nullptr, elMssqlOutputClause);
    if (fFromKeyword && fFrom->Count() > 0)
        fFrom->ppv3(S, false, 0, 0, fFromKeyword, elfromclause);
    if (fOption)
        fOption->ppv3(S, true, 0, 0, nullptr, elUnknown);
}
