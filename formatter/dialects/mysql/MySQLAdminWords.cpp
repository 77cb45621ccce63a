/*
 * Chooses how a MySQL administration statement is laid out. The statement is reduced to a word
 * list, its first two words select one of three word tables, and the shared layout routine does
 * the rest with that table. A statement that fits no group is left as it was.
 */
#include "dialects/mysql/MySQLAdminWords.h"

#include "core/SourceToken.h"
#include "statements/AdminWords.h"

namespace {

// The privileges, object kinds and options of GRANT and REVOKE (written as keywords).
const TLzAdminWords kAccounts{
    {u"on", u"to", u"from", u"require", u"with"},
    {u"with"},
    {u"all", u"privileges", u"select", u"insert", u"update", u"delete", u"execute", u"usage", u"create", u"alter",
     u"drop", u"index", u"references", u"trigger", u"event", u"reload", u"process", u"super", u"grant", u"option",
     u"procedure", u"function", u"proxy", u"show", u"view", u"databases", u"routine", u"lock", u"tables", u"temporary",
     u"file", u"replication", u"slave", u"client", u"shutdown", u"role", u"user", u"admin", u"identified", u"by",
     u"max_queries_per_hour", u"max_updates_per_hour", u"max_connections_per_hour", u"max_user_connections",
     u"ssl", u"x509", u"none", u"if", u"exists"}};
// Prepared statements and table maintenance: their option words only, on one line.
const TLzAdminWords kWords{{}, {},
                           {u"prepare", u"from", u"using", u"no_write_to_binlog", u"local", u"table", u"quick",
                            u"extended", u"fast", u"medium", u"changed", u"for", u"upgrade", u"use_frm", u"histogram",
                            u"on", u"buckets", u"update", u"drop"}};

// CREATE | ALTER | DROP EVENT: the schedule, completion, state, comment and body on their
// lines; the body after DO stays on its line.
const TLzAdminWords kEvents{{u"on", u"enable", u"disable", u"comment", u"rename", u"do"},
                            {u"do"},
                            {u"event", u"schedule", u"at", u"every", u"starts", u"ends", u"completion", u"not",
                             u"preserve", u"enable", u"disable", u"slave", u"comment", u"rename", u"to", u"if",
                             u"exists", u"do", u"second", u"minute", u"hour", u"day", u"week", u"month", u"quarter",
                             u"year", u"day_hour", u"hour_minute", u"minute_second"},
                            {u"enable", u"disable"}};

}  // namespace

void MySQLLayOutAdminStatement(const std::vector<TSourceToken*>& tokens)
{
    // The tests below look at positions in this list, not in the raw tokens. It can be empty, and
    // front() needs at least one word.
    const std::vector<TSourceToken*> words = LzAdminSolidWords(tokens);
    if (words.empty())
        return;
    // EVENT is looked for only in second place, and the size test guards that access. With other
    // words between CREATE and EVENT the test fails, and as "create" is in neither list below, the
    // statement is not laid out.
    if (words.size() > 1 && LzIsOneOfWords(words[1], {u"event"})) {
        LzLayOutAdminStatement(words, kEvents, 3);
        return;
    }
    // Only the first word counts. EXECUTE is also a privilege in kAccounts, but a statement that
    // begins with it is not an account statement and gets kWords.
    const bool accounts = LzIsOneOfWords(words.front(), {u"grant", u"revoke"});
    if (!accounts && !LzIsOneOfWords(words.front(), {u"prepare", u"execute", u"deallocate", u"analyze", u"optimize",
                                                      u"repair", u"check"}))
        return;
    // Only the seven maintenance and prepared-statement openers, or GRANT and REVOKE, get this
    // far. A new opener has to be added to one of the two lists above; adding it to a word table
    // alone has no effect.
    LzLayOutAdminStatement(words, accounts ? kAccounts : kWords, 1);
}
