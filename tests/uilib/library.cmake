# The library bases: message tables, message boxes, resource chain, application.
if(NOT PC_WINDOWS OR NOT COMMAND pc_add_message_table)
  return()
endif()
pc_add_message_table(uilib_test_first_table SOURCE ${CMAKE_CURRENT_LIST_DIR}/TestFirst.msg NAME TESTFIRST
  OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
pc_add_message_table(uilib_test_second_table SOURCE ${CMAKE_CURRENT_LIST_DIR}/TestSecond.msg NAME TESTSECOND
  OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
# A resource module for the chain: strings with an empty entry and a dialog
# template the program holds too.
add_library(uilib_test_chain_module MODULE ${CMAKE_CURRENT_LIST_DIR}/ChainModule.rc)
set_target_properties(uilib_test_chain_module PROPERTIES PREFIX "" OUTPUT_NAME chainmodule SUFFIX ".dll"
  LINKER_LANGUAGE CXX LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
target_link_options(uilib_test_chain_module PRIVATE -nostdlib -Wl,-e,0)

pc_add_test(uilib_library_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MessageTableTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MessageBoxTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ResourceChainTest.cpp ${CMAKE_CURRENT_LIST_DIR}/QxWinAppTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DialogTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemHelpersTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RuntimeClassTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SplashTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MessageFilterTest.cpp ${CMAKE_CURRENT_LIST_DIR}/EngineMessagesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LibraryTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/LibraryTest.rc
  LIBS uilib uilib_resources)
if(TARGET uilib_library_tests)
  # The error codes the engines define (group 0x0101, and the address-book
  # engine's file-state codes with the program's questions they map to).
  set(hex4 "[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]")
  file(GLOB_RECURSE engine_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engines/*.h)
  set(engine_codes "")
  set(file_state_codes "")
  foreach(header IN LISTS engine_headers)
    file(STRINGS ${header} lines REGEX "constexpr[^=]*= *0x0(101|300)${hex4};")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "0x0(101|300)${hex4}" code "${line}")
      if(code MATCHES "^0x0101")
        list(APPEND engine_codes ${code})
      else()
        list(APPEND file_state_codes ${code})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES engine_codes)
  # Read at configure time: editing a header configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${engine_headers}
    ${CMAKE_SOURCE_DIR}/app/DroppedAddressBook.cpp)
  set(file_state_messages "")
  file(STRINGS ${CMAKE_SOURCE_DIR}/app/DroppedAddressBook.cpp mapping REGEX "case 0x0300${hex4}: return 0x0101${hex4};")
  foreach(code IN LISTS file_state_codes)
    set(found "")
    foreach(line IN LISTS mapping)
      if(line MATCHES "case ${code}: return (0x0101${hex4});")
        set(found ${CMAKE_MATCH_1})
      endif()
    endforeach()
    if(NOT found)
      set(found 0)  # unmapped: the test fails on it
    endif()
    list(APPEND file_state_messages ${found})
  endforeach()
  string(REPLACE ";" "," engine_codes "${engine_codes}")
  string(REPLACE ";" "," file_state_codes "${file_state_codes}")
  string(REPLACE ";" "," file_state_messages "${file_state_messages}")
  target_compile_definitions(uilib_library_tests PRIVATE PC_ENGINE_ERROR_CODES=${engine_codes}
    PC_FILE_STATE_CODES=${file_state_codes} PC_FILE_STATE_MESSAGES=${file_state_messages})
  add_dependencies(uilib_library_tests uilib_test_first_table uilib_test_second_table uilib_test_chain_module)
  if(TARGET po_jem_table)
    # Copied whenever the table is rebuilt, not only when the tests relink.
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/PO_JEM.TBL
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:po_jem_table> ${CMAKE_CURRENT_BINARY_DIR}/
      DEPENDS po_jem_table)
    add_custom_target(uilib_test_po_jem DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/PO_JEM.TBL)
    add_dependencies(uilib_library_tests uilib_test_po_jem)
  endif()
endif()
