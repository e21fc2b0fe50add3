# Documents, child and splitter frames, panes by id, in-process with the
# real main frame and both templates.
pc_add_test(app_documents_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DocumentsTest.cpp
  LIBS app_frame menu_resources command_resources)
if(TARGET app_documents_tests)
  target_include_directories(app_documents_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
endif()
