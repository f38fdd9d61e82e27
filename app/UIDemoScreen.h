#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace bw {

class Button;
class Canvas;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// The toolkit's check screen: two buttons, a slider, a toggle, a scroll view of tiles and Chinese rich
// text, wired so each control writes what it did into the status label. The app shows it with a flag.
class UIDemoScreen : public Component {
public:
    Canvas* canvas = nullptr;
    Text* title = nullptr;
    Text* status = nullptr;
    Button* addButton = nullptr;
    Button* resetButton = nullptr;
    Slider* volume = nullptr;
    Toggle* music = nullptr;
    ScrollRect* tiles = nullptr;
    int coins = 0;

    // Builds the screen on a new canvas in the active scene.
    static UIDemoScreen* Create();

private:
    void Build();
    void Refresh();
    std::vector<Subscription> subscriptions_;
};

}  // namespace bw
