# Start-up, second layer: the content locator, content requests, recent
# files, file helpers; the frame's resource check.
target_sources(app_startup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContentLocator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecentFileList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZuriSenderImport.cpp)
target_sources(app_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ResourceCheck.cpp)
target_link_libraries(app_startup PUBLIC layout)
