#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Object.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/core/UICanvasElement.h"

namespace bw {
class MeshRenderer;
class Text;
class TimelinePlayer;
class Transform;
}  // namespace bw

namespace Brackwater::Player {
class PlayerMovementController;
}
namespace Brackwater::UI {
class CurrencyCanvas;
}

namespace Brackwater::SewerGameplay::UI {

class SewerLevelDisplayElement;

// The hub's main screen: the world and level, the strip of the current block of levels, the world's puck,
// the notice of a reordered loadout, and the intro played on the first visit in a new world.
class SewerBaseCanvasController : public Brackwater::UI::UICanvasElement, public bw::AnimationEventTarget {
public:
    static constexpr const char* kLastWorldShownKey = "LastWorldShown";
    static constexpr int kLevelsPerStrip = 6;

    bw::AssetRef<bw::Template> gameLevelPrefab;
    bw::Ref<bw::GameObject> startLevelParent;
    bw::Ref<bw::Transform> levelLayoutTransform;
    bw::Ref<bw::Text> worldDisplayText;
    bw::Ref<bw::Text> areaDisplayText;
    bw::Ref<bw::Text> worldNameText;
    bw::Ref<bw::MeshRenderer> puckRenderer;
    bw::Ref<bw::TimelinePlayer> director;
    bw::Ref<bw::GameObject> weaponRearangeParent;

    // The level count as shown: L in the large size, then "/" and the world's number of levels.
    static std::string AreaText(int level, int levelCount);

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Activate() override;
    void Deactivate() override;

    void ActivateWeaponRearange();
    // The intro timeline's end signal.
    void OnAnimationCompleted();

    bool IsIntroRunning() const { return introRunning_; }
    const std::vector<bw::Ref<SewerLevelDisplayElement>>& Markers() const { return markers_; }

private:
    void BuildStrip();
    void StartIntro();
    void ReleaseIntroHolds();

    std::vector<bw::Ref<SewerLevelDisplayElement>> markers_;
    // The intro's holds on the player and the currency bar, released by its end signal or with the screen.
    bw::Ref<Player::PlayerMovementController> blockedMovement_;
    bw::Ref<Brackwater::UI::CurrencyCanvas> hiddenCounters_;
    bool introRunning_ = false;
};

}  // namespace Brackwater::SewerGameplay::UI
