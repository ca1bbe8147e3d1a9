# GoogleTest for every test suite, and tolvane_add_gtest, which registers a suite with CTest.
#
# Natively GoogleTest is Debian's installed package and each suite runs directly. The
# Windows builds compile GoogleTest from Debian's sources with the cross compiler and run
# each suite through the toolchain's cross-compiling emulator, scripts/wine-run, inside one
# Wine session per CTest run: a setup test prepares a private prefix under the build dir
# (created once, reused afterwards), starts a virtual X display of its own and a persistent
# wineserver; a cleanup test stops both. The suites never see the user's display and Wine
# never stops to ask a question.

if(CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(${TOLVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
        EXCLUDE_FROM_ALL)
    # Newer GoogleTest sources name their targets so themselves.
    if(NOT TARGET GTest::gtest)
        add_library(GTest::gtest ALIAS gtest)
        add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

if(CMAKE_CROSSCOMPILING AND TOLVANE_RUN_TESTS)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        message(FATAL_ERROR "The toolchain names no emulator to run this build's programs "
            "here: configure with -DTOLVANE_RUN_TESTS=OFF to build the suites only.")
    endif()
    set(TOLVANE_WINE_HOME ${CMAKE_BINARY_DIR}/wine)
    add_test(NAME wine_session_start
        COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} start --virtual-display)
    add_test(NAME wine_session_stop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} stop)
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

# Registers a GoogleTest executable with CTest.
#   tolvane_add_gtest(target [TEST_PREFIX prefix] [ENVIRONMENT NAME=value...])
# ENVIRONMENT reaches the test program (under Wine too: Wine passes the environment on),
# e.g. the path of a program under test as $<TARGET_FILE:...>.
#
# A native suite gets one CTest entry per test case. A Windows suite is one entry, run by
# the emulator inside the Wine session: listing its cases would mean running Wine while
# building, outside any session.
function(tolvane_add_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TEST_PREFIX" "ENVIRONMENT")
    if(NOT TOLVANE_RUN_TESTS)
        return()
    endif()
    if(CMAKE_CROSSCOMPILING)
        set(name ${ARG_TEST_PREFIX}${target})
        add_test(NAME ${name} COMMAND ${target})
        set(environment TOLVANE_WINE_HOME=${TOLVANE_WINE_HOME} ${ARG_ENVIRONMENT})
        set_tests_properties(${name} PROPERTIES
            FIXTURES_REQUIRED wine_session
            ENVIRONMENT "${environment}"
            TIMEOUT 600)
    elseif(ARG_ENVIRONMENT)
        gtest_discover_tests(${target} TEST_PREFIX "${ARG_TEST_PREFIX}" DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    else()
        gtest_discover_tests(${target} TEST_PREFIX "${ARG_TEST_PREFIX}" DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
