#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SeededRandom.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

// Wanders by seeded steps and spawns a child now and then: exercises updates, fixed steps, coroutines,
// instantiation and destruction, all of which must replay identically.
class Wanderer : public Component {
public:
    void Start() override { StartCoroutine(Spawn()); }
    void FixedUpdate() override {
        Vector3 p = transform()->Position();
        transform()->SetPosition(p +
                                 Vector3{Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)} * 0.1f);
    }
    Task<> Spawn() {
        for (;;) {
            co_await Seconds(0.25);
            auto* child = GameObject::Create("spark", transform());
            child->transform()->SetLocalPosition({Random::Value(), 1, 0});
            Object::Destroy(child, 0.5f);
        }
    }
};

std::uint64_t Replay(std::uint32_t seed) {
    Engine::Reset();
    SceneManager::CreateScene("Replay");
    Random::InitState(seed);
    for (int i = 0; i < 5; ++i) GameObject::Create("w" + std::to_string(i))->AddComponent<Wanderer>();
    std::uint64_t h = 0;
    for (int f = 0; f < 240; ++f) {
        Engine::Tick(1.0 / 60);
        h ^= Engine::StateHash() + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    Engine::Reset();
    return h;
}

TEST(Determinism, SameSeedSameRunFrameForFrame) {
    std::uint64_t a = Replay(7), b = Replay(7), c = Replay(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Pinned: a change here means replays recorded before it no longer reproduce.
    EXPECT_EQ(a, 0x8ce450df495ee680ull) << std::hex << "golden hash is now 0x" << a;
}

}  // namespace
}  // namespace bw
