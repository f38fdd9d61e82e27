/*
 * Holds the game's currencies and drives their loading, ticking and saving. Reflect fills the
 * slots from asset references, or code does so through the setters, and both have to happen before
 * Awake, which checks the slots and initializes what they hold. From then on Update ticks the
 * currencies and flushes analytics on a timer, while disable, focus change and quit go through
 * StoreAndFlush. These passes walk the list built by ManagedCurrencies, so a currency left out of
 * it is neither loaded nor saved.
 */
#include "game/core/CurrencyManager.h"

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameAnalyticsEventManager.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::CurrencyManager, CurrencyManager);

void CurrencyManager::Set(CurrencyPtr& slot, CurrencyPtr currency, std::string_view name) {
    // Initialize runs from Awake only, so a currency swapped in later would be used without having
    // been loaded.
    if (HasAwoken()) {
        bw::Log::Error("CurrencyManager: " + std::string(name) +
                       " set after the manager woke; currencies are loaded once at wake, so it is ignored");
        return;
    }
    slot = std::move(currency);
}

void CurrencyManager::SetAllArmorTickets(std::vector<CurrencyPtr> tickets) {
    if (HasAwoken()) {
        bw::Log::Error(
            "CurrencyManager: AllArmorTickets set after the manager woke; currencies are loaded "
            "once at wake, so they are ignored");
        return;
    }
    allArmorTickets_ = std::move(tickets);
}

std::vector<ScriptableCurrency*> CurrencyManager::ManagedCurrencies() const {
    // The pointers are borrowed: the slots keep the currencies alive, so use the list at once
    // rather than storing it.
    std::vector<ScriptableCurrency*> all;
    for (const CurrencyPtr* c : {&cash_, &gems_, &skulls_, &bossSkulls_, &skullCoins_, &keys_, &adTickets_})
        if (*c) all.push_back(c->get());
    for (const CurrencyPtr& c : allArmorTickets_)
        if (c) all.push_back(c.get());
    return all;
}

// Missing references and shared keys are designer mistakes: a shared key makes two balances overwrite
// each other in the store.
void CurrencyManager::CheckReferences() const {
    const std::pair<const char*, const CurrencyPtr*> named[] = {{"Cash", &cash_},
                                                                {"Gems", &gems_},
                                                                {"Skulls", &skulls_},
                                                                {"BossSkulls", &bossSkulls_},
                                                                {"SkullCoins", &skullCoins_},
                                                                {"Keys", &keys_},
                                                                {"ADTickets", &adTickets_}};
    for (const auto& [name, currency] : named)
        if (!*currency) bw::Log::Error(std::string("CurrencyManager: ") + name + " is not set");
    for (std::size_t i = 0; i < allArmorTickets_.size(); ++i)
        if (!allArmorTickets_[i])
            bw::Log::Error("CurrencyManager: AllArmorTickets[" + std::to_string(i) + "] is not set");

    std::map<std::string, const ScriptableCurrency*> byKey;
    for (const ScriptableCurrency* c : ManagedCurrencies()) {
        if (c->SaveString.empty()) continue;  // the currency logs that itself
        auto [it, added] = byKey.emplace(c->SaveString, c);
        // The first currency with a key stays in the map and later ones are reported against it.
        // One asset placed in two slots is no conflict, hence the pointer comparison.
        if (!added && it->second != c)
            bw::Log::Error("CurrencyManager: \"" + it->second->DisplayName + "\" and \"" + c->DisplayName +
                           "\" share the store key \"" + c->SaveString + "\"");
    }
}

// The currencies are designer assets named by path; reading the fields binds them before wake. The
// references stay members: the data check inspects them after reading.
void CurrencyManager::Reflect(bw::FieldVisitor& v) {
    // The position here is also the index into currencyRefs_, so a new currency needs an entry in
    // this table, a larger array there, and a place in ManagedCurrencies and CheckReferences.
    const std::pair<const char*, CurrencyPtr*> named[] = {{"Cash", &cash_},
                                                          {"Gems", &gems_},
                                                          {"Skulls", &skulls_},
                                                          {"BossSkulls", &bossSkulls_},
                                                          {"SkullCoins", &skullCoins_},
                                                          {"Keys", &keys_},
                                                          {"ADTickets", &adTickets_}};
    for (std::size_t i = 0; i < std::size(named); ++i) {
        auto& [name, slot] = named[i];
        auto& ref = currencyRefs_[i];
        // When not loading, the slot is the source: a currency set from code passes its path to
        // the reference. An empty slot leaves the reference as it was.
        if (!v.IsLoading() && *slot && ref.Path() != (*slot)->Path()) ref.SetPath((*slot)->Path());
        bw::Field(v, name, ref);
        // A field without a reference keeps whatever the slot already holds.
        if (v.IsLoading() && ref.IsSet()) *slot = ref.Shared();
    }
    if (!v.IsLoading()) {
        ticketRefs_.resize(allArmorTickets_.size());
        for (std::size_t i = 0; i < allArmorTickets_.size(); ++i)
            if (allArmorTickets_[i] && ticketRefs_[i].Path() != allArmorTickets_[i]->Path())
                ticketRefs_[i].SetPath(allArmorTickets_[i]->Path());
    }
    bw::Field(v, "AllArmorTickets", ticketRefs_);
    // A non-empty list replaces the tickets as a whole, while an empty one keeps those already
    // set. Each reference gets its own entry, so positions still line up with the armor types.
    if (v.IsLoading() && !ticketRefs_.empty()) {
        allArmorTickets_.clear();
        for (auto& t : ticketRefs_) allArmorTickets_.push_back(t.Shared());
    }
}

void CurrencyManager::Awake() {
    // A duplicate manager stops here, before it can initialize the currencies a second time.
    if (!CreateSingleton(true)) return;
    CheckReferences();
    for (ScriptableCurrency* c : ManagedCurrencies()) c->Initialize();
}

void CurrencyManager::Update() {
    if (Instance() != this) return;
    for (ScriptableCurrency* c : ManagedCurrencies()) c->Update();
    if (bw::Time::TimeSinceStart() >= nextFlushTime_) {
        // Counted from now and not from the missed due time, so a long stall gives one flush: due
        // at 10 s but reached at 25 s, the next comes at 35 s.
        nextFlushTime_ = bw::Time::TimeSinceStart() + kFlushIntervalSeconds;
        GameAnalyticsEventManager::ClearCurrencyEvents();
    }
}

void CurrencyManager::SaveAllCurrencies() {
    for (ScriptableCurrency* c : ManagedCurrencies()) c->Save();
}

void CurrencyManager::StoreAndFlush() {
    if (Instance() != this) return;
    SaveAllCurrencies();
    GameAnalyticsEventManager::ClearCurrencyEvents();
}

void CurrencyManager::OnDisable() {
    StoreAndFlush();
}
// The flag is ignored: gaining focus stores and flushes just as losing it does.
void CurrencyManager::OnApplicationFocus(bool) {
    StoreAndFlush();
}
void CurrencyManager::OnApplicationQuit() {
    StoreAndFlush();
}

}  // namespace Brackwater::Managers
