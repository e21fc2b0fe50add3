# Tests of the framework base (strings, collections, archives, files, state).
pc_add_test(framework_base_tests WIN32_ONLY
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BaseStringTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseCollectionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseArchiveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseObjectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseStateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseTest.rc
  LIBS framework_base)
