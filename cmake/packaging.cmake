# Packages, with CPack: a Debian package on Linux, a zip on Windows. The
# install rules in src/app and doc say what goes in them.
set(CPACK_PACKAGE_NAME bisection)
set(CPACK_PACKAGE_CONTACT "${BISECTION_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solve a·x² + b·x + c = cos(d·x) on an interval by bisection")
set(CPACK_STRIP_FILES ON)

# The explorer page, built by the web preset (Emscripten, a build of its own), goes in beside
# the programs wherever it has been built; CI builds it first and checks that it is there.
set(BISECTION_EXPLORER ${PROJECT_SOURCE_DIR}/build/web/explorer.html CACHE FILEPATH
    "The explorer page to install, as the web preset builds it")
if(WIN32)
    install(FILES ${BISECTION_EXPLORER} DESTINATION . COMPONENT program OPTIONAL)
else()
    install(FILES ${BISECTION_EXPLORER} DESTINATION ${CMAKE_INSTALL_DATADIR}/bisection
            COMPONENT program OPTIONAL)
endif()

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
