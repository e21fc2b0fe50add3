# The frame's stored placement, the card side of the addressee view and
# dropped address books: pure pieces in-process, the rest in the running
# program.
pc_add_test(app_frame_rest_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameRestTest.cpp
  LIBS app_frame)
if(TARGET app_frame_rest_tests)
  target_include_directories(app_frame_rest_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
  target_compile_definitions(app_frame_rest_tests PRIVATE PORTACD_EXE="$<TARGET_FILE:PORTACD>")
  add_dependencies(app_frame_rest_tests PORTACD)
endif()
