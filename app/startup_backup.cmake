# The main frame's automatic backup timers and its hold counter.
target_sources(app_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AutoBackupTimers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameHold.cpp)

# Sender views are engine values kept in their serialised form; their
# take-over from earlier versions and from the word processor.
target_link_libraries(app_settings PUBLIC runtime_core)
target_sources(app_startup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SenderViewMigration.cpp)

# The option pages' settings forwarders; file helpers reach the shell.
target_sources(app_startup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SettingsForwarders.cpp)
target_link_libraries(app_startup PUBLIC shell32)
