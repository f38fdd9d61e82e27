#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OwnerSet.h"
#include "engine/data/AssetRef.h"
#include "game/core/AnalyticsReason.h"
#include "game/core/ScriptableCurrency.h"
#include "game/core/UICanvasElement.h"

namespace bw {
class CanvasGroup;
class GameObject;
class UIParticleBurst;
}  // namespace bw

namespace Brackwater::UI {

// The currency bar at the top of the screen: a counter per currency shown or hidden by owner lists, and
// the bursts of icons that fly into it and credit the amount piece by piece as they land.
class CurrencyCanvas : public UICanvasElement {
public:
    static constexpr int kCashCap = 25;
    static constexpr int kSkullCap = 25;
    static constexpr int kOtherCap = 35;

    struct CurrencyDisplayDetail {
        bw::Ref<bw::GameObject> Root;
        bw::AssetRef<ScriptableCurrency> Currency;
        bool DeactivateThisBeforeFirstCollected = true;
        bool ShowInLevel = true;
        bw::OwnerSet hiders;
        bw::OwnerSet showers;
        bw::Subscription firstCollect;
        void Reflect(bw::FieldVisitor& v);
        // Shown exactly while a forced shower holds it or no hider does.
        void Refresh();
    };

    static bw::Vector3 ScreenCenter();
    // Cash flown from the screen point `position` into the scene's cash counter and credited as it lands;
    // credited at once in a scene without counters.
    static void PayCash(float amount, bw::Vector3 position, std::string_view itemType,
                        std::string_view itemID, AnalyticsReason flowReason);
    // Icons sprayed for an amount: the whole amount rounded up, at most the cap.
    static int IconCount(float amount, int cap);

    bw::Ref<bw::UIParticleBurst> CashPayoutParticle;
    bw::Ref<bw::UIParticleBurst> GemPayoutParticle;
    bw::Ref<bw::UIParticleBurst> CoinPayoutParticle;
    bw::Ref<bw::UIParticleBurst> ADTicketPayoutParticle;
    bw::Ref<bw::UIParticleBurst> SkullPayoutParticle;
    bw::Ref<bw::CanvasGroup> group;
    std::vector<CurrencyDisplayDetail> allDisplayDetails;

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    // The bar runs from the scene's start; hiders only fade it.
    bool IsCanvasActivated() const override { return true; }
    void Activate() override;
    void Deactivate() override;

    void AddHider(const void* owner);
    void RemoveHider(const void* owner);
    bool IsHidden() const { return allHiders_.Any(); }
    void AddForcedHider(const ScriptableCurrency* currency, const void* owner);
    void RemoveForcedHider(const ScriptableCurrency* currency, const void* owner);
    void AddForcedShower(const ScriptableCurrency* currency, const void* owner);
    void RemoveAllCurrencyBlockers(const void* owner);

    void BurstScriptableCurrency(ScriptableCurrency* currency, float value, bw::Vector3 position,
                                 std::string_view itemType, std::string_view itemID,
                                 AnalyticsReason flowReason);
    void BurstCash(float totalPayout, bw::Vector3 position, bool doIncrement, std::string_view itemType,
                   std::string_view itemID, AnalyticsReason flowReason);
    void BurstGems(float v, bw::Vector3 p, std::string_view t, std::string_view id, AnalyticsReason r);
    void BurstADTicket(float v, bw::Vector3 p, std::string_view t, std::string_view id, AnalyticsReason r);
    void BurstSkulls(float v, bw::Vector3 p, std::string_view t, std::string_view id, AnalyticsReason r);
    void BurstSkullCoins(float v, bw::Vector3 p, std::string_view t, std::string_view id, AnalyticsReason r);

    // What is still to be credited as icons land: cash, gems, skull coins, ad tickets, skulls.
    float Outstanding(int kind) const { return outstanding_[static_cast<std::size_t>(kind)]; }
    enum Kind { kCash = 0, kGems, kSkullCoins, kADTickets, kSkulls, kKinds };

private:
    void Burst(Kind kind, float amount, bool doIncrement, bw::Vector3 position, std::string_view itemType,
               std::string_view itemID, AnalyticsReason flowReason);
    void PayDown(Kind kind);
    void TakeReferences();

    bw::OwnerSet allHiders_;
    std::array<float, kKinds> outstanding_{};
    std::array<std::shared_ptr<ScriptableCurrency>, kKinds> currencies_;
    std::array<bw::Subscription, kKinds> landings_;
    bool referencesTaken_ = false;
};

}  // namespace Brackwater::UI
