# Run by CPack before it makes a package: the files staged for it must hold the explorer page,
# which the README and both manual pages say the package holds.
file(GLOB_RECURSE staged_pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*explorer.html")
if(NOT staged_pages)
    message(FATAL_ERROR
        "The package would lack explorer.html, the explorer page: it is built by the web "
        "preset (cmake --workflow --preset web, with Emscripten). Make the package with its "
        "workflow preset (package-deb, package-win32, package-win64), which builds the page "
        "first.")
endif()
