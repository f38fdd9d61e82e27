/*
 * Splits a stored text at its bars, passes the pieces to the caller's reader and keeps the refused
 * ones with their position, from which they are later woven back among the records.
 */
#include "game/items/StoredRecordList.h"

#include "engine/core/Log.h"

namespace Brackwater::GeneralGameplay {
namespace {
constexpr char kBar = '|';
}  // namespace

// The views point into text, which must outlive them. Empty pieces count too: "a||b" gives three.
std::vector<std::string_view> StoredRecordList::Split(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t bar = text.find(kBar);
        parts.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos) return parts;
        text.remove_prefix(bar + 1);
    }
}

void StoredRecordList::Read(std::string_view text, std::string_view owner, std::string_view what,
                            std::string_view key, const ReadPiece& read) {
    kept_.clear();
    if (text.empty()) return;
    std::vector<std::string_view> parts = Split(text);
    std::size_t readable = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        std::string error;
        if (read(parts[i], error)) {
            ++readable;
            continue;
        }
        bw::Log::Error(std::string(owner) + ": " + std::string(what) + " record " + std::to_string(i) +
                       " of \"" + std::string(key) + "\" is unreadable (" + error +
                       "); it is kept as stored: " + bw::Log::Excerpt(parts[i]));
        // For A|X|B with X unreadable, X is kept with index 1 and before 1, so it is written back
        // after one record.
        kept_.push_back({i, readable, std::string(parts[i])});
    }
}

void StoredRecordList::Append(std::string& joined, bool& first, std::string_view piece) {
    if (!first) joined += kBar;
    first = false;
    joined += piece;
}

void StoredRecordList::AppendKept(std::string& joined, bool& first, std::size_t& next,
                                  std::size_t upTo) const {
    // The caller's next moves on across calls, so each kept piece is written once.
    for (; next < kept_.size() && kept_[next].before <= upTo; ++next) Append(joined, first, kept_[next].text);
}

}  // namespace Brackwater::GeneralGameplay
