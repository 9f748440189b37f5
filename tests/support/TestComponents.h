#pragma once
// Small behaviours for engine tests: they record what happens to them in a shared trace.
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace testing_support {

enum class Shade { Light, Dark };

}  // namespace testing_support

template <>
struct engine::EnumNames<testing_support::Shade> {
    static constexpr std::pair<const char*, testing_support::Shade> values[] = {
        {"Light", testing_support::Shade::Light}, {"Dark", testing_support::Shade::Dark}};
};

namespace testing_support {

// The trace every Recorder writes to: "Name.Callback".
std::vector<std::string>& Trace();
// The trace entries that contain `fragment`, in order.
std::vector<std::string> TraceWith(const std::string& fragment);
// Position of `entry` in the trace, -1 when absent.
int TraceIndex(const std::string& entry);

class Recorder : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Recorder>& t);

    void OnCreate() override {
        positionAtCreate = GetTransform().Position();
        Note("OnCreate");
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override;
    void OnFixedUpdate() override { Note("OnFixedUpdate"); }
    void OnLateUpdate() override { Note("OnLateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }

    void Note(const std::string& what) { Trace().push_back(GetObject().Name() + "." + what); }
    void Ping() { Note("Ping"); }
    void SetFlag(bool b) { Note(b ? "SetFlag(true)" : "SetFlag(false)"); }
    void SetCount(int n) { Note("SetCount(" + std::to_string(n) + ")"); }
    void Say(std::string s) { Note("Say(" + s + ")"); }
    // Two methods of one name, told apart by their argument.
    void Mark() { Note("Mark()"); }
    void Mark(bool b) { Note(b ? "Mark(true)" : "Mark(false)"); }
    void Fail() { throw engine::MissingReferenceError("missing reference: the target is unset"); }
    // Runs the onTouch hook, then notes "Touched": a failing hook must abandon the rest.
    void Touch() {
        if (onTouch) onTouch(*this);
        Note("Touched");
    }
    // Schedules a call from inside a call.
    void Chain() {
        Note("Chain");
        Invoke("Ping", 0);
    }

    // Hooks a test sets to act inside a callback.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onTouch;
    std::function<void(Recorder&)> onDestroy;
    bool recordUpdates = true;

    int number = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    engine::Vector3 offset;
    engine::Ref<engine::Object> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Recorder> peer;
    std::vector<int> numbers;
    std::vector<engine::Ref<engine::Object>> targets;
    engine::SceneEvent done;
    engine::LayerMask mask;
    Shade shade = Shade::Light;
    engine::Vector3 positionAtCreate;  // the world position OnCreate saw

private:
    // Registered by name, so delayed calls and bindings reach it while code cannot.
    void Secret() { Note("Secret"); }
};

// A behaviour with no per-frame callbacks: it must not join the update lists.
class Quiet : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Quiet>&) {}
};

void RegisterTestComponents();

}  // namespace testing_support

namespace testing_support {
// Runs before every Recorder in each phase (its execution order is set in the test's settings).
class EarlyRecorder : public Recorder {
public:
    static void Describe(engine::TypeBuilder<EarlyRecorder>&) {}
};
}  // namespace testing_support
