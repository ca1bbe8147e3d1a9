// What git ignores in a work tree: left out of the walk and counted, read with --no-ignore or
// when named, untouched outside a work tree, and named by --explain.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using Json = nlohmann::json;

// The user's own git files, on this machine, must not change the answer.
const char* const kUserVariables[] = {"HOME", "XDG_CONFIG_HOME", "GIT_CONFIG_GLOBAL"};

class GitIgnores : public ReportTest {
protected:
    void SetUp() override {
        for (const char* name : kUserVariables) {
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        SetEnvironment("HOME", (tree.Root() + "/home").c_str());
        SetEnvironment("XDG_CONFIG_HOME", (tree.Root() + "/xdg").c_str());
        SetEnvironment("GIT_CONFIG_GLOBAL", (tree.Root() + "/gitconfig").c_str());

        tree.MakeFolder("game/.git/info");
        tree.Write("game/.gitignore", "Library/\nTemp/\n*.tmp.png\n!keep.tmp.png\n");
        tree.Write("game/Assets/a.png", samples::Png(64, 64));
        tree.Write("game/Assets/keep.tmp.png", samples::Png(8, 8));
        tree.Write("game/Assets/x.tmp.png", samples::Png(8, 8));
        tree.Write("game/Library/cache.png", samples::Png(16, 16));
        tree.Write("game/Library/sub/b.png", samples::Png(16, 16));
        tree.Write("game/Temp/t.png", samples::Png(16, 16));
        // A nested repository: its own rules, not the outer ones.
        tree.MakeFolder("game/Packages/lib/.git");
        tree.Write("game/Packages/lib/.gitignore", "gen/\n");
        tree.Write("game/Packages/lib/y.tmp.png", samples::Png(8, 8));
        tree.Write("game/Packages/lib/gen/z.png", samples::Png(8, 8));
    }

    void TearDown() override {
        for (std::size_t i = 0; i < m_saved.size(); ++i)
            SetEnvironment(kUserVariables[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
    }

    ProgramResult RunInGame(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "--no-config");
        return RunReport(arguments, tree.Root() + "/game");
    }

    static std::vector<std::string> Paths(const ProgramResult& result) {
        std::vector<std::string> paths;
        const Json report = Json::parse(result.out);
        for (const Json& file : report["files"])
            paths.push_back(file["path"].get<std::string>());
        return paths;
    }

private:
    std::vector<std::optional<std::string>> m_saved;
};

TEST_F(GitIgnores, LeavesOutWhatGitIgnoresAndCountsIt) {
    const ProgramResult json = RunInGame({"-f", "json", "."});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(Paths(json), (std::vector<std::string>{ReportPath(".", "Assets/a.png"),
                                                     ReportPath(".", "Assets/keep.tmp.png"),
                                                     ReportPath(".", "Packages/lib/y.tmp.png")}));
    EXPECT_EQ(Json::parse(json.out)["ignored_by_git"],
              Json::parse(R"({"files": 1, "folders": 3})"));
    const ProgramResult table = RunInGame({"."});
    EXPECT_NE(table.out.find("\n  ignored by git: 1 file, 3 folders ("), std::string::npos)
        << table.out;

    const ProgramResult all = RunInGame({"-f", "json", "--no-ignore", "."});
    EXPECT_EQ(Paths(all).size(), 8u);
    EXPECT_FALSE(Json::parse(all.out).contains("ignored_by_git"));
}

TEST_F(GitIgnores, ReadsAPathNamedEvenWhenIgnored) {
    const ProgramResult json = RunInGame({"-f", "json", "Library", "Assets/x.tmp.png"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(Paths(json),
              (std::vector<std::string>{"Assets/x.tmp.png", ReportPath("Library", "cache.png"),
                                        ReportPath("Library", "sub/b.png")}));
    EXPECT_FALSE(Json::parse(json.out).contains("ignored_by_git"));
}

// A .git above the scratch folder, on this machine, would make its tree a work tree.
bool GitAbove(const std::filesystem::path& folder) {
    for (std::filesystem::path at = folder.parent_path();; at = at.parent_path()) {
        if (std::filesystem::exists(at / ".git"))
            return true;
        if (at == at.parent_path())
            return false;
    }
}

TEST_F(GitIgnores, OutsideAWorkTreeNothingChanges) {
    if (GitAbove(tree.PathOf("")))
        GTEST_SKIP() << "a .git folder lies above the scratch folder";
    tree.Remove("game/.git");
    tree.Remove("game/Packages/lib/.git");
    const ProgramResult outside = RunInGame({"."});
    ASSERT_EQ(outside.exitCode, 0) << outside.err;
    EXPECT_EQ(outside.out, RunInGame({"--no-ignore", "."}).out);
    EXPECT_EQ(outside.out.find("ignored"), std::string::npos);
}

TEST_F(GitIgnores, ExplainNamesTheFileAndLine) {
    EXPECT_NE(RunInGame({"--explain", "Library/sub/b.png"})
                  .out.find("\n  ignored by git: .gitignore:1: Library/ ("),
              std::string::npos);
    EXPECT_NE(RunInGame({"--explain", "Assets/keep.tmp.png"})
                  .out.find("\n  not ignored by git: taken back by .gitignore:4: !keep.tmp.png\n"),
              std::string::npos);
    const ProgramResult plain = RunInGame({"--explain", "Assets/a.png"});
    EXPECT_EQ(plain.out.find("git"), std::string::npos) << plain.out;
    EXPECT_EQ(RunInGame({"--no-ignore", "--explain", "Library/sub/b.png"}).out.find("git"),
              std::string::npos);
}

} // namespace
