#include "game/screens/hud/HudSprites.h"

#include "engine/data/AssetDatabase.h"
#include "engine/ui/Sprite.h"

BW_COMPONENT_NAMED(Brackwater::UI::HudSprites, HudSprites);

namespace Brackwater::UI {

void HudSprites::Awake() {
    for (const Entry& e : sprites) {
        if (bw::Sprite::Find(e.name)) continue;
        if (auto sprite = bw::Sprite::LoadPng(bw::AssetDatabase::Root() + "/" + e.path, e.name))
            bw::Sprite::Register(sprite);
    }
}

}  // namespace Brackwater::UI
