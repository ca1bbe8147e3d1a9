// What looking for identical files costs (--duplicates): a run over 100,000 image files of
// which 1% are copies of others, with --duplicates, against the same run without it, as the
// ratio of their medians taken in turns. The target is at most 1.5. Run by hand:
//   build/native/bench/report/report_duplicates_bench [--files N] [--repeats R]

#include "child_process.h"
#include "file_list.h"
#include "image_tree.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::size_t OptionValue(int argc, char** argv, const char* name, std::size_t fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::stoul(argv[i + 1]);
    }
    return fallback;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t files = OptionValue(argc, argv, "--files", 100000);
    const std::size_t repeats = OptionValue(argc, argv, "--repeats", 11);
    const std::size_t copies = files / 100;
    const std::string tree =
        std::string(TOLVANE_BENCH_DIR) + "/duplicates-tree-" + std::to_string(files);
    const std::string report = TOLVANE_REPORT_PROGRAM;

    // The originals are the benchmark's usual tree, reused from run to run; the copies,
    // spread over it, are made anew.
    std::printf("Making %zu image files in %s, %zu of them copies\n", files, tree.c_str(), copies);
    MakeImageTree(tree + "/art", files - copies, 8192);
    std::filesystem::remove_all(tree + "/copies");
    std::filesystem::create_directories(tree + "/copies");
    std::vector<std::string> all = ListFiles(tree + "/art");
    std::sort(all.begin(), all.end());
    for (std::size_t i = 0; i < copies; ++i) {
        const std::filesystem::path original = all[i * all.size() / copies];
        std::filesystem::copy_file(original, tree + "/copies/" + std::to_string(i) + "-" +
                                                 original.filename().string());
    }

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
    std::vector<double> plainSeconds, searchedSeconds, plainCpu, searchedCpu;
    for (std::size_t round = 0; round < repeats; ++round) {
        const ChildRun a = RunChild(plain);
        const ChildRun b = RunChild(searched);
        plainSeconds.push_back(a.seconds);
        searchedSeconds.push_back(b.seconds);
        plainCpu.push_back(a.cpuSeconds);
        searchedCpu.push_back(b.cpuSeconds);
    }
    const double ratio = Median(searchedSeconds) / Median(plainSeconds);
    std::printf("%-34s %9s %9s\n", "", "wall ms", "cpu ms");
    std::printf("%-34s %9.1f %9.1f\n", "tolvane-report", Median(plainSeconds) * 1000,
                Median(plainCpu) * 1000);
    std::printf("%-34s %9.1f %9.1f\n", "tolvane-report --duplicates",
                Median(searchedSeconds) * 1000, Median(searchedCpu) * 1000);
    std::printf("ratio of the medians (wall): %.2f (target: at most 1.50) over %zu rounds\n", ratio,
                repeats);
    return 0;
}
