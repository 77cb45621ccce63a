#include "facade/SyntaxParse.h"

#include "core/RunContext.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

namespace tidewell {

namespace {

void EnsureGrammars()
{
    static const bool registered = (RegisterOracleSqlGrammar(), RegisterPlsqlGrammar(), true);
    (void)registered;
}

}  // namespace

bool WithOracleStatement(const std::u16string& text, const std::function<void(TCustomSqlStatement*)>& use)
{
    EnsureGrammars();
    TKorvel korvel(DbVOracle);
    // The parse and the reading of its tree run in the facade's own run, so
    // callers on other threads parse at the same time.
    const TLzRunScope run(korvel.RunContext());
    korvel.SetSqlTextFromString(text);
    korvel.GetRawSqlStatements();
    TLzStatementList* list = korvel.SqlStatements();
    TCustomSqlStatement* statement = list && list->Count() == 1 ? list->GetStatement(0) : nullptr;
    if (!statement || statement->Parse() != 0 || statement->ErrorCount() > 0) return false;
    use(statement);
    return true;
}

}  // namespace tidewell
