# Frames, control bars, dock bars, documents and views, splitters and the
# rectangle tracker.
target_sources(framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FwFrameWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwControlBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwDockBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwDockContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwMiniDockFrameWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwDocTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwMDIFrameWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwScrollView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwFormView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwToolBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwDialogBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwSplitterWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwRectTracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwTrackingLoop.cpp)
