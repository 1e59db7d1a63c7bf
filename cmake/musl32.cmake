# Toolchain file for 32-bit x86 Linux with musl:
#   export MUSL32_ROOT=$(scripts/musl32-setup.sh)
#   cmake --toolchain cmake/musl32.cmake ...
if(NOT EXISTS "$ENV{MUSL32_ROOT}/bin/cc")
  message(FATAL_ERROR "Set MUSL32_ROOT to the directory that scripts/musl32-setup.sh prints.")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER "$ENV{MUSL32_ROOT}/bin/cc")
set(CMAKE_CXX_COMPILER "$ENV{MUSL32_ROOT}/bin/c++")
set(CMAKE_AR "$ENV{MUSL32_ROOT}/bin/ar" CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB "$ENV{MUSL32_ROOT}/bin/ranlib" CACHE FILEPATH "Archive indexer")
set(CMAKE_CROSSCOMPILING_EMULATOR "$ENV{MUSL32_ROOT}/bin/run")

# This machine's own libraries and headers are of no use to the target.
set(CMAKE_FIND_ROOT_PATH "$ENV{MUSL32_ROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ROTABUS_PYTHON_INCLUDE "$ENV{MUSL32_ROOT}/python/include/python3.13")
