# Oracle PL/SQL grammar: a second grammar on the Oracle scanner's tokens, filled with the same
# token table as the SQL grammar, then made a pure push parser by bison.
include(${CMAKE_CURRENT_LIST_DIR}/../../../model/tokgen/TokGen.cmake)

tidewell_grammar_source(_oracle_plsql_y
  TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/oracle_plsql.y.in
  OUTPUT oracle_plsql.y
  DEFS ${CMAKE_CURRENT_LIST_DIR}/../oracle_keywords.def ${CMAKE_CURRENT_LIST_DIR}/../oracle_tokens.def)

tidewell_bison_parser(_oracle_plsql_out
  GRAMMAR ${_oracle_plsql_y}
  OUTPUT oracle_plsql.cpp
  GLUE ${CMAKE_CURRENT_LIST_DIR}/PlsqlGrammarGlue.inc
  COMMENT "Generating the Oracle PL/SQL parser")

target_sources(tidewell_lib PRIVATE
  ${_oracle_plsql_out}
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlGrammarActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlDeclarations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlSimpleStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlExecImmediate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlControlActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlCase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlExprActions.cpp

  ${CMAKE_CURRENT_LIST_DIR}/PlsqlSubprogram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlSubprogramActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlQueryDeclarations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlPackage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlCollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlObjectType.cpp

  ${CMAKE_CURRENT_LIST_DIR}/PlsqlPrintLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlUnitPrinters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlDeclPrinters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlStatementPrinters.cpp)
