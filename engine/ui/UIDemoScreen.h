#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace bw {

class Animator;
class Button;
class Canvas;
class Camera;
class GameObject;
class ScrollRect;
class Slider;
class Text;
class RectTransform;
class Toggle;
class Transform;

// The toolkit's check screen. Its first page: two buttons, a slider, a toggle, a scroll view of tiles and
// Chinese rich text, wired so each control writes what it did into the status label. Its second page
// (the page button): every display format of the game's screens with currency sprites, a panel whose
// "Active" animation fades and scales it in and out, and a camera's canvas with a turning model in front
// of its panel and another behind it. The app shows it with a flag.
class UIDemoScreen : public Component {
public:
    static constexpr float kActiveToggleSeconds = 1.5f;
    Canvas* canvas = nullptr;
    Text* title = nullptr;
    Text* status = nullptr;
    Button* addButton = nullptr;
    Button* resetButton = nullptr;
    Slider* volume = nullptr;
    Toggle* music = nullptr;
    ScrollRect* tiles = nullptr;
    Button* pageButton = nullptr;
    std::vector<Text*> formats;
    Animator* activePanel = nullptr;
    Camera* rigCamera = nullptr;
    Canvas* rigCanvas = nullptr;
    GameObject* model = nullptr;
    int coins = 0;
    int page = 0;

    void ShowPage(int index);
    void Update() override;

    // Builds the screen on a new canvas in the active scene.
    static UIDemoScreen* Create();

private:
    void Build();
    void BuildControls(Transform* parent);
    void BuildChecks(Transform* parent);
    void BuildRig();
    // The rig's models, kept apart from the interface's sources: a gun of primitives turning in front
    // of the plane and a ball behind it. Returns the gun.
    static GameObject* BuildShowcaseModels(Transform* rig, float planeDistance);
    void Refresh();
    GameObject* pages_[2] = {};
    GameObject* rig_ = nullptr;
    RectTransform* background_ = nullptr;
    float activeTimer_ = 0;
    std::vector<Subscription> subscriptions_;
};

}  // namespace bw
