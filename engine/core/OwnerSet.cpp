/*
 * Tracks who currently holds a state on, and raises OnStateChanged with true when the first entry
 * arrives and false when the last one leaves. An entry is either an object, with token 0, or a
 * hold with its own token. The entries live in a shared State whose back pointer names the current
 * set, so tokens and the frame hook still work after a move and do nothing once the set is
 * destroyed.
 */
#include "engine/core/OwnerSet.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace bw {
namespace {
// An object awaiting destruction counts as gone although its handle still resolves.
bool Gone(ObjectId id) {
    const Object* o = ObjectTable::Get(id);
    return !o || o->IsDestroyRequested();
}
}  // namespace

OwnerSet::OwnerSet() : state_(std::make_shared<State>()) {
    state_->set = this;
}

OwnerSet::~OwnerSet() {
    // Tokens that outlive the set find nothing to remove.
    state_->set = nullptr;
}

OwnerSet::OwnerSet(OwnerSet&& other) noexcept
    : OnStateChanged(std::move(other.OnStateChanged)),
      state_(std::exchange(other.state_, std::make_shared<State>())),
      purge_(std::move(other.purge_)) {
    state_->set = this;
    other.state_->set = &other;
    other.OnStateChanged = Event<bool>();
}

OwnerSet& OwnerSet::operator=(OwnerSet&& other) noexcept {
    if (this == &other) return *this;
    // Detaches the old State first, so tokens for the replaced entries find no set to change.
    state_->set = nullptr;
    OnStateChanged = std::move(other.OnStateChanged);
    state_ = std::exchange(other.state_, std::make_shared<State>());
    purge_ = std::move(other.purge_);
    state_->set = this;
    other.state_->set = &other;
    other.OnStateChanged = Event<bool>();
    return *this;
}

bool OwnerSet::Add(const Object* owner) {
    // An object is held at most once, so one Remove undoes any number of Add calls.
    if (!owner || Contains(owner)) return false;
    state_->owners.push_back({owner->Id(), 0});
    WatchObjects();
    if (state_->owners.size() == 1) OnStateChanged.Raise(true);
    return true;
}

bool OwnerSet::Remove(const Object* owner) {
    if (!owner) return false;
    auto& owners = state_->owners;
    auto it = std::find_if(owners.begin(), owners.end(),
                           [id = owner->Id()](const Entry& e) { return e.token == 0 && e.object == id; });
    if (it == owners.end()) return false;
    Erase(static_cast<std::size_t>(it - owners.begin()));
    return true;
}

bool OwnerSet::Contains(const Object* owner) const {
    if (!owner) return false;
    const auto& owners = state_->owners;
    return std::any_of(owners.begin(), owners.end(),
                       [id = owner->Id()](const Entry& e) { return e.token == 0 && e.object == id; });
}

OwnerSet::Token OwnerSet::Hold() {
    // Each call takes a new number, so holds are not merged and each must be released separately.
    const std::uint64_t token = ++state_->nextToken;
    state_->owners.push_back({ObjectId{}, token});
    if (state_->owners.size() == 1) OnStateChanged.Raise(true);
    return Token(state_, token);
}

void OwnerSet::Clear() {
    // Clearing an empty set raises nothing. Tokens from before the clear later find no entry and
    // have no effect.
    const bool had = !state_->owners.empty();
    state_->owners.clear();
    purge_.Reset();
    if (had) OnStateChanged.Raise(false);
}

void OwnerSet::State::Remove(std::uint64_t token) {
    if (!set) return;
    auto it =
        std::find_if(owners.begin(), owners.end(), [token](const Entry& e) { return e.token == token; });
    if (it != owners.end()) set->Erase(static_cast<std::size_t>(it - owners.begin()));
}

void OwnerSet::Erase(std::size_t index) {
    auto& owners = state_->owners;
    owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(index));
    // The hook is needed only while object entries remain. It is dropped before the event, so a
    // listener that adds an owner gets a new hook that is not then cancelled.
    if (std::none_of(owners.begin(), owners.end(), [](const Entry& e) { return e.token == 0; }))
        purge_.Reset();
    if (owners.empty()) OnStateChanged.Raise(false);
}

void OwnerSet::WatchObjects() {
    if (purge_.Active()) return;
    // After the frame's deferred destruction, so an owner destroyed this frame is gone by the next one.
    purge_ = Engine::AddHook(FramePhase::EndOfFrame, 0, [weak = std::weak_ptr<State>(state_)] {
        // The weak pointer lets the hook outlast the set; the lock keeps State alive during the
        // purge.
        if (auto s = weak.lock(); s && s->set) s->set->PurgeGone();
    });
}

void OwnerSet::PurgeGone() {
    auto& owners = state_->owners;
    // Going backwards means an erase does not shift entries still to be visited. The index is
    // checked again because a listener called from Erase may have changed the list.
    for (std::size_t i = owners.size(); i-- > 0;)
        if (i < owners.size() && owners[i].token == 0 && Gone(owners[i].object)) Erase(i);
}

}  // namespace bw
