/*
 * Small assets and components that give the data tests something to load, refer to and wake. Each
 * type lists its loadable fields in Reflect, and the names given there are the keys used in the
 * fixture files. DataTestHealth also counts its life-cycle calls in static members, which DataTest
 * sets back to zero before each test.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"

namespace bw::test {

enum class WeaponKind { Pistol = 0, Rifle = 1, Shotgun = 2 };

struct DataTestWeapon : Asset {
    float damage = 1;
    std::string displayName;
    WeaponKind kind = WeaponKind::Pistol;
    std::vector<std::string> tags;
    void Reflect(FieldVisitor& v) override {
        Field(v, "damage", damage);
        Field(v, "displayName", displayName);
        Field(v, "kind", kind);
        Field(v, "tags", tags);
    }
};

struct DataTestCurrency : Asset {
    int startBalance = 0;
    int balance = 0;  // run-time only
    AssetRef<DataTestWeapon> reward;
    // balance is left out, so a file cannot set it.
    void Reflect(FieldVisitor& v) override {
        Field(v, "startBalance", startBalance);
        Field(v, "reward", reward);
    }
};

// Records what it saw when it woke, so tests can tell fields were set before Awake.
class DataTestHealth : public Component {
public:
    int max = 10;
    float regen = 0;
    Ref<GameObject> target;
    AssetRef<DataTestWeapon> weapon;
    std::vector<int> thresholds;

    // Starts at a value that differs from the default max, so a component that never woke can be
    // recognised.
    int awakeMax = -1;
    bool awakeSawTarget = false;
    // Shared by all instances and kept between tests, so the counts are right only after
    // ResetCounts.
    static inline int awakes = 0;
    static inline int enables = 0;
    static inline int destroys = 0;

    void Reflect(FieldVisitor& v) override {
        Field(v, "max", max);
        Field(v, "regen", regen);
        Field(v, "target", target);
        Field(v, "weapon", weapon);
        Field(v, "thresholds", thresholds);
    }
    void Awake() override {
        ++awakes;
        // Copied at this moment, so a later change to max does not hide what Awake saw.
        awakeMax = max;
        awakeSawTarget = static_cast<bool>(target);
    }
    void OnEnable() override { ++enables; }
    void OnDestroy() override { ++destroys; }
    static void ResetCounts() { awakes = enables = destroys = 0; }
};

class DataTestSpinner : public Component {
public:
    float speed = 0;
    Vector3 axis{0, 1, 0};
    // Refers to a component rather than a game object, so an id in a scene file can exist and
    // still name the wrong type.
    Ref<DataTestHealth> partner;
    Ref<Transform> pivot;
    void Reflect(FieldVisitor& v) override {
        Field(v, "speed", speed);
        Field(v, "axis", axis);
        Field(v, "partner", partner);
        Field(v, "pivot", pivot);
    }
};

// The fixture trees: tests/data/assets (good) and tests/data/broken.
inline std::string FixtureRoot(const char* name) {
    // Only joins the path, so "broken" gives the tests/data/broken folder under the source tree;
    // nothing checks that it exists.
    return std::string(BW_SOURCE_DIR "/tests/data/") + name;
}

}  // namespace bw::test
