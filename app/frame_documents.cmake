# Documents, the list and card child frames, splitters, placeholder views
# and the two document templates.
target_sources(app_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AddressListView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChildFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DummyView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Splt3wayFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Splt3wayInnerWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpltRowFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewExSplitWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WrenDoc.cpp)
# The templates' resources go into every program that shows the frames.
add_library(app_document_resources INTERFACE)
target_sources(app_document_resources INTERFACE ${CMAKE_CURRENT_LIST_DIR}/Documents.rc)
target_link_libraries(app_frame INTERFACE app_document_resources)
