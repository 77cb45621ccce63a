#include "dialects/mysql/MySQLPrinters.h"

#include "dialects/mysql/MySQLStmtTexts.h"

// Each printer writes its statement's composition with the pretty texts of its parts; the
// statement's description is the same composition with their plain texts.
#define LZ_MYSQL_PRINT(Class, Stmt) \
    std::u16string Class::PrintParsed(Stmt& s) { return s.ComposeText(TMySQLTextStyle(true)); }

LZ_MYSQL_PRINT(TMySQLCreateFunctionPP, TMySQLCreateFunction)
LZ_MYSQL_PRINT(TMySQLCreateProcedurePP, TMySQLCreateProcedure)
LZ_MYSQL_PRINT(TMySQLCreateTriggerPP, TMySQLCreateTrigger)
LZ_MYSQL_PRINT(TMySQLCaseStmtPP, TMySQLCaseStmt)
LZ_MYSQL_PRINT(TMySQLDeclarePP, TMySQLDeclare)
LZ_MYSQL_PRINT(TMySQLFetchCursorPP, TMySQLFetchCursor)
LZ_MYSQL_PRINT(TMySQLIfStmtPP, TMySQLIfStmt)
LZ_MYSQL_PRINT(TMySQLLoopStmtPP, TMySQLLoopStmt)
LZ_MYSQL_PRINT(TMySQLOpenCursorPP, TMySQLOpenCursor)
LZ_MYSQL_PRINT(TMySQLRepeatStmtPP, TMySQLRepeatStmt)
LZ_MYSQL_PRINT(TMySQLReturnPP, TMySQLReturn)
LZ_MYSQL_PRINT(TMySQLSetPP, TMySQLSet)
LZ_MYSQL_PRINT(TMySQLWhileStmtPP, TMySQLWhileStmt)

#undef LZ_MYSQL_PRINT
