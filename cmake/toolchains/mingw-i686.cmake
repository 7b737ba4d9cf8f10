# Cross build for Windows with Debian's MinGW-w64 compilers (i686, posix threads).
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-i686.cmake \
#         -DQDLGEN_EXECUTABLE=<native build>/bin/qdlgen
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(BRIX_MINGW_TRIPLE i686-w64-mingw32)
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
