#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/core/Component.h"

namespace bw {

// A sound event that sits on an object and follows it: played on start when asked, stopped (fading) when
// the object is disabled or destroyed.
class SoundEmitter : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::string& EventPath() const { return eventPath_; }
    // Stops what played and takes the new event for the next Play.
    void SetEventPath(std::string path);
    void Play();
    void Stop(StopMode mode = StopMode::AllowFadeOut);
    bool IsPlaying() const;
    EventInstance Instance() const { return instance_; }

private:
    void Free(StopMode mode);

    std::string eventPath_;
    bool playOnStart_ = false;
    EventInstance instance_;
};

}  // namespace bw
