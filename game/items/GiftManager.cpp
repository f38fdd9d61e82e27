/*
 * Takes a gift from the level-end roll through a slot to a timed opening. Start picks up a timer
 * still registered and then loads the slots; TryGetGiftForLevel only chooses, TryAddGift stores,
 * TryStartNewGift sets the timer going, and ClearActiveGift empties the slot and drops the timer.
 * Which gift is being opened is kept only as text in Prefs, so the methods that ask about it parse
 * that text each time.
 */
#include "game/items/GiftManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/IndividualTimer.h"
#include "game/core/TimerManager.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::GiftManager, GiftManager);

namespace {
using ItemRarity = GeneralGameplay::ScriptableWeapon::ItemRarity;

struct RarityFlags {
    const char* gotten;
    const char* gottenCheckpoint;
    const char* started;
    const char* startedCheckpoint;
};

// Uncommon, Rare, Epic and Legendary gifts have once-flags; Common and Astral have none.
const RarityFlags* FlagsFor(ItemRarity rarity) {
    static constexpr RarityFlags kFlags[] = {
        {"NiceGiftGotten", "FirstNiceGiftGotten", "NiceGiftStarted", "FirstNiceGiftStarted"},
        {"RareGiftGotten", "FirstRareGiftGotten", "RareGiftStarted", "FirstRareGiftStarted"},
        {"EpicGiftGotten", "FirstEpicGiftGotten", "EpicGiftStarted", "FirstEpicGiftStarted"},
        {"LegendGiftGotten", "FirstLegendGiftGotten", "LegendGiftStarted", "FirstLegendGiftStarted"},
    };
    // Rarity 1 maps to kFlags[0] and 4 to kFlags[3]; anything outside 1..4 gets null, and the
    // callers then send no checkpoint.
    const int r = static_cast<int>(rarity);
    return r >= 1 && r <= 4 ? &kFlags[r - 1] : nullptr;
}

void Once(const char* key, const char* checkpoint) {
    if (bw::Prefs::GetInt(key, 0) != 0) return;
    GameAnalyticsEventManager::OnCheckpoint(checkpoint);
    bw::Prefs::SetInt(key, 1);
}

bool ParseSlot(std::string_view text, int& slot) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit, so ptr == end is what turns down
    // "2x". "7" fails the range check with slot already set to 7, so callers may read slot only on
    // true.
    auto [ptr, ec] = std::from_chars(text.data(), end, slot);
    return ec == std::errc() && ptr == end && slot >= 0 && slot < GiftManager::kSlotCount;
}
}  // namespace

void GiftManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "allGifts", allGifts);
}

void GiftManager::Awake() {
    CreateSingleton(true);
}

void GiftManager::Start() {
    // An instance that did not become the singleton must neither announce a timer nor load slots.
    if (Instance() != this) return;
    std::shared_ptr<IndividualTimer> timer;
    if (TimerManager* timers = TimerManager::Instance();
        timers && timers->TryGetTimer(GiftTimerString, timer))
        SetCurrentTimer(timer);
    Load();
}

void GiftManager::SetCurrentTimer(std::shared_ptr<IndividualTimer> timer) {
    currentTimer_ = std::move(timer);
    // A handler may drop the timer it held: this copy keeps it alive for the whole raise.
    std::shared_ptr<IndividualTimer> held = currentTimer_;
    OnTimerChanged.Raise(held.get());
}

int GiftManager::NumberOwnedGift() const {
    return static_cast<int>(std::count_if(ownedGifts_.begin(), ownedGifts_.end(), [](auto* g) { return g; }));
}

bool GiftManager::CanAddGift() const {
    return NumberOwnedGift() < kSlotCount;
}

bool GiftManager::TryGetGiftFromID(std::string_view id, ScriptableGift*& gift) {
    // References that resolve to nothing are skipped, and if two gifts share an ID the first in
    // the list wins.
    for (auto& ref : allGifts)
        if (ScriptableGift* g = ref.Get(); g && g->ID == id) {
            gift = g;
            return true;
        }
    gift = nullptr;
    return false;
}

bool GiftManager::TryGetPresent(int index, ScriptableGift*& gift) const {
    gift = index >= 0 && index < kSlotCount ? ownedGifts_[static_cast<std::size_t>(index)] : nullptr;
    return gift != nullptr;
}

bool GiftManager::TryAddGift(ScriptableGift* gift) {
    if (!gift) {
        bw::Log::Error("GiftManager: TryAddGift without a gift");
        return false;
    }
    auto empty = std::find(ownedGifts_.begin(), ownedGifts_.end(), nullptr);
    if (empty == ownedGifts_.end()) return false;
    *empty = gift;
    // Handlers already find the gift in its slot, but "Gifts" is rewritten only by Save below.
    OnGiftChanged.Raise(gift, static_cast<int>(empty - ownedGifts_.begin()));
    if (const RarityFlags* flags = FlagsFor(gift->Rarity)) Once(flags->gotten, flags->gottenCheckpoint);
    Save();
    return true;
}

bool GiftManager::TryGetGiftForLevel(ScriptableGift*& gift) {
    gift = nullptr;
    const int level = GameManager::ActualLevelCurrent();
    // These returns come before the counter, so calls refused here do not bring the fixed third
    // roll nearer.
    if (level < 6 || bw::Prefs::GetInt(kTutorialGiftKey, 0) == 0) return false;
    if (allGifts.size() < 5) {
        bw::Log::Error("GiftManager: the level-end roll needs five gifts in allGifts, there are " +
                       std::to_string(allGifts.size()));
        return false;
    }
    // n is the count before this roll: 0 and 1 are drawn, 2 is fixed. It advances even if the
    // chosen reference then resolves to nothing.
    const int n = bw::Prefs::GetCounter(kNumGiftKey, 0);
    bw::Prefs::SetInt(kNumGiftKey, bw::Prefs::CountUp(n));
    const bool room = CanAddGift();
    const float r = bw::Random::Value();  // drawn on the third roll too, which always gives gift 2
    const int pick = n == 2 ? 2 : GiftIndexForDraw(r, level, room);
    gift = allGifts[static_cast<std::size_t>(pick)].Get();
    return gift != nullptr;
}

int GiftManager::GiftIndexForDraw(float r, int actualLevel, bool room) {
    // The cast keeps the division in floating point; an integer division would give 0 for levels 1
    // to 19.
    const float f = std::clamp(static_cast<float>(actualLevel) / 20.0f, 0.0f, 1.0f);
    // Cumulative upper bounds, so they must rise from left to right. At level 10, f is 0.5: with
    // room they are 0.60, 0.775, 0.90 and 0.955, when full 0.45, 0.675, 0.85 and 0.925. A draw of
    // 0.87 thus gives index 2 with room and 3 when full.
    const float t[4] = {
        room ? 0.70f - 0.20f * f : 0.55f - 0.20f * f, room ? 0.85f - 0.15f * f : 0.75f - 0.15f * f,
        room ? 0.95f - 0.10f * f : 0.90f - 0.10f * f, room ? 0.98f - 0.05f * f : 0.95f - 0.05f * f};
    for (int i = 0; i < 4; ++i)
        if (r < t[i]) return i;
    return 4;
}

bool GiftManager::TryStartNewGift(ScriptableGift* gift, int index) {
    if (currentTimer_ && !currentTimer_->HasTimeElapsed()) return false;
    // Only the range of index is checked. ClearActiveGift later empties that slot, so the caller
    // must pass the one that belongs to this gift.
    if (!gift || index < 0 || index >= kSlotCount) {
        bw::Log::Error("GiftManager: TryStartNewGift needs a gift and a slot 0..2 (slot " +
                       std::to_string(index) + ")");
        return false;
    }
    TimerManager* timers = TimerManager::Instance();
    if (!timers) {
        bw::Log::Error("GiftManager: TryStartNewGift without a TimerManager; the gift is not started");
        return false;
    }
    // Only one wait may exist: an elapsed one left from the last gift goes first.
    std::shared_ptr<IndividualTimer> old;
    while (timers->TryGetTimer(GiftTimerString, old)) timers->DeleteTimer(GiftTimerString);
    auto timer = std::make_shared<IndividualTimer>(GiftTimerString);
    timers->AddTimer(timer, gift->TimerInSeconds);
    SetCurrentTimer(timer);
    const int k = bw::Prefs::GetInt(kCheckpointKey, 1);
    GameAnalyticsEventManager::OnCheckpoint(bw::TextFormat::Format("Gift_{0}", k));
    bw::Prefs::SetInt(kCheckpointKey, k + 1);
    if (const RarityFlags* flags = FlagsFor(gift->Rarity)) Once(flags->started, flags->startedCheckpoint);
    // Stored before the raise so that a handler asking IsActivePresent sees the new gift.
    // OnTimerChanged went out earlier, before this record was written.
    bw::Prefs::SetString(kActiveGiftKey, gift->ID + "," + std::to_string(index));
    OnOpeningGiftChanged.Raise(gift, index);
    return true;
}

void GiftManager::ClearActiveGift() {
    std::string id;
    int index = -1;
    if (!TryGetActivePresentID(id, index)) return;
    ownedGifts_[static_cast<std::size_t>(index)] = nullptr;
    // The active record is still stored during this raise; it is gone by the time
    // OnOpeningGiftChanged follows.
    OnGiftChanged.Raise(nullptr, index);
    bw::Prefs::DeleteKey(kActiveGiftKey);
    // Subscribers let go of the timer when told; it is deleted after they have been.
    std::shared_ptr<IndividualTimer> held = currentTimer_;
    SetCurrentTimer(nullptr);
    if (TimerManager* timers = TimerManager::Instance()) timers->DeleteTimer(GiftTimerString);
    OnOpeningGiftChanged.Raise(nullptr, -1);
    Save();
}

bool GiftManager::TryGetActivePresentID(std::string& id, int& index) const {
    id.clear();
    index = -1;
    const std::string text = bw::Prefs::GetString(kActiveGiftKey, "");
    if (text.empty()) return false;
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return false;
    // id is filled before the slot is checked: "A,9" answers false with id "A" and index -1, so
    // the outputs count only on true.
    id = text.substr(0, comma);
    int slot = -1;
    if (!ParseSlot(std::string_view(text).substr(comma + 1), slot)) return false;
    index = slot;
    return true;
}

bool GiftManager::TryGetActivePresent(ScriptableGift*& gift, int& index) {
    gift = nullptr;
    std::string id;
    // An ID that is not in allGifts gives false and a null gift, though index is already set.
    return TryGetActivePresentID(id, index) && TryGetGiftFromID(id, gift);
}

bool GiftManager::IsActivePresent(std::string_view id, int index) const {
    std::string activeID;
    int activeIndex = -1;
    // TryAddGift accepts the same gift twice, so the ID alone would not tell which slot is being
    // opened.
    return TryGetActivePresentID(activeID, activeIndex) && activeID == id && activeIndex == index;
}

void GiftManager::Load() {
    const std::string text = bw::Prefs::GetString(kGiftsKey, "");
    if (text.empty()) return;
    std::string_view rest = text;
    while (true) {
        const std::size_t bar = rest.find('|');
        const std::string_view entry = rest.substr(0, bar);
        const std::size_t comma = entry.find(',');
        ScriptableGift* gift = nullptr;
        int slot = -1;
        // A bad entry does not stop the others from loading, but the next Save no longer writes
        // it.
        if (comma != std::string_view::npos && TryGetGiftFromID(entry.substr(0, comma), gift) &&
            ParseSlot(entry.substr(comma + 1), slot))
            ownedGifts_[static_cast<std::size_t>(slot)] = gift;
        else
            bw::Log::Error("GiftManager: stored gift entry '" + std::string(entry) +
                           "' of \"Gifts\" is skipped");
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
}

void GiftManager::Save() {
    std::string text;
    for (int i = 0; i < kSlotCount; ++i) {
        ScriptableGift* gift = ownedGifts_[static_cast<std::size_t>(i)];
        // Entries carry their slot number, so gaps survive: A in slot 0 and B in slot 2 give
        // "A,0|B,2". With no gifts the text is empty, which Load takes as nothing owned.
        if (!gift) continue;
        if (!text.empty()) text += '|';
        // Load splits at '|' and then at the first comma, so an ID must contain neither to be read
        // back.
        text += gift->ID + "," + std::to_string(i);
    }
    bw::Prefs::SetString(kGiftsKey, text);
    bw::Prefs::Save();
}

}  // namespace Brackwater::Managers
