# Writes the picture of x² = cos x on [−2, 2] with the built program, to
# standard output, and compares it byte for byte with the one kept under
# doc/ (from which the README's PNG is rendered): every build, Windows ones
# under their emulator, must write exactly that file.
#
#   -DPROGRAM=path -DREFERENCE=file -DOUTPUT=file [-DEMULATOR=command]
separate_arguments(emulator NATIVE_COMMAND "${EMULATOR}")
file(REMOVE "${OUTPUT}")
execute_process(
    COMMAND ${emulator} "${PROGRAM}" -p - 1 0 0 1 1e-6 -2 2
    INPUT_FILE /dev/null
    OUTPUT_FILE "${OUTPUT}"
    RESULT_VARIABLE status
    TIMEOUT 120)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "exit status ${status}, expected 0")
endif()
file(SHA256 "${OUTPUT}" written)
file(SHA256 "${REFERENCE}" kept)
if(NOT written STREQUAL kept)
    message(FATAL_ERROR "${OUTPUT} differs from ${REFERENCE}")
endif()
