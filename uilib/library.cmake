# The library bases: application and dialog base, resource-module chain,
# message boxes by code and their message tables.
target_sources(uilib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogTemplateFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxAliasWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxAppSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxCommandLineInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxMessageBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxMessageDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxMessageFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxResourceModuleList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxSplashWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxThreadOwnerWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxUser32Entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxWindowMaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxWinApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceChain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemHelpers.cpp)
target_link_libraries(uilib PUBLIC framework misc_win advapi32)

# The library's own resources (message-box templates and strings) go into
# every program that links the library.
add_library(uilib_resources INTERFACE)
target_sources(uilib_resources INTERFACE ${CMAKE_SOURCE_DIR}/resources/uilib/Library.rc)

# pc_add_message_table(<target> SOURCE <file.msg> NAME <base name> [OUTPUT_DIRECTORY <dir>])
#   Compiles a message source (tools/gen/msgtable.py) into <NAME>.TBL, a
#   resource-only module.
find_program(PC_PYTHON3 NAMES python3 REQUIRED)
function(pc_add_message_table target)
  cmake_parse_arguments(M "" "SOURCE;NAME;OUTPUT_DIRECTORY" "" ${ARGN})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  add_custom_command(OUTPUT ${rc}
    COMMAND ${PC_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/gen/msgtable.py ${M_SOURCE} ${rc}
    DEPENDS ${M_SOURCE} ${CMAKE_SOURCE_DIR}/tools/gen/msgtable.py
    VERBATIM)
  add_library(${target} MODULE ${rc})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${M_NAME} SUFFIX ".TBL"
    LINKER_LANGUAGE CXX)
  if(M_OUTPUT_DIRECTORY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${M_OUTPUT_DIRECTORY})
  endif()
  target_link_options(${target} PRIVATE -nostdlib -Wl,-e,0)
endfunction()
