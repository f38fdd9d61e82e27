#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

namespace bw {

// A callback list that a kit raises on its own thread while the main thread subscribes and
// unsubscribes. Raising holds the list's lock, so once a Subscription is reset its handler is neither
// running nor called again. Handlers on the kit's thread must stay short and must never wait for the
// main thread; game code should use SubscribeOnMainThread.
template <typename... Args>
class KitEvent {
public:
    using Handler = std::function<void(Args...)>;

    KitEvent() : state_(std::make_shared<State>()) {}
    KitEvent(const KitEvent&) = delete;
    KitEvent& operator=(const KitEvent&) = delete;

    // The handler runs on the raising thread, as a phone kit calls back.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        if (!handler) return Refuse();
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        return Add(std::move(slot));
    }

    // The handler runs during MainThreadDispatcher::Drain(), with copies of the arguments, and not at
    // all when the subscription was reset between the raise and the drain.
    [[nodiscard]] Subscription SubscribeOnMainThread(Handler handler) {
        if (!handler) return Refuse();
        auto slot = std::make_shared<Slot>();
        std::weak_ptr<Slot> weak = slot;
        slot->handler = [weak, handler = std::move(handler)](Args... args) {
            MainThreadDispatcher::Enqueue([weak, handler, ... copies = std::decay_t<Args>(args)] {
                auto live = weak.lock();
                if (live && live->alive.load()) handler(copies...);
            });
        };
        return Add(std::move(slot));
    }

    void Raise(Args... args) const {
        auto keep = state_;
        std::lock_guard lock(keep->mutex);
        auto snapshot = keep->slots;
        for (auto& slot : snapshot) {
            if (!slot->alive.load()) continue;
            // A throwing handler must neither starve the others nor take the kit's thread down.
            try {
                slot->handler(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("KitEvent: a handler threw: ") + e.what());
            } catch (...) {
                Log::Error("KitEvent: a handler threw");
            }
        }
    }

    std::size_t SubscriberCount() const {
        std::lock_guard lock(state_->mutex);
        return state_->slots.size();
    }

private:
    struct Slot {
        std::uint64_t id = 0;
        std::atomic<bool> alive{true};
        Handler handler;
    };
    struct State : detail::EventStateBase {
        // Recursive: a handler on the kit's thread may subscribe or unsubscribe during the raise.
        std::recursive_mutex mutex;
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id) override {
            std::lock_guard lock(mutex);
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->alive.store(false);
                    slots.erase(it);
                    return;
                }
            }
        }
    };

    static Subscription Refuse() {
        Log::Error("KitEvent: subscribe called with an empty handler; nothing subscribed");
        return {};
    }

    Subscription Add(std::shared_ptr<Slot> slot) {
        std::lock_guard lock(state_->mutex);
        slot->id = ++state_->nextId;
        state_->slots.push_back(slot);
        return Subscription(state_, slot->id);
    }

    std::shared_ptr<State> state_;
};

}  // namespace bw
