#pragma once
#include "engine/core/Component.h"

namespace Brackwater::Utility {

// Lets something that may never become active run its clean-up when its scene goes away.
class IOnDestroyHelper {
public:
    virtual ~IOnDestroyHelper() = default;
    virtual void OnDestroy() = 0;
};

class DestroyHelper : public bw::Component {
public:
    IOnDestroyHelper* AttachedObject() const { return attached_; }
    void SetAttachedObject(IOnDestroyHelper* o) { attached_ = o; }
    // Runs even if the object never woke: the scene teardown calls it for every live helper.
    void OnDestroy() override;

private:
    IOnDestroyHelper* attached_ = nullptr;
};

}  // namespace Brackwater::Utility
