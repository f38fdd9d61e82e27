#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>

#include "bench/support/FrameStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace bw {
namespace {

void BuildCrowd() {
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    CreatePrimitive(PrimitiveType::Plane, "Ground", Color(0.4f, 0.5f, 0.3f))
        ->transform()
        ->SetLocalScale({4, 1, 4});
    for (int i = 0; i < 300; ++i) {
        GameObject* z =
            CreatePrimitive(PrimitiveType::Capsule, "Zombie", Color(0.4f + 0.001f * i, 0.6f, 0.35f));
        z->transform()->SetPosition(
            {static_cast<float>(i % 15) * 1.6f - 11.2f, 1, static_cast<float>(i / 15) * 1.6f - 12});
    }
    for (int i = 0; i < 20; ++i) {
        auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
        ps->transform()->SetPosition(
            {static_cast<float>(i % 5) * 5 - 10, 0.5f, static_cast<float>(i / 5) * 6 - 9});
        ps->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
        ps->rateOverTime = 40;
        ps->startLifetime = {1, 1.5f};
        ps->startSpeed = {2, 4};
        ps->gravityModifier = 0.5f;
    }
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag(Camera::kMainCameraTag);
    camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition({0, 26, -26});
    camGo->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
}

// 300 capsules that share a mesh and 20 particle systems at 720 x 1280 on the software GL renderer, drawn
// instanced and one mesh at a time, alternating frame by frame in the same run. submit is the main
// thread's build and GL submission (llvmpipe shades vertices on this thread, so it follows triangles);
// frame adds waiting for the GPU to finish; build_only is the same lists built for the null renderer.
void BM_InstancedCrowdAgainstOneDrawPerMesh(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Engine::Reset();
    std::string error;
    auto window = Window::Open({720, 1280, true, false, false, "bench"}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    GlRenderer gl;
    if (!gl.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SceneManager::CreateScene("Bench");
    BuildCrowd();
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    RenderSystem renderer(&gl);
    RenderSystem buildOnly(nullptr);                        // the null renderer: the same lists, no GL
    for (int i = 0; i < 60; ++i) Engine::Tick(1.0 / 60.0);  // particles reach a steady count

    bench::FrameStats submit[2], frame[2], build;
    RenderStats stats[2];
    for (auto _ : state) {
        for (int mode = 0; mode < 2; ++mode) {
            renderer.SetInstancing(mode == 0);
            Engine::Tick(1.0 / 60.0);
            glFinish();
            frame[mode].Time([&] {
                submit[mode].Time([&] { renderer.RenderScene(); });
                glFinish();
            });
            stats[mode] = renderer.Stats();
            if (mode == 0) build.Time([&] { buildOnly.RenderScene(); });
            window->Swap();
        }
    }
    submit[0].Report(state, "instanced_submit");
    submit[1].Report(state, "single_submit");
    build.Report(state, "build_only");
    frame[0].Report(state, "instanced_frame");
    frame[1].Report(state, "single_frame");
    state.counters["submit_ratio_single_over_instanced"] = submit[1].Median() / submit[0].Median();
    state.counters["instanced_draw_calls"] = stats[0].drawCalls;
    state.counters["single_draw_calls"] = stats[1].drawCalls;
    state.counters["triangles"] = static_cast<double>(stats[0].triangles);
    state.counters["particles"] = stats[0].particles;
    QualitySettings::SetQualityLevel(1);
    Engine::Reset();
}
// The argument is the quality level: 0 without shadows, 1 with them.
BENCHMARK(BM_InstancedCrowdAgainstOneDrawPerMesh)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
