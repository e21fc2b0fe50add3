# The list layout stores, on a settings root of the test's own.
pc_add_test(app_store_tests WIN32_ONLY
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ListLayoutStoreTest.cpp
  LIBS app_startup app_program_resources)
if(TARGET app_store_tests)
  target_include_directories(app_store_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
endif()
