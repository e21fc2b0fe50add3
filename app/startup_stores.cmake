# List layout stores: the list views', sender view's and list-print layouts.
target_sources(app_startup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LayoutBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListLayoutStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListPrintLayoutStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListPrintPresetStore.cpp)
