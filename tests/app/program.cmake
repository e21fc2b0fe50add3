# The program starts, shows its main window and ends cleanly on its own timer.
pc_add_test(app_program_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramTest.cpp)
target_compile_definitions(app_program_tests PRIVATE PORTACD_EXE="$<TARGET_FILE:PORTACD>")
add_dependencies(app_program_tests PORTACD)
