# The Oracle grammar's node-building helpers for views, indexes, drops, truncate, comments,
# sequences, synonyms and materialized views.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OracleDdlObjectActions.cpp)
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OracleConstraintActions.cpp)
