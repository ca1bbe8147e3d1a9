# GoogleTest cross-built from Debian's sources, and test executables run under Wine.
#
# Every Windows suite runs inside one Wine session per CTest run: a setup test prepares a
# private prefix under the build dir (created once, reused afterwards), starts a virtual X
# display of its own and a persistent wineserver; a cleanup test stops both. The suites
# never see the user's display and Wine never stops to ask a question.
set(TOLVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${TOLVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()

set(TOLVANE_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/wine-run)
set(TOLVANE_WINE_HOME ${CMAKE_BINARY_DIR}/wine)

if(TOLVANE_RUN_TESTS)
    add_test(NAME wine_session_start COMMAND ${TOLVANE_WINE_RUN} start --virtual-display)
    add_test(NAME wine_session_stop COMMAND ${TOLVANE_WINE_RUN} stop)
    set_tests_properties(wine_session_start PROPERTIES
        FIXTURES_SETUP wine_session
        ENVIRONMENT TOLVANE_WINE_HOME=${TOLVANE_WINE_HOME}
        # Creating the prefix the first time takes Wine a while.
        TIMEOUT 300)
    set_tests_properties(wine_session_stop PROPERTIES
        FIXTURES_CLEANUP wine_session
        ENVIRONMENT TOLVANE_WINE_HOME=${TOLVANE_WINE_HOME}
        TIMEOUT 60)
endif()

# Registers a GoogleTest executable with CTest as one entry, run under Wine in the session.
#   tolvane_add_gtest(target [TIMEOUT seconds] [ENVIRONMENT NAME=value...])
# ENVIRONMENT reaches the Windows program (Wine passes the environment on), e.g. the path
# of a program under test as $<TARGET_FILE:...>.
function(tolvane_add_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TIMEOUT" "ENVIRONMENT")
    if(NOT TOLVANE_RUN_TESTS)
        return()
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()
    add_test(NAME ${target} COMMAND ${TOLVANE_WINE_RUN} $<TARGET_FILE:${target}>)
    set(environment TOLVANE_WINE_HOME=${TOLVANE_WINE_HOME} ${ARG_ENVIRONMENT})
    set_tests_properties(${target} PROPERTIES
        FIXTURES_REQUIRED wine_session
        ENVIRONMENT "${environment}"
        TIMEOUT ${ARG_TIMEOUT})
endfunction()
