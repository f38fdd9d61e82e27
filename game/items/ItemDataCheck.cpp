/*
 * Builds the manager template in a temporary scene, turns its weapon, charm and loot lists into
 * plain pointers and runs the checks over them. Run drives the order: load, build, resolve, check,
 * discard the scene. A Checker carries the output stream and the error count through all steps.
 * Most problems are reported and passed over, so one run lists as many as it can; only a missing
 * template or manager cuts it short.
 */
#include "game/items/ItemDataCheck.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ObjectTreeBuilder.h"
#include "engine/data/Template.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/items/WeaponInventoryManager.h"

namespace Brackwater::GeneralGameplay {
namespace {
using Manager = Managers::WeaponInventoryManager;

class Checker {
public:
    explicit Checker(std::ostream& out) : out_(out) {}
    int errors = 0;

    void Error(const std::string& where, const std::string& message) {
        out_ << where << ": " << message << "\n";
        ++errors;
    }

    template <typename T>
    std::vector<T*> Resolve(const std::string& list, std::vector<bw::AssetRef<T>>& refs) {
        std::vector<T*> items;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            // Only loaded items go into the result, so the later checks need no null test; an
            // index in the result may therefore differ from the one in the list.
            if (T* item = refs[i].Get())
                items.push_back(item);
            else
                Error(list + "[" + std::to_string(i) + "]",
                      "asset '" + refs[i].Path() + "' cannot be loaded");
        }
        return items;
    }

    template <typename T>
    void UniqueIds(const std::vector<T*>& items) {
        std::map<std::string, std::string> seen;
        for (T* item : items) {
            if (item->ID.empty()) Error(item->Path(), "the ID is empty");
            // emplace keeps the first holder of an ID, so later duplicates all name that one.
            // Empty IDs are entered as well: two items without an ID give three errors, one for
            // each and one for the clash.
            auto [it, added] = seen.emplace(item->ID, item->Path());
            if (!added) Error(item->Path(), "ID '" + item->ID + "' is also the ID of " + it->second);
        }
    }

    void Weapons(const std::vector<ScriptableWeapon*>& weapons) {
        // Power at level 1 without upgrades, per position and rarity: a rarer weapon must beat every
        // weapon of the rarity below it.
        std::map<std::pair<int, int>, std::pair<int, int>> powers;  // (position, rarity) -> (min, max)
        for (ScriptableWeapon* weapon : weapons) {
            Player::WeaponController* controller = weapon->GetWeaponController();
            if (!controller) {
                Error(weapon->Path(),
                      "the weapon template '" + weapon->WeaponPrefab.Path() + "' has no WeaponController");
                // The checks below all read the controller, so a weapon without one also does not
                // count towards its rarity.
                continue;
            }
            if (controller->thisWeapon.Path() != weapon->Path())
                Error(weapon->WeaponPrefab.Path(),
                      "thisWeapon is '" + controller->thisWeapon.Path() + "', not '" + weapon->Path() + "'");
            // Written as a negated comparison so that a NaN is reported along with zero and
            // negative times.
            if (!(controller->ReloadTimer() > 0))
                Error(weapon->WeaponPrefab.Path(),
                      "ReloadTimer is " + std::to_string(controller->ReloadTimer()) + "; it must be above 0");
            // Restricted weapons get the checks above but stay out of the power table, so they
            // cannot fill a rarity that loot needs.
            if (weapon->IsRestrictedDrop) continue;
            const int power = controller->GetPowerLevel(1, 0, 0, 0, 0);
            auto key = std::make_pair(static_cast<int>(weapon->Position), static_cast<int>(weapon->Rarity));
            // The first weapon of a key enters as both minimum and maximum, and later ones widen
            // the range: powers 12, 9 and 15 end as (9, 15).
            auto [it, added] = powers.emplace(key, std::make_pair(power, power));
            it->second.first = std::min(it->second.first, power);
            it->second.second = std::max(it->second.second, power);
        }
        for (int position = 0; position < ScriptableWeapon::kPositionCount; ++position) {
            // Reset for each position, since powers are compared only within one. A missing rarity
            // leaves it on the last one found: without rarity 2, rarity 3 is measured against
            // rarity 1.
            const std::pair<int, int>* below = nullptr;
            for (int rarity = 0; rarity < ScriptableWeapon::kRarityCount; ++rarity) {
                auto it = powers.find({position, rarity});
                const std::string where = "weapons of position " + std::to_string(position);
                if (it == powers.end()) {
                    Error(where, "no weapon that loot can drop at rarity " + std::to_string(rarity));
                    continue;
                }
                // The weakest weapon here must beat the strongest one below, and a tie fails: a
                // minimum of 15 against a maximum of 15 is an error.
                if (below && it->second.first <= below->second)
                    Error(where, "power at rarity " + std::to_string(rarity) + " (" +
                                     std::to_string(it->second.first) +
                                     ") does not exceed the rarity below (" + std::to_string(below->second) +
                                     ")");
                // The pointer stays valid because map entries do not move and this loop inserts
                // none.
                below = &it->second;
            }
        }
    }

    void Charms(const std::vector<ScriptableCharm*>& charms) {
        std::set<int> kinds;
        for (ScriptableCharm* charm : charms) {
            kinds.insert(static_cast<int>(charm->CharmType));
            for (std::string_view key : ScriptableCharm::RequiredKeys(charm->CharmType)) {
                // Only the presence of the key is checked, not whether its reference leads to
                // anything.
                auto ref = std::find_if(charm->UsefulReferences.begin(), charm->UsefulReferences.end(),
                                        [&](const auto& r) { return r.Key == key; });
                if (ref == charm->UsefulReferences.end())
                    Error(charm->Path(), "no UsefulReferences entry '" + std::string(key) + "'");
            }
        }
        // Starts at 1, so a catalogue without a charm of kind 0 passes.
        for (int kind = 1; kind < ScriptableCharm::kBulletCharmCount; ++kind)
            if (!kinds.count(kind)) Error("charms", "no charm of kind " + std::to_string(kind));
    }

    void Loot(const std::vector<ScriptableLoot*>& loot) {
        std::set<int> rarities;
        for (ScriptableLoot* item : loot) {
            rarities.insert(static_cast<int>(item->Rarity));
            if (!(item->TotalValue > 0)) Error(item->Path(), "TotalValue must be above 0");
        }
        // Loot is held to the weapons' rarity count, so both must cover the same range.
        for (int rarity = 0; rarity < ScriptableWeapon::kRarityCount; ++rarity)
            if (!rarities.count(rarity))
                Error("loot", "no loot valuable of rarity " + std::to_string(rarity));
    }

private:
    std::ostream& out_;
};
}  // namespace

int ItemDataCheck::Run(std::ostream& out, const std::string& managerTemplate) {
    Checker check(out);
    auto prefab = bw::AssetDatabase::Load<bw::Template>(managerTemplate);
    if (!prefab) {
        check.Error(managerTemplate, "the manager template cannot be loaded");
        // No scene exists yet, so there is nothing to discard; the answer is 1.
        return check.errors;
    }
    bw::Scene* scene = bw::SceneManager::CreateBuildScene("item data check");
    {
        // The inner block ends the builder and its issue list before the scene they worked on is
        // discarded.
        bw::DataIssues issues;
        bw::ObjectTreeBuilder builder({.file = managerTemplate, .issues = &issues});
        builder.Add(prefab->Root(), scene, nullptr);
        builder.BuildAll();
        // Build issues count as errors, but the checks still run on whatever was built.
        for (const bw::DataIssue& issue : issues) check.Error(issue.file, issue.Text());
        bw::GameObject* root = builder.FirstRoot();
        Manager* manager = root ? root->GetComponent<Manager>() : nullptr;
        if (!manager) {
            check.Error(managerTemplate, "has no WeaponInventoryManager");
        } else {
            std::vector<ScriptableWeapon*> weapons =
                check.Resolve("allScriptableWeapons", manager->allScriptableWeapons);
            std::vector<ScriptableCharm*> charms =
                check.Resolve("allScriptableCharms", manager->allScriptableCharms);
            std::vector<ScriptableLoot*> loot =
                check.Resolve("allScriptableLoot", manager->allScriptableLoot);
            check.UniqueIds(weapons);
            check.UniqueIds(charms);
            check.UniqueIds(loot);
            check.Weapons(weapons);
            check.Charms(charms);
            check.Loot(loot);
            // The default weapon and the power weapons are only tested for loading; the ID, reload
            // and power checks cover allScriptableWeapons alone.
            if (!manager->defaultWeapon.Get())
                check.Error(managerTemplate, "the default weapon cannot be loaded");
            for (std::size_t i = 0; i < manager->allPowerWeapons.size(); ++i)
                if (!manager->allPowerWeapons[i].Weapon.Get())
                    check.Error("allPowerWeapons[" + std::to_string(i) + "]", "the weapon cannot be loaded");
        }
    }
    // Both branches above arrive here. A return added inside the block would leave the temporary
    // scene behind.
    bw::SceneManager::DiscardBuildScene(scene);
    return check.errors;
}

}  // namespace Brackwater::GeneralGameplay
