# The custom control base, the control factory registry and control proxies.
target_sources(uilib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlVariants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxControlClass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxControlDlgInit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxControlFactories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxControlProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxControlTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxCustomControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QxStockDispatch.cpp)
target_link_libraries(uilib PUBLIC comctl32 oleaut32 ole32)
