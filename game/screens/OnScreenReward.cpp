#include "game/screens/OnScreenReward.h"

#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/data/AssetDatabase.h"
#include "engine/ui/Sprite.h"

namespace Brackwater::UI {

void OnScreenReward::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "anim", anim);
}

namespace {
// The sprite registry outlives the texture list its textures leave at exit; empty it first. Registered
// after a texture exists, so it runs before that list goes.
void ForgetSpritesAtExit() {
    static const bool registered = [] { return std::atexit([] { bw::Sprite::ClearRegistry(); }) == 0; }();
    (void)registered;
}

// The card art made by tools/cards, named by path so the card templates' images can name it.
void RegisterCardArt() {
    static const char* const kArt[] = {
        "textures/cards/frame_0.png",    "textures/cards/frame_1.png",     "textures/cards/frame_2.png",
        "textures/cards/frame_3.png",    "textures/cards/frame_4.png",     "textures/cards/frame_5.png",
        "textures/cards/card_back.png",  "textures/cards/icon_weapon.png", "textures/cards/icon_armor.png",
        "textures/cards/icon_charm.png", "textures/cards/icon_loot.png",   "textures/cards/icon_currency.png",
    };
    if (bw::Sprite::Find(kArt[0])) return;
    for (const char* path : kArt) {
        auto sprite = bw::Sprite::LoadPng(bw::AssetDatabase::Root() + "/" + path, path);
        if (sprite) bw::Sprite::Register(sprite);
    }
    ForgetSpritesAtExit();
}
}  // namespace

void OnScreenReward::Awake() {
    RegisterCardArt();
    RegisterAnimationEvent("OnEntranceAnimationCompleted", [this] { OnEntranceAnimationCompleted(); });
}

void OnScreenReward::ActivateThis() {
    if (bw::Animator* a = anim.Get()) a->SetTrigger("Activate");
}

bw::GameObject* OnScreenReward::CopyOwnObject() const {
    return bw::Instantiate(gameObject());
}

void OnScreenReward::ShowRarity(std::vector<bw::Ref<bw::GameObject>>& objects, int index) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (bw::GameObject* o = objects[i].Get()) o->SetActive(static_cast<int>(i) == index);
}

std::shared_ptr<bw::Sprite> OnScreenReward::LoadSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto known = bw::Sprite::Find(path)) return known;
    auto sprite = bw::Sprite::LoadPng(bw::AssetDatabase::Root() + "/" + path, path);
    if (sprite) bw::Sprite::Register(sprite);
    ForgetSpritesAtExit();
    return sprite;
}

}  // namespace Brackwater::UI
