#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetRef.h"
#include "game/items/ScriptableGift.h"

namespace Brackwater::Managers {

class IndividualTimer;

// The three gift slots and the one gift being opened on the wall-clock timer "GiftOpen"; everything
// survives restarts through the store and the timer registry. Persistent.
class GiftManager : public bw::Component, public bw::Singleton<GiftManager> {
public:
    using ScriptableGift = GeneralGameplay::ScriptableGift;
    static constexpr int kSlotCount = 3;
    static constexpr const char* GiftTimerString = "GiftOpen";
    static constexpr const char* kGiftsKey = "Gifts";
    static constexpr const char* kActiveGiftKey = "ActiveGift";
    static constexpr const char* kNumGiftKey = "NumGift";
    static constexpr const char* kCheckpointKey = "GiftOnCheckpoint";
    static constexpr const char* kTutorialGiftKey = "TutorialGift";

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    int NumberOwnedGift() const;
    bool CanAddGift() const;
    bool TryGetGiftFromID(std::string_view id, ScriptableGift*& gift);
    bool TryAddGift(ScriptableGift* gift);
    bool TryGetGiftForLevel(ScriptableGift*& gift);
    // The gift of the level-end roll for the uniform draw `r`: the rarer gifts grow likelier with the
    // level up to level 20, and likelier still when every slot is full (the gift is then opened at once).
    static int GiftIndexForDraw(float r, int actualLevel, bool room);
    bool TryStartNewGift(ScriptableGift* gift, int index);
    void ClearActiveGift();
    bool TryGetActivePresentID(std::string& id, int& index) const;
    bool TryGetActivePresent(ScriptableGift*& gift, int& index);
    bool IsActivePresent(std::string_view id, int index) const;
    bool TryGetPresent(int index, ScriptableGift*& gift) const;
    void Load();
    void Save();

    const std::shared_ptr<IndividualTimer>& CurrentTimer() const { return currentTimer_; }
    void SetCurrentTimer(std::shared_ptr<IndividualTimer> timer);

    bw::Event<IndividualTimer*> OnTimerChanged;
    bw::Event<ScriptableGift*, int> OnGiftChanged;
    bw::Event<ScriptableGift*, int> OnOpeningGiftChanged;

    // Designer data: the level-end roll uses the first five, index 0 the most frequent.
    std::vector<bw::AssetRef<ScriptableGift>> allGifts;

private:
    std::array<ScriptableGift*, kSlotCount> ownedGifts_{};
    std::shared_ptr<IndividualTimer> currentTimer_;
};

}  // namespace Brackwater::Managers
