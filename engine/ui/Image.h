#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace bw {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Horizontal: Left, Right. Vertical: Bottom, Top. Radial: where the sweep starts.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

// A sprite (or plain colour without one) filling its box: stretched, nine-sliced or partly filled.
class Image : public Graphic {
public:
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<Sprite>& GetSprite() const;
    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    bool FillClockwise() const { return clockwise_; }
    void SetFillClockwise(bool v) { clockwise_ = v; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    // The box the sprite occupies after preserving its aspect (the whole box otherwise).
    Rect DrawRect() const;

    void PopulateMesh(UIMesh& mesh) const override;
    void Reflect(FieldVisitor& v) override;

private:
    void Simple(UIMesh& mesh, Rect r) const;
    void Sliced(UIMesh& mesh, Rect r) const;
    void Filled(UIMesh& mesh, Rect r) const;
    Vector2 Uv(float fx, float fy) const;

    mutable std::shared_ptr<Sprite> sprite_;
    std::string spriteName_;  // a registered sprite, for data files
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool clockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace bw
