#include "report/output/json_string.h"

#include "report/text/shown_name.h"
#include "report/text/utf8.h"

namespace {

std::string Quoted(std::string_view text, bool inScript) {
    static const char kHex[] = "0123456789abcdef";
    const std::string invalidReplaced = IsValidUtf8(text) ? std::string() : ValidUtf8(text);
    const std::string_view valid = invalidReplaced.empty() ? text : invalidReplaced;
    std::string json = "\"";
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (!inScript && (c == '\n' || c == '\r' || c == '\t')) {
            json += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (byte < 0x20 || (inScript && (c == '<' || c == '>' || c == '&')) ||
                   StartsAzureCommand(valid, i)) {
            json += "\\u00";
            json += kHex[byte >> 4];
            json += kHex[byte & 0xF];
        } else if (inScript && byte == 0xE2 && i + 2 < valid.size() && valid[i + 1] == '\x80' &&
                   (valid[i + 2] == '\xA8' || valid[i + 2] == '\xA9')) {
            json += valid[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

} // namespace

std::string JsonString(std::string_view text) {
    return Quoted(text, false);
}

std::string ScriptSafeJsonString(std::string_view text) {
    return Quoted(text, true);
}

std::string WithoutAzureCommands(std::string json) {
    for (std::size_t at = json.find('#'); at != std::string::npos; at = json.find('#', at + 1)) {
        if (StartsAzureCommand(json, at))
            json.replace(at, 1, "\\u0023");
    }
    return json;
}
