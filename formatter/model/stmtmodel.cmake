# Statement object model: fields, tables, joins and the ORDER BY / GROUP BY / WITH / FOR UPDATE
# clauses; the parse nodes whose semantic pass fills that model (INSERT values, XMLELEMENT, the
# Oracle index and object-statement clauses), the visitors that walk statements, and setting an
# expression's text by a nested parse and laying out the dynamic SQL of a string literal.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StmtFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StmtTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PivotParse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StmtJoins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StmtClauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementInspect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExpressionSetText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DmlNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleUsingIndexClause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GetTextVisitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectVisitors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlElementNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleIndexClauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleObjectStmtNodes.cpp)
