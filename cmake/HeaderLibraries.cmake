# Header-only libraries from Debian's packages, usable by every build. A cross build must
# not see the host's /usr/include as a whole (its C library would shadow mingw-w64's), so
# each library gets a folder of its own holding one link to its headers' folder, or to its
# one header.
#   tolvane_header_library(<target> <folder or header under /usr/include> <Debian package>)
function(tolvane_header_library target folder package)
    if(TARGET ${target})
        return()
    endif()
    set(headers /usr/include/${folder})
    if(NOT EXISTS ${headers})
        message(FATAL_ERROR "${headers} is missing: install ${package} (scripts/install-deps)")
    endif()
    set(include_dir ${CMAKE_BINARY_DIR}/header-libraries/${target})
    file(MAKE_DIRECTORY ${include_dir})
    file(CREATE_LINK ${headers} ${include_dir}/${folder} SYMBOLIC)
    add_library(${target} INTERFACE)
    target_include_directories(${target} SYSTEM INTERFACE ${include_dir})
endfunction()
