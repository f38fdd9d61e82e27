/*
 * Keeps the registered canvases, lays them out once a frame and flattens their trees into lists of
 * graphics to draw. The first Register installs a layout hook, a render hook and the source for
 * camera layers. UpdateLayout sorts the active root canvases, then Visit walks each tree, placing
 * boxes and carrying alpha, raycast blocking and clip down to the graphics. The passes sit in one
 * shared State that drawing and Passes() read, so both see the last layout until the next one
 * runs.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

namespace bw {
namespace {

// Declared ahead because State holds a CanvasLayers by value, so these methods are written before
// State is complete.
const std::vector<UICanvasPass>& CurrentPasses();
UIRenderer& Renderer();

// Camera canvases are drawn by their cameras, each at its plane among the camera's objects.
class CanvasLayers final : public CameraLayerSource {
public:
    void Collect(const Camera& camera, std::vector<CameraLayer>& out) override {
        const auto& passes = CurrentPasses();
        for (std::size_t i = 0; i < passes.size(); ++i) {
            Canvas* c = passes[i].canvas.Get();
            if (!c || c->DrawingCamera() != &camera) continue;
            c->FollowCamera();
            // The layer id is the index into the passes, so it holds only until the next layout
            // pass sorts them again.
            out.push_back({c->PlaneDistance(), static_cast<int>(i), 0});
        }
    }
    void Draw(const CameraPass& camera, const CameraLayer& layer) override {
        const auto& passes = CurrentPasses();
        // Passes may have been cleared or have shrunk since Collect handed out the id.
        if (layer.id >= 0 && static_cast<std::size_t>(layer.id) < passes.size())
            Renderer().DrawInCamera(passes[static_cast<std::size_t>(layer.id)], camera);
    }
};

struct State {
    std::vector<Ref<Canvas>> canvases;
    std::vector<UICanvasPass> passes;
    Subscription layoutHook, renderHook;
    UIRenderer renderer;
    CanvasLayers layers;
};

State& S() {
    static State s;
    return s;
}

const std::vector<UICanvasPass>& CurrentPasses() {
    return S().passes;
}
UIRenderer& Renderer() {
    return S().renderer;
}

// World canvases first, then camera canvases, then screen canvases.
int DrawGroup(const Canvas& c) {
    if (c.RenderMode() == CanvasRenderMode::WorldSpace) return 0;
    return c.DrawingCamera() ? 1 : 2;
}

// An active layout hook means everything is installed. Reset does not remove the hooks, so
// canvases registered after it use the same ones.
void EnsureHooks() {
    State& s = S();
    if (s.layoutHook.Active()) return;
    // After the tweens (order 0) so that this frame's moves are laid out and drawn.
    s.layoutHook = Engine::AddHook(FramePhase::PostLateUpdate, 100, [] { UISystem::UpdateLayout(); });
    s.renderHook = Engine::AddHook(FramePhase::Render, 500, [] { UISystem::Render(); });
    RenderSystem::SetLayerSource(&s.layers);
}

// What stays the same for a whole canvas; the values that change on the way down are Visit's
// by-value arguments.
struct Walk {
    const Canvas* canvas;
    std::vector<UIDrawItem>* items;
};

// Goes depth first, parent before children, which makes the item order back to front. Alpha,
// blocking and clip are copies, so a change reaches this object and its descendants but not its
// siblings. An inactive object ends the walk for its whole subtree.
void Visit(Walk& w, Transform* t, const Rect& parentRect, float alpha, bool blocks, bool clipped, Rect clip,
           bool isRoot) {
    GameObject* go = t->gameObject();
    if (!go->ActiveInHierarchy()) return;
    // A nested canvas switched off keeps its objects running but draws none of them.
    if (!isRoot)
        if (auto* nested = go->GetComponent<Canvas>(); nested && !nested->Enabled()) return;
    auto* rt = go->GetComponent<RectTransform>();
    if (rt) {
        if (!isRoot) rt->Resolve(parentRect);
        if (auto* fitter = go->GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
            fitter->Fit(*rt);
            // Resolved again after fitting, so that the layout group and the children work from
            // the fitted box.
            if (!isRoot) rt->Resolve(parentRect);
        }
        if (auto* group = go->GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange(*rt);
    }
    if (auto* cg = go->GetComponent<CanvasGroup>(); cg && cg->Enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Blocking can only be switched off
        // on the way down, never back on.
        alpha *= cg->Alpha();
        blocks = blocks && cg->BlocksRaycasts();
    }
    if (auto* mask = go->GetComponent<RectMask>(); mask && mask->Enabled() && rt) {
        std::array<Vector2, 4> c;
        if (UISystem::ScreenCorners(*rt, *w.canvas, c)) {
            // The clip is the upright box around the four corners, so a rotated mask clips to its
            // bounds and not to its slanted edges. If the corners can't be projected, the
            // inherited clip stays.
            Vector2 mn = c[0], mx = c[0];
            for (const Vector2& p : c) {
                mn = {std::fmin(mn.x, p.x), std::fmin(mn.y, p.y)};
                mx = {std::fmax(mx.x, p.x), std::fmax(mx.y, p.y)};
            }
            // Nested masks intersect: an inherited clip from x 0 to 100 and a mask from 60 to 150
            // leave x 60, width 40.
            if (clipped) {
                mn = {std::fmax(mn.x, clip.x), std::fmax(mn.y, clip.y)};
                mx = {std::fmin(mx.x, clip.x + clip.width), std::fmin(mx.y, clip.y + clip.height)};
            }
            // Masks that don't overlap would give a negative size; it is held at zero and the
            // items stay marked as clipped.
            clip = {mn.x, mn.y, std::fmax(0.0f, mx.x - mn.x), std::fmax(0.0f, mx.y - mn.y)};
            clipped = true;
        }
    }
    // Runs after the mask step, so a mask also clips the graphics on its own object.
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        g->UpdateGeometry();
        w.items->push_back({Ref<Graphic>(g), alpha, blocks, clipped, clip});
    }
    // An object without a RectTransform hands its parent's box on to its children.
    Rect mine = rt ? rt->LocalRect() : parentRect;
    for (Transform* child : t->Children()) Visit(w, child, mine, alpha, blocks, clipped, clip, false);
}

}  // namespace

void UISystem::Register(Canvas* canvas) {
    EnsureHooks();
    auto& list = S().canvases;
    for (auto& c : list)
        if (c.Get() == canvas) return;
    list.push_back(Ref<Canvas>(canvas));
}

// Also drops references whose canvas is already gone.
void UISystem::Unregister(Canvas* canvas) {
    auto& list = S().canvases;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; }),
               list.end());
}

void UISystem::UpdateLayout() {
    State& s = S();
    s.canvases.erase(
        std::remove_if(s.canvases.begin(), s.canvases.end(), [](const Ref<Canvas>& c) { return !c; }),
        s.canvases.end());
    // Nested canvases get no pass of their own; the walk of their root collects their graphics.
    std::vector<Canvas*> roots;
    for (auto& c : s.canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c.Get());
    // World canvases of one sort order go far to near, so the nearest draws last and takes the pointer.
    auto depth = [](Canvas* c) {
        // With a perspective projection, clip-space w grows with the distance in front of the
        // camera, so a larger w means farther.
        return (Canvas::WorldViewProjection() * Vector4(c->transform()->Position(), 1.0f)).w;
    };
    std::stable_sort(roots.begin(), roots.end(), [&](Canvas* a, Canvas* b) {
        int ga = DrawGroup(*a), gb = DrawGroup(*b);
        if (ga != gb) return ga < gb;
        if (ga == 1 && a->DrawingCamera()->depth != b->DrawingCamera()->depth)
            return a->DrawingCamera()->depth < b->DrawingCamera()->depth;
        if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
        // Only world canvases compare by depth. Other ties keep the order of registration, because
        // the sort is stable.
        return ga == 0 && depth(a) > depth(b);
    });
    // Passes are reused from frame to frame, so the item lists keep their memory.
    s.passes.resize(roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        c->FitToScreen();
        UICanvasPass& pass = s.passes[i];
        pass.canvas = Ref<Canvas>(c);
        pass.items.clear();
        Walk w{c, &pass.items};
        Visit(w, c->transform(), {}, 1.0f, true, false, {}, true);
    }
}

const std::vector<UICanvasPass>& UISystem::Passes() {
    return S().passes;
}

void UISystem::Render() {
    S().renderer.Draw(S().passes);
}

// A single corner at or behind the camera fails the whole box, and out may then be partly written,
// so use it only on true.
bool UISystem::ScreenCorners(const RectTransform& rt, const Canvas& canvas, std::array<Vector2, 4>& out) {
    auto world = rt.WorldCorners();
    if (Camera* cam = canvas.DrawingCamera()) {
        for (int i = 0; i < 4; ++i) {
            Vector3 p = cam->WorldToScreenPoint(world[i]);
            if (p.z <= 0) return false;
            out[i] = {p.x, p.y};
        }
        return true;
    }
    if (canvas.RenderMode() != CanvasRenderMode::WorldSpace) {
        // Screen canvases without a camera are laid out in pixels already.
        for (int i = 0; i < 4; ++i) out[i] = {world[i].x, world[i].y};
        return true;
    }
    for (int i = 0; i < 4; ++i)
        if (!Canvas::WorldToScreen(world[i], out[i])) return false;
    return true;
}

// Checks the component's own object and every ancestor, so an inner group can't allow what an
// outer one forbids.
bool UISystem::GroupsAllowInteraction(const Component& c) {
    for (Transform* t = c.transform(); t; t = t->Parent()) {
        auto* cg = t->gameObject()->GetComponent<CanvasGroup>();
        if (cg && cg->Enabled() && !cg->Interactable()) return false;
    }
    return true;
}

void UISystem::Reset() {
    S().canvases.clear();
    S().passes.clear();
}

}  // namespace bw
