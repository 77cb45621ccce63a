# MS Access dialect: scanner and keyword table, command table and classifier, splitting, and the
# statements of its own (TRANSFORM, PARAMETERS).
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccessDialect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessKeywords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzLexerMsaccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessCmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessSplit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessStatements.cpp)
