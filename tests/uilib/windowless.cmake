# Windowless dialog items: message emulation, clicks, placement, painting
# and data exchange on real classic-mode dialogs.
pc_add_test(uilib_windowless_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowlessItemsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowlessTest.rc
  LIBS uilib)
