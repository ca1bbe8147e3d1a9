// How fast tolvane-report reads a folder of images, as ratios to the floor of the file
// access it needs, beside stb_image, Pillow and ImageMagick on the same files; and the
// largest memory it takes for a hundred thousand files. Run by hand:
//   build/native/bench/report/report_bench [--files N] [--repeats R]

#include "bench_options.h"
#include "child_process.h"
#include "image_tree.h"

#include <algorithm>
#include <fstream>
#include <thread>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file_list.h"

namespace {

struct Contender {
    Contender(std::string name_, std::vector<std::string> command_, double scale_ = 1)
        : name(std::move(name_)), command(std::move(command_)), scale(scale_) {}

    std::string name;
    std::vector<std::string> command;
    double scale; // for a run over a sample: all files / files in the sample
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
};

// The system's load average over the last minute: other work slows every contender.
std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string oneMinute;
    file >> oneMinute;
    return oneMinute.empty() ? "unknown" : oneMinute;
}

// The value below which a share of the values lie (0.5: the median), interpolated.
double Quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const double at = share * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double Median(const std::vector<double>& values) {
    return Quantile(values, 0.5);
}

// "1.08 (1.02-1.15)": the median ratio and those of the quartiles.
std::string RatioWithSpread(const std::vector<double>& values, double reference) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)", Median(values) / reference,
                  Quantile(values, 0.25) / reference, Quantile(values, 0.75) / reference);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t files = OptionValue(argc, argv, "--files", 13000);
    const std::size_t repeats = OptionValue(argc, argv, "--repeats", 21);
    const std::size_t memoryFiles = OptionValue(argc, argv, "--memory-files", 100000);
    const std::string here = TOLVANE_BENCH_DIR;
    const std::string tree = here + "/tree-" + std::to_string(files);
    const std::string report = TOLVANE_REPORT_PROGRAM;

    std::printf("Making %zu image files (8 KiB each) in %s\n", files, tree.c_str());
    MakeImageTree(tree, files, 8192);

    // identify is given a sample of files in one run, scaled to all of them.
    std::vector<std::string> all = ListFiles(tree);
    std::sort(all.begin(), all.end());
    std::vector<std::string> identify = {"/usr/bin/identify", "-ping", "-format", "%w %h\n"};
    const std::size_t sample = std::min<std::size_t>(200, all.size());
    for (std::size_t i = 0; i < sample; ++i)
        identify.push_back(all[i * all.size() / sample]);

    std::vector<Contender> contenders = {
        {"floor (list; open, read 4 KiB, fstat, close; 1 thread)", {TOLVANE_FLOOR_PROGRAM, tree}},
        {"tolvane-report -j 1", {report, "-q", "-f", "csv", "-j", "1", tree}},
        {"tolvane-report -j 2", {report, "-q", "-f", "csv", "-j", "2", tree}},
        {"tolvane-report (default threads)", {report, "-q", "-f", "csv", tree}},
        {"stbi_info", {TOLVANE_STB_INFO_PROGRAM, tree}},
        {"Pillow Image.open().size", {"/usr/bin/python3", TOLVANE_PILLOW_SCRIPT, tree}},
        {"identify -ping (" + std::to_string(sample) + " files, scaled)", identify,
         static_cast<double>(all.size()) / static_cast<double>(sample)},
    };

    // Warm the cache, then take turns so that a disturbance from outside spreads over all.
    for (Contender& contender : contenders)
        RunChild(contender.command);
    for (std::size_t round = 0; round < repeats; ++round) {
        for (Contender& contender : contenders) {
            // The slow ones need fewer rounds for a steady median.
            if (round >= 3 && contender.scale == 1 && contender.name.rfind("Pillow", 0) == 0)
                continue;
            if (round >= 3 && contender.scale != 1)
                continue;
            const ChildRun run = RunChild(contender.command);
            contender.seconds.push_back(run.seconds * contender.scale);
            contender.cpuSeconds.push_back(run.cpuSeconds * contender.scale);
        }
    }

    const double floor = Median(contenders[0].seconds);
    const double floorCpu = Median(contenders[0].cpuSeconds);
    std::printf("\n%zu files, median of %zu runs (Pillow and identify: 3) and in brackets the "
                "quartiles, warm cache, load average %s\n",
                all.size(), repeats, LoadAverage().c_str());
    std::printf("%-50s %9s %-18s %9s %-18s\n", "", "wall ms", " x floor", "CPU ms", " x floor");
    for (const Contender& contender : contenders) {
        std::printf("%-50s %9.1f %-18s %9.1f %-18s\n", contender.name.c_str(),
                    Median(contender.seconds) * 1000,
                    RatioWithSpread(contender.seconds, floor).c_str(),
                    Median(contender.cpuSeconds) * 1000,
                    RatioWithSpread(contender.cpuSeconds, floorCpu).c_str());
    }
    // Wall time, with the floor on one thread; on a busy machine CPU time tells more.
    const double single = Median(contenders[1].seconds) / floor;
    const double two = Median(contenders[2].seconds) / floor;
    const double pillow = Median(contenders[5].seconds) / Median(contenders[3].seconds);
    std::printf("\ntargets (wall time): -j 1 within 1.1 x floor: %s; -j 2 within 0.7 x floor: "
                "%s; default threads (%u) 10 x faster than Pillow: %s (%.1f x)\n",
                single <= 1.1 ? "met" : "MISSED", two <= 0.7 ? "met" : "MISSED",
                std::thread::hardware_concurrency(), pillow >= 10 ? "met" : "MISSED", pillow);

    const std::string big = here + "/tree-" + std::to_string(memoryFiles) + "-small";
    std::printf("\nMaking %zu image files in %s\n", memoryFiles, big.c_str());
    MakeImageTree(big, memoryFiles, 0);
    for (const char* format : {"table", "csv", "json"}) {
        const ChildRun run = RunChild({report, "-q", "-f", format, big});
        std::printf("largest resident memory over %zu files, -f %-5s: %.1f MiB (target: under "
                    "64 MiB), %.2f s\n",
                    memoryFiles, format, static_cast<double>(run.maxResidentKiB) / 1024,
                    run.seconds);
    }
    return 0;
}
