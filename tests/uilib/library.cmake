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
          ${CMAKE_CURRENT_LIST_DIR}/MessageFilterTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LibraryTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/LibraryTest.rc
  LIBS uilib uilib_resources)
if(TARGET uilib_library_tests)
  add_dependencies(uilib_library_tests uilib_test_first_table uilib_test_second_table uilib_test_chain_module)
  if(TARGET po_jem_table)
    add_dependencies(uilib_library_tests po_jem_table)
    add_custom_command(TARGET uilib_library_tests POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:po_jem_table> ${CMAKE_CURRENT_BINARY_DIR}/)
  endif()
endif()
