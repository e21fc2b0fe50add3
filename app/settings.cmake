# Settings: the profile store and reader, user settings, dialog profiles and
# the take-over of an earlier version's settings and files.
add_library(app_settings STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DialogProfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxValueExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserSettings.cpp)
target_include_directories(app_settings PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(app_settings PUBLIC uilib framework misc_win misc_core)

# The program's string table, for the program and for tests that need its strings.
add_library(app_program_resources INTERFACE)
target_sources(app_program_resources INTERFACE ${CMAKE_CURRENT_LIST_DIR}/Program.rc)
