# Address-book files, backups, locking, CSV and JAD import and export.
target_sources(addressbook_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/core/BookFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/BookStorage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/CsvReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/CsvWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ImportSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/JadFile.cpp)
if(PC_WINDOWS)
  target_sources(addressbook_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/win/BookLockWin.cpp)
else()
  target_sources(addressbook_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/core/BookLockPosix.cpp)
endif()
target_link_libraries(addressbook_core PUBLIC viewsupport_core postal_core)

target_sources(addressbook PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/api/AdlFileApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api/AdlImportApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api/AdlOldFormatApi.cpp)
