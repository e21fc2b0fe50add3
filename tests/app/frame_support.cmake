# The main frame's close order, drops, button faces, sounds and messages;
# the running program is asked from outside, as another program would.
pc_add_test(app_frame_support_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameSupportTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FrameSupportTest.rc
  LIBS app_frame)
if(TARGET app_frame_support_tests)
  target_include_directories(app_frame_support_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
  target_compile_definitions(app_frame_support_tests PRIVATE PORTACD_EXE="$<TARGET_FILE:PORTACD>")
  add_dependencies(app_frame_support_tests PORTACD)
endif()
