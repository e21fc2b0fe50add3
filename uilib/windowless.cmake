# Windowless dialog items drawn and driven by the dialog, their data
# exchange and the accessibility events they raise.
target_sources(uilib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccessibilityEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxDataExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxDlgItemWindowless.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxWindowlessButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxWindowlessItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxWindowlessStatic.cpp)
