# Checks a Windows build without running it: the executable's format must be
# FORMAT (as `file` names it), and it may load only DLLs that every Windows
# has, so that it runs on a bare system.
#
#   -DPROGRAM=path -DFORMAT=text -DOBJDUMP=path
execute_process(COMMAND file -b "${PROGRAM}" OUTPUT_VARIABLE format RESULT_VARIABLE status)
string(FIND "${format}" "${FORMAT}" at)
if(NOT status EQUAL 0 OR NOT at EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} is [${format}], expected [${FORMAT}]")
endif()

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll MATCHES "^(kernel32|msvcrt|user32|advapi32|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\\.dll$")
        message(FATAL_ERROR "${PROGRAM} needs ${dll}, which a bare Windows lacks")
    endif()
endforeach()
