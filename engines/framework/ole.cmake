# OLE glue: start-up, message filter, data transfer, dispatch driver,
# property exchange, holders, the control container and event sinks.
target_sources(framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FwOle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwEnumArray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwOleMessageFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwOleDataObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwOleDataSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwOleDropSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwOleDropTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwDispatchDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwPropExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwFontHolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwPictureHolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwEventSinkMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwOleControlSite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwOleControlContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FwOleControlManager.cpp)
target_link_libraries(framework PUBLIC ole32 oleaut32 uuid)
