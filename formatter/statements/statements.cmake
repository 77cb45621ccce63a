# Statement classes: SELECT (with the WITH-clause entry), INSERT, UPDATE, DELETE and MERGE.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SimpleStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DmlShared.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlDmlClauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2DmlClauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DmlSortLimit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InsertStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeleteStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreateTableStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlterTableOptionList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlterTableStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoutineParameters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChildStatementTokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdminWords.cpp)
