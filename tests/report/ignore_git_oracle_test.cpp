// The ignore rules against git itself: `git check-ignore --no-index` on a repository the test
// builds, with the machine's own config replaced by the test's files. Without git the test
// fails: it cannot be checked otherwise (scripts/install-deps installs git).

#include "report/ignore/work_tree_ignores.h"
#include "report/paths/paths.h"

#include "cli/scratch_tree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// path -> "source:line:pattern" of what git or the rules say decides it.
using Answers = std::map<std::string, std::string>;

Answers GitAnswers(const ScratchTree& tree, const std::string& environment) {
    const std::string top = tree.Root() + "/repo";
    const std::string command = "cd " + ShellQuoted(top) + " && env -i PATH=\"$PATH\" " +
                                environment + " git check-ignore --no-index -v -n -z --stdin <" +
                                ShellQuoted(tree.Root() + "/paths") + " >" +
                                ShellQuoted(tree.Root() + "/answers");
    // 0: some path matched, 1: none did.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(status == 0 || status == 256) << command;
    const std::string output = tree.Read("answers");
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = output.find('\0', at);
        fields.push_back(output.substr(at, end - at));
        at = end + 1;
    }
    Answers answers;
    for (std::size_t i = 0; i + 3 < fields.size(); i += 4) {
        answers[fields[i + 3]] =
            fields[i].empty() ? "" : fields[i] + ":" + fields[i + 1] + ":" + fields[i + 2];
    }
    return answers;
}

TEST(GitIgnoreOracle, AgreesWithGitCheckIgnore) {
    ASSERT_EQ(std::system("git --version >/dev/null 2>&1"), 0)
        << "git is needed to check the ignore rules against: scripts/install-deps installs it";
    ScratchTree tree;
    const std::string root = Identity(tree.Root(), "/");
    tree.MakeFolder("repo");
    ASSERT_EQ(std::system(("cd " + ShellQuoted(root + "/repo") +
                           " && env -i PATH=\"$PATH\" GIT_CONFIG_NOSYSTEM=1 HOME=" +
                           ShellQuoted(root + "/home") + " git init -q")
                              .c_str()),
              0);
    tree.Write("gitconfig", "[core]\n\texcludesFile = \"~/global ignore\"\n");
    tree.Write("gitconfig-case", "[Core]\n\tignoreCase\n\texcludesfile = ~/global ignore\n");
    tree.Write("home/global ignore", "*.glob\n*.tmp\nglobal-only.txt\n");
    tree.Write("xdg/git/ignore", "plain.txt\n*.tmp\n");
    tree.Write("repo/.git/info/exclude", "!special.tmp\ninfo-only.txt\n*.info\n");
    tree.Write("repo/.gitignore", "# a comment\n"
                                  "*.log\n"
                                  "build/\n"
                                  "/top-only.txt\n"
                                  "doc/*.txt\n"
                                  "!important.log\n"
                                  "trailing.txt   \n"
                                  "escaped\\ \n"
                                  "\\#hash.txt\n"
                                  "\\!bang.txt\n"
                                  "Library/\n"
                                  "!Library/keep.txt\n"
                                  "**/deep/**/x.txt\n"
                                  "name with space.txt\n"
                                  "crlf.txt\r\n"
                                  "a/**/z.txt\n"
                                  "!keep.info\n");
    tree.Write("repo/sub/.gitignore", "!*.log\nlocal.txt\nnested/\n/anchored.txt\n");
    tree.Write("repo/sub/deeper/.gitignore", "!local.txt\n");
    for (const char* file : {"top-only.txt",
                             "sub/top-only.txt",
                             "a.log",
                             "important.log",
                             "sub/b.log",
                             "sub/deeper/c.log",
                             "build/out.txt",
                             "sub/build",
                             "doc/readme.txt",
                             "doc/sub/readme.txt",
                             "trailing.txt",
                             "escaped ",
                             "escaped",
                             "#hash.txt",
                             "!bang.txt",
                             "Library/a.txt",
                             "Library/keep.txt",
                             "Library/sub/b.txt",
                             "x/deep/y/x.txt",
                             "deep/x.txt",
                             "name with space.txt",
                             "dir with space/name with space.txt",
                             "crlf.txt",
                             "a/z.txt",
                             "a/b/c/z.txt",
                             "s.tmp",
                             "special.tmp",
                             "sub/special.tmp",
                             "info-only.txt",
                             "k.info",
                             "keep.info",
                             "global-only.txt",
                             "x.glob",
                             "sub/local.txt",
                             "sub/deeper/local.txt",
                             "sub/nested/f.txt",
                             "nested/f.txt",
                             "sub/anchored.txt",
                             "sub/deeper/anchored.txt",
                             "plain.txt",
                             "A.LOG",
                             "BUILD/out.txt",
                             "library/x.txt",
                             "KEEP.INFO"})
        tree.Write(std::string("repo/") + file, "x");

    std::vector<std::pair<std::string, bool>> paths; // below the top, and whether a folder
    std::string list;
    const fs::path top = tree.PathOf("repo");
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string path = fs::relative(it->path(), top).generic_string();
        if (path == ".git") {
            it.disable_recursion_pending();
            continue;
        }
        paths.emplace_back(path, it->is_directory());
        list += path + '\0';
    }
    tree.Write("paths", list);

    const std::string home = "HOME=" + ShellQuoted(root + "/home");
    const std::string xdg = "XDG_CONFIG_HOME=" + ShellQuoted(root + "/xdg");
    const std::string global = "GIT_CONFIG_GLOBAL=" + ShellQuoted(root + "/gitconfig");
    const struct {
        std::string variables;
        GitEnvironment environment;
    } environments[] = {
        // core.excludesFile of the global config, '~/' its home: the XDG file is not read.
        {home + " " + xdg + " " + global, {root + "/home", root + "/xdg", root + "/gitconfig"}},
        // No excludesFile: the XDG file.
        {home + " " + xdg, {root + "/home", root + "/xdg", std::nullopt}},
        // core.ignoreCase: letters match in either case.
        {home + " " + xdg + " GIT_CONFIG_GLOBAL=" + ShellQuoted(root + "/gitconfig-case"),
         {root + "/home", root + "/xdg", root + "/gitconfig-case"}},
    };
    for (const auto& environment : environments) {
        const Answers git = GitAnswers(tree, "GIT_CONFIG_NOSYSTEM=1 " + environment.variables);
        ASSERT_EQ(git.size(), paths.size()) << environment.variables;
        const WorkTreeIgnores ignores(root + "/repo", environment.environment);
        for (const auto& [path, isFolder] : paths) {
            std::optional<IgnoreSource> source = ignores.IgnoredBy(path, isFolder);
            if (!source) {
                source = ignores.LastMatch(path, isFolder);
                if (source && !source->negated)
                    ADD_FAILURE() << path << ": matched by a line that does not ignore it";
            }
            std::string ours;
            if (source) {
                const std::string inTop = root + "/repo/";
                const std::string file = source->file.rfind(inTop, 0) == 0
                                             ? source->file.substr(inTop.size())
                                             : source->file;
                ours = file + ":" + std::to_string(source->line) + ":" + source->pattern;
            }
            EXPECT_EQ(ours, git.at(path)) << path << " with " << environment.variables;
        }
    }
}

} // namespace
