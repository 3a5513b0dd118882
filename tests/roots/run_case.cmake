# Runs bisection-roots once and checks what a user sees: the exact standard output (CR LF read
# as a newline), the exit status, and only the program's own lines on standard error.
#
#   -DPROGRAM=path -DARGS=word;word... [-DINPUT=file] -DEXPECTED_STDOUT=text
#   -DEXPECTED_STATUS=n [-DEMULATOR=command]
separate_arguments(emulator NATIVE_COMMAND "${EMULATOR}")
if(NOT INPUT)
    set(INPUT /dev/null)
endif()
execute_process(
    COMMAND ${emulator} "${PROGRAM}" ${ARGS}
    INPUT_FILE "${INPUT}"
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status
    TIMEOUT 120)
string(REPLACE "\r\n" "\n" out "${out}")
string(REPLACE "\r\n" "\n" err "${err}")
string(REPLACE "\\n" "\n" expected "${EXPECTED_STDOUT}")

set(failures "")
if(NOT status STREQUAL EXPECTED_STATUS)
    string(APPEND failures "exit status ${status}, expected ${EXPECTED_STATUS}\n")
endif()
if(NOT out STREQUAL expected)
    string(APPEND failures "standard output [${out}], expected [${expected}]\n")
endif()
if(NOT err MATCHES "^((bisection-roots: |Try 'bisection-roots --help'\\.)[^\n]*\n)*$")
    string(APPEND failures "standard error [${err}] holds lines not of bisection-roots\n")
endif()
if(EXPECTED_STATUS STREQUAL "0" AND NOT err STREQUAL "")
    string(APPEND failures "unexpected standard error [${err}]\n")
endif()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
