/*
 * Shows a pooled object, plays its base state and hides it when the completion event arrives.
 * Hiding is what frees it, because ResourceManager tells busy copies from free ones by their
 * active flag.
 */
#include "game/core/ResourceManagedAnimatedObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

BW_COMPONENT(ResourceManagedAnimatedObject);

void ResourceManagedAnimatedObject::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "anim", anim);
    bw::Field(v, "BaseAnimationStateName", BaseAnimationStateName);
}

void ResourceManagedAnimatedObject::Awake() {
    // The string is the name the animation's event must carry for the object to be hidden.
    RegisterAnimationEvent("OnAnimationCompleted", [this] { OnAnimationCompleted(); });
}

void ResourceManagedAnimatedObject::OnObjectSpawn() {
    gameObject()->SetActive(true);
    bw::Animator* a = anim.Get();
    if (!a) {
        bw::Log::Error("ResourceManagedAnimatedObject on " + gameObject()->Name() + " has no animator");
        return;
    }
    a->Play(BaseAnimationStateName, 0, 0);
}

void ResourceManagedAnimatedObject::OnAnimationCompleted() {
    gameObject()->SetActive(false);
}
