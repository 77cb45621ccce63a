/*
 * Chooses a rule table for a T-SQL administrative statement from its leading words and passes both
 * to the shared layout routine. The two public functions reduce the tokens with LzAdminSolidWords
 * and then ask RulesOf, so layout and the wholeness test agree on which statements they cover. The
 * tables are constants that share one option list and differ in their clause words. A statement
 * without a table is left untouched and counts as whole.
 */
#include "dialects/mssql/MssqlAdminWords.h"

#include "core/SourceToken.h"
#include "statements/AdminWords.h"

namespace {

// The option words these statements take (written as keywords).
#define MSSQL_ADMIN_OPTIONS                                                                                          \
    u"abort", u"add", u"allow_snapshot_isolation", u"ansi_nulls", u"ansi_padding", u"ansi_warnings", u"arithabort",   \
        u"auto_close", u"auto_create_statistics", u"auto_shrink", u"auto_update_statistics",                         \
        u"auto_update_statistics_async", u"blocksize", u"buffercount", u"bulk_logged", u"change_tracking",            \
        u"check_expiration", u"check_policy", u"checksum", u"compatibility_level", u"compression", u"continue_after_error", \
        u"copy_only", u"credential", u"data_compression", u"date_correlation_optimization", u"default_database",      \
        u"default_language", u"default_schema", u"differential", u"disable", u"disk", u"enable", u"encryption",      \
        u"expiredate", u"file", u"filegroup", u"filegrowth", u"filename", u"fillfactor", u"format", u"full",          \
        u"fullscan", u"function", u"hashed", u"ignore_dup_key", u"immediate", u"init", u"login", u"log", u"mark",     \
        u"max_duration", u"maxdop", u"maxsize", u"maxtransfersize", u"mediadescription", u"medianame", u"member",      \
        u"merge", u"mirror", u"modify", u"move", u"multi_user", u"must_change", u"name", u"newname", u"next",         \
        u"no_checksum", u"no_wait", u"nocompression", u"noformat", u"noinit", u"norecompute", u"norecovery",          \
        u"noskip", u"nounload", u"offline", u"old_password", u"online", u"pad_index", u"page", u"page_verify",        \
        u"partial", u"partition", u"password", u"pause", u"persisted", u"query_store", u"range", u"read_committed_snapshot", \
        u"read_only", u"read_write", u"rebuild", u"recovery", u"remove", u"reorganize", u"replace", u"resample",     \
        u"restart", u"restricted_user", u"resume", u"retaindays", u"rewind", u"row", u"rows", u"sample", u"scheme",  \
        u"sid", u"simple", u"single_user", u"size", u"skip", u"sort_in_tempdb", u"split", u"standby", u"statistics_norecompute", \
        u"stats", u"stopat", u"stopatmark", u"trustworthy", u"unlimited", u"unload", u"url", u"used", u"windows",    \
        u"without", u"lob_compaction", u"compress_all_row_groups", u"incremental", u"resumable", u"wait_at_low_priority", \
        u"abort_after_wait", u"blockers", u"self", u"none", u"columnstore", u"columnstore_archive", u"certificate",  \
        u"asymmetric", u"key", u"provider", u"external", u"recursive_triggers", u"cursor_default", u"local",         \
        u"global", u"containment", u"partner", u"witness", u"set", u"values", u"collate", u"authorization", u"after",   \
        u"seconds", u"emergency", u"on", u"off"

// The clause words of each statement kind; WITH is the option tail everywhere.
const TLzAdminWords kDatabase{{u"set", u"modify", u"add", u"remove", u"collate", u"with"}, {u"with"}, {MSSQL_ADMIN_OPTIONS}};
const TLzAdminWords kLogin{{u"with", u"from", u"enable", u"disable", u"add", u"drop"}, {u"with"}, {MSSQL_ADMIN_OPTIONS}};
const TLzAdminWords kUser{{u"for", u"from", u"with", u"without"}, {u"with"}, {MSSQL_ADMIN_OPTIONS}};
const TLzAdminWords kRole{{u"authorization", u"add", u"drop", u"with"}, {u"with"}, {MSSQL_ADMIN_OPTIONS}};
// The second list is empty for the two partition kinds and for synonyms, so these name no word
// that opens an option tail.
const TLzAdminWords kPartitionFunction{{u"as", u"for", u"split", u"merge"}, {}, {MSSQL_ADMIN_OPTIONS}};
const TLzAdminWords kPartitionScheme{{u"as", u"to", u"next"}, {}, {MSSQL_ADMIN_OPTIONS}};
// REBUILD, DISABLE, SET and several others stand both here and in the option list, because in
// ALTER INDEX they open a clause.
const TLzAdminWords kIndex{{u"on", u"rebuild", u"reorganize", u"disable", u"set", u"resume", u"pause", u"abort", u"with"},
                           {u"with"},
                           {MSSQL_ADMIN_OPTIONS}};
const TLzAdminWords kStatistics{{u"with"}, {u"with"}, {MSSQL_ADMIN_OPTIONS}};
const TLzAdminWords kSynonym{{u"for"}, {}, {MSSQL_ADMIN_OPTIONS}};
// One table serves both verbs, which is why it holds TO for BACKUP and FROM for RESTORE.
const TLzAdminWords kBackup{{u"to", u"from", u"mirror", u"with"}, {u"with"}, {MSSQL_ADMIN_OPTIONS}};

// The rules of the statement that begins with these words and the number of its head words
// (the verb, the object kind and the object's name), or nullptr for another kind.
const TLzAdminWords* RulesOf(const std::vector<TSourceToken*>& w, std::size_t& head)
{
    // The tests below read w[1] freely, so a shorter run must leave here. The head count is then
    // not set, and callers may use it only with a non-null result.
    if (w.size() < 2)
        return nullptr;
    const bool create = LzIsOneOfWords(w[0], {u"create"}), alter = LzIsOneOfWords(w[0], {u"alter"});
    // ALTER LOGIN bob has three head words. The number is what the form calls for, not what was
    // found: a bare ALTER LOGIN also gets 3, although it has two words.
    head = 3;
    if (alter && LzIsOneOfWords(w[1], {u"database"}))
        return &kDatabase;
    if ((create || alter) && LzIsOneOfWords(w[1], {u"login"}))
        return &kLogin;
    if ((create || alter) && LzIsOneOfWords(w[1], {u"user"}))
        return &kUser;
    if ((create || alter) && LzIsOneOfWords(w[1], {u"role"}))
        return &kRole;
    if (alter && LzIsOneOfWords(w[1], {u"index"}))
        return &kIndex;
    if (create && LzIsOneOfWords(w[1], {u"synonym"}))
        return &kSynonym;
    if (LzIsOneOfWords(w[0], {u"update"}) && LzIsOneOfWords(w[1], {u"statistics"}))
        return &kStatistics;
    // The second word decides too: RESTORE FILELISTONLY has neither DATABASE nor LOG there and
    // falls through to nullptr.
    if (LzIsOneOfWords(w[0], {u"backup", u"restore"}) && LzIsOneOfWords(w[1], {u"database", u"log"}))
        return &kBackup;
    // PARTITION alone does not settle the kind, so a third word must exist before w[2] is read.
    if ((create || alter) && w.size() > 2 && LzIsOneOfWords(w[1], {u"partition"})) {
        // The object kind takes two words here: CREATE PARTITION FUNCTION pf makes four head
        // words, the name being the fourth.
        head = 4;
        if (LzIsOneOfWords(w[2], {u"function"}))
            return &kPartitionFunction;
        if (LzIsOneOfWords(w[2], {u"scheme"}))
            return &kPartitionScheme;
    }
    // CREATE DATABASE and CREATE INDEX end here, since those kinds are matched with ALTER only.
    return nullptr;
}

}  // namespace

void MssqlLayOutAdminStatement(const std::vector<TSourceToken*>& tokens)
{
    // The list holds pointers to the caller's own tokens, so what the layout sets on them needs no
    // copying back.
    const std::vector<TSourceToken*> words = LzAdminSolidWords(tokens);
    std::size_t head = 0;
    const TLzAdminWords* rules = RulesOf(words, head);
    if (!rules)
        return;
    LzLayOutAdminStatement(words, *rules, head);
}

bool MssqlAdminStatementIsWhole(const std::vector<TSourceToken*>& tokens)
{
    const std::vector<TSourceToken*> words = LzAdminSolidWords(tokens);
    std::size_t head = 0;
    // The order of the operands matters: RulesOf fills head, and the right side reads it only when
    // a table was found.
    return !RulesOf(words, head) || LzAdminWordsAreWhole(words, head);
}
