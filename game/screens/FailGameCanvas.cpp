/*
 * Runs the screen of a lost level: it separates the rewards, decides whether to offer a revive and
 * carries out that revive or a retry. Activate lets the base class make the copies, then
 * rearranges them and may swap the exit buttons for the offer. The offer ends through a completed
 * ad view, the animation's event or a timer that backs up the event. offerOn_ ties each timer to
 * its own opening, while revived_ and isClosing stop a second revive or one after leaving.
 */
#include "game/screens/FailGameCanvas.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/player/PlayerAnimationController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/core/GameManager.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/UICanvasManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/screens/OnScreenRewardCharm.h"
#include "game/screens/OnScreenRewardDisplayCurrency.h"
#include "game/screens/OnScreenRewardLoot.h"
#include "game/screens/OnScreenRewardWeapon.h"
#include "game/screens/ads/RewardedADButton.h"
#include "game/screens/hud/InGameUICanvasController.h"

namespace Brackwater::UI {

BW_COMPONENT(FailGameCanvas);

using Managers::GameManager;
using Managers::SceneLoadManager;

namespace {
// How long the offer stays when its animator cannot say.
constexpr float kFallbackOfferSeconds = 5.0f;
}  // namespace

void FailGameCanvas::Reflect(bw::FieldVisitor& v) {
    EndGameCanvas::Reflect(v);
    bw::Field(v, "failSpawnLayoutTransform", failSpawnLayoutTransform);
    bw::Field(v, "reviveImage", reviveImage);
    bw::Field(v, "reviveParent", reviveParent);
    bw::Field(v, "exitParent", exitParent);
    bw::Field(v, "retryButton", retryButton);
    bw::Field(v, "adButton", adButton);
    bw::Field(v, "adButtonBonus", adButtonBonus);
    bw::Field(v, "bonusWeapon", bonusWeapon);
    bw::Field(v, "bonusReviveParent", bonusReviveParent);
    bw::Field(v, "baseReviveParent", baseReviveParent);
    bw::Field(v, "reviveAnimator", reviveAnimator);
}

void FailGameCanvas::Awake() {
    EndGameCanvas::Awake();
    // The name must match the event set in the animation; without a match only the timer ends the
    // offer.
    RegisterAnimationEvent("OnReviveAnimationEnded", [this] { OnReviveAnimationEnded(); });
    BindAdButton(adButton.Get());
    // The revive hangs on the completed view, not on the click, which only starts the video.
    if (auto* b = adButton.Get()) reviveCompleted_ = b->OnADViewCompleted.Subscribe([this] { OnRevive(); });
    BindAdButton(adButtonBonus.Get());
    if (auto* b = adButtonBonus.Get())
        reviveBonusCompleted_ = b->OnADViewCompleted.Subscribe([this] { OnReviveBonus(); });
    if (bw::GameObject* retry = retryButton.Get())
        if (auto* b = retry->GetComponent<bw::Button>())
            retryClick_ = b->OnClick.Subscribe([this] { OnRetryButtonPressed(); });
}

bool FailGameCanvas::IsReviveOffered() const {
    bw::GameObject* p = reviveParent.Get();
    return p && p->ActiveSelf();
}

void FailGameCanvas::Activate() {
    // A player who revived and lost again gets a fresh chance, and the new offer number makes
    // timers of earlier openings stale.
    revived_ = false;
    ++offerOn_;
    EndGameCanvas::Activate();

    const int played = GameManager::RawLevelsPlayed();
    auto* weapons = Managers::WeaponInventoryManager::Instance();
    // The Plus offer needs a previous loss less than two levels played away: after a loss at 7 it
    // shows at 7 or 8, not at 9. HasKey is needed because the default of 0 would look like a
    // recent loss to a player with 0 or 1 levels played.
    plusOffered_ = bw::Prefs::HasKey(kLastLossShownKey) && !(weapons && weapons->BonusWeaponEquipped()) &&
                   std::abs(bw::Prefs::GetInt(kLastLossShownKey, 0) - played) < 2;
    if (bw::GameObject* o = bonusReviveParent.Get()) o->SetActive(plusOffered_);
    if (bw::GameObject* o = baseReviveParent.Get()) o->SetActive(!plusOffered_);
    // Written only after the comparison above, which would otherwise always find a difference of
    // 0.
    bw::Prefs::SetInt(kLastLossShownKey, played);

    const auto& bonus = SceneLoadManager::BonusLevelCurrent();
    if (bw::GameObject* retry = retryButton.Get()) retry->SetActive(!bonus);
    using Type = SceneLoadManager::BonusLevelType;
    const Type type = bonus ? bonus->Type : Type::None;
    // Any other bonus type shares the plain placement. A challenge gives ReviveChallenge, and
    // ReviveChallengePlus for the bonus button.
    const char* placement = type == Type::Challenge ? "ReviveChallenge"
                            : type == Type::Mission ? "ReviveMission"
                                                    : "Revive";
    if (auto* b = adButton.Get()) b->SetADLocation(placement);
    if (auto* b = adButtonBonus.Get()) b->SetADLocation(std::string(placement) + "Plus");

    // Starts with the exits visible, so they remain usable when no offer follows.
    if (bw::GameObject* o = exitParent.Get()) o->SetActive(true);
    if (bw::GameObject* o = reviveParent.Get()) o->SetActive(false);

    bw::RectTransform* failRow = failSpawnLayoutTransform.Get();
    if (failRow) {
        bw::Transform* t = failRow->transform();
        for (int i = t->ChildCount() - 1; i >= 0; --i) bw::Object::Destroy(t->GetChild(i)->gameObject());
    }
    // Walks a copy of the list because DestroyCopy erases from allRewardsUsed.
    const auto copies = allRewardsUsed;
    for (auto& ref : copies) {
        OnScreenReward* copy = ref.Get();
        if (!copy) continue;
        // Currency stays in the base row and everything else moves to the fail row; missing cards
        // of either kind are then removed from this screen.
        if (!dynamic_cast<OnScreenRewardDisplayCurrency*>(copy)) MoveCard(copy, failRow);
        if (copy->IsMissing()) DestroyCopy(copy);
    }

    if (ShouldOfferRevive()) ShowReviveOffer();
    // The base class has already started the reveal of its own row, so the two rows are sorted and
    // revealed side by side.
    if (failRow) StartCoroutine(DelayActivate(failSpawnLayoutTransform));
}

// One reason is enough: a weapon or charm above Common, enough loot value, progress past the first
// sub-level, a boss on the HUD, or a bonus level. It reads the gathered cards, not the copies, so
// cards removed by Activate do not matter.
bool FailGameCanvas::ShouldOfferRevive() const {
    for (auto& ref : AllWeaponDisplays())
        if (auto* card = ref.Get(); card && card->Rarity() > ScriptableWeapon::ItemRarity::Common)
            return true;
    float loot = 0;
    for (auto& ref : AllLootDisplays())
        if (auto* card = ref.Get(); card && card->Loot()) loot += card->Loot()->TotalValue;
    if (loot >= kReviveLootValue) return true;
    for (auto& ref : AllCharmDisplays())
        if (auto* card = ref.Get(); card && card->Rarity() > ScriptableWeapon::ItemRarity::Common)
            return true;
    auto* screens = UICanvasManager::Instance();
    auto* hud = screens ? screens->GetCanvasOfType<InGameUICanvasController>() : nullptr;
    return GameManager::SubLevelOnCurrent() > 1 || (hud && hud->AttachedToBoss()) ||
           SceneLoadManager::BonusLevelCurrent().has_value();
}

void FailGameCanvas::ShowReviveOffer() {
    if (bw::GameObject* o = exitParent.Get()) o->SetActive(false);
    if (bw::GameObject* o = reviveParent.Get()) o->SetActive(true);
    // Time 0 plays the offer from its beginning, also when the screen opens again.
    if (bw::Animator* a = reviveAnimator.Get()) a->Play(kReviveOfferState, -1, 0);
    StartCoroutine(ReviveOfferTimer(offerOn_));
}

bw::Task<> FailGameCanvas::ReviveOfferTimer(int offer) {
    // The animation's event normally ends the offer; this makes sure Continue and Retry always come.
    float seconds = kFallbackOfferSeconds;
    if (bw::Animator* a = reviveAnimator.Get()) {
        bw::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        // The length counts only if the animator already reports the offer state; otherwise it
        // would belong to another state, and the fallback of 5 seconds is used.
        if (info.IsName(kReviveOfferState) && info.length > 0) seconds = info.length;
    }
    co_await bw::Seconds(seconds);
    // A timer from offer 1 must not end offer 2, and there is nothing to do when the event has
    // already hidden the offer.
    if (offer == offerOn_ && IsReviveOffered()) OnReviveAnimationEnded();
}

void FailGameCanvas::OnReviveAnimationEnded() {
    if (bw::GameObject* o = exitParent.Get()) o->SetActive(true);
    if (bw::GameObject* o = reviveParent.Get()) o->SetActive(false);
}

// True means the level is running again, even if no player could be spawned; OnReviveBonus relies
// on this before giving its weapon.
bool FailGameCanvas::Revive() {
    GameManager* gm = GameManager::Instance();
    if (revived_ || isClosing) return false;
    // A video can finish after the game has left the lost state, so the state is checked here and
    // not only when the offer opens.
    if (!gm || gm->CurrentGameState() != GameManager::GameState::FailGame) {
        bw::Log::Error("FailGameCanvas: a revive outside a lost level is ignored");
        return false;
    }
    revived_ = true;
    auto* armor = Managers::ArmorInventoryManager::Instance();
    const float health =
        armor ? armor->GetStatFromType(GeneralGameplay::ArmorStat::Stat::Health, 100.0f) : 100.0f;
    // Stored before the player is created. With the default rounding mode, halves go to the even
    // number: 112.5 is stored as 112.
    bw::Prefs::SetInt(kHealthOnKey, static_cast<int>(std::nearbyint(health)));
    // The state changes first (the HUD opens, this screen closes); the new player comes after.
    gm->SetGameState(GameManager::GameState::InGame);
    auto* refs = Managers::GameObjectReferenceManager::Instance();
    bw::Template* player = refs ? refs->PlayerPrefab.Get() : nullptr;
    if (!player) {
        bw::Log::Error("FailGameCanvas: no player template to revive with");
        return true;
    }
    bw::GameObject* revived =
        player->Instantiate(Player::PlayerHealthController::DiePosition, bw::Quaternion::Identity());
    auto* animation =
        revived ? revived->GetComponentInChildren<Player::PlayerAnimationController>() : nullptr;
    if (animation)
        animation->ReviveAnimation();
    else
        bw::Log::Error(
            "FailGameCanvas: the revived player has no PlayerAnimationController to play its revive");
    return true;
}

void FailGameCanvas::OnRevive() {
    Revive();
}

void FailGameCanvas::OnReviveBonus() {
    // A refused revive, such as a second completed view, gives no weapon.
    if (!Revive()) return;
    auto* weapons = Managers::WeaponInventoryManager::Instance();
    ScriptableWeapon* weapon = bonusWeapon.Get();
    if (!weapons || !weapon) {
        bw::Log::Error("FailGameCanvas: no bonus weapon or no weapon inventory for the Plus revive");
        return;
    }
    // Half the level, rounded up, plus 2: level 5 gives 3 + 2 = 5 and level 8 gives 4 + 2 = 6.
    // Multiplying by 0.5 keeps the fraction that ceil needs.
    const int level = static_cast<int>(std::ceil(GameManager::ActualLevelCurrent() * 0.5)) + 2;
    weapons->SetBonusWeapon(weapon, level, true);
}

void FailGameCanvas::OnRetryButtonPressed() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        bw::Log::Error("FailGameCanvas: Retry without a level GameManager");
        return;
    }
    // Nothing is cleared until the close is won, so Retry after Continue has no effect. Unlike
    // Continue, this path passes false to SetLaunchSewer and reloads without an interstitial.
    if (!TryClose()) return;
    ClearHeldRewards();
    gm->ClearSave(false);
    SceneLoadManager::SetLaunchSewer(false);
    gm->ReloadGame();
}

}  // namespace Brackwater::UI
