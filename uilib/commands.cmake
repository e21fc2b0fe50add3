# Command status, command information, key table, the resource-file writer
# and the program's command conditions.
target_sources(uilib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QxCmdInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxCmdStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxKeyTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxResourceContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxResourceFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/W2CmdStatus.cpp)
