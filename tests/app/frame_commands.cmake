# The main frame's command layer: command status, key table and menu states,
# in-process on a real main frame.
pc_add_test(app_frame_commands_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameCommandsTest.cpp
  LIBS app_frame menu_resources command_resources)
if(TARGET app_frame_commands_tests)
  target_include_directories(app_frame_commands_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
endif()
