#pragma once
// The application: identity and platform from the project settings, quit, frame rate, URLs,
// reachability, and pause and focus notifications.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class Reachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

enum class ScreenOrientation { Unknown = 0, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Application {
public:
    static const std::string& Version();
    static const std::string& Identifier();
    static const std::string& ProductName();
    static const std::string& Platform();

    // The frame ends first; the runner stops after it.
    static void Quit();
    static bool IsQuitRequested();

    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static Reachability InternetReachability() { return reachability_; }
    static void SetInternetReachability(Reachability r) { reachability_ = r; }

    // Handlers are asked in order; the first that returns true took the link. With none, this
    // throws an EngineError, as the platform does when no application takes the link.
    static void OpenURL(std::string_view url);
    static int AddUrlHandler(std::function<bool(std::string_view)> handler);
    static void RemoveUrlHandler(int id);

    // The platform's pause and focus notifications (the runner or a test raises them).
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static int AddFocusListener(std::function<void(bool)> listener);
    static void RemoveFocusListener(int id);

    static void Reset();

private:
    static inline int targetFrameRate_ = -1;
    static inline Reachability reachability_ = Reachability::ViaLocalArea;
};

}  // namespace engine
