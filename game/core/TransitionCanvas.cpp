/*
 * Triggers the cover's two animations and pairs them through a flag: the second plays only after
 * the first, and the flag changes even when no animator is set.
 */
#include "game/core/TransitionCanvas.h"

#include "engine/anim/Animator.h"

namespace Brackwater::UI {

BW_COMPONENT(TransitionCanvas);

void TransitionCanvas::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "anim", anim);
}

void TransitionCanvas::Awake() {
    CreateSingleton(true);
}

void TransitionCanvas::TransitionOut() {
    if (bw::Animator* a = anim.Get()) a->SetTrigger("TransitionOut");
    didTransitionOut_ = true;
}

void TransitionCanvas::TransitionIn() {
    if (!didTransitionOut_) return;
    if (bw::Animator* a = anim.Get()) a->SetTrigger("TransitionIn");
    didTransitionOut_ = false;
}

}  // namespace Brackwater::UI
