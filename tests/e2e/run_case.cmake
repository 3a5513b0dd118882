# Runs the program once on an input file and checks what a user would see:
# the exact standard output, one `bisection: ` line on standard error when
# the status is not 0, and the exit status.
#
#   -DPROGRAM=path -DINPUT=file -DEXPECTED_STDOUT=text -DEXPECTED_STATUS=n
#   [-DEXPECTED_STDERR=file] [-DEMULATOR=command] [-DHOLD_PROMPT=text]
#
# EXPECTED_STDERR names a file holding the exact standard error.
#
# HOLD_PROMPT is for Windows builds, whose console hold ("pause") writes its
# prompt to standard output: the output is compared up to that prompt, with
# CR LF taken as a newline.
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
if(HOLD_PROMPT)
    string(REPLACE "\r\n" "\n" out "${out}")
    string(FIND "${out}" "${HOLD_PROMPT}" hold)
    if(hold LESS 0)
        string(APPEND failures "no console hold [${HOLD_PROMPT}] in [${out}]\n")
    else()
        string(SUBSTRING "${out}" 0 ${hold} out)
    endif()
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
