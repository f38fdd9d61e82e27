#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "engine/ui/Text.h"
#include "game/tutorial/ITutorialTarget.h"
#include "game/world/pickups/GroundCollectable.h"

namespace bw {
class Transform;
}  // namespace bw

namespace Brackwater::UI {
class WinGameCanvas;
}  // namespace Brackwater::UI

namespace Brackwater::GeneralGameplay {

// What the item pick-ups (valuables, weapons, armor, charms) share: the rarity look, the beam over them
// once they rest, the shown model, and the hand-over to the cards or the inventories.
class CollectableItem : public GroundCollectable {
public:
    enum class BeamTable { Weapon, CharmOrLoot, Armor };

    bw::Ref<bw::Transform> lootBeamTransform;
    std::vector<bw::Ref<bw::GameObject>> rarityDisplays;
    bw::Ref<bw::GameObject> lootObject;
    bool blockExit = false;

    void Reflect(bw::FieldVisitor& v) override;

    // The beam's pool tag for a rarity index of that kind.
    static const char* BeamTag(BeamTable table, int index);
    bw::GameObject* Beam() const { return beam_.Get(); }

    // The scene's win screen when it has one (a level does, the hub not).
    static UI::WinGameCanvas* WinScreen();

    // Points a reference at an asset the caller already holds (the asset database keeps it alive).
    template <typename T>
    static void Hold(bw::AssetRef<T>& ref, T* asset) {
        ref.SetPath(asset ? asset->Path() : std::string());
        ref.SetRaw(std::shared_ptr<void>(std::shared_ptr<void>(), asset));
    }

protected:
    void ShowRarity(int index);
    // A copy of the item's model fitted into `holder`.
    void ShowModel(bw::AssetRef<bw::Template>& model, bw::Transform* holder, float width, float height);
    static void SetText(bw::Ref<bw::Text>& text, const std::string& value);
    void SpawnBeam(BeamTable table, int index);
    // The common end of every item's collection: shown parts let go, the beam back to its pool.
    void ReleaseShownParts();
    // The exit's hold taken by ActivateTutorialPickup, given back once.
    void ReleaseExitBlocker();
    // The player's aura of the collected item's rarity, when a player exists (not while the scene tears
    // down).
    void PlayAura(int rarity) const;
    // The card row is used only while the level is played and has a win screen.
    static bool InLevelPlay();
    void OnAsleep() override;
    virtual int BeamIndex() const = 0;
    virtual BeamTable Table() const = 0;

private:
    bw::Ref<bw::GameObject> beam_;
    bw::Ref<bw::GameObject> model_;
};

// An item pick-up the tutorial can walk the player to (weapons and charms): it holds the exit shut and takes
// the gold arrow until it is collected.
class GuidedCollectableItem : public CollectableItem, public Player::Tutorial::ITutorialTarget {
public:
    bw::Event<Player::Tutorial::ITutorialTarget*> OnTutorialCompleted;

    // Bound in the level scene.
    void ActivateTutorialPickup();

    // ITutorialTarget: the pick-up itself, done when collected.
    bw::Event<Player::Tutorial::ITutorialTarget*>& OnTutorialCompletedEvent() override {
        return OnTutorialCompleted;
    }
    bw::Transform* TutorialArrowTargetTransform() override { return transform(); }
    bool IsUIElement() const override { return false; }
    bw::Component* TargetComponent() override { return this; }
};

}  // namespace Brackwater::GeneralGameplay
