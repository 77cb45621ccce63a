# Statement classes of the DDL on schema objects other than tables: CREATE VIEW, CREATE INDEX,
# the drops, TRUNCATE and CREATE DATABASE, and the Oracle-only COMMENT ON, CREATE SEQUENCE,
# CREATE SYNONYM, CREATE MATERIALIZED VIEW and its log.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CreateViewStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreateIndexStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleObjectStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaterializedViewStatements.cpp)
