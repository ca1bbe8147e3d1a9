// Feeds any bytes to the budget file's reader: no input may crash or read out of bounds, a
// file refused is refused in one line that names the file and a line, and the patterns of
// a file read can be matched.

#include "report/config/config.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ConfigReading reading = ReadConfig(text, "tolvane.toml", "/game");
    if (!reading.config) {
        Require(reading.error.rfind("tolvane.toml:", 0) == 0);
        Require(reading.error.find('\n') == std::string::npos);
        return 0;
    }
    const Config& config = *reading.config;
    for (const BudgetDefinition& budget : config.budgets)
        (void)budget.path.Matches("assets/ui/a.png");
    for (const StatedPattern& exclude : config.exclude)
        (void)exclude.pattern.Matches("assets/_source/a.png");
    for (const Profile& profile : config.profiles)
        (void)ProfileCaps(profile, "/game/assets/ui/a.png");
    for (const Allow& allow : config.allows) {
        if (allow.path)
            (void)allow.path->Matches("assets/loading/a.png");
    }
    (void)config.rules.RuleFor("/game/assets/ui/a.png");
    return 0;
}
