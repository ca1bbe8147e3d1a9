// The HTML page as the program writes it, natively and under Wine alike: the data block
// byte for byte, and around it the page's own style and script, unchanged.

#include "report/output/page/page_assets.h"
#include "report_fixture.h"
#include "sample_images.h"

#include <string_view>

namespace {

std::string_view Asset(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

TEST_F(ReportTest, HtmlPageIsTheSameBytesOnEverySystem) {
    tree.Write("art/ui/a.png", samples::Png(256, 256));
    tree.Write("art/ui/gone.png", samples::Png(8, 8));
    tree.Write("art/b.png", samples::Png(1000, 750));
    tree.Write("before.json", Run({"art", "-f", "json"}).out);
    tree.Remove("art/ui/gone.png");
    tree.Write("art/ui/icons/new & \xC3\xA9.png", samples::Png(64, 32));
    tree.Write("art/b.png", samples::Png(1000, 1000));

    const ProgramResult page = Run({"art", "-f", "html", "--folder-budget", "art/ui=100KB",
                                    "--max-side", "1000", "--baseline", "before.json"});
    EXPECT_EQ(page.exitCode, 1);
    const std::string& html = page.out;
    EXPECT_EQ(html.find('\r'), std::string::npos) << "no line ends converted";
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");

    const std::string open = "<script type=\"application/json\" id=\"data\">";
    const std::size_t start = html.find(open) + open.size();
    ASSERT_GT(start, open.size());
    EXPECT_EQ(
        html.substr(start, html.find("</script>", start) - start),
        R"({"fields":["folder","name","format","width","height","kind","shown","fileBytes","notes","kilobytes"],
"files":[
[0,"b.png",0,1000,1000,0,"2853.393555",45,1,2853.3935546875],
[1,"a.png",0,256,256,0,"187.",45,0],
[2,"new \u0026 é.png",0,64,32,0,"5.84375",45,0]],
"kinds":["texture","sprite","old-model","new-model"],
"formats":["png"],
"notes":["","non-power-of-two"],
"folders":[[-1,"art"],[0,"ui"],[1,"icons"]],
"unreadable":[],
"skipped":0,
"total":[3,3046.2373046875,"3046.237305"],
"byKind":[[3,3046.2373046875,"3046.237305"],[0,0,"0."],[0,0,"0."],[0,0,"0."]],
"budgets":[{"name":"art/ui","measure":"folder","severity":"error","limit":100,"value":192.84375,"text":"folder art/ui 192.8 KB \u003e 100KB","over":true,"folder":1},{"name":"max-side","measure":"max-side","severity":"error","limit":1000,"value":1000,"text":"max-side 1000 px \u003c= 1000 px","over":false,"filesOver":[]}],
"baseline":{"before":2327.227783203125,"after":3046.2373046875,"change":719.009521484375,"added":[2],"removed":[["art/ui/gone.png",0.1826171875]],"changed":[[0,2140.045166015625]]}})");

    using namespace page_assets;
    EXPECT_NE(html.find(std::string("script-src '") + kScriptHash + "'"), std::string::npos);
    EXPECT_NE(html.find(std::string("style-src '") + kStyleHash + "'"), std::string::npos);
    EXPECT_NE(html.find("<style>" + std::string(Asset(kPageStyle, kPageStyleSize)) + "</style>"),
              std::string::npos);
    EXPECT_NE(
        html.find("<script>" + std::string(Asset(kPageScript, kPageScriptSize)) + "</script>"),
        std::string::npos);
}

} // namespace
