/*
 * Turns each frame's touches or mouse state into pointer events and delivers them to interface
 * objects. BeginFrame picks a route, and the route calls Press, Move and Release, which share one
 * entry per held pointer in pointers_, made by Press and erased at the end of Release. Press fixes
 * the targets by raycasting and walking up from the hit; the later steps send to those stored
 * Refs. A root canvas has to be registered through AddCanvas before a raycast can reach its tree.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/EngineError.h"
#include "platform/Object.h"
#include "platform/ScratchList.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Behaviours have their own enabled switch; for other components only the object's active state
// counts.
bool Listens(const Component& c) {
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->IsActiveAndEnabled();
    return c.GetObject().ActiveInHierarchy();
}

template <class I>
bool Handles(const Object& o) {
    for (auto& c : o.Components())
        if (dynamic_cast<I*>(c.get()) && Listens(*c)) return true;
    return false;
}

// The first object from `from` up with a component that handles I.
template <class I>
Object* FindHandler(Object* from) {
    // The walk starts at the hit itself and passes over objects whose handlers are switched off,
    // so a disabled inner handler lets an enabled ancestor take the event.
    for (Object* o = from; o; o = o->Parent())
        if (Handles<I>(*o)) return o;
    return nullptr;
}

// Every listening component of `target` that handles I, in component order.
template <class I, class F>
void Send(Object* target, const char* callback, F&& call) {
    if (!target) return;
    ScratchList<Ref<Component>> lease;
    // Refs are gathered before the first call because a handler may add, remove or destroy
    // components. Each one is checked again just before its turn, so a handler that disables a
    // later one also silences it.
    std::vector<Ref<Component>>& handlers = *lease;
    for (auto& c : target->Components())
        if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    for (auto& r : handlers) {
        Component* c = r.Get();
        if (!c || !Listens(*c)) continue;
        I* h = dynamic_cast<I*>(c);
        Guard(c, callback, [&] { call(*h); });
    }
}

}  // namespace

EventSystem& EventSystem::Current() { return Engine::Current().GetSystem<EventSystem>(); }

// The input system is made here, not on the first frame: the engine walks its system list during
// each phase, and a system made from inside a phase would be added to the list being walked.
EventSystem::EventSystem() { InputSystem::Current(); }

void EventSystem::AddCanvas(Canvas& canvas) {
    // A canvas that is disabled and enabled again still has its entry, so a repeated add must do
    // nothing.
    for (auto& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void EventSystem::BeginFrame(float realDt) {
    InputSystem::Current().ApplyFrame(realDt);
    // Only emptied Refs go here; a disabled canvas keeps its entry and is skipped while
    // raycasting.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    if (InputSystem::Current().TouchCount() > 0)
        RouteTouches();
    else
        RouteMouse();
}

void EventSystem::RouteTouches() {
    const InputSystem& in = InputSystem::Current();
    std::vector<Touch>& touches = touches_;
    touches.clear();
    for (int i = 0; i < in.TouchCount(); ++i) touches.push_back(in.GetTouch(i));
    for (const Touch& t : touches) {
        // Moves and ends for a finger with no open press are ignored.
        auto it = pointers_.find(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began: Press(t.fingerId, t.position); break;
            case TouchPhase::Moved:
                if (it != pointers_.end()) Move(it->second, t.position, t.deltaPosition);
                break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (it == pointers_.end()) break;
                // The last movement goes out before the release, so drag handlers see the final
                // position before OnPointerUp and OnEndDrag.
                if (t.deltaPosition != Vector2{}) Move(it->second, t.position, t.deltaPosition);
                Release(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    // A finger the input stopped reporting without an end lets go without a click.
    std::vector<int>& lost = lost_;
    lost.clear();
    // Ids are collected first because Release erases from the map being walked here.
    for (auto& [id, e] : pointers_)
        if (id != PointerEventData::kMousePointerId && !in.FindTouch(id)) lost.push_back(id);
    for (int id : lost) Release(id, pointers_[id].position, true);
}

void EventSystem::RouteMouse() {
    const InputSystem& in = InputSystem::Current();
    constexpr int kMouse = PointerEventData::kMousePointerId;
    const Vector2 pos = in.MousePosition();
    const bool down = in.GetMouseButtonDown(0);
    if (auto it = pointers_.find(kMouse); it != pointers_.end()) {
        const Vector2 delta = pos - it->second.position;
        if (delta != Vector2{}) Move(it->second, pos, delta);
        // A new press while the old one is still open means its up was missed.
        if (!in.GetMouseButton(0) || down) Release(kMouse, pos, down);
    }
    // Pressing comes after the release step, so a new press stays open at least until the next
    // pass.
    if (down) Press(kMouse, pos);
}

void EventSystem::Press(int pointerId, Vector2 position) {
    // Closing the old press as canceled sends its up and any end of drag but no click, and the
    // entry made next starts from default values.
    if (pointers_.count(pointerId)) Release(pointerId, position, true);
    PointerEventData& e = pointers_[pointerId];
    e.pointerId = pointerId;
    e.position = position;
    e.pressPosition = position;
    e.eligibleForClick = true;
    Ref<Object> hit = Raycast(position);
    e.rawPointerPress = hit;
    e.pointerCurrent = hit;
    // Targets are chosen before any handler runs, so a handler that rearranges widgets cannot
    // redirect its own press.
    Object* downTarget = FindHandler<IPointerDownHandler>(hit.Get());
    // A down handler anywhere up the chain wins over a nearer object that only handles clicks. The
    // click handler is the fallback, giving Release something to compare with.
    Object* press = downTarget ? downTarget : FindHandler<IPointerClickHandler>(hit.Get());
    e.pointerPress = press;
    // Chosen separately from the press, so a button inside a draggable panel can take the press
    // while the panel takes the drags.
    e.pointerDrag = FindHandler<IDragHandler>(hit.Get());
    Send<IPointerDownHandler>(downTarget, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(PointerEventData& e, Vector2 position, Vector2 delta) {
    e.position = position;
    e.delta = delta;
    e.pointerCurrent = Raycast(position);
    // Distance is measured from the press point, not per step: with a threshold of 10, moving 6
    // pixels and then 4 more the same way starts the drag on the second step, which sends both
    // OnBeginDrag and OnDrag.
    if (!e.dragging && e.pointerDrag && (position - e.pressPosition).Magnitude() >= dragThreshold_) {
        e.dragging = true;
        Send<IBeginDragHandler>(e.pointerDrag.Get(), "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    if (e.dragging) Send<IDragHandler>(e.pointerDrag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(int pointerId, Vector2 position, bool canceled) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData& e = it->second;
    e.position = position;
    // Taken before OnPointerUp runs, so a handler that moves widgets does not change what the
    // pointer came up over.
    Ref<Object> over = Raycast(position);
    e.pointerCurrent = over;
    Send<IPointerUpHandler>(e.pointerPress.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Read again now that a handler has run.
    Object* press = e.pointerPress.Get();
    // Walking up from the widget underneath lets a release on a button's label count as the
    // button. Dragging does not cancel the click by itself; a handler can do so by clearing
    // eligibleForClick.
    if (!canceled && e.eligibleForClick && press && FindHandler<IPointerClickHandler>(over.Get()) == press)
        Send<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging) Send<IEndDragHandler>(e.pointerDrag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // Erased last, because e refers into this entry while the handlers run.
    pointers_.erase(pointerId);
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const InputSystem& in = InputSystem::Current();
    if (pointerId == PointerEventData::kMousePointerId) return static_cast<bool>(Raycast(in.MousePosition()));
    const Touch* t = in.FindTouch(pointerId);
    return t && Raycast(t->position);
}

template <class F>
void EventSystem::ForEachCanvasTopmostFirst(F&& visit) const {
    std::vector<Canvas*>& roots = roots_;
    roots.clear();
    for (auto& c : canvases_)
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled() && Canvas::IsRootCanvas(canvas->GetObject()))
            roots.push_back(canvas);
    // Orders 5, 0, 0 are visited as 5, then the later-made 0, then the other.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->CreationSeq() > b->CreationSeq();
    });
    for (Canvas* c : roots)
        if (visit(c->GetObject())) return;
}

// Returns whether this call found a hit. Children are searched last to first and before the
// object's own rectangle is tested, so a child lying outside its parent can still be hit.
bool EventSystem::Collect(Object& object, Vector2 screen, std::vector<Ref<Object>>& out, bool firstOnly) const {
    if (!object.ActiveInHierarchy()) return false;
    // A switched-off canvas inside another one shows nothing.
    if (auto nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) return false;
    const auto& children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Collect(**it, screen, out, firstOnly) && firstOnly) return true;
    RectTransform* rect = object.GetComponent<RectTransform>().Get();
    if (!rect || !rect->ContainsScreenPoint(screen)) return false;
    for (auto& c : object.Components())
        if (auto* g = ComponentAs<Graphic>(c.get()); g && g->CatchesPointers()) {
            out.emplace_back(&object);
            // Returning at the first catching graphic lists an object once, however many it has.
            return true;
        }
    return false;
}

Ref<Object> EventSystem::Raycast(Vector2 screen) const {
    std::vector<Ref<Object>>& hits = hits_;
    hits.clear();
    ForEachCanvasTopmostFirst([&](Object& root) { return Collect(root, screen, hits, true); });
    return hits.empty() ? Ref<Object>() : hits.front();
}

std::vector<Ref<Object>> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Ref<Object>> hits;
    ForEachCanvasTopmostFirst([&](Object& root) {
        Collect(root, screen, hits, false);
        // Returning false carries the search on to the canvases below.
        return false;
    });
    return hits;
}

}  // namespace engine
