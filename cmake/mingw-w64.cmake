# Cross-compiles the Windows console program with MinGW-w64 from Debian's
# packages. BISECTION_WINDOWS_ARCH picks the target: i686 (32-bit x86) or
# x86_64.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BISECTION_WINDOWS_ARCH)
if(NOT BISECTION_WINDOWS_ARCH)
    set(BISECTION_WINDOWS_ARCH x86_64)
endif()

set(CMAKE_SYSTEM_NAME Windows)
if(BISECTION_WINDOWS_ARCH STREQUAL "i686")
    set(CMAKE_SYSTEM_PROCESSOR x86)
else()
    set(CMAKE_SYSTEM_PROCESSOR AMD64)
endif()

set(triplet ${BISECTION_WINDOWS_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The built programs run under Wine where it is installed (tests only): its
# 32-bit loader for i686, its 64-bit one for x86_64, each build with a prefix
# of its own, quiet, and without the .NET and HTML engines it would offer to
# download.
if(BISECTION_WINDOWS_ARCH STREQUAL "i686")
    set(wine_loader /usr/lib/wine/wine)
else()
    set(wine_loader /usr/lib/wine/wine64)
endif()
# wine-run.sh runs again the rare run that Wine ends before the program
# starts, and notes it in wine-reruns.log.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh
    ${CMAKE_BINARY_DIR}/wine-reruns.log
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=" ${wine_loader})
