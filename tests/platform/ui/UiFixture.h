/*
 * Gives the interface tests a common set-up, JSON builders for scenes and a way to observe events.
 * A test nests Box and Canvas results into a scene, loads it, scripts touches through In() and
 * steps frames; a PointerProbe that gets the events leaves entries in the shared trace and in its
 * own vectors.
 */
#pragma once
// Interface tests: widgets laid out by their bottom-left corner in parent pixels, a probe that
// records every pointer event it gets, and pointer helpers over the scripted input.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"

namespace ui_test {

using nlohmann::json;

// Writes "Object.Event(pointer)" to testing_support::Trace() for each pointer event.
class PointerProbe : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // Scene JSON uses the names given here: an event binding can call "SetLevel", which is how a
    // slider's value gets into levels.
    static void Describe(engine::TypeBuilder<PointerProbe>& t) {
        t.Field("failOnDown", &PointerProbe::failOnDown).Method("SetLevel", &PointerProbe::SetLevel);
    }

    // The event is noted before the throw, so a failing press still shows in the trace.
    void OnPointerDown(engine::PointerEventData& e) override {
        Note("Down", e);
        if (failOnDown) throw engine::MissingReferenceError("missing reference: probe target");
    }
    void OnPointerUp(engine::PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("Click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(engine::PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Note("EndDrag", e); }

    void SetLevel(float v) { levels.push_back(v); }

    bool failOnDown = false;
    std::vector<float> levels;
    // Copies, so each entry keeps the values the event had when it arrived.
    std::vector<engine::PointerEventData> events;

private:
    void Note(const char* what, const engine::PointerEventData& e) {
        events.push_back(e);
        testing_support::Trace().push_back(GetObject().Name() + "." + what + "(" + std::to_string(e.pointerId) + ")");
    }
};

class UiFixture : public testing_support::EngineFixture {
protected:
    // The types are registered before EngineFixture::SetUp runs. The shared trace is emptied last,
    // so a test starts without older entries.
    void SetUp() override {
        testing_support::RegisterTestComponents();
        engine::RegisterUiTypes();
        engine::Registry::Global().RegisterComponent<PointerProbe, engine::Behaviour>("PointerProbe");
        EngineFixture::SetUp();
        testing_support::Trace().clear();
    }

    // A widget whose rectangle is (x, y, w, h) inside its parent's.
    static json Box(const std::string& name, float x, float y, float w, float h, json components = json::array(),
                    json children = json::array()) {
        // With both anchors at one point the parent's size adds nothing, so sizeDelta is the whole
        // size; with a zero pivot, anchoredPosition is the bottom-left corner.
        json rect = {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                     {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
        // components must be an array, since insert throws on other JSON values; the default is
        // therefore json::array() and not an empty json, which is null.
        components.insert(components.begin(), rect);
        return {{"name", name}, {"components", components}, {"children", children}};
    }
    static json Canvas(const std::string& name, json children, int sortingOrder = 0) {
        return {{"name", name},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}, {"sortingOrder", sortingOrder}}}},
                {"children", children}};
    }
    // A hit area that records its events.
    static json Probe() { return json::array({{{"type", "Graphic"}}, {{"type", "PointerProbe"}}}); }

    engine::ScriptedInput& In() { return engine::Input::Script(); }
    void Tap(engine::Vector2 p, int finger = 0) {
        // After two frames both the press and the release have been handled, so callers can check
        // the click at once.
        In().Tap(finger, p);
        Step(2);
    }
    static std::vector<std::string>& Trace() { return testing_support::Trace(); }
};

}  // namespace ui_test
