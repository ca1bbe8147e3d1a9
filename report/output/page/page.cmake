# The report as one self-contained HTML page, part of the report library (included by
# report/CMakeLists.txt, which must generate the header it compiles). Its style,
# script and template are files of their own, embedded at build time with d3-hierarchy
# from Debian's node-d3-hierarchy, so that the program stays one file.
set(TOLVANE_D3_HIERARCHY /usr/share/nodejs/d3-hierarchy/dist/d3-hierarchy.min.js)
if(NOT EXISTS ${TOLVANE_D3_HIERARCHY})
    message(FATAL_ERROR
        "${TOLVANE_D3_HIERARCHY} is missing: install node-d3-hierarchy (scripts/install-deps)")
endif()

set(page_style ${CMAKE_CURRENT_LIST_DIR}/page.css)
set(page_scripts
    ${CMAKE_CURRENT_LIST_DIR}/d3-hierarchy-license.js
    ${TOLVANE_D3_HIERARCHY}
    ${CMAKE_CURRENT_LIST_DIR}/page.js)
set(page_template ${CMAKE_CURRENT_LIST_DIR}/page.html)
set(page_assets_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(page_assets_header ${page_assets_dir}/report/output/page/page_assets.h)
file(MAKE_DIRECTORY ${page_assets_dir}/report/output/page)
add_custom_command(
    OUTPUT ${page_assets_header}
    COMMAND ${CMAKE_COMMAND} -DSTYLE=${page_style} "-DSCRIPTS=${page_scripts}"
            -DTEMPLATE=${page_template} -DOUTPUT=${page_assets_header}
            -P ${CMAKE_CURRENT_LIST_DIR}/embed_assets.cmake
    DEPENDS ${page_style} ${page_scripts} ${page_template}
            ${CMAKE_CURRENT_LIST_DIR}/embed_assets.cmake
    COMMENT "Embedding the HTML page's assets"
    VERBATIM)

target_sources(report PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/html_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_data.cpp
    ${page_assets_header})
target_include_directories(report PRIVATE ${page_assets_dir})
