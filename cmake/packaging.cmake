# Packages, with CPack: a Debian package on Linux, a zip on Windows. The
# install rules in src/app and doc say what goes in them.
set(CPACK_PACKAGE_NAME bisection)
set(CPACK_PACKAGE_CONTACT "${BISECTION_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solve a·x² + b·x + c = cos(d·x) on an interval by bisection")
set(CPACK_STRIP_FILES ON)

# The explorer page, built by the web preset (Emscripten, a build of its own), goes in beside
# the programs. A package preset (BISECTION_PACKAGE) builds it first, through the web preset,
# and stops where Emscripten is missing; any other build installs it where it has been built,
# and a package made from such a build is refused without it (below).
option(BISECTION_PACKAGE "Build the explorer page with the web preset, for a package that holds it"
       OFF)
set(BISECTION_EXPLORER ${PROJECT_SOURCE_DIR}/build/web/explorer.html CACHE FILEPATH
    "The explorer page to install, as the web preset builds it")
set(explorer_optional OPTIONAL)
if(BISECTION_PACKAGE)
    set(emscripten_toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
    find_program(BISECTION_EMCC emcc)
    if(NOT BISECTION_EMCC OR NOT EXISTS ${emscripten_toolchain})
        message(FATAL_ERROR
            "The package holds the explorer page, which the web preset builds with Emscripten, "
            "and Emscripten is missing (no emcc on the PATH, or no ${emscripten_toolchain}). "
            "On Debian: apt-get install emscripten.")
    endif()
    add_custom_target(explorer_page ALL
        COMMAND ${CMAKE_COMMAND} --preset web
        COMMAND ${CMAKE_COMMAND} --build --preset web --target explorer
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        BYPRODUCTS ${BISECTION_EXPLORER}
        COMMENT "Building the explorer page with the web preset (Emscripten)"
        USES_TERMINAL)
    set(explorer_optional "")
endif()
if(WIN32)
    install(FILES ${BISECTION_EXPLORER} DESTINATION . COMPONENT program ${explorer_optional})
else()
    install(FILES ${BISECTION_EXPLORER} DESTINATION ${CMAKE_INSTALL_DATADIR}/bisection
            COMPONENT program ${explorer_optional})
endif()
# Whatever the build, a package without the page is refused, saying what is missing.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_holds_explorer.cmake)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    # CPack names every MinGW build win32 by itself.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(CPACK_SYSTEM_NAME win64)
    else()
        set(CPACK_SYSTEM_NAME win32)
    endif()
    set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_COMPONENTS_ALL program)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    # The Debian forms of the manual page and licence stand in for the
    # plain ones.
    set(CPACK_COMPONENTS_ALL program debian)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_SECTION math)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # CPack puts the summary above it.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"The program reads seven numbers (the coefficients a, b, c and d, a tolerance
and the two ends of an interval) and prints, with five decimals, a root of
a·x² + b·x + c − cos(d·x) in the interval, found by bisection. It reports
every failure in one line on standard error with a documented exit status.
.
bisection-roots prints every root in the interval instead, with a proof
that none is missed.")
endif()

include(CPack)
