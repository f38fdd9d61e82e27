/*
 * Registers the joint with PhysicsWorld on enable and removes it on disable and destroy; a new
 * target, by setter or by loading, makes a registered joint leave and join again.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace bw {

BW_COMPONENT(FixedJoint);

// Defined here because destroying the unique_ptr needs the full btTypedConstraint, which the
// header only forward-declares.
FixedJoint::FixedJoint() = default;
FixedJoint::~FixedJoint() = default;

void FixedJoint::SetConnectedBody(Rigidbody* body) {
    if (body && body->gameObject() == gameObject()) {
        Log::Error("FixedJoint on '" + gameObject()->Name() + "' cannot connect its own body; ignored");
        return;
    }
    connectedBody_ = body;
    if (registered_) {
        PhysicsWorld::Get().RemoveJoint(this);
        PhysicsWorld::Get().AddJoint(this);
    }
}

void FixedJoint::Reflect(FieldVisitor& v) {
    Field(v, "connectedBody", connectedBody_);
    // Loading writes connectedBody_ without the setter, so a registered joint must be re-added
    // here.
    if (v.IsLoading() && registered_) {
        PhysicsWorld::Get().RemoveJoint(this);
        PhysicsWorld::Get().AddJoint(this);
    }
}

void FixedJoint::OnEnable() {
    if (!GetComponent<Rigidbody>())
        Log::Error("FixedJoint on '" + gameObject()->Name() + "' needs a Rigidbody on the same object");
    PhysicsWorld::Get().AddJoint(this);
}

void FixedJoint::OnDisable() {
    PhysicsWorld::Get().RemoveJoint(this);
}
void FixedJoint::OnDestroy() {
    PhysicsWorld::Get().RemoveJoint(this);
}

}  // namespace bw
