pc_add_test(addressbook_view_tests
  SOURCES BookViewTest.cpp UndoLimitTest.cpp ReadingOrderTest.cpp TextMatchTest.cpp
  LIBS addressbook_core)
pc_add_benchmark(addressbook_view_benchmark
  SOURCES ViewBenchmark.cpp
  LIBS addressbook_core)
pc_add_test(addressbook_view_api_tests
  SOURCES AdlViewApiTest.cpp
  LIBS addressbook)
