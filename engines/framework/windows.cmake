# Framework window half: command targets and message maps, windows and
# GDI, menus, image lists, controls, dialogs and the application loop.
add_library(framework STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FwCmdTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwToolTips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwGdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwImageList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwDialogTemplateBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwUiThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwWinApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwCommandLineInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwRecentFileList.cpp)
target_include_directories(framework PUBLIC ${CMAKE_SOURCE_DIR}/engines)
target_link_libraries(framework PUBLIC framework_base
  user32 gdi32 comctl32 comdlg32 shell32 ole32 oleaut32 uuid advapi32)
