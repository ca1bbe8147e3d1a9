// What looking for identical files costs (--duplicates): a run over 100,000 image files of
// which 1% are copies of others, with --duplicates, against the same run without it, as the
// ratio of their medians taken in turns. The target is at most 1.5. Run by hand:
//   build/native/bench/report/report_duplicates_bench [--files N] [--repeats R]

#include "bench_options.h"
#include "child_process.h"
#include "runs_in_turns.h"
#include "sample_images.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {} // namespace

int main(int argc, char** argv) {
    const std::size_t files = OptionValue(argc, argv, "--files", 100000);
    const std::size_t repeats = OptionValue(argc, argv, "--repeats", 11);
    const std::size_t copies = files / 100;
    const std::string tree =
        std::string(TOLVANE_BENCH_DIR) + "/duplicates-tree-" + std::to_string(files);
    const std::string report = TOLVANE_REPORT_PROGRAM;

    // Made anew each time. Every original has a size in pixels of its own, so that no two
    // are alike, and a length of one of a thousand, as images of a project vary; the copies
    // are spread over them.
    std::printf("Making %zu image files in %s, %zu of them copies\n", files, tree.c_str(), copies);
    std::filesystem::remove_all(tree);
    std::vector<std::string> originals;
    for (std::size_t i = 0; i + copies < files; ++i) {
        const std::string folder = tree + "/art/" + std::to_string(i / 100);
        if (i % 100 == 0)
            std::filesystem::create_directories(folder);
        originals.push_back(folder + "/" + std::to_string(i) + ".png");
        std::ofstream out(originals.back(), std::ios::binary);
        out << samples::Png(static_cast<std::uint32_t>(16 + i % 1000),
                            static_cast<std::uint32_t>(16 + i / 1000))
            << std::string(i % 1000, '\0');
    }
    std::filesystem::create_directories(tree + "/copies");
    for (std::size_t i = 0; i < copies; ++i)
        std::filesystem::copy_file(originals[i * originals.size() / copies],
                                   tree + "/copies/" + std::to_string(i) + ".png");

    const std::vector<std::string> plain = {report, "-q", "-f", "json", tree};
    std::vector<std::string> searched = plain;
    searched.push_back("--duplicates");
    for (const auto& arguments : {plain, searched}) {
        const ChildRun check = RunChild(arguments);
        if (check.exitCode != 0) {
            std::fprintf(stderr, "tolvane-report failed with status %d\n", check.exitCode);
            return 1;
        }
    }
    PrintRatioOfRunsInTurns(plain, searched, "tolvane-report --duplicates", repeats, 1.5);
    return 0;
}
