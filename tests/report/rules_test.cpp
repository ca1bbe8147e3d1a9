// The rules file: its grammar, the first match deciding, and errors naming file and line.

#include "report/rules.h"

#include <gtest/gtest.h>

namespace {

TEST(Rules, FirstMatchingLineDecides) {
    const RulesReading reading = ReadRules("# kinds of the game's art\n"
                                           "\n"
                                           "ui/** = sprite\n"
                                           "  **/*.hdr   =   new-model  \r\n"
                                           "*.png = old-model\n"
                                           "**/*.png = texture\n"
                                           "odd=name.png = sprite",
                                           "rules.txt");
    ASSERT_EQ(reading.error, "");
    const RuleSet& rules = reading.rules;
    EXPECT_EQ(rules.KindOf("ui/a.png"), Kind::kSprite);
    EXPECT_EQ(rules.KindOf("ui/sky.hdr"), Kind::kSprite);
    EXPECT_EQ(rules.KindOf("sky.hdr"), Kind::kNewModel);
    EXPECT_EQ(rules.KindOf("a.png"), Kind::kOldModel);
    EXPECT_EQ(rules.KindOf("x/a.png"), Kind::kTexture);
    EXPECT_EQ(rules.KindOf("odd=name.png"), Kind::kOldModel);
    EXPECT_EQ(rules.KindOf("a.jpg"), std::nullopt);
}

TEST(Rules, PatternIsWhatComesBeforeTheLastEquals) {
    const RulesReading reading = ReadRules("a=b.png = sprite\n", "r");
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.rules.KindOf("a=b.png"), Kind::kSprite);
}

TEST(Rules, ByteOrderMarkAndEmptyFileAreFine) {
    EXPECT_EQ(ReadRules("", "r").error, "");
    EXPECT_TRUE(ReadRules("", "r").rules.Empty());
    const RulesReading reading = ReadRules("\xEF\xBB\xBF*.png = sprite\n", "r");
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.rules.KindOf("a.png"), Kind::kSprite);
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
        {"*.png = sprite # the atlas\n",
         "art.rules:1: unknown kind 'sprite # the atlas'; the kinds are texture, sprite, "
         "old-model or new-model"},
        {"a\r\nb = c\r\n", "art.rules:1: expected PATTERN = KIND"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadRules(c.text, "art.rules").error, c.error) << c.text;
}

} // namespace
