# The main frame's command table, key definition and default key assignments
# (resource 108 of types 31746, 31750, 31751), compiled from resources/commands/.
# Programs and tests take them by linking command_resources.
set(command_resource_dir ${CMAKE_CURRENT_BINARY_DIR}/commands)
add_custom_command(
  OUTPUT ${command_resource_dir}/Commands.rc ${command_resource_dir}/CommandTable.bin
         ${command_resource_dir}/KeyDefinition.bin ${command_resource_dir}/KeyAssignments.bin
  COMMAND ${PC_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/gen/commandtable.py
          ${CMAKE_CURRENT_SOURCE_DIR}/commands/commands.txt ${CMAKE_CURRENT_SOURCE_DIR}/commands/keys.txt
          ${command_resource_dir}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/commands/commands.txt ${CMAKE_CURRENT_SOURCE_DIR}/commands/keys.txt
          ${CMAKE_SOURCE_DIR}/tools/gen/commandtable.py
  VERBATIM)
add_library(command_resources OBJECT ${command_resource_dir}/Commands.rc)
