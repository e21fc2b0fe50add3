# Dialog members bound to items by id, and the accessible objects of windowless
# items as the dialog's children.
pc_add_test(uilib_windowless_access_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowlessAccessTest.cpp
  LIBS uilib uilib_resources)
