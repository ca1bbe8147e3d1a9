# Turns the page's assets into a C++ header of byte arrays, with the SHA-256 of the script
# and the style in base64, as the page's Content-Security-Policy names them. Run as
#   cmake -DSTYLE=... -DSCRIPTS="a.js;b.js" -DTEMPLATE=... -DOUTPUT=... -P embed_assets.cmake
# The script is the SCRIPTS joined with a newline; so is the header's copy of it.

function(read_text path out)
    file(READ "${path}" text)
    if(text MATCHES "</[sS][cC][rR][iI][pP][tT]|</[sS][tT][yY][lL][eE]|<!--")
        message(FATAL_ERROR "${path} holds a sequence that would end its HTML element early")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The base64 of the SHA-256 digest of text.
function(sha256_base64 text out)
    string(SHA256 hex "${text}")
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(result "")
    # 32 bytes: ten groups of three bytes, then two bytes and one '='.
    foreach(start RANGE 0 54 6)
        string(SUBSTRING "${hex}" ${start} 6 group)
        math(EXPR bits "0x${group}")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${bits} >> ${shift}) & 63")
            string(SUBSTRING "${alphabet}" ${index} 1 char)
            string(APPEND result "${char}")
        endforeach()
    endforeach()
    string(SUBSTRING "${hex}" 60 4 group)
    math(EXPR bits "0x${group} << 2")
    foreach(shift 12 6 0)
        math(EXPR index "(${bits} >> ${shift}) & 63")
        string(SUBSTRING "${alphabet}" ${index} 1 char)
        string(APPEND result "${char}")
    endforeach()
    set(${out} "${result}=" PARENT_SCOPE)
endfunction()

# "const char name[] = {0x..,...,0};" and its length without the final zero.
function(byte_array name text out)
    string(LENGTH "${text}" length)
    string(HEX "${text}" hex)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
    set(${out} "constexpr unsigned char ${name}[] = {\n    ${bytes}0};\nconstexpr std::size_t ${name}Size = ${length};\n" PARENT_SCOPE)
endfunction()

read_text("${STYLE}" style)
set(script "")
foreach(part IN LISTS SCRIPTS)
    read_text("${part}" text)
    string(APPEND script "${text}\n")
endforeach()
file(READ "${TEMPLATE}" template)

sha256_base64("${style}" style_hash)
sha256_base64("${script}" script_hash)
byte_array(kPageStyle "${style}" style_array)
byte_array(kPageScript "${script}" script_array)
byte_array(kPageTemplate "${template}" template_array)

set(header "// Made by report/output/page/embed_assets.cmake from the page's assets; do not edit.
#include <cstddef>
namespace page_assets {
${style_array}${script_array}${template_array}constexpr char kStyleHash[] = \"sha256-${style_hash}\";
constexpr char kScriptHash[] = \"sha256-${script_hash}\";
} // namespace page_assets
")
file(WRITE "${OUTPUT}.new" "${header}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
