# The application object and its start-up pieces.
add_library(app_startup STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CmdLineTokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeferScope.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InitLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsMigration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WrenApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WrenCmdLineInfo.cpp)
target_include_directories(app_startup PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(app_startup PUBLIC app_frame app_settings layout_win uilib framework misc_win misc_core gdiplus ole32)

# PORTACD.exe: the GUI program (win64 and win32).
add_executable(PORTACD WIN32 ${CMAKE_CURRENT_LIST_DIR}/Main.cpp)
target_include_directories(PORTACD PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(PORTACD PRIVATE app_startup app_program_resources dialog_profile_resources
  uilib_resources command_resources menu_resources)

# The message table the start registers sits beside the program.
add_custom_command(TARGET PORTACD POST_BUILD
  COMMAND "$<$<TARGET_EXISTS:po_jem_table>:${CMAKE_COMMAND};-E;copy_if_different;${CMAKE_BINARY_DIR}/bin/PO_JEM.TBL;$<TARGET_FILE_DIR:PORTACD>>"
  COMMAND_EXPAND_LISTS VERBATIM)
function(portacd_depend_on_message_table)
  if(TARGET po_jem_table)
    add_dependencies(PORTACD po_jem_table)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL portacd_depend_on_message_table)

# The program leaves its debugging information beside it (PORTACD.exe.debug,
# linked by name): Wine starts a 60 MB executable visibly slower than a 3 MB one.
add_custom_command(TARGET PORTACD POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:PORTACD> $<TARGET_FILE:PORTACD>.debug
  COMMAND ${CMAKE_STRIP} --strip-debug $<TARGET_FILE:PORTACD>
  COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=$<TARGET_FILE:PORTACD>.debug $<TARGET_FILE:PORTACD>
  VERBATIM)
