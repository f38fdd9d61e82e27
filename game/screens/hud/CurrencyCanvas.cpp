/*
 * Shows the currency counters and credits payouts gradually, as flying icons land on them. Burst
 * adds the amount to outstanding_ for its kind, plays the icons and reports the whole payout to
 * analytics; PayDown then moves a share into the currency for each icon that finishes. OnDestroy
 * credits what is still outstanding, so a balance lags behind its payouts but catches up.
 * Visibility is separate: sets of owners hide the whole canvas or hide and force single counters,
 * so independent callers do not undo each other's requests.
 */
#include "game/screens/hud/CurrencyCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/HapticManager.h"
#include "game/core/UICanvasManager.h"

BW_COMPONENT_NAMED(Brackwater::UI::CurrencyCanvas, CurrencyCanvas);

namespace Brackwater::UI {

void CurrencyCanvas::CurrencyDisplayDetail::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "Root", Root);
    bw::Field(v, "Currency", Currency);
    bw::Field(v, "DeactivateThisBeforeFirstCollected", DeactivateThisBeforeFirstCollected);
    bw::Field(v, "ShowInLevel", ShowInLevel);
}

void CurrencyCanvas::CurrencyDisplayDetail::Refresh() {
    // One shower outweighs any number of hiders. With no showers, a single hider is enough to turn
    // the counter off.
    if (bw::GameObject* root = Root.Get()) root->SetActive(showers.Any() || hiders.Empty());
}

bw::Vector3 CurrencyCanvas::ScreenCenter() {
    // In pixels: a 1920 by 1080 screen gives (960, 540, 0).
    return {static_cast<float>(bw::Screen::Width()) * 0.5f, static_cast<float>(bw::Screen::Height()) * 0.5f,
            0};
}

// With a counter canvas the cash arrives as its icons land; without one it is credited at once. If
// there is no cash currency either, nothing is paid and the error names the amount and item.
void CurrencyCanvas::PayCash(float amount, bw::Vector3 position, std::string_view itemType,
                             std::string_view itemID, AnalyticsReason flowReason) {
    auto* screens = UICanvasManager::Instance();
    if (CurrencyCanvas* counters = screens ? screens->CurrencyCanvas() : nullptr) {
        counters->BurstCash(amount, position, true, itemType, itemID, flowReason);
        return;
    }
    auto* currencies = Managers::CurrencyManager::Instance();
    if (!currencies || !currencies->Cash()) {
        bw::Log::Error("CurrencyCanvas: no cash currency to pay " + std::to_string(amount) + " for " +
                       std::string(itemType) + " " + std::string(itemID) + " into");
        return;
    }
    currencies->Cash()->IncrementValue(amount, itemType, itemID, flowReason);
}

int CurrencyCanvas::IconCount(float amount, int cap) {
    // Written as a negated comparison so that NaN gives 0 as well as zero and negative amounts.
    if (!(amount > 0)) return 0;
    // Rounds up, so 0.2 still gets one icon. With a cap of 10, 3.2 gives 4 and 500 gives 10. The
    // cap is applied before the cast, which keeps huge amounts within int range.
    return static_cast<int>(std::min(std::ceil(amount), static_cast<float>(cap)));
}

void CurrencyCanvas::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "CashPayoutParticle", CashPayoutParticle);
    bw::Field(v, "GemPayoutParticle", GemPayoutParticle);
    bw::Field(v, "CoinPayoutParticle", CoinPayoutParticle);
    bw::Field(v, "ADTicketPayoutParticle", ADTicketPayoutParticle);
    bw::Field(v, "SkullPayoutParticle", SkullPayoutParticle);
    bw::Field(v, "group", group);
    bw::Field(v, "allDisplayDetails", allDisplayDetails);
}

// Called from Start and from the burst methods, because a burst may come before Start. The lookup
// is tried once, so CurrencyManager must exist by the first call; otherwise the entries stay null.
void CurrencyCanvas::TakeReferences() {
    if (referencesTaken_) return;
    referencesTaken_ = true;
    if (auto* m = Managers::CurrencyManager::Instance()) {
        currencies_[kCash] = m->Cash();
        currencies_[kGems] = m->Gems();
        currencies_[kSkullCoins] = m->SkullCoins();
        currencies_[kADTickets] = m->ADTickets();
        currencies_[kSkulls] = m->Skulls();
    }
}

void CurrencyCanvas::Start() {
    TakeReferences();
    // The order must match the Kind values, since k indexes this array, landings_, currencies_ and
    // outstanding_ alike. Burst and PayDown repeat the same order.
    bw::Ref<bw::UIParticleBurst>* emitters[kKinds] = {&CashPayoutParticle, &GemPayoutParticle,
                                                      &CoinPayoutParticle, &ADTicketPayoutParticle,
                                                      &SkullPayoutParticle};
    for (int k = 0; k < kKinds; ++k)
        if (bw::UIParticleBurst* e = emitters[k]->Get())
            landings_[static_cast<std::size_t>(k)] =
                e->OnParticleFinished.Subscribe([this, k] { PayDown(static_cast<Kind>(k)); });
    auto* level = Managers::GameManager::Instance();
    for (CurrencyDisplayDetail& detail : allDisplayDetails) {
        ScriptableCurrency* currency = detail.Currency.Get();
        if (!currency) continue;
        if (detail.DeactivateThisBeforeFirstCollected && !currency->HasCurrencyBeenCollected()) {
            // The canvas itself is the owner of this hider, which keeps it apart from the level's
            // hider below; a counter with both stays hidden until both are gone.
            detail.hiders.Add(this);
            // Captures a reference to the list element, so allDisplayDetails must not be resized
            // while these subscriptions live.
            detail.firstCollect = currency->OnFirstCollect.Subscribe([this, &detail](ScriptableCurrency&) {
                detail.hiders.Remove(this);
                detail.Refresh();
            });
        }
        // The presence of a GameManager is what counts as being in a level, and its pointer serves
        // as the owner key.
        if (!detail.ShowInLevel && level) detail.hiders.Add(level);
        detail.Refresh();
    }
}

void CurrencyCanvas::OnDestroy() {
    // Dropped first, so that a first collect raised by the credits below cannot refresh counters
    // during teardown.
    for (CurrencyDisplayDetail& detail : allDisplayDetails) detail.firstCollect.Reset();
    // Icons still in the air when the scene ends are credited here, so nothing is lost.
    for (int k = 0; k < kKinds; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Credited without item names because Burst has already reported the payout with them.
        if (currencies_[i] && outstanding_[i] != 0)
            currencies_[i]->IncrementValue(outstanding_[i], "", "", AnalyticsReason::Other);
        outstanding_[i] = 0;
    }
}

void CurrencyCanvas::Activate() {
    gameObject()->SetActive(true);
}
void CurrencyCanvas::Deactivate() {
    gameObject()->SetActive(false);
}

void CurrencyCanvas::AddHider(const void* owner) {
    // Only the first hider changes the group; later ones are just recorded. The object stays
    // active, unlike with Deactivate.
    if (allHiders_.Empty())
        if (bw::CanvasGroup* g = group.Get()) {
            g->SetAlpha(0);
            g->SetBlocksRaycasts(false);
            g->SetInteractable(false);
        }
    allHiders_.Add(owner);
}

void CurrencyCanvas::RemoveHider(const void* owner) {
    allHiders_.Remove(owner);
    // Visibility returns only when the last owner has left: with two hiders, removing one changes
    // nothing.
    if (allHiders_.Empty())
        if (bw::CanvasGroup* g = group.Get()) {
            g->SetAlpha(1);
            g->SetBlocksRaycasts(true);
            g->SetInteractable(true);
        }
}

void CurrencyCanvas::AddForcedHider(const ScriptableCurrency* currency, const void* owner) {
    // Add reports whether the set changed, so a repeated request from the same owner causes no
    // refresh.
    for (CurrencyDisplayDetail& d : allDisplayDetails)
        if (d.Currency.Get() == currency && d.hiders.Add(owner)) d.Refresh();
}

void CurrencyCanvas::RemoveForcedHider(const ScriptableCurrency* currency, const void* owner) {
    for (CurrencyDisplayDetail& d : allDisplayDetails)
        if (d.Currency.Get() == currency && d.hiders.Remove(owner)) d.Refresh();
}

// Keeps the counter visible even while hiders are present, until this owner's entry is removed.
void CurrencyCanvas::AddForcedShower(const ScriptableCurrency* currency, const void* owner) {
    for (CurrencyDisplayDetail& d : allDisplayDetails)
        if (d.Currency.Get() == currency && d.showers.Add(owner)) d.Refresh();
}

// Clears the owner's hiders and showers on each counter, and refreshes after both sets are
// settled, so no counter switches on an intermediate state. Hiders of the whole canvas are left
// alone.
void CurrencyCanvas::RemoveAllCurrencyBlockers(const void* owner) {
    for (CurrencyDisplayDetail& d : allDisplayDetails) d.hiders.Remove(owner);
    for (CurrencyDisplayDetail& d : allDisplayDetails) d.showers.Remove(owner);
    for (CurrencyDisplayDetail& d : allDisplayDetails) d.Refresh();
}

void CurrencyCanvas::BurstScriptableCurrency(ScriptableCurrency* currency, float value, bw::Vector3 position,
                                             std::string_view itemType, std::string_view itemID,
                                             AnalyticsReason flowReason) {
    if (!currency) {
        bw::Log::Error("CurrencyCanvas: BurstScriptableCurrency without a currency; nothing credited");
        return;
    }
    // Without this, a call before Start would compare against null entries, and a known currency
    // would be credited directly with no icons.
    TakeReferences();
    auto is = [&](Kind k) { return currencies_[static_cast<std::size_t>(k)].get() == currency; };
    if (is(kCash)) return BurstCash(value, position, true, itemType, itemID, flowReason);
    for (Kind k : {kGems, kADTickets, kSkulls, kSkullCoins})
        if (is(k)) return Burst(k, value, true, position, itemType, itemID, flowReason);
    // A currency without an icon kind is credited immediately and in full.
    currency->IncrementValue(value, itemType, itemID, flowReason);
}

void CurrencyCanvas::BurstCash(float totalPayout, bw::Vector3 position, bool doIncrement,
                               std::string_view itemType, std::string_view itemID,
                               AnalyticsReason flowReason) {
    // With doIncrement false the icons fly and the event is sent, but nothing is added to what the
    // landings pay out.
    Burst(kCash, totalPayout, doIncrement, position, itemType, itemID, flowReason);
}
void CurrencyCanvas::BurstGems(float v, bw::Vector3 p, std::string_view t, std::string_view id,
                               AnalyticsReason r) {
    Burst(kGems, v, true, p, t, id, r);
}
void CurrencyCanvas::BurstADTicket(float v, bw::Vector3 p, std::string_view t, std::string_view id,
                                   AnalyticsReason r) {
    Burst(kADTickets, v, true, p, t, id, r);
}
void CurrencyCanvas::BurstSkulls(float v, bw::Vector3 p, std::string_view t, std::string_view id,
                                 AnalyticsReason r) {
    Burst(kSkulls, v, true, p, t, id, r);
}
void CurrencyCanvas::BurstSkullCoins(float v, bw::Vector3 p, std::string_view t, std::string_view id,
                                     AnalyticsReason r) {
    Burst(kSkullCoins, v, true, p, t, id, r);
}

void CurrencyCanvas::Burst(Kind kind, float amount, bool doIncrement, bw::Vector3 position,
                           std::string_view itemType, std::string_view itemID, AnalyticsReason flowReason) {
    TakeReferences();
    const auto i = static_cast<std::size_t>(kind);
    // Added before the icons play, so the first landing already finds the amount. Bursts of one
    // kind share a single pool: 40 still in the air plus a new 60 makes 100 for the icons of both.
    if (doIncrement) outstanding_[i] += amount;
    Managers::HapticManager::PlayHaptic(Managers::HapticManager::HapticType::CollectItem);
    // Limits the number of icons, not the payout; each icon simply carries a larger share.
    const int cap = kind == kCash || kind == kSkulls ? kCashCap : kOtherCap;
    bw::Ref<bw::UIParticleBurst>* emitters[kKinds] = {&CashPayoutParticle, &GemPayoutParticle,
                                                      &CoinPayoutParticle, &ADTicketPayoutParticle,
                                                      &SkullPayoutParticle};
    if (bw::UIParticleBurst* e = emitters[i]->Get()) {
        e->SetBurstCount(IconCount(amount, cap));
        e->transform()->SetPosition(position);
        // An amount of zero or less yields no icons, so the emitter is not started.
        if (e->BurstCount() > 0) e->Play();
    }
    // Reports the full amount once, at the start. The later credits carry empty names and the
    // reason Other.
    if (currencies_[i])
        GameAnalyticsEventManager::AddCurrencyEvent(currencies_[i], amount, itemType, itemID, flowReason);
}

// Splits what is left by the emitter's live count at each landing. With 100 outstanding and counts
// of 4, 3, 2 and 1, each landing pays 25. The last takes the whole remainder, so rounding loses
// nothing; a count of 0 or a missing emitter also pays everything left.
void CurrencyCanvas::PayDown(Kind kind) {
    const auto i = static_cast<std::size_t>(kind);
    bw::Ref<bw::UIParticleBurst>* emitters[kKinds] = {&CashPayoutParticle, &GemPayoutParticle,
                                                      &CoinPayoutParticle, &ADTicketPayoutParticle,
                                                      &SkullPayoutParticle};
    bw::UIParticleBurst* e = emitters[i]->Get();
    const int n = e ? e->AliveCount() : 0;
    const float share = n > 0 ? outstanding_[i] / static_cast<float>(n) : outstanding_[i];
    // Subtracted before the credit, so code that reacts to the new balance by starting another
    // burst finds the pool already reduced.
    outstanding_[i] -= share;
    if (currencies_[i] && share != 0) currencies_[i]->IncrementValue(share, "", "", AnalyticsReason::Other);
}

}  // namespace Brackwater::UI
