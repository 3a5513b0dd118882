# Runs the program once on an input file and checks what a user would see:
# the exact standard output, one `bisection: ` line on standard error when
# the status is not 0, and the exit status.
#
#   -DPROGRAM=path -DINPUT=file -DEXPECTED_STDOUT=text -DEXPECTED_STATUS=n
#   [-DEXPECTED_STDERR=file] [-DEMULATOR=command]
#
# EXPECTED_STDERR names a file holding the exact standard error.
#
# Under an emulator (Windows builds under Wine) CR LF is taken as a newline.
# With its input from a file the program holds no console, so the output
# must be the result alone, with no prompt after it.
separate_arguments(emulator NATIVE_COMMAND "${EMULATOR}")
execute_process(
    COMMAND ${emulator} "${PROGRAM}"
    INPUT_FILE "${INPUT}"
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status
    TIMEOUT 120)

string(REPLACE "\\n" "\n" expected "${EXPECTED_STDOUT}")
set(failures "")
if(EMULATOR)
    string(REPLACE "\r\n" "\n" out "${out}")
    string(REPLACE "\r\n" "\n" err "${err}")
endif()

if(NOT status STREQUAL EXPECTED_STATUS)
    string(APPEND failures "exit status ${status}, expected ${EXPECTED_STATUS}\n")
endif()
if(NOT out STREQUAL expected)
    string(APPEND failures "standard output [${out}], expected [${expected}]\n")
endif()
if(NOT EXPECTED_STATUS STREQUAL "0" AND NOT err MATCHES "^bisection: [^\n]+\n$")
    string(APPEND failures "standard error [${err}] is not one `bisection: ` line\n")
endif()
if(EXPECTED_STATUS STREQUAL "0" AND NOT err STREQUAL "")
    string(APPEND failures "unexpected standard error [${err}]\n")
endif()
if(EXPECTED_STDERR)
    file(READ "${EXPECTED_STDERR}" expected_err)
    if(NOT err STREQUAL expected_err)
        string(APPEND failures "standard error [${err}], expected [${expected_err}]\n")
    endif()
endif()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
