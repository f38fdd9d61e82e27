#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace Brackwater::Managers {

// A per-scene registry of integer ids kept under "Saves" as decimal numbers joined by "|".
class GameSaveManager : public bw::Component, public bw::Singleton<GameSaveManager> {
public:
    static constexpr const char* kSavesKey = "Saves";

    void Awake() override;
    void Save(int id);
    bool IsSaved(int id) const;
    const std::vector<int>& AllSaves() const { return allSaves_; }

private:
    std::vector<int> allSaves_;
};

}  // namespace Brackwater::Managers
