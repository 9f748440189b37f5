/*
 * Keeps one process-wide trace of callback notes, with helpers to search it, and registers the
 * test behaviours with their fields and methods. Content and delayed calls reach a Recorder
 * through the names given in Describe.
 */
#include "support/TestComponents.h"

#include <algorithm>

namespace testing_support {

// Built on first use and then shared by every caller. It outlives a single test, so entries stay
// until a caller clears them through the returned reference.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

std::vector<std::string> TraceWith(const std::string& fragment) {
    std::vector<std::string> out;
    for (auto& t : Trace())
        if (t.find(fragment) != std::string::npos) out.push_back(t);
    return out;
}

// Matches the whole entry and gives its first position, so a later duplicate is not seen.
int TraceIndex(const std::string& entry) {
    auto& t = Trace();
    auto it = std::find(t.begin(), t.end(), entry);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
}

// The note comes before the hook, so whatever the hook records follows it. Turning recordUpdates
// off silences the note but still runs the hook.
void Recorder::OnUpdate() {
    if (recordUpdates) Note("OnUpdate");
    if (onUpdate) onUpdate(*this);
}

void Recorder::Describe(engine::TypeBuilder<Recorder>& t) {
    t.Field("number", &Recorder::number)
        .Field("speed", &Recorder::speed)
        .Field("flag", &Recorder::flag)
        .Field("label", &Recorder::label)
        .Field("offset", &Recorder::offset)
        .Field("target", &Recorder::target)
        .Field("anchor", &Recorder::anchor)
        .Field("peer", &Recorder::peer)
        .Field("numbers", &Recorder::numbers)
        .Field("targets", &Recorder::targets)
        .Field("done", &Recorder::done)
        .Field("mask", &Recorder::mask)
        .Field("shade", &Recorder::shade)
        .Method("Ping", &Recorder::Ping)
        .Method("SetFlag", &Recorder::SetFlag)
        .Method("SetCount", &Recorder::SetCount)
        .Method("Say", &Recorder::Say)
        .Method("Mark", static_cast<void (Recorder::*)()>(&Recorder::Mark))
        .Method("Mark", static_cast<void (Recorder::*)(bool)>(&Recorder::Mark))
        .Method("Fail", &Recorder::Fail)
        .Method("Touch", &Recorder::Touch)
        .Method("Chain", &Recorder::Chain)
        .Method("Secret", &Recorder::Secret);
}

void RegisterTestComponents() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<Recorder, engine::Behaviour>("Recorder");
    r.RegisterComponent<Quiet, engine::Behaviour>("Quiet");
    r.RegisterComponent<EarlyRecorder, Recorder>("EarlyRecorder");
}

}  // namespace testing_support
