#include "report/output/page/html_writer.h"

#include "report/output/page/page_assets.h"
#include "report/output/page/page_data.h"

#include <string_view>

namespace {

std::string_view Asset(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

} // namespace

void WriteHtml(const ReportData& data, TextOutput& out) {
    using namespace page_assets;
    // The template's markers, each replaced by what the page needs there.
    std::string_view rest = Asset(kPageTemplate, kPageTemplateSize);
    while (!rest.empty()) {
        const std::size_t marker = rest.find('@');
        out.Append(rest.substr(0, marker));
        if (marker == std::string_view::npos)
            break;
        const std::size_t end = rest.find('@', marker + 1);
        const std::string_view name = rest.substr(marker + 1, end - marker - 1);
        if (name == "STYLE_HASH")
            out.Append(kStyleHash);
        else if (name == "SCRIPT_HASH")
            out.Append(kScriptHash);
        else if (name == "STYLE")
            out.Append(Asset(kPageStyle, kPageStyleSize));
        else if (name == "SCRIPT")
            out.Append(Asset(kPageScript, kPageScriptSize));
        else if (name == "DATA")
            WritePageData(data, out);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}
