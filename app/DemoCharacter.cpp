/*
 * Assembles a figure from named pivots and primitive parts, then puts animation, aiming, recoil
 * and footstep sound on its root. The pivot names double as addresses: the walk clip's curves, the
 * aim solver and the recoil component refer to transforms by paths such as Hips/UpperBody/ArmR, so
 * a pivot that is renamed or moved to another parent must be changed in those strings too.
 */
#include "app/DemoCharacter.h"

#include <memory>

#include "engine/anim/AimSolver.h"
#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Recoil.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/MeshRenderer.h"

namespace bw::demo {
namespace {

// Plays a sound at the character's position when the walk clip raises its event. The name
// registered here has to equal the one WalkController gives its events, or the steps stay silent.
class Footsteps : public Component, public AnimationEventTarget {
public:
    void Awake() override {
        RegisterAnimationEvent("Footstep", [this] {
            AudioSystem::PlayOneShot("event:/SFX/Player/Footstep", transform()->Position());
        });
    }
};

std::shared_ptr<AnimatorController> WalkController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "DemoWalker";
    AnimationClip walk;
    walk.name = "walk";
    walk.loop = true;
    AnimationCurve left, right, arm;
    // The last key repeats the first, so the loop closes without a jump. The legs mirror each
    // other and the left arm swings against its own leg at 0.6 of the angle: at t = 0 the left leg
    // is at 35, the right at -35 and the arm at -21.
    for (auto [t, a] : {std::pair{0.0f, 35.0f}, {0.5f, -35.0f}, {1.0f, 35.0f}}) {
        left.AddKey(t, a);
        right.AddKey(t, -a);
        arm.AddKey(t, -a * 0.6f);
    }
    walk.Curve("Hips/LegL", ClipProperty::EulerX, left);
    walk.Curve("Hips/LegR", ClipProperty::EulerX, right);
    walk.Curve("Hips/UpperBody/ArmL", ClipProperty::EulerX, arm);
    // Each step sounds midway between two extreme poses, twice per stride.
    walk.Event(0.25f, "Footstep").Event(0.75f, "Footstep");
    c->clips = {walk};
    AnimatorState state;
    state.name = "Walk";
    state.clip = "walk";
    state.speed = 1.4f;
    c->Layer("Base").states = {state};
    return c;
}

GameObject* Part(PrimitiveType type, const char* name, Transform* parent, Vector3 pos, Vector3 scale,
                 Color color) {
    GameObject* go = CreatePrimitive(type, name, color, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(scale);
    return go;
}

GameObject* Pivot(const char* name, Transform* parent, Vector3 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    return go;
}
}  // namespace

GameObject* BuildWalkingCharacter(Color body) {
    GameObject* root = GameObject::Create("Walker");
    root->SetActive(false);  // wakes once every part is there
    Transform* hips = Pivot("Hips", root->transform(), {0, 0.9f, 0})->transform();
    const Color skin(0.95f, 0.8f, 0.62f), dark(0.2f, 0.22f, 0.3f);
    for (auto [name, x] : {std::pair{"LegL", -0.18f}, {"LegR", 0.18f}}) {
        // The shin's centre hangs 0.45 below the pivot, half its 0.9 length, so turning the pivot
        // swings the leg from the hip.
        Transform* leg = Pivot(name, hips, {x, 0, 0})->transform();
        Part(PrimitiveType::Cube, "Shin", leg, {0, -0.45f, 0}, {0.22f, 0.9f, 0.22f}, dark);
    }
    Transform* upper = Pivot("UpperBody", hips, {0, 0.1f, 0})->transform();
    Part(PrimitiveType::Cube, "Torso", upper, {0, 0.4f, 0}, {0.6f, 0.75f, 0.35f}, body);
    Part(PrimitiveType::Sphere, "Head", upper, {0, 1.02f, 0}, {0.42f, 0.42f, 0.42f}, skin);
    Transform* armL = Pivot("ArmL", upper, {-0.4f, 0.7f, 0})->transform();
    Part(PrimitiveType::Cube, "Sleeve", armL, {0, -0.3f, 0}, {0.16f, 0.6f, 0.16f}, body);
    // The right arm holds the gun forward.
    Transform* armR = Pivot("ArmR", upper, {0.4f, 0.7f, 0})->transform();
    Part(PrimitiveType::Cube, "Sleeve", armR, {0, 0, 0.28f}, {0.16f, 0.16f, 0.6f}, body);
    Part(PrimitiveType::Cube, "Gun", armR, {0, 0.08f, 0.62f}, {0.1f, 0.16f, 0.36f},
         Color(0.15f, 0.15f, 0.15f));

    root->AddComponent<Footsteps>();
    root->AddComponent<Animator>()->SetController(WalkController());
    auto* aim = root->AddComponent<AimSolver>();
    aim->SetUpperBodyPath("Hips/UpperBody");
    aim->SetWeight(1);
    root->AddComponent<Recoil>()->SetBones({"Hips/UpperBody/ArmR"});
    root->SetActive(true);
    return root;
}

}  // namespace bw::demo
