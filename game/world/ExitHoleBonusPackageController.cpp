/*
 * Plays the bonus gift sequence as one coroutine that its caller awaits. DoRun shows the gift,
 * waits for the reveal, tries to store the gift and, if that fails, waits for the overflow screen
 * to answer through SetDoClaim. The result picks the closing animation. Animation events and the
 * screen only set flags, which the coroutine polls, so the flags must be cleared before the step
 * that can set them.
 */
#include "game/world/ExitHoleBonusPackageController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/UICanvasManager.h"
#include "game/items/GiftManager.h"
#include "game/screens/hud/CantHoldExtraGiftCanvas.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::ExitHoleBonusPackageController,
                   ExitHoleBonusPackageController);

namespace Brackwater::GeneralGameplay {

void ExitHoleBonusPackageController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "rarityObjects", rarityObjects);
    bw::Field(v, "rarityTextObjects", rarityTextObjects);
    bw::Field(v, "spawnTransform", spawnTransform);
    bw::Field(v, "displayNameText", displayNameText);
    bw::Field(v, "rootTransform", rootTransform);
    bw::Field(v, "anim", anim);
    bw::Field(v, "revealClipSeconds", revealClipSeconds);
    bw::Field(v, "finalClipSeconds", finalClipSeconds);
}

// The whole display stays hidden until DoRun turns its root on.
void ExitHoleBonusPackageController::Awake() {
    if (bw::GameObject* root = rootTransform.Get()) root->SetActive(false);
}

// Answers outside the waiting phase are dropped, and so is a second one: after true, a late false
// does not change claim_.
void ExitHoleBonusPackageController::SetDoClaim(bool status) {
    if (answered_ || !waitingForAnswer_) return;
    answered_ = true;
    claim_ = status;
}

// Takes the flag by reference because it has to see a change made after the wait began. The flag
// must outlive the wait, so callers pass members and not locals. A flag that is already set
// satisfies the condition at once.
bw::Task<> ExitHoleBonusPackageController::WaitSignal(const bool& signal, float seconds) {
    const double end = bw::Time::TimeSinceStart() + seconds;
    co_await bw::Until([&signal, end] { return signal || bw::Time::TimeSinceStart() >= end; });
}

bw::Task<> ExitHoleBonusPackageController::DoRun(ScriptableGift* gift) {
    if (!gift) co_return;
    running_ = true;
    // Clears what an earlier run left behind; a stale flag would end the reveal wait immediately.
    animationDone_ = finalDone_ = false;
    if (bw::GameObject* root = rootTransform.Get()) root->SetActive(true);
    if (bw::Transform* at = spawnTransform.Get())
        if (bw::Template* model = gift->GiftPrefab.Get())
            model->Instantiate(bw::Vector3{}, bw::Quaternion::Identity(), at);
    // The rarity is used as an index into both lists. Rarity 2 shows entry 2 of each and hides the
    // others, and a value beyond a list's end hides that whole list.
    const int rarity = static_cast<int>(gift->Rarity);
    for (auto* list : {&rarityObjects, &rarityTextObjects})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (bw::GameObject* o = (*list)[i].Get()) o->SetActive(static_cast<int>(i) == rarity);
    if (bw::Text* name = displayNameText.Get()) name->SetText(gift->DisplayName);

    co_await WaitSignal(animationDone_, revealClipSeconds);

    bool claim = true;
    auto* gifts = Managers::GiftManager::Instance();
    // A stored gift needs no answer and keeps claim true. Only a missing manager or a refused gift
    // leads to the question.
    if (!gifts || !gifts->TryAddGift(gift)) {
        // The old answer is cleared and waiting is switched on before the screen gets this object,
        // so even an answer given during Initialize is accepted and not wiped afterwards.
        answered_ = false;
        waitingForAnswer_ = true;
        auto* screens = UI::UICanvasManager::Instance();
        auto* overflow = screens ? screens->ActivateCanvas<UI::CantHoldExtraGiftCanvas>() : nullptr;
        if (overflow) {
            overflow->Initialize(gift, this);
            // This wait has no time limit, unlike the animation waits: the run, and the ending
            // that awaits it, stand still until SetDoClaim is called.
            co_await bw::Until([this] { return answered_; });
            claim = claim_;
        } else {
            bw::Log::Error(
                "ExitHoleBonusPackageController: every gift slot is full and the scene has no "
                "CantHoldExtraGiftCanvas; the gift is left behind");
            claim = false;
        }
        waitingForAnswer_ = false;
    }
    if (bw::Animator* animator = anim.Get()) animator->SetTrigger(claim ? "ExitClaim" : "ExitLeave");
    co_await WaitSignal(finalDone_, finalClipSeconds);
    running_ = false;
}

}  // namespace Brackwater::GeneralGameplay
