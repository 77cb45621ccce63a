# Shared types, component and visitor bases, text routines, options object, word builder,
# case routines, source tokens and token lists, error records.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LzComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzComponentPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzNodeArena.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocationSets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzVisitedAbs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzConsts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzCase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TokenCaseTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FmtOpt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighlighterAttributes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzMemIniFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WordBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzIniFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzTokenText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SourceToken.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SourceTokenList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpareTokenRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TokenRunText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SubstitutionVars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxError.cpp)
