// Platform profiles: the [[profile]] entries of the budget file, the budgets that name one,
// and rows capped as a profile holds them.

#include "estimate/memory_estimate.h"
#include "report/config/config.h"
#include "report/rows/profile.h"

#include <gtest/gtest.h>

namespace {

TEST(Profiles, AreReadWithTheBudgetsThatNameThem) {
    // A budget may name a profile stated below it.
    const ConfigReading reading = ReadConfig(R"([[budget]]
name = "mobile total"
profile = "mobile"
total = "512 MiB"

[[profile]]
name = "mobile"
max-side = 1024
path = "assets/**"

[[profile]]
name = "tablet"
max-side = 2048
)",
                                             "tolvane.toml", "/game");
    ASSERT_EQ(reading.error, "");
    const Config& config = *reading.config;
    ASSERT_EQ(config.profiles.size(), 2u);
    const Profile& mobile = config.profiles[0];
    EXPECT_EQ(mobile.name, "mobile");
    EXPECT_EQ(mobile.maxSide, 1024u);
    EXPECT_EQ(mobile.source.line, 6u);
    EXPECT_TRUE(mobile.pathStated);
    EXPECT_TRUE(ProfileCaps(mobile, "/game/assets/ui/a.png"));
    EXPECT_FALSE(ProfileCaps(mobile, "/game/other/a.png"));
    EXPECT_FALSE(ProfileCaps(mobile, "/elsewhere/assets/a.png"));
    const Profile& tablet = config.profiles[1];
    EXPECT_FALSE(tablet.pathStated);
    EXPECT_TRUE(ProfileCaps(tablet, "/game/other/a.png")) << "every file by default";
    EXPECT_EQ(config.budgets[0].profile, "mobile");
    EXPECT_EQ(ProfileNamed(config.profiles, "tablet"), &tablet);
    EXPECT_EQ(ProfileNamed(config.profiles, "desktop"), nullptr);
}

TEST(Profiles, ErrorsNameTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[[budget]]\ntotal = 1\nprofile = \"tablet\"\n",
         "t.toml:3: profile: no [[profile]] named 'tablet'"},
        {"[[profile]]\nname = \"m\"\nmax-side = 1\n[[budget]]\ntotal = 1\nprofile = 1\n",
         "t.toml:6: profile must be a string"},
        {"[[profile]]\nname = \"m\"\nmax-side = 1\n[[budget]]\ngrowth = 1\nprofile = \"m\"\n",
         "t.toml:6: profile: a [[budget]] with a profile takes total and max-side limits only, "
         "no growth"},
        {"[[profile]]\nname = \"m\"\nmax-side = 8\n\n[[profile]]\nname = \"m\"\nmax-side = 4\n",
         "t.toml:6: name: a [[profile]] named 'm' is stated already, at line 1"},
        {"[[profile]]\nname = \"m\"\nmax-side = 0\n",
         "t.toml:3: max-side must be a whole number of pixels, 1 or more"},
        {"[[profile]]\nname = \"m\"\nmax-side = -4\n",
         "t.toml:3: max-side must be a whole number of pixels"},
        {"[[profile]]\nname = \"m\"\nmax-side = 1.5\n",
         "t.toml:3: max-side must be a whole number of pixels"},
        {"[[profile]]\nname = \"m\"\nmax-side = \"1024\"\n",
         "t.toml:3: max-side must be a whole number of pixels"},
        {"[[profile]]\nname = \"m\"\n", "t.toml:1: a [[profile]] needs a name and a max-side"},
        {"[[profile]]\nname = \"\"\nmax-side = 4\n", "t.toml:2: name: a [[profile]] needs a name"},
        {"[[profile]]\nname = \"m\"\nmax-side = 4\npath = \"[a\"\n",
         "t.toml:4: path: pattern '[a': '[' without its ']'"},
        {"[[profile]]\nname = \"m\"\nmax-side = 4\nkind = \"sprite\"\n",
         "t.toml:4: unknown key 'kind' in [[profile]]; the keys are name, max-side, path"},
        {"profile = 1\n", "t.toml:1: profile must be written [[profile]]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadConfig(c.text, "t.toml", "/game").error, c.error) << c.text;
}

FileRow ReadRow(const std::string& path, std::uint64_t width, std::uint64_t height, Kind kind) {
    FileRow row;
    row.path = path;
    row.info.width = width;
    row.info.height = height;
    row.kind = kind;
    row.kilobytes = EstimateKilobytes(static_cast<double>(width), static_cast<double>(height),
                                      KindFactor(kind));
    FormatResultText(row.kilobytes, row.shown);
    return row;
}

TEST(Profiles, CapRowsByTheCalculatorsArithmeticAndUndoIt) {
    const struct {
        std::uint64_t width, height, maxSide, cappedWidth, cappedHeight;
        Kind kind;
    } cases[] = {
        {4096, 2048, 1024, 1024, 512, Kind::kTexture},  {3000, 1000, 1024, 750, 250, Kind::kSprite},
        {1, 5000, 1000, 1, 625, Kind::kNewModel}, // never below 1
        {1024, 1024, 1024, 1024, 1024, Kind::kTexture}, {100, 30, 1024, 100, 30, Kind::kOldModel},
    };
    for (const auto& c : cases) {
        FileRow row = ReadRow("a.png", c.width, c.height, c.kind);
        const FileRow original = row;
        CapRow(row, c.maxSide);
        EXPECT_EQ(row.info.width, c.cappedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(row.info.height, c.cappedHeight) << c.width << "x" << c.height;
        const FileRow expected = ReadRow("a.png", c.cappedWidth, c.cappedHeight, c.kind);
        EXPECT_EQ(row.kilobytes, expected.kilobytes);
        EXPECT_STREQ(row.shown, expected.shown);
        const bool capped = c.cappedWidth != c.width || c.cappedHeight != c.height;
        ASSERT_EQ(row.cappedFrom.has_value(), capped);
        if (capped) {
            EXPECT_EQ(NotesOf(row).front(),
                      "capped from " + std::to_string(c.width) + "x" + std::to_string(c.height));
            // A second cap starts from the file, not from the first cap.
            CapRow(row, c.maxSide * 2);
            EXPECT_EQ(row.cappedFrom->width, c.width);
            EXPECT_EQ(row.info.height, c.cappedHeight * 2);
        }
        UncapRow(row);
        EXPECT_EQ(row.info.width, original.info.width);
        EXPECT_EQ(row.info.height, original.info.height);
        EXPECT_EQ(row.kilobytes, original.kilobytes);
        EXPECT_STREQ(row.shown, original.shown);
        EXPECT_FALSE(row.cappedFrom.has_value());
    }
}

TEST(Profiles, CapOnlyTheReadFilesTheirPathMatches) {
    Profile profile;
    profile.maxSide = 256;
    profile.path = *Pattern::Compile("assets/**").pattern;
    profile.pathStated = true;
    profile.folder = "/game";
    std::vector<FileRow> rows = {ReadRow("assets/a.png", 1024, 1024, Kind::kTexture),
                                 ReadRow("other/b.png", 1024, 1024, Kind::kTexture),
                                 ReadRow("assets/c.png", 1024, 1024, Kind::kTexture)};
    rows[2].error = "unreadable";
    ApplyProfile(rows, &profile, "/game");
    EXPECT_EQ(rows[0].info.width, 256u);
    EXPECT_EQ(rows[1].info.width, 1024u);
    EXPECT_FALSE(rows[1].cappedFrom.has_value());
    EXPECT_FALSE(rows[2].cappedFrom.has_value());
    std::string notes;
    AppendNotes(rows[0], ";", notes);
    EXPECT_EQ(notes, "capped from 1024x1024");
    ApplyProfile(rows, nullptr, "/game");
    EXPECT_EQ(rows[0].info.width, 1024u);
}

} // namespace
