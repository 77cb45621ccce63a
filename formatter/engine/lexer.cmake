# Scanner run time, dialect interface and run, facade, command-table engine and shared classifier
# steps, statement base, statement list and simple statements, parser factory, keyword predicates,
# error records.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LzCustomLexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeywordTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParserFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DbConsts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialectRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlCmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlClassifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomSqlStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimpleStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Korvel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KorvelTokenize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KorvelWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KorvelMarkup.cpp)
