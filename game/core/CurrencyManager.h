#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetRef.h"
#include "game/core/ScriptableCurrency.h"

namespace Brackwater::Managers {

// Owns the managed currencies: loads them when it wakes, ticks their deferred saves, stores them on
// focus change, quit and disable, and flushes the batched currency analytics every 10 s of game time
// and at those moments. Persistent.
class CurrencyManager : public bw::Component, public bw::Singleton<CurrencyManager> {
public:
    using CurrencyPtr = std::shared_ptr<ScriptableCurrency>;
    static constexpr double kFlushIntervalSeconds = 10.0;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    const CurrencyPtr& Cash() const { return cash_; }
    const CurrencyPtr& Gems() const { return gems_; }
    const CurrencyPtr& Skulls() const { return skulls_; }
    const CurrencyPtr& BossSkulls() const { return bossSkulls_; }
    const CurrencyPtr& SkullCoins() const { return skullCoins_; }
    const CurrencyPtr& Keys() const { return keys_; }
    const CurrencyPtr& ADTickets() const { return adTickets_; }
    // One ticket currency per armor type, in the armor types' order.
    const std::vector<CurrencyPtr>& AllArmorTickets() const { return allArmorTickets_; }

    // The designer references. They are read when the manager wakes: set them before (a later set is
    // logged and ignored).
    void SetCash(CurrencyPtr c) { Set(cash_, std::move(c), "Cash"); }
    void SetGems(CurrencyPtr c) { Set(gems_, std::move(c), "Gems"); }
    void SetSkulls(CurrencyPtr c) { Set(skulls_, std::move(c), "Skulls"); }
    void SetBossSkulls(CurrencyPtr c) { Set(bossSkulls_, std::move(c), "BossSkulls"); }
    void SetSkullCoins(CurrencyPtr c) { Set(skullCoins_, std::move(c), "SkullCoins"); }
    void SetKeys(CurrencyPtr c) { Set(keys_, std::move(c), "Keys"); }
    void SetADTickets(CurrencyPtr c) { Set(adTickets_, std::move(c), "ADTickets"); }
    void SetAllArmorTickets(std::vector<CurrencyPtr> tickets);

    // Every managed currency's Save, in the managed order.
    void SaveAllCurrencies();
    // Cash, Gems, Skulls, BossSkulls, SkullCoins, Keys, ADTickets, then the armor tickets; unset ones
    // are left out.
    std::vector<ScriptableCurrency*> ManagedCurrencies() const;

private:
    void Set(CurrencyPtr& slot, CurrencyPtr currency, std::string_view name);
    std::array<bw::AssetRef<ScriptableCurrency>, 7> currencyRefs_;
    std::vector<bw::AssetRef<ScriptableCurrency>> ticketRefs_;
    void CheckReferences() const;
    void StoreAndFlush();

    CurrencyPtr cash_, gems_, skulls_, bossSkulls_, skullCoins_, keys_, adTickets_;
    std::vector<CurrencyPtr> allArmorTickets_;
    double nextFlushTime_ = kFlushIntervalSeconds;
};

}  // namespace Brackwater::Managers
