# Dialog profiles: resources/profiles/DialogProfiles.txt compiled into custom
# resources of type 31745 (tools/gen/dialog_profiles.py). Programs and tests
# that use dialog profiles link dialog_profile_resources.
set(profile_source ${CMAKE_CURRENT_LIST_DIR}/profiles/DialogProfiles.txt)
set(profile_generator ${CMAKE_SOURCE_DIR}/tools/gen/dialog_profiles.py)
set(profile_rc ${CMAKE_CURRENT_BINARY_DIR}/DialogProfiles.rc)
add_custom_command(OUTPUT ${profile_rc}
  COMMAND ${PC_PYTHON3} ${profile_generator} ${profile_source} ${profile_rc}
  DEPENDS ${profile_source} ${profile_generator}
  COMMENT "Compiling the dialog profiles"
  VERBATIM)
add_custom_target(dialog_profiles_rc DEPENDS ${profile_rc})
add_library(dialog_profile_resources INTERFACE)
target_sources(dialog_profile_resources INTERFACE ${profile_rc})
add_dependencies(dialog_profile_resources dialog_profiles_rc)
