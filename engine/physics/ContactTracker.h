#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

class btCollisionDispatcher;

namespace bw {

class Collider;

// Turns Bullet's contact manifolds after each step into enter, stay and exit calls on the components, in
// the order and with the rules written down in Collider.h.
class ContactTracker {
public:
    void AfterStep(btCollisionDispatcher& dispatcher);
    // Drops the collider's pairs without an exit (it was disabled or destroyed).
    void Forget(Collider* c);
    std::size_t PairCount() const { return pairs_.size(); }

private:
    struct PairKey {
        std::uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& k) const {
            return std::size_t(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
        }
    };
    struct Pair {
        Collider* a;
        Collider* b;
        std::uint64_t seen;
        bool trigger;
        int eventIndex;
    };

    void Link(const PairKey& key);
    void Unlink(std::uint64_t collider, const PairKey& key);
    std::unordered_map<PairKey, Pair, PairKeyHash>::iterator Erase(
        std::unordered_map<PairKey, Pair, PairKeyHash>::iterator it);

    std::unordered_map<PairKey, Pair, PairKeyHash> pairs_;
    // Each collider's pair keys, so forgetting one collider visits only its own pairs.
    std::unordered_map<std::uint64_t, std::vector<PairKey>> byCollider_;
    std::uint64_t stepCount_ = 0;
};

}  // namespace bw
