#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace bw {
class Slider;
class Text;
}  // namespace bw

namespace Brackwater::UI {

// The loader scene's loading screen: an eased bar that follows the load and a random tip.
class LoadScreenControl : public bw::Component {
public:
    static bool GameLoaded() { return gameLoaded_; }
    static void SetGameLoaded(bool loaded) { gameLoaded_ = loaded; }

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    float CurrentDisplayProgress() const { return currentDisplayProgress_; }

    bw::Ref<bw::Slider> fillBarImage;
    bw::Ref<bw::Text> tipText;
    std::vector<std::string> allTips;

private:
    float currentDisplayProgress_ = 0;
    float targetDisplayProgress_ = 0;
    static inline bool gameLoaded_ = false;
};

}  // namespace Brackwater::UI
