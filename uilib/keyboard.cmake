# Dialog keyboard handling, input-method modes, help topics, accessibility
# and the theme library.
target_sources(uilib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QxDialogKeyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxHelp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxInputMethod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemLibrary.cpp)
target_link_libraries(uilib PUBLIC imm32 comctl32)
target_sources(uilib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QxAccessibleBase.cpp)
target_link_libraries(uilib PUBLIC oleaut32 ole32 uuid)
target_sources(uilib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QxThemeLibrary.cpp)
target_sources(uilib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QxDialogAccessible.cpp)
target_sources(uilib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QxCurrentItem.cpp)
