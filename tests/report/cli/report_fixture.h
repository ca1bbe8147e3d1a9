#ifndef TOLVANE_TESTS_REPORT_REPORT_FIXTURE_H
#define TOLVANE_TESTS_REPORT_REPORT_FIXTURE_H

// What the black-box tests of tolvane-report share: a fresh tree of sample images per test,
// running the program in it, and the calculator's own answers for each sample.

#include "csv_table.h"
#include "program_run.h"
#include "scratch_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct Sample {
    std::string below; // the path below "art", with '/'
    std::string format;
    std::uint64_t width;
    std::uint64_t height;
    std::string notes; // as the CSV writes them
    std::string bytes;
};

// Images of every format the report reads, in folders below "art".
const std::vector<Sample>& ArtSamples();

// Files below "art" that a walk does not take.
const std::vector<std::string>& ArtSkipped();

// The report's path of a path below a PATH, with the platform's separator.
std::string ReportPath(const std::string& typed, const std::string& below);

// The calculator's estimate and text for a size and a kind named as the report names it.
double CoreKilobytes(std::uint64_t width, std::uint64_t height, const std::string& kind);
std::string CoreShown(std::uint64_t width, std::uint64_t height, const std::string& kind);

// The shortest decimal of a double, as the report writes kilobytes.
std::string Shortest(double value);

// A value with one decimal, as the verdicts show one far from its limit.
std::string OneDecimal(double value);

// The sum of the samples' estimates of one kind, added in path order as the report adds.
double ArtTotal(const std::string& kind);

// The index of a CSV column by its name in the header.
std::size_t Column(const char* name);

class ReportTest : public ::testing::Test {
protected:
    // Writes ArtSamples and ArtSkipped below "art".
    void WriteArt() const;

    // Runs in the tree's root. A budget file further up, on this machine, must not change
    // the answer: without --config, the run uses none.
    ProgramResult Run(std::vector<std::string> arguments) const {
        if (std::find(arguments.begin(), arguments.end(), "--config") == arguments.end())
            arguments.insert(arguments.begin(), "--no-config");
        return RunReport(arguments, tree.Root());
    }

    // Runs in a folder of the tree, finding the nearest budget file as a user's run does.
    ProgramResult RunFinding(const std::vector<std::string>& arguments,
                             const std::string& folder = "") const {
        return RunReport(arguments, folder.empty() ? tree.Root() : tree.Root() + "/" + folder);
    }

    // Runs with -f csv and checks that it succeeded with a well-formed table; the records
    // without the header.
    std::vector<CsvRecord> RunCsv(std::vector<std::string> arguments, int expectedExit = 0) const;

    // Checks a CSV record against the sample and the core's answers for the kind.
    static void ExpectRow(const CsvRecord& row, const std::string& typed, const Sample& sample,
                          const std::string& kind);

    ScratchTree tree;
};

#endif
