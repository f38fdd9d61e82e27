#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/items/ScriptableLootTable.h"

namespace bw {
class Animator;
}

namespace Brackwater::GeneralGameplay {

// The hub's gift chest: chained while the gift's wait runs, opened at the claim to throw out its bundle.
class OpenableBonusChest : public bw::Component {
public:
    static constexpr float kShrinkSeconds = 1.5f;

    void Reflect(bw::FieldVisitor& v) override;

    // The wait is over: the chains go.
    void UnlockThis();
    // Plays the unpack, shrinks the chest away and drops the bundle at the spawn point at once. `seed` is
    // the one the bundle was rolled with and the preview showed its weapon level from, so the dropped
    // weapons have the previewed level even when the bundle is a designer one with its own seed.
    void OpenThis(ScriptableLootTable* lootTable, const ScriptableLootTable::DropRarity& drop, int seed);

    // Scene data.
    bw::Ref<bw::GameObject> chainsParent;
    bw::Ref<bw::Transform> spawnPosition;
    bw::Ref<bw::Animator> anim;

private:
    bool opened_ = false;
};

}  // namespace Brackwater::GeneralGameplay
