# Options shared by every target of the project.
#
# Floating point means what the source says on every target: IEEE doubles in SSE2
# registers (never x87 extended precision), no fused multiply-add contraction and no
# fast-math. The estimate's results depend on this to the last bit.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(-ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
    add_compile_options(-msse2 -mfpmath=sse)
endif()

# Warnings as errors for the project's own code; third-party code added later with
# add_subdirectory gets its own flags.
set(TOLVANE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Wnon-virtual-dtor -Werror)

# TOLVANE_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer for every target,
# failing on the first report. GCC's flow analysis warns falsely about the standard
# library's own code once the sanitizers instrument it, so that one warning stays off there.
if(TOLVANE_SANITIZE)
    set(TOLVANE_SANITIZER_FLAGS -O1 -fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_compile_options(${TOLVANE_SANITIZER_FLAGS})
    add_link_options(-fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        list(APPEND TOLVANE_WARNINGS -Wno-maybe-uninitialized)
    endif()
endif()

# The hardening Debian builds its packages with (dpkg-buildflags), which lintian looks for
# in the packaged program: fortified string functions, stack protector, PIE, read-only
# relocations bound at start. Not under the sanitizers, whose -O1 and runtime are their own.
if(NOT WIN32 AND NOT TOLVANE_SANITIZE)
    # Fortifying needs the optimiser: a Debug build would only get glibc's warning.
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2> -fstack-protector-strong)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
endif()

function(tolvane_target_warnings target)
    target_compile_options(${target} PRIVATE ${TOLVANE_WARNINGS})
endfunction()
