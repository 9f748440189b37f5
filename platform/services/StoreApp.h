#pragma once
// The phone's store application and web browser, simulated: they take the links the game opens
// ("market://" links and those that start with the settings' "storeAppLink" go to the store,
// "http(s)://" ones to the browser), record each one, and can be scripted to be missing (outcome
// "store.open" or "browser.open" failure), so the link is refused as on a phone without that
// application. They take links only once installed: a phone without them is the default.
#include <string_view>

namespace engine {

class PhoneServices;

class StoreApp {
public:
    explicit StoreApp(PhoneServices& services);
    ~StoreApp();
    StoreApp(const StoreApp&) = delete;
    StoreApp& operator=(const StoreApp&) = delete;

    // Joins the handlers of Application::OpenURL (after those already there); again: no change.
    void Install();
    bool Installed() const { return handlerId_ != 0; }
    // True when an application took the link.
    bool Open(std::string_view url);

private:
    PhoneServices& services_;
    int handlerId_ = 0;
};

}  // namespace engine
