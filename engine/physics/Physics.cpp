/*
 * Checks arguments and forwards settings and queries to PhysicsWorld, which holds the state. The
 * ray, sphere and overlap queries test their inputs, log the first bad one and return an empty
 * result; otherwise they resolve the trigger option and call the world. For casts, a non-null hit
 * pointer asks for one hit and a non-null vector for all of them. The convenience overloads go
 * through the main ones and so get the same checks.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace bw {
namespace {
// Exists for its side effect: static initialisation registers ResetSettings with the engine, and
// the value is not read.
[[maybe_unused]] const bool kResetHook = Engine::AddResetHook(&Physics::ResetSettings);
}  // namespace

// A RaycastHit that no query has filled has a null collider, and this then gives null.
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

namespace {

// The global setting is read at each call, so a change affects the next query that passes
// UseGlobal; Ignore and Collide override it.
bool HitsTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return PhysicsWorld::Get().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

bool CheckPoint(const char* query, Vector3 p) {
    if (IsFinite(p)) return true;
    Log::Error(std::string("Physics.") + query + ": the origin is not a finite point");
    return false;
}

bool CheckDirection(const char* query, Vector3 d) {
    // The limit applies to the squared length, so a direction must be longer than about 1e-6:
    // (1e-7, 0, 0) gives 1e-14 and fails, while (0.01, 0, 0) gives 1e-4 and passes.
    if (IsFinite(d) && d.SqrMagnitude() > 1e-12f) return true;
    Log::Error(std::string("Physics.") + query + ": the direction is zero or not finite");
    return false;
}

bool CheckLength(const char* query, const char* what, float v) {
    // Zero and infinity both pass, and infinity is the default distance. The overlap queries need
    // a finite radius and test that themselves.
    if (!std::isnan(v) && v >= 0) return true;
    Log::Error(std::string("Physics.") + query + ": the " + what + " must not be negative");
    return false;
}

bool CheckLayer(int layer) {
    // A layer picks one bit of a 32-bit mask, and shifting by a value outside this range would be
    // undefined.
    if (layer >= 0 && layer < 32) return true;
    Log::Error("Physics: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

Vector3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("Physics: gravity is not a finite vector; ignored");
        return;
    }
    PhysicsWorld::Get().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!CheckLayer(layerA) || !CheckLayer(layerB)) return;
    // Skips the world call when the pair is already in the wanted state.
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
    PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A bad layer reads as not ignored, after the error is logged.
    if (!CheckLayer(layerA) || !CheckLayer(layerB)) return false;
    return PhysicsWorld::Get().LayersIgnore(layerA, layerB);
}

void Physics::ResetSettings() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SetGravity({0, -9.81f, 0});
    w.queriesHitTriggers = true;
    // b starts at a, so each unordered pair is visited once, including a layer with itself: 32 *
    // 33 / 2 = 528 pairs. Only pairs now ignored are changed.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            if (w.LayersIgnore(a, b)) w.IgnoreLayerCollision(a, b, false);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The || chain stops at the first failed check, so a rejected call logs one error and leaves
    // hit as it was.
    if (!CheckPoint("Raycast", origin) || !CheckDirection("Raycast", direction) ||
        !CheckLength("Raycast", "distance", maxDistance))
        return false;
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers),
                                       &hit, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Only needed to reach the full overload; its contents are discarded.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // An empty vector can mean a miss or rejected arguments; only the log tells them apart.
    if (!CheckPoint("RaycastAll", origin) || !CheckDirection("RaycastAll", direction) ||
        !CheckLength("RaycastAll", "distance", maxDistance))
        return hits;
    PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), nullptr,
                                &hits);
    return hits;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    if (!CheckPoint("SphereCast", origin) || !CheckDirection("SphereCast", direction) ||
        !CheckLength("SphereCast", "distance", maxDistance) || !CheckLength("SphereCast", "radius", radius))
        return false;
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask,
                                          HitsTriggers(triggers), &hit, nullptr);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!CheckPoint("SphereCastAll", origin) || !CheckDirection("SphereCastAll", direction) ||
        !CheckLength("SphereCastAll", "distance", maxDistance) ||
        !CheckLength("SphereCastAll", "radius", radius))
        return hits;
    PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, HitsTriggers(triggers),
                                   nullptr, &hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Passing out as the third argument selects the buffer overload, so this does not call itself.
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                           QueryTriggerInteraction triggers) {
    // Cleared before the checks, so a rejected call cannot leave colliders from an earlier query
    // in the caller's buffer.
    results.clear();
    // CheckLength lets infinity through, so isfinite turns it away here, without a log entry.
    if (!CheckPoint("OverlapSphere", center) || !CheckLength("OverlapSphere", "radius", radius) ||
        !std::isfinite(radius))
        return 0;
    return PhysicsWorld::Get().Overlap(center, radius, layerMask, HitsTriggers(triggers), &results, false);
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    if (!CheckPoint("CheckSphere", center) || !CheckLength("CheckSphere", "radius", radius) ||
        !std::isfinite(radius))
        return false;
    // Existence is enough, so no list is passed and the last argument lets the search end early.
    return PhysicsWorld::Get().Overlap(center, radius, layerMask, HitsTriggers(triggers), nullptr, true) > 0;
}

Vector3 Physics::ClosestPoint(Vector3 point, const Collider& collider) {
    return collider.ClosestPoint(point);
}

}  // namespace bw
