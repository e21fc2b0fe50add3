# The content locator, recent-file lists and file helpers, on a settings root
# and folders of the test's own.
pc_add_test(app_startup_content_tests WIN32_ONLY
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ContentLocatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContentRequestTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourceCheckTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileHelpersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirstFileKindTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecentFileListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZuriSenderImportTest.cpp
  LIBS app_startup)
if(TARGET app_startup_content_tests)
  target_include_directories(app_startup_content_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
endif()
