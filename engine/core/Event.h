#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bw {

namespace detail {
struct EventSlotBase {
    std::uint64_t id = 0;
    bool alive = true;
};

struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Unsubscribes when destroyed. Keep it as a member of the subscriber: then the subscriber can never be
// called after its death. Outliving its event is harmless.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ == 0) return;
        if (auto s = state_.lock()) s->Remove(id_);
        state_.reset();
        id_ = 0;
    }
    bool Active() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

// A multicast callback. Raising walks a snapshot of the subscribers, so handlers may subscribe,
// unsubscribe or raise the same event again; a subscriber removed during a raise is not called after.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Copies of an object that holds an event start with no subscribers.
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->id = ++state_->nextId;
        slot->handler = std::move(handler);
        state_->slots.push_back(slot);
        return Subscription(state_, slot->id);
    }

    void Raise(Args... args) const {
        if (state_->slots.empty()) return;
        // Hold the state too: a handler may destroy the object that owns this event.
        auto keep = state_;
        auto snapshot = keep->slots;
        for (auto& slot : snapshot) {
            if (slot->alive) slot->handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t SubscriberCount() const { return state_->slots.size(); }
    void Clear() {
        for (auto& s : state_->slots) s->alive = false;
        state_->slots.clear();
    }

private:
    struct Slot : detail::EventSlotBase {
        Handler handler;
    };
    struct State : detail::EventStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->alive = false;
                    slots.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace bw
