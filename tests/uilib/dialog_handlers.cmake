# The dialog's focus memory, item focus notices, colours, enabling and the
# keys of OLE control sites.
pc_add_test(uilib_dialog_handler_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DialogFocusTest.cpp ${CMAKE_CURRENT_LIST_DIR}/KeyboardTestSupport.cpp
  LIBS uilib)
