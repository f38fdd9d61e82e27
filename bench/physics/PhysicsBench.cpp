/*
 * Runs one physics scene twice, through the engine's layer and through Bullet directly, and
 * reports the time of each and their ratio. Setup draws the starts, velocities, queries and blocks
 * once, and both OurWorld and BareWorld are built from it. In every iteration each world advances
 * one step, then casts the same rays and tests the same spheres, and returns how many hits it
 * found. These counts show whether the two sides did comparable work.
 */
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SeededRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace bw;

// 300 upright capsules milling about a walled floor; each step 300 rays and 300 overlap spheres. The same
// scene runs through our layer and through bare Bullet, step for step in the same loop.
constexpr int kBodies = 300;
constexpr int kQueries = 300;
constexpr float kHalfArena = 25;
// Used as the step length on both sides, so every iteration advances each world by 20 ms.
constexpr float kStep = 0.02f;

struct Setup {
    std::vector<Vector3> starts, velocities;
    std::vector<Vector3> rayOrigins, rayDirections, spheres;
    struct Block {
        Vector3 center, size;
    };
    std::vector<Block> blocks;

    Setup() {
        // The fixed seed repeats the same scene in every run. Values come from one stream, so
        // adding or moving a draw changes all that follow it.
        SeededRandom rng(7);
        for (int i = 0; i < kBodies; ++i) {
            // A grid of 20 columns and 15 rows at 2 m spacing, from -19 to 19 in x and -14 to 14
            // in z. Capsules of radius 0.3 start there without touching.
            starts.push_back({-19.0f + (i % 20) * 2.0f, 1.0f, -14.0f + (i / 20) * 2.0f});
            velocities.push_back({rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f)});
        }
        for (int i = 0; i < kQueries; ++i) {
            rayOrigins.push_back({rng.Range(-20.0f, 20.0f), 1.0f, rng.Range(-20.0f, 20.0f)});
            // A full turn in radians, so the directions have unit length and the 20.0f used in
            // both Step methods is a distance in metres.
            float a = rng.Range(0.0f, 6.2831853f);
            rayDirections.push_back({std::cos(a), 0, std::sin(a)});
            spheres.push_back({rng.Range(-20.0f, 20.0f), 1.0f, rng.Range(-20.0f, 20.0f)});
        }
        // The floor's top is at y = 0. The walls are 1 m thick and centred on the edge, so their
        // inner faces stand at 24.5 m.
        blocks.push_back({{0, -0.5f, 0}, {2 * kHalfArena, 1, 2 * kHalfArena}});
        blocks.push_back({{kHalfArena, 2, 0}, {1, 4, 2 * kHalfArena}});
        blocks.push_back({{-kHalfArena, 2, 0}, {1, 4, 2 * kHalfArena}});
        blocks.push_back({{0, 2, kHalfArena}, {2 * kHalfArena, 4, 1}});
        blocks.push_back({{0, 2, -kHalfArena}, {2 * kHalfArena, 4, 1}});
    }
};

btVector3 Bt(Vector3 v) {
    return btVector3(v.x, v.y, v.z);
}

class BareWorld {
public:
    explicit BareWorld(const Setup& s)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        for (const Setup::Block& b : s.blocks) {
            // Bullet wants half extents, so the full sizes in Setup are halved here.
            shapes_.push_back(std::make_unique<btBoxShape>(Bt(b.size * 0.5f)));
            Add(0, shapes_.back().get(), b.center);
        }
        // The 1.0 is the part between the round caps: the full height is 1.6 m. Centred at y = 1,
        // a capsule starts 0.2 m above the floor.
        shapes_.push_back(std::make_unique<btCapsuleShape>(0.3f, 1.0f));
        btCollisionShape* capsule = shapes_.back().get();
        for (int i = 0; i < kBodies; ++i) {
            btRigidBody* rb = Add(1, capsule, s.starts[i]);
            // Leaves rotation about the vertical axis alone, which keeps the capsules upright like
            // the frozen X and Z rotation in OurWorld.
            rb->setAngularFactor(btVector3(0, 1, 0));
            // Bodies that come to rest stay simulated, so the load does not shrink as the run goes
            // on. OurWorld sets its sleep thresholds to zero for the same end.
            rb->setActivationState(DISABLE_DEACTIVATION);
            rb->setLinearVelocity(Bt(s.velocities[i]));
        }
    }
    ~BareWorld() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    int Step(const Setup& s) {
        // With zero substeps Bullet takes a single step of the given length instead of
        // accumulating time.
        world_.stepSimulation(kStep, 0, kStep);
        int found = 0;
        for (int i = 0; i < kQueries; ++i) {
            btVector3 from = Bt(s.rayOrigins[i]), to = Bt(s.rayOrigins[i] + s.rayDirections[i] * 20.0f);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world_.rayTest(from, to, ray);
            found += ray.hasHit();
        }
        btSphereShape sphere(1.0f);
        // The probe is not added to the world. It is moved from query to query and tested against
        // the bodies that are.
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        for (int i = 0; i < kQueries; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(s.spheres[i])));
            Overlaps hits(hitBuffer_);
            // Clearing keeps the capacity, so after the first steps the queries seldom allocate.
            hitBuffer_.clear();
            world_.contactTest(&probe, hits);
            found += static_cast<int>(hitBuffer_.size());
        }
        return found;
    }

private:
    struct Overlaps : btCollisionWorld::ContactResultCallback {
        std::vector<const btCollisionObject*>& out;
        explicit Overlaps(std::vector<const btCollisionObject*>& o) : out(o) {}
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            const btCollisionObject* o = w1->getCollisionObject();
            // Bullet reports contact points, and one object can produce several. Each object
            // counts once, to match a query that returns colliders.
            if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
            return 0;
        }
    };
    btRigidBody* Add(float mass, btCollisionShape* shape, Vector3 at) {
        btVector3 inertia(0, 0, 0);
        // A mass of zero makes a static body, whose inertia stays zero. Only moving bodies need it
        // computed from the shape.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        // Without a motion state the start pose has to come in through the construction info.
        info.m_startWorldTransform.setOrigin(Bt(at));
        // Bullet multiplies angular velocity by (1 - damping) to the power of the time step. This
        // value, about 0.049, therefore gives a decay of exp(-0.05 t).
        info.m_angularDamping = 1.0f - std::exp(-0.05f);
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
        return bodies_.back().get();
    }
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<const btCollisionObject*> hitBuffer_;
};

class OurWorld {
public:
    // The engine's state is global and is reset here, so two OurWorld objects cannot exist side by
    // side.
    explicit OurWorld(const Setup& s) {
        Engine::Reset();
        SceneManager::CreateScene("Bench");
        // Equal to the tick length used in Step, so that one tick stands against one bare step.
        Time::SetFixedDeltaTime(kStep);
        for (const Setup::Block& b : s.blocks) {
            GameObject* go = GameObject::Create("block");
            go->transform()->SetPosition(b.center);
            go->AddComponent<BoxCollider>()->SetSize(b.size);
        }
        for (int i = 0; i < kBodies; ++i) {
            GameObject* go = GameObject::Create("capsule");
            go->transform()->SetPosition(s.starts[i]);
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetRadius(0.3f);
            // The height here includes the caps: 1.0 + 2 * 0.3 = 1.6, the same capsule as on the
            // bare side.
            c->SetHeight(1.6f);
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
            rb->SetSleepThresholds(0, 0);
            rb->SetVelocity(s.velocities[i]);
        }
    }
    ~OurWorld() { Engine::Reset(); }
    int Step(const Setup& s) {
        // A whole engine frame, so the measured time also holds whatever else a tick does besides
        // physics.
        Engine::Tick(kStep);
        int found = 0;
        for (int i = 0; i < kQueries; ++i)
            found += Physics::Raycast(s.rayOrigins[i], s.rayDirections[i], 20.0f);
        for (int i = 0; i < kQueries; ++i) found += Physics::OverlapSphere(s.spheres[i], 1.0f, hits_);
        return found;
    }

private:
    // Kept between queries so that its storage is reused, like hitBuffer_ on the bare side.
    std::vector<Collider*> hits_;
};

void BM_PhysicsStepOursVsBareBullet(benchmark::State& state) {
    Setup setup;
    // Both worlds are built before the timed loop, so their construction is in none of the
    // figures.
    OurWorld ours(setup);
    BareWorld bare(setup);
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, bareSeconds = 0;
    long steps = 0, bareHits = 0, oursHits = 0;
    for (auto _ : state) {
        // The two steps alternate within an iteration, so a slow spell of the machine tends to
        // affect both. The library's own time covers their sum, which is why each side is clocked
        // separately.
        auto t0 = Clock::now();
        bareHits += bare.Step(setup);
        auto t1 = Clock::now();
        oursHits += ours.Step(setup);
        auto t2 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++steps;
    }
    state.counters["bare_ms"] = bareSeconds * 1000 / steps;
    state.counters["ours_ms"] = oursSeconds * 1000 / steps;
    state.counters["ratio"] = oursSeconds / bareSeconds;
    // Both sides must find about the same things for the ratio to mean anything.
    state.counters["bare_hits"] = double(bareHits) / steps;
    state.counters["ours_hits"] = double(oursHits) / steps;
}
// The library may call the function several times to find an iteration count that fills 3 s. Each
// call builds new worlds, so a run always begins from the start positions.
BENCHMARK(BM_PhysicsStepOursVsBareBullet)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
