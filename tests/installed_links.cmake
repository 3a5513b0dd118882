# Installs the build under a scratch prefix and checks that every relative
# link of the installed README names a file that was installed with it.
#
#   -DBUILD=dir -DPREFIX=dir
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
file(GLOB_RECURSE readme "${PREFIX}/*/README.md")
list(LENGTH readme count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one installed README.md, found: ${readme}")
endif()
get_filename_component(folder "${readme}" DIRECTORY)
file(READ "${readme}" text)
# Square brackets would group a CMake list's items: each "](" becomes a marker first.
string(REPLACE "](" "<link>(" text "${text}")
string(REGEX MATCHALL "<link>\\([^)#:]+\\)" links "${text}")
set(missing "")
foreach(link IN LISTS links)
    string(REGEX REPLACE "^<link>\\((.*)\\)$" "\\1" target "${link}")
    if(NOT EXISTS "${folder}/${target}")
        list(APPEND missing "${target}")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
if(missing)
    message(FATAL_ERROR "the installed README links files not installed: ${missing}")
endif()
