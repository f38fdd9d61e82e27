#pragma once
#include <string>

#include "engine/core/Reflect.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"

namespace Brackwater::Meta {

// One look of the player character: a complete model with the hand points the player's parts expect.
class ScriptableSkin final : public bw::Asset {
public:
    bw::AssetRef<bw::Template> SkinPrefab;
    std::string ID;             // the key the active skin is stored under
    std::string DisplaySprite;  // picture path; no sprite asset type exists yet
    std::string Name;
    std::string Description;

    void Reflect(bw::FieldVisitor& v) override;
};

}  // namespace Brackwater::Meta
