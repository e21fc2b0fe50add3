# Engine value and string helpers of the application shell.
add_library(app_engine STATIC
  ${CMAKE_CURRENT_LIST_DIR}/EngineStrings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SprDump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SprStringArray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewStatus.cpp)
target_include_directories(app_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(app_engine PUBLIC uilib framework_base runtime_win misc_core)
