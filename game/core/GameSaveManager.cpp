/*
 * Reads a list of ids from one stored text when the scene's instance awakes, answers lookups from
 * memory and writes the whole list back on each save.
 */
#include "game/core/GameSaveManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/store/Prefs.h"

namespace Brackwater::Managers {

BW_COMPONENT(GameSaveManager);

void GameSaveManager::Awake() {
    if (!CreateSingleton()) return;
    std::string stored = bw::Prefs::GetString(kSavesKey, "");
    std::string_view rest = stored;
    while (!rest.empty()) {
        // For "3|x|7" the pieces are "3", "x" and "7", and the list becomes 3, 7; without a bar
        // the rest is one last piece.
        std::size_t bar = rest.find('|');
        std::string_view piece = rest.substr(0, bar);
        int id = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // Pieces that are not whole numbers are skipped, never fatal.
        if (ec == std::errc() && end == piece.data() + piece.size() && !piece.empty())
            allSaves_.push_back(id);
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
    }
}

void GameSaveManager::Save(int id) {
    // Duplicates are not filtered: an id saved twice is stored twice, which IsSaved doesn't
    // notice.
    allSaves_.push_back(id);
    std::string text;
    for (std::size_t i = 0; i < allSaves_.size(); ++i) {
        if (i) text += '|';
        text += std::to_string(allSaves_[i]);
    }
    bw::Prefs::SetString(kSavesKey, text);
}

bool GameSaveManager::IsSaved(int id) const {
    return std::find(allSaves_.begin(), allSaves_.end(), id) != allSaves_.end();
}

}  // namespace Brackwater::Managers
