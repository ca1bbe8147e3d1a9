// The rules file: its grammar, the first match deciding, and errors naming file and line.

#include "report/rows/rules.h"

#include <gtest/gtest.h>

namespace {

RulesReading Read(std::string_view text, std::string_view fileName = "r") {
    return ReadRules(text, fileName, "/game/art");
}

// The kind of the file at a path below the rules file's folder, if a rule gives one.
std::optional<Kind> KindOf(const RuleSet& rules, const std::string& below) {
    const Rule* rule = rules.RuleFor("/game/art/" + below);
    return rule != nullptr ? std::optional<Kind>(rule->kind) : std::nullopt;
}

TEST(Rules, FirstMatchingLineDecides) {
    const RulesReading reading = ReadRules("# kinds of the game's art\n"
                                           "\n"
                                           "ui/** = sprite\n"
                                           "  **/*.hdr   =   new-model  \r\n"
                                           "*.png = old-model\n"
                                           "**/*.png = texture\n"
                                           "odd=name.png = sprite",
                                           "rules.txt", "/game/art");
    ASSERT_EQ(reading.error, "");
    const RuleSet& rules = reading.rules;
    EXPECT_EQ(KindOf(rules, "ui/a.png"), Kind::kSprite);
    EXPECT_EQ(KindOf(rules, "ui/sky.hdr"), Kind::kSprite);
    EXPECT_EQ(KindOf(rules, "x/sky.hdr"), Kind::kNewModel);
    EXPECT_EQ(KindOf(rules, "a.png"), Kind::kOldModel);
    EXPECT_EQ(KindOf(rules, "x/a.png"), Kind::kOldModel); // *.png: a name at any depth
    EXPECT_EQ(KindOf(rules, "odd=name.png"), Kind::kOldModel);
    EXPECT_EQ(KindOf(rules, "a.jpg"), std::nullopt);
    // Outside the rules file's folder no rule matches, however near the name.
    EXPECT_EQ(rules.RuleFor("/game/a.png"), nullptr);
    EXPECT_EQ(rules.RuleFor("/game/artwork/ui/a.png"), nullptr);
    // Each rule knows where it was stated.
    const Rule* rule = rules.RuleFor("/game/art/x/sky.hdr");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->source.file, "rules.txt");
    EXPECT_EQ(rule->source.line, 4u);
}

TEST(Rules, PatternIsWhatComesBeforeTheLastEquals) {
    const RulesReading reading = Read("a=b.png = sprite\n");
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(KindOf(reading.rules, "a=b.png"), Kind::kSprite);
}

TEST(Rules, HashAfterABlankStartsAComment) {
    const RulesReading reading = Read("ui/** = sprite  # the interface\n"
                                      "x#y.png = new-model\t# in a name it is a letter\n"
                                      "  # a comment line\n");
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(KindOf(reading.rules, "ui/a.png"), Kind::kSprite);
    EXPECT_EQ(KindOf(reading.rules, "x#y.png"), Kind::kNewModel);
}

TEST(Rules, ByteOrderMarkAndEmptyFileAreFine) {
    EXPECT_EQ(Read("").error, "");
    EXPECT_TRUE(Read("").rules.Empty());
    const RulesReading reading = Read("\xEF\xBB\xBF*.png = sprite\n");
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(KindOf(reading.rules, "a.png"), Kind::kSprite);
}

TEST(Rules, MalformedLineNamesFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"*.png = sprite\n\nui/*.png sprite\n", "art.rules:3: expected PATTERN = KIND"},
        {"= sprite\n", "art.rules:1: no pattern before '='"},
        {"# c\n*.png =\n", "art.rules:2: no kind after '='"},
        {"*.png = Sprite\n",
         "art.rules:1: unknown kind 'Sprite'; the kinds are texture, sprite, old-model or "
         "new-model"},
        {"*.png = sprite#atlas\n",
         "art.rules:1: unknown kind 'sprite#atlas'; the kinds are texture, sprite, "
         "old-model or new-model"},
        {"[ui/** = sprite\n", "art.rules:1: pattern '[ui/**': '[' without its ']'"},
        {"a\r\nb = c\r\n", "art.rules:1: expected PATTERN = KIND"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.text, "art.rules").error, c.error) << c.text;
}

} // namespace
