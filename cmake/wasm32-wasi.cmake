# Cross build for WebAssembly with Debian's clang 14, lld and wasi-libc: the
# web page's module, and the tests of the code that needs no OS, which run on
# this machine under Node's WASI through tools/wasi_run.mjs.
# CMake 3.25 knows no WASI platform; nothing here needs more than Generic.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)

# WebAssembly as built here has no exception handling: build with -fno-exceptions.
# Bulk memory makes memcpy, memmove and memset single instructions, which
# web/module_memory.cpp's own versions of them are.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -mbulk-memory")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../tools/wasi_run.mjs)
