#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackwater::GeneralGameplay {

// A stored list of records joined by "|" (weapons, armor, ...). A piece that cannot be read is kept as
// stored and written back in its place, so a save never drops what a load could not understand.
class StoredRecordList {
public:
    // Reads one piece; false (with `error` set) when it is not a readable record.
    using ReadPiece = std::function<bool(std::string_view piece, std::string& error)>;

    // Hands every non-empty piece of text to read in order. Unreadable ones are logged as
    // "<owner>: <what> record <i> of \"<key>\" is unreadable (...)" and kept. Forgets earlier pieces.
    void Read(std::string_view text, std::string_view owner, std::string_view what, std::string_view key,
              const ReadPiece& read);

    // The records' texts joined by "|", every kept piece back between the same records as when read.
    template <typename Items, typename Text>
    std::string Write(const Items& items, Text&& text) const {
        std::string joined;
        bool first = true;
        std::size_t written = 0, kept = 0;
        for (const auto& item : items) {
            AppendKept(joined, first, kept, written);
            Append(joined, first, text(item));
            ++written;
        }
        AppendKept(joined, first, kept, static_cast<std::size_t>(-1));
        return joined;
    }

    struct KeptPiece {
        std::size_t index;   // its place in the stored text, counting every piece
        std::size_t before;  // how many readable pieces came before it
        std::string text;
    };
    // Pieces that could not be read, as stored.
    const std::vector<KeptPiece>& Kept() const { return kept_; }

    static std::vector<std::string_view> Split(std::string_view text);

private:
    static void Append(std::string& joined, bool& first, std::string_view piece);
    void AppendKept(std::string& joined, bool& first, std::size_t& next, std::size_t upTo) const;

    std::vector<KeptPiece> kept_;
};

}  // namespace Brackwater::GeneralGameplay
