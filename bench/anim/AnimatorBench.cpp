/*
 * Compares the cost of animating a crowd through Animator::UpdateAll with a plain loop that
 * evaluates the walk clip's curves and writes the same bones. Controller builds one two-state
 * controller from Swing's curves, and the characters all share it. Each iteration times the
 * animator pass and then the loop, so the counters carry the comparison, while the benchmark's own
 * time covers both.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/FrameStats.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace bw {
namespace {

constexpr int kCharacters = 300;
constexpr int kBones = 10;

// Samples one sine period at five keys, 0 to 1 in quarters. With amplitude 30 and phase 0 the
// values are about 0, 30, 0, -30, 0. The first and last keys agree for any phase, so a looping
// clip has no jump at the seam.
AnimationCurve Swing(float amplitude, float phase) {
    AnimationCurve c;
    for (int i = 0; i <= 4; ++i) {
        float t = static_cast<float>(i) / 4.0f;
        c.AddKey(t, amplitude * std::sin(2.0f * Mathf::PI * (t + phase)));
    }
    return c;
}

// Idle and Walk over ten bones each (one rotation curve per bone, a bob on the first), blended by Forward.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Bench";
    c->Parameter("Forward", AnimatorParameterType::Float);
    // The order matters: the benchmark picks the walk clip as clips[1].
    for (const char* name : {"idle", "walk"}) {
        AnimationClip clip;
        clip.name = name;
        clip.loop = true;
        // The std::string makes this compare text; two bare char pointers would compare addresses.
        const float amp = std::string(name) == "walk" ? 30.0f : 5.0f;
        // The baseline finds curves by index, so the rotations go in first, in bone order (0 to
        // 9), and the bob last, at index kBones.
        for (int b = 0; b < kBones; ++b)
            clip.Curve("Bone" + std::to_string(b), ClipProperty::EulerX,
                       Swing(amp, 0.1f * static_cast<float>(b)));
        clip.Curve("Bone0", ClipProperty::PositionY, Swing(0.05f, 0));
        c->clips.push_back(clip);
    }
    AnimatorLayer& layer = c->Layer("Base");
    AnimatorState idle, walk;
    idle.name = "Idle";
    idle.clip = "idle";
    walk.name = "Walk";
    walk.clip = "walk";
    AnimatorTransition toWalk, toIdle;
    toWalk.destination = "Walk";
    // The benchmark sends only 1 and 0, well to either side of the threshold.
    toWalk.conditions = {{"Forward", ConditionMode::Greater, 0.5f}};
    toWalk.duration = 0.2f;
    toIdle.destination = "Idle";
    toIdle.conditions = {{"Forward", ConditionMode::Less, 0.5f}};
    toIdle.duration = 0.2f;
    // The states take copies, so the transitions must be complete before this point, and the
    // states before they go into the layer.
    idle.transitions = {toWalk};
    walk.transitions = {toIdle};
    layer.states = {idle, walk};
    return c;
}

void BM_AnimatorUpdate300CharactersOf10Bones(benchmark::State& state) {
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    auto controller = Controller();
    std::vector<Animator*> animators;
    std::vector<Transform*> bones;
    for (int i = 0; i < kCharacters; ++i) {
        GameObject* root = GameObject::Create("Character");
        for (int b = 0; b < kBones; ++b)
            bones.push_back(GameObject::Create("Bone" + std::to_string(b), root->transform())->transform());
        auto* a = root->AddComponent<Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    // The baseline: the same curves evaluated and written to the same bones by a plain loop, no states.
    const AnimationClip& walk = controller->clips[1];
    float t = 0;
    auto baselineFrame = [&] {
        t = std::fmod(t + 1.0f / 60.0f, 1.0f);
        for (std::size_t i = 0; i < bones.size(); ++i) {
            // Bones were pushed character by character, ten at a time, so index 37 is bone 7 of
            // character 3.
            const int b = static_cast<int>(i % kBones);
            const float x = walk.curves[static_cast<std::size_t>(b)].curve.Evaluate(t);
            bones[i]->SetLocalRotation(Quaternion::Euler(x, 0, 0));
            if (b == 0) bones[i]->SetLocalPosition({0, walk.curves[kBones].curve.Evaluate(t), 0});
        }
        // Makes the compiler treat the writes as observed, so it can't drop the loop's work.
        benchmark::ClobberMemory();
    };
    // Any first-update work falls into this untimed pass.
    Animator::UpdateAll(1.0f / 60.0f);
    bench::FrameStats engine, baseline;
    int frame = 0;
    for (auto _ : state) {
        // Every second a tenth of the crowd changes gait, so cross-fades are always under way.
        for (int i = frame % 60 == 0 ? (frame / 60) % 10 : kCharacters; i < kCharacters; i += 10)
            animators[static_cast<std::size_t>(i)]->SetFloat("Forward", (frame / 60) % 2 ? 0.0f : 1.0f);
        ++frame;
        engine.Time([] { Animator::UpdateAll(1.0f / 60.0f); });
        baseline.Time(baselineFrame);
    }
    engine.Report(state, "animator");
    baseline.Report(state, "plain_curves");
    state.counters["ratio_median"] = engine.Median() / baseline.Median();
    state.counters["bones"] = static_cast<double>(bones.size());
    Engine::Reset();
}
// A fixed count gives every run the same 600 frames, ten simulated seconds.
BENCHMARK(BM_AnimatorUpdate300CharactersOf10Bones)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
