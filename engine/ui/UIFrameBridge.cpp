#include "engine/ui/UIFrameBridge.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace bw {

std::vector<Subscription> UIFrameBridge::Attach() {
    std::vector<Subscription> hooks;
    // After Input polls (order 100) and before any game code reads IsPointerOverUI.
    hooks.push_back(Engine::AddHook(FramePhase::FrameStart, 110, [] {
        for (int i = 0; i < Input::TouchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            EventSystem::ProcessPointer(t.fingerId, t.position,
                                        static_cast<PointerPhase>(static_cast<int>(t.phase)));
        }
    }));
    // After the camera brain (PostLateUpdate) and before the UI draws (Render 500).
    hooks.push_back(Engine::AddHook(FramePhase::Render, 400, [] {
        if (Camera* cam = Camera::Main())
            Canvas::SetWorldViewProjection(cam->ProjectionMatrix() * cam->WorldToCameraMatrix());
    }));
    return hooks;
}

}  // namespace bw
