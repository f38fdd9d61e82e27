/*
 * Sprays icons around this object and sends them on to a target. Play gives each icon its own
 * tween sequence of burst, wait and flight, which ends in Land, where listeners are told and the
 * icon is destroyed. alive_ tracks the icons of all bursts, so several can overlap.
 */
#include "engine/ui/UIParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace bw {

BW_COMPONENT(UIParticleBurst);

void UIParticleBurst::SetTarget(RectTransform* t) {
    target_ = t;
}
RectTransform* UIParticleBurst::Target() const {
    return target_.Get();
}

// A negative count is refused and the old one stays. Zero is accepted and makes Play do nothing.
void UIParticleBurst::SetBurstCount(int count) {
    if (count < 0) {
        Log::Error("UIParticleBurst.SetBurstCount: the count must not be negative, got " +
                   std::to_string(count));
        return;
    }
    burstCount_ = count;
}

int UIParticleBurst::AliveCount() const {
    return static_cast<int>(std::count_if(alive_.begin(), alive_.end(), [](const Ref<GameObject>& r) {
        return r && !r->IsDestroyRequested();
    }));
}

// The event comes before the erase, so listeners see AliveCount fall 3, 2, 1 as the last three
// icons land. The erase also clears out references whose icon has already gone.
void UIParticleBurst::Land(GameObject* icon) {
    OnParticleFinished.Raise();
    alive_.erase(std::remove_if(alive_.begin(), alive_.end(),
                                [icon](const Ref<GameObject>& r) { return !r || r.Get() == icon; }),
                 alive_.end());
    Object::Destroy(icon);
}

void UIParticleBurst::Play() {
    Vector3 origin = transform()->Position();
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * Mathf::PI), radius(0.35f, 1.0f);
    // Converts the radius to world units: at a scale of 0.5 a burstRadius of 140 throws icons
    // between 24.5 and 70 away.
    float scale = transform()->LossyScale().x;
    for (int i = 0; i < burstCount_; ++i) {
        RectTransform* rt = RectTransform::Create("BurstIcon", transform());
        rt->SetSizeDelta(iconSize);
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->SetSprite(sprite);
        img->SetColor(color);
        img->SetRaycastTarget(false);
        rt->transform()->SetPosition(origin);
        GameObject* icon = rt->gameObject();
        alive_.push_back(Ref<GameObject>(icon));

        float a = angle(rng_), r = radius(rng_) * burstRadius * scale;
        Vector3 out = origin + Vector3{std::cos(a) * r, std::sin(a) * r, 0};
        Tween burst = Tweens::Move(rt->transform(), out, burstDuration).SetEase(Ease::OutCubic);
        // The flight follows the target even if it moves meanwhile.
        Ref<RectTransform> target = target_;
        Transform* t = rt->transform();
        // The icon is still at the origin when the flight is built, so its start point is read on
        // the flight's first step. The state is shared because a lambda cannot change what it
        // captures by value.
        auto from = std::make_shared<Vector3>();
        auto started = std::make_shared<bool>(false);
        Tween fly = Tweens::To([] { return 0.0f; },
                               [t, target, from, started, origin](float p) {
                                   if (!*started) {
                                       *from = t->Position();
                                       *started = true;
                                   }
                                   // Without a live target the icon flies back to where the burst
                                   // began.
                                   Vector3 to = target ? target->transform()->Position() : origin;
                                   t->SetPosition(Vector3::LerpUnclamped(*from, to, p));
                               },
                               1.0f, flyDuration, icon)
                        .SetEase(Ease::InCubic)
                        .OnComplete([this, icon] { Land(icon); });
        // By default icon 0 does not wait and icon 9 waits 0.36 seconds, landing at about 0.3 +
        // 0.36 + 0.55 = 1.21.
        Tweens::NewSequence()
            .Append(burst)
            .AppendInterval(stagger * static_cast<float>(i))
            .Append(fly)
            .SetUpdate(true);
    }
}

void UIParticleBurst::Reflect(FieldVisitor& v) {
    Field(v, "color", color);
    Field(v, "iconSize", iconSize);
    Field(v, "burstRadius", burstRadius);
    Field(v, "burstDuration", burstDuration);
    Field(v, "flyDuration", flyDuration);
    Field(v, "stagger", stagger);
    Field(v, "burstCount", burstCount_);
    Field(v, "target", target_);
}

}  // namespace bw
