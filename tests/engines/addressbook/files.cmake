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
