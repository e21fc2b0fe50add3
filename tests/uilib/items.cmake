# Dialog template items and the companion resource.
pc_add_test(uilib_item_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DialogTemplateItemsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CompanionResourceTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LibraryClassNameTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DialogItemsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ItemTest.rc
  LIBS uilib)
