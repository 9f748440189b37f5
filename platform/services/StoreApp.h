#pragma once
// The phone's store application and web browser, simulated: they take the links the game opens
// ("market://" links go to the store, "http(s)://" ones to the browser), record each one, and can
// be scripted to be missing (outcome "store.open" or "browser.open" failure), so the link is
// refused as on a phone without that application.
#include <string_view>

namespace engine {

class ServiceScript;
class ServiceRecord;

class StoreApp {
public:
    StoreApp(ServiceScript& script, ServiceRecord& record);
    ~StoreApp();
    StoreApp(const StoreApp&) = delete;
    StoreApp& operator=(const StoreApp&) = delete;

    // True when an application took the link.
    bool Open(std::string_view url);

private:
    ServiceScript& script_;
    ServiceRecord& record_;
    int handlerId_;
};

}  // namespace engine
