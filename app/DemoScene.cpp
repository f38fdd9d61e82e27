/*
 * Builds the demo world in code and leaves one component, the director, to run it. BuildDemoScene
 * creates the props, runner, fountain, ring and cameras first, then hands the director references
 * to the ones it drives. From there the director's Update works from the time since start: it
 * moves the runner, fires its gun, toggles the follow camera and answers touches with sparks.
 */
#include "app/DemoScene.h"

#include "app/DemoCharacter.h"
#include "engine/anim/AimSolver.h"
#include "engine/anim/Recoil.h"
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraImpulse.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace bw::demo {
namespace {

constexpr float kSwitchSeconds = 4.0f;

// Prepares a one-shot emitter that stays idle until BurstUnder plays it. With a rate of 0, its
// particles come from the single burst of 40 at time 0.
ParticleSystem* MakeSparks(Transform* parent, Color color) {
    GameObject* go = GameObject::Create("Sparks", parent);
    go->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // emit upwards
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 40}};
    ps->startSpeed = {3, 7};
    ps->startLifetime = {0.5f, 1.0f};
    ps->startSize = {0.15f, 0.3f};
    ps->startColor = color;
    ps->gravityModifier = 1.0f;
    ps->shapeAngle = 40;
    // The same emitter is moved for each press, so particles simulated in world space stay where
    // they were thrown while the emitter jumps to the next spot.
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.colorKeys = {{Color::White(), 0}, {Color(1, 0.4f, 0.1f), 1}};
    // Full opacity holds until 0.6 of a particle's life and then fades to nothing by its end.
    ps->colorOverLifetime.alphaKeys = {{1, 0}, {1, 0.6f}, {0, 1}};
    return ps;
}

// Drives the demo through references that are looked up on each use and tested for null, so a
// target that is missing just drops its part of the show.
class DemoDirector : public Component {
public:
    Ref<Transform> runner;
    Ref<VirtualCamera> followCam;
    Ref<CameraImpulse> impulse;
    Ref<ParticleSystem> sparks;
    float nextSwitch = kSwitchSeconds;
    float nextShot = 1.0f;
    Ref<Transform> aimTarget;

    void Update() override {
        float t = static_cast<float>(Time::TimeSinceStart());
        if (Transform* r = runner.Get()) {
            // The position follows a circle of radius 6 at 0.6 radians a second, about 10.5
            // seconds a lap. The vector v is the direction of travel on that circle: at t = 0 the
            // runner stands at (6, 0, 0) and faces (0, 0, 1). Because both come from t and not
            // from the previous position, no error builds up over time.
            Vector3 p{std::cos(t * 0.6f) * 6.0f, 0.0f, std::sin(t * 0.6f) * 6.0f};
            Vector3 v{-std::sin(t * 0.6f), 0, std::cos(t * 0.6f)};
            r->SetPosition(p);
            r->SetRotation(Quaternion::LookRotation(v));
        }
        if (Transform* r = runner.Get(); r && t >= nextShot) {
            // Aim at the fountain and fire once a second.
            nextShot += 1.0f;
            // The solver gets its target here, so the runner has none before the first shot at one
            // second. Setting it again with each shot keeps it in step with aimTarget.
            if (auto* aim = r->gameObject()->GetComponent<AimSolver>()) aim->SetTarget(aimTarget.Get());
            if (auto* recoil = r->gameObject()->GetComponent<Recoil>()) recoil->Fire(1);
            AudioSystem::PlayOneShot("event:/SFX/Weapons/Pistol", r->Position());
        }
        if (t >= nextSwitch) {
            nextSwitch += kSwitchSeconds;
            // Just the follow camera is toggled. The other virtual camera stays enabled, so there
            // is a view to return to when this one goes off.
            if (VirtualCamera* v = followCam.Get()) v->SetEnabled(!v->Enabled());
            if (CameraImpulse* i = impulse.Get()) i->GenerateImpulse(0.6f);
        }
        if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
            BurstUnder(Input::GetTouch(0).position);
    }

    // Finds where the press meets the ground plane y = 0 and plays the sparks there. It does
    // nothing without a main camera or an emitter.
    void BurstUnder(Vector2 screen) {
        Camera* cam = Camera::Main();
        ParticleSystem* ps = sparks.Get();
        if (!cam || !ps) return;
        Ray ray = cam->ScreenPointToRay(Vector3(screen, 0));
        // A level or rising ray never comes down to the ground, and a y close to zero would make
        // the division below blow up.
        if (ray.direction.y > -1e-3f) return;
        // Solves origin.y + d * direction.y = 0. From a height of 20 with direction.y at -0.5, the
        // ground is 40 units along the ray.
        float d = -ray.origin.y / ray.direction.y;
        // Move before playing, since the burst comes at time 0 and would otherwise appear at the
        // previous spot.
        ps->transform()->SetPosition(ray.GetPoint(d));
        ps->Play();
    }
};

GameObject* Prop(PrimitiveType type, Vector3 pos, Vector3 scale, Color color, Vector3 euler = {}) {
    GameObject* go = CreatePrimitive(type, nullptr, color);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetRotation(Quaternion::Euler(euler));
    return go;
}

}  // namespace

void BuildDemoScene() {
    // An active scene is reused, so the demo can be built into whatever is already open.
    if (!SceneManager::GetActiveScene()) SceneManager::CreateScene("Demo");

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -35, 0));
    sun->AddComponent<Light>();

    Prop(PrimitiveType::Plane, {0, 0, 0}, {3, 1, 3}, Color(0.42f, 0.5f, 0.33f));
    Prop(PrimitiveType::Cube, {-8, 1, 8}, {2, 2, 2}, Color(0.75f, 0.45f, 0.3f), {0, 20, 0});
    Prop(PrimitiveType::Cube, {9, 0.75f, -6}, {3, 1.5f, 1.5f}, Color(0.55f, 0.55f, 0.6f), {0, -30, 0});
    Prop(PrimitiveType::Cylinder, {8, 1.5f, 8}, {1.2f, 1.5f, 1.2f}, Color(0.8f, 0.7f, 0.25f));
    Prop(PrimitiveType::Sphere, {-9, 1.2f, -7}, {2.4f, 2.4f, 2.4f}, Color(0.35f, 0.55f, 0.85f));
    for (int i = 0; i < 24; ++i) {
        float a = static_cast<float>(i) / 24.0f * 2.0f * Mathf::PI;
        // The capsules stand 15 degrees apart while the radius cycles through 10, 11 and 12 and
        // the red channel through four steps. For i = 4 that gives 60 degrees, radius 11 and red
        // 0.45.
        float r = 10.0f + static_cast<float>(i % 3);
        Prop(PrimitiveType::Capsule, {std::cos(a) * r, 1, std::sin(a) * r}, {0.8f, 1, 0.8f},
             Color(0.45f + 0.05f * static_cast<float>(i % 4), 0.65f, 0.35f));
    }

    GameObject* runner = BuildWalkingCharacter(Color(0.2f, 0.45f, 0.95f));
    auto* trail = runner->AddComponent<TrailRenderer>();
    trail->time = 0.8f;
    trail->startWidth = 0.6f;
    trail->startColor = Color(0.4f, 0.8f, 1.0f, 0.8f);
    trail->endColor = Color(0.4f, 0.8f, 1.0f, 0.0f);

    GameObject* fountain = GameObject::Create("Fountain");
    fountain->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
    auto* ps = fountain->AddComponent<ParticleSystem>();
    ps->rateOverTime = 60;
    ps->startSpeed = {5, 7};
    ps->startLifetime = {1.4f, 1.8f};
    ps->startSize = {0.2f, 0.35f};
    ps->gravityModifier = 0.6f;
    ps->shapeAngle = 12;
    ps->startColor = Color(0.6f, 0.85f, 1.0f, 0.9f);
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.colorKeys = {{Color::White(), 0}, {Color(0.3f, 0.5f, 1.0f), 1}};
    ps->colorOverLifetime.alphaKeys = {{1, 0}, {0, 1}};

    GameObject* ring = GameObject::Create("Ring");
    auto* line = ring->AddComponent<LineRenderer>();
    // The loop flag joins the last point to the first, so the 32 points below need no repeat of
    // the starting one.
    line->loop = true;
    line->startWidth = line->endWidth = 0.15f;
    line->startColor = Color(1, 0.9f, 0.3f, 0.9f);
    line->endColor = Color(1, 0.5f, 0.2f, 0.9f);
    for (int i = 0; i < 32; ++i) {
        float a = static_cast<float>(i) / 32.0f * 2.0f * Mathf::PI;
        // The small height lifts the ring off the ground plane at y = 0, where the two surfaces
        // would coincide.
        line->positions.push_back({std::cos(a) * 3.0f, 0.05f, std::sin(a) * 3.0f});
    }

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag(Camera::kMainCameraTag);
    camGo->AddComponent<Camera>()->backgroundColor = Color(0.55f, 0.7f, 0.85f);
    auto* brain = camGo->AddComponent<CameraBrain>();
    // A blend of 1.5 seconds ends well before the director's next switch, which comes after
    // kSwitchSeconds.
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.5f};
    auto* impulse = camGo->AddComponent<CameraImpulse>();

    GameObject* overview = GameObject::Create("PreGame");
    overview->transform()->SetPosition({0, 20, -22});
    overview->transform()->SetRotation(Quaternion::Euler(40, 0, 0));
    overview->AddComponent<VirtualCamera>()->fieldOfView = 50;

    GameObject* follow = GameObject::Create("InGame");
    auto* vcam = follow->AddComponent<VirtualCamera>();
    vcam->priority = 20;
    vcam->fieldOfView = 60;
    vcam->follow = runner->transform();
    vcam->lookAt = runner->transform();
    vcam->followOffset = {0, 9, -8};
    vcam->followDamping = 0.4f;
    vcam->lookAtDamping = 0.2f;
    // Starting disabled leaves the view to the PreGame camera until the director's first toggle at
    // four seconds.
    vcam->SetEnabled(false);

    auto* director = GameObject::Create("Director")->AddComponent<DemoDirector>();
    director->runner = runner->transform();
    director->aimTarget = fountain->transform();
    director->followCam = vcam;
    director->impulse = impulse;
    director->sparks = MakeSparks(nullptr, Color(1, 0.85f, 0.3f));
}

}  // namespace bw::demo
