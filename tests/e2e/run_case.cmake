# Runs a program once and checks what a user would see: the exact standard
# output, the exit status, and on standard error nothing after a success (but
# bisection-roots' notes) and only the program's own lines after a failure
# (`bisection`: exactly one).
#
#   -DPROGRAM=path -DEXPECTED_STDOUT=text -DEXPECTED_STATUS=n
#   [-DARGS=word;word...] [-DINPUT=file] [-DEXPECTED_STDERR=file]
#   [-DEMULATOR=command]
#
# INPUT defaults to an empty input. EXPECTED_STDERR names a file holding the
# exact standard error.
#
# Under an emulator (Windows builds under Wine) CR LF is taken as a newline.
# With its input from a file the program holds no console, so the output
# must be the result alone, with no prompt after it.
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

string(REPLACE "\\n" "\n" expected "${EXPECTED_STDOUT}")
if(EMULATOR)
    string(REPLACE "\r\n" "\n" out "${out}")
    string(REPLACE "\r\n" "\n" err "${err}")
endif()

get_filename_component(name "${PROGRAM}" NAME_WE)
if(name STREQUAL "bisection")
    set(own_lines "^bisection: [^\n]+\n$")
else()
    set(own_lines "^((${name}: |Try '${name} --help'\\.)[^\n]*\n)+$")
endif()

set(failures "")
if(NOT status STREQUAL EXPECTED_STATUS)
    string(APPEND failures "exit status ${status}, expected ${EXPECTED_STATUS}\n")
endif()
if(NOT out STREQUAL expected)
    string(APPEND failures "standard output [${out}], expected [${expected}]\n")
endif()
if(NOT EXPECTED_STATUS STREQUAL "0" AND NOT err MATCHES "${own_lines}")
    string(APPEND failures "standard error [${err}] is not the lines of ${name} alone\n")
endif()
if(NOT name STREQUAL "bisection")
    string(REGEX REPLACE "(^|\n)${name}: note: [^\n]*\n" "\\1" err_but_notes "${err}")
else()
    set(err_but_notes "${err}")
endif()
if(EXPECTED_STATUS STREQUAL "0" AND NOT err_but_notes STREQUAL "")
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
