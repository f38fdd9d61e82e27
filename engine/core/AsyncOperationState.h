#pragma once
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneLoadJob.h"

namespace bw {

// What the scene manager keeps of an operation; the handle reads it.
struct AsyncOperation::State {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    LoadSceneMode mode = LoadSceneMode::Additive;
    std::string sceneName;
    Scene* scene = nullptr;
    std::unique_ptr<SceneLoadJob> job;
    float progress = 0;
    bool allowActivation = true;
    bool ready = false;
    bool done = false;
    bool failed = false;
    std::string error;
    Event<const AsyncOperation&> completed;
};

}  // namespace bw
