set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLE i686-w64-mingw32)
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
# Fully static: the programs need no mingw DLL beside them. GNU ld here:
# nothing runs the 32-bit build on this machine to prove an lld link of
# gcc's 32-bit exception tables (the 64-bit build links with lld).
set(PC_MINGW_LINK "-static -static-libgcc -static-libstdc++")
# Resource-only modules link without an entry point.
set(PC_MINGW_NO_ENTRY -Wl,-e,0)
set(CMAKE_EXE_LINKER_FLAGS_INIT    "${PC_MINGW_LINK}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${PC_MINGW_LINK}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${PC_MINGW_LINK}")
set(ZLIB_USE_STATIC_LIBS ON)
