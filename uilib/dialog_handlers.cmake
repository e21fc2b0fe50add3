# The dialog's focus memory, item focus notices, item colours and enabling.
target_sources(uilib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QxDialogHandlers.cpp)
