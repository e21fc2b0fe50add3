# Start-up pieces: switches, the start-up lock, busy scopes.
pc_add_test(app_startup_tests WIN32_ONLY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupTest.cpp
  LIBS app_startup)
if(TARGET app_startup_tests)
  target_include_directories(app_startup_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
endif()

# The program starts, shows its main window, hands a second start's command
# line over, and ends cleanly on its own timer.
pc_add_test(app_program_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramTest.cpp)
target_compile_definitions(app_program_tests PRIVATE PORTACD_EXE="$<TARGET_FILE:PORTACD>")
add_dependencies(app_program_tests PORTACD)
