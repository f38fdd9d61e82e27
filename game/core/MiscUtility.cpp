/*
 * Fits a model into a display slot by measuring its world box, scaling it and moving it to the
 * slot's centre. CenterAndScaleToFit puts the slot at the origin without rotation while it
 * measures, then gives it back its parent and pose. WorldBounds does the measuring, once before
 * and once after the scaling.
 */
#include "game/core/MiscUtility.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ItemRescaleRotationController.h"

namespace {
// The world box around every mesh renderer below `model`, inactive ones included; false when none.
bool WorldBounds(bw::GameObject* model, bw::Bounds& out) {
    bool any = false;
    // The box starts inside out, so the first corner replaces both limits.
    bw::Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
    bw::Vector3 hi = -lo;
    for (bw::MeshRenderer* r : model->GetComponentsInChildren<bw::MeshRenderer>(true)) {
        auto* filter = r->GetComponent<bw::MeshFilter>();
        auto mesh = filter ? filter->SharedMesh() : nullptr;
        if (!mesh) continue;
        bw::Bounds local = mesh->LocalBounds();
        const bw::Matrix4x4& m = r->transform()->LocalToWorldMatrix();
        // The low three bits of i pick the sign per axis: i = 5 gives +x, -y, +z. All eight
        // corners are needed because after a rotation any of them can be the outermost.
        for (int i = 0; i < 8; ++i) {
            bw::Vector3 corner = local.center + bw::Vector3{(i & 1) ? local.extents.x : -local.extents.x,
                                                            (i & 2) ? local.extents.y : -local.extents.y,
                                                            (i & 4) ? local.extents.z : -local.extents.z};
            bw::Vector3 w = m.MultiplyPoint3x4(corner);
            lo = bw::Vector3::Min(lo, w);
            hi = bw::Vector3::Max(hi, w);
        }
        any = true;
    }
    if (any) out = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    return any;
}
}  // namespace

void MiscUtility::CenterAndScaleToFit(bw::GameObject* model, bw::Transform* slot, float width, float height) {
    // Checked before the slot is touched, since everything below changes its parent or pose.
    if (!model || !slot) return;
    bw::Transform* parent = slot->Parent();
    const bw::Vector3 slotPos = slot->Position();
    const bw::Quaternion slotRot = slot->Rotation();
    // The stored poses change the box, so they are applied before it is measured.
    for (auto* part : model->GetComponentsInChildren<ItemRescaleRotationController>(true)) part->DoRotate();
    slot->SetParent(nullptr);
    slot->SetPositionAndRotation({}, bw::Quaternion::Identity());
    model->transform()->SetParent(slot, false);
    model->transform()->SetLocalPosition({});
    model->transform()->SetLocalRotation(bw::Quaternion::Identity());

    bw::Bounds b;
    if (WorldBounds(model, b)) {
        bw::Vector3 size = b.Size();
        auto ratio = [](float want, float have) {
            // A flat axis gives infinity and so never limits the scale. A 2 × 0 × 4 model in a box
            // of width 1 and height 1 has ratios 0.5, infinity and 0.25, so it is scaled by 0.25.
            return have > 0 ? want / have : std::numeric_limits<float>::infinity();
        };
        float s = std::min({ratio(width, size.x), ratio(height, size.y), ratio(width, size.z)});
        // Empty bounds would give an infinite scale: such a model is left as it is.
        if (std::isfinite(s)) {
            // Scaling works about the model's own origin and can shift the box centre, hence the
            // second measurement before the move.
            model->transform()->SetLocalScale(model->transform()->LocalScale() * s);
            if (WorldBounds(model, b))
                model->transform()->SetPosition(model->transform()->Position() +
                                                (slot->Position() - b.center));
        }
    }
    // The model is the slot's child by now and follows it back.
    slot->SetParent(parent);
    slot->SetPositionAndRotation(slotPos, slotRot);
}
