/*
 * Keeps one currency's balance in memory and mirrors it to the preference store. Initialize loads
 * it and must run before any change, since it resets the live fields. IncrementValue passes its
 * sum through SetValue, which clamps it, restarts the save countdown and raises the events. Update
 * runs that countdown down, then rounds, stores and announces the balance once. An empty
 * SaveString blocks the store access, yet the balance still works in memory.
 */
#include "game/core/ScriptableCurrency.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/core/FloatText.h"
#include "game/core/GameAnalyticsEventManager.h"

namespace {

// Float sums drift: ten credits of 0.1 reach 1.0000001. A fraction that small is drift, not money, and
// must not be rounded up into a whole extra unit.
float RoundUpBalance(float value) {
    // 2.3 becomes 3, while 1.0000001 stays 1 because its excess is under 1e-4. Float spacing grows
    // with the value: near 4096 it is about 0.00049, so a fixed 1e-4 would take a single step of
    // drift for money. Two steps are allowed there instead.
    float whole = std::floor(value);
    float tolerance =
        std::max(1e-4f, 2.0f * (std::nextafter(value, std::numeric_limits<float>::max()) - value));
    return value - whole <= tolerance ? whole : std::ceil(value);
}

std::string Describe(const bw::StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) return "the int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return Brackwater::Utility::FloatText::ToString(*f);
    return "the text \"" + std::get<std::string>(value) + "\"";
}

}  // namespace

BW_ASSET(ScriptableCurrency);

void ScriptableCurrency::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "SaveString", SaveString);
    bw::Field(v, "CurrencyRarity", CurrencyRarity);
    bw::Field(v, "WorldPrefab", WorldPrefab);
    bw::Field(v, "LootOverride", LootOverride);
    bw::Field(v, "SpinWheelPrefab", SpinWheelPrefab);
    bw::Field(v, "DisplayName", DisplayName);
    bw::Field(v, "TextMeshSpriteAsset", TextMeshSpriteAsset);
    bw::Field(v, "SpritePlain", SpritePlain);
    bw::Field(v, "SpriteWhiteOutline", SpriteWhiteOutline);
    bw::Field(v, "SpriteBlackOutline", SpriteBlackOutline);
    bw::Field(v, "SewerZone3DPayDownCurrencyResourceManagedString",
              SewerZone3DPayDownCurrencyResourceManagedString);
}

// The log key uses DisplayName, as SaveString is empty whenever the error is reached.
bool ScriptableCurrency::HasStoreKey(std::string_view action) const {
    if (!SaveString.empty()) return true;
    bw::Log::ErrorOnce("ScriptableCurrency.NoKey." + DisplayName, "ScriptableCurrency \"" + DisplayName +
                                                                      "\" has no SaveString; cannot " +
                                                                      std::string(action) + " its balance");
    return false;
}

void ScriptableCurrency::Initialize() {
    value_ = 0.0f;
    collected_ = false;
    dirty_ = false;
    saveCountdown_ = 0.0f;
    if (!HasStoreKey("load")) return;
    const std::optional<bw::StoreValue> stored = bw::Prefs::Value(SaveString);
    // With nothing stored the balance stays 0 without an error. An int is accepted as well as a
    // float, so a stored 5 loads as 5.0; text leaves usable false.
    if (stored) {
        bool usable = false;
        if (const int* i = std::get_if<int>(&*stored)) {
            usable = *i >= 0;
            if (usable) value_ = static_cast<float>(*i);
        } else if (const float* f = std::get_if<float>(&*stored)) {
            usable = std::isfinite(*f) && *f >= 0.0f;
            if (usable) value_ = *f;
        }
        if (!usable)
            bw::Log::Error("ScriptableCurrency \"" + SaveString + "\": the stored balance " +
                           Describe(*stored) + " is not a balance; reading 0");
    }
    collected_ = bw::Prefs::GetInt(CollectedKey(), 0) == 1;
}

float ScriptableCurrency::IncrementValue(float amount, std::string_view itemType, std::string_view itemID,
                                         AnalyticsReason flowReason) {
    if (!std::isfinite(amount)) {
        bw::Log::Error("ScriptableCurrency \"" + SaveString + "\": IncrementValue with the amount " +
                       Brackwater::Utility::FloatText::ToString(amount) + " (" + std::string(itemType) + "/" +
                       std::string(itemID) + "); the balance stays " +
                       Brackwater::Utility::FloatText::ToString(value_));
        return 0.0f;
    }
    const float before = value_;
    SetValue(value_ + amount);
    // Measured after clamping: with a balance of 3, an amount of -5 leaves 0 and gives -3, which
    // is what analytics and the caller receive.
    const float applied = value_ - before;
    if (!itemID.empty()) {
        // lock() gives an empty pointer when no shared_ptr owns this object, where
        // shared_from_this would throw.
        GameAnalyticsEventManager::AddCurrencyEvent(weak_from_this().lock(), applied, itemType, itemID,
                                                    flowReason);
    }
    return applied;
}

void ScriptableCurrency::SetValue(float value) {
    // NaN must be caught before the clamp, because its comparisons are all false and std::clamp
    // would pass it through. Infinity needs no check: it clamps to the largest float.
    if (std::isnan(value)) {
        bw::Log::Error("ScriptableCurrency \"" + SaveString + "\": SetValue with NaN; the balance stays " +
                       Brackwater::Utility::FloatText::ToString(value_));
        return;
    }
    saveCountdown_ = kSaveDelaySeconds;
    dirty_ = true;
    value_ = std::clamp(value, 0.0f, std::numeric_limits<float>::max());
    if (value_ > 0.0f && !collected_) {
        if (HasStoreKey("store")) bw::Prefs::SetInt(CollectedKey(), 1);
        // Set before the event, so a handler that changes the balance cannot raise OnFirstCollect
        // a second time. The stored flag is written at once, without waiting for the countdown.
        collected_ = true;
        OnFirstCollect.Raise(*this);
    }
    ValueChanged.Raise(value_);
}

// Leaves the countdown and dirty_ alone, so a pending deferred save still rounds and writes later.
void ScriptableCurrency::Save() {
    if (HasStoreKey("store")) bw::Prefs::SetFloat(SaveString, value_);
}

void ScriptableCurrency::Update() {
    if (saveCountdown_ <= 0.0f) return;
    saveCountdown_ -= bw::Time::DeltaTime();
    if (saveCountdown_ > 0.0f) return;
    value_ = RoundUpBalance(value_);
    if (dirty_ && HasStoreKey("store")) bw::Prefs::SetFloat(SaveString, value_);
    // Cleared before the event: a handler that calls SetValue marks the balance dirty again and
    // starts a new countdown, which clearing it afterwards would undo.
    dirty_ = false;
    ValueChanged.Raise(value_);
}
