#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/items/ScriptableWeapon.h"

namespace bw {
class Animator;
struct Sprite;
}  // namespace bw

namespace Brackwater::UI {

// A card for one thing gained or left behind in a level. Rows of cards sort by Rarity (high first), then by
// SortOrderPriority (low first).
class OnScreenReward : public bw::Component, public bw::AnimationEventTarget {
public:
    using ItemRarity = GeneralGameplay::ScriptableWeapon::ItemRarity;

    bool IsMissing() const { return isMissing_; }
    void SetIsMissing(bool missing) { isMissing_ = missing; }
    bool DidWinGame() const { return didWinGame; }

    virtual ItemRarity Rarity() const = 0;
    virtual int SortOrderPriority() const = 0;
    // A new card of the same kind and data with the same IsMissing, in the active scene; the caller parents
    // it. Won and saved states stay behind. Null when the card cannot be copied.
    virtual OnScreenReward* Duplicate() = 0;
    // The entrance animation.
    virtual void ActivateThis();
    // Called by the entrance animation at its end.
    virtual void OnEntranceAnimationCompleted() {}

    virtual void SetWinStatus(bool status) { didWinGame = status; }
    // A gathered card's winnings go to the first won copy made of it: a screen opened again shows the
    // card without paying it a second time.
    bool TakeWinClaim() {
        if (winClaimed_) return false;
        winClaimed_ = true;
        return true;
    }

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    bw::Ref<bw::Animator> anim;

protected:
    OnScreenReward() = default;

    // A copy of this card's object, or null.
    template <typename T>
    T* CopyObject() const;
    bw::GameObject* CopyOwnObject() const;
    // Shows the element at `index` and hides the others.
    static void ShowRarity(std::vector<bw::Ref<bw::GameObject>>& objects, int index);
    // A picture by its asset path, read once; null for an empty path or an unreadable file.
    static std::shared_ptr<bw::Sprite> LoadSprite(const std::string& path);

    bool didWinGame = false;

private:
    bool isMissing_ = false;
    bool winClaimed_ = false;
};

template <typename T>
T* OnScreenReward::CopyObject() const {
    bw::GameObject* copy = CopyOwnObject();
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace Brackwater::UI
