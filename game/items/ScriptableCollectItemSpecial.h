#pragma once
#include <string>

#include "engine/core/Reflect.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"

namespace Brackwater::GeneralGameplay {

// A find-quest item of the level world.
class ScriptableCollectItemSpecial final : public bw::Asset {
public:
    std::string ID;
    std::string LootName;
    std::string DisplaySprite;  // picture path; no sprite asset type exists yet
    bw::AssetRef<bw::Template> LootPrefab;

    void Reflect(bw::FieldVisitor& v) override;
};

}  // namespace Brackwater::GeneralGameplay
