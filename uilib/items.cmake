# Dialog template items, the companion resource and the dialog's item objects.
target_sources(uilib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CompanionResource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogTemplateItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryClassName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxDlgItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxDlgItemList.cpp)
