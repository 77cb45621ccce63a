# Statement object model: fields, tables, joins and the ORDER BY / GROUP BY / WITH / FOR UPDATE
# clauses.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StmtFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StmtTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StmtJoins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StmtClauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementInspect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementText.cpp)
