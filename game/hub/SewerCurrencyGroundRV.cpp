/*
 * Pays for a finished rewarded video by drawing one drop from lootTable, handing it out at the
 * circle's position and then destroying the circle.
 */
#include "game/hub/SewerCurrencyGroundRV.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace Brackwater::SewerGameplay {

BW_COMPONENT_NAMED(Brackwater::SewerGameplay::SewerCurrencyGroundRV, SewerCurrencyGroundRV);

void SewerCurrencyGroundRV::Reflect(bw::FieldVisitor& v) {
    Ground3DRVInteractionZone::Reflect(v);
    bw::Field(v, "lootTable", lootTable);
}

void SewerCurrencyGroundRV::OnADCompleted() {
    GeneralGameplay::ScriptableLootTable* table = lootTable.Get();
    // Returning here leaves the circle in the scene, since the Destroy below is not reached.
    if (!table) {
        bw::Log::Error("SewerCurrencyGroundRV '" + gameObject()->Name() + "': no lootTable to pay from");
        return;
    }
    // Seeded with 0: the circle always pays the same bundle of its table.
    if (auto drop = table->GetRandomDrop(0))
        GeneralGameplay::ScriptableLootTable::DoDrop(*drop, transform()->Position(), "", "",
                                                     bw::AnalyticsReason::Other, false, -1, 0.0f);
    // Removing the whole object is what keeps the circle from paying a second time.
    bw::Object::Destroy(gameObject());
}

}  // namespace Brackwater::SewerGameplay
