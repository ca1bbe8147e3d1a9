// CI tools read a file's path relative to the repository's top, whatever folder the run
// starts in: the CI's workspace when it names one, else the folder holding .git, else the
// budget file's folder, else the current folder.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

const char* const kWorkspaces[] = {"GITHUB_WORKSPACE", "CI_PROJECT_DIR", "BUILD_SOURCESDIRECTORY"};

class CiPaths : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("game/tolvane.toml", "paths = [\"assets\"]\n\n[[budget]]\nname = \"all\"\n"
                                        "total = 1\nmax-side = 32\n");
        tree.Write("game/assets/tilesets/grass.png", samples::Png(64, 64));
        tree.Write("game/assets/techs/broken.png", "\x89PNG");
    }
    void TearDown() override {
        for (const char* name : kWorkspaces)
            SetEnvironment(name, nullptr);
    }

    // The paths each CI output names, run from game/assets/tilesets.
    struct Named {
        std::string github;
        std::string sarif;
        std::string junit;
        std::string markdown;
        std::string azure;
        std::string gitlab; // "path:line" of each entry
        std::string rdjson;
    };
    Named RunFromTilesets() const {
        Named named;
        named.github = RunFinding({"-f", "github"}, "game/assets/tilesets").out;
        named.junit = RunFinding({"-f", "junit"}, "game/assets/tilesets").out;
        named.markdown = RunFinding({"-f", "markdown"}, "game/assets/tilesets").out;
        const nlohmann::json sarif =
            nlohmann::json::parse(RunFinding({"-f", "sarif"}, "game/assets/tilesets").out);
        for (const auto& result : sarif["runs"][0]["results"])
            named.sarif += result["locations"][0]["physicalLocation"]["artifactLocation"]["uri"]
                               .get<std::string>() +
                           "\n";
        named.azure = RunFinding({"-f", "azure"}, "game/assets/tilesets").out;
        const nlohmann::json gitlab =
            nlohmann::json::parse(RunFinding({"-f", "gitlab"}, "game/assets/tilesets").out);
        for (const auto& entry : gitlab)
            named.gitlab += entry["location"]["path"].get<std::string>() + ":" +
                            std::to_string(entry["location"]["lines"]["begin"].get<int>()) + "\n";
        const nlohmann::json rdjson =
            nlohmann::json::parse(RunFinding({"-f", "rdjson"}, "game/assets/tilesets").out);
        for (const auto& diagnostic : rdjson["diagnostics"])
            named.rdjson += diagnostic["location"]["path"].get<std::string>() + "\n";
        return named;
    }

    // Every output names the files and the budget file from `top`.
    static void ExpectFrom(const Named& named, const std::string& top) {
        const std::string grass = top + "assets/tilesets/grass.png";
        const std::string broken = top + "assets/techs/broken.png";
        const std::string config = top + "tolvane.toml";
        EXPECT_NE(named.github.find("::error file=" + config + ",line=3,"), std::string::npos)
            << named.github;
        EXPECT_NE(named.github.find("::error file=" + grass + ",title="), std::string::npos);
        EXPECT_NE(named.github.find("::" + grass + ": 64 px > 32 px"), std::string::npos);
        EXPECT_NE(named.github.find("::warning file=" + broken + ",title="), std::string::npos);
        EXPECT_EQ(named.sarif, config + "\n" + grass + "\n" + broken + "\n");
        EXPECT_EQ(named.rdjson, named.sarif);
        EXPECT_EQ(named.gitlab, config + ":3\n" + grass + ":1\n" + broken + ":1\n");
        EXPECT_NE(named.azure.find("type=error;sourcepath=" + config + ";linenumber=3;"),
                  std::string::npos)
            << named.azure;
        EXPECT_NE(named.azure.find("type=error;sourcepath=" + grass + ";code="), std::string::npos);
        EXPECT_NE(named.azure.find("type=warning;sourcepath=" + broken + ";code="),
                  std::string::npos);
        EXPECT_NE(named.junit.find("name=\"" + broken + "\""), std::string::npos) << named.junit;
        EXPECT_NE(named.junit.find("(" + config + ":3)"), std::string::npos);
        EXPECT_EQ(named.markdown.find(".."), std::string::npos) << named.markdown;
        EXPECT_NE(named.markdown.find(top + "tolvane.toml\\:3"), std::string::npos)
            << named.markdown;
    }
};

// A .git above the scratch folder, on this machine, would be the top.
bool GitAbove(const std::filesystem::path& folder) {
    for (std::filesystem::path at = folder.parent_path();; at = at.parent_path()) {
        if (std::filesystem::exists(at / ".git"))
            return true;
        if (at == at.parent_path())
            return false;
    }
}

TEST_F(CiPaths, FromTheBudgetFilesFolderWithoutGitOrWorkspace) {
    if (GitAbove(tree.PathOf("")))
        GTEST_SKIP() << "a .git folder lies above the scratch folder";
    ExpectFrom(RunFromTilesets(), "");
}

TEST_F(CiPaths, FromTheFolderHoldingGit) {
    tree.MakeFolder(".git");
    ExpectFrom(RunFromTilesets(), "game/");
    tree.Remove(".git");
    tree.Write(".git", "gitdir: elsewhere\n"); // a worktree's
    ExpectFrom(RunFromTilesets(), "game/");
}

TEST_F(CiPaths, FromTheWorkspaceTheCiNamesTheFirstSetWinning) {
    tree.MakeFolder(".git");
    tree.MakeFolder("other");
    // As a CI names them: plain paths (PathOf gives Windows' extended form).
    SetEnvironment("BUILD_SOURCESDIRECTORY", (tree.Root() + "/other").c_str());
    SetEnvironment("CI_PROJECT_DIR", (tree.Root() + "/game").c_str());
    ExpectFrom(RunFromTilesets(), "");
    SetEnvironment("GITHUB_WORKSPACE", tree.Root().c_str());
    ExpectFrom(RunFromTilesets(), "game/");
}

TEST_F(CiPaths, FromTheCurrentFolderWithoutBudgetFile) {
    if (GitAbove(tree.PathOf("")))
        GTEST_SKIP() << "a .git folder lies above the scratch folder";
    const ProgramResult run =
        RunReport({"--no-config", "-f", "github", "--max-side", "32", "tilesets"},
                  tree.Root() + "/game/assets");
    EXPECT_NE(run.out.find("::error file=tilesets/grass.png,"), std::string::npos) << run.out;
}

} // namespace
