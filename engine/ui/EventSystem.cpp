/*
 * Turns raw pointer positions and phases into enter, exit, down, up, click and drag calls on UI
 * components. ProcessPointer updates the layout, finds the graphic under the point, refreshes the
 * hover chain and then acts on the phase. State is kept per pointer id between calls, so a press
 * can be matched with its later drag or release. Handlers are looked up from the hit object
 * towards the root, and the nearest object with an active handler takes the event.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace bw {
namespace {
[[maybe_unused]] const bool kResetHook = Engine::AddResetHook(&EventSystem::Reset);
}  // namespace
namespace {

// What one pointer remembers between calls. Objects are held through Ref and looked up again at
// each use.
struct PointerState {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // the entered object and its parents, innermost first
    bool ended = false;
    std::uint64_t endedFrame = 0;
};

// A std::map keeps references to its elements valid when other ids are added, so ProcessPointer
// can hold one while it runs.
std::map<int, PointerState>& Pointers() {
    static std::map<int, PointerState> p;
    return p;
}

// An inactive object or disabled component yields no handlers, so the upward search passes over
// it. The list is gathered before any handler runs.
template <typename H>
std::vector<H*> HandlersOn(GameObject* go) {
    std::vector<H*> out;
    if (!go || !go->ActiveInHierarchy()) return out;
    for (auto& c : go->Components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled()) out.push_back(h);
    return out;
}

// The first object from `go` up through its parents with a handler of this kind.
template <typename H>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
        if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// A null object is fine: the handler list is empty and nothing is sent.
template <typename H, typename F>
void Send(GameObject* go, F fn) {
    for (H* h : HandlersOn<H>(go)) fn(*h);
}

template <typename H, typename F>
GameObject* SendUp(GameObject* go, F fn) {
    GameObject* target = FindHandler<H>(go);
    Send<H>(target, fn);
    return target;
}

// Compares the old and new parent chains so that shared parents hear nothing. Moving between two
// buttons in one panel sends exit to the first and enter to the second, but neither to the panel.
// Exits go out before enters.
void UpdateHover(PointerState& st, GameObject* now) {
    std::vector<GameObject*> chain;
    for (Transform* t = now ? now->transform() : nullptr; t; t = t->Parent())
        chain.push_back(t->gameObject());
    PointerEventData& d = st.data;
    for (auto& old : st.hovered) {
        GameObject* o = old.Get();
        if (o && std::find(chain.begin(), chain.end(), o) == chain.end())
            Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    std::vector<GameObject*> entered;
    for (GameObject* o : chain) {
        bool was = std::any_of(st.hovered.begin(), st.hovered.end(),
                               [o](const Ref<GameObject>& r) { return r.Get() == o; });
        if (!was) entered.push_back(o);
    }
    // The new chain is stored before the enter calls, so the state is already current when those
    // handlers run.
    st.hovered.clear();
    for (GameObject* o : chain) st.hovered.push_back(Ref<GameObject>(o));
    d.pointerEnter = now;
    // Outermost first, as the pointer crosses into them.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

// The point is inside when it lies on the same side of all four edges, whichever way the corners
// wind. For a square from (0,0) to (4,4), (2,1) gives positive crosses throughout, while (5,1)
// gives -4 on the right edge and is rejected. A zero cross, on an edge's line, does not decide.
bool InsideQuad(const std::array<Vector2, 4>& q, Vector2 p) {
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        if (sign == 0)
            sign = cross;
        else if ((cross > 0) != (sign > 0))
            return false;
    }
    return true;
}

// Ends a press in a fixed order: up, then click, then end of drag. A click needs the released-over
// object to resolve to the same click handler that was pressed. The flags are cleared last so
// handlers still see the press.
void Release(PointerState& st, GameObject* over, bool canceled) {
    PointerEventData& d = st.data;
    if (d.pressed) {
        GameObject* press = d.pointerPress.Get();
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        if (!canceled && press && d.eligibleForClick && FindHandler<IPointerClickHandler>(over) == press)
            Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (d.dragging)
            Send<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.pressed = d.dragging = d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
}

}  // namespace

namespace {
// Goes through passes and items from last to first, so the later entry wins an overlap. It expects
// the layout to be current, which lets ProcessPointer avoid a second update.
Graphic* RaycastLaidOut(Vector2 p) {
    const auto& passes = UISystem::Passes();
    for (auto pass = passes.rbegin(); pass != passes.rend(); ++pass) {
        Canvas* canvas = pass->canvas.Get();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        for (auto it = pass->items.rbegin(); it != pass->items.rend(); ++it) {
            Graphic* g = it->graphic.Get();
            if (!g || !g->IsActiveAndEnabled() || !g->RaycastTarget() || !it->blocksRaycasts) continue;
            // The clip test comes before the corners are computed, so points outside a mask are
            // dropped early.
            if (it->clipped && !it->clip.Contains(p)) continue;
            RectTransform* rt = g->rectTransform();
            std::array<Vector2, 4> q;
            if (!rt || !UISystem::ScreenCorners(*rt, *canvas, q) || !InsideQuad(q, p)) continue;
            return g;
        }
    }
    return nullptr;
}
}  // namespace

Graphic* EventSystem::Raycast(Vector2 p) {
    UISystem::UpdateLayout();
    return RaycastLaidOut(p);
}

void EventSystem::ProcessPointer(int pointerId, Vector2 pos, PointerPhase phase) {
    UISystem::UpdateLayout();
    // Creates a fresh state the first time an id appears.
    PointerState& st = Pointers()[pointerId];
    PointerEventData& d = st.data;
    if (phase == PointerPhase::Began && d.pressed) Release(st, nullptr, true);  // a lost end: cancel it
    d.pointerId = pointerId;
    // Needs the previous position, so it comes before the assignment below. A new touch starts at
    // zero instead of jumping from where the last one ended.
    d.delta = phase == PointerPhase::Began ? Vector2{} : pos - d.position;
    d.position = pos;
    Graphic* hit = RaycastLaidOut(pos);
    d.hit = hit;
    GameObject* over = hit ? hit->gameObject() : nullptr;
    st.ended = false;
    UpdateHover(st, over);

    switch (phase) {
        case PointerPhase::Began: {
            d.pressed = true;
            d.dragging = false;
            d.eligibleForClick = true;
            d.pressPosition = pos;
            GameObject* press =
                SendUp<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
            // With no down handler, the nearest click handler becomes the press target, so it can
            // still be clicked.
            if (!press) press = FindHandler<IPointerClickHandler>(over);
            d.pointerPress = press;
            d.pointerDrag = FindHandler<IDragHandler>(over);
            break;
        }
        case PointerPhase::Moved:
        case PointerPhase::Stationary: {
            if (!d.pressed) break;
            GameObject* drag = d.pointerDrag.Get();
            // With a threshold of 10, moving from (0,0) to (6,8) starts the drag, as the distance
            // is exactly 10.
            if (!d.dragging && drag && (pos - d.pressPosition).Magnitude() >= dragThreshold_) {
                d.dragging = true;
                Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
                // A drag taken by something else (a scroll view over a button) is not a press any more.
                if (d.pointerPress.Get() != drag) {
                    Send<IPointerUpHandler>(d.pointerPress.Get(),
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                    d.pointerPress = nullptr;
                }
                // Starting a drag rules out the click, even when the dragged object is also the
                // pressed one.
                d.eligibleForClick = false;
            }
            // Can follow the begin call in the same step; a pointer that did not move sends no
            // drag.
            if (d.dragging && d.delta != Vector2{})
                Send<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
            break;
        }
        case PointerPhase::Ended:
        case PointerPhase::Canceled:
            // Runs before the hover is cleared, so up and click handlers come before the exit
            // calls.
            Release(st, over, phase == PointerPhase::Canceled);
            UpdateHover(st, nullptr);
            st.ended = true;
            // The hit is kept after the end, and this frame number lets IsPointerOverUI still
            // report it for the rest of the frame.
            st.endedFrame = Time::FrameCount();
            break;
    }
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    auto it = Pointers().find(pointerId);
    if (it == Pointers().end()) return false;
    const PointerState& st = it->second;
    if (!st.data.hit) return false;
    return !st.ended || st.endedFrame == Time::FrameCount();
}

bool EventSystem::IsPointerOverUIObject() {
    for (auto& [id, st] : Pointers())
        if (IsPointerOverUI(id)) return true;
    return false;
}

// Drops all presses and hovers without sending up or exit events.
void EventSystem::Reset() {
    Pointers().clear();
    dragThreshold_ = 10.0f;
}

}  // namespace bw
