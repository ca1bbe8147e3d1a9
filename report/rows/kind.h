#ifndef TOLVANE_REPORT_KIND_H
#define TOLVANE_REPORT_KIND_H

// The kinds of use a report assigns to images, with the calculator's factor for each.

#include <optional>
#include <string_view>

enum class Kind { kTexture, kSprite, kOldModel, kNewModel };

constexpr Kind kAllKinds[] = {Kind::kTexture, Kind::kSprite, Kind::kOldModel, Kind::kNewModel};

// "texture", "sprite", "old-model" or "new-model".
const char* KindName(Kind kind);

// The factor the calculator's option of that kind stores.
float KindFactor(Kind kind);

// The kind of one of the four names, exactly as written; nothing for any other text.
std::optional<Kind> KindFromName(std::string_view name);

// For messages: "texture, sprite, old-model or new-model".
constexpr const char* kKindChoices = "texture, sprite, old-model or new-model";

#endif
