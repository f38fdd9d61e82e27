/*
 * Restores the worn skin from its stored id on waking and writes the id back when a skin is set.
 * Load matches the id against the skin list and falls back to the default skin.
 */
#include "game/items/SkinManager.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::SkinManager, SkinManager);

void SkinManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "defaultSkin", defaultSkin);
    bw::Field(v, "scriptableSkins", scriptableSkins);
}

void SkinManager::Awake() {
    if (!CreateSingleton(true)) return;
    Load();
}

void SkinManager::Load() {
    const std::string stored = bw::Prefs::GetString(kCurrentSkinKey, "");
    activeSkin_ = nullptr;
    // The search stops at the first match, so of two skins with one ID the earlier wins, and a
    // broken entry does not hide the ones after it.
    for (auto& ref : scriptableSkins) {
        ScriptableSkin* skin = ref.Get();
        if (!skin) {
            bw::Log::Error("SkinManager: the skin '" + ref.Path() + "' cannot be loaded and is skipped");
            continue;
        }
        if (skin->ID == stored) {
            activeSkin_ = skin;
            break;
        }
    }
    // First run, or a stored id no skin has any more: the stale id stays until a skin is set.
    if (!activeSkin_) activeSkin_ = defaultSkin.Get();
    if (!activeSkin_) bw::Log::Error("SkinManager: no default skin; the player has no model to wear");
}

void SkinManager::SetActiveSkin(ScriptableSkin* skin) {
    if (!skin) {
        bw::Log::Error("SkinManager: SetActiveSkin without a skin; the active skin stays");
        return;
    }
    activeSkin_ = skin;
    // Saved before the event is raised, so a listener that reads the stored id finds the new one.
    Save();
    OnActiveSkinChanged.Raise(skin);
}

void SkinManager::Save() {
    ScriptableSkin* skin = activeSkin_ ? activeSkin_ : defaultSkin.Get();
    if (!skin) {
        bw::Log::Error("SkinManager: Save without an active or default skin; nothing is written");
        return;
    }
    bw::Prefs::SetString(kCurrentSkinKey, skin->ID);
    bw::Prefs::Save();
}

}  // namespace Brackwater::Managers
