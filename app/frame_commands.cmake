# The main frame's command layer: command-state batches and the menu marks.
target_sources(app_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CmdStateBatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameMenuMarks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameTitle.cpp)
