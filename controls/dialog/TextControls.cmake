# The text controls: the text-edit engine, the text edit, the numeric edit
# with its spin part, the two combos and their proxies.
target_sources(controls_dialog PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxEditEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QNCombo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QNEditText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QNEditValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QNStandardCombo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxSpinPart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextControlProxies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextControls.cpp)
target_link_libraries(controls_dialog PUBLIC text_win ime_win)
