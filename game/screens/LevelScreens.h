#pragma once
#include "engine/core/GameObject.h"
#include "game/core/UICanvasElement.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "game/screens/FailGameCanvas.h"
#include "game/screens/WinGameCanvas.h"

namespace Brackwater::UI {

// The level's screens as far as the level flow opens and closes them: each shows and hides its object.
// Their contents (weapon slots, reward cards, buttons) come with the screens themselves.
class ObjectToggledCanvas : public UICanvasElement {
public:
    void Activate() override { gameObject()->SetActive(true); }
    void Deactivate() override { gameObject()->SetActive(false); }
};

}  // namespace Brackwater::UI
