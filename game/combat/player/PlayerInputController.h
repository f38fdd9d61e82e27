#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/combat/player/PlayerMovementController.h"

namespace Brackwater::Player {

// One finger (or the mouse's primary button) as a floating joystick: where it goes down is the centre, the
// drag from there gives the heading and a speed fraction of 0..1 for the locomotion every frame.
class PlayerInputController : public bw::Component, public bw::Singleton<PlayerInputController> {
public:
    // The indicator's joystick radius in screen units: full speed at this drag and beyond.
    static constexpr float MaxMoverDistance = 110.0f;

    // A phone reads touch 0; the desktop reads the mouse's primary button.
    static bool ReadsTouches() { return readsTouches_; }
    static void SetReadsTouches(bool touches) { readsTouches_ = touches; }

    bw::Event<bw::Vector2> OnMouseDown;
    bw::Event<bw::Vector2> OnMouseHeld;
    bw::Event<> OnMouseUp;

    bw::Vector3 MousePosition() const { return mousePosition_; }
    bool MouseDown() const { return mouseDown_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Press(bw::Vector3 p);
    void Hold(bw::Vector3 p);
    void Release();

    static inline bool readsTouches_ = false;

    bw::Vector3 mousePosition_;
    bool mouseDown_ = false;
    bw::Ref<PlayerMovementController> playerMovement_;
};

}  // namespace Brackwater::Player
