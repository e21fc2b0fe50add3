# Tests of the engine value and string helpers.
pc_add_test(app_engine_tests WIN32_ONLY
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EngineStringsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineValuesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SprDumpTest.cpp
  LIBS app_engine)
if(TARGET app_engine_tests)
  target_include_directories(app_engine_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
