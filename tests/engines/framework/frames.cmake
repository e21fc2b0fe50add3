# Frames, bars, documents and views, splitters and the tracker (Win32 only;
# shown windows and modal loops need the desktop).
pc_add_test(framework_frame_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FrameTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameStatusTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SplitterTrackerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameTest.rc
  LIBS framework)
