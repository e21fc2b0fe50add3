# Dialog members bound to items by id and the windowless items' own
# accessible objects.
target_sources(uilib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QxDlgItemRef.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxWindowlessAccessible.cpp)
# The default-action texts of windowless buttons.
target_sources(uilib_resources INTERFACE ${CMAKE_SOURCE_DIR}/resources/uilib/WindowlessAccess.rc)
