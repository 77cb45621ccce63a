# Parse tree: expressions, CASE, object access and comma lists, list routines and the generic
# parse nodes the grammars build.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DummyNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmallNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListRoutines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaseExpression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectAccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueryNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DdlNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlterTableOption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConstraintLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OraclePhysicalClauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleTableOrganization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypeName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleTableClauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PivotNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlFuncNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupConcat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLCreateTableOption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueClause.cpp)
