#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace bw::test {

// A clean engine with one loaded, active scene; everything is torn down after each test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every class with class-wide state clears it from the engine's reset.
        Engine::Reset();
        scene = SceneManager::CreateScene("Test");
    }
    void TearDown() override { Engine::Reset(); }

    // Frames of the headless step (1/60 s unless given).
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Engine::Tick(dt);
    }

    Scene* scene = nullptr;
};

}  // namespace bw::test
