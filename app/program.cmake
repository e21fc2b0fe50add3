# PORTACD.exe: the GUI program (win64 and win32).
add_executable(PORTACD WIN32
  ${CMAKE_CURRENT_LIST_DIR}/Main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarterApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarterWnd.cpp)
target_include_directories(PORTACD PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(PORTACD PRIVATE framework)
