# The custom control base, the control factory registry and control proxies.
pc_add_test(uilib_control_tests WIN32_ONLY RESOURCE_LOCK desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControlTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/CustomControlTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ControlRegistryTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ControlProxyTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ControlTest.rc
  LIBS uilib)
