# Command status, command table, key table, resource-file writer and the
# program's command conditions, against the generated tables.
if(NOT PC_WINDOWS OR NOT TARGET command_resources)
  return()
endif()
pc_add_test(uilib_command_tests WIN32_ONLY
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CommandTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CmdInfoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CmdStatusTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourceFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/W2CmdStatusTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandTest.rc
  LIBS uilib command_resources)
