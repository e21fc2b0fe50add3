# Address-book files, locking, CSV and JAD.
pc_add_test(addressbook_file_tests
  SOURCES BookFileTest.cpp CsvTest.cpp ImportReportTest.cpp
  LIBS addressbook_core)
pc_add_test(addressbook_file_kill_tests
  SOURCES BookSaveKillTest.cpp
  LIBS addressbook_core
  HOST_ONLY)
pc_add_test(addressbook_file_api_tests
  SOURCES AdlFileApiTest.cpp
  LIBS addressbook)
pc_add_benchmark(addressbook_file_benchmark
  SOURCES BookFileBenchmark.cpp
  LIBS addressbook)
pc_add_fuzzer(fuzz_adl_bookfile SOURCES BookFileFuzz.cpp LIBS addressbook_core
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/bookfile)
pc_add_fuzzer(fuzz_adl_csv SOURCES CsvFuzz.cpp LIBS addressbook_core
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/csv)
# Damaged books the fuzzer found, compiled into the file tests as byte arrays
# (the tests run where the source tree is not at hand).
if(TARGET addressbook_file_tests)
  set(damaged_book ${CMAKE_CURRENT_LIST_DIR}/corpus/bookfile/null-itemdef.bin)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${damaged_book})
  file(READ ${damaged_book} damaged_hex HEX)
  string(REGEX REPLACE "(..)" "0x\\1," damaged_bytes "${damaged_hex}")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/NullItemDefBook.inc CONTENT "${damaged_bytes}\n")
  target_include_directories(addressbook_file_tests PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endif()
