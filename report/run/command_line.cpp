#include "report/run/command_line.h"

#include "report/output/formats.h"
#include "report/budgets/size_limit.h"
#include "report/paths/paths.h"
#include "report/run/version_line.h"

#include "imagesize/image_formats.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

constexpr const char* kDescription =
    "tolvane-report: the memory the Torvel engine takes for whole folders of images, with\n"
    "the calculator's exact arithmetic and texts, and budgets a build can enforce.\n";

constexpr const char* kFooterBeforeExtensions = R"(PATH
  Image files and folders; each must exist. Folders are walked recursively. In a folder a
  file is taken when its extension is one of the image extensions below, in any case;
  other files are counted as skipped and never opened. A file named as a PATH is always
  taken, whatever its extension. The format comes from the file's first bytes, never from
  its name (TGA, which has none, is read from a .tga file after checks of its header). A
  taken file that no reader knows is listed as unreadable, never skipped.
  Links to files are read as the files they name. Links to folders met in a walk are not
  followed and count as skipped; a PATH that is a link is followed, as it was named.
  A file reached through several PATH arguments (art art/ui) is reported once, under the
  first of them, so that no total counts it twice; two names of one file (links) are two
  files, as a copy of each would ship.
  A file or folder that cannot be read is never passed over in silence: it is listed
  under unreadable with the reason, on standard error too, and the exit status is 3.
  In a git work tree (the nearest folder up from a PATH that holds .git), a walk leaves
  out what git ignores, as ripgrep does: the rules of the .gitignore files from the top
  down, info/exclude and the global excludes file (core.excludesFile, else
  ~/.config/git/ignore), in git's syntax and order. git is not run and its index is not
  read, so a tracked file that an ignore line matches is left out too. A folder below
  that holds its own .git starts its own rules. A PATH itself is always read. What is
  left out is counted (ignored by git); --no-ignore reads it, --explain names the line.
)";

// After the image extensions, which are listed from the readers' own table.
constexpr const char* kFooterAfterExtensions = R"(
Paths in the report
  The PATH as typed, then the path below it joined with the platform's separator ('/',
  or '\' on Windows). Sorted by the bytes of their UTF-8 text, or with --sort size by
  the estimate, largest first, ties in path order. A byte of a name that is not UTF-8
  shows as \xE9 (and a '\' before 'x' as \x5C, so that no two names read alike); in
  every output people read, control characters show escaped (\n, \x1B, \u2028), so
  that no name can start a line.

Budget file (tolvane.toml)
  Without --config FILE or --no-config, the nearest tolvane.toml in the current folder or
  its parents is used. Only that one file is read, never merged with one further up, so
  each budget file is the root of its settings: 'root = true' (as in .editorconfig) is
  accepted and says so; the search never goes past the nearest file. Its keys, each
  optional (an unknown key, a wrong type, a bad size, kind or pattern, or a TOML syntax
  error is a usage error 'tolvane.toml:LINE: what is wrong'):
    paths = ["assets"]           read when no PATH is given; the default is ["."]
    kind = "texture"             the kind of files no rule matches (--kind overrides it)
    exclude = ["**/_source/**"]  never opened, never counted; reported as excluded
    baseline = "budgets/a.json"  compared with once it exists (--baseline overrides it)
    [[rule]]                     path, kind: after the --rules lines, the first match wins
    [[budget]]                   each checked on its own, with these keys:
      name = "UI"                shown in verdicts; the default is the path
      path = "assets/ui/**"      the files it counts; the default is "**"
      kind = "sprite"            only files of this kind
      total = "48 MiB"           limit of those files' total (a SIZE, or a number of KB)
      max-side = 2048            largest width or height of one of those files
      growth = "1 MiB"           limit of their total's growth since the baseline
      growth-percent = 5         the same, in percent of their baseline total
      severity = "warning"       "error" (the default) or "warning": reported on standard
                                 error as 'warning: budget exceeded: ...', exit status kept
    [checks]                     findings no limit measures, each "warning" or "error":
      npot = "warning"           a file of any kind but sprite with a side not a power of 2
      duplicates = "error"       files whose bytes are identical (turns --duplicates on)
    [[allow]]                    findings accepted: shown with the reason, never a failure
      path = "assets/load/**"    the files it covers; none: every file, and budget totals
      finding = "max-side"       a finding rule (max-side, check/npot, ...) or budget name
      reason = "streamed"        required: why
  Paths, patterns and the baseline are relative to the budget file's folder. --budget,
  --folder-budget, --max-side and --max-growth are budgets added to the file's.
  When a run reads all the budget file covers (no PATH, or a PATH that holds its folder),
  each of its patterns that matches no file gets a warning on standard error, naming the
  path it would match with another letter case, if any; a run over a subfolder gets none.
  --explain PATH prints, instead of a report, the rule that gives PATH its kind (file and
  line), every budget that counts it, and the patterns it just missed (by letter case, or
  by one folder level).
  --init writes a first tolvane.toml in the current folder: paths, the top-level folders
  that hold images ("." when one lies there); one budget, today's total and a tenth more
  in whole MiB, and max-side, the largest side up to a power of two; the other keys as
  comments. It writes nothing when a budget file is already used there or no image is found.

Rules file (--rules)
  Lines 'PATTERN = KIND', blank lines and comments: from a '#' that starts a line or
  follows a blank (ui/** = sprite  # the interface). The first matching line wins; files
  no line matches are of --kind.

Patterns (rules files and tolvane.toml alike)
  A pattern is matched against the file's path relative to the folder of the file that
  states it, with '/' separators, however the PATH was typed (art, ./art/, ..\repo\art,
  or the file named alone); a file outside that folder matches no pattern of it. The
  syntax is .gitignore's: a pattern with no '/' but a trailing one matches a name at any
  depth (*.psd, ui); any other '/' anchors it to the folder (art/ui/*.png), a leading '/'
  only anchors (/icons); a trailing '/' matches folders only; a pattern that matches a
  folder matches the files below it. '*' and '?' do not cross '/', '**' as a whole name
  does (**/ui, art/**/*.png, art/ui/**); [abc], [a-z], [!a] and '\' escapes work; a
  leading '!' is refused. Letters match in the same case on every system.

SIZE
  A decimal number (digits, optionally a point and more digits) with an optional unit KB,
  MB, GB, KiB, MiB or GiB in any case, after at most one space; every unit is a power of
  1024 bytes, as the calculator's kilobytes are. A bare number is in kilobytes: 512,
  1.5MB, 64KiB, '48 MiB'.

Budgets
  A budget is exceeded when its value is strictly greater than its limit. A file lies in
  FOLDER of --folder-budget when it lies below it, however either is typed (art/ui,
  ./art/ui/, ..\game\art\ui). FOLDER must exist and be a PATH, lie in one or hold one: a
  budget no file can ever lie in would pass in silence.
  Each exceeded limit gives one line on standard error:
    tolvane-report: budget exceeded: total 2048.5 KB > 2048 KB

Outputs
  Standard output gets the report in the format of -f, whatever -o says. Each -o FILE
  gets it too, in the format its extension names (.txt table, .csv, .json, .md markdown,
  .xml junit, .sarif, .html), byte for byte what -f would write, from the same reading of the
  files. -o FORMAT:FILE names the format itself, any of -f's (-o gitlab:quality.json):
  two or more letters before the first ':' are a format's name, so C:\r.json is a file,
  and ./notes:r.json names a file whose name holds ':'. A FILE is written whole or not at
  all: a new file beside it takes its name once complete. One that cannot be written is
  named on standard error and the status is 3.
  github    GitHub Actions workflow commands: an error annotation (a warning for severity
            warning) for each exceeded budget, on each file over a max-side or on the
            budget's line in its budget file, and a warning for each file that could not
            be read. At most 10 of each, worst first (kilobytes over the limit; a file
            over a max-side weighs its own estimate), then a notice of how many more.
            With GITHUB_STEP_SUMMARY set, the markdown summary is added to that file.
  gitlab    A GitLab Code Quality report (artifacts:reports:codequality): an entry for
            each exceeded budget, each file over a max-side and each file that could not
            be read, severity major for an error and minor for a warning, at the image's
            line 1 or the budget's line in its budget file, each with a fingerprint of its
            own that stays from run to run.
  azure     Azure Pipelines logging commands: ##vso[task.logissue] of type error (warning
            for severity warning and for a file that could not be read) with the file, the
            line of a budget file and the rule as code; one line each, worst first.
  markdown  For a pull-request comment or a job summary: a first line that never changes,
            <!-- tolvane-report --> (<!-- tolvane-report:KEY --> with --comment-key), by
            which a workflow finds its comment to update; the verdicts, the total before
            and after against the baseline, each budget, the changed files (largest
            change first, none smaller than --min-change), the added and removed ones, the
            totals per kind and the 20 largest files. Each list stops after 20 lines, or
            sooner for long names, and says how many more there are: the whole stays under
            the 65,536 characters of a comment. The step summary has no first line.
  junit     One test case per budget (failed when exceeded, skipped when exceeded with
            severity warning), per file over a max-side and per file that could not be
            read (in error).
  sarif     SARIF 2.1.0 for code scanning: rules budget/total, budget/growth, max-side
            and unreadable. A budget from the command line is stated in no file: its
            result points at the largest image it counts.
  rdjson    reviewdog's diagnostic format (reviewdog -f=rdjson): a diagnostic for each
            finding, ERROR or WARNING, its rule as code, on the budget's line in its
            budget file or on an image as a whole file.
  html      One self-contained page to open offline: a treemap of the memory by folder
            and kind, the verdicts, the change since the baseline and a table of every
            file.
Baselines
  A baseline is the JSON report of an earlier run: the budget file's baseline, or
  --baseline FILE. --update-baseline writes this run's JSON report to it, making its
  folder if needed, whole or not at all (a temporary file in the same folder, then a
  rename), and exits 0 whatever the budgets say (2 or 3 as ever). Its paths are relative
  to the budget file's folder (without one, to the baseline's folder), with '/', so that
  a baseline made on Windows serves a run on Linux and './art' compares with 'art'.
  A report written before paths were relative is read as paths from the current folder.
  A file of the baseline that cannot be read in this run is listed as unreadable, never
  as removed, and counts at its baseline size in the growth.
  --base REF compares with a commit instead, a pull request's base: the files of
  `git merge-base REF HEAD` (--base-exact: of REF itself), read from git's objects with
  nothing checked out; a file whose contents are unchanged takes this run's reading. A Git
  LFS pointer is read from the local LFS store; a file whose object is not there has an
  unknown size before, said on standard error, which no growth counts. The budget file's
  baseline is then not read. Outside a git work tree, with an unknown REF, or without a
  merge-base (unrelated histories, a shallow clone), the status is 2.

Exit status, the first that applies
  2  usage error (one line on standard error says what is wrong)
  1  a budget or the growth limit was exceeded
  3  a taken file or a folder could not be read, or the report could not be written
  0  otherwise
)";

// The image extensions as a paragraph of the footer, its lines indented and at most as wide
// as the paragraphs around it.
std::string ExtensionsHelp() {
    constexpr std::size_t kWidth = 89;
    std::string help = "\nImage extensions\n";
    std::string line = " ";
    const std::string list = ImageExtensionList();
    std::size_t at = 0;
    while (at < list.size()) {
        std::size_t end = list.find(' ', at);
        end = end == std::string::npos ? list.size() : end;
        const std::string word = list.substr(at, end - at);
        if (line.size() + 1 + word.size() > kWidth) {
            help += line + "\n";
            line = " ";
        }
        line += " " + word;
        at = end + 1;
    }
    return help + line + "\n";
}

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The options' texts as typed; an empty optional when an option is not given.
struct OptionTexts {
    std::string kind = "texture";
    std::string format = "table";
    std::string sort = "path";
    std::optional<std::string> budget;
    std::vector<std::string> folderBudgets;
    std::vector<std::string> outputFiles;
    std::optional<std::string> maxSide;
    std::optional<std::string> maxGrowth;
    std::optional<std::string> jobs;
    std::optional<std::string> minChange;
    std::optional<std::string> whatIf;
};

// A key the marker line can hold whatever it is: nothing that could end the HTML comment,
// the line or the name.
bool IsCommentKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxCommentKey)
        return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

// Turns the texts of the options into the run's options; the error for the first that is
// wrong, or nothing.
std::string ReadValues(const OptionTexts& typed, ReportOptions& options) {
    // The validators have checked the names and the number of threads.
    options.defaultKind = KindFromName(typed.kind).value_or(Kind::kTexture);
    options.format = FormatFromName(typed.format).value_or(OutputFormat::kTable);
    for (const std::string& text : typed.outputFiles) {
        const OutputName named = SplitOutputName(text);
        const std::optional<OutputFormat> fileFormat =
            named.formatName.empty() ? FormatFromFileName(text) : FormatFromName(named.formatName);
        if (!named.formatName.empty() && !fileFormat)
            return "--output: " + Quoted(text) + ": no format is named " +
                   Quoted(named.formatName) + "; the formats are " + FormatNames() + " (./" + text +
                   " is a file of that name)";
        if (named.path.empty())
            return "--output: " + Quoted(text) + " names no file";
        if (!fileFormat)
            return "--output: " + Quoted(text) + " names no format by its extension; the " +
                   "extensions are " + FileExtensions() + ", or name one as FORMAT:FILE";
        options.outputFiles.push_back({std::string(named.path), *fileFormat});
    }
    options.sort = typed.sort == "size" ? SortOrder::kSize : SortOrder::kPath;

    const auto notASize = [](const char* option, const std::string& text) {
        return std::string(option) + ": " + Quoted(text) + " is not a size: " + kSizeSyntax;
    };
    if (typed.budget) {
        const std::optional<double> kilobytes = ParseSizeLimit(*typed.budget);
        if (!kilobytes)
            return notASize("--budget", *typed.budget);
        options.budget = {*kilobytes, SizeAsWritten(*typed.budget)};
    }
    if (typed.maxGrowth) {
        const std::optional<double> kilobytes = ParseSizeLimit(*typed.maxGrowth);
        if (!kilobytes)
            return notASize("--max-growth", *typed.maxGrowth);
        options.maxGrowth = {*kilobytes, SizeAsWritten(*typed.maxGrowth)};
    }
    for (const std::string& text : typed.folderBudgets) {
        const std::size_t equals = text.rfind('=');
        if (equals == std::string::npos)
            return "--folder-budget: " + Quoted(text) + " is not FOLDER=SIZE";
        if (equals == 0)
            return "--folder-budget: " + Quoted(text) + " names no folder before '='";
        const std::string sizeText = text.substr(equals + 1);
        const std::optional<double> kilobytes = ParseSizeLimit(sizeText);
        if (!kilobytes)
            return notASize("--folder-budget", sizeText);
        options.folderBudgets.push_back(
            {text.substr(0, equals), *kilobytes, SizeAsWritten(sizeText)});
    }
    if (typed.maxSide) {
        const std::optional<std::uint64_t> pixels = ParsePixelCount(*typed.maxSide);
        if (!pixels)
            return "--max-side: " + Quoted(*typed.maxSide) + " is not a number of pixels";
        options.maxSide = {*pixels, *typed.maxSide + " px"};
    }
    if (typed.minChange) {
        const std::optional<double> kilobytes = ParseSizeLimit(*typed.minChange);
        if (!kilobytes)
            return notASize("--min-change", *typed.minChange);
        options.minChange = {*kilobytes, SizeAsWritten(*typed.minChange)};
    }
    if (!options.commentKey.empty() && !IsCommentKey(options.commentKey))
        return "--comment-key: " + Quoted(options.commentKey) + " is not a key: at most " +
               std::to_string(kMaxCommentKey) + " letters, digits, '-', '_' or '.'";
    if (typed.whatIf) {
        const std::string& text = *typed.whatIf;
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos || text.compare(0, equals, "max-side") != 0)
            return "--what-if: " + Quoted(text) + " is not max-side=PIXELS";
        const std::string pixels = text.substr(equals + 1);
        const std::optional<std::uint64_t> maxSide = ParsePixelCount(pixels);
        if (!maxSide || *maxSide == 0)
            return "--what-if: max-side=" + pixels + " is not a positive whole number";
        options.whatIfMaxSide = maxSide;
    }
    if (typed.jobs)
        options.jobs = static_cast<unsigned>(ParsePixelCount(*typed.jobs).value_or(0));
    return {};
}

// A CLI11 validator that refuses what `check` refuses, in the words of `refusal`.
CLI::Validator Worded(CLI::Validator check,
                      std::function<std::string(const std::string& value)> refusal) {
    return CLI::Validator(
        [check, refusal](std::string& value) {
            std::string copy = value;
            return check(copy).empty() ? std::string() : refusal(value);
        },
        "");
}

CLI::Validator OneOf(std::vector<std::string> names, const char* what, std::string list) {
    return Worded(CLI::IsMember(std::move(names)), [what, list](const std::string& value) {
        return std::string("unknown ") + what + " " + Quoted(value) + "; the " + what + "s are " +
               list;
    });
}

// The commit to compare with, from --base or --base-exact; a usage error or nothing.
std::string BaseChoice(const CLI::Option& base, const CLI::Option& exact,
                       const CLI::Option& baseline, ReportOptions& options) {
    if (base.count() == 0 && exact.count() == 0)
        return {};
    if (base.count() > 0 && exact.count() > 0)
        return "--base and --base-exact exclude each other";
    const CLI::Option& given = base.count() > 0 ? base : exact;
    options.baseRef = given.as<std::string>();
    options.baseExact = exact.count() > 0;
    if (options.baseRef.empty())
        return given.get_name() + ": no revision named";
    if (baseline.count() > 0)
        return given.get_name() + " and --baseline exclude each other: each is what the run "
                                  "is compared with";
    if (options.updateBaseline)
        return given.get_name() + " and --update-baseline exclude each other: a commit's "
                                  "files are not written";
    return {};
}

} // namespace

std::vector<BudgetDefinition> CommandLineBudgets(const ReportOptions& options,
                                                 std::string_view currentFolder) {
    std::vector<BudgetDefinition> budgets;
    const auto add = [&](BudgetDefinition::Scope scope, const std::string& name) -> auto& {
        BudgetDefinition& budget = budgets.emplace_back();
        budget.scope = scope;
        budget.name = name;
        return budget;
    };
    if (options.budget)
        add(BudgetDefinition::Scope::kEverything, "total").total = {options.budget->value,
                                                                    options.budget->written};
    for (const FolderBudget& folder : options.folderBudgets) {
        BudgetDefinition& budget = add(BudgetDefinition::Scope::kFolder, folder.folder);
        budget.folder = Identity(folder.folder, currentFolder);
        budget.total = {folder.kilobytes, folder.written};
    }
    if (options.maxSide)
        add(BudgetDefinition::Scope::kEverything, "max-side").maxSide = {options.maxSide->value,
                                                                         options.maxSide->written};
    if (options.maxGrowth)
        add(BudgetDefinition::Scope::kEverything, "growth").growth = {options.maxGrowth->value,
                                                                      options.maxGrowth->written};
    return budgets;
}

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    ReportOptions& options = result.options;
    OptionTexts typed;

    CLI::App app(kDescription, "tolvane-report");
    app.set_version_flag("--version", VersionLine());
    app.footer(kFooterBeforeExtensions + ExtensionsHelp() + kFooterAfterExtensions);
    app.get_formatter()->column_width(32);
    app.add_option("PATH", options.paths,
                   "Image files and folders; the default is the budget file's paths")
        ->type_name("");
    CLI::Option* kindOption =
        app.add_option("-k,--kind", typed.kind,
                       "Kind of the files no rule matches: texture (the default), "
                       "sprite, old-model or new-model")
            ->type_name("KIND")
            ->check(OneOf({"texture", "sprite", "old-model", "new-model"}, "kind", kKindChoices));
    CLI::Option* rulesOption =
        app.add_option("--rules", options.rulesFile,
                       "Lines 'PATTERN = KIND' choosing the kinds; patterns are relative to "
                       "FILE's folder")
            ->type_name("FILE");
    std::string formats = FormatNames();
    formats.insert(formats.find(typed.format) + typed.format.size(), " (the default)");
    app.add_option("-f,--format", typed.format, "Of standard output: " + formats)
        ->type_name("FORMAT")
        ->check(OneOf(FormatNameList(), "format", FormatNames()));
    app.add_option("-o,--output", typed.outputFiles,
                   "Also write the report to FILE in the format its extension names, or "
                   "FORMAT:FILE; may be repeated")
        ->type_name("FILE")
        ->allow_extra_args(false);
    std::string budget, maxSide, maxGrowth, jobs;
    CLI::Option* budgetOption =
        app.add_option("--budget", budget, "Limit of the total")->type_name("SIZE");
    app.add_option("--folder-budget", typed.folderBudgets,
                   "Limit of the total of one folder's files; may be repeated")
        ->type_name("FOLDER=SIZE")
        ->allow_extra_args(false);
    CLI::Option* maxSideOption =
        app.add_option("--max-side", maxSide, "Largest width or height any file may have")
            ->type_name("PIXELS");
    CLI::Option* baselineOption =
        app.add_option("--baseline", options.baselineFile,
                       "A JSON report of an earlier run to compare this one with")
            ->type_name("FILE");
    std::string base, baseExact;
    CLI::Option* baseOption =
        app.add_option("--base", base,
                       "Compare with the files of the merge-base of REF and HEAD, read from git")
            ->type_name("REF");
    CLI::Option* baseExactOption =
        app.add_option("--base-exact", baseExact, "Compare with the files of REF itself")
            ->type_name("REF");
    CLI::Option* maxGrowthOption =
        app.add_option("--max-growth", maxGrowth, "Limit of the total's growth since the baseline")
            ->type_name("SIZE");
    app.add_option("--sort", typed.sort, "path (the default) or size")
        ->type_name("ORDER")
        ->check(OneOf({"path", "size"}, "order", "path or size"));
    CLI::Option* jobsOption =
        app.add_option("-j,--jobs", jobs, "Threads; the default is one per processor")
            ->type_name("N")
            ->check(Worded(CLI::Range(1u, kMaxJobs) &
                               CLI::Validator(
                                   [](std::string& value) {
                                       return ParsePixelCount(value) ? std::string()
                                                                     : std::string("not digits");
                                   },
                                   ""),
                           [](const std::string& value) {
                               return Quoted(value) + " is not a number of threads from 1 to " +
                                      std::to_string(kMaxJobs);
                           }));
    app.add_flag("-q,--quiet", options.quiet, "No progress line");
    CLI::Option* configOption =
        app.add_option("--config", options.configFile,
                       "The budget file; the default is the nearest tolvane.toml")
            ->type_name("FILE");
    app.add_flag("--no-config", options.noConfig, "Use no budget file");
    app.add_flag("--no-ignore", options.noIgnore,
                 "Read what git ignores too (.gitignore, info/exclude, the global excludes file)");
    app.add_option("--explain", options.explain,
                   "Which rule gives PATH its kind, which budgets count it, which patterns it "
                   "just missed; no report")
        ->type_name("PATH");
    app.add_flag("--duplicates", options.duplicates,
                 "Also list the files whose bytes are identical, and the memory the copies waste");
    CLI::Option* profileOption =
        app.add_option("--profile", options.profile,
                       "Show the files as a [[profile]] of the budget file holds them, capped")
            ->type_name("NAME");
    app.add_flag("--init", options.init,
                 "Write a starter tolvane.toml for the images here; no other option or PATH");
    app.add_flag("--update-baseline", options.updateBaseline,
                 "Write the JSON report to the baseline file; exit 0 whatever the budgets say");
    CLI::Option* commentKeyOption =
        app.add_option("--comment-key", options.commentKey,
                       "Name the markdown's marker line, for two reports in one pull request")
            ->type_name("KEY");
    std::string minChange;
    CLI::Option* minChangeOption =
        app.add_option("--min-change", minChange,
                       "Leave out of the markdown's changes those smaller than SIZE")
            ->type_name("SIZE");

    std::string whatIf;
    CLI::Option* whatIfOption =
        app.add_option("--what-if", whatIf,
                       "Each folder's memory if no side were longer than PIXELS, and the saving")
            ->type_name("max-side=PIXELS");

    std::vector<const char*> argv;
    argv.push_back("tolvane-report");
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        result.outcome = CommandLine::Outcome::kPrintAndExit;
        result.text = app.help();
        return result;
    } catch (const CLI::CallForVersion& version) {
        result.outcome = CommandLine::Outcome::kPrintAndExit;
        result.text = std::string(version.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& error) {
        result.outcome = CommandLine::Outcome::kUsageError;
        result.text = OneLine(error.what());
        return result;
    }
    options.kindGiven = kindOption->count() > 0;
    if (options.init && arguments.size() != 1) {
        result.outcome = CommandLine::Outcome::kUsageError;
        result.text = "--init takes no other option and no PATH: it writes the budget file "
                      "of the current folder";
        return result;
    }
    if (options.noConfig && configOption->count() > 0) {
        result.outcome = CommandLine::Outcome::kUsageError;
        result.text = "--config and --no-config exclude each other";
        return result;
    }
    for (const CLI::Option* file : {rulesOption, baselineOption, configOption}) {
        if (file->count() > 0 && file->as<std::string>().empty()) {
            result.outcome = CommandLine::Outcome::kUsageError;
            result.text = file->get_name() + ": no file named";
            return result;
        }
    }
    if (profileOption->count() > 0 && options.profile.empty()) {
        result.outcome = CommandLine::Outcome::kUsageError;
        result.text = "--profile: no profile named";
        return result;
    }
    if (const std::string error =
            BaseChoice(*baseOption, *baseExactOption, *baselineOption, options);
        !error.empty()) {
        result.outcome = CommandLine::Outcome::kUsageError;
        result.text = error;
        return result;
    }
    if (budgetOption->count() > 0)
        typed.budget = budget;
    if (maxSideOption->count() > 0)
        typed.maxSide = maxSide;
    if (maxGrowthOption->count() > 0)
        typed.maxGrowth = maxGrowth;
    if (jobsOption->count() > 0)
        typed.jobs = jobs;
    if (minChangeOption->count() > 0)
        typed.minChange = minChange;
    if (whatIfOption->count() > 0)
        typed.whatIf = whatIf;
    if (commentKeyOption->count() > 0 && options.commentKey.empty()) {
        result.outcome = CommandLine::Outcome::kUsageError;
        result.text = "--comment-key: no key named";
        return result;
    }
    if (std::string error = ReadValues(typed, options); !error.empty()) {
        result.outcome = CommandLine::Outcome::kUsageError;
        result.text = OneLine(error);
    }
    return result;
}
