#include "report/rows/kind.h"

#include "estimate/memory_estimate.h"

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::kTexture:
        return "texture";
    case Kind::kSprite:
        return "sprite";
    case Kind::kOldModel:
        return "old-model";
    case Kind::kNewModel:
        return "new-model";
    }
    return "texture";
}

float KindFactor(Kind kind) {
    switch (kind) {
    case Kind::kTexture:
        return kTextureKindFactor;
    case Kind::kSprite:
        return kSpriteKindFactor;
    case Kind::kOldModel:
        return kOldModelKindFactor;
    case Kind::kNewModel:
        return kNewModelKindFactor;
    }
    return kTextureKindFactor;
}

std::optional<Kind> KindFromName(std::string_view name) {
    for (Kind kind : kAllKinds) {
        if (name == KindName(kind))
            return kind;
    }
    return std::nullopt;
}
