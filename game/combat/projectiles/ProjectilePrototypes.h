#pragma once
#include "engine/core/Math.h"

namespace bw {
class GameObject;
class Template;
class Transform;
}  // namespace bw

namespace Brackwater::Player {

// Projectiles and effects are made many times a second: each template is built once into an inactive
// prototype kept across scene loads, and copies are cloned from it instead of re-reading the file.
class ProjectilePrototypes {
public:
    // The prototype of the template (inactive: nothing on it wakes); null when the template builds nothing.
    static bw::GameObject* Get(bw::Template& projectile);
    // A live copy at the pose, into the active scene or under `parent`.
    static bw::GameObject* Spawn(bw::Template& projectile, bw::Vector3 position, bw::Quaternion rotation,
                                 bw::Transform* parent = nullptr);
};

}  // namespace Brackwater::Player
