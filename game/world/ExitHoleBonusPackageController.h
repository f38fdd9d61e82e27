#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/items/ScriptableGift.h"

namespace bw {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace bw

namespace Brackwater::GeneralGameplay {

// The end-of-level gift at the exit hole: shows the gift, keeps it when a slot is free, else lets the
// player choose on the overflow screen, and ends after the claim or leave animation.
class ExitHoleBonusPackageController : public bw::Component {
public:
    std::vector<bw::Ref<bw::GameObject>> rarityObjects;
    std::vector<bw::Ref<bw::GameObject>> rarityTextObjects;
    bw::Ref<bw::Transform> spawnTransform;
    bw::Ref<bw::Text> displayNameText;
    bw::Ref<bw::GameObject> rootTransform;
    bw::Ref<bw::Animator> anim;
    // The reveal clip's and the claim or leave clip's lengths: each wait ends by then even if the clip's
    // event never comes.
    float revealClipSeconds = 1.5f;
    float finalClipSeconds = 1.2f;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    bw::Task<> DoRun(ScriptableGift* gift);
    // The overflow screen's answer; only the first of a run counts.
    void SetDoClaim(bool status);
    void OnAnimationCompleted() { animationDone_ = true; }
    void OnFinalAnimationCompleted() { finalDone_ = true; }

    bool IsRunning() const { return running_; }
    bool WaitingForAnswer() const { return waitingForAnswer_; }

private:
    bw::Task<> WaitSignal(const bool& signal, float seconds);

    bool running_ = false;
    bool animationDone_ = false;
    bool finalDone_ = false;
    bool waitingForAnswer_ = false;
    bool answered_ = false;
    bool claim_ = false;
};

}  // namespace Brackwater::GeneralGameplay
