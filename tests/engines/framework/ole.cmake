# Tests of the OLE glue: data transfer, message filter, dispatch driver,
# property exchange, holders, event sinks and the control container.
pc_add_test(framework_ole_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OleTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OleDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OleDispatchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OlePropTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OleControlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OleTest.rc
  LIBS framework)
