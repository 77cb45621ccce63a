# The translation of Oracle SQL into the engine's dialect: one pass or family
# of passes a file, over a shared toolkit of token records (TranslateTokens,
# Operands) and the state of one statement's translation (TranslatePass);
# SqlTranslator.cpp runs them in order.
target_sources(oradb PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TranslateTokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Operands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TranslatePass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutlineSpans.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValuePlaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowSourceColumns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pivots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntervalLiterals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BareCalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Normalize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConditionOperands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrammarRefusals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchemaNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Headings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WriteParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Writes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColumnDefaults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColumnDefinitions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JoinBlockRewrite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OuterJoinTokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OuterJoins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Hierarchies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RownumParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RownumLimits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Literals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Subqueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowLimits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OperatorChainWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OperatorCalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CallPlaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expressions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoredDual.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueryParentheses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogicRuns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Emit.cpp
)
