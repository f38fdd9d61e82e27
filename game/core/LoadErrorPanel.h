#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace bw {
class Button;
class Transform;
}  // namespace bw

namespace Brackwater::UI {

// What the loader shows when the scene it loads cannot be loaded: that it failed, and a way back, so a
// player is never left on a loader that waits for good.
class LoadErrorPanel : public bw::Component {
public:
    static constexpr int kSortOrder = 30000;
    static constexpr const char* kTitle = "加载失败";
    static constexpr const char* kMessage = "这一关无法加载。";

    // A canvas under `parent` with the panel; its button reads `backText` and raises OnBack once.
    static LoadErrorPanel* Create(bw::Transform* parent, const std::string& backText);
    bw::Button* BackButton() const;

    bw::Event<> OnBack;

private:
    void Build(const std::string& backText);

    bw::Ref<bw::Button> back_;
    bw::Subscription backClick_;
    bool pressed_ = false;
};

}  // namespace Brackwater::UI
