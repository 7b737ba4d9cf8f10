# Cross build for Windows with Debian's MinGW-w64 compilers (x86_64, posix threads).
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-x86_64.cmake \
#         -DQDLGEN_EXECUTABLE=<native build>/bin/qdlgen
set(BRIX_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
