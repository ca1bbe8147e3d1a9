# The project's version, written once in project() at the top of the root CMakeLists.txt,
# as the programs read it, and the commit the sources are checked out at, when they are a
# git checkout of their own (a tarball's build names none).
#
# Both go into headers under the build dir, rewritten only when their text changes: the
# version record of the calculator reads tolvane_version.h, --version reads both. The commit
# is found when configuring, and a change of the checkout's HEAD makes the next build
# configure again, so that a build with nothing new to do does nothing.

set(TOLVANE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

set(tweak ${PROJECT_VERSION_TWEAK})
if(tweak STREQUAL "")
    set(tweak 0)
endif()
set(patch ${PROJECT_VERSION_PATCH})
if(patch STREQUAL "")
    set(patch 0)
endif()
file(CONFIGURE OUTPUT ${TOLVANE_GENERATED_DIR}/tolvane_version.h CONTENT [=[
#ifndef TOLVANE_VERSION_H
#define TOLVANE_VERSION_H
// Made by cmake/Version.cmake from the project's version.
#define TOLVANE_VERSION_MAJOR @PROJECT_VERSION_MAJOR@
#define TOLVANE_VERSION_MINOR @PROJECT_VERSION_MINOR@
#define TOLVANE_VERSION_PATCH @patch@
#define TOLVANE_VERSION_TWEAK @tweak@
#define TOLVANE_VERSION "@PROJECT_VERSION@"
// As the version record has always written it: "1, 0, 0, 1".
#define TOLVANE_VERSION_COMMAS "@PROJECT_VERSION_MAJOR@, @PROJECT_VERSION_MINOR@, @patch@, @tweak@"
#endif
]=] @ONLY)

set(TOLVANE_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE toplevel OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE not_a_checkout ERROR_QUIET)
    # Sources unpacked inside some other checkout are not that checkout's commit.
    if(NOT not_a_checkout)
        file(REAL_PATH "${toplevel}" toplevel)
        file(REAL_PATH "${PROJECT_SOURCE_DIR}" source_dir)
    endif()
    if(NOT not_a_checkout AND toplevel STREQUAL source_dir)
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=7 HEAD
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE TOLVANE_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        # What moves when HEAD does: HEAD itself, the branch it names, the packed refs.
        execute_process(COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        set(git_paths)
        foreach(path HEAD packed-refs ${branch})
            list(APPEND git_paths --git-path ${path})
        endforeach()
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute ${git_paths}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        string(REPLACE "\n" ";" files "${files}")
        foreach(file IN LISTS files)
            # A file that does not exist would make every build configure again.
            if(EXISTS ${file})
                set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
                    CMAKE_CONFIGURE_DEPENDS ${file})
            endif()
        endforeach()
    endif()
endif()
file(CONFIGURE OUTPUT ${TOLVANE_GENERATED_DIR}/tolvane_commit.h CONTENT [=[
#ifndef TOLVANE_COMMIT_H
#define TOLVANE_COMMIT_H
// Made by cmake/Version.cmake: the commit the sources were checked out at, or "".
#define TOLVANE_COMMIT "@TOLVANE_COMMIT@"
#endif
]=] @ONLY)
