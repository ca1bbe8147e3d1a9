# Runs make_icon on a malformed source: it must exit with status 1, say EXPECTED on stderr
# and leave no output file behind.
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${MAKE_ICON} ${SOURCE} ${OUTPUT}
    RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "expected exit status 1, got '${status}'; stderr: ${message}")
endif()
string(FIND "${message}" "${EXPECTED}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "stderr lacks '${EXPECTED}': ${message}")
endif()
if(EXISTS ${OUTPUT})
    message(FATAL_ERROR "a rejected source still wrote ${OUTPUT}")
endif()
