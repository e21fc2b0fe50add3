# Framework base: object root, memory and exceptions, strings, collections,
# files and archives, time and paths, module and thread state.
add_library(framework_base STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FwObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwMemory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwException.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/String.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwCollections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwArchive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwSyncObject.cpp)
target_include_directories(framework_base PUBLIC ${CMAKE_SOURCE_DIR}/engines)
target_link_libraries(framework_base PUBLIC misc_core oleaut32 user32 kernel32)
