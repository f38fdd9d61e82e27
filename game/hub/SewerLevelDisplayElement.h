/*
 * Declares a strip marker whose pace and level type are shown through separate child objects, so
 * one of each kind can be on together.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/SceneLoadManager.h"

namespace Brackwater::SewerGameplay::UI {

// One marker of the hub's level strip.
class SewerLevelDisplayElement : public bw::Component {
public:
    // Future has no object of its own: such a marker shows neither the current nor the past one.
    enum class Pacing { Current = 0, Future = 1, Past = 2 };

    bw::Ref<bw::GameObject> bossDisplayObject;
    bw::Ref<bw::GameObject> raidDisplayObject;
    bw::Ref<bw::GameObject> currentLevelObject;
    bw::Ref<bw::GameObject> pastLevelObject;

    void Reflect(bw::FieldVisitor& v) override;
    void Initialize(Pacing pace, Managers::SceneLoadManager::LevelType levelType);
};

}  // namespace Brackwater::SewerGameplay::UI
