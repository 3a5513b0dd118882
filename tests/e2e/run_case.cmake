# Runs the program once on an input file and checks what a user would see:
# the exact standard output, one `bisection: ` line on standard error when
# the status is not 0, and the exit status.
#
#   -DPROGRAM=path -DINPUT=file -DEXPECTED_STDOUT=text -DEXPECTED_STATUS=n
#   [-DEMULATOR=command] [-DFIRST_LINE_ONLY=ON]
#
# FIRST_LINE_ONLY compares only the first output line with its CR LF taken
# as a newline, for programs whose console hold writes to standard output.
separate_arguments(emulator NATIVE_COMMAND "${EMULATOR}")
execute_process(
    COMMAND ${emulator} "${PROGRAM}"
    INPUT_FILE "${INPUT}"
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status
    TIMEOUT 120)

string(REPLACE "\\n" "\n" expected "${EXPECTED_STDOUT}")
if(FIRST_LINE_ONLY)
    string(REPLACE "\r\n" "\n" out "${out}")
    string(FIND "${out}" "\n" end)
    if(end GREATER_EQUAL 0)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${out}" 0 ${end} out)
    endif()
endif()

set(failures "")
if(NOT status STREQUAL EXPECTED_STATUS)
    string(APPEND failures "exit status ${status}, expected ${EXPECTED_STATUS}\n")
endif()
if(NOT out STREQUAL expected)
    string(APPEND failures "standard output [${out}], expected [${expected}]\n")
endif()
if(NOT EXPECTED_STATUS STREQUAL "0" AND NOT err MATCHES "^bisection: [^\n]+\n")
    string(APPEND failures "standard error [${err}] is not one `bisection: ` line\n")
endif()
if(EXPECTED_STATUS STREQUAL "0" AND NOT FIRST_LINE_ONLY AND NOT err STREQUAL "")
    string(APPEND failures "unexpected standard error [${err}]\n")
endif()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
