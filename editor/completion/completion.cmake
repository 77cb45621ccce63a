# Completion proposal: the item mark-up, the popup window and the component.
target_sources(quillet_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InkCompletionMarkup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkCompletionForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkCompletionProposal.cpp)
