# GoogleTest cross-built from Debian's sources, and test executables run under Wine.
set(TOLVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${TOLVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_library(GTest::gtest ALIAS gtest)
add_library(GTest::gtest_main ALIAS gtest_main)

set(TOLVANE_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/wine-run)

# Registers a GoogleTest executable with CTest as one entry, run under Wine.
function(tolvane_add_gtest target)
    if(TOLVANE_RUN_TESTS)
        add_test(NAME ${target} COMMAND ${TOLVANE_WINE_RUN} $<TARGET_FILE:${target}>)
    endif()
endfunction()
