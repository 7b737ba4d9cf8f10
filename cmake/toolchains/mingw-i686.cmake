# Cross build for Windows with Debian's MinGW-w64 compilers (i686, posix threads).
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-i686.cmake \
#         -DQDLGEN_EXECUTABLE=<native build>/bin/qdlgen
set(BRIX_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
