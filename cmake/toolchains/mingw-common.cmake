# Cross build for Windows with Debian's MinGW-w64 compilers (posix threads), for
# the processor that the including toolchain file sets in BRIX_MINGW_PROCESSOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${BRIX_MINGW_PROCESSOR})

set(BRIX_MINGW_TRIPLE ${BRIX_MINGW_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER   ${BRIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${BRIX_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree (and from prefixes given with
# CMAKE_PREFIX_PATH / CMAKE_FIND_ROOT_PATH, such as a cross-built GoogleTest);
# programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${BRIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No MinGW run-time DLLs at run time: libgcc, libstdc++ and winpthread are linked
# statically into every program and DLL (only Windows' own DLLs are imported).
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static")
endforeach()
