# The main frame's close and shut-down, its own messages, button faces,
# file drops, operation sounds and the start screen's module commands.
target_sources(app_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CloseSequence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DroppedFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoModuleCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainDropTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OperationSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhotoLinkMessage.cpp)
target_link_libraries(app_frame PUBLIC viewsupport_core addressbook comctl32 shell32 winmm)
