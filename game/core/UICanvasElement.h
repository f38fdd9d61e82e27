#pragma once
#include "engine/core/Component.h"

namespace Brackwater::UI {

// A screen opened and closed by its kind through the scene's UICanvasManager.
class UICanvasElement : public bw::Component {
public:
    // Whether the screen's object stays active when the registry wakes (drawn or not).
    virtual bool IsCanvasActivated() const { return isCanvasActivated_; }
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

private:
    bool isCanvasActivated_ = false;
};

}  // namespace Brackwater::UI
