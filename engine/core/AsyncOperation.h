#pragma once
#include <coroutine>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace bw {

class Scene;

// Single replaces every loaded scene (the keep-across-loads scene survives); Additive adds to them.
enum class LoadSceneMode { Single, Additive };

// A scene load or unload in flight. A copyable handle to shared state: every copy sees the same progress.
// Loads report 0..0.9 while working, hold at exactly 0.9 while activation is not allowed, and read 1 once
// the scene has activated (or the operation failed). Awaitable from a coroutine: `co_await op`.
class AsyncOperation {
public:
    struct State;

    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const AsyncOperation& o) const { return state_ == o.state_; }

    float Progress() const;
    bool IsDone() const;
    bool Failed() const;
    const std::string& Error() const;
    // The scene the operation loads or unloads; a load's scene reads IsLoaded() only after activation.
    Scene* GetScene() const;

    bool AllowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);

    // Raised once, on the main thread, when the operation is done (also when it failed).
    Event<const AsyncOperation&>& Completed();

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return !state || DoneOf(*state); }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) {
            auto s = state;
            detail::Suspend(h.promise().record, h, WaitKind::Predicate, 0, [s] { return DoneOf(*s); });
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

    const std::shared_ptr<State>& Shared() const { return state_; }

private:
    static bool DoneOf(const State& s);
    std::shared_ptr<State> state_;
};

}  // namespace bw
