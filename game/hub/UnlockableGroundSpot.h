#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Brackwater::SewerGameplay {

// A patch of the hub bought piece by piece. For now: its costs and their remaining amounts, registered
// with the hub's manager and restored from its save; paying, the counters and the scenery come with the
// spot's own work.
class UnlockableGroundSpot : public bw::Component {
public:
    struct UnlockableGroundSpotDetail {
        std::string ID;
        int NumberRequired = 0;
        int NumberOn = 0;
        bw::Event<UnlockableGroundSpotDetail&, int> OnNumberChanged;

        void SetNumberOn(int number);
        void Reflect(bw::FieldVisitor& v);
    };

    // The spot's total remaining cost, after any detail changed.
    bw::Event<int> OnNumberChanged;
    std::vector<UnlockableGroundSpotDetail> AllDetails;
    int NumberOn = 0;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    void Recount();

    std::vector<bw::Subscription> detailChanges_;
};

}  // namespace Brackwater::SewerGameplay
