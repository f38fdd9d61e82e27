#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetRef.h"
#include "game/items/ScriptableSkin.h"

namespace Brackwater::Managers {

// Which skin the player wears, kept across app runs. Persistent: the loader creates it once per run.
// The player's model reads ActiveSkin when it wakes and follows OnActiveSkinChanged afterwards.
class SkinManager : public bw::Component, public bw::Singleton<SkinManager> {
public:
    using ScriptableSkin = Meta::ScriptableSkin;
    static constexpr const char* kCurrentSkinKey = "CurrentSkin";

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    // The worn skin; the default skin until one is set, null only when the data names no skin at all.
    ScriptableSkin* ActiveSkin() const { return activeSkin_; }
    // Stores the skin's id and raises OnActiveSkinChanged, also when it is already the active one.
    void SetActiveSkin(ScriptableSkin* skin);
    void Save();

    bw::Event<ScriptableSkin*> OnActiveSkinChanged;

    // Designer data, set on the manager's object.
    bw::AssetRef<ScriptableSkin> defaultSkin;
    std::vector<bw::AssetRef<ScriptableSkin>> scriptableSkins;

private:
    void Load();

    ScriptableSkin* activeSkin_ = nullptr;
};

}  // namespace Brackwater::Managers
