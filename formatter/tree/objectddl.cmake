# Parse nodes of the DDL on schema objects other than tables: the generic records (views,
# indexes, drops, truncate, database, sequence options) and the Oracle constraint state. The
# Oracle index clauses and object-statement nodes, which fill the statement model, are in model/.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ObjectDdlNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageClauseNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleConstraintState.cpp)
