# Settings: profile store, user settings, dialog profiles and migration, on a
# registry root of the test's own.
set(test_profile_rc ${CMAKE_CURRENT_BINARY_DIR}/TestProfiles.rc)
add_custom_command(OUTPUT ${test_profile_rc}
  COMMAND ${PC_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/gen/dialog_profiles.py
          ${CMAKE_CURRENT_LIST_DIR}/TestProfiles.txt ${test_profile_rc}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/TestProfiles.txt ${CMAKE_SOURCE_DIR}/tools/gen/dialog_profiles.py
  VERBATIM)
pc_add_test(app_settings_tests WIN32_ONLY
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DialogProfileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsMigrationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
    ${test_profile_rc}
  LIBS app_startup app_settings app_program_resources dialog_profile_resources)
if(TARGET app_settings_tests)
  target_include_directories(app_settings_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
endif()
