# The rest of the main frame: the stored placement, the card side of the
# addressee view, address books dropped on the frame and the sheet-tab
# commands.
target_sources(app_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CardSideSwitch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DroppedAddressBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FramePlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetTabSwitch.cpp)
