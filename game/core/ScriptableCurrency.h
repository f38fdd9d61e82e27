#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "engine/ui/SpriteSheet.h"
#include "game/core/AnalyticsReason.h"

// One currency the player holds: a designer asset that also carries the live balance, shared by every
// scene. Every change goes through IncrementValue; the balance is stored 0.5 s of game time after the
// last change (CurrencyManager ticks it) and at once by Save.
class ScriptableCurrency : public bw::Asset, public std::enable_shared_from_this<ScriptableCurrency> {
public:
    static constexpr std::string_view kCollectedKeyPrefix = "HasGot";
    static constexpr float kSaveDelaySeconds = 0.5f;

    // Designer fields, in the asset's order. Templates, sprites and loot are asset paths until the data
    // layer gives typed references.
    std::string SaveString;
    int CurrencyRarity = 0;  // a ScriptableWeapon::ItemRarity value
    std::string WorldPrefab;
    std::string LootOverride;
    std::string SpinWheelPrefab;
    std::string DisplayName;
    bw::AssetRef<bw::SpriteSheet> TextMeshSpriteAsset;  // the sheet of its `<sprite=N>` icons
    std::string SpritePlain;
    std::string SpriteWhiteOutline;
    std::string SpriteBlackOutline;
    std::string SewerZone3DPayDownCurrencyResourceManagedString = "PaydownSkull";

    void Reflect(bw::FieldVisitor& v) override;

    // The balance, never below 0 and never NaN.
    float Value() const { return value_; }

    // Reads the stored balance and the collected flag. A stored balance that is negative, not a number
    // or not a float is logged and read as 0; the stored value stays until the next save.
    void Initialize();
    // Adds `amount` (negative spends) and queues the flow for analytics when itemID is not empty.
    // Returns the change actually applied: a spend past the balance stops at 0 and returns only what was
    // there. A NaN or infinite amount is logged and changes nothing (returns 0).
    float IncrementValue(float amount, std::string_view itemType, std::string_view itemID,
                         AnalyticsReason flowReason);
    // The balance becomes `value` clamped to 0..largest float, with the deferred save restarted.
    void SetValue(float value);
    // Stores the balance as it is, unrounded; raises nothing.
    void Save();
    void FireEmptyEvent() { ValueChanged.Raise(value_); }
    bool HasCurrencyBeenCollected() const { return collected_; }
    float GetCurrentMultiplier() const { return 1.0f; }
    // The deferred-save tick, in game time.
    void Update();
    bool IsSavePending() const { return saveCountdown_ > 0.0f; }

    bw::Event<float> ValueChanged;
    bw::Event<ScriptableCurrency&> OnFirstCollect;

private:
    bool HasStoreKey(std::string_view action) const;
    std::string CollectedKey() const { return std::string(kCollectedKeyPrefix) + SaveString; }

    float value_ = 0.0f;
    bool collected_ = false;
    bool dirty_ = false;
    float saveCountdown_ = 0.0f;
};
