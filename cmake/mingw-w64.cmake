# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix-thread compilers, so that
# std::thread and std::mutex work), linked statically: the program is one .exe with no DLL of the
# compiler's beside it. The `windows` preset adds the emulator that runs its tests under Wine:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#     -DCMAKE_CROSSCOMPILING_EMULATOR=$PWD/tests/wine/wine-run.sh
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NUMBERLIST_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NUMBERLIST_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NUMBERLIST_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NUMBERLIST_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${NUMBERLIST_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${NUMBERLIST_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP ${NUMBERLIST_MINGW_TRIPLET}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${NUMBERLIST_MINGW_TRIPLET}-objdump CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${NUMBERLIST_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No runtime DLL of the compiler's: libgcc, libstdc++ and winpthread go into each executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
