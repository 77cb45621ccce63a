# Scanner run time, dialect interface and run, command-table engine and shared classifier steps,
# statement base, statement list, parser factory, keyword predicates.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LzCustomLexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzLiteralLexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeywordTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParserFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DbConsts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialectRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlCmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlClassifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomSqlStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementList.cpp)
