# The main frame: the MDI frame base, the window table and the screen modes.
add_library(app_frame STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MainFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaneWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxMDIFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenManager.cpp)
target_include_directories(app_frame PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(app_frame PUBLIC app_startup app_settings uilib framework misc_core)
