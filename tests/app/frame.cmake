# The main frame: window table, screen modes with their panes and menus,
# the last mode kept across starts.
pc_add_test(app_frame_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameTest.cpp
  LIBS app_frame)
if(TARGET app_frame_tests)
  target_include_directories(app_frame_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
  target_compile_definitions(app_frame_tests PRIVATE PORTACD_EXE="$<TARGET_FILE:PORTACD>")
  add_dependencies(app_frame_tests PORTACD)
endif()
