#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class btTypedConstraint;

namespace bw {

class Rigidbody;
class PhysicsWorld;

// Holds the Rigidbody on this object in its present pose relative to `connectedBody` (or to the world when
// none is set). The two bodies no longer collide with each other.
class FixedJoint final : public Component {
public:
    FixedJoint();
    ~FixedJoint() override;

    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // True while the constraint acts (both bodies are in the world).
    bool Active() const { return constraint_ != nullptr; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    Ref<Rigidbody> connectedBody_;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* builtOwn_ = nullptr;
    Rigidbody* builtOther_ = nullptr;
    bool registered_ = false;
};

}  // namespace bw
