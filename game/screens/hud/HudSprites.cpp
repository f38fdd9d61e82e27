/*
 * Loads the listed pictures into the shared sprite registry, counting live instances so that only
 * the last one empties it.
 */
#include "game/screens/hud/HudSprites.h"

#include "engine/data/AssetDatabase.h"
#include "engine/ui/Sprite.h"

BW_COMPONENT_NAMED(Brackwater::UI::HudSprites, HudSprites);

namespace Brackwater::UI {

void HudSprites::Awake() {
    counted_ = true;
    ++live_;
    for (const Entry& e : sprites) {
        if (bw::Sprite::Find(e.name)) continue;
        if (auto sprite = bw::Sprite::LoadPng(bw::AssetDatabase::Root() + "/" + e.path, e.name))
            bw::Sprite::Register(sprite);
    }
}

void HudSprites::OnDestroy() {
    // An instance that never woke was not counted and must not lower the count.
    if (!counted_) return;
    counted_ = false;
    if (--live_ == 0) bw::Sprite::ClearRegistry();
}

}  // namespace Brackwater::UI
