/*
 * Answers identity questions from the project settings and passes quit and pause on to the current
 * Engine, so those calls need a running one. URL handlers and focus listeners are kept outside the
 * engine, in function-local statics built on first use. Adding one returns an id, which is what
 * its removal takes. Reset puts this static state back to its starting values.
 */
#include "platform/Application.h"

#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineError.h"
#include "platform/ListenerList.h"

namespace engine {

namespace {
template <class F>
struct Listeners {
    std::vector<std::pair<int, F>> list;
    int next = 1;
    int Add(F f) {
        list.emplace_back(next, std::move(f));
        return next++;
    }
    void Remove(int id) {
        std::erase_if(list, [id](auto& e) { return e.first == id; });
    }
};
Listeners<std::function<bool(std::string_view)>>& UrlHandlers() {
    static Listeners<std::function<bool(std::string_view)>> l;
    return l;
}
ListenerList<bool>& FocusListeners() {
    static ListenerList<bool> l;
    return l;
}
}  // namespace

const std::string& Application::Version() { return Engine::Current().Settings().version; }
const std::string& Application::Identifier() { return Engine::Current().Settings().applicationId; }
const std::string& Application::ProductName() { return Engine::Current().Settings().productName; }
const std::string& Application::Platform() { return Engine::Current().Settings().platform; }

void Application::Quit() { Engine::Current().RequestQuit(); }
// Asks for an engine first, so it can be called with none running and then answers false.
bool Application::IsQuitRequested() { return Engine::HasCurrent() && Engine::Current().QuitRequested(); }

void Application::OpenURL(std::string_view url) {
    // Works on a copy of the list, so a handler may add or remove handlers while it runs without
    // upsetting the loop.
    auto handlers = UrlHandlers().list;
    for (auto& [id, h] : handlers)
        if (h(url)) return;
    throw EngineError("no application can open the URL " + std::string(url));
}

int Application::AddUrlHandler(std::function<bool(std::string_view)> handler) {
    return UrlHandlers().Add(std::move(handler));
}
void Application::RemoveUrlHandler(int id) { UrlHandlers().Remove(id); }

void Application::NotifyPause(bool paused) { Engine::Current().SendApplicationPause(paused); }

void Application::NotifyFocus(bool focused) {
    FocusListeners().Raise("focus listener", focused);
}

int Application::AddFocusListener(std::function<void(bool)> listener) {
    return FocusListeners().Add(std::move(listener));
}
void Application::RemoveFocusListener(int id) { FocusListeners().Remove(id); }

void Application::Reset() {
    targetFrameRate_ = -1;
    reachability_ = Reachability::ViaLocalArea;
    // Empties the list but leaves its id counter running, so an id handed out before the reset
    // cannot remove a handler added later.
    UrlHandlers().list.clear();
    FocusListeners().Clear();
}

}  // namespace engine
