/*
 * Keeps a single decaying kick strength and lays it over the animated pose as a tilt and a
 * backward slide. Fire only raises the strength; LateUpdate moves the bones. Each bone remembers
 * its pose without the kick and the values last written, so the offset does not pile up from frame
 * to frame and can be taken off again.
 */
#include "engine/anim/Recoil.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace bw {

BW_COMPONENT(Recoil);

void Recoil::Reflect(FieldVisitor& v) {
    Field(v, "bones", bonePaths_);
    Field(v, "kickAngle", kickAngle_);
    Field(v, "kickBack", kickBack_);
    Field(v, "recovery", recovery_);
    Field(v, "maxKick", maxKick_);
    // Loading may have replaced the paths, so the next Fire or LateUpdate looks the children up
    // again.
    if (v.IsLoading()) resolved_ = false;
}

void Recoil::SetBones(std::vector<std::string> paths) {
    // Must come first: Resolve clears bones_, and with it the base poses needed to undo the kick.
    Restore();
    bonePaths_ = std::move(paths);
    resolved_ = false;
}

void Recoil::Resolve() {
    // Set before the search, so that a missing child does not cause a new search each frame.
    resolved_ = true;
    bones_.clear();
    for (const std::string& path : bonePaths_) {
        Transform* t = path.empty() ? transform() : transform()->Find(path);
        if (!t) {
            Log::ErrorOnce("recoil-bone:" + gameObject()->Name() + ":" + path,
                           "Recoil on '" + gameObject()->Name() + "': no child '" + path + "' to kick");
            continue;
        }
        Bone b;
        b.transform = t;
        bones_.push_back(b);
    }
}

void Recoil::Fire(float amount) {
    if (!std::isfinite(amount) || amount < 0.0f) {
        Log::Error("Recoil on '" + gameObject()->Name() + "': kick amount must be zero or more");
        return;
    }
    if (!resolved_) Resolve();
    if (bones_.empty())
        Log::ErrorOnce("recoil-empty:" + gameObject()->Name(),
                       "Recoil on '" + gameObject()->Name() + "' has no bones to kick");
    // Shots add up to a ceiling: with a maximum of 2, a kick of 1.5 plus 1 becomes 2.
    kick_ = std::fmin(maxKick_, kick_ + amount);
}

void Recoil::LateUpdate() {
    if (!resolved_) Resolve();
    // Exponential decay does not depend on how the time is split into frames. At recovery 14, 0.05
    // seconds leaves exp(-0.7), about half.
    kick_ *= std::exp(-recovery_ * Time::DeltaTime());
    // The decay alone only approaches zero, so a small remainder is cut off to let the bones come
    // to rest.
    if (kick_ < kRestKick) kick_ = 0;
    for (Bone& b : bones_) {
        Transform* t = b.transform.Get();
        if (!t) continue;
        // A bone still marked as written goes on once more at zero kick, which puts it back on its
        // base pose and clears the mark below.
        if (!b.written && kick_ == 0) continue;
        // A value other than the one written last frame is this frame's animated pose.
        if (!b.written || !(t->LocalRotation() == b.writtenRotation)) b.baseRotation = t->LocalRotation();
        if (!b.written || !(t->LocalPosition() == b.writtenPosition)) b.basePosition = t->LocalPosition();
        Quaternion tip = Quaternion::AngleAxis(-kickAngle_ * kick_, Vector3::Right());
        t->SetLocalRotation(b.baseRotation * tip);
        // The slide follows the bone's own z axis before the tilt, so tipping up does not bend its
        // direction.
        t->SetLocalPosition(b.basePosition + b.baseRotation * Vector3(0, 0, -kickBack_ * kick_));
        // Read back from the transform, so next frame's equality test compares against what the
        // transform itself returns.
        b.writtenRotation = t->LocalRotation();
        b.writtenPosition = t->LocalPosition();
        b.written = kick_ > 0;
    }
}

void Recoil::Restore() {
    for (Bone& b : bones_) {
        Transform* t = b.transform.Get();
        if (!t || !b.written) continue;
        // Undone only where the value is still the one written here; a pose set by something else
        // since then is kept.
        if (t->LocalRotation() == b.writtenRotation) t->SetLocalRotation(b.baseRotation);
        if (t->LocalPosition() == b.writtenPosition) t->SetLocalPosition(b.basePosition);
        b.written = false;
    }
}

void Recoil::OnDisable() {
    Restore();
    kick_ = 0;
}

}  // namespace bw
