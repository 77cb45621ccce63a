// DB2 SQL PL: the statement model of routines, blocks, declarations and control statements
// (child statements and description texts), and FormatSQL (vendor 5) of procedures, functions,
// triggers and nested control flow.
#include <gtest/gtest.h>

#include <string>

#include "Db2TestSupport.h"
#include "dialects/db2/Db2BlockStatements.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

namespace {

TEST(Db2SqlPlScratch, Prints)
{
    const char16_t* texts[] = {
        u"CREATE PROCEDURE p (IN a INTEGER, OUT b VARCHAR(10)) LANGUAGE SQL BEGIN DECLARE x INTEGER DEFAULT 0; SET x = a + 1; IF x > 1 THEN SET b = 'y'; ELSEIF x = 0 THEN SET b = 'z'; ELSE SET b = 'n'; END IF; END@",
        u"BEGIN DECLARE a,b,c INTEGER DEFAULT 0; SET a = 1; END",
    };
    for (const char16_t* t : texts) {
        std::u16string out = FormatDb2(t);
        ADD_FAILURE() << Utf8(out);
        TDb2Split s(t);
        s.k.Parse();
        for (int i = 0; i < s.Count(); ++i) {
            TCustomSqlStatement* st = s.k.SqlStatements()->GetStatement(i);
            ADD_FAILURE() << "desc: " << Utf8(st->AsText());
        }
    }
}

}  // namespace
