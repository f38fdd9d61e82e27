#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace bw {
class Canvas;
class Text;
class Button;
class Transform;
}  // namespace bw

namespace Brackwater::Advertising {

// The full-screen stand-in for whatever ad the kit has on screen: a dark panel with the ad's kind,
// a countdown and a close button. It mirrors the kit each frame, so it needs no wiring.
class AdPanel : public bw::Component {
public:
    static constexpr int kSortOrder = 32000;

    // A canvas under `parent` with the panel on it, hidden until an ad shows.
    static AdPanel* Create(bw::Transform* parent);

    bool IsShown() const;
    const std::string& CountdownText() const { return countdown_; }
    // What the close button does.
    void Close();

    void Update() override;

private:
    void Build();

    bw::Ref<bw::GameObject> content_;
    bw::Ref<bw::Text> title_;
    bw::Ref<bw::Text> timer_;
    bw::Ref<bw::Button> close_;
    bw::Subscription closeClick_;
    std::string countdown_;
};

}  // namespace Brackwater::Advertising
