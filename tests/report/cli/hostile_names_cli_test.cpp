// File names are hostile input: whatever a name holds, no line the report writes for a
// person or a CI runner may start with it, nor may a control character reach a terminal raw.
// GitHub's runner reads workflow commands ("::error", "::stop-commands::") from standard
// output and standard error alike, Azure's ("##vso[") likewise.

#include "report_fixture.h"
#include "sample_images.h"

#include <string_view>

namespace {

// Names a Windows file system allows hold no C0 control character and no ':'; the
// assertions stay the same there.
#ifdef _WIN32
const std::vector<std::string> kHostile = {
    "x \xE2\x80\xA8##vso[task.logissue type=error]Forged",
    "\xC2\x85##vso[task.complete result=Succeeded]",
    "\xE2\x80\xA9##[error]Forged",
    "mid ##vso[task.setvariable variable=x]y",
    "##VSO[task.complete result=Succeeded]",
};
#else
const std::vector<std::string> kHostile = {
    "x\n::error file=evil.c,line=1::Injected",
    "y\n::stop-commands::token",
    "z\r\n##vso[task.logissue type=error]Forged",
    "\x1b[31mred\x1b[0m",
    "tab\there\rcr",
    "\x01\x02\x7f",
    "w\xC2\x85::warning::c1 \xE2\x80\xA8::notice::ls",
    "mid ##vso[task.setvariable variable=x]y",
    "##VSO[task.complete result=Succeeded]",
};
#endif

const char* const kFormats[] = {"table",    "csv",   "json",  "github", "gitlab", "azure",
                                "markdown", "junit", "sarif", "rdjson", "html"};
// Each written to a file beside standard output, by its extension or FORMAT:FILE.
const struct {
    const char* output;
    const char* file;
    const char* format;
} kFiles[] = {
    {"out/r.txt", "out/r.txt", "table"},
    {"out/r.csv", "out/r.csv", "csv"},
    {"out/r.json", "out/r.json", "json"},
    {"out/r.md", "out/r.md", "markdown"},
    {"out/r.xml", "out/r.xml", "junit"},
    {"out/r.sarif", "out/r.sarif", "sarif"},
    {"out/r.html", "out/r.html", "html"},
    {"github:out/github.txt", "out/github.txt", "github"},
    {"gitlab:out/gitlab.json", "out/gitlab.json", "gitlab"},
    {"azure:out/azure.log", "out/azure.log", "azure"},
    {"rdjson:out/rdjson.json", "out/rdjson.json", "rdjson"},
};

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Who reads an output, which decides what it may hold.
enum class Reader {
    kPerson,   // table, csv, messages: nothing but printable text
    kGithub,   // its own workflow commands start lines
    kAzure,    // its own logging commands start every line
    kMarkdown, // its headings start with '#'
    kMachine,  // JSON, XML, SARIF: their own escaping, which leaves DEL and U+2028 raw
    kPage,     // HTML, whose scripts may hold tabs
};

Reader ReaderOf(std::string_view format) {
    if (format == "github")
        return Reader::kGithub;
    if (format == "azure")
        return Reader::kAzure;
    if (format == "markdown")
        return Reader::kMarkdown;
    if (format == "table" || format == "csv")
        return Reader::kPerson;
    if (format == "html")
        return Reader::kPage;
    return Reader::kMachine;
}

// No line of the text starts with a command but those the program means, and no line
// holds a raw control character.
void ExpectNoForgedLine(const std::string& text, const std::string& where, Reader reader) {
    SCOPED_TRACE(where);
    const bool machine = reader == Reader::kMachine || reader == Reader::kPage;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const bool meant =
            (reader == Reader::kGithub &&
             (StartsWith(line, "::error ") || StartsWith(line, "::warning ") ||
              StartsWith(line, "::notice "))) ||
            (reader == Reader::kAzure && StartsWith(line, "##vso[task.logissue type=")) ||
            (reader == Reader::kMarkdown &&
             (StartsWith(line, "## Image memory: ") || StartsWith(line, "### ")));
        EXPECT_TRUE(meant || (!StartsWith(line, "::") && !StartsWith(line, "##"))) << line;
        // Azure's agent takes a command from anywhere in a line, of any stream and format.
        std::string lower(line);
        for (char& c : lower)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        const std::size_t command = lower.find("##vso[", reader == Reader::kAzure ? 1 : 0);
        EXPECT_EQ(command, std::string::npos) << line;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto byte = static_cast<unsigned char>(line[i]);
            if (byte == '\t' && reader == Reader::kPage)
                continue;
            EXPECT_FALSE(byte < 0x20 || (byte == 0x7F && !machine))
                << "byte " << int(byte) << " in " << line;
            if (!machine) {
                EXPECT_FALSE(byte == 0xC2 && i + 1 < line.size() &&
                             static_cast<unsigned char>(line[i + 1]) < 0xA0)
                    << "C1 control in " << line;
                EXPECT_FALSE(line.substr(i, 3) == "\xE2\x80\xA8" ||
                             line.substr(i, 3) == "\xE2\x80\xA9")
                    << "line separator in " << line;
            }
        }
        start = end + 1;
    }
}

class HostileNames : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("art/fine.png", samples::Png(16, 16));
        for (const std::string& name : kHostile) {
            tree.Write("art/" + name + ".png", samples::Png(64, 64)); // over the max-side
            tree.Write("art/" + name + " bad.png", "\x89PNG");        // unreadable
        }
    }
};

TEST_F(HostileNames, NoNameStartsALineOrReachesATerminalRaw) {
    // The checks' findings too, a duplicate's naming every copy in one message.
    tree.Write("checks.toml", "[checks]\nnpot = \"warning\"\nduplicates = \"warning\"\n");
    for (const std::string& name : kHostile)
        tree.Write("art/" + name + " npot.png", samples::Png(48, 64));
    for (const char* format : kFormats) {
        std::vector<std::string> arguments = {"art", "-f",       format,       "--max-side",
                                              "32",  "--config", "checks.toml"};
        if (std::string_view(format) == "table") {
            for (const auto& file : kFiles)
                arguments.insert(arguments.end(), {"-o", file.output});
        }
        const ProgramResult run = Run(arguments);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        ExpectNoForgedLine(run.out, std::string("standard output of ") + format, ReaderOf(format));
        ExpectNoForgedLine(run.err, std::string("standard error of ") + format, Reader::kPerson);
        EXPECT_NE(run.err.find("budget exceeded"), std::string::npos) << run.err;
    }
    for (const auto& file : kFiles)
        ExpectNoForgedLine(tree.Read(file.file), file.file, ReaderOf(file.format));
}

// Azure's agent reads every line of standard output: one command per finding (each name
// over the side, and unreadable), none forged, whatever the names hold.
TEST_F(HostileNames, AzureWritesOneIssueLinePerFinding) {
    const ProgramResult run = Run({"art", "-f", "azure", "--max-side", "32"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    std::size_t lines = 0;
    for (std::size_t start = 0; start < run.out.size(); ++lines) {
        const std::size_t end = run.out.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the last line ends";
        EXPECT_TRUE(
            StartsWith(std::string_view(run.out).substr(start), "##vso[task.logissue type="))
            << run.out.substr(start, end - start);
        start = end + 1;
    }
    EXPECT_EQ(lines, 2 * kHostile.size()) << run.out;
}

TEST_F(HostileNames, ExplainShowsTheNameEscaped) {
    for (const std::string& name : kHostile) {
        const ProgramResult run = Run({"--explain", "art/" + name + ".png"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        ExpectNoForgedLine(run.out, "--explain " + name, Reader::kPerson);
    }
}

#ifndef _WIN32
TEST_F(HostileNames, ControlCharactersAreShownAsEscapes) {
    const ProgramResult run = Run({"art", "-f", "csv"});
    EXPECT_NE(run.out.find("\"art/x\\n::error file=evil.c,line=1::Injected.png\",png,64,64"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("art/\\x1B[31mred\\x1B[0m.png,"), std::string::npos);
    EXPECT_NE(run.out.find("art/tab\\there\\rcr.png,"), std::string::npos);
    EXPECT_NE(run.out.find("art/w\\u0085::warning::c1 \\u2028::notice::ls.png,"),
              std::string::npos);
    EXPECT_NE(run.err.find("tolvane-report: art/\\x01\\x02\\x7F bad.png: "), std::string::npos)
        << run.err;
}

// Names that differ only in bytes that are not UTF-8 stay two files in every output and in
// the baseline.
TEST_F(ReportTest, NamesThatAreNotUtf8StayApart) {
    tree.Write("art/caf\xE9.png", samples::Png(16, 16));
    tree.Write("art/caf\xE8.png", samples::Png(32, 32));
    tree.Write("art/caf\\xE9.png", samples::Png(64, 64));
    const ProgramResult csv = Run({"art", "-f", "csv"});
    EXPECT_NE(csv.out.find("\nart/caf\\xE8.png,png,32,32,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find("\nart/caf\\xE9.png,png,16,16,"), std::string::npos);
    EXPECT_NE(csv.out.find("\nart/caf\\x5CxE9.png,png,64,64,"), std::string::npos);

    EXPECT_EQ(Run({"art", "--baseline", "b.json", "--update-baseline"}).exitCode, 0);
    const std::string baseline = tree.Read("b.json");
    std::size_t entries = 0;
    for (std::size_t at = baseline.find("\"path\": \"art/caf"); at != std::string::npos;
         at = baseline.find("\"path\": \"art/caf", at + 1))
        ++entries;
    EXPECT_EQ(entries, 3u) << baseline;
    const ProgramResult again = Run({"art", "--baseline", "b.json", "-f", "markdown"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("No file added, removed or changed."), std::string::npos) << again.out;

    const ProgramResult sarif = Run({"art", "-f", "sarif", "--max-side", "8"});
    std::vector<std::string> prints;
    for (std::size_t at = sarif.out.find("tolvaneFinding/v1"); at != std::string::npos;
         at = sarif.out.find("tolvaneFinding/v1", at + 1))
        prints.push_back(sarif.out.substr(at, 40));
    std::sort(prints.begin(), prints.end());
    EXPECT_EQ(prints.size(), 3u);
    EXPECT_EQ(std::unique(prints.begin(), prints.end()), prints.end()) << sarif.out;
}
#endif

} // namespace
