set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   /usr/bin/${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${MINGW_TRIPLE}-windres)
set(CMAKE_AR           /usr/bin/${MINGW_TRIPLE}-ar     CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${MINGW_TRIPLE}-ranlib CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Fully static: the programs need no mingw DLL beside them.
set(PC_MINGW_LINK "-static -static-libgcc -static-libstdc++")
# lld links in about a quarter of GNU ld's time (a hundred test programs);
# tools/setup puts it where gcc looks for it.
# Resource-only modules link without an entry point, which only GNU ld
# leaves out.
set(PC_MINGW_NO_ENTRY -Wl,-e,0)
if(EXISTS /usr/bin/${MINGW_TRIPLE}-ld.lld)
  string(APPEND PC_MINGW_LINK " -fuse-ld=lld")
  set(PC_MINGW_NO_ENTRY -fuse-ld=bfd -Wl,-e,0)
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT    "${PC_MINGW_LINK}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${PC_MINGW_LINK}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${PC_MINGW_LINK}")
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine/wine-run)
