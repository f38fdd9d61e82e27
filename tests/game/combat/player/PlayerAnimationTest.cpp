/*
 * Puts a spawned player through melee, loot auras, model hiding, revive, smash-downs, a zipline
 * ride and skin changes, and reads the outcome from the model's animator, its particle systems and
 * its active flag. PlayerAnimationTest builds a level with the ground burst template registered
 * and caches the animator of the first model. PlayerSkinTest makes no level and creates a skin
 * manager before the player, so that the model comes from the active skin. Both step the scene at
 * 60 frames a second and share the player and its animation part through the health fixture. A
 * model pointer holds just until the next skin change.
 */
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/player/PlayerGFXController.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/items/ScriptableSkin.h"
#include "game/items/SkinManager.h"
#include "tests/game/combat/player/PlayerHealthFixture.h"

namespace Brackwater::Player::test {
namespace {

using bw::Vector3;

// The model's animation calls on a live player in a level.
class PlayerAnimationTest : public PlayerHealthTest {
protected:
    // The burst template and the level have to exist before Spawn, because the smash-down tests
    // look for bursts made from that template and the player's health part stays only in a level.
    // The animator is read after two frames, once the model is in place.
    void SetUp() override {
        PlayerHealthTest::SetUp();
        auto* refs =
            bw::GameObject::Create("References")->AddComponent<Managers::GameObjectReferenceManager>();
        refs->GroundExplode = bw::AssetRef<bw::Template>("templates/player/GroundExplode.json");
        StartLevel();
        Spawn();
        Frames(2);
        animator = anim->playerGFX()->PlayerGFXAnimator();
        ASSERT_NE(animator, nullptr);
    }
    // The path starts at the player's root, not at the model. Gives null both for a missing child
    // and for a child without a particle system.
    bw::ParticleSystem* Effect(const std::string& path) const {
        bw::Transform* t = player->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<bw::ParticleSystem>() : nullptr;
    }
    // Ground bursts spawned since the last call (a burst removes itself once its particles are out).
    int NewGroundBursts() {
        int n = 0;
        // rfind with position 0 matches the start of the name, so a suffix after GroundExplode
        // does no harm. The key holds the slot index in the upper 32 bits and the generation in
        // the lower: index 3, generation 2 becomes 0x300000002. A new burst in a reused slot
        // therefore still counts as new. A burst that has come and gone between two calls is
        // missed, so tests ask soon after the landing.
        for (bw::GameObject* root : scene->RootObjects())
            if (root->Name().rfind("GroundExplode", 0) == 0 &&
                seenBursts_.insert((std::uint64_t{root->Id().index} << 32) | root->Id().generation).second)
                ++n;
        return n;
    }
    std::set<std::uint64_t> seenBursts_;

    // Belongs to the model present at set-up. After a skin change it has to be read again from
    // playerGFX().
    bw::Animator* animator = nullptr;
};

// The flag and the slash change together: the first swing is the second slash with the flag on,
// the next is the first slash with it off. After more than a second without a swing the sequence
// starts over, so the fourth swing repeats the third instead of alternating.
TEST_F(PlayerAnimationTest, MeleeSwingsAlternateUntilASecondsPause) {
    bw::ParticleSystem* first = Effect("SlashRotation/FirstSlash");
    bw::ParticleSystem* second = Effect("SlashRotation/SecondSlash");
    ASSERT_TRUE(first && second);
    struct Swing {
        // The ten frames that end each pass add to this gap: 30 means 40 frames (0.67 s) between
        // swings, within the second, and 61 means 71 frames (1.18 s), past it.
        int framesBefore;  // since the previous swing
        bool meleeOn;
        bool secondSlash;
    } swings[] = {
        {0, true, true}, {30, false, false}, {30, true, true}, {61, true, true}, {20, false, false}};
    for (const Swing& s : swings) {
        SCOPED_TRACE(s.framesBefore);
        Frames(s.framesBefore);
        // Stops the slash of the previous swing, which could otherwise still be playing when the
        // check below expects silence right after DoMelee.
        anim->KillSlash();
        anim->DoMelee();
        EXPECT_EQ(animator->GetBool("MeleeAttackOn"), s.meleeOn);
        EXPECT_FALSE(first->IsPlaying() || second->IsPlaying());
        Frames(10);  // the slash shows 0.15 s into the swing
        EXPECT_EQ(second->IsPlaying(), s.secondSlash);
        EXPECT_EQ(first->IsPlaying(), !s.secondSlash);
    }
    // The last swing already left the flag off, so this checks that the pause alone does not
    // switch it on.
    Frames(61);
    EXPECT_FALSE(animator->GetBool("MeleeAttackOn"));
}

TEST_F(PlayerAnimationTest, AuraByRarity) {
    using Rarity = GeneralGameplay::ScriptableWeapon::ItemRarity;
    // Rarities 0 to 3 each have their own aura. 4 has the legend aura, and the values on either
    // side of that range, 5 and -1, share it.
    struct Case {
        int rarity;
        const char* aura;
    } cases[] = {{0, "CommonLootAura"}, {1, "UncommonLootAura"}, {2, "RareLootAura"},   {3, "EpicLootAura"},
                 {4, "LegendLootAura"}, {5, "LegendLootAura"},   {-1, "LegendLootAura"}};
    const char* all[] = {"CommonLootAura", "UncommonLootAura", "RareLootAura", "EpicLootAura",
                         "LegendLootAura"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        // Each case has to start with all five silent, or an aura left from the previous case
        // would fail the check. The check runs without a frame in between, so PlayAura must start
        // the effect within the call.
        for (const char* name : all) Effect(std::string("LootAuras/") + name)->Clear();
        for (const char* name : all) Effect(std::string("LootAuras/") + name)->Stop();
        anim->PlayAura(static_cast<Rarity>(c.rarity));
        for (const char* name : all)
            EXPECT_EQ(Effect(std::string("LootAuras/") + name)->IsPlaying(), std::string(name) == c.aura)
                << name;
    }
}

// Owners are told apart by address alone, so plain local ints will do. Owner a is added twice and
// removed once: with a simple counter the model would still be hidden after b leaves, but with a
// set of owners it shows.
TEST_F(PlayerAnimationTest, GraphicsHidersCountEachOwnerOnce) {
    bw::GameObject* model = animator->gameObject();
    int a = 0, b = 0, never = 0;
    anim->AddGFXHider(&a, false);
    EXPECT_FALSE(model->ActiveSelf());
    anim->AddGFXHider(&b, false);
    anim->AddGFXHider(&a, false);
    anim->RemoveGFXHider(&a);
    EXPECT_FALSE(model->ActiveSelf());  // b still hides it
    anim->RemoveGFXHider(&b);
    EXPECT_TRUE(model->ActiveSelf());
    model->SetActive(false);
    // This owner was never added. The removal still works out the state afresh and finds no hider,
    // which overrides the direct SetActive(false) above.
    anim->RemoveGFXHider(&never);  // with none left, the model shows again
    EXPECT_TRUE(model->ActiveSelf());
}

// The hider is registered with the animation part and not with the model, so it has to carry over
// to the model that replaces the old one.
TEST_F(PlayerAnimationTest, ANewSkinReplacesTheModelAtOnceAndKeepsItHidden) {
    auto* old = anim->playerGFX();
    int hider = 0;
    anim->AddGFXHider(&hider, false);
    auto skin = bw::AssetDatabase::Load<bw::Template>("templates/player/skins/skin_ghoul.json");
    ASSERT_NE(skin, nullptr);
    anim->SpawnSkinTemplate(skin.get());
    ASSERT_NE(anim->playerGFX(), nullptr);
    EXPECT_NE(anim->playerGFX(), old);
    // The old model is switched off within the call but can still be read here, since no frame has
    // run yet to remove it.
    EXPECT_FALSE(old->gameObject()->ActiveSelf());
    EXPECT_FALSE(anim->playerGFX()->gameObject()->ActiveSelf());
    EXPECT_TRUE(anim->playerGFX()->transform()->IsChildOf(player->transform()));
    anim->RemoveGFXHider(&hider);
    Frames(1);
    EXPECT_TRUE(anim->playerGFX()->gameObject()->ActiveSelf());
    // The argument true includes inactive objects, so a count of one shows that the old model is
    // gone and not merely hidden.
    EXPECT_EQ(player->GetComponentsInChildren<GeneralGameplay::PlayerGFXController>(true).size(), 1u);
    // Aiming has to reach the new model's animator as well, within 0.1 s.
    anim->SetAimingStatus(true);
    Frames(6);
    EXPECT_TRUE(anim->IsFullyAiming());
}

TEST_F(PlayerAnimationTest, ReviveBlocksAndProtectsUntilItsAnimationEnds) {
    Frames(125);  // past the spawn protection
    anim->ReviveAnimation();
    // Spawn protection has run out by now, so this immunity can come only from the revive. It and
    // the movement stop apply within the call, before a frame runs.
    EXPECT_TRUE(health->IsImmune());
    EXPECT_TRUE(movement->IsStopped());
    Frames(30);
    EXPECT_TRUE(health->IsImmune());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Revive");
    Frames(90);  // the clip sends its event at its end
    EXPECT_FALSE(health->IsImmune());
    EXPECT_FALSE(movement->IsStopped());
}

// A revive cut short, by the player switched off or the animation part destroyed, leaves no blocker behind.
TEST_F(PlayerAnimationTest, AReviveCutShortLeavesThePlayerFreeAndHurtable) {
    Frames(125);  // past the spawn protection
    auto* belt = player->GetComponent<PlayerWeaponManagementController>();
    ASSERT_NE(belt, nullptr);
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. Both take the player
        // and the part, so one table can hold either way of cutting the revive short.
        void (*cut)(bw::GameObject* player, PlayerAnimationController* anim);
    };
    // In this order: the second destroys the part the first one revives with.
    const Case cases[] = {
        {"deactivated", [](bw::GameObject* p, PlayerAnimationController*) { p->SetActive(false); }},
        {"destroyed", [](bw::GameObject*, PlayerAnimationController* a) { bw::Object::Destroy(a); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anim->ReviveAnimation();
        Frames(30);
        ASSERT_TRUE(health->IsImmune());
        ASSERT_TRUE(movement->IsStopped());
        ASSERT_TRUE(belt->HasWeaponBlockers());
        c.cut(player, anim);
        // This frame carries out the deferred destruction. Switching the player on again matters
        // for the first case; in the second it was never off.
        Frames(1);
        player->SetActive(true);
        Frames(1);
        EXPECT_FALSE(health->IsImmune());
        EXPECT_FALSE(movement->IsStopped());
        EXPECT_TRUE(movement->CanMove());
        EXPECT_FALSE(belt->HasWeaponBlockers());
    }
}

// The smash-down starts as a jump: IsSmashingDown holds while the player is still rising, and the
// animator flag is checked later, 30 frames in.
TEST_F(PlayerAnimationTest, SmashDownEndsOnTheGround) {
    anim->DoSmashDownJump(25);
    Frames(10);
    EXPECT_TRUE(anim->IsSmashingDown());
    EXPECT_GT(player->transform()->Position().y, 0.5f);
    Frames(20);
    EXPECT_TRUE(animator->GetBool("IsSmashing"));
    // Steps frame by frame and stops at the landing, so the burst is counted before it can remove
    // itself. The limit of 300 frames (5 s) turns a smash that never lands into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 300 && anim->IsSmashingDown(); ++i) Frames(1);
    EXPECT_FALSE(anim->IsSmashingDown());
    EXPECT_FALSE(animator->GetBool("IsSmashing"));
    EXPECT_FALSE(movement->Jumping);
    EXPECT_EQ(NewGroundBursts(), 1);
}

// WeaponType drops to -1 within the call, while the end of the smash is checked a frame later.
// Ending in water also makes a burst, although the player has not reached the floor.
TEST_F(PlayerAnimationTest, WaterEndsASmashDownAtOnceAndLowersTheWeapon) {
    anim->SetAimDetail(1);
    anim->DoSmashDownJump(25);
    Frames(25);
    ASSERT_TRUE(animator->GetBool("IsSmashing"));
    anim->SetSwimmingStatus(true);
    EXPECT_EQ(animator->GetInteger("WeaponType"), -1);
    Frames(1);
    EXPECT_FALSE(anim->IsSmashingDown());
    EXPECT_FALSE(animator->GetBool("IsSmashing"));
    EXPECT_GT(player->transform()->Position().y, 0.5f);  // still in the air
    EXPECT_EQ(NewGroundBursts(), 1);
}

TEST_F(PlayerAnimationTest, ASecondSpringCompletesTheFirstSmashDown) {
    anim->DoSmashDownJump(25);
    Frames(25);
    anim->DoSmashDownJump(25);
    Frames(1);
    // Two smashes give two bursts in all: one when the second spring cuts in, one at the real
    // landing. NewGroundBursts remembers the first, so the last check sees one again and not two.
    EXPECT_EQ(NewGroundBursts(), 1);      // the first one landed
    EXPECT_TRUE(anim->IsSmashingDown());  // the second goes on
    EXPECT_TRUE(movement->Jumping);
    for (int i = 0; i < 300 && anim->IsSmashingDown(); ++i) Frames(1);
    EXPECT_FALSE(anim->IsSmashingDown());
    EXPECT_EQ(NewGroundBursts(), 1);
}

// Mount and end both lie at x 0, straight ahead of a player spawned at the origin, so a sideways
// drift shows up as an x offset.
TEST_F(PlayerAnimationTest, ZiplineRideEndsAtTheEndPointFreeToMove) {
    bw::GameObject* mount = bw::GameObject::Create("Mount");
    mount->transform()->SetPosition({0, 4, 3});
    bw::GameObject* end = bw::GameObject::Create("End");
    end->transform()->SetPosition({0, 1, 15});
    auto* body = player->GetComponent<bw::Rigidbody>();
    anim->JumpToZipline(mount->transform(), end->transform(), nullptr);
    EXPECT_TRUE(movement->IsStopped());
    // While kinematic, the body is not pulled down by gravity, so the ride alone sets the
    // position.
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_NEAR(Vector3::Angle(player->transform()->Forward(), {0, 0, 1}), 0, 0.5f);
    Frames(60);  // mount (0.35 s), hang (0.2 s), part of the ride
    EXPECT_TRUE(body->IsKinematic());
    Frames(90);  // the ride's end and the dismount
    Vector3 off = player->transform()->Position() - end->transform()->Position();
    EXPECT_NEAR(off.x, 0, 0.05f);  // free again, it drops from the end point to the floor
    EXPECT_NEAR(off.z, 0, 0.05f);
    EXPECT_FALSE(movement->IsStopped());
    EXPECT_FALSE(body->IsKinematic());
}

}  // namespace
}  // namespace Brackwater::Player::test

namespace Brackwater::Player::test {
namespace {

// The model follows the skin manager: the active skin at wake, then every change.
class PlayerSkinTest : public PlayerHealthTest {
protected:
    // SetRaw puts a skin built in memory into the reference, so no skin asset file is needed. The
    // references collect in refs_, where the first one made becomes the manager's default skin.
    std::shared_ptr<Meta::ScriptableSkin> Skin(const std::string& id, const std::string& prefab) {
        auto skin = std::make_shared<Meta::ScriptableSkin>();
        skin->ID = id;
        skin->SkinPrefab = bw::AssetRef<bw::Template>(prefab);
        bw::AssetRef<Meta::ScriptableSkin> ref;
        ref.SetRaw(skin);
        refs_.push_back(ref);
        return skin;
    }
    // Needs at least one earlier Skin() call, since front() on an empty vector is undefined. The
    // object stays inactive while the manager is added, so that it wakes with its skins already
    // set.
    Managers::SkinManager* MakeManager() {
        bw::GameObject* go = bw::GameObject::Create("SkinManager");
        go->SetActive(false);
        auto* m = go->AddComponent<Managers::SkinManager>();
        m->defaultSkin = refs_.front();
        m->scriptableSkins = refs_;
        go->SetActive(true);
        return m;
    }
    // The horn exists on the ghoul's model and not on the survivor's, which tells the two apart.
    // The model is looked up anew each time, as a skin change replaces it.
    bool HasHorn() const {
        return anim->playerGFX()->transform()->Find("Hips/UpperBody/Head/Horn") != nullptr;
    }

    std::vector<bw::AssetRef<Meta::ScriptableSkin>> refs_;
};

TEST_F(PlayerSkinTest, TheModelIsTheActiveSkinsAndChangesWithIt) {
    auto survivor = Skin("skin_survivor", "templates/player/skins/skin_survivor.json");
    auto ghoul = Skin("skin_ghoul", "templates/player/skins/skin_ghoul.json");
    // This template loads, but its object has no PlayerGFXController, so the change fails on the
    // model's content and not on a missing file.
    auto broken = Skin("broken", "templates/player/GroundExplode.json");
    Managers::SkinManager* skins = MakeManager();
    Spawn();
    Frames(1);
    EXPECT_FALSE(HasHorn());
    auto* before = anim->playerGFX();

    skins->SetActiveSkin(ghoul.get());
    EXPECT_TRUE(HasHorn());
    EXPECT_FALSE(before->gameObject()->ActiveSelf());
    Frames(1);
    EXPECT_EQ(player->GetComponentsInChildren<GeneralGameplay::PlayerGFXController>(true).size(), 1u);

    bw::LogCapture log;
    skins->SetActiveSkin(broken.get());
    EXPECT_TRUE(log.HasError("PlayerAnimationController: the skin's model has no PlayerGFXController"));
    EXPECT_TRUE(HasHorn());  // the model there is stays
    Frames(1);
    EXPECT_EQ(player->GetComponentsInChildren<GeneralGameplay::PlayerGFXController>(true).size(), 1u);

    // The raw pointer would dangle after the destruction, whereas the Ref turns empty and can be
    // tested.
    bw::Ref<bw::GameObject> playerRef = player;
    bw::Object::Destroy(player);
    Frames(1);
    ASSERT_FALSE(playerRef);
    // A subscription that outlived the player would run its handler on a destroyed object here.
    skins->SetActiveSkin(survivor.get());  // nobody listens any more
}

}  // namespace
}  // namespace Brackwater::Player::test
