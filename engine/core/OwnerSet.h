#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace bw {

// "May this happen?" as a list of owners rather than a flag: each owner counts once, the first add
// switches the state on, removing the last switches it back, and an owner removes only itself.
// No owner can be lost: an object owner is held by weak handle and purged once its object is destroyed
// (at the end of that frame), and a coroutine holds its owner as a Token, which removes itself when the
// coroutine's frame dies, however the coroutine ends.
class OwnerSet {
public:
    // Move-only; removes its owner when destroyed or reset.
    using Token = Subscription;

    OwnerSet();
    ~OwnerSet();
    OwnerSet(const OwnerSet&) = delete;
    OwnerSet& operator=(const OwnerSet&) = delete;
    // For lists of records that hold a set; the moved-from set is left empty.
    OwnerSet(OwnerSet&& other) noexcept;
    OwnerSet& operator=(OwnerSet&& other) noexcept;

    // True when the owner was not in the set yet. Null is refused.
    bool Add(const Object* owner);
    // True when the owner was in the set.
    bool Remove(const Object* owner);
    bool Contains(const Object* owner) const;
    // A new owner that lives as long as the returned token.
    [[nodiscard]] Token Hold();

    bool Any() const { return !state_->owners.empty(); }
    bool Empty() const { return state_->owners.empty(); }
    std::size_t Count() const { return state_->owners.size(); }
    void Clear();

    // Raised with true when the first owner arrives and false when the last one leaves.
    Event<bool> OnStateChanged;

private:
    // An object owner (object set) or a token's owner (token set).
    struct Entry {
        ObjectId object;
        std::uint64_t token = 0;
    };
    struct State : detail::EventStateBase {
        OwnerSet* set = nullptr;
        std::vector<Entry> owners;
        std::uint64_t nextToken = 0;
        void Remove(std::uint64_t token) override;
    };

    void Erase(std::size_t index);
    void WatchObjects();
    void PurgeGone();

    std::shared_ptr<State> state_;
    // Held while object owners are in the set: purges those whose objects went, after each frame's destroys.
    Subscription purge_;
};

}  // namespace bw
