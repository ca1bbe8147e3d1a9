# Rebuilds the icon from its source and fails if the committed .ico differs.
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${MAKE_ICON} ${SOURCE} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "make_icon failed on ${SOURCE}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${COMMITTED} is out of date with ${SOURCE}; regenerate it with\n"
        "  make_icon ${SOURCE} ${COMMITTED}")
endif()
