/*
 * Sets up one marker of the level strip by switching its four child objects on or off from the
 * level's pace and type.
 */
#include "game/hub/SewerLevelDisplayElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace Brackwater::SewerGameplay::UI {

BW_COMPONENT_NAMED(Brackwater::SewerGameplay::UI::SewerLevelDisplayElement, SewerLevelDisplayElement);

namespace {
// An unassigned object is skipped, so a marker may lack some of the four.
void Show(const bw::Ref<bw::GameObject>& object, bool shown) {
    if (bw::GameObject* go = object.Get()) go->SetActive(shown);
}
}  // namespace

void SewerLevelDisplayElement::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "bossDisplayObject", bossDisplayObject);
    bw::Field(v, "raidDisplayObject", raidDisplayObject);
    bw::Field(v, "currentLevelObject", currentLevelObject);
    bw::Field(v, "pastLevelObject", pastLevelObject);
}

void SewerLevelDisplayElement::Initialize(Pacing pace, Managers::SceneLoadManager::LevelType levelType) {
    using LevelType = Managers::SceneLoadManager::LevelType;
    // Everything goes off first, so the result does not depend on what the prefab or an earlier
    // call left on. A future boss level, for example, ends with only bossDisplayObject shown.
    for (const auto* object : {&bossDisplayObject, &raidDisplayObject, &currentLevelObject, &pastLevelObject})
        Show(*object, false);
    Show(raidDisplayObject, levelType == LevelType::Raid);
    Show(bossDisplayObject, levelType == LevelType::Boss);
    Show(pastLevelObject, pace == Pacing::Past);
    Show(currentLevelObject, pace == Pacing::Current);
}

}  // namespace Brackwater::SewerGameplay::UI
