# The main frame's menus: 108 in the card modes, 238 in the address-book mode.
# Programs and tests that put them on a frame link menu_resources.
add_library(menu_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/menus/Menus.rc)
