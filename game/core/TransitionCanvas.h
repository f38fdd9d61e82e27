#pragma once
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace bw {
class Animator;
}

namespace Brackwater::UI {

// The persistent full-screen cover played when the game moves to another scene.
class TransitionCanvas : public bw::Component, public bw::Singleton<TransitionCanvas> {
public:
    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    // The cover closes over the screen.
    void TransitionOut();
    // The cover clears; only after a TransitionOut.
    void TransitionIn();
    bool DidTransitionOut() const { return didTransitionOut_; }

    bw::Ref<bw::Animator> anim;

private:
    bool didTransitionOut_ = false;
};

}  // namespace Brackwater::UI
