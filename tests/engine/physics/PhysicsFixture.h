/*
 * Sets up physics scenes in single calls and records the contact callbacks they cause. The helpers
 * build on each other: Make() places an object, Box() and Sphere() give it a collider, and Ball()
 * adds a body to a sphere. Step() then advances the world, and each CallRecorder on an object
 * appends what it hears to one shared log that tests compare as a whole.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace bw::test {

// A clean physics world with default settings; Step(n) runs exactly n fixed steps.
class PhysicsTest : public EngineTest {
protected:
    void Step(int n = 1) {
        // Each tick lasts one fixed step, so it runs one step and also ends the frame: objects
        // passed to Object::Destroy during it are gone afterwards.
        for (int i = 0; i < n; ++i) Engine::Tick(Time::FixedDeltaTime());
    }

    static GameObject* Make(const std::string& name, Vector3 pos, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        // The layer is set before the callers add a collider, so the collider starts out on the
        // right one.
        go->SetLayer(layer);
        return go;
    }
    static BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0,
                            bool trigger = false) {
        // No Rigidbody is added, so the collider is static until a test adds one or parents it
        // under a body.
        auto* c = Make(name, pos, layer)->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    static SphereCollider* Sphere(const std::string& name, Vector3 pos, float radius, int layer = 0,
                                  bool trigger = false) {
        auto* c = Make(name, pos, layer)->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    // A free sphere body without gravity or drag.
    static Rigidbody* Ball(const std::string& name, Vector3 pos, float radius = 0.5f, float mass = 1.0f) {
        SphereCollider* c = Sphere(name, pos, radius);
        auto* rb = c->gameObject()->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        return rb;
    }
};

// Writes every physics call it gets into a shared log as "receiver Call other".
class CallRecorder : public Component {
public:
    // Shared by all recorders, which keeps the order of calls across receivers. It outlives a
    // test, so a fixture has to clear it in SetUp.
    static inline std::vector<std::string> log;
    // Optional hooks for acting in the middle of a callback, such as disabling or destroying an
    // object; an empty one is skipped.
    std::function<void(Collider&)> onTriggerEnter, onTriggerStay;
    std::function<void(const Collision&)> onCollisionEnter;
    Collision lastCollision;

    void OnTriggerEnter(Collider& o) override {
        // Logged before the hook runs, so the entry is there even if the hook destroys one of the
        // two objects.
        Add("TriggerEnter", o);
        if (onTriggerEnter) onTriggerEnter(o);
    }
    void OnTriggerStay(Collider& o) override {
        Add("TriggerStay", o);
        if (onTriggerStay) onTriggerStay(o);
    }
    void OnTriggerExit(Collider& o) override { Add("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        // Kept from the latest enter or stay; an exit leaves it unchanged.
        lastCollision = c;
        Add("CollisionEnter", *c.collider);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay(const Collision& c) override {
        lastCollision = c;
        Add("CollisionStay", *c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }

private:
    void Add(const char* call, Collider& other) {
        // Names the object holding the other collider, not its body: touching a child "foot" of
        // "root" logs "foot". A full entry reads "wall TriggerEnter bullet".
        log.push_back(gameObject()->Name() + " " + call + " " + other.gameObject()->Name());
    }
};

}  // namespace bw::test
