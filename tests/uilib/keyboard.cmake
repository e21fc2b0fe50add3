# Dialog keyboard handling, input-method modes, context help and accessibility.
pc_add_test(uilib_keyboard_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DialogKeyboardTest.cpp ${CMAKE_CURRENT_LIST_DIR}/InputMethodHelpTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccessibleBaseTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DialogAccessibleTest.cpp ${CMAKE_CURRENT_LIST_DIR}/KeyboardTestSupport.cpp
  LIBS uilib)
