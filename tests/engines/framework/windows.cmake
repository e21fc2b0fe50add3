# Tests of the framework's window half (Win32 only).
pc_add_test(framework_window_tests WIN32_ONLY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CmdTargetTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WndTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GdiMenuTest.cpp
  LIBS framework)
# Modal loops, shown windows and the application loop need the desktop.
pc_add_test(framework_loop_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DialogTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WinAppTest.cpp
  LIBS framework)
