# The displayed list, cursor, filters, sort, search and replace, bulk changes
# and the notifications of the address-book engine.
target_sources(addressbook_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/core/BookView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/BulkEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/CellText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/CharKindConvert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/DisplayList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/KanaIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/Notifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/PhoneRenumber.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ReadingOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/SearchReplace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/Sorter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/TextMatch.cpp)
target_sources(addressbook PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/api/AdlBulkApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api/AdlCursorApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api/AdlFilterApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api/AdlSortSearchApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api/AdlViewSupport.cpp)
