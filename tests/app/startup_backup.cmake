# The automatic backup timers, the sender views and their migration, and the
# settings forwarders, on a settings root of the test's own.
pc_add_test(app_backup_tests WIN32_ONLY
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AutoBackupTimersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SenderViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsForwardersTest.cpp
  LIBS app_frame app_startup app_program_resources)
if(TARGET app_backup_tests)
  target_include_directories(app_backup_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
endif()
