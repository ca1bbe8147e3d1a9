# Windows i686: compiled and linked only; 32-bit programs cannot run on this kernel.
# cmake/CompilerOptions.cmake keeps doubles in SSE2 registers on this processor.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TOLVANE_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
