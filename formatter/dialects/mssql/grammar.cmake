# T-SQL grammar: the template is filled with the token table of the T-SQL data files, then
# bison makes a pure push parser of it, compiled as C++.
include(${CMAKE_CURRENT_LIST_DIR}/../../model/tokgen/TokGen.cmake)

tidewell_grammar_source(_mssql_sql_y
  TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/mssql_sql.y.in
  OUTPUT mssql_sql.y
  DEFS ${CMAKE_CURRENT_LIST_DIR}/mssql_keywords.def ${CMAKE_CURRENT_LIST_DIR}/mssql_tokens.def
       ${CMAKE_CURRENT_LIST_DIR}/mssql_sysvars.def)

tidewell_bison_parser(_mssql_sql_out
  GRAMMAR ${_mssql_sql_y}
  OUTPUT mssql_sql.cpp
  GLUE ${CMAKE_CURRENT_LIST_DIR}/MssqlGrammarGlue.inc
  COMMENT "Generating the T-SQL parser")

target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MssqlRoutinePrinters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlStatementPrinters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlWithasPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlWithas.cpp
  ${_mssql_sql_out}
  ${CMAKE_CURRENT_LIST_DIR}/MssqlSqlParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlGrammarActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlTypeActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlDmlActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlOutputClause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlMergeClause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlStmtWrapper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlRawNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlTranActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlTranStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlLoadNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlLoadStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlRawStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlAdminWords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlFetch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlJumpStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlControlNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlControlActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlConstraintActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlDdlActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlSourceActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlBlockStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlDeclareSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlTableVariable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlControlStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlRoutineActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlRoutineNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlRoutineStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlExecNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlExecute.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlGo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlSecurityActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlSecurityNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlSecurityStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlRaiserror.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlStatisticsNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlStatistics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlBrokerNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlBrokerStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlSequenceNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlSequenceStatement.cpp)
