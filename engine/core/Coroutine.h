#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace bw {

class Component;
struct CoroutineRecord;

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    FixedStep,
    EndOfFrame,
    ScaledTime,
    RealTime,
    Predicate
};

namespace detail {
struct PromiseBase {
    CoroutineRecord* record = nullptr;
    std::coroutine_handle<> continuation;
    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept;
};
void Suspend(CoroutineRecord* record, std::coroutine_handle<> handle, WaitKind kind, double until = 0,
             std::function<bool()> predicate = {});
void SetCurrent(CoroutineRecord* record, std::coroutine_handle<> handle);
void ReportUnownedWait();
}  // namespace detail

// A coroutine frame owned by exactly one handle: it dies with it. Lazy: nothing runs until it is started
// on a component (Component::StartCoroutine), started globally (Coroutines::StartGlobal) or awaited.
template <typename T = void>
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            if (p.continuation) {
                detail::SetCurrent(p.record, p.continuation);
                return p.continuation;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct PromiseValue : detail::PromiseBase {
        std::optional<T> value;
        template <typename U>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
    };
    struct PromiseVoid : detail::PromiseBase {
        void return_void() {}
    };
    struct promise_type : std::conditional_t<std::is_void_v<T>, PromiseVoid, PromiseValue> {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        FinalAwaiter final_suspend() noexcept { return {}; }
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a task runs it inside the awaiting coroutine and resumes the awaiter when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            auto& cp = child.promise();
            cp.record = parent.promise().record;
            cp.continuation = parent;
            detail::SetCurrent(cp.record, child);
            return child;
        }
        auto await_resume() {
            if constexpr (!std::is_void_v<T>) {
                auto& v = child.promise().value;
                return v ? std::move(*v) : T{};
            }
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A handle to a running coroutine, for StopCoroutine. Zero means none.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Awaitables. Each suspends the coroutine until the scheduler's matching phase says it may go on.
struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resumes after Update of the next frame.
struct NextFrame : WaitAwaiterBase {
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h.promise().record, h, WaitKind::NextFrame);
    }
};
// Resumes after the physics of the next fixed step.
struct NextFixedStep : WaitAwaiterBase {
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h.promise().record, h, WaitKind::FixedStep);
    }
};
// Resumes after this frame has rendered.
struct EndOfFrame : WaitAwaiterBase {
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h.promise().record, h, WaitKind::EndOfFrame);
    }
};
// Scaled seconds: a time scale of 0 holds it forever.
struct Seconds : WaitAwaiterBase {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
};
// Unscaled seconds of real time.
struct RealSeconds : WaitAwaiterBase {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
};
// Checked at once, then once per frame after Update.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate || predicate(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h.promise().record, h, WaitKind::Predicate, 0, predicate);
    }
    void await_resume() const noexcept {}
};
inline Until While(std::function<bool()> p) {
    return Until([p = std::move(p)] { return !p(); });
}

double CoroutineScaledNow();
double CoroutineRealNow();

template <typename P>
void Seconds::await_suspend(std::coroutine_handle<P> h) {
    detail::Suspend(h.promise().record, h, WaitKind::ScaledTime, CoroutineScaledNow() + seconds);
}
template <typename P>
void RealSeconds::await_suspend(std::coroutine_handle<P> h) {
    detail::Suspend(h.promise().record, h, WaitKind::RealTime, CoroutineRealNow() + seconds);
}

// Runs every coroutine of the app in the frame's phases. Owned coroutines stop when their owner's object
// is deactivated or the owner is destroyed; disabling the component alone does not stop them.
class Coroutines {
public:
    // A coroutine with no owner: it runs until it ends or the engine resets (app-wide flows).
    static Coroutine StartGlobal(Task<> task);
    static Coroutine Start(Component* owner, Task<> task);
    static void Stop(Coroutine c);
    static void StopAllOf(Component* owner);
    static bool IsRunning(Coroutine c);
    static std::size_t Count();

    // Called by the engine's frame loop.
    static void ResumeFrame();  // NextFrame, scaled and real time, predicates
    static void ResumeFixedStep();
    static void ResumeEndOfFrame();
    static void Reset();
};

}  // namespace bw
