// The MS Access table of statement starts, the MS Access classifier and statement factory.

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/access/AccessDialect.h"
#include "dialects/access/AccessStatements.h"
#include "dialects/access/AccessTokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/SqlCmds.h"

using namespace msaccess;

namespace {

// Statement starts of MS Access: the ADD, ALTER, CREATE, DELETE, DROP, END, INSERT, SELECT, SET,
// UPDATE and WITH groups of the T-SQL table (without its join index rows), and the crosstab and
// parameter declarations of Access. Rows of one first word stand together; within a group the
// order is binding. Words that are no Access keyword (VIEW, USER, PROC) match by their text.
// Most of these statements are not Access SQL: they are split off and kept as typed.
const TLzCmdRow kAccessRows[] = {
    {sstMssqlAddSignature, RW_ADD, {u"counter", u"signature"}},
    {sstMssqlAddSignature, RW_ADD, {u"signature"}},
    {sstMssqlAlterApplicationRole, RW_ALTER, {u"application", u"role"}},
    {sstMssqlAlterAssembly, RW_ALTER, {u"assembly"}},
    {sstMssqlAlterAsymmetricKey, RW_ALTER, {u"asymmetric", u"key"}},
    {sstMssqlAlterAuthorization, RW_ALTER, {u"authorization"}},
    {sstMssqlAlterCertificate, RW_ALTER, {u"certificate"}},
    {sstMssqlAlterCredential, RW_ALTER, {u"credential"}},
    {sstMssqlAlterDatabase, RW_ALTER, {u"database"}},
    {sstMssqlAlterEndpoint, RW_ALTER, {u"endpoint"}},
    {sstMssqlAlterFulltextCatalog, RW_ALTER, {u"fulltext", u"catalog"}},
    {sstMssqlAlterFulltextIndex, RW_ALTER, {u"fulltext", u"index"}},
    {sstMssqlAlterFunction, RW_ALTER, {u"function"}},
    {sstMssqlAlterIndex, RW_ALTER, {u"index"}},
    {sstMssqlAlterLogin, RW_ALTER, {u"login"}},
    {sstMssqlAlterMasterKey, RW_ALTER, {u"master", u"key"}},
    {sstMssqlAlterMessageType, RW_ALTER, {u"message", u"type"}},
    {sstMssqlAlterPartitionFunction, RW_ALTER, {u"partition", u"function"}},
    {sstMssqlAlterPartitionScheme, RW_ALTER, {u"partition", u"scheme"}},
    {sstMssqlAlterProcedure, RW_ALTER, {u"proc"}},
    {sstMssqlAlterProcedure, RW_ALTER, {u"procedure"}},
    {sstMssqlAlterQueue, RW_ALTER, {u"queue"}},
    {sstMssqlAlterRemoteServiceBinding, RW_ALTER, {u"remote", u"service", u"binding"}},
    {sstMssqlAlterRole, RW_ALTER, {u"role"}},
    {sstMssqlAlterRoute, RW_ALTER, {u"route"}},
    {sstMssqlAlterSchema, RW_ALTER, {u"schema"}},
    {sstMssqlAlterService, RW_ALTER, {u"service"}},
    {sstMssqlAlterServiceMasterKey, RW_ALTER, {u"service", u"master", u"key"}},
    {sstMssqlAlterSymmetricKey, RW_ALTER, {u"symmetric", u"key"}},
    {sstAlterTable, RW_ALTER, {u"table"}},
    {sstMssqlAlterTrigger, RW_ALTER, {u"trigger"}},
    {sstMssqlAlterUser, RW_ALTER, {u"user"}},
    {sstMssqlAlterView, RW_ALTER, {u"view"}},
    {sstMssqlAlterXmlSchemaCollection, RW_ALTER, {u"xml", u"schema", u"collection"}},
    {sstMssqlCreateAggregate, RW_CREATE, {u"aggregate"}},
    {sstMssqlCreateApplicationRole, RW_CREATE, {u"application", u"role"}},
    {sstMssqlCreateAssembly, RW_CREATE, {u"assembly"}},
    {sstMssqlCreateAsymmetricKey, RW_CREATE, {u"asymmetric", u"key"}},
    {sstMssqlCreateCertificate, RW_CREATE, {u"certificate"}},
    {sstCreateIndex, RW_CREATE, {u"clustered", u"index"}},
    {sstMssqlCreateContract, RW_CREATE, {u"contract"}},
    {sstMssqlCreateCredential, RW_CREATE, {u"credential"}},
    {sstCreateDatabase, RW_CREATE, {u"database"}},
    {sstMssqlCreateDefault, RW_CREATE, {u"default"}},
    {sstMssqlCreateEndpoint, RW_CREATE, {u"endpoint"}},
    {sstMssqlCreateEventNotification, RW_CREATE, {u"event", u"notification"}},
    {sstMssqlCreateFulltextCatalog, RW_CREATE, {u"fulltext", u"catalog"}},
    {sstMssqlCreateFulltextIndex, RW_CREATE, {u"fulltext", u"index"}},
    {sstMssqlCreateFunction, RW_CREATE, {u"function"}},
    {sstCreateIndex, RW_CREATE, {u"index"}},
    {sstMssqlCreateLogin, RW_CREATE, {u"login"}},
    {sstMssqlCreateMasterKey, RW_CREATE, {u"master", u"key"}},
    {sstMssqlCreateMessageType, RW_CREATE, {u"message", u"type"}},
    {sstCreateIndex, RW_CREATE, {u"nonclustered", u"index"}},
    {sstMssqlCreatePartitionFunction, RW_CREATE, {u"partition", u"function"}},
    {sstMssqlCreatePartitionScheme, RW_CREATE, {u"partition", u"scheme"}},
    {sstMssqlCreateProcedure, RW_CREATE, {u"proc"}},
    {sstMssqlCreateProcedure, RW_CREATE, {u"procedure"}},
    {sstMssqlCreateQueue, RW_CREATE, {u"queue"}},
    {sstMssqlCreateRemoteServiceBinding, RW_CREATE, {u"remote", u"service", u"binding"}},
    {sstMssqlCreateRole, RW_CREATE, {u"role"}},
    {sstMssqlCreateRoute, RW_CREATE, {u"route"}},
    {sstMssqlCreateRule, RW_CREATE, {u"rule"}},
    {sstMssqlCreateSchema, RW_CREATE, {u"schema"}},
    {sstMssqlCreateService, RW_CREATE, {u"service"}},
    {sstMssqlCreateStatistics, RW_CREATE, {u"statistics"}},
    {sstMssqlCreateSymmetricKey, RW_CREATE, {u"symmetric", u"key"}},
    {sstMssqlCreateSynonym, RW_CREATE, {u"synonym"}},
    {sstCreateTable, RW_CREATE, {u"table"}},
    {sstMssqlCreateTrigger, RW_CREATE, {u"trigger"}},
    {sstMssqlCreateType, RW_CREATE, {u"type"}},
    {sstCreateIndex, RW_CREATE, {u"unique", u"clustered", u"index"}},
    {sstCreateIndex, RW_CREATE, {u"unique", u"index"}},
    {sstCreateIndex, RW_CREATE, {u"unique", u"nonclustered", u"index"}},
    {sstMssqlCreateUser, RW_CREATE, {u"user"}},
    {sstCreateView, RW_CREATE, {u"view"}},
    {sstMssqlCreateXmlSchemaCollection, RW_CREATE, {u"xml", u"schema", u"collection"}},
    {sstDelete, RW_DELETE, {}},
    {sstMssqlDropAggregate, RW_DROP, {u"aggregate"}},
    {sstMssqlDropApplicationRole, RW_DROP, {u"application", u"role"}},
    {sstMssqlDropAssembly, RW_DROP, {u"assembly"}},
    {sstMssqlDropAsymmetricKey, RW_DROP, {u"asymmetric", u"key"}},
    {sstMssqlDropCertificate, RW_DROP, {u"certificate"}},
    {sstMssqlDropContract, RW_DROP, {u"contract"}},
    {sstMssqlDropSignature, RW_DROP, {u"counter", u"signature"}},
    {sstMssqlDropCredential, RW_DROP, {u"credential"}},
    {sstMssqlDropDatabase, RW_DROP, {u"database"}},
    {sstMssqlDropDefault, RW_DROP, {u"default"}},
    {sstMssqlDropEndpoint, RW_DROP, {u"endpoint"}},
    {sstMssqlDropEventNotification, RW_DROP, {u"event", u"notification"}},
    {sstMssqlDropFulltextCatalog, RW_DROP, {u"fulltext", u"catalog"}},
    {sstMssqlDropFulltextIndex, RW_DROP, {u"fulltext", u"index"}},
    {sstMssqlDropFunction, RW_DROP, {u"function"}},
    {sstMssqlDropindex, RW_DROP, {u"index"}},
    {sstMssqlDropLogin, RW_DROP, {u"login"}},
    {sstMssqlDropMasterKey, RW_DROP, {u"master", u"key"}},
    {sstMssqlDropMessageType, RW_DROP, {u"message", u"type"}},
    {sstMssqlDropPartitionFunction, RW_DROP, {u"partition", u"function"}},
    {sstMssqlDropPartitionScheme, RW_DROP, {u"partition", u"scheme"}},
    {sstMssqlDropProcedure, RW_DROP, {u"proc"}},
    {sstMssqlDropProcedure, RW_DROP, {u"procedure"}},
    {sstMssqlDropqueue, RW_DROP, {u"queue"}},
    {sstMssqlDropRemoteServiceBinding, RW_DROP, {u"remote", u"service", u"binding"}},
    {sstMssqlDropRole, RW_DROP, {u"role"}},
    {sstMssqlDropRoute, RW_DROP, {u"route"}},
    {sstMssqlDropRule, RW_DROP, {u"rule"}},
    {sstMssqlDropSchema, RW_DROP, {u"schema"}},
    {sstMssqlDropService, RW_DROP, {u"service"}},
    {sstMssqlDropSignature, RW_DROP, {u"signature"}},
    {sstMssqlDropStatistics, RW_DROP, {u"statistics"}},
    {sstMssqlDropSymmetricKey, RW_DROP, {u"symmetric", u"key"}},
    {sstMssqlDropSynonym, RW_DROP, {u"synonym"}},
    {sstMssqlDropTable, RW_DROP, {u"table"}},
    {sstMssqlDropTrigger, RW_DROP, {u"trigger"}},
    {sstMssqlDropType, RW_DROP, {u"type"}},
    {sstMssqlDropUser, RW_DROP, {u"user"}},
    {sstMssqlDropView, RW_DROP, {u"view"}},
    {sstMssqlDropXmlSchemaCollection, RW_DROP, {u"xml", u"schema", u"collection"}},
    {sstMssqlEndConversation, RW_END, {u"conversation"}},
    {sstInsert, RW_INSERT, {}},
    {sstSelect, RW_SELECT, {}},
    {sstMssqlSet, RW_SET, {}},
    {sstUpdate, RW_UPDATE, {u" "}},
    {sstMssqlUpdateStatistics, RW_UPDATE, {u"statistics"}},
    {sstMssqlWithXmlnamespaces, RW_WITH, {u"xmlnamespaces"}},
    {sstAccessParameters, RW_PARAMETERS, {}},
    {sstAccessTransform, RW_TRANSFORM, {}},
};

// A SET keyword at paren depth 0 before the statement ends: UPDATE Statistics SET ... updates a
// table named Statistics.
bool SetFollows(TSourceToken* t)
{
    int depth = 0;
    for (t = TLzSqlCmds::FollowingToken(t); t; t = TLzSqlCmds::FollowingToken(t)) {
        if (t->TokenType == ttSemicolon) return false;
        if (t->TokenType == ttOpenBracket) ++depth;
        if (t->TokenType == ttCloseBracket && --depth < 0) return false;
        if (depth == 0 && t->TokenCode == RW_SET) return true;
    }
    return false;
}

// The INSERT being read has its VALUES row (at paren depth 0) before the token: a query after it
// is a statement of its own, INSERT INTO t VALUES (1) SELECT ... as two saved queries.
bool InsertHasValuesBefore(const TCustomSqlStatement* insert, const TSourceToken* token)
{
    const TSourceToken* first = insert->FirstTokenInPlace();
    const TSourceTokenList* list = token->Container;
    if (!first || !list || first->Container != list) return false;
    int depth = 0;
    for (int i = token->posinlist - 1; i > first->posinlist; --i) {
        const TSourceToken* t = list->GetItem(i);
        if (t->TokenType == ttCloseBracket) ++depth;
        if (t->TokenType == ttOpenBracket) --depth;
        if (depth == 0 && t->TokenCode == RW_VALUES) return true;
    }
    return false;
}

bool TextIs(const TSourceToken* t, const char16_t* word)
{
    return t && LzCompareTextInvariant(t->SourceCode, word) == 0;
}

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
        // The query of a crosstab or a view is part of it.
        if (!atStart && (cur == sstAccessTransform || cur == sstCreateView)) return nullptr;
        // The query of INSERT ... SELECT is part of it; one after its VALUES row is not.
        if (!atStart && cur == sstInsert && InsertHasValuesBefore(current, token))
            return cmds.SharedDmlStart(*this, token, state, nullptr, found);
        return cmds.SharedDmlStart(*this, token, state, current, found);
    case sstMssqlUpdateStatistics:
        // UPDATE Statistics SET ...: a table of that name.
        if (SetFollows(TLzSqlCmds::FollowingToken(token)))
            return cmds.SharedDmlStart(*this, token, state, current, sstUpdate);
        return cmds.Make(*this, TLzStmtClass::Unknown, found);
    case sstDelete:
    case sstUpdate: return cmds.SharedDmlStart(*this, token, state, current, found);
    case sstInsert: return cmds.Make(*this, TLzStmtClass::Insert, sstInsert);
    case sstMssqlSet:
        if (!atStart) {
            // The SET of the UPDATE being read, and ON DELETE SET NULL, begin nothing.
            if (cur == sstUpdate && current->DummyTag == 1) {
                current->DummyTag = 0;
                return nullptr;
            }
            const TSourceToken* next = TLzSqlCmds::FollowingToken(token);
            if (TextIs(next, u"null") || TextIs(next, u"default")) return nullptr;
        }
        return cmds.Make(*this, TLzStmtClass::Unknown, found);
    case sstMssqlAddSignature:
    case sstMssqlEndConversation:
        // Inside a statement ADD and END belong to it: ALTER TABLE t ADD Signature TEXT(10),
        // CASE ... END Conversation.
        return atStart ? cmds.Make(*this, TLzStmtClass::Unknown, found) : nullptr;
    case sstCreateTable: return cmds.Make(*this, TLzStmtClass::CreateTable, sstCreateTable);
    case sstCreateView: return cmds.Make(*this, TLzStmtClass::CreateView, sstCreateView);
    case sstCreateIndex: return cmds.Make(*this, TLzStmtClass::CreateIndex, sstCreateIndex);
    case sstAlterTable: return cmds.Make(*this, TLzStmtClass::AlterTable, sstAlterTable);
    case sstMssqlDropTable: return cmds.Make(*this, TLzStmtClass::DropTable, sstDropTable);
    case sstMssqlDropindex: return cmds.Make(*this, TLzStmtClass::DropIndex, sstMssqlDropindex);
    case sstAccessTransform:
    case sstAccessParameters: {
        cmds.gNewSqlStatementType = found;
        TCustomSqlStatement* s = NewAccessStatement(Vendor(), found);
        s->KeptAsTypedWhenUnread = true;
        return s;
    }
    // The T-SQL statements of the other rows: split off, kept as typed.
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
