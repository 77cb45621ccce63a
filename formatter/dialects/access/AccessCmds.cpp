// The MS Access table of statement starts, the MS Access classifier and statement factory.

#include "core/SourceToken.h"
#include "dialects/access/AccessDialect.h"
#include "dialects/access/AccessStatements.h"
#include "dialects/access/AccessTokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/SqlCmds.h"

using namespace msaccess;

namespace {

// Statement starts of MS Access. Rows of one first word stand together; within a group the
// order is binding. Words that are no Access keyword (VIEW, USER, PROC) match by their text.
const TLzCmdRow kAccessRows[] = {
    {sstMssqlAlterDatabase, RW_ALTER, {u"database"}},
    {sstAlterTable, RW_ALTER, {u"table"}},
    {sstMssqlAlterUser, RW_ALTER, {u"user"}},
    {sstMssqlAlterView, RW_ALTER, {u"view"}},
    {sstCreateDatabase, RW_CREATE, {u"database"}},
    {sstCreateIndex, RW_CREATE, {u"index"}},
    {sstMssqlCreateProcedure, RW_CREATE, {u"proc"}},
    {sstMssqlCreateProcedure, RW_CREATE, {u"procedure"}},
    {sstCreateTable, RW_CREATE, {u"table"}},
    {sstCreateIndex, RW_CREATE, {u"unique", u"index"}},
    {sstMssqlCreateUser, RW_CREATE, {u"user"}},
    {sstCreateView, RW_CREATE, {u"view"}},
    {sstDelete, RW_DELETE, {}},
    {sstMssqlDropindex, RW_DROP, {u"index"}},
    {sstMssqlDropProcedure, RW_DROP, {u"proc"}},
    {sstMssqlDropProcedure, RW_DROP, {u"procedure"}},
    {sstMssqlDropTable, RW_DROP, {u"table"}},
    {sstMssqlDropUser, RW_DROP, {u"user"}},
    {sstMssqlDropView, RW_DROP, {u"view"}},
    {sstInsert, RW_INSERT, {}},
    {sstAccessParameters, RW_PARAMETERS, {}},
    {sstSelect, RW_SELECT, {}},
    {sstAccessTransform, RW_TRANSFORM, {}},
    {sstUpdate, RW_UPDATE, {}},
};

}  // namespace

std::span<const TLzCmdRow> TAccessDialect::CommandRows() const { return kAccessRows; }

TCustomSqlStatement* TAccessDialect::Classify(TLzSqlCmds& cmds, TSourceToken* token, TLzFindSqlstateType state,
                                              TCustomSqlStatement* current, TSqlStatementType found) const
{
    const bool atStart = state == stNormal;
    const TSqlStatementType cur = current ? current->SqlStatementType : sstUnknown;
    switch (found) {
    case sstInvalid: return nullptr;
    case sstSelect:
        // The query of a crosstab is part of it.
        if (!atStart && cur == sstAccessTransform) return nullptr;
        [[fallthrough]];
    case sstDelete:
    case sstUpdate: return cmds.SharedDmlStart(*this, token, state, current, found);
    case sstInsert: return cmds.Make(*this, TLzStmtClass::Insert, sstInsert);
    case sstCreateTable: return cmds.Make(*this, TLzStmtClass::CreateTable, sstCreateTable);
    case sstAlterTable: return cmds.Make(*this, TLzStmtClass::AlterTable, sstAlterTable);
    case sstMssqlDropTable: return cmds.Make(*this, TLzStmtClass::DropTable, sstDropTable);
    case sstAccessTransform:
    case sstAccessParameters: {
        cmds.gNewSqlStatementType = found;
        TCustomSqlStatement* s = NewAccessStatement(Vendor(), found);
        s->KeptAsTypedWhenUnread = true;
        return s;
    }
    default: return cmds.Make(*this, TLzStmtClass::Unknown, found);
    }
}

TCustomSqlStatement* TAccessDialect::NewStatement(TLzStmtClass kind, TSqlStatementType type) const
{
    // A statement the grammar cannot read (or one it does not read, such as CREATE INDEX) is
    // written as typed rather than making the whole text not valid.
    TCustomSqlStatement* s = TLzDialect::NewStatement(kind, type);
    s->KeptAsTypedWhenUnread = true;
    return s;
}
