#pragma once
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace bw {
class GameObject;
class Transform;
}  // namespace bw

namespace Brackwater::Managers {

// Per-level pools of short-lived objects keyed by tag. Copies are handed out in rotation, oldest first; an
// object goes back simply by deactivating itself, and a pool grows by one copy when its oldest is busy,
// up to its bound, where the oldest is restarted instead.
class ResourceManager : public bw::Component, public bw::Singleton<ResourceManager> {
public:
    struct Pool {
        std::string tag;
        bw::Ref<bw::GameObject> prefab;
        int size = 0;
        // Most copies the pool grows to (0: no bound); at the bound the oldest is taken back even if busy.
        int maxSize = 0;
        void Reflect(bw::FieldVisitor& v) {
            bw::Field(v, "tag", tag);
            bw::Field(v, "prefab", prefab);
            bw::Field(v, "size", size);
            bw::Field(v, "maxSize", maxSize);
        }
    };

    static constexpr const char* kPoolMissing = "Pool does not exist ";

    // The registered manager, else the first one in the loaded scenes (inactive ones too).
    static ResourceManager* Instance() { return InstanceOrFind(); }

    std::vector<Pool> pools;

    void Awake() override;
    void Reflect(bw::FieldVisitor& v) override;

    // None (and the log line) for a tag without a pool, also before the pools are built.
    bw::GameObject* SpawnFromPool(const std::string& tag, bw::Vector3 position,
                                  bw::Transform* parent = nullptr);
    // Replaces every queued copy of the tag by as many inactive copies of `prefab`; growth keeps the
    // template from the list.
    void UpdatePool(const std::string& tag, bw::GameObject* prefab);
    std::vector<bw::GameObject*> GetObjectReferenceList(const std::string& tag) const;

private:
    void Init();
    bw::GameObject* MakeCopy(bw::GameObject* prefab);

    std::unordered_map<std::string, std::deque<bw::Ref<bw::GameObject>>> poolDictionary_;
    std::unordered_map<std::string, bw::Ref<bw::GameObject>> objectReferenceDict_;
    std::unordered_map<std::string, int> bounds_;
};

}  // namespace Brackwater::Managers
