// What comparing with a commit costs (--base): a run over 20,000 committed image files of
// which 10 changed, with --base HEAD, against the same run without it, as the ratio of
// their medians taken in turns. The target is at most 1.3. With --branch the 10 changes are
// committed on a branch and compared with --base main, as a pull request's are. Run by hand:
//   build/native/bench/report/base_bench [--files N] [--changed N] [--repeats R] [--branch]

#include "bench_options.h"
#include "child_process.h"
#include "file_list.h"
#include "image_tree.h"
#include "runs_in_turns.h"
#include "sample_images.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Git(const std::string& tree, const std::string& arguments) {
    const std::string command =
        "git -C '" + tree + "' -c user.name=bench -c user.email=b@b " + arguments + " >/dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t files = OptionValue(argc, argv, "--files", 20000);
    const std::size_t changed = OptionValue(argc, argv, "--changed", 10);
    const std::size_t repeats = OptionValue(argc, argv, "--repeats", 21);
    const bool branch = HasOption(argc, argv, "--branch");
    const std::string base = branch ? "main" : "HEAD";
    const std::string tree = std::string(TOLVANE_BENCH_DIR) + "/git-tree-" + std::to_string(files);
    const std::string report = TOLVANE_REPORT_PROGRAM;

    // Made anew each time: a run must find the index as a fresh clone has it.
    std::filesystem::remove_all(tree);
    std::printf("Making %zu committed image files in %s, %zu of them then changed%s\n", files,
                tree.c_str(), changed, branch ? " and committed on a branch" : "");
    MakeImageTree(tree + "/art", files, 8192);
    Git(tree, "init -q -b main");
    Git(tree, "add -A");
    Git(tree, "commit -q -m images");
    if (branch)
        Git(tree, "checkout -q -b feature");
    std::vector<std::string> all = ListFiles(tree + "/art");
    std::sort(all.begin(), all.end());
    for (std::size_t i = 0; i < changed; ++i) {
        std::ofstream file(all[i * all.size() / changed], std::ios::binary | std::ios::trunc);
        file << samples::Png(static_cast<std::uint32_t>(100 + i), 50);
    }
    if (branch)
        Git(tree, "commit -q -a -m changed");
    // As a checkout leaves it: the index's stat data up to date for the unchanged files.
    Git(tree, "update-index -q --refresh || true");

    const std::vector<std::string> plain = {report, "-q", "-f", "json", tree + "/art"};
    std::vector<std::string> based = plain;
    based.insert(based.end(), {"--base", base});
    const ChildRun check = RunChild(based);
    if (check.exitCode != 0) {
        std::fprintf(stderr, "tolvane-report --base failed with status %d\n", check.exitCode);
        return 1;
    }
    RunChild(plain);
    PrintRatioOfRunsInTurns(plain, based, "tolvane-report --base " + base, repeats, 1.3);
    return 0;
}
