# DB2 dialect: scanner and keyword table, tokenizing pass, command table and classifier, splitting.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Db2Dialect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2Keywords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzLexerDb2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2TokenPass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2Cmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2Split.cpp)
